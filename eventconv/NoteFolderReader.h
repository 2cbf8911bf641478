#pragma once

#include "eventconv/EventTables.h"

#include <QString>

namespace eventconv
{

// Event kinds outside 0..36 are read as free-pen strokes.
int toEventKind(int kind);
// 1 press, 2 move, 3 release; anything else 0.
int toMouseAction(int action);

// A note's key names its event file inside the note folder; a key that could
// reach outside it is refused.
bool isSafeNoteKey(const QString& create);

// Fills the tables from an unpacked recorded-contents folder: "Notes.xml"
// and one "<Create>.xml" per note.
class NoteFolderReader
{
public:
    // Fast: the files in the recorder's own form are read by libxml2, all
    // others by Qt's reader; QtOnly: every file by Qt's reader (the two are
    // compared by the tests).
    enum class Parser { Fast, QtOnly };
    explicit NoteFolderReader(EventTables& tables, Parser parser = Parser::Fast);

    // Appends the notes of "Notes.xml" and echoes each one on the debug output.
    void readNotes(const QString& folder);
    // Reads the event files of the notes read so far into the input tables.
    // The files are parsed side by side and merged in note order, so the
    // tables are those of reading them one after the other.
    void readNoteEvents(const QString& folder);

private:
    EventTables& m_tables;
    Parser m_parser;
};

} // namespace eventconv
