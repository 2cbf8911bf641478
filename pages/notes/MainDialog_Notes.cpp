// The notes of the project: the window's slots, worked by its note steps
// (pages/notes/NotePagesWindow) and decided in pages/notes/NotePages.

#include "mainwindow/Note_MainDialog.h"

#include "pages/notes/NotePages.h"

#include <QDateTime>

// Goes down to the millisecond: 14:07:09 and 42 ms ends in 140709042. This is the form the note
// keys have, so it must stay in step with them.
QString Note_MainDialog::GetCurTimeString()
{
    return notepages::curTimeString(QDateTime::currentDateTime());
}

// Ends at the second, so two calls within one second give the same text; it does not serve as a
// unique name.
QString Note_MainDialog::GetDateTimeString()
{
    return notepages::dateTimeString(QDateTime::currentDateTime());
}

void Note_MainDialog::SetNextPageBtn()
{
    Notes().setNextPageButtons();
}

void Note_MainDialog::DisplayPageNumber(bool redraw)
{
    Notes().displayPageNumber(redraw);
}

QImage Note_MainDialog::CreateBackgroundImage(QString name)
{
    return Notes().backgroundImage(name);
}

void Note_MainDialog::ShowNotePage()
{
    Notes().showNotePage();
}

void Note_MainDialog::OpenNotePage(int type, QString name, QString path, bool page_option)
{
    Notes().openNotePage(type, name, path, page_option);
}

void Note_MainDialog::InitNewBoardNote(int clear)
{
    Notes().initNewBoardNote(clear);
}

// The button's checked state is ignored, here and in the two slots below: each click is one step,
// whichever way the button stands.
void Note_MainDialog::OptPreNoteBtn(bool)
{
    Notes().previousNote();
}

void Note_MainDialog::OptPostNoteBtn(bool)
{
    Notes().nextNote();
}

void Note_MainDialog::OptNoteBtn(bool)
{
    Notes().addBoardNote();
}

void Note_MainDialog::ChangeNote(QString note_name)
{
    Notes().changeNote(note_name);
}

void Note_MainDialog::DeleteNote(QString note_name, bool bLast)
{
    Notes().deleteNote(note_name, bLast);
}
