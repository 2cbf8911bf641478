// The note list of a project folder: "Notes.xml", or the older "Notes.inx".
#include "fuzz/FuzzInput.h"
#include "storage/NoteListFile.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::init();
    const QString dir = fuzzing::freshFolder();
    const QString project = dir + QStringLiteral("/project");
    QDir().mkpath(project);
    fuzzing::unpackFolder(fuzzing::bytes(data, size), project, QStringLiteral("Notes.xml"));
    notelist::load(project, dir + QStringLiteral("/work"), dir + QStringLiteral("/paper"));
    return 0;
}
