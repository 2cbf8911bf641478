// Small popups of the main window: the old floating bar, full screen and the
// animated page list's slide.

#include "mainwindow/Note_MainDialog.h"

#include "panels/pagelistani/PageListAniWidget.h"
#include "toolbar/older/Note_FloatingWidget.h"

#include <QDebug>
#include <QEasingCurve>
#include <QPropertyAnimation>

void Note_MainDialog::OptIWB()
{
    qDebug() << "call OptIWB()";
    if (FloatingWidget) {
        if (FloatingWidget->isVisible()) {
            FloatingWidget->hide();
        } else {
            FloatingWidget->InitMoveCloseLabel();
            FloatingWidget->show();
        }
    }
    Widget_Clear(QString());
}

void Note_MainDialog::OptFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void Note_MainDialog::Slot_PageListHideAni()
{
    qDebug() << "call Slot_PageListHideAni()";
    m_is_PLW_show = false;
    PageListAniWidget* list = m_PageListAniWidget;
    if (!list)
        return;
    list->HideAllItems();
    m_pageListHideAni = std::make_shared<QPropertyAnimation>(list, "geometry");
    m_pageListHideAni->setDuration(800);
    m_pageListHideAni->setStartValue(list->m_show_rt);
    m_pageListHideAni->setEndValue(list->m_hide_rt);
    m_pageListHideAni->setEasingCurve(QEasingCurve::OutBounce);
    connect(m_pageListHideAni.get(), &QPropertyAnimation::finished, this,
            &Note_MainDialog::Slot_PageListAniFinished);
    m_pageListHideAni->start();
}

void Note_MainDialog::Slot_PageListAniFinished()
{
    qDebug() << "=== Slot_PageListAniFinished ===";
    PageListAniWidget* list = m_PageListAniWidget;
    if (!list)
        return;
    if (m_is_PLW_show) {
        qDebug() << "m_is_PLW_show == TRUE";
        list->ShowShadowEffect(true);
        list->ShowHide_Loading(true);
        list->NoteSetting();
    } else {
        qDebug() << "m_is_PLW_show == FALSE";
        list->ShowShadowEffect(false);
        list->hide();
        list->ShowHide_Loading(false);
    }
}
