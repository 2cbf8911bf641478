/*
 * Answers presses on the tool buttons of the four writer bars and, as instance 5, of the
 * window-mode bar. A press first takes effect on the tool itself, whether or not a popup follows:
 * pen, eraser and figure set an event kind, and a window-mode colour press may apply its colour.
 * The handler then asks openPopup whether the popup is to appear, and only on true does it place,
 * preset and show it. Popups and bars belong to the window and are reached through m_parts, whose
 * pointers are read again at each press because the window sets some of them later.
 */
#include "toolbar/multiwrite/WriterBarPopups.h"

#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/ToolsController.h"
#include "popups/ToolKinds.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/laser/GraphicsView.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

namespace
{

// Guards the index InstanceNum - 1 into the four writer bars; instance 5 passes the range checks
// of pen, colour and eraser but not this one.
bool isWriter(int inst)
{
    return inst >= 1 && inst <= 4;
}

// x of a popup beside the window-mode bar, towards the middle of the bar's screen.
int besideWindowModeBar(const QWidget* bar, int popupWidth, int gap)
{
    // With a gap of 10 and a popup 200 wide on a screen from 0 to 1919, a bar at x 20 and 60 wide
    // puts the popup at 20 + 60 + 10 = 90, and a bar at x 1800 puts it at 1800 - 10 - 200 = 1590.
    const QRect r = bar->frameGeometry();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int s = iUtil::GetScreenIndexAt(r.center());
    // When no screen holds the bar's centre, the bar's own rectangle stands in; the two centres
    // are then equal and the popup goes to the right.
    const QRect screen = s >= 0 && s < screens.size() ? screens[s]->geometry() : r;
    return r.center().x() <= screen.center().x() ? r.x() + r.width() + gap : r.x() - gap - popupWidth;
}

} // namespace

// Steps every writer popup shares: closes the instance's other popups, then
// tells whether this popup is to be placed and shown. A click that only
// selected the tool, or one on an open popup, hides it.
bool WriterBarPopups::openPopup(QWidget* popup, const char* name, int inst, bool BtnChecked)
{
    // Emitted before any test, so the other popups are told to close even when this press only
    // selects a tool or the instance has no popup. The name must keep this popup open: were it
    // hidden here, the visibility test below would fail and a second press would reopen it.
    emit panelsCleared(QString::fromLatin1(name), 0, inst);
    // Callers use the popup without a null check of their own once this method has returned true.
    if (!popup)
        return false;
    if (!BtnChecked || popup->isVisible()) {
        popup->hide();
        return false;
    }
    return true;
}

Note_MultiWriteBtnsWidgetNew* WriterBarPopups::writerBar(int InstanceNum) const
{
    // Bars are stored from index 0, so instance 1 is writers[0], while the popup arrays are
    // indexed by the instance itself. Callers take null to mean that the instance is not a writer.
    return isWriter(InstanceNum) ? m_parts.writers[InstanceNum - 1].get() : nullptr;
}

void WriterBarPopups::showChoice(int InstanceNum, const QString& draw_name)
{
    Note_MultiWriteBtnsWidgetNew* bar = writerBar(InstanceNum);
    if (!bar)
        return;
    const int figureType = ToolKinds::figureTypeOfKind(draw_name);
    // The pen is tested first, so ekFree counts as the pen whatever figure type was looked up. A
    // name that is neither pen nor figure leaves the bar as it was.
    if (draw_name == QLatin1String("ekFree"))
        bar->SetPenType(1);
    else if (figureType > 0)
        bar->SetFigureType(figureType);
    else
        return;
    bar->SetEvent_Kind(EventKinds::fromName(draw_name));
}

void WriterBarPopups::pen(int InstanceNum, bool BtnChecked, QPoint pPos)
{
    qDebug() << "call OptInstancePen | " << InstanceNum << BtnChecked << pPos;
    if (InstanceNum < 1 || InstanceNum > 5)
        return;
    // Set before openPopup, because a press that only selects the pen returns there and must still
    // switch the tool.
    if (Note_MultiWriteBtnsWidgetNew* bar = writerBar(InstanceNum))
        bar->SetEvent_Kind(ekFree);
    // The window-mode pen, just chosen, draws with the stored pen at once:
    // the overlay would otherwise keep the mouse or eraser kind it had.
    if (InstanceNum == 5 && !BtnChecked)
        emit windowModePenWanted();
    Note_PenWidgetNew* popup = m_parts.pens[InstanceNum];
    if (!openPopup(popup, "PenWidgetNew", InstanceNum, BtnChecked))
        return;
    // The gap scales with the display and is cut to whole pixels: ratio 1.25 gives 12.
    const int G = int(10 * *m_parts.dpiRatio);
    // A writer's popup ends one gap above the press point: at y 900 with gap 10 and height 200 its
    // top is 690. If the window-mode bar does not exist, the popup is not moved and appears where
    // it last was.
    if (isWriter(InstanceNum))
        popup->move(pPos.x() - G, pPos.y() - G - popup->height());
    else if (Note_WindowModeFloatingWidgetNew* winBar = *m_parts.windowModeBar)
        popup->move(besideWindowModeBar(winBar, popup->width(), G), pPos.y() - G);
    // The popup is preset before it is shown, with the free pen and the width stored for this
    // instance.
    popup->setFreePenBtn_Checked(true);
    popup->OptPenWidth(m_reads->tools().state().m_inst_pen_width[InstanceNum][ToolState::ptFree]);
    popup->show();
    popup->raise();
    if (InstanceNum == 5)
        popup->SetPenData(true);
}

void WriterBarPopups::colour(int InstanceNum, bool BtnChecked, QPoint pPos)
{
    qDebug() << "call OptInstanceColor | " << InstanceNum << BtnChecked << pPos;
    if (InstanceNum < 1 || InstanceNum > 5)
        return;
    Note_ColorWidgetNew* popup = m_parts.colours[InstanceNum];
    // Null for a writer and also while there is no window-mode bar, so the uses below test winBar
    // rather than the instance number.
    Note_WindowModeFloatingWidgetNew* winBar = InstanceNum == 5 ? *m_parts.windowModeBar : nullptr;
    // The window-mode colour index of the bar's checked colour button.
    const int winColor = !winBar                        ? -1
                         : winBar->isColorBtnChecked(1) ? winBar->m_color1_idx
                                                        : winBar->m_color2_idx;
    // A colour button that only became the checked one draws with its colour
    // on the overlay and the laser view.
    if (winBar && !BtnChecked)
        winBar->OptColorBtn(winColor);
    if (!openPopup(popup, "ColorWidgetNew", InstanceNum, BtnChecked))
        return;
    const int G = int(10 * *m_parts.dpiRatio);
    const int C = int(32 * *m_parts.dpiRatio);
    if (Note_MultiWriteBtnsWidgetNew* bar = writerBar(InstanceNum)) {
        // Centres the popup over a button taken as 32 wide at ratio 1: x 300 and a popup 200 wide
        // give 300 + 16 - 100 = 216.
        popup->move(pPos.x() + C / 2 - popup->width() / 2, pPos.y() - G - popup->height());
        popup->SetBtnChecked(bar->GetCurColorIdx());
    } else if (winBar) {
        // Beside the window-mode bar the centring is vertical instead, on a button taken as 40
        // high at ratio 1.
        const int B = int(40 * *m_parts.dpiRatio);
        popup->move(besideWindowModeBar(winBar, popup->width(), G), pPos.y() + B / 2 - popup->height() / 2);
        popup->SetBtnChecked(winColor);
    }
    popup->show();
    popup->raise();
}

void WriterBarPopups::eraser(int InstanceNum, bool BtnChecked, QPoint pPos)
{
    qDebug() << "=>call OptInstanceEraser()";
    if (InstanceNum < 1 || InstanceNum > 5)
        return;
    Note_EraseWidgetNew* popup = m_parts.erasers[InstanceNum];
    Note_MultiWriteBtnsWidgetNew* bar = writerBar(InstanceNum);
    // The kind comes from the eraser mode checked in the popup, even while it is hidden; object
    // erasing wins over area erasing. With neither checked, or no popup, the previous kind stays.
    if (popup && (popup->EraseObjectChecked() || popup->EraseAreaChecked())) {
        const int kind = popup->EraseObjectChecked() ? ekFreeEraser : ekAreaEraser;
        if (bar)
            bar->SetEvent_Kind(kind);
        // Window mode has no writer bar to hold the kind, so it goes straight to the overlay and
        // the laser view, either of which may be absent.
        if (InstanceNum == 5) {
            if (Note_WindowModeDialog* overlay = *m_parts.windowModeOverlay)
                overlay->SetEvent_Kind(kind);
            WindowModeLaserWidget* laser = *m_parts.laser;
            if (laser && laser->m_view)
                laser->m_view->SetEvent_Kind(kind);
        }
    }
    if (!openPopup(popup, "EraseWidgetNew", InstanceNum, BtnChecked))
        return;
    const int G = int(10 * *m_parts.dpiRatio);
    const int B = int(40 * *m_parts.dpiRatio);
    if (bar)
        popup->move(pPos.x() + B / 2 - popup->width() / 2, pPos.y() - G - popup->height());
    else if (Note_WindowModeFloatingWidgetNew* winBar = *m_parts.windowModeBar)
        popup->move(besideWindowModeBar(winBar, popup->width(), G), pPos.y() + B / 2 - popup->height() / 2);
    popup->show();
    popup->raise();
}

void WriterBarPopups::figure(int InstanceNum, bool BtnChecked, QPoint pPos)
{
    qDebug() << "call OptInstanceFigure | " << InstanceNum << BtnChecked << pPos;
    Note_MultiWriteBtnsWidgetNew* bar = writerBar(InstanceNum);
    // Window mode has no figure popup here, so instance 5 stops at this test together with numbers
    // out of range.
    if (!bar)
        return;
    Note_FigureWidgetNew* popup = m_parts.figures[InstanceNum];
    if (popup) {
        using Getter = bool (Note_FigureWidgetNew::*)() const;
        // The smart figure is drawn as a free-pen stroke.
        static const struct {
            Getter checked;
            int kind;
        } order[] = {{&Note_FigureWidgetNew::LineChecked, ekLine},
                     {&Note_FigureWidgetNew::DotLineChecked, ekDotLine},
                     {&Note_FigureWidgetNew::SmartChecked, ekFree},
                     {&Note_FigureWidgetNew::TriangleChecked, ekTriangle},
                     {&Note_FigureWidgetNew::FillTriangleChecked, ekFillTriangle},
                     {&Note_FigureWidgetNew::RightTriangleChecked, ekRightTriangle},
                     {&Note_FigureWidgetNew::FillRightTriangleChecked, ekFillRightTriangle},
                     {&Note_FigureWidgetNew::RectChecked, ekRect},
                     {&Note_FigureWidgetNew::FillRectChecked, ekFillRect},
                     {&Note_FigureWidgetNew::EllipseChecked, ekEllipse},
                     {&Note_FigureWidgetNew::FillEllipseChecked, ekFillEllipse},
                     {&Note_FigureWidgetNew::BArrowChecked, ekBArrow},
                     {&Note_FigureWidgetNew::EArrowChecked, ekEArrow}};
        // The first checked figure in table order decides the kind; if none is checked, the bar
        // keeps the one it had.
        for (const auto& f : order) {
            if ((popup->*f.checked)()) {
                bar->SetEvent_Kind(f.kind);
                break;
            }
        }
    }
    if (!openPopup(popup, "FigureWidgetNew", InstanceNum, BtnChecked))
        return;
    const int G = int(10 * *m_parts.dpiRatio);
    const int B = int(40 * *m_parts.dpiRatio);
    // Dividing by 1.2 puts most of the popup to the left of the button's centre: x 500, B 40 and
    // width 240 give 500 + 20 - 200 = 320, so it reaches to about 560.
    popup->move(int(pPos.x() + B / 2 - popup->width() / 1.2), pPos.y() - G - popup->height());
    // The highlighted figure follows the type stored in the bar, which showChoice may have changed
    // since the popup was last open.
    popup->setFigureBtn_Checked(ToolKinds::kindOfFigureType(bar->GetFigureType()));
    popup->show();
    popup->raise();
}
