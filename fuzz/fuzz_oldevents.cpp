// The per-pen event files of older projects ("EM_<i>.xml", "ED_<i>.xml",
// "FreePts_<i>.xml") with their note pictures, as one folder.
#include "fuzz/FuzzInput.h"
#include "storage/OldEventFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::init();
    const QString dir = fuzzing::freshFolder();
    fuzzing::unpackFolder(fuzzing::bytes(data, size), dir, QStringLiteral("EM_0.xml"));
    NoteInfo note;
    note.type = ntPicture;
    note.name = QStringLiteral("Ori_1.png");
    note.path = dir + QStringLiteral("/1.png");
    QVector<NoteInfo> notes{note};
    ProjectEvents events;
    PageView view;
    view.viewWidth = 1280;
    view.viewHeight = 720;
    oldevents::load(dir, notes, events, view);
    return 0;
}
