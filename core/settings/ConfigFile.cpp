/*
 * Moves the settings record to and from its INI file without letting QSettings touch that file
 * directly. A read takes the file in under size limits, drops the lines that are not usable,
 * writes the rest to a temporary copy and lets QSettings parse that, checking the values against
 * the key table before they reach the record. A save goes the other way: old lines seed the copy,
 * QSettings writes the record's keys into it, and the finished bytes replace the real file in one
 * step. Defaults must be in the record before a read, because a rejected or missing value leaves
 * its field alone.
 */
#include "core/settings/ConfigFile.h"

#include "core/settings/ConfigKeys.h"
#include "core/util/FolderSync.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>

#include <memory>
#include <utility>

namespace
{

constexpr int kMaxLoggedLines = 20;

// The name QSettings uses for a key inside a section: group "Record" and key "VideoRatio" give
// "Record/VideoRatio".
QString keyPath(const ConfigKeyDef& k)
{
    return QLatin1String(k.group) + QLatin1Char('/') + QLatin1String(k.key);
}

// Shown in the log; a long value is cut, it is garbage anyway.
QString describe(const ConfigKeyDef& k, const QString& value)
{
    constexpr int kShown = 40;
    const QString shown = value.size() > kShown ? value.left(kShown) + QStringLiteral("...") : value;
    // One arg() call with three texts replaces the markers in a single pass, so a "%1" inside a
    // user's value is printed as it stands.
    return QStringLiteral("[%1] %2=%3").arg(QLatin1String(k.group), QLatin1String(k.key), shown);
}

// QSettings hands back an unquoted text with commas as a list.
QString variantText(const QVariant& v)
{
    // toString() on a list of several entries gives an empty string, so a folder name with a comma
    // in it would be lost without the join.
    if (v.type() == QVariant::StringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

// The bool rule of the settings reader: "0" and "false" (any case) are
// false, any other text true. An empty value is no bool at all.
bool parseBool(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    *ok = !t.isEmpty();
    // " FALSE " gives false, "yes" and "2" give true. Empty text also returns true here, so
    // callers have to look at *ok first.
    return !(t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

// "a/b/c", three palette indices.
bool validColorTriple(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return false;
    for (const QString& p : parts) {
        bool ok = false;
        const int v = p.trimmed().toInt(&ok);
        // "10/0/1" passes; "10/0" has too few parts, "12//1" has a part that is no number, and
        // "12/8/15" goes past the last index, 14.
        if (!ok || v < 0 || v > 14)
            return false;
    }
    return true;
}

// True when the bytes decode fully: no invalid sequence, and no character cut off at the end of
// the line, which shows up as remaining bytes.
bool validUtf8(const QByteArray& line)
{
    static QTextCodec* const utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    utf8->toUnicode(line.constData(), line.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// A tab is let through; other bytes below 0x20, and 0x7f, are not. Bytes from 0x80 up belong to
// UTF-8 sequences and pass here. The cast matters where char is signed: such bytes would be
// negative and count as below 0x20.
bool hasControlChars(const QByteArray& line)
{
    for (char ch : line) {
        const auto u = static_cast<unsigned char>(ch);
        if ((u < 0x20 && u != '\t') || u == 0x7f)
            return true;
    }
    return false;
}

// Keeps a badly damaged file from flooding the log. With 25 entries, 20 are printed, then "5
// more", then one line with the total and the path. An empty list prints nothing.
void logSkipped(const QString& path, const QStringList& skipped)
{
    const int shown = qMin(skipped.size(), kMaxLoggedLines);
    for (int i = 0; i < shown; ++i)
        qWarning().noquote() << "Config.ini | skipped |" << skipped.at(i);
    if (skipped.size() > shown)
        qWarning().noquote() << "Config.ini | skipped |" << skipped.size() - shown << "more";
    if (!skipped.isEmpty())
        qWarning().noquote() << "Config.ini | read with" << skipped.size() << "skipped entries :" << path;
}

// Writes the staging copy. The flush pushes buffered bytes out while the result can still be
// reported, so a full disk shows up as false here and not unnoticed when the file closes.
bool writeWhole(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size() && f.flush();
}

QString statusText(QSettings::Status s)
{
    switch (s) {
    case QSettings::NoError:
        return QStringLiteral("NoError");
    case QSettings::AccessError:
        return QStringLiteral("AccessError");
    case QSettings::FormatError:
        return QStringLiteral("FormatError");
    }
    return QString::number(int(s));
}

// A private folder for the copy QSettings works on. The temp folder comes
// first; a run whose temp folder cannot be written still reads and writes
// its settings through the next folder that can.
std::unique_ptr<QTemporaryDir> makeStaging(const QString& settingsFolder)
{
    const QStringList places = {
        QDir::tempPath(),
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
        settingsFolder,
    };
    for (const QString& place : places) {
        // A standard location may be empty or not exist on this system; the next place is tried
        // then.
        if (place.isEmpty() || !QFileInfo(place).isDir())
            continue;
        // The X's are replaced to make a unique folder name. The folder and its content are
        // removed when the returned object is destroyed, so callers hold on to it for as long as
        // they use the copy. Null means that no place worked.
        auto dir = std::make_unique<QTemporaryDir>(place + QStringLiteral("/Config-XXXXXX"));
        if (dir->isValid())
            return dir;
    }
    return nullptr;
}

} // namespace

// Just keeps the path; the file is looked up anew at each load() and save().
ConfigFile::ConfigFile(QString path) : m_path(std::move(path)) {}

QByteArray ConfigFile::cleanText(const QByteArray& raw, QStringList* skipped)
{
    QByteArray data = raw;
    // A byte order mark would otherwise stick to the first line and hide a "[" at its start.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);

    QByteArray out;
    out.reserve(data.size());
    int settingLines = 0;
    // Set by a header that cannot be read and cleared by the next good one. Without it, the keys
    // below a broken header would land in the section before it and could overwrite that section's
    // values.
    bool insideBrokenGroup = false;
    const QList<QByteArray> lines = data.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray t = line.trimmed();
        // Counted from 1 over all lines, dropped ones included, so the log matches what an editor
        // shows.
        const int number = i + 1;
        auto skip = [&](const char* why) {
            if (skipped)
                skipped->append(QStringLiteral("line %1: %2").arg(number).arg(QLatin1String(why)));
        };

        // Blank lines and comments are left out without an entry in skipped, as nothing of the
        // settings is lost.
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
            continue;
        if (hasControlChars(t)) {
            skip("control characters");
            continue;
        }
        if (!validUtf8(t)) {
            skip("not UTF-8 text");
            continue;
        }
        if (t.startsWith('[')) {
            // "[]" counts as broken because it names no section; "[A]" is the shortest header that
            // passes.
            insideBrokenGroup = !(t.endsWith(']') && t.size() > 2);
            if (insideBrokenGroup) {
                skip("broken group header");
                continue;
            }
        } else if (insideBrokenGroup) {
            skip("under a broken group header");
            continue;
        } else {
            const int eq = t.indexOf('=');
            // "=5" and a line without "=" are dropped; "name=" is kept, as an empty value is still
            // a value.
            if (eq <= 0 || t.left(eq).trimmed().isEmpty()) {
                skip("no key=value");
                continue;
            }
            ++settingLines;
        }
        out += t;
        out += '\n';
    }
    // Catches a file that has content but no usable setting, such as plain garbage or bare section
    // headers. An empty file is not reported.
    if (settingLines == 0 && !data.trimmed().isEmpty() && skipped)
        skipped->append(QStringLiteral("no settings in the file"));
    return out;
}

QByteArray ConfigFile::readBounded(QIODevice& file, QStringList* skipped)
{
    QByteArray out;
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        // The two extra bytes leave room for "\r\n" after a line of exactly kMaxLineLength bytes.
        QByteArray line = file.readLine(kMaxLineLength + 2);
        // Without this exit a read error would loop forever, since the end of the file is never
        // reached.
        if (line.isEmpty() && !file.atEnd())
            break; // a read error: what was read is kept
        // No line end although more data follows means that the size limit cut the line.
        if (!line.endsWith('\n') && !file.atEnd()) {
            // Longer than any setting: the rest of it is read past, not kept.
            while (!file.atEnd() && !file.readLine(kMaxLineLength + 2).endsWith('\n')) {
            }
            if (skipped)
                skipped->append(QStringLiteral("line %1: longer than %2 bytes").arg(number).arg(kMaxLineLength));
            line = "\n";
        }
        // The line that would cross the limit is left out whole, so no half line from the cut can
        // be taken for a setting.
        if (out.size() + line.size() > kMaxFileSize) {
            if (skipped)
                skipped->append(
                    QStringLiteral("line %1 and after: past %2 bytes").arg(number).arg(kMaxFileSize));
            break;
        }
        out += line;
    }
    return out;
}

ConfigLoadResult ConfigFile::load(ConfigInfo& c) const
{
    ConfigLoadResult result;
    result.fileFound = QFileInfo(m_path).isFile();
    if (!result.fileFound)
        return result;

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Config.ini | cannot open :" << m_path << file.errorString();
        // The caller can tell this case from a missing file: fileFound is true and fileRead stays
        // false.
        return result;
    }
    const QByteArray raw = readBounded(file, &result.skipped);
    file.close();
    result.fileRead = true;

    const QByteArray cleaned = cleanText(raw, &result.skipped);

    // QSettings reads a private copy holding only the clean lines; the
    // user's file is never handed to it as it is.
    const std::unique_ptr<QTemporaryDir> staging = makeStaging(QFileInfo(m_path).absolutePath());
    const QString stagingFile = staging ? staging->filePath(QStringLiteral("Config.ini")) : QString();
    // fileRead is already true on this path, but the record still holds its defaults; the entry in
    // skipped tells why.
    if (!staging || !writeWhole(stagingFile, cleaned)) {
        qWarning() << "Config.ini | no staging copy; defaults kept";
        result.skipped.append(QStringLiteral("the whole file: no staging copy"));
        logSkipped(m_path, result.skipped);
        return result;
    }

    QSettings s(stagingFile, QSettings::IniFormat);
    // Has to come before the first access, as QSettings parses with the codec set at that time.
    s.setIniCodec("UTF-8");

    for (const ConfigKeyDef& k : ConfigKeyTable()) {
        if (k.has(ConfigKeyDef::NotRead))
            continue;
        const bool colorInfo = qstrcmp(k.key, "winmode_color_info") == 0;
        if (colorInfo)
            qDebug() << "=== LoadConfigInfoData | AAA ===";
        // A key with a gate is read only when the gate key stands in the same section of the file;
        // otherwise its default stays.
        if (k.gate && !s.contains(QLatin1String(k.group) + QLatin1Char('/') + QLatin1String(k.gate)))
            continue;
        const QString path = keyPath(k);
        if (!s.contains(path))
            continue;
        if (colorInfo)
            qDebug() << "=== LoadConfigInfoData | BBB ===";

        const QString text = variantText(s.value(path));
        switch (k.type) {
        case ConfigKeyDef::Type::Bool: {
            bool ok = false;
            const bool v = parseBool(text, &ok);
            if (!ok) {
                result.skipped.append(describe(k, text) + QStringLiteral(": empty, default kept"));
                break;
            }
            c.*k.boolField = v;
            break;
        }
        case ConfigKeyDef::Type::Int: {
            bool ok = false;
            int v = 0;
            // Such a field is an int in the record but a bool in the file: "true" becomes 1, "0"
            // becomes 0.
            if (k.has(ConfigKeyDef::BoolAsInt))
                v = parseBool(text, &ok) ? 1 : 0;
            else
                v = text.trimmed().toInt(&ok);
            if (!ok) {
                result.skipped.append(describe(k, text) + QStringLiteral(": not a number, default kept"));
                break;
            }
            // An index outside its range is refused and not clamped, so the default set earlier
            // stays in the field.
            if (k.hasRange() && (v < k.minValue || v > k.maxValue)) {
                result.skipped.append(describe(k, text) + QStringLiteral(": out of range, default kept"));
                break;
            }
            c.*k.intField = v;
            break;
        }
        case ConfigKeyDef::Type::Text:
            if (colorInfo && !validColorTriple(text)) {
                result.skipped.append(describe(k, text) +
                                      QStringLiteral(": not three palette indices, default kept"));
                break;
            }
            // An empty notes folder means the default one; an empty project
            // folder is a choice and stays.
            if (qstrcmp(k.key, "savenote") == 0 && text.isEmpty())
                break;
            c.*k.textField = text;
            break;
        }
        if (colorInfo)
            qDebug().noquote() << "=== LoadConfigInfoData | CCC ===" << c.winmode_color_info;
    }

    // Taken apart from the key table, so the caller gets the stored name whatever the loop did
    // with it.
    result.initMicDevice = variantText(s.value(QStringLiteral("Record/MicDevice")));
    logSkipped(m_path, result.skipped);
    return result;
}

bool ConfigFile::save(const ConfigInfo& c, const SaveOptions& options, QString* error) const
{
    // Logs the reason, hands it to the caller if a place for it was given, and returns false, so
    // each failure can leave in one statement.
    auto fail = [&](const QString& why) {
        qWarning().noquote() << "SaveConfigData  | failed :" << why;
        if (error)
            *error = why;
        return false;
    };

    const QFileInfo target(m_path);
    if (!QDir().mkpath(target.absolutePath()))
        return fail(QStringLiteral("cannot create the folder %1").arg(target.absolutePath()));

    const std::unique_ptr<QTemporaryDir> staging = makeStaging(target.absolutePath());
    if (!staging)
        return fail(QStringLiteral("no folder for the staging copy can be written"));
    const QString stagingFile = staging->filePath(QStringLiteral("Config.ini"));

    // Stays empty when old keys are not wanted, or when there is no old file or it cannot be
    // opened. Otherwise these lines seed the copy: keys in the table are overwritten below and the
    // others survive.
    QByteArray kept;
    if (options.keepUnknownKeys && target.isFile()) {
        QFile old(m_path);
        if (old.open(QIODevice::ReadOnly)) {
            kept = cleanText(readBounded(old, nullptr), nullptr);
        }
    }
    if (!writeWhole(stagingFile, kept))
        return fail(QStringLiteral("cannot write the staging copy"));

    QSettings::Status status = QSettings::NoError;
    {
        // The inner block destroys the QSettings object before the copy is read back, so nothing
        // writes to it afterwards. sync() comes before status() because writing errors show up
        // only then.
        QSettings s(stagingFile, QSettings::IniFormat);
        s.setIniCodec("UTF-8");
        for (const ConfigKeyDef& k : ConfigKeyTable()) {
            QVariant v;
            // The order of the tests matters. The flags go first since they override the field: a
            // BoolAsInt key has an int field too, and must be stored as 1 when that holds 7. The
            // last branch relies on the table giving the remaining keys a text field.
            if (k.has(ConfigKeyDef::NoField))
                v = QString();
            else if (k.has(ConfigKeyDef::WriteZero))
                v = 0;
            else if (k.has(ConfigKeyDef::BoolAsInt))
                v = (c.*k.intField != 0) ? 1 : 0;
            else if (k.textField == &ConfigInfo::rec_micdevice) {
                const QString& mic = c.rec_micdevice;
                // An empty name, "NONE" itself and the translated no-microphone entry are stored
                // alike, so the file does not depend on the language in use.
                const bool none = mic.isEmpty() || mic == QLatin1String("NONE") ||
                                  (!options.noMicText.isEmpty() && mic == options.noMicText);
                v = none ? QStringLiteral("NONE") : mic;
            } else if (k.intField)
                v = c.*k.intField;
            else if (k.boolField)
                v = c.*k.boolField;
            else
                v = c.*k.textField;
            s.setValue(keyPath(k), v);
        }
        s.sync();
        status = s.status();
    }

    const QFileInfo dir(target.absolutePath());
    // Goes to the log and decides nothing; whether the save works is settled by the steps that
    // follow.
    const bool writable = dir.isWritable() && (!target.exists() || target.isWritable());
    qDebug().noquote() << "SaveConfigData  | m_config_file : " << m_path;
    qDebug() << "SaveConfigData  | settings.isWritable() : " << writable;
    qDebug().noquote() << "SaveConfigData  | QSettings::Status : " << statusText(status);
    if (status != QSettings::NoError)
        return fail(QStringLiteral("settings writer: %1").arg(statusText(status)));

    QFile staged(stagingFile);
    if (!staged.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the staging copy"));
    const QByteArray data = staged.readAll();
    staged.close();

    // Written beside the old file and renamed over it: a failure at any
    // point leaves the old file untouched, never a half-written one.
    QSaveFile out(m_path);
    const QString replacing = QStringLiteral("cannot replace %1: ").arg(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(replacing + out.errorString());
    if (out.write(data) != data.size()) {
        // Taken before cancelWriting(), which sets an error text of its own.
        const QString why = out.errorString();
        out.cancelWriting();
        return fail(replacing + why);
    }
    // Up to here the new data sits in a temporary file; commit() puts it in place of the old one.
    if (!out.commit())
        return fail(replacing + out.errorString());
    // The new file's data is on disk (QSaveFile syncs it before the rename);
    // the rename itself is, once the folder is synced: a power cut or a kill
    // right after finds one file or the other, never an older one.
    SyncFolder(target.absolutePath());
    qDebug() << "SaveConfigData()-END";
    return true;
}

ConfigLoadResult LoadConfigInfo(ConfigInfo& c, const ConfigEnvironment& env, const QString& configFile,
                                bool bInit, bool bKeepOnline)
{
    // Has to run before the file is read, because load() leaves a field alone when its key is
    // missing or refused.
    ApplyConfigDefaults(c, env, bInit, bKeepOnline);
    qDebug() << "bInit" << bInit;

    ConfigLoadResult result;
    // A reset ends with the defaults and does not look at the file, so the returned result is
    // empty.
    if (!bInit) {
        qDebug().noquote() << "Check | m_config_file : " << configFile;
        const ConfigFile file(configFile);
        if (QFileInfo(configFile).isFile()) {
            qDebug().noquote() << "File Found => m_config_file : " << configFile;
            result = file.load(c);
        }
    }
    qDebug() << "call LoadConfigInfoData() | DONE";
    return result;
}
