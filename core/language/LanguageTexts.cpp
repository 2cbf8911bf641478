/*
 * Loads the program's texts from an INI-like .lng file into one list per group and looks them up
 * by group and key. loadLanguage picks the language code and path, and readFile parses the whole
 * file into a hash and then fills the lists in the order of the keys in groupSpecs. A text is
 * found by its key's position there, so lists and keys must run in parallel. The LangGroup values,
 * the rows of groupSpecs and the entries of kLists must also share one order, because the same
 * index is used for all three.
 */
#include "core/language/LanguageTexts.h"

#include "core/install/InstallLayout.h"
#include "core/text/HexDigit.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QUrl>

#include "core/util/iUtil.h"

namespace
{

// Both ends are included: keyRange(1, 5) gives five keys.
QVector<int> keyRange(int first, int last)
{
    QVector<int> keys;
    keys.reserve(last - first + 1);
    for (int k = first; k <= last; ++k)
        keys.append(k);
    return keys;
}

// Keeps the order of the parts, which fixes the position of each text in its list.
QVector<int> joined(std::initializer_list<QVector<int>> parts)
{
    QVector<int> keys;
    for (const QVector<int>& part : parts)
        keys += part;
    return keys;
}

struct GroupSpec {
    const char* name;
    QVector<int> keys;
};

const QVector<GroupSpec>& groupSpecs()
{
    // The order of the keys is the order of the texts, not always a rising one: in Menu, 800 to
    // 806 take positions 0 to 6, 8061 to 8063 take 7 to 9, and 807 comes at 10. A key may occur in
    // two groups, as 340 does in Messages and Config, because each group is looked up on its own.
    static const QVector<GroupSpec> specs = {
        {"Common", keyRange(1, 5)},
        {"Messages", joined({keyRange(100, 229), keyRange(240, 249), keyRange(270, 277), keyRange(280, 287),
                             keyRange(290, 296), keyRange(340, 348)})},
        {"Config", joined({keyRange(300, 303), keyRange(312, 369), keyRange(373, 439)})},
        {"Clipart", keyRange(450, 455)},
        {"Note List", keyRange(500, 510)},
        {"Print", keyRange(600, 605)},
        {"Save Note", keyRange(700, 716)},
        {"Menu",
         joined({keyRange(800, 806), keyRange(8061, 8063), {807}, keyRange(8071, 8075), keyRange(810, 840)})},
        {"Hint", keyRange(900, 1028)},
        {"Spot", keyRange(1200, 1211)},
        {"Popup", keyRange(1300, 1319)},
        {"Import", keyRange(1400, 1419)},
        {"SelRecType", keyRange(1700, 1715)},
        {"ShowImportMsg", keyRange(1900, 1901)},
        {"Upload", keyRange(2200, 2222)},
        {"Login", keyRange(2400, 2467)},
        {"TrayIcon", keyRange(8000, 8008)},
        {"ENV", keyRange(9000, 9221)},
    };
    return specs;
}

// One value of an INI line, read the way the Qt INI format writes it: quoted
// parts keep everything, backslash escapes, ';' outside quotes starts a
// comment, blanks around unquoted text are dropped. Commas stay text instead
// of turning the value into a list.
QString parseValue(const QString& raw)
{
    QString out;
    bool quoted = false;
    int kept = 0; // out[0, kept) came from quotes or escapes and is never trimmed
    for (int i = 0; i < raw.size(); ++i) {
        const QChar ch = raw.at(i);
        if (ch == QLatin1Char('"')) {
            quoted = !quoted;
            // Set at the opening quote as well as the closing one, so blanks typed between plain
            // text and a quoted part survive. For Save "as "  ; x the mark ends at 8, the two
            // blanks after the quote are trimmed, and the result is "Save as " with its last
            // blank.
            kept = out.size();
        } else if (!quoted && ch == QLatin1Char(';')) {
            break;
        } else if (ch == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar next = raw.at(++i);
            // The two strings run in parallel: the letter at a position in from stands for the
            // character at the same position in to.
            static const QString from = QStringLiteral("ntrabfv");
            static const QString to = QStringLiteral("\n\t\r\a\b\f\v");
            const int simple = from.indexOf(next);
            if (simple >= 0) {
                out += to.at(simple);
            } else if (next == QLatin1Char('x')) {
                uint code = 0;
                // At most four hex digits are taken, enough for one UTF-16 unit, and the first
                // other character ends the number. So \x41g gives "Ag", and \x00412 gives "A2".
                for (int digits = 0; digits < 4 && i + 1 < raw.size() && hexDigit(raw.at(i + 1)) >= 0;
                     ++digits)
                    code = code * 16 + uint(hexDigit(raw.at(++i)));
                out += QChar(code);
            } else {
                out += next; // \" \\ \' \? and anything else stand for themselves
            }
            kept = out.size();
        } else if (quoted || !out.isEmpty() || !ch.isSpace()) {
            // Leading blanks are dropped by the test above, but trailing ones can be told from
            // inner ones only at the end of the value, so they are added here and cut after the
            // loop.
            out += ch;
            if (quoted)
                kept = out.size();
        }
    }
    while (out.size() > kept && out.at(out.size() - 1).isSpace())
        out.chop(1);
    return out;
}

using GroupTexts = QHash<QString, QString>;

// Reads a language file line by line, so that a damaged line costs only
// itself. Returns false when the file cannot be opened.
bool readLngFile(const QString& path, QHash<QString, GroupTexts>& groups, int& skippedLines)
{
    // Only a failure to open gives false. Damaged lines are counted in skippedLines, and the
    // caller decides what they mean.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Sized conversion: a NUL byte must not end the text.
    const QStringList lines = QString::fromUtf8(bytes.constData(), bytes.size()).split(QLatin1Char('\n'));
    QString group;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        // A backslash at the end continues the line; appended in place, so a
        // long run of continued lines costs its length, not its square.
        while (line.endsWith(QLatin1Char('\\')) && n + 1 < lines.size()) {
            line.chop(1);
            line += lines.at(++n);
        }
        const QString trimmed = line.trimmed();
        // Blank lines and comments are passed over without counting as damaged.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            const int close = trimmed.indexOf(QLatin1Char(']'));
            if (close < 0) {
                // A header without its ']' leaves group unchanged, so the keys after it are stored
                // under the group before.
                ++skippedLines;
                continue;
            }
            // Names are percent-decoded, so "[Note%20List]" matches the group "Note List".
            group = QUrl::fromPercentEncoding(trimmed.mid(1, close - 1).trimmed().toUtf8());
            continue;
        }
        // The first '=' splits the line, so a value may contain more of them. A line with no '='
        // or with nothing before it counts as damaged.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            ++skippedLines;
            continue;
        }
        const QString key = QUrl::fromPercentEncoding(line.left(eq).trimmed().toUtf8());
        // A repeated key replaces the earlier value, and a group that appears twice in the file is
        // merged into one.
        groups[group].insert(key, parseValue(line.mid(eq + 1)));
    }
    return true;
}

} // namespace

// Members by group; copies of the object stay self-contained.
const LanguageTexts::TextList LanguageTexts::kLists[kLangGroupCount] = {
    &LanguageTexts::m_lang_common,     &LanguageTexts::m_lang_messages,      &LanguageTexts::m_lang_config,
    &LanguageTexts::m_lang_clipart,    &LanguageTexts::m_lang_notelist,      &LanguageTexts::m_lang_print,
    &LanguageTexts::m_lang_savenote,   &LanguageTexts::m_lang_menu,          &LanguageTexts::m_lang_hint,
    &LanguageTexts::m_lang_spot,       &LanguageTexts::m_lang_popup,         &LanguageTexts::m_lang_import,
    &LanguageTexts::m_lang_selrectype, &LanguageTexts::m_lang_showimportmsg, &LanguageTexts::m_lang_upload,
    &LanguageTexts::m_lang_login,      &LanguageTexts::m_lang_trayicon,      &LanguageTexts::m_lang_env,
};

QString LanguageTexts::groupName(LangGroup group)
{
    return QString::fromLatin1(groupSpecs().at(int(group)).name);
}

const QVector<int>& LanguageTexts::groupKeys(LangGroup group)
{
    // The group is used as an index without a check, so it must be a real group and not a count or
    // an invalid value.
    return groupSpecs().at(int(group)).keys;
}

int LanguageTexts::indexOf(LangGroup group, int key)
{
    // Gives the key's position in its group's list, or -1 when the group has no such key.
    return groupKeys(group).indexOf(key);
}

QVector<QString>& LanguageTexts::list(LangGroup group)
{
    return this->*kLists[int(group)];
}

const QVector<QString>& LanguageTexts::list(LangGroup group) const
{
    return this->*kLists[int(group)];
}

QString LanguageTexts::text(LangGroup group, int key) const
{
    const int index = indexOf(group, key);
    const QVector<QString>& texts = list(group);
    // An unknown key and a list that is still empty both give an empty string, as does a key the
    // file did not have, so the caller cannot tell these apart.
    return index >= 0 && index < texts.size() ? texts.at(index) : QString();
}

QString LanguageTexts::languageFolder()
{
    return installlayout::dataFolder(QStringLiteral("Language"));
}

// The folder must end in '/', as the one from languageFolder does, because the name is simply
// appended. When the code has no file, the path of ENU.lng is returned without checking that it
// exists.
QString LanguageTexts::languageFilePath(const QString& folder, const QString& code)
{
    const QString path = folder + code + QStringLiteral(".lng");
    if (QFileInfo(path).isFile())
        return path;
    return folder + QStringLiteral("ENU.lng");
}

// Tests the language's own file, without the fallback to ENU.lng that languageFilePath applies.
// QDir adds the separator, so folder may come without a trailing '/'.
bool LanguageTexts::isInstalled(int languageNumber, const QString& folder)
{
    // The numbers the settings can hold; others read as English.
    if (languageNumber < 0 || languageNumber > 25)
        return false;
    return QFileInfo(QDir(folder).filePath(iUtil::GetLanguageType(languageNumber) + QStringLiteral(".lng")))
        .isFile();
}

// A negative number leaves the choice to GetLocalLanguageType, which gets the address of
// languageNumber and so can change the caller's variable. The returned path is the one that was
// tried, even if reading it failed. m_strLoadLanguage keeps the chosen code even when the texts
// come from ENU.lng.
QString LanguageTexts::loadLanguage(int& languageNumber, const QString& folder)
{
    m_strLoadLanguage.clear();
    if (languageNumber >= 0) {
        qDebug() << "TEST | AAAAAAAA | GetLanguageType | USE LANG ENUM";
        m_strLoadLanguage = iUtil::GetLanguageType(languageNumber);
    } else {
        qDebug() << "TEST | BBBBBBBB | GetLocalLanguageType | USE LANG QLocal";
        m_strLoadLanguage = iUtil::GetLocalLanguageType(&languageNumber);
    }
    const QString path = languageFilePath(folder, m_strLoadLanguage);
    readFile(path);
    return path;
}

int LanguageTexts::languageNumberForPanelCode(const QString& code, int current)
{
    // The position in this table is the language number: "KOR" gives 0, "JPN" gives 2. New codes
    // must go at the end or the numbers after them shift. The comparison is case-sensitive, and an
    // unknown code leaves the current number in force.
    static const char* const codes[] = {"KOR", "ENG", "JPN", "CHS", "CHT", "DEU", "PTB", "FRA", "ITA",
                                        "IND", "PLK", "RUS", "ROM", "DAN", "ESN", "BGR", "LTH", "CSY",
                                        "FIN", "NON", "SVE", "FAR", "ARA", "VIT", "HEB"};
    for (int i = 0; i < int(sizeof(codes) / sizeof(codes[0])); ++i) {
        if (code == QLatin1String(codes[i]))
            return i;
    }
    return current;
}

bool LanguageTexts::readFile(const QString& path)
{
    // Emptied before the file is looked at, so a failed read leaves blank texts and not those of
    // the language loaded before.
    for (TextList texts : kLists)
        (this->*texts).clear();

    QHash<QString, GroupTexts> groups;
    int skippedLines = 0;
    const bool exists = QFileInfo(path).isFile() && readLngFile(path, groups, skippedLines);
    if (!exists)
        qWarning() << "LoadLanguageFile | no language file :" << path;
    else if (skippedLines > 0)
        qWarning() << "LoadLanguageFile | unreadable lines skipped :" << skippedLines << "in" << path;

    int missing = 0;
    // Runs even when no file was read: every list then gets one empty string per key, so its
    // length still matches its group.
    for (int g = 0; g < kLangGroupCount; ++g) {
        const GroupSpec& spec = groupSpecs().at(g);
        QVector<QString>& texts = this->*kLists[g];
        texts.reserve(spec.keys.size());
        const GroupTexts values = groups.value(QString::fromLatin1(spec.name));
        for (int key : spec.keys) {
            // The file's key must be the plain decimal number; "0100" would not be found as 100.
            const auto it = values.constFind(QString::number(key));
            if (it == values.constEnd())
                ++missing;
            // A missing key still takes its place. If 101 is absent from Messages, the text of 102
            // stays at position 2 and not at 1.
            texts.append(it == values.constEnd() ? QString() : it.value());
        }
    }
    // Without a file all keys are missing, and the warning above has already said why.
    if (exists && missing > 0)
        qWarning() << "LoadLanguageFile | keys missing, left empty :" << missing << "in" << path;
    // Missing keys do not make the result false; only an absent or unopened file or a damaged line
    // does.
    return exists && skippedLines == 0;
}
