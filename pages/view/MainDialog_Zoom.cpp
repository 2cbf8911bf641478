// The Parts' slots of the zoom and scroll of the page view; the work is the
// zoom's own (pages/view/ZoomWindow.h) and the zoomed page's renders and
// navigator (pages/view/ZoomRenderWindow.h).

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "pages/view/ZoomRenderWindow.h"
#include "pages/view/ZoomRules.h"
#include "pages/view/ZoomWindow.h"
#include "ui_Note_MainDialog.h"

#include <QScrollBar>

void Note_MainDialog::ClickZoomBtn(QString zoom_name, bool bSetData_Contents)
{
    Zoom().click(zoom_name, bSetData_Contents);
}

void Note_MainDialog::OptZoomBtn()
{
    Zoom().runCommand();
}

void Note_MainDialog::ZoomByScale(float scale, bool bKeepPos, int x, int y, bool bFlag)
{
    Zoom().zoomTo(scale, bKeepPos, x, y, bFlag);
}

void Note_MainDialog::ZoomAnimation(int x1, int y1, int x2, int y2)
{
    Zoom().animateRect(x1, y1, x2, y2);
}

void Note_MainDialog::Slot_ZoomRectAniFinished()
{
    Zoom().rectAnimationFinished();
}

// Both positions come from the caller, so the bars are not read here, and takeNewDrawing() is not
// called first as it is in the two single-bar slots below.
void Note_MainDialog::UpdateImageByScrollBar(int hor, int ver)
{
    ZoomRenderer().cutView(hor, ver);
}

// A single bar reports only its own value, so the vertical position is read from the other bar to
// make a full one. takeNewDrawing() has to come before the cut, or the cut would be made without
// what it takes in.
void Note_MainDialog::UpdateImageByScrollBarHor(int val)
{
    ZoomRenderer().takeNewDrawing();
    ZoomRenderer().cutView(val, ui->verticalScrollBar->value());
}

// The mirror of the horizontal slot: val is the vertical position and the horizontal one is read
// from its bar.
void Note_MainDialog::UpdateImageByScrollBarVer(int val)
{
    ZoomRenderer().takeNewDrawing();
    ZoomRenderer().cutView(ui->horizontalScrollBar->value(), val);
}

// Runs at the press, before a drag has moved the bar; the position is unchanged, so no cut
// follows.
void Note_MainDialog::HorScrollBarPressed()
{
    ZoomRenderer().takeNewDrawing();
}

void Note_MainDialog::VerScrollBarPressed()
{
    ZoomRenderer().takeNewDrawing();
}

void Note_MainDialog::UpdateNaviImage()
{
    ZoomRenderer().refreshView();
}

void Note_MainDialog::UpdateImageByScrollBarWithImage(int hor, int ver, QImage* pImage)
{
    ZoomRenderer().cutViewWithImage(hor, ver, pImage);
}

void Note_MainDialog::ChangeScrollBar(int width_Value, int height_Value, bool bUpdateNaviImg)
{
    Widget_Clear(QString());
    ZoomRenderer().scrollTo(width_Value, height_Value, bUpdateNaviImg);
}

void Note_MainDialog::ChangeScrollBar_release()
{
    ZoomRenderer().scrollReleased();
}

// Cuts at the new horizontal position like UpdateImageByScrollBarHor(), but without taking new
// drawing first.
void Note_MainDialog::ChangeZoomMaphor(int val)
{
    ZoomRenderer().cutView(val, ui->verticalScrollBar->value());
}

void Note_MainDialog::ChangeZoomMapver(int val)
{
    ZoomRenderer().cutView(ui->horizontalScrollBar->value(), val);
}

// The unnamed bool is ignored; index alone decides the scroll.
void Note_MainDialog::ScrollByPointerMove(int index, bool)
{
    Zoom().scrollByPointer(index);
}

int Note_MainDialog::GetCurrentPageObjectCount() const
{
    // Counts on the current note, found by its create_data. Without a drawing engine the answer is
    // 0 and the board is not asked.
    return m_draw ? ZoomRules::objectsOn(m_draw->store, Board().state().m_curr_note.create_data) : 0;
}

void Note_MainDialog::ChangeNaviPosition()
{
    // A call made while there is no form does nothing. The slots that read the scroll bars have no
    // such test and need ui to be set.
    if (ui)
        ZoomRenderer().placeNavigator();
}

bool Note_MainDialog::CheckValidImage(QImage* image, QString name)
{
    return ZoomRenderer().checkImage(image, name);
}

void Note_MainDialog::ShowZoomBand(QPoint press, QPoint current)
{
    Zoom().showBand(press, current);
}

void Note_MainDialog::RestoreBarDrawingTool()
{
    Zoom().restoreBarTool();
}
