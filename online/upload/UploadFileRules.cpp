#include "online/upload/UploadFileRules.h"

#include <QDateTime>
#include <QFileInfo>

namespace online::upload
{

QString fileToOffer(const QString& shown, const QString& lastRecording)
{
    const QFileInfo last(lastRecording);
    if (lastRecording.isEmpty() || !last.isFile())
        return shown;
    const QFileInfo current(shown);
    if (shown.isEmpty() || !current.isFile())
        return lastRecording;
    // A file chosen after the recording was made stays chosen.
    return current.lastModified() < last.lastModified() ? lastRecording : shown;
}

} // namespace online::upload
