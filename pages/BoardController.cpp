/*
 * Carries out every change to the shared board state: a method writes m_state first and then emits
 * the matching signal, so a directly connected slot reads the new values. Edits to the list emit
 * notesChanged, and changes to the current note, the count or the shown pages emit currentChanged.
 * Replacing, removing or moving notes leaves the current index, the copied current note and the
 * count as they were, so callers bring those up to date through the other methods.
 */
#include "pages/BoardController.h"

#include "core/state/SetAndTell.h"

void BoardController::markChanged()
{
    m_state.is_save_proj = true;
    emit unsavedMarked(true);
}

void BoardController::markSaved()
{
    m_state.is_save_proj = false;
    emit unsavedMarked(false);
}

void BoardController::setNotes(const QVector<NoteInfo>& notes)
{
    m_state.m_note_datas = notes;
    emit notesChanged();
}

void BoardController::clearNotes()
{
    if (m_state.m_note_datas.isEmpty())
        return;
    m_state.m_note_datas.clear();
    emit notesChanged();
}

void BoardController::appendNote(const NoteInfo& note)
{
    m_state.m_note_datas.append(note);
    emit notesChanged();
}

void BoardController::replaceNote(int index, const NoteInfo& note)
{
    // An index outside the list changes nothing and emits nothing; removeNote and moveNote keep
    // the same rule.
    if (index < 0 || index >= m_state.m_note_datas.size())
        return;
    m_state.m_note_datas[index] = note;
    emit notesChanged();
}

void BoardController::removeNote(int index)
{
    if (index < 0 || index >= m_state.m_note_datas.size())
        return;
    m_state.m_note_datas.remove(index);
    emit notesChanged();
}

void BoardController::moveNote(int src, int dst)
{
    const int n = m_state.m_note_datas.size();
    if (src < 0 || dst < 0 || src >= n || dst >= n || src == dst)
        return;
    // dst is the note's index after the move: with A B C D, moving 0 to 2 gives B C A D.
    m_state.m_note_datas.move(src, dst);
    emit notesChanged();
}

void BoardController::numberListKeys()
{
    bool changed = false;
    for (int i = 0; i < m_state.m_note_datas.size(); ++i) {
        const QString key = QString::number(i + 1);
        // The |= runs setAndTell for every note; a short-circuiting || would stop renumbering
        // after the first change.
        changed |= setAndTell(m_state.m_note_datas[i].list_key, key);
    }
    if (changed)
        emit notesChanged();
}

void BoardController::markImageSaved(const QString& key)
{
    for (NoteInfo& n : m_state.m_note_datas) {
        if (n.create_data != key)
            continue;
        if (setAndTell(n.image_saved, 1))
            emit notesChanged();
        return; // keys are unique
    }
}

// Runs through the whole list, as several notes may match, and emits once at the end. A note whose
// path or page differs from the rendered one keeps its old PDF path.
void BoardController::setPagePdf(const QString& key, const QString& source, int page, const QString& target)
{
    bool changed = false;
    for (NoteInfo& n : m_state.m_note_datas) {
        if (n.create_data == key && n.path == source && n.page == page && n.page_pdf_path != target) {
            n.page_pdf_path = target;
            changed = true;
        }
    }
    if (changed)
        emit notesChanged();
}

// Stores the index without a range check and leaves m_curr_note alone; showCurrentIndex checks the
// range and copies the note.
void BoardController::setCurrentIndex(int index)
{
    if (setAndTell(m_state.m_note_idx, index))
        emit currentChanged();
}

void BoardController::setCurrentNote(const NoteInfo& note)
{
    m_state.m_curr_note = note;
    emit currentChanged();
}

// Index and note are both written before the one signal, so no listener sees the new index with
// the old note.
void BoardController::setCurrent(int index, const NoteInfo& note)
{
    m_state.m_note_idx = index;
    m_state.m_curr_note = note;
    emit currentChanged();
}

void BoardController::showCurrentIndex()
{
    const int i = m_state.m_note_idx;
    if (i < 0 || i >= m_state.m_note_datas.size())
        return;
    m_state.m_curr_note = m_state.m_note_datas[i];
    m_state.m_shown_note_indices.append(i);
    emit currentChanged();
}

void BoardController::insertAfterCurrent(const NoteInfo& note)
{
    // The bounds turn a stale index into a valid place: with 3 notes, index -1 inserts at 0, index
    // 2 appends at 3, and index 7 also gives 3.
    const int i = qBound(0, m_state.m_note_idx + 1, m_state.m_note_datas.size());
    m_state.m_note_datas.insert(i, note);
    m_state.m_note_idx = i;
    m_state.m_curr_note = note;
    m_state.m_shown_note_indices.append(i);
    emit notesChanged();
    emit currentChanged();
}

void BoardController::setCurrentInverted(bool invert)
{
    // The current note is a separate copy, so the flag is set in it and in the list entry; with an
    // index out of range only the copy takes it.
    m_state.m_curr_note.isInvert = invert;
    const int i = m_state.m_note_idx;
    if (i >= 0 && i < m_state.m_note_datas.size()) {
        m_state.m_note_datas[i].isInvert = invert;
        emit notesChanged();
    }
    emit currentChanged();
}

void BoardController::setCurrentGrayInverted(bool invert)
{
    m_state.m_curr_note.isGrayScaleInvert = invert;
    const int i = m_state.m_note_idx;
    if (i >= 0 && i < m_state.m_note_datas.size()) {
        m_state.m_note_datas[i].isGrayScaleInvert = invert;
        emit notesChanged();
    }
    emit currentChanged();
}

// The count is a stored number that list edits don't touch, so it follows the list only when this
// is called.
void BoardController::countNotes()
{
    if (setAndTell(m_state.m_note_cnt, m_state.m_note_datas.size()))
        emit currentChanged();
}

// Appends without looking for duplicates, so a page shown twice is listed twice, in the order of
// showing.
void BoardController::markShown(int index)
{
    m_state.m_shown_note_indices.append(index);
    emit currentChanged();
}

void BoardController::forgetShown()
{
    if (m_state.m_shown_note_indices.isEmpty())
        return;
    m_state.m_shown_note_indices.clear();
    emit currentChanged();
}

void BoardController::setNoteKind(const QString& kind)
{
    if (setAndTell(m_state.m_note_kind, kind))
        emit noteKindChanged(kind);
}

void BoardController::setProjectSaved(bool saved)
{
    if (setAndTell(m_state.m_bProjectSaved, saved))
        emit projectSavedChanged(saved);
}

void BoardController::setCenterPageWidget(bool centred)
{
    if (setAndTell(m_state.m_show_center_pagewidget, centred))
        emit centerPageWidgetChanged(centred);
}
