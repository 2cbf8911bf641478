#pragma once

// What the import and the export ask of the window that shows the pages. The
// window builds and draws a page with the view's own code, zooms, and owns
// the progress popup; the document classes call these and never the window.

#include <QRect>
#include <QString>

#include <functional>

class QWidget;

struct DocumentWindowHooks {
    std::function<QString(const QString& group, int key)> text;
    // The background PDF preload, stopped while a document is worked on.
    std::function<void()> preloadStop;
    std::function<void()> preloadStart;
    // The view back at its fitted scale.
    std::function<void()> zoomFit;
    // A panel slides in beside the main menu (out again when it shows).
    std::function<void(QWidget* panel, const QString& name)> slideBesideMenu;
    // The progress popup: opened over `at`, moved on, closed.
    std::function<void(const QString& title, const QRect& at)> progressOpen;
    std::function<void(int percent)> progressValue;
    std::function<void()> progressClose;
    // The file dialog closed, as its own close button does.
    std::function<void()> fileDialogClose;
};
