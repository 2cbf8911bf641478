// One page file, "Event_<i>.xml", read twice in a row as the files of one
// project are (the pen index and the fit carry over).
#include "fuzz/FuzzInput.h"
#include "storage/PageEventFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::init();
    const QString path = pageevents::fileName(fuzzing::freshFolder(), 0);
    fuzzing::writeFile(path, fuzzing::bytes(data, size));
    ProjectEvents events;
    PageView view;
    view.viewWidth = 1280;
    view.viewHeight = 720;
    pageevents::Reader reader(events, view);
    reader.readFile(path, QStringLiteral("note_0"));
    reader.readFile(path, QStringLiteral("note_1"));
    return 0;
}
