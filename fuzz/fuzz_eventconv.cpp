// The converter's input: a note folder with "Notes.xml" and one event file
// per note, converted and written as the program does; the fast reader must
// give what Qt's reader alone gives.
#include "eventconv/NewEventWriter.h"
#include "eventconv/NoteFolderReader.h"
#include "eventconv/ObjectConverter.h"
#include "fuzz/FuzzInput.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace
{

// Written beside the note folder, so the second read meets the same files.
QByteArray converted(const QString& dir, eventconv::NoteFolderReader::Parser parser)
{
    eventconv::EventTables tables;
    eventconv::NoteFolderReader reader(tables, parser);
    reader.readNotes(dir);
    reader.readNoteEvents(dir);
    eventconv::ObjectConverter(tables).convertNotes();
    eventconv::sortObjectLists(tables);
    QString error;
    const QString outDir = dir + QStringLiteral(".out");
    QDir().mkpath(outDir);
    const bool written = eventconv::writeNewEvent(tables, outDir, &error);
    QFile out(outDir + QStringLiteral("/New_Event.xml"));
    const QByteArray text = !written                          ? "not written: " + error.toUtf8()
                            : out.open(QIODevice::ReadOnly) ? out.readAll()
                                                            : QByteArray("not opened");
    out.close();
    QDir(outDir).removeRecursively();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::init();
    const QString dir = fuzzing::freshFolder();
    fuzzing::unpackFolder(fuzzing::bytes(data, size), dir, QStringLiteral("Notes.xml"));
    const QByteArray fast = converted(dir, eventconv::NoteFolderReader::Parser::Fast);
    if (fast != converted(dir, eventconv::NoteFolderReader::Parser::QtOnly))
        std::abort();
    return 0;
}
