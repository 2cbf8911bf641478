/*
 * Reads a version file section by section with QSettings: the new version, the file lists and the
 * archive name. The lists share one pattern, a count key and entries numbered from 1. Entries are
 * stored as written; isSafeListEntry is a separate test that the code using a list has to apply.
 * List readers append, so reading twice into one object doubles the entries.
 */
#include "updater/VersionFile.h"

#include <QRegularExpression>
#include <QSettings>

namespace renewel
{

namespace
{

// QSettings turns an unquoted value with commas into a list; joining restores a name such as
// a,b.dll.
QString stringValue(const QSettings& ini, const QString& key)
{
    const QVariant v = ini.value(key);
    if (v.type() == QVariant::StringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

int countValue(const QSettings& ini, const QString& key)
{
    bool ok = false;
    const int n = stringValue(ini, key).trimmed().toInt(&ok);
    // Missing, non-numeric, zero and negative counts all mean an empty list.
    return ok && n > 0 ? n : 0;
}

// Counts come from outside; a list longer than this is not a version file.
constexpr int kMaxListEntries = 10000;

void readList(const QString& path, const QString& group, const QString& countKey, const QString& itemKey,
              QStringList& out)
{
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(group);
    const int count = qMin(countValue(ini, countKey), kMaxListEntries);
    // A number missing within the count still adds an empty string, which isSafeListEntry later
    // refuses.
    for (int i = 1; i <= count; ++i)
        out.append(stringValue(ini, itemKey.arg(i)));
}

} // namespace

bool isSafeListEntry(const QString& entry)
{
    if (entry.trimmed().isEmpty())
        return false;
    if (entry.startsWith(QLatin1Char('/')) || entry.startsWith(QLatin1Char('\\')))
        return false;
    // Also refuses drive-relative names such as C:tool.exe, which have no slash after the colon.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(entry).hasMatch())
        return false;
    // Both slash kinds separate parts, and only a whole part counts: bin\..\x is refused, while
    // a..b.txt passes.
    const QStringList parts = entry.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return !parts.contains(QStringLiteral(".."));
}

QString VersionFile::readNewVersion(const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    return stringValue(ini, QStringLiteral("Update/NewVersion"));
}

void VersionFile::readDeleteList(const QString& path)
{
    readList(path, QStringLiteral("DeleteFile"), QStringLiteral("FileCount"), QStringLiteral("File%1"),
             m_deleteFiles);
    readList(path, QStringLiteral("DeleteFolder"), QStringLiteral("FolderCount"), QStringLiteral("Folder%1"),
             m_deleteFolders);
}

void VersionFile::readExecuteList(const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("ExecuteFile"));
    const int count = qMin(countValue(ini, QStringLiteral("ExeFileCount")), kMaxListEntries);
    for (int i = 1; i <= count; ++i) {
        // Both lists grow in each round, so an index names a program and its parameters together:
        // ExeFile2 and Param2 both land at index 1. runExecuteFiles relies on this pairing.
        m_executeFiles.append(stringValue(ini, QStringLiteral("ExeFile%1").arg(i)));
        m_executeParams.append(stringValue(ini, QStringLiteral("Param%1").arg(i)));
    }
}

void VersionFile::readRegServerList(const QString& path)
{
    readList(path, QStringLiteral("RegServerFile"), QStringLiteral("RegFileCount"),
             QStringLiteral("RegFile%1"), m_regServerFiles);
}

void VersionFile::readFileName(const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    m_fileName = stringValue(ini, QStringLiteral("UpdateFile/FileName"));
    // The match is exact and case-sensitive; other names stay as read, and a missing key leaves
    // the name empty.
    if (m_fileName == QLatin1String("Torva_Win.zip"))
        m_fileName = QStringLiteral("new_Torva_Win.zip");
}

} // namespace renewel
