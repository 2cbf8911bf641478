#pragma once

// The page-list command in the main window: the strip of page thumbnails
// opens over the middle of the window and closes again on the second press.
// Page changes made in the list come back through the window's note slots.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class BoardController;
class PageListQmlWidget;
class QWidget;
class ViewController;

class PageListOpener : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr; // the list opens over its middle
        LazyPanel<PageListQmlWidget>* list = nullptr;
        BoardController* board = nullptr;
        const ViewController* view = nullptr;
        const double* dpiRatio = nullptr; // the window's, which a screen change may change
    };
    // What the opener reads of the window that shows the page.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The page is zoomed in or scrolled: it goes back to its fitted view first.
        virtual bool zoomedOrScrolled() const = 0;
    };

    PageListOpener(Parts parts, std::unique_ptr<Reads> reads);

    // Opens the list, or closes it when it shows.
    void toggle();
    // The list's mark follows the current note while it shows.
    void followCurrent();

signals:
    void useCounted(int code);
    void zoomWanted(const QString& zoom, bool record);
    void popupsClearWanted(const QString& keep, int level, int instance);
    // The current page's picture written, for its thumbnail.
    void currentPageStoreWanted(bool redraw);
    // The page number shown again on the bars, without a redraw.
    void pageNumberWanted(bool redraw);

private:
    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
