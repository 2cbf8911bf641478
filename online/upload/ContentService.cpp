#include "online/upload/ContentService.h"

#include "core/util/iUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace online::upload
{

namespace
{

QString number(int n)
{
    return QString::number(n);
}

} // namespace

WebForm folderListForm(int memberNo)
{
    WebForm form(QStringLiteral("/quenda/folder.php"));
    form.addText("mb_no", number(memberNo));
    return form;
}

WebForm contentLinkForm(int memberNo)
{
    WebForm form(QStringLiteral("/quenda/contentLink.php"));
    form.addText("mb_no", number(memberNo));
    return form;
}

WebForm uploadFileForm(const QString& kind, const UploadFields& f)
{
    QString path;
    if (kind == QLatin1String("qdc"))
        path = QStringLiteral("/quenda/qdc.php");
    else if (kind == QLatin1String("mp4"))
        path = QStringLiteral("/quenda/screen.php");
    WebForm form(path);
    form.addText("mb_no", number(f.memberNo));
    form.addUtf8("className", f.title);
    form.addUtf8("introduce", f.description);
    form.addUtf8("folder", f.folder);
    form.addText("open", f.open);
    form.addUtf8("pwd", f.pass);
    form.addText("user_lang", userLanguage(f.language));
    form.addText("code", f.code);
    form.addFile("file", f.filePath, f.filePath);
    return form;
}

WebForm tokenForm(int memberNo, const QString& apiKey)
{
    WebForm form(QStringLiteral("/quenda/token.php"));
    form.addText("mb_no", number(memberNo));
    form.addText("apikey", apiKey);
    return form;
}

WebForm vimeoRegisterForm(int memberNo, const QString& contentsId)
{
    WebForm form(QStringLiteral("/quenda/vimeo.php"));
    form.addText("mb_no", number(memberNo));
    form.addUtf8("className", contentsId);
    return form;
}

WebForm vimeoDurationForm(const QString& vimeoId)
{
    WebForm form(QStringLiteral("/quenda/vimeo_duration.php"));
    form.addText("vimeoId", vimeoId);
    return form;
}

int appendFolders(const QByteArray& body, QStringList* names, QStringList* numbers)
{
    const QJsonArray list = QJsonDocument::fromJson(body).array();
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        names->append(o.value(QLatin1String("name")).toVariant().toString());
        numbers->append(o.value(QLatin1String("no")).toVariant().toString());
    }
    return list.size();
}

QString folderField(const QStringList& numbers, const QStringList& indices)
{
    QStringList picked;
    for (const QString& index : indices) {
        const int i = index.toInt();
        if (i >= 0 && i < numbers.size())
            picked.append(numbers.at(i));
    }
    return picked.join(QLatin1Char(','));
}

QString accessLetter(int auth, const QString& current)
{
    static const char* const kLetters[] = {"A", "U", "G", "P", "F"};
    if (auth < 0 || auth > 4)
        return current;
    return QLatin1String(kLetters[auth]);
}

QString userLanguage(int language)
{
    return iUtil::GetLocaleName(language).left(2);
}

} // namespace online::upload
