/*
 * Carries out the context bar's buttons on the current page. click() turns a button name into an
 * entry, runs the clipboard and inversion entries here and hands delete, select all and reset on
 * as signals. Copy and cut fill a clipboard object held in the selection state, and paste reads it
 * back from there. A drawing sync is requested before the clipboard or the finder works on the
 * engine's records, and a redraw is requested afterwards.
 */
#include "pages/objects/ObjectMenuWindow.h"

#include "drawing/DrawingEngine.h"
#include "pages/BoardController.h"
#include "pages/objects/ObjectClipboard.h"
#include "pages/objects/ObjectMenuRules.h"
#include "pages/objects/SelectTool.h"
#include "pages/objects/SelectionController.h"
#include "pages/view/ViewController.h"
#include "pages/view/ViewEventLog.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "recording/control/RecordingController.h"
#include "ui_Note_MainDialog.h"

#include <QCursor>
#include <QDebug>
#include <QScrollBar>

namespace
{
// The kinds under which the view event log records the two inversions. They must differ, since the
// logged on/off value does not tell which inversion was switched.
constexpr int kInvertMark = 40;
constexpr int kGrayInvertMark = 41;
} // namespace

ObjectMenuWindow::ObjectMenuWindow(ObjectMenuWindowParts parts, std::unique_ptr<Reads> reads)
    : m_(std::move(parts)), m_reads(std::move(reads))
{
}

int ObjectMenuWindow::hScroll() const
{
    // ui refers to the window's own pointer, so it is tested at each call; while it is null the
    // page counts as unscrolled.
    return m_.ui ? m_.ui->horizontalScrollBar->value() : 0;
}

int ObjectMenuWindow::vScroll() const
{
    return m_.ui ? m_.ui->verticalScrollBar->value() : 0;
}

void ObjectMenuWindow::copy()
{
    if (m_reads->select().sel.isEmpty())
        return;
    emit useCounted(1056);
    copyObjects(false);
    emit redrawWanted(true, false);
}

void ObjectMenuWindow::cut()
{
    if (m_reads->select().sel.isEmpty())
        return;
    emit useCounted(1055);
    // Unlike copy(), a cut alters the note, so the board is marked as changed.
    m_.board.markChanged();
    copyObjects(true);
    emit redrawWanted(true, false);
}

void ObjectMenuWindow::copyObjects(bool cut)
{
    // The clipboard is made on the first copy and reused after that; until then pasteObjects()
    // finds a null pointer and pastes nothing.
    if (!m_.selection.state().m_clipboard)
        m_.selection.setClipboard(std::make_shared<ObjectClipboard>());
    emit drawingSyncWanted();
    SelectTool& t = m_reads->select();
    {
        // The cut's deletions must not drop the selection half-way.
        ++t.busy;
        m_.selection.state().m_clipboard->copy(m_reads->draw(), t.sel.m_select_list, cut);
        --t.busy;
    }
    // Lowered here because clearSelection() leaves this flag as it is.
    m_reads->draw().m_draw_boundary = false;
    m_reads->select().clearSelection();
}

void ObjectMenuWindow::paste()
{
    emit useCounted(1057);
    pasteObjects();
    m_.board.markChanged();
}

void ObjectMenuWindow::pasteObjects()
{
    const SelectionState& s = m_.selection.state();
    qDebug() << "PasteObject | from the context bar:" << s.m_is_right_menu_paste;
    DrawingEngine& e = m_reads->draw();
    if (!s.m_clipboard || s.m_clipboard->isEmpty(e)) {
        m_reads->select().clearSelection();
        return;
    }
    emit drawingSyncWanted();
    const QRect group = ObjectClipboard::groupRect(e);
    const int hs = hScroll();
    const int vs = vScroll();
    const double scale = m_.view.state().m_scale;
    // A paste from the context bar aims at the stored paste point, another one at the centre of
    // the window. The offset comes from the rectangle of the buffered group, so it is known before
    // an object is added.
    const QPoint d = s.m_is_right_menu_paste
                         ? ObjectClipboard::pointOffset(group, s.m_paste_point, scale, hs, vs)
                         : ObjectClipboard::centreOffset(group, m_.window.size(), scale, hs, vs);
    qDebug() << "PasteObject | group" << group << "offset" << d;
    SelectTool& t = m_reads->select();
    // Raised for the same reason as in copyObjects(), while the store is being changed.
    ++t.busy;
    const ObjectClipboard::Pasted pasted = s.m_clipboard->paste(e, d, m_.board.state().m_curr_note.create_data);
    --t.busy;
    emit redrawWanted(true, false);
    if (pasted.image) {
        emit selectToolShown(false);
        // The pasted picture lies in page units; the finder takes view
        // pixels, as a click gives them.
        const QRect& r = pasted.lastImage;
        const double now = m_.view.state().m_scale;
        const QPoint p1 = ObjectMenuRules::PageToView(r.topLeft(), now, hs, vs);
        emit drawingSyncWanted();
        // Type 0 makes the finder select what it hits at the picture's top-left corner.
        // findAtPoint() clears the old selection itself, so just the other branch has to call
        // clearSelection().
        m_reads->select().findAtPoint(p1, 0);
    } else {
        m_reads->select().clearSelection();
    }
}

void ObjectMenuWindow::invert()
{
    emit useCounted(1054);
    m_.selection.setInvert(!m_.selection.state().m_is_invert);
    // The selection state and the note each hold a flag of their own. The page is composed from
    // the note's flag, so that one is read back after the setter and passed on.
    m_.board.setCurrentInverted(!m_.board.state().m_curr_note.isInvert);
    applyPageInversion(kInvertMark, m_.board.state().m_curr_note.isInvert);
}

void ObjectMenuWindow::grayInvert()
{
    m_.selection.setGrayInvert(!m_.selection.state().m_is_gray_invert);
    m_.board.setCurrentGrayInverted(!m_.board.state().m_curr_note.isGrayScaleInvert);
    applyPageInversion(kGrayInvertMark, m_.board.state().m_curr_note.isGrayScaleInvert);
}

// Shared ending of both inversions; the note's flag must already hold its new value, because the
// page request reads it from the note.
void ObjectMenuWindow::applyPageInversion(int markKind, bool on)
{
    // The inversion is stored with the note: the project has changed.
    m_.board.markChanged();
    DrawingEngine& e = m_reads->draw();
    const auto& rec = m_.recording.state();
    const auto& note = m_.board.state().m_curr_note;
    if (rec.isRec || rec.isRecSound) {
        // The replay switches the page's inversion at this moment.
        ViewEventLog::Append(e, markKind, m_.view.state().m_scale, vScroll(), hScroll(), note.create_data,
                             on ? 1 : 0);
    }
    // The page is composed again at zoom 1.0 with the new inversion.
    m_.view.setScale(1.0);
    // Both flags are sent whichever was toggled, so the other inversion is kept when the page is
    // composed.
    emit pageImageWanted(note.path, note.page, note.type, false, note.page_option, note.page_batch, note.isInvert,
                         note.isGrayScaleInvert, 1.0);
    emit redrawWanted(true, false);
    m_reads->select().clearSelection();
    emit naviPlaced();
    m_.window.update();
}

void ObjectMenuWindow::click(const QString& button)
{
    qDebug() << "ClickRightMenuBtn |" << button;
    using ObjectMenuRules::Entry;
    // The note type matters too: "Invert" on a note that is not a PDF comes back as None, which
    // runs nothing but still closes the bars.
    switch (ObjectMenuRules::EntryFor(button, m_.board.state().m_curr_note.type)) {
    case Entry::Invert:
        invert();
        break;
    case Entry::GrayInvert:
        grayInvert();
        break;
    case Entry::Cut:
        cut();
        break;
    case Entry::Copy:
        copy();
        break;
    case Entry::Paste:
        // Point and flag must be set before paste(), as pasteObjects() reads them from the
        // selection state. The flag is lowered right after, so that a later paste from elsewhere
        // is centred.
        m_.selection.setPastePoint(m_.window.mapFromGlobal(QCursor::pos()));
        m_.selection.setRightMenuPaste(true);
        paste();
        m_.selection.setRightMenuPaste(false);
        break;
    case Entry::Delete:
        emit deleteWanted();
        break;
    case Entry::All:
        emit selectAllWanted();
        break;
    case Entry::Reset:
        emit resetWanted();
        break;
    case Entry::None:
        break;
    }
    if (m_.contextBar)
        m_.contextBar->hide();
    if (m_.menuBar)
        m_.menuBar->hide();
}
