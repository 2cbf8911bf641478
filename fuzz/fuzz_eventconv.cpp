// The converter's input: a note folder with "Notes.xml" and one event file
// per note, converted and written as the program does.
#include "eventconv/NewEventWriter.h"
#include "eventconv/NoteFolderReader.h"
#include "eventconv/ObjectConverter.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::init();
    const QString dir = fuzzing::freshFolder();
    fuzzing::unpackFolder(fuzzing::bytes(data, size), dir, QStringLiteral("Notes.xml"));
    eventconv::EventTables tables;
    eventconv::NoteFolderReader reader(tables);
    reader.readNotes(dir);
    reader.readNoteEvents(dir);
    eventconv::ObjectConverter(tables).convertNotes();
    eventconv::sortObjectLists(tables);
    QString error;
    eventconv::writeNewEvent(tables, dir, &error);
    return 0;
}
