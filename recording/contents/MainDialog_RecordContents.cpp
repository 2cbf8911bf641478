// The packing of a camera or sound recording into the recorded-contents
// archive: the save task hands over to recording/contents/ContentsPackRun.h.

#include "mainwindow/Note_MainDialog.h"

void Note_MainDialog::PackRecordedContents(QString mediaFile)
{
    m_contentsPack.pack(mediaFile);
}
