// Small popups of the main window: the old floating bar, full screen and the
// animated page list's slide.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "panels/pagelistani/PageListAniWidget.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/older/Note_FloatingWidget.h"

#include <QDebug>
#include <QEasingCurve>
#include <QPropertyAnimation>

// The animated page list slides between its two rectangles, bouncing at the end.
void Note_MainDialog::SlidePageList(const QRect& from, const QRect& to)
{
    // Each slide gets its own animation, and the assignment lets go of the last one. A slide begun
    // while another runs starts at its given rectangle, not where the list stands at that moment.
    m_pageListHideAni = std::make_shared<QPropertyAnimation>(m_PageListAniWidget, "geometry");
    m_pageListHideAni->setDuration(800);
    m_pageListHideAni->setStartValue(from);
    m_pageListHideAni->setEndValue(to);
    m_pageListHideAni->setEasingCurve(QEasingCurve::OutBounce);
    // The animation is a new object each time, so it needs wiring each time, and before start() so
    // that no signal of the run is missed.
    wiring::wire(*this, m_pageListHideAni.get(), wiring::kPageListSlideRows);
    m_pageListHideAni->start();
}

void Note_MainDialog::OptIWB()
{
    qDebug() << "call OptIWB()";
    if (FloatingWidget) {
        if (FloatingWidget->isVisible()) {
            FloatingWidget->hide();
        } else {
            // Runs just before each showing, not on hiding.
            FloatingWidget->InitMoveCloseLabel();
            FloatingWidget->show();
        }
    }
    Widget_Clear(QString());
}

void Note_MainDialog::OptFullScreen()
{
    // showNormal() also drops a maximised state, so a window that was maximised before full screen
    // comes back at its normal size.
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void Note_MainDialog::OptPageListNew()
{
    qDebug() << "call OptPageListNew()";
    PageListAniWidget* list = m_PageListAniWidget;
    if (!list)
        return;
    // The flag turns when a slide begins, not when it ends, so a second press during the rise
    // already sends the list back down.
    if (Form().state().m_is_PLW_show) {
        Slot_PageListHideAni();
        return;
    }
    Widget_Clear(QString());
    m_form.setPageListShown(true);
    // It rises from the bottom edge to stand over the page-list button.
    const QRect button = BottomToolbarWidget && BottomToolbarWidget->isVisible()
                             ? BottomToolbarWidget->GetPageListBtnRect().translated(BottomToolbarWidget->pos())
                             : QRect(width() / 2, height(), 0, 0);
    const QSize size = list->size();
    // Centres the list on the button and keeps it inside the window. With a window 1000 wide, a
    // list 300 wide and the button's centre at 900, 900 - 150 = 750 is cut to 700. A list wider
    // than the window starts at 0.
    const int x = qBound(0, button.center().x() - size.width() / 2, qMax(0, width() - size.width()));
    list->m_show_rt = QRect(QPoint(x, qMax(0, button.top() - size.height())), size);
    // Same x as the shown place, with its top at the window's height: the slide is purely vertical
    // and starts out of sight. Both rectangles stay on the list for the way back.
    list->m_hide_rt = QRect(QPoint(x, height()), size);
    list->SetNotes(Board().state().m_note_datas, Board().state().m_curr_note.create_data);
    // Placed below the edge before show(), so the list never appears at its former place first.
    list->setGeometry(list->m_hide_rt);
    list->show();
    list->raise();
    SlidePageList(list->m_hide_rt, list->m_show_rt);
}

void Note_MainDialog::Slot_PageListHideAni()
{
    qDebug() << "call Slot_PageListHideAni()";
    // Cleared before the slide starts, because Slot_PageListAniFinished() reads this flag to tell
    // which way the list went.
    m_form.setPageListShown(false);
    PageListAniWidget* list = m_PageListAniWidget;
    if (!list)
        return;
    list->HideAllItems();
    SlidePageList(list->m_show_rt, list->m_hide_rt);
}

void Note_MainDialog::Slot_PageListAniFinished()
{
    qDebug() << "=== Slot_PageListAniFinished ===";
    PageListAniWidget* list = m_PageListAniWidget;
    if (!list)
        return;
    if (Form().state().m_is_PLW_show) {
        qDebug() << "m_is_PLW_show == TRUE";
        list->ShowShadowEffect(true);
        list->ShowHide_Loading(true);
        list->NoteSetting();
    } else {
        qDebug() << "m_is_PLW_show == FALSE";
        list->ShowShadowEffect(false);
        // The list stays visible during the way down and is hidden here, once it has left the
        // window.
        list->hide();
        list->ShowHide_Loading(false);
    }
}
