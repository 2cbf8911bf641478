#pragma once

#include "core/records/NoteInfo.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVector>

// The board as the window's parts share it.
struct BoardState {
    // The board has changes no file holds: set by every editing operation,
    // cleared when a file holds the board again.
    bool is_save_proj = false;
    QVector<NoteInfo> m_note_datas; // the notes in page order, never empty between operations
    int m_note_idx = 0;             // index of the current note
    int m_note_cnt = 0;             // the count the page buttons last showed
    NoteInfo m_curr_note;           // copy of the current note; its key names it
    QString m_note_kind = QStringLiteral("WhiteBoard"); // board kind chosen in the add-page popup
    QVector<int> m_shown_note_indices; // every shown page; the first names the thumbnail
    bool m_bProjectSaved = false;      // the last save wrote the whole archive
    bool m_show_center_pagewidget = false;             // the add-page popup opens in the middle of the view
    QColor m_whiteboard_color = QColor(255, 255, 255); // ground of a plain board page
};

// Owns the board's state; it changes only through the methods below.
class BoardController : public QObject
{
    Q_OBJECT

public:
    const BoardState& state() const { return m_state; }

    // An editing operation changed the board.
    void markChanged();
    // A file holds the board as it is now.
    void markSaved();

    // The list of notes.
    void setNotes(const QVector<NoteInfo>& notes);
    void clearNotes();
    void appendNote(const NoteInfo& note);
    void replaceNote(int index, const NoteInfo& note);
    void removeNote(int index);
    // The note at src goes to dst, those between close up.
    void moveNote(int src, int dst);
    // Every note's page-list caption becomes its page number.
    void numberListKeys();
    // The note with `key` has its page picture on disk.
    void markImageSaved(const QString& key);
    // Notes of `key` showing page `page` of `source` have their one-page PDF in `target`.
    void setPagePdf(const QString& key, const QString& source, int page, const QString& target);

    // The current note and the page buttons' count.
    void setCurrentIndex(int index);
    void setCurrentNote(const NoteInfo& note);
    void setCurrent(int index, const NoteInfo& note);
    // The note at the current index becomes the current note and counts as shown.
    void showCurrentIndex();
    // `note` goes in after the current note and becomes current and shown.
    void insertAfterCurrent(const NoteInfo& note);
    // The current note and its entry in the list take the inversion flags.
    void setCurrentInverted(bool invert);
    void setCurrentGrayInverted(bool invert);
    // The page buttons show the notes as they are now.
    void countNotes();
    void markShown(int index);
    void forgetShown();

    void setNoteKind(const QString& kind);
    void setProjectSaved(bool saved);
    void setCenterPageWidget(bool centred);

signals:
    // After every mark, changed or not, so that what keeps the unsaved work
    // follows each edit.
    void unsavedMarked(bool unsaved);
    // The list of notes or a note in it changed.
    void notesChanged();
    // The current index, the current note, the count shown or the shown pages changed.
    void currentChanged();
    void noteKindChanged(const QString& kind);
    void projectSavedChanged(bool saved);
    void centerPageWidgetChanged(bool centred);

private:
    BoardState m_state;
};
