#pragma once
// A Qt Quick page shown inside a widget. Qt Quick and its QML engine are a
// large part of what a start would map and touch, and only the page list
// needs them: they live in a module of their own that is loaded when the
// first page is made, never before.

#include <QColor>
#include <QString>
#include <QUrl>

class QObject;
class QWidget;

namespace quickview
{

// The module's functions; `view` is always a widget `create` made.
struct Api {
    // Before the first view: Qt Quick draws with its software renderer.
    void (*useSoftwareSceneGraph)();
    // A view whose root item follows its size.
    QWidget* (*create)(QWidget* parent);
    void (*setContextProperty)(QWidget* view, const QString& name, QObject* value);
    void (*setSource)(QWidget* view, const QUrl& source);
    // The page's root item, or nullptr when it did not load.
    QObject* (*root)(QWidget* view);
    QString (*errors)(QWidget* view);
    void (*setClearColor)(QWidget* view, const QColor& colour);
    // Whether the view draws without OpenGL.
    bool (*softwareSceneGraph)(QWidget* view);
};

// Loads the module from the program's library folder on the first call; the
// module stays for the run. nullptr (and `why`) when it cannot be loaded.
const Api* api(QString* why = nullptr);

// The module's file name in the library folder.
QString moduleFile();

} // namespace quickview

// The one function the module exports.
extern "C" const quickview::Api* vistrel_quickview_api();
