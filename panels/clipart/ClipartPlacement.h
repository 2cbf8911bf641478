#pragma once

// The clip-art browser in the main window: opened from the form's button, its
// chosen picture goes onto the page as an object or behind it as the page.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class BoardController;
class DrawingEngine;
class QWidget;
class ToolCursors;
class ViewController;
class clipart;

class ClipartPlacement : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr; // the page view: its cursor and repaints
        LazyPanel<clipart>* browser = nullptr;
        BoardController* board = nullptr;
        const ViewController* view = nullptr;
        const ToolCursors* cursors = nullptr;
    };
    // What the placement reads of the window that shows the page.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual QString workFolder() const = 0;
        virtual QString stamp() const = 0;
        virtual DrawingEngine& draw() const = 0;
        // The picture put on the page as an object; false when none was added.
        virtual bool addPicture(const QString& path) const = 0;
    };

    ClipartPlacement(Parts parts, std::unique_ptr<Reads> reads);

    // Opens the browser, or closes it when it shows.
    void toggle();
    void insert(const QString& path);
    void putBehind(const QString& path);

signals:
    void popupsClearWanted(const QString& keep, int level, int instance);
    void zoomWanted(const QString& zoom, bool record);
    void toolButtonChecked(int kind, bool checked);
    void selectToolShown(bool checked);
    void pageImageWanted(const QString& path, int page, int type, bool load, int pageOption, int pageBatch,
                         bool invert, bool grayInvert, double zoom);
    void redrawWanted(bool all, bool exportFlag);

private:
    void hideBrowser();
    void zoomFit();

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
