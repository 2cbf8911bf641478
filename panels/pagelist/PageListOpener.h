#pragma once

// The page-list command in the main window: the strip of page thumbnails
// opens over the middle of the window and closes again on the second press.
// Page changes made in the list come back through the window's note slots.

#include "mainwindow/startup/LazyPanel.h"

#include <QString>

#include <functional>

class BoardController;
class PageListQmlWidget;
class QWidget;
class ViewController;

class PageListOpener
{
public:
    struct Parts {
        QWidget* window = nullptr; // the list opens over its middle
        LazyPanel<PageListQmlWidget>* list = nullptr;
        BoardController* board = nullptr;
        const ViewController* view = nullptr;
        const double* dpiRatio = nullptr; // the window's, which a screen change may change
    };
    // What the opener asks of the window that shows the page.
    struct WindowHooks {
        std::function<void(int code)> countUse;
        // The page is zoomed in or scrolled: it goes back to its fitted view first.
        std::function<bool()> zoomedOrScrolled;
        std::function<void()> zoomFit;
        std::function<void(const QString& keep)> clearPopups;
        // The current page's picture written, for its thumbnail.
        std::function<void()> storeCurrentPage;
        std::function<void()> hidePageNumber;
    };

    PageListOpener(Parts parts, WindowHooks hooks);

    // Opens the list, or closes it when it shows.
    void toggle();
    // The list's mark follows the current note while it shows.
    void followCurrent();

private:
    Parts m_parts;
    WindowHooks m_hooks;
};
