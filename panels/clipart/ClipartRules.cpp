/*
 * Names the copy of a background picture and turns a note record into a picture page.
 */
#include "panels/clipart/ClipartRules.h"

#include <QFileInfo>
#include <QLatin1Char>

namespace clipartrules
{

QString backgroundCopy(const QString& workFolder, const QString& stamp, const QString& source)
{
    // No separator is added, so workFolder must end with one. Stamp 7 and a.b.png give Bg_7.png.
    return workFolder + QStringLiteral("Bg_") + stamp + QLatin1Char('.') + QFileInfo(source).suffix();
}

NoteInfo asPicturePage(NoteInfo note, const QString& copy)
{
    note.type = ntPicture;
    note.path = copy;
    note.page = -1;
    return note;
}

} // namespace clipartrules
