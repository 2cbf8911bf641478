/*
 * Puts the docked tool bars, the page bar and the floating bar in their places in the main window
 * and decides which of them show. setMenuLocation stores the chosen location, shows or hides the
 * bars and places them; placeAfterResize places the docked bars and the page bar again for a new
 * window size without changing which are shown. Both end their placing with adjustForRecording,
 * which needs the page bar in position because side bars align with it. The bars are read through
 * pointers on each call and may be null.
 */
#include "toolbar/docked/DockedBarPlaces.h"

#include "drawing/ToolsController.h"
#include "pages/view/ViewController.h"
#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/DockedLayout.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include <QDebug>
#include <QEvent>
#include <QScrollBar>

namespace
{

// Places the bars again whenever the main window changes its size. The
// window may already have its final size when the watcher comes, or get it
// without a resize after being shown (a maximised start): the placement also
// runs once the events queued now are done and after each show or state
// change, so that it never waits for a resize that does not come.
class BarResizeWatcher : public QObject
{
public:
    // The window owns the watcher as its parent. places is not owned and has to outlive it.
    BarResizeWatcher(QWidget* window, DockedBarPlaces* places) : QObject(window), m_window(window), m_places(places)
    {
        window->installEventFilter(this);
        placeLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
            // The window already has its new size when this event comes, so placing can run at
            // once.
            m_places->placeAfterResize();
            break;
        case QEvent::Show:
        case QEvent::WindowStateChange:
            placeLater();
            break;
        default:
            break;
        }
        // Never swallows an event, so the window still handles it.
        return false;
    }

private:
    void placeLater()
    {
        // Queued with the watcher as context: the call runs from the event loop after the current
        // work and is dropped if the watcher is gone by then.
        QMetaObject::invokeMethod(this, [this] { m_places->placeAfterResize(); }, Qt::QueuedConnection);
    }

private:
    QWidget* m_window;
    DockedBarPlaces* m_places;
};

} // namespace

// One call is enough, since each adds another watcher. m_parts.window must be set by then.
void DockedBarPlaces::installPlacement()
{
    new BarResizeWatcher(m_parts.window, this);
}

bool DockedBarPlaces::barShown(const QWidget* bar) const
{
    // Shown in the window, also while the window itself is not on screen yet.
    return bar && bar->isVisibleTo(m_parts.window);
}

// Leaves a hidden or absent page bar where it is, so callers that show it do that first.
void DockedBarPlaces::placePageBar(double bottomGap)
{
    Note_BottomToolbarWidget* pageBar = *m_parts.pageBar;
    if (!barShown(pageBar))
        return;
    pageBar->move(DockedLayout::PageBarPos(m_parts.window->size(), pageBar->size(), bottomGap));
}

void DockedBarPlaces::setMenuLocation(int value, bool is_log_include)
{
    SettingsController& settings = *m_parts.settings;
    QWidget* window = m_parts.window;
    const double dpiRatio = *m_parts.dpiRatio;
    Note_HorizontalWidget* bar1 = *m_parts.dockedBar;
    Note_HorizontalWidget* bar2 = *m_parts.dockedBar2;
    const LazyPanel<Note_FloatingWidgetNew>& floating = *m_parts.floatingBar;
    const LazyPanel<Note_BottomToolbarWidget>& pageBar = *m_parts.pageBar;
    // Stored first, because moveAdjust and adjustForRecording read the location back from the
    // settings.
    settings.setLayoutOption(&ConfigInfo::menu_location, value);
    qDebug() << "call OptConfig_MenuLocation | value : " << value;
    if (pageBar)
        pageBar->SetSimpleMode(false);
    if (is_log_include)
        emit locationLogWanted(value);

    // A plan that is neither floating nor known leaves the tool bars shown or hidden as they were;
    // the page bar and the adjustments below still run.
    const DockedLayout::MenuPlan plan = DockedLayout::PlanFor(value);
    const QPoint centre(window->width() / 2, window->height() / 2);
    if (plan.floating) {
        if (floating) {
            settings.setFloatingPos(floating->x(), floating->y());
            floating->SetMenuRelocation(settings.config().floatingX, settings.config().floatingY, 5);
            floating->show();
        }
        for (Note_HorizontalWidget* bar : {bar1, bar2})
            if (bar)
                bar->hide();
        if (pageBar)
            pageBar->SetSimpleMode(true);
    } else if (plan.barsKnown) {
        const double barRatio = DockedLayout::BarRatio(dpiRatio, window->size(), value);
        for (Note_HorizontalWidget* bar : {bar1, bar2})
            if (bar)
                bar->SetRatio(barRatio);
        if (bar1) {
            bar1->SetMenuRelocation(centre, plan.code1);
            bar1->show();
        }
        if (bar2) {
            if (plan.docked2) {
                bar2->SetMenuRelocation(centre, plan.code2);
                bar2->show();
            } else {
                bar2->hide();
            }
        }
        if (floating)
            floating->hide();
    }

    if (pageBar) {
        // Visibility first, since placePageBar skips a bar that is not shown.
        pageBar->setVisible(plan.pageBar);
        placePageBar(5 * dpiRatio);
    }
    // moveAdjust corrects for the page zoom, and adjustForRecording comes last as it starts from
    // the positions set here.
    moveAdjust();
    adjustForRecording();
    window->setFocus(Qt::OtherFocusReason);
}

// Moves the bars for the current page scale; a scale below 1 changes nothing.
void DockedBarPlaces::moveAdjust()
{
    qDebug() << "=== MenuMoveAdjust ===";
    const double dpiRatio = *m_parts.dpiRatio;
    Note_HorizontalWidget* bar1 = *m_parts.dockedBar;
    Note_HorizontalWidget* bar2 = *m_parts.dockedBar2;
    const int loc = m_parts.settings->config().menu_location;
    const int W = m_parts.window->width();
    const int H = m_parts.window->height();
    const double scale = m_parts.view->state().m_scale;
    if (scale == 1.0) {
        placePageBar(5 * dpiRatio);
        if ((loc == 2 || loc == 4) && barShown(bar1))
            bar1->SetMenuRelocation(QPoint(W / 2, H / 2), loc - 1);
        if (loc == 6 && barShown(bar2))
            bar2->SetMenuRelocation(QPoint(W / 2, H / 2), DockedLayout::Right);
    } else if (scale > 1.0) {
        // The page view shows its scroll bars; bars along those edges clear them.
        const int K = int(20 * dpiRatio);
        // At a ratio of 1.5, K is 30 and the page bar's gap grows from 7.5 to 45. Moving the
        // centre by K / 2 centres a bar in the space left: a height of 1080 with K at 20 gives
        // 530, the middle of 1060.
        placePageBar(K + 10 * dpiRatio);
        if (loc == 2 && barShown(bar1))
            bar1->SetMenuRelocation(QPoint(W / 2, H / 2 - K / 2), DockedLayout::Bottom);
        if (loc == 4 && barShown(bar1))
            bar1->SetMenuRelocation(QPoint(W / 2 - K / 2, H / 2), DockedLayout::Right);
        if (loc == 6 && barShown(bar2))
            bar2->SetMenuRelocation(QPoint(W / 2 - K / 2, H / 2), DockedLayout::Right);
    }
}

// Lays the docked bars out for recording or not, then sets their position again from the resulting
// size. Locations other than 1 to 4 and 6 are left alone.
void DockedBarPlaces::adjustForRecording()
{
    const ConfigInfo& config = m_parts.settings->config();
    const RecordingState& rec = m_parts.recording->state();
    QWidget* window = m_parts.window;
    const int loc = config.menu_location;
    qDebug() << "call MenuWidgetAdjustForVistrel() | " << loc;
    qDebug() << "call MenuWidgetAdjustForVistrel() | isRec : " << rec.isRec;
    qDebug() << "call MenuWidgetAdjustForVistrel() | isRecSound : " << rec.isRecSound;
    qDebug() << "call MenuWidgetAdjustForVistrel() | isRecScreen : " << rec.isRecScreen;
    qDebug() << "main_rt : " << window->geometry();

    const bool camera = config.use_preview_recScreen;
    // Camera and sound recordings, too, get the pause button and the clock;
    // a stopped one whose file is still being closed no longer does.
    const bool recording = rec.isRecActive || (rec.isRecScreen && rec.phase != RecordPhase::Saving);
    auto relayout = [&](Note_HorizontalWidget* bar) {
        if (bar)
            bar->RecBtnRelocation(-1, camera, recording);
    };
    const LazyPanel<Note_BottomToolbarWidget>& pageBar = *m_parts.pageBar;
    // A side bar ends level with the page bar's bottom edge.
    auto alignToPageBar = [&pageBar](Note_HorizontalWidget* bar) {
        if (!bar || !pageBar)
            return;
        QRect r = bar->geometry();
        // Moves the rectangle without resizing it: just y changes, x is the bar's own.
        r.moveBottomLeft(QPoint(r.x(), pageBar->geometry().bottomLeft().y()));
        bar->move(r.topLeft());
    };
    Note_HorizontalWidget* bar1 = *m_parts.dockedBar;
    if (loc == 1 || loc == 2) {
        relayout(bar1);
        // The width is read after the relayout, and y stays as the placement set it.
        if (bar1)
            bar1->move(window->width() / 2 - bar1->width() / 2, bar1->y());
    } else if (loc == 3 || loc == 4) {
        relayout(bar1);
        alignToPageBar(bar1);
    } else if (loc == 6) {
        for (Note_HorizontalWidget* bar : {bar1, *m_parts.dockedBar2}) {
            relayout(bar);
            alignToPageBar(bar);
        }
    }
}

void DockedBarPlaces::placeAfterResize()
{
    const double dpiRatio = *m_parts.dpiRatio;
    QWidget* window = m_parts.window;
    Note_HorizontalWidget* bar1 = *m_parts.dockedBar;
    Note_HorizontalWidget* bar2 = *m_parts.dockedBar2;
    const int loc = m_parts.settings->config().menu_location;
    // The bars fit the window they are in now, not the one they were built in.
    const double barRatio = DockedLayout::BarRatio(dpiRatio, window->size(), loc);
    for (Note_HorizontalWidget* bar : {bar1, bar2})
        if (bar)
            bar->SetRatio(barRatio);
    const QPoint centre(window->width() / 2, window->height() / 2);
    // Locations 1 to 4 use one bar, with the edge code one lower than the location; 6 uses a bar
    // on both sides.
    if (loc >= 1 && loc <= 4 && bar1) {
        bar1->SetMenuRelocation(centre, loc - 1);
    } else if (loc == 6) {
        if (bar1)
            bar1->SetMenuRelocation(centre, DockedLayout::Left);
        if (bar2)
            bar2->SetMenuRelocation(centre, DockedLayout::Right);
    }
    // Above the horizontal scroll bar while the page view shows it.
    QScrollBar* hBar = m_reads->horizontalScrollBar();
    const bool scrollBar = hBar && barShown(hBar);
    // At a ratio of 1 the gap is 5, or 30 with the scroll bar. This precedes adjustForRecording,
    // which reads the page bar's bottom edge.
    placePageBar(scrollBar ? int(20 * dpiRatio) + 10 * dpiRatio : 5 * dpiRatio);
    adjustForRecording();
}

// The first docked bar comes before the second, an order menuBarAt relies on for left and right.
QVector<BoardToolBar*> DockedBarPlaces::menuBars() const
{
    const DockedLayout::MenuPlan plan = DockedLayout::PlanFor(m_parts.settings->config().menu_location);
    QVector<BoardToolBar*> bars;
    if (plan.docked1 && *m_parts.dockedBar)
        bars.append(*m_parts.dockedBar);
    if (plan.docked2 && *m_parts.dockedBar2)
        bars.append(*m_parts.dockedBar2);
    if (plan.floating)
        if (Note_FloatingWidgetNew* bar = *m_parts.floatingBar)
            bars.append(bar);
    return bars;
}

BoardToolBar* DockedBarPlaces::menuBarAt(int px) const
{
    const QVector<BoardToolBar*> bars = menuBars();
    // With one bar the position does not matter; with none, value(0) gives null.
    if (bars.size() < 2)
        return bars.value(0);
    const int half = m_parts.window->width() / 2;
    // In a window 1000 wide, 499 gives the first bar, 501 the second and 500 neither.
    return px < half ? bars[0] : px > half ? bars[1] : nullptr;
}

void DockedBarPlaces::checkDocked(int kind)
{
    for (Note_HorizontalWidget* bar : {*m_parts.dockedBar, *m_parts.dockedBar2})
        if (bar)
            bar->SetBtnChecked(kind, true);
}

void DockedBarPlaces::showColorSlot()
{
    // The state's number goes to the bars one higher: 0 becomes 1.
    const int n = m_reads->tools().state().m_checkedColorBtn + 1;
    if (Note_FloatingWidgetNew* bar = *m_parts.floatingBar)
        bar->SetColorBtnChecked(n);
    checkDockedColor(n);
}

void DockedBarPlaces::checkDockedColor(int n)
{
    for (Note_HorizontalWidget* bar : {*m_parts.dockedBar, *m_parts.dockedBar2})
        if (bar)
            bar->SetColorBtnChecked(n);
}
