#include "online/upload/UploadFileRules.h"

#include <QFileInfo>

namespace online::upload
{

QString fileToOffer(const QString& shown, const QString& lastRecording, const QString& offeredBefore)
{
    if (lastRecording.isEmpty() || !QFileInfo(lastRecording).isFile())
        return shown;
    if (shown.isEmpty() || !QFileInfo(shown).isFile())
        return lastRecording;
    return lastRecording != offeredBefore ? lastRecording : shown;
}

} // namespace online::upload
