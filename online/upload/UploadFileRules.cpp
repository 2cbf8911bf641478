/*
 * Chooses which file the upload panel offers and builds the texts sent to the server or shown to
 * the user. The functions keep no state; fileToOffer alone looks at the disk.
 */
#include "online/upload/UploadFileRules.h"

#include <QFileInfo>

namespace online::upload
{

namespace
{
const char kFileKept[] = "The file on this computer has not been changed.";
}

// A recording not offered before wins over the shown file. Once offered, it no longer replaces the
// user's choice, unless that file is gone.
QString fileToOffer(const QString& shown, const QString& lastRecording, const QString& offeredBefore)
{
    if (lastRecording.isEmpty() || !QFileInfo(lastRecording).isFile())
        return shown;
    if (shown.isEmpty() || !QFileInfo(shown).isFile())
        return lastRecording;
    return lastRecording != offeredBefore ? lastRecording : shown;
}

QString fileNameOf(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so the whole text is kept; "rec/a.mp4" gives "a.mp4".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString uploadInfo(const QString& file, const QString& category, const QString& title,
                   const QString& description)
{
    return fileNameOf(file) + QLatin1Char(';') + category + QLatin1Char(';') + title + QLatin1Char(';') +
           description;
}

bool isLogoutCommand(const QString& id, const QString& password)
{
    return id == QLatin1String("logout") && password == QLatin1String("logout");
}

QString stalledMessage(const QString& server, int answerTimeoutMs)
{
    // Rounded up to whole seconds: 1500 ms reads as 2, 1000 as 1.
    const int seconds = (answerTimeoutMs + 999) / 1000;
    // The seconds keep their unit on their line.
    return QStringLiteral("The content server %1 stopped answering: nothing came back for %2\u00a0s, so the "
                          "upload was stopped. %3")
        .arg(server)
        .arg(seconds)
        .arg(QLatin1String(kFileKept));
}

QString cancelledMessage()
{
    return QStringLiteral("The upload was cancelled before the whole file had gone. %1")
        .arg(QLatin1String(kFileKept));
}

QString completedMessage(const QString& file, const QString& server, const QString& player)
{
    // Both values go in with one call, so a "%2" within the file name is not replaced.
    QString where = QStringLiteral("\"%1\" was uploaded to the content server %2.").arg(fileNameOf(file), server);
    if (!player.isEmpty())
        where += QStringLiteral("\nIt plays at %1").arg(player);
    return where;
}

} // namespace online::upload
