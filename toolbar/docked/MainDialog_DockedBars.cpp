// The main window's side of the docked tool bars and the bottom page bar: which
// bars the menu location shows, where they stand after a resize or a zoom,
// their recording layout, and which bar a board-mode tool click came from.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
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
    explicit BarResizeWatcher(Note_MainDialog* window) : QObject(window), m_window(window)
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
            m_window->PlaceBarsAfterResize();
            break;
        case QEvent::Show:
        case QEvent::WindowStateChange:
            placeLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void placeLater()
    {
        QMetaObject::invokeMethod(this, [this] { m_window->PlaceBarsAfterResize(); }, Qt::QueuedConnection);
    }

private:
    Note_MainDialog* m_window;
};

} // namespace

void Note_MainDialog::InstallBarPlacement()
{
    new BarResizeWatcher(this);
}

bool Note_MainDialog::BarShown(const QWidget* bar) const
{
    // Shown in the window, also while the window itself is not on screen yet.
    return bar && bar->isVisibleTo(this);
}

void Note_MainDialog::PlacePageBar(double bottomGap)
{
    if (!BarShown(BottomToolbarWidget))
        return;
    BottomToolbarWidget->move(DockedLayout::PageBarPos(size(), BottomToolbarWidget->size(), bottomGap));
}

void Note_MainDialog::OptConfig_MenuLocation(int value, bool is_log_include)
{
    m_settings.setLayoutOption(&ConfigInfo::menu_location, value);
    qDebug() << "call OptConfig_MenuLocation | value : " << value;
    if (BottomToolbarWidget)
        BottomToolbarWidget->SetSimpleMode(false);
    if (is_log_include)
        m_session.nameToolbar(value);

    const DockedLayout::MenuPlan plan = DockedLayout::PlanFor(value);
    const QPoint centre(width() / 2, height() / 2);
    if (plan.floating) {
        if (FloatingWidgetNew) {
            m_settings.setFloatingPos(FloatingWidgetNew->x(), FloatingWidgetNew->y());
            FloatingWidgetNew->SetMenuRelocation(Config().floatingX, Config().floatingY, 5);
            FloatingWidgetNew->show();
        }
        for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
            if (bar)
                bar->hide();
        if (BottomToolbarWidget)
            BottomToolbarWidget->SetSimpleMode(true);
    } else if (plan.barsKnown) {
        const double barRatio = DockedLayout::BarRatio(dpiRatio, size(), value);
        for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
            if (bar)
                bar->SetRatio(barRatio);
        if (HorizontalWidget) {
            HorizontalWidget->SetMenuRelocation(centre, plan.code1);
            HorizontalWidget->show();
        }
        if (HorizontalWidget2) {
            if (plan.docked2) {
                HorizontalWidget2->SetMenuRelocation(centre, plan.code2);
                HorizontalWidget2->show();
            } else {
                HorizontalWidget2->hide();
            }
        }
        if (FloatingWidgetNew)
            FloatingWidgetNew->hide();
    }

    if (BottomToolbarWidget) {
        BottomToolbarWidget->setVisible(plan.pageBar);
        PlacePageBar(5 * dpiRatio);
    }
    MenuMoveAdjust();
    MenuWidgetAdjustForVistrel();
    setFocus(Qt::OtherFocusReason);
}

void Note_MainDialog::MenuMoveAdjust()
{
    qDebug() << "=== MenuMoveAdjust ===";
    const int loc = Config().menu_location;
    const int W = width();
    const int H = height();
    if (View().state().m_scale == 1.0) {
        PlacePageBar(5 * dpiRatio);
        if ((loc == 2 || loc == 4) && BarShown(HorizontalWidget))
            HorizontalWidget->SetMenuRelocation(QPoint(W / 2, H / 2), loc - 1);
        if (loc == 6 && BarShown(HorizontalWidget2))
            HorizontalWidget2->SetMenuRelocation(QPoint(W / 2, H / 2), DockedLayout::Right);
    } else if (View().state().m_scale > 1.0) {
        // The page view shows its scroll bars; bars along those edges clear them.
        const int K = int(20 * dpiRatio);
        PlacePageBar(K + 10 * dpiRatio);
        if (loc == 2 && BarShown(HorizontalWidget))
            HorizontalWidget->SetMenuRelocation(QPoint(W / 2, H / 2 - K / 2), DockedLayout::Bottom);
        if (loc == 4 && BarShown(HorizontalWidget))
            HorizontalWidget->SetMenuRelocation(QPoint(W / 2 - K / 2, H / 2), DockedLayout::Right);
        if (loc == 6 && BarShown(HorizontalWidget2))
            HorizontalWidget2->SetMenuRelocation(QPoint(W / 2 - K / 2, H / 2), DockedLayout::Right);
    }
}

void Note_MainDialog::MenuWidgetAdjustForVistrel()
{
    const int loc = Config().menu_location;
    qDebug() << "call MenuWidgetAdjustForVistrel() | " << loc;
    qDebug() << "call MenuWidgetAdjustForVistrel() | isRec : " << Rec().isRec;
    qDebug() << "call MenuWidgetAdjustForVistrel() | isRecSound : " << Rec().isRecSound;
    qDebug() << "call MenuWidgetAdjustForVistrel() | isRecScreen : " << Rec().isRecScreen;
    qDebug() << "main_rt : " << geometry();

    const bool camera = Config().use_preview_recScreen;
    // Camera and sound recordings, too, get the pause button and the clock;
    // a stopped one whose file is still being closed no longer does.
    const bool recording = Rec().isRecActive || (Rec().isRecScreen && Rec().phase != RecordPhase::Saving);
    auto relayout = [&](Note_HorizontalWidget* bar) {
        if (bar)
            bar->RecBtnRelocation(-1, camera, recording);
    };
    // A side bar ends level with the page bar's bottom edge.
    auto alignToPageBar = [this](Note_HorizontalWidget* bar) {
        if (!bar || !BottomToolbarWidget)
            return;
        QRect r = bar->geometry();
        r.moveBottomLeft(QPoint(r.x(), BottomToolbarWidget->geometry().bottomLeft().y()));
        bar->move(r.topLeft());
    };
    if (loc == 1 || loc == 2) {
        relayout(HorizontalWidget);
        if (HorizontalWidget)
            HorizontalWidget->move(width() / 2 - HorizontalWidget->width() / 2, HorizontalWidget->y());
    } else if (loc == 3 || loc == 4) {
        relayout(HorizontalWidget);
        alignToPageBar(HorizontalWidget);
    } else if (loc == 6) {
        for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2}) {
            relayout(bar);
            alignToPageBar(bar);
        }
    }
}

void Note_MainDialog::PlaceBarsAfterResize()
{
    const int loc = Config().menu_location;
    // The bars fit the window they are in now, not the one they were built in.
    const double barRatio = DockedLayout::BarRatio(dpiRatio, size(), loc);
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetRatio(barRatio);
    const QPoint centre(width() / 2, height() / 2);
    if (loc >= 1 && loc <= 4 && HorizontalWidget) {
        HorizontalWidget->SetMenuRelocation(centre, loc - 1);
    } else if (loc == 6) {
        if (HorizontalWidget)
            HorizontalWidget->SetMenuRelocation(centre, DockedLayout::Left);
        if (HorizontalWidget2)
            HorizontalWidget2->SetMenuRelocation(centre, DockedLayout::Right);
    }
    // Above the horizontal scroll bar while the page view shows it.
    const bool scrollBar = ui && ui->horizontalScrollBar && BarShown(ui->horizontalScrollBar);
    PlacePageBar(scrollBar ? int(20 * dpiRatio) + 10 * dpiRatio : 5 * dpiRatio);
    MenuWidgetAdjustForVistrel();
}

// ---- the bars of the menu location in use ---------------------------------------------

QVector<BoardToolBar*> Note_MainDialog::MenuBars() const
{
    const DockedLayout::MenuPlan plan = DockedLayout::PlanFor(Config().menu_location);
    QVector<BoardToolBar*> bars;
    if (plan.docked1 && HorizontalWidget)
        bars.append(HorizontalWidget);
    if (plan.docked2 && HorizontalWidget2)
        bars.append(HorizontalWidget2);
    if (plan.floating && FloatingWidgetNew)
        bars.append(FloatingWidgetNew);
    return bars;
}

BoardToolBar* Note_MainDialog::MenuBarAt(int px) const
{
    const QVector<BoardToolBar*> bars = MenuBars();
    if (bars.size() < 2)
        return bars.value(0);
    const int half = width() / 2;
    return px < half ? bars[0] : px > half ? bars[1] : nullptr;
}

// Both docked bars always show the same tool, whichever is on screen.
void Note_MainDialog::CheckDockedBars(int kind)
{
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetBtnChecked(kind, true);
}

void Note_MainDialog::ShowColorSlot()
{
    const int n = Draw().tools.state().m_checkedColorBtn + 1;
    if (FloatingWidgetNew)
        FloatingWidgetNew->SetColorBtnChecked(n);
    CheckDockedColor(n);
}

void Note_MainDialog::CheckDockedColor(int n)
{
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetColorBtnChecked(n);
}
