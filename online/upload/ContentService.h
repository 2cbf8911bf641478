#pragma once

// The content service's requests: folder list, upload code, the file, the
// token and the video service's registration and poll, with their fields in
// the order they go out, and the small rules the replies feed.

#include "online/web/WebForm.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace online::upload
{

WebForm folderListForm(int memberNo);
WebForm contentLinkForm(int memberNo);

struct UploadFields {
    int memberNo = -1;
    QString title;
    QString description;
    QString folder;
    QString open;
    QString pass;
    int language = 0;
    QString code;
    QString filePath;
};
// "qdc" goes to qdc.php, "mp4" to screen.php; any other kind gives a form
// without a path.
WebForm uploadFileForm(const QString& kind, const UploadFields& f);
WebForm tokenForm(int memberNo, const QString& apiKey);
WebForm vimeoRegisterForm(int memberNo, const QString& contentsId);
WebForm vimeoDurationForm(const QString& vimeoId);

// Appends the folders of a JSON array reply; anything else adds none.
int appendFolders(const QByteArray& body, QStringList* names, QStringList* numbers);
// The numbers at the given indices (base 10, 0 when no number), in the order
// given, joined by ","; indices that name no folder are skipped.
QString folderField(const QStringList& numbers, const QStringList& indices);
// The access letter of auth 0..4; `current` for any other auth.
QString accessLetter(int auth, const QString& current);
// "ko", "ja" or "en" for the interface language.
QString userLanguage(int language);

} // namespace online::upload
