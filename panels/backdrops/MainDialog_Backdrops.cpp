// The main window's backdrops and loading animation: the menu and popup
// backdrops, and the spotlight while it is shown, follow the window's size.

#include "mainwindow/Note_MainDialog.h"

#include "panels/backdrops/Backdrops.h"
#include "panels/Note_BgWidget_Disp_Rotate.h"
#include "panels/spot/Note_SpotWidget.h"
#include "recording/controls/Note_PauseWidget.h"

#include <QDebug>
#include <QEvent>

namespace
{

class CoverResizeWatcher : public QObject
{
public:
    explicit CoverResizeWatcher(Note_MainDialog* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize)
            m_window->PlaceCoversAfterResize();
        return false;
    }

private:
    Note_MainDialog* m_window;
};

} // namespace

void Note_MainDialog::InstallCoverPlacement()
{
    new CoverResizeWatcher(this);
}

void Note_MainDialog::PlaceCoversAfterResize()
{
    const int w = width();
    const int h = height();
    if (BgWidget) {
        BgWidget->setGeometry(0, 0, w, h);
        BgWidget->setBgSize(w, h);
    }
    if (BgWidget2) {
        BgWidget2->setGeometry(0, 0, w, h);
        BgWidget2->setBgSize(w, h);
    }
    if (BgWidget3)
        BgWidget3->SetBackGround(w, h, -1);
    if (BgWidget_Disp_Rotate)
        BgWidget_Disp_Rotate->SetDispRotate(w, h);
    if (PauseWidget) {
        PauseWidget->setGeometry(0, 0, w, h);
        PauseWidget->SetWidgetSize(w, h);
    }
    // The blind keeps its edges where the user pulled them.
    if (SpotWidget.isShown())
        SpotWidget->SetSpotArea(4, w, h);
}

void Note_MainDialog::OptLoadingGif_start()
{
    qDebug() << "call OptLoadingGif_start()";
    if (!loadingWidget)
        return;
    loadingWidget->show();
    loadingWidget->raise();
    loadingWidget->OptLoadingGif_start();
}

void Note_MainDialog::OptLoadingGif_stop()
{
    qDebug() << "call OptLoadingGif_stop()";
    if (!loadingWidget)
        return;
    loadingWidget->hide();
    loadingWidget->OptLoadingGif_stop();
}
