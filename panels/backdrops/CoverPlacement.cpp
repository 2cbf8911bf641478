#include "panels/backdrops/CoverPlacement.h"

#include "panels/Note_BgWidget_Disp_Rotate.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/spot/Note_SpotWidget.h"
#include "recording/controls/Note_PauseWidget.h"

#include <QDebug>
#include <QEvent>

CoverPlacement::CoverPlacement(const Parts& parts) : m_parts(parts) {}

void CoverPlacement::follow()
{
    m_parts.window->installEventFilter(this);
}

bool CoverPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_parts.window && event->type() == QEvent::Resize)
        place();
    return false;
}

void CoverPlacement::place()
{
    const int w = m_parts.window->width();
    const int h = m_parts.window->height();
    LazyPanel<Note_BgWidget>& menu = *m_parts.menuBackdrop;
    if (menu) {
        menu->setGeometry(0, 0, w, h);
        menu->setBgSize(w, h);
    }
    LazyPanel<Note_BgWidget2>& popup = *m_parts.popupBackdrop;
    if (popup) {
        popup->setGeometry(0, 0, w, h);
        popup->setBgSize(w, h);
    }
    if (*m_parts.dialogBackdrop)
        (*m_parts.dialogBackdrop)->SetBackGround(w, h, -1);
    if (Note_BgWidget_Disp_Rotate* rotation = *m_parts.rotation)
        rotation->SetDispRotate(w, h);
    LazyPanel<Note_PauseWidget>& pause = *m_parts.pause;
    if (pause) {
        pause->setGeometry(0, 0, w, h);
        pause->SetWidgetSize(w, h);
    }
    // The blind keeps its edges where the user pulled them.
    if (m_parts.spot->isShown())
        (*m_parts.spot)->SetSpotArea(4, w, h);
}

void CoverPlacement::showLoading()
{
    qDebug() << "call OptLoadingGif_start()";
    LazyPanel<Note_LoadingWidget>& loading = *m_parts.loading;
    if (!loading)
        return;
    loading->show();
    loading->raise();
    loading->OptLoadingGif_start();
}

void CoverPlacement::hideLoading()
{
    qDebug() << "call OptLoadingGif_stop()";
    LazyPanel<Note_LoadingWidget>& loading = *m_parts.loading;
    if (!loading)
        return;
    loading->hide();
    loading->OptLoadingGif_stop();
}
