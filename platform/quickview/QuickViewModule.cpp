// The Qt Quick side of quickview: the only code of the program that links
// Qt Quick, loaded on first use.

#include "platform/quickview/QuickView.h"

#include <QQmlContext>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace
{

QQuickWidget* quick(QWidget* view)
{
    return qobject_cast<QQuickWidget*>(view);
}

void useSoftwareSceneGraph()
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

QWidget* create(QWidget* parent)
{
    auto* view = new QQuickWidget(parent);
    view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    return view;
}

void setContextProperty(QWidget* view, const QString& name, QObject* value)
{
    if (QQuickWidget* q = quick(view))
        q->rootContext()->setContextProperty(name, value);
}

void setSource(QWidget* view, const QUrl& source)
{
    if (QQuickWidget* q = quick(view))
        q->setSource(source);
}

QObject* root(QWidget* view)
{
    QQuickWidget* q = quick(view);
    return q ? q->rootObject() : nullptr;
}

QString errors(QWidget* view)
{
    QStringList lines;
    if (QQuickWidget* q = quick(view))
        for (const QQmlError& e : q->errors())
            lines << e.toString();
    return lines.join(QLatin1Char('\n'));
}

void setClearColor(QWidget* view, const QColor& colour)
{
    if (QQuickWidget* q = quick(view))
        q->setClearColor(colour);
}

bool softwareSceneGraph(QWidget* view)
{
    if (QQuickWindow::sceneGraphBackend() == QLatin1String("software"))
        return true;
    QQuickWidget* q = quick(view);
    QSGRendererInterface* ri = q && q->quickWindow() ? q->quickWindow()->rendererInterface() : nullptr;
    return ri && ri->graphicsApi() == QSGRendererInterface::Software;
}

const quickview::Api kApi{useSoftwareSceneGraph, create, setContextProperty, setSource, root, errors,
                          setClearColor,         softwareSceneGraph};

} // namespace

extern "C" __attribute__((visibility("default"))) const quickview::Api* vistrel_quickview_api()
{
    return &kApi;
}
