/*
 * Reads and rewrites the [AutoUpdate] group of one INI file. Reading goes through QSettings, while
 * the class writes through writeProfileString(), which edits one key in the raw text and replaces
 * the whole file. iniValue() and readString() are the two ends that keep a value the same on its
 * way out and back. readManagerParams() has to run before clearManagerParams(), which blanks on
 * disk what the first one copies into memory. With an empty path the class touches no file.
 */
#include "updater/HandoverIni.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTextCodec>

namespace renewel
{

namespace
{

const char kGroup[] = "AutoUpdate";
const char kBom[] = "\xEF\xBB\xBF";

QString paramKey(int n)
{
    return QStringLiteral("ManagerParam%1").arg(n);
}

// A value the INI reader would split, unescape or trim is written quoted.
QByteArray iniValue(const QString& value)
{
    // A value such as abc goes out bare, but a;b needs quotes because QSettings takes an unquoted
    // semicolon as the start of a comment.
    bool plain = !value.isEmpty() ? value.trimmed() == value : true;
    for (QChar c : value) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\\') ||
            c == QLatin1Char(';') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\t'))
            plain = false;
    }
    if (plain)
        return value.toUtf8();
    QString quoted = QStringLiteral("\"");
    for (QChar c : value) {
        // QSettings unescapes inside quotes as well, so x\y has to be written as "x\\y" to come
        // back unchanged.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            quoted += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            quoted += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            quoted += QStringLiteral("\\t");
        else
            quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted.toUtf8();
}

QString readString(const QSettings& ini, const QString& key)
{
    const QVariant v = ini.value(key);
    // An unquoted a,b arrives as a list of two strings. Joining gives a,b again, where toString()
    // on such a list would give an empty string.
    if (v.type() == QVariant::StringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

} // namespace

bool writeProfileString(const QString& file, const QString& group, const QString& key, const QString& value)
{
    QByteArray data;
    {
        QFile in(file);
        if (in.exists()) {
            if (!in.open(QIODevice::ReadOnly))
                return false;
            data = in.readAll();
        }
    }
    const bool bom = data.startsWith(kBom);
    if (bom)
        data.remove(0, 3);
    // A single CRLF anywhere selects CRLF for the whole output, as does an empty or new file;
    // otherwise LF is used.
    const QByteArray eol = data.contains("\r\n") || data.isEmpty() ? QByteArray("\r\n") : QByteArray("\n");

    QList<QByteArray> lines = data.split('\n');
    for (QByteArray& l : lines) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    // Splitting "a\n" gives "a" and an empty piece. Kept, that piece would add a blank line with
    // each write.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    const QByteArray groupLine = '[' + group.toUtf8() + ']';
    const QByteArray newLine = key.toUtf8() + '=' + iniValue(value);

    int groupAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().compare(groupLine, Qt::CaseInsensitive) == 0) {
            groupAt = i;
            break;
        }
    }
    if (groupAt < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append(groupLine);
        lines.append(newLine);
    } else {
        int lastInGroup = groupAt;
        bool replaced = false;
        for (int i = groupAt + 1; i < lines.size(); ++i) {
            const QByteArray t = lines[i].trimmed();
            if (t.startsWith('['))
                break;
            // Remembers the last line with content, so that a new key lands above the blank lines
            // that set off the next group.
            if (!t.isEmpty())
                lastInGroup = i;
            const int eq = t.indexOf('=');
            // Requiring eq > 0 passes over lines without a key. Only the first match in the group
            // is replaced.
            if (eq > 0 && QString::fromUtf8(t.left(eq).trimmed()).compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = newLine;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            lines.insert(lastInGroup + 1, newLine);
    }

    QByteArray out = bom ? QByteArray(kBom) : QByteArray();
    for (const QByteArray& l : lines)
        out += l + eol;

    // QSaveFile writes to a temporary file and swaps it in on commit(), so a failed write leaves
    // the old file whole.
    QSaveFile save(file);
    if (!save.open(QIODevice::WriteOnly))
        return false;
    if (save.write(out) != out.size())
        return false;
    return save.commit();
}

HandoverIni::HandoverIni(const QString& iniPath) : m_iniPath(iniPath)
{
    for (int i = 0; i < kParamCount; ++i)
        m_params.append(QString());
}

QString HandoverIni::param(int n) const
{
    return n >= 1 && n <= kParamCount ? m_params.at(n - 1) : QString();
}

void HandoverIni::setParam(int n, const QString& value)
{
    if (n >= 1 && n <= kParamCount)
        m_params[n - 1] = value;
}

void HandoverIni::readManagerParams()
{
    // Cleared even when there is nothing to read, so a missing key or file yields empty values and
    // not those of an earlier read.
    for (QString& p : m_params)
        p.clear();
    if (m_iniPath.isEmpty() || !QFileInfo::exists(m_iniPath))
        return;
    QSettings ini(m_iniPath, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.beginGroup(kGroup);
    for (int n = 1; n <= kParamCount; ++n) {
        if (ini.contains(paramKey(n)))
            m_params[n - 1] = readString(ini, paramKey(n));
    }
}

void HandoverIni::clearManagerParams()
{
    // Without the existence check, the first write below would create a file holding nothing but
    // blank parameters.
    if (m_iniPath.isEmpty() || !QFileInfo::exists(m_iniPath))
        return;
    for (int n = 1; n <= kParamCount; ++n)
        writeProfileString(m_iniPath, kGroup, paramKey(n), QString());
}

void HandoverIni::stripTrailingSeparator(QString& path)
{
    // "/opt/app/" becomes "/opt/app", while a lone "/" stays because cutting it would leave an
    // empty path.
    if (path.size() >= 2 && (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))))
        path.chop(1);
}

void HandoverIni::stripFolderParams()
{
    for (int n : {DownloadUrl, WorkFolder, InstallFolder})
        stripTrailingSeparator(m_params[n - 1]);
}

void HandoverIni::readAskSettings()
{
    // Only the date is reset here; the two background values keep what they held when their keys
    // or the file are missing.
    m_nextAskDate.clear();
    if (m_iniPath.isEmpty() || !QFileInfo::exists(m_iniPath))
        return;
    QSettings ini(m_iniPath, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.beginGroup(kGroup);
    if (ini.contains(QStringLiteral("NextAskDate")))
        m_nextAskDate = readString(ini, QStringLiteral("NextAskDate"));
    // saveAskSettings() writes the key with this same spelling. Changing it on one side alone
    // would lose the stored setting.
    if (ini.contains(QStringLiteral("BackgroudDownload")))
        m_backgroundDownload = ini.value(QStringLiteral("BackgroudDownload")).toBool();
    if (ini.contains(QStringLiteral("BackgroudDownloadVersion")))
        m_backgroundDownloadVersion = readString(ini, QStringLiteral("BackgroudDownloadVersion"));
}

void HandoverIni::saveAskSettings(const QString& newVersion)
{
    if (m_iniPath.isEmpty())
        return;
    writeProfileString(m_iniPath, kGroup, QStringLiteral("NextAskDate"), m_nextAskDate);
    writeProfileString(m_iniPath, kGroup, QStringLiteral("BackgroudDownload"),
                       m_backgroundDownload ? QStringLiteral("true") : QStringLiteral("false"));
    // The version is blanked when no download is waiting, so an old one does not stay on disk
    // beside a false flag.
    writeProfileString(m_iniPath, kGroup, QStringLiteral("BackgroudDownloadVersion"),
                       m_backgroundDownload ? newVersion : QString());
}

} // namespace renewel
