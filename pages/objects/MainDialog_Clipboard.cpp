// Copy, cut, paste and the page inversions of the selection's context bar.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "pages/objects/ObjectClipboard.h"
#include "pages/objects/SelectTool.h"
#include "pages/view/ViewEventLog.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "ui_Note_MainDialog.h"

#include <QCursor>
#include <QDebug>
#include <QScrollBar>

#include <cmath>

namespace
{
constexpr int kPdfNote = 3;
constexpr int kInvertMark = 40;
constexpr int kGrayInvertMark = 41;
} // namespace

void Note_MainDialog::CountUse(int code)
{
    if (isVisible() && !WindowMode().state().m_bWindowModeActive)
        Slot_FunctionLog_Count(code);
}

bool Note_MainDialog::HasCopiedObjects() const
{
    return Selection().state().m_clipboard && m_draw && !Selection().state().m_clipboard->isEmpty(*m_draw);
}

void Note_MainDialog::SelectToolOnActiveBars(bool checked)
{
    for (BoardToolBar* bar : MenuBars()) {
        bar->SetBtnChecked(3, checked);
        bar->ChangeSelectBtn(QStringLiteral("ekSelect"), checked);
    }
}

void Note_MainDialog::OptMenuCopy()
{
    if (Select().sel.isEmpty())
        return;
    CountUse(1056);
    CopyObject(false);
    RedrawFromEventData(true, false);
}

void Note_MainDialog::OptMenuCut()
{
    if (Select().sel.isEmpty())
        return;
    CountUse(1055);
    m_board.markChanged();
    CopyObject(true);
    RedrawFromEventData(true, false);
}

void Note_MainDialog::CopyObject(bool bCut)
{
    if (!Selection().state().m_clipboard)
        Selection().setClipboard(std::make_shared<ObjectClipboard>());
    SyncViewToDrawing();
    SelectTool& t = Select();
    {
        // The cut's deletions must not drop the selection half-way.
        ++t.busy;
        Selection().state().m_clipboard->copy(Draw(), t.sel.m_select_list, bCut);
        --t.busy;
    }
    Draw().m_draw_boundary = false;
    SelectListClear();
}

void Note_MainDialog::OptMenuPaste()
{
    qDebug() << "call Note_MainDialog::OptMenuPaste()";
    CountUse(1057);
    PasteObject();
    m_board.markChanged();
}

void Note_MainDialog::PasteObject()
{
    qDebug() << "------ Paste Start ------ | m_is_right_menu_paste : "
             << Selection().state().m_is_right_menu_paste;
    DrawingEngine& e = Draw();
    if (!HasCopiedObjects()) {
        SelectListClear();
        qDebug() << "------ Paste End ------";
        return;
    }
    SyncViewToDrawing();
    const QRect group = ObjectClipboard::groupRect(e);
    qDebug() << "PasteObject | rtGroupBT" << group;
    const int hs = ui ? ui->horizontalScrollBar->value() : 0;
    const int vs = ui ? ui->verticalScrollBar->value() : 0;
    QPoint d;
    if (Selection().state().m_is_right_menu_paste) {
        d = ObjectClipboard::pointOffset(group, Selection().state().m_paste_point, View().state().m_scale, hs,
                                         vs);
        qDebug() << "PasteObject | BBB | " << d.x() << d.y();
    } else {
        d = ObjectClipboard::centreOffset(group, size(), View().state().m_scale, hs, vs);
        qDebug() << "PasteObject | AAA | " << d.x() << d.y();
    }
    SelectTool& t = Select();
    ++t.busy;
    const ObjectClipboard::Pasted pasted =
        Selection().state().m_clipboard->paste(e, d, Board().state().m_curr_note.create_data);
    --t.busy;
    qDebug() << "PasteObject | paste count" << Selection().state().m_clipboard->pasteCount();
    RedrawFromEventData(true, false);
    if (pasted.image) {
        SelectToolOnActiveBars(false);
        // The pasted picture lies in page units; the finder takes view
        // pixels, as a click gives them. Rounded up, so the point found
        // again from the view lies on the picture, not just before it.
        const QRect& r = pasted.lastImage;
        auto toView = [this, hs, vs](int x, int y) {
            return QPoint(int(std::ceil(x * View().state().m_scale)) - hs,
                          int(std::ceil(y * View().state().m_scale)) - vs);
        };
        const QPoint p1 = toView(r.x(), r.y());
        const QPoint p2 = toView(r.x() + r.width(), r.y() + r.height());
        qDebug() << "t_p1 : " << p1 << " | t_p2 : " << p2;
        FindObjectFromPoint(p1.x(), p1.y(), p2.x(), p2.y(), 0);
    } else {
        SelectListClear();
    }
    qDebug() << "------ Paste End ------";
}

void Note_MainDialog::OptMenuInvert()
{
    qDebug() << "call OptMenuInvert()";
    CountUse(1054);
    Selection().setInvert(!Selection().state().m_is_invert);
    m_board.setCurrentInverted(!m_board.state().m_curr_note.isInvert);
    ApplyPageInversion(kInvertMark, Board().state().m_curr_note.isInvert);
}

void Note_MainDialog::OptMenuGrayScaleInvert()
{
    qDebug() << "call OptMenuGrayScaleInvert()";
    Selection().setGrayInvert(!Selection().state().m_is_gray_invert);
    m_board.setCurrentGrayInverted(!m_board.state().m_curr_note.isGrayScaleInvert);
    ApplyPageInversion(kGrayInvertMark, Board().state().m_curr_note.isGrayScaleInvert);
}

void Note_MainDialog::ApplyPageInversion(int markKind, bool on)
{
    // The inversion is stored with the note: the project has changed.
    m_board.markChanged();
    DrawingEngine& e = Draw();
    if (Rec().isRec || Rec().isRecSound) {
        // The replay switches the page's inversion at this moment.
        ViewEventLog::Append(e, markKind, View().state().m_scale, ui ? ui->verticalScrollBar->value() : 0,
                             ui ? ui->horizontalScrollBar->value() : 0,
                             Board().state().m_curr_note.create_data, on ? 1 : 0);
    }
    // The page is composed again at zoom 1.0 with the new inversion.
    View().setScale(1.0);
    SetInitImage(Board().state().m_curr_note.path, Board().state().m_curr_note.page, Board().state().m_curr_note.type, false, Board().state().m_curr_note.page_option,
                 Board().state().m_curr_note.page_batch, Board().state().m_curr_note.isInvert, Board().state().m_curr_note.isGrayScaleInvert);
    RedrawFromEventData(true, false);
    SelectListClear();
    ChangeNaviPosition();
    update();
}

void Note_MainDialog::ClickRightMenuBtn(QString Btn_name)
{
    qDebug() << "call ClickRightMenuBtn | Btn_name" << Btn_name;
    if (Btn_name == QLatin1String("Invert")) {
        if (Board().state().m_curr_note.type == kPdfNote) {
            qDebug() << "ClickRightMenuBtn | m_curr_note.type == 3 | call OptMenuInvert";
            OptMenuInvert();
        }
    } else if (Btn_name == QLatin1String("GrayInvert")) {
        OptMenuGrayScaleInvert();
    } else if (Btn_name == QLatin1String("Cut")) {
        OptMenuCut();
    } else if (Btn_name == QLatin1String("Copy")) {
        OptMenuCopy();
    } else if (Btn_name == QLatin1String("Paste")) {
        Selection().setPastePoint(mapFromGlobal(QCursor::pos()));
        qDebug() << "Paste | check pos | " << Selection().state().m_paste_point;
        Selection().setRightMenuPaste(true);
        OptMenuPaste();
        Selection().setRightMenuPaste(false);
    } else if (Btn_name == QLatin1String("Delete")) {
        OptMenuDelete();
    } else if (Btn_name == QLatin1String("All")) {
        OptMenuAll();
    } else if (Btn_name == QLatin1String("Reset")) {
        OptMenuReset();
    }
    if (RightMenuWidgetNew)
        RightMenuWidgetNew->hide();
    if (RightMenuWidgetNew2)
        RightMenuWidgetNew2->hide();
}
