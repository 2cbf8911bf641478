// Which presses reach the page, and the double tap or double click that undoes
// the dots it drew and brings the floating bar to the tap.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "drawing/window/ToolOpeners.h"
#include "drawing/TouchInput.h"
#include "panels/clipart/clipart.h"
#include "panels/imageload/Note_ImageLoadWidget.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "popups/older/Note_ColorWidget.h"
#include "popups/older/Note_EraseWidget.h"
#include "popups/older/Note_FigureWidget.h"
#include "popups/older/Note_PenWidget.h"
#include "popups/older/Note_RightMenuWidget.h"
#include "popups/older/Note_ToolWidget.h"
#include "popups/older/Note_ZoomSelectWidget.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/multiwrite/Note_MultiWrite.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QPropertyAnimation>

namespace
{

// Tap times come from a monotonic clock: wall-clock digits jump at each minute.
qint64 tapClockMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

bool isFreeOrBrush(int kind)
{
    return kind == ekFree || kind == ekBrush;
}

} // namespace

void Note_MainDialog::Widget_Clear_check(QPoint pos)
{
    Openers().checkPress(pos);
}

void Note_MainDialog::StopFloatingGlide()
{
    if (!FloatingWidgetNew)
        return;
    for (QPropertyAnimation* a : findChildren<QPropertyAnimation*>())
        if (a->targetObject() == FloatingWidgetNew && a->state() == QAbstractAnimation::Running)
            a->stop();
}

void Note_MainDialog::UndoUncounted()
{
    // A double-tap undo is no usage of the undo button.
    m_pointer.setUndoCheck(false);
    OptUndo();
    m_pointer.setUndoCheck(true);
    // The dot the double tap drew is no edit to offer a redo for.
    if (RedoWidget)
        RedoWidget->hide();
}

void Note_MainDialog::DoubleTapBegin(int x, int y)
{
    // With the floating bar hidden the tap record stays as it was.
    if (!FloatingWidgetNew || !FloatingWidgetNew->isVisible())
        return;
    if (!m_tapRecord)
        Draw();
    if (!m_tapRecord->begin(QPoint(x, y), tapClockMs()))
        return;
    qDebug() << "================== <A> check double click---------- in======================";
    m_pointer.setMouseDoubleClick(true);
    m_pointer.setAtDoubleTapPoint(true);
    if (Config().floating_move) {
        StopFloatingGlide();
        SetDoubleTabState(QPoint(x, y), true);
    }
}

void Note_MainDialog::SetDoubleTabState(QPoint dtab_pos, bool run_undo)
{
    qDebug() << "=>call SetDoubleTabState |  dtab_pos : " << dtab_pos << " | run_undo  : " << run_undo;
    m_pointer.setDoubleTapPos(dtab_pos);
    const Note_FloatingWidgetNew* bar = SourceBar(dtab_pos.x());
    const bool penMode = bar && bar->isPenBtnChecked();
    if (!penMode || IsTouchOnButtonOrWidget(dtab_pos.x(), dtab_pos.y()))
        return;
    qDebug() << "=>call SetDoubleTabState | m_is_double_tab_state => true";
    if (run_undo && isFreeOrBrush(Draw().tools.state().event_kind[0])) {
        UndoUncounted();
        if (m_pointer.state().m_bTabletEvent)
            qDebug() << "SetDoubleTabState | m_bTabletEvent == true | m_bUndoCheck = true";
    }
}

void Note_MainDialog::DoubleTabMoveFloatingMenu(int x, int y, bool run_undo)
{
    qDebug() << "call DoubleTabMoveFloatingMenu";
    Note_FloatingWidgetNew* bar = FloatingWidgetNew;
    if (!bar || !bar->isVisible() || !Config().floating_move || IsTouchOnButtonOrWidget(x, y))
        return;
    int bx = qMin(x - bar->width() / 2, width() - bar->width());
    int by = qMin(y - bar->height() / 2, height() - bar->height());
    bar->move(qMax(bx, 0), qMax(by, 0));
    m_session.countBarMove();
    if (run_undo && isFreeOrBrush(Draw().tools.state().event_kind[0]))
        UndoUncounted();
}
