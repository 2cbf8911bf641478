/*
 * Checks how the settings file is read, written and replaced, and which folders are prepared for
 * it. Most tests put text at m_path or save a ConfigInfo there, load it again, and compare fields
 * with the defaults that ApplyConfigDefaults() gives for a fixed desktop and screen.
 * ConfigKeyTable() links "Group/key" names to fields, so the helpers can fill, find and print a
 * field by its key. The failure tests change limits, permissions or environment variables of the
 * whole process and put them back before they judge the save. initTestCase() must run first,
 * because it moves the user folders into a temp folder.
 */
#include "core/log/Log.h"
#include "core/settings/ConfigDefaults.h"
#include "core/settings/ConfigFile.h"
#include "core/settings/ConfigKeys.h"
#include "core/settings/SettingsFolders.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Fixed values, so that the defaults expected below do not change with the desktop and screen of
// the machine that runs the tests.
ConfigEnvironment testEnv()
{
    ConfigEnvironment env;
    env.desktopFolder = QStringLiteral("/home/user/Desktop");
    env.primaryScreenSize = QSize(1920, 1080);
    return env;
}

// Returns null for an unknown key. The pointer leads into the table itself, so ConfigKeyTable()
// must hand out a lasting table and not a temporary one.
const ConfigKeyDef* findKey(const QString& path)
{
    for (const ConfigKeyDef& k : ConfigKeyTable()) {
        if (path == QLatin1String(k.group) + QLatin1Char('/') + QLatin1String(k.key))
            return &k;
    }
    return nullptr;
}

// The field of "Group/key" as text, so one table column can hold any type.
QString fieldText(const ConfigInfo& c, const QString& path)
{
    // An unknown key yields a text that no row expects, so a typing error in a row fails with a
    // readable message.
    const ConfigKeyDef* k = findKey(path);
    if (!k)
        return QStringLiteral("<no such key %1>").arg(path);
    // The field pointer that is set tells the type of the entry; the other two are null.
    if (k->intField)
        return QString::number(c.*k->intField);
    if (k->boolField)
        return c.*k->boolField ? QStringLiteral("true") : QStringLiteral("false");
    if (k->textField)
        return c.*k->textField;
    return QStringLiteral("<no field>");
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), qint64(data.size()));
}

// A literal with NUL bytes in it, all of it.
template <size_t N> QByteArray bytes(const char (&text)[N])
{
    // N counts the closing NUL of the literal, which is left out. The usual constructor from a
    // char pointer would stop at the first NUL, so "a\0b" would lose its last two bytes.
    return QByteArray(text, int(N - 1));
}

// A message handler is a plain function pointer and cannot carry a capture, so the lines are
// collected in a global.
QStringList g_captured;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_captured.append(text);
}

// The log lines written while `run` runs.
template <class Run> QStringList captureLog(Run run)
{
    g_captured.clear();
    // The handler belongs to the whole process. The previous one goes back right after the run, so
    // that Qt Test receives its messages again.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    run();
    qInstallMessageHandler(previous);
    return g_captured;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that is missing or cannot be opened gives the same empty result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every field away from its default and inside its range, texts with the
// characters an INI writer must escape or encode.
void fillNonDefault(ConfigInfo& c)
{
    // The running number makes the values differ from key to key, so two keys mixed up in the
    // table or the writer show up as a wrong value.
    int n = 0;
    for (const ConfigKeyDef& k : ConfigKeyTable()) {
        ++n;
        if (k.intField) {
            // The fifth key would get -35. A number outside its range would be replaced by the
            // default on loading, so such keys take their maximum, or the minimum plus 3 when
            // there is no real upper bound. Numbers stored as a bool can hold just 0 or 1 and take
            // 1.
            int v = -(n * 7);
            if (k.has(ConfigKeyDef::BoolAsInt))
                v = 1;
            else if (k.hasRange())
                v = k.maxValue == INT_MAX ? k.minValue + 3 : k.maxValue;
            c.*k.intField = v;
        } else if (k.boolField) {
            // This inverts what is there, so the defaults must have been applied before.
            c.*k.boolField = !(c.*k.boolField);
        } else if (k.textField) {
            // The comma, quotes, semicolon, equals sign and backslash all have a meaning in INI
            // syntax, and the first letter needs UTF-8.
            c.*k.textField = QStringLiteral("값 %1, \"quoted\"; a=b \\ back/slash @x").arg(n);
        }
    }
    // This text is checked on reading and must be three colour indexes; the general text from the
    // loop would come back as the default.
    c.winmode_color_info = QStringLiteral("14/3/7");
    c.rec_micdevice = QStringLiteral("USB 마이크 (2- Audio)");
}

} // namespace

class TestConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void keyTableCoversTheFile();
    void defaultsAfterStartup();
    void resetKeepsLanguageAccountAndServer_data();
    void resetKeepsLanguageAccountAndServer();

    void roundTrip();
    void writtenNumbersAreCFormat();

    void readRules_data();
    void readRules();
    void noFileKeepsDefaults();
    void resetDoesNotReadTheFile();

    void badFiles_data();
    void badFiles();
    void truncatedFileKeepsWhatWasRead();
    void overLongLineIsSkippedAlone_data();
    void overLongLineIsSkippedAlone();
    void garbageLinesAreSkippedRestIsRead();

    void writerFixedValues();
    void micDeviceNone_data();
    void micDeviceNone();
    void unknownKeysKeptOrDropped();
    void garbageNotCarriedOver();
    void failedWriteLeavesOldFile();
    void readOnlyFolderLeavesOldFile();
    void createsMissingFolder();
    void unusableTempFolderStillReadsAndWrites();

    void foldersForThisEdition();
    void folderThatCannotBeMadeIsLogged();

private:
    // Lives as long as the test object and stands in for the user's home.
    QTemporaryDir m_home;
    // Replaced before each test, which also deletes the folder of the test before.
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_path;
};

void TestConfigFile::initTestCase()
{
    // Nothing here may reach the real user folders.
    QVERIFY(m_home.isValid());
    // Set before any test asks for a folder, so that the lookups under test find these values.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
    qputenv("HOME", QFile::encodeName(m_home.path()));
    vlog::setWorkFolderForTesting(m_home.filePath("work"));
}

void TestConfigFile::init()
{
    // Runs before each data row too, so no row sees a file that another one wrote.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("VISTREL/Vistrel/Config.ini"));
    // The folder exists but the file does not; a test that needs one writes it itself.
    QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
}

void TestConfigFile::keyTableCoversTheFile()
{
    const auto& table = ConfigKeyTable();
    // A new key changes this number, and with it the key counts expected in the writer tests.
    QCOMPARE(int(table.size()), 157);
    QStringList groups;
    QSet<QString> keys;
    for (const ConfigKeyDef& k : table) {
        const QString g = QLatin1String(k.group);
        // A name is added whenever the group changes, so a group whose keys are not kept together
        // would appear twice and fail the comparison below. That comparison also fixes the order
        // of the groups.
        if (groups.isEmpty() || groups.last() != g)
            groups << g;
        keys << g + QLatin1Char('/') + QLatin1String(k.key);
        // A gate is named without its group, so it must be a key of the same group. A misspelt one
        // could not be present in a file and would shut its keys out.
        if (k.gate)
            QVERIFY2(findKey(g + QLatin1Char('/') + QLatin1String(k.gate)), k.key);
    }
    // As many distinct names as entries, so no group and key pair appears twice.
    QCOMPARE(keys.size(), 157);
    QCOMPARE(groups, QStringList({"Position", "Normal", "Note", "Option", "Pen", "PenTypeWidth",
                                  "BtnTypeChecked", "PenColor", "Record", "Spot", "Blind", "iStream",
                                  "Database", "UserInfo", "LastAppStatus", "Shortkey"}));
}

void TestConfigFile::defaultsAfterStartup()
{
    ConfigInfo c;
    // These hold before any defaults are applied, from the construction of ConfigInfo alone.
    QCOMPARE(c.PenType, 1);
    QCOMPARE(c.SaveID, 0);
    ApplyConfigDefaults(c, testEnv(), false, false);

    QCOMPARE(c.floatingX, 860);
    QCOMPARE(c.floatingY, 420);
    QCOMPARE(c.language, -1);
    // The desktop folder from testEnv() ends up in both paths and, with a subfolder added, in
    // savenote.
    QCOMPARE(c.proj, QStringLiteral("/home/user/Desktop"));
    QCOMPARE(c.Path, QStringLiteral("/home/user/Desktop"));
    QCOMPARE(c.savenote, QStringLiteral("/home/user/Desktop/Vistrel Notes"));
    QCOMPARE(c.quenda_version, QStringLiteral("5.5.5.9"));
    QCOMPARE(c.useenv, 2);
    QCOMPARE(c.color, QStringLiteral("white"));
    QCOMPARE(c.BasePage, 2);
    QCOMPARE(c.menu_location, 1);
    QVERIFY(c.cursor && c.UsePressure && c.UseMultiWrite && c.winmode_auto_pen_swap);
    QVERIFY(c.use_countdown_recScreen && c.use_preview_recScreen && c.use_watermark_recScreen);
    QCOMPARE(c.cursor_highlight_color, QStringLiteral("255/255/0"));
    QCOMPARE(c.PenColor2Index, 2);
    QCOMPARE(c.PenColor3Index, 6);
    QCOMPARE(c.winmode_color_info, QStringLiteral("10/0/1"));
    QCOMPARE(c.Type, 3);
    QCOMPARE(c.rec_videoratio, 6);
    QCOMPARE(c.ScreenRecordMonitor, -1);
    QCOMPARE(c.OpencvPreviewRT, QStringLiteral("0/0/0/0"));
    QCOMPARE(c.SpotSize, 250);
    QCOMPARE(c.Port, QStringLiteral("5555"));
    QVERIFY(!c.Server.isEmpty());
    QCOMPARE(c.UserIdx, -1);
    QCOMPARE(c.SaveID, 0);
    QCOMPARE(c.ShortKey1_Value, QStringLiteral("F12"));
    QCOMPARE(c.ShortKey14_Value, QStringLiteral("Page Up"));
    QCOMPARE(c.ShortKey18_Value, QStringLiteral("Alt+F12"));
    // Short keys are counted from 1 up to and including kShortKeyCount.
    for (int n = 1; n <= ConfigInfo::kShortKeyCount; ++n)
        QVERIFY(c.ShortKeyUse(n));
}

void TestConfigFile::resetKeepsLanguageAccountAndServer_data()
{
    QTest::addColumn<bool>("keepOnline");
    QTest::newRow("full reset") << false;
    QTest::newRow("panel reset") << true;
}

void TestConfigFile::resetKeepsLanguageAccountAndServer()
{
    QFETCH(bool, keepOnline);
    ConfigInfo c;
    ApplyConfigDefaults(c, testEnv(), false, false);
    // Comes after the defaults because the bool fields are inverted from their current value.
    fillNonDefault(c);
    const int language = c.language;
    const QString user = c.User_ID, id = c.ID, crashName = c.LastQDKName, server = c.Server;
    const int saveId = c.SaveID, rgb = c.PenColor2G, grade = c.User_Grade;
    const bool crash = c.LastIsCrash;

    // There is no file at m_path. The fourth argument asks for the reset, so what survives comes
    // from c itself.
    LoadConfigInfo(c, testEnv(), m_path, true, keepOnline);

    QCOMPARE(c.language, language);
    QCOMPARE(c.User_ID, user);
    QCOMPARE(c.User_Grade, grade);
    QCOMPARE(c.ID, id);
    QCOMPARE(c.SaveID, saveId);
    QCOMPARE(c.PenColor2G, rgb);
    QCOMPARE(c.LastIsCrash, crash);
    QCOMPARE(c.LastQDKName, crashName);
    // Of the values compared here the server is the one that depends on keepOnline: the panel
    // reset keeps it, the full reset returns to the built-in address.
    QCOMPARE(c.Server, keepOnline ? server : QString::fromLatin1(kDefaultContentServer));
    // Everything else is back at its default.
    QCOMPARE(c.SpotSize, 250);
    QCOMPARE(c.rec_videoratio, 6);
    QCOMPARE(c.ShortKey3_Value, QStringLiteral("Shift+C"));
    QCOMPARE(c.proj, QStringLiteral("/home/user/Desktop"));
}

void TestConfigFile::roundTrip()
{
    ConfigInfo saved;
    ApplyConfigDefaults(saved, testEnv(), false, false);
    fillNonDefault(saved);
    QVERIFY(ConfigFile(m_path).save(saved));

    ConfigInfo loaded;
    ApplyConfigDefaults(loaded, testEnv(), false, false);
    const ConfigLoadResult r = ConfigFile(m_path).load(loaded);
    // Values that are in range and well formed must not be reported as skipped.
    QVERIFY(r.fileFound && r.fileRead);
    QVERIFY2(r.skipped.isEmpty(), qPrintable(r.skipped.join('\n')));
    QCOMPARE(r.initMicDevice, saved.rec_micdevice);

    // Keys that are written but never read back, and the forced zero.
    saved.color = QStringLiteral("white");
    saved.quenda_version = QStringLiteral("5.5.5.9");
    saved.toolpos = 0;
    QString diff;
    // On a difference ConfigEquals() puts the key into diff, and fieldText() turns it into both
    // values for the message.
    QVERIFY2(ConfigEquals(saved, loaded, &diff),
             qPrintable(diff + ": " + fieldText(saved, diff) + " != " + fieldText(loaded, diff)));

    // Saving what was loaded, loading and saving again gives the same file.
    QVERIFY(ConfigFile(m_path).save(loaded));
    // The file from the very first save cannot serve as reference: it still holds the filled-in
    // color and version, which loading ignores.
    const QByteArray first = readFile(m_path);
    ConfigInfo again;
    ApplyConfigDefaults(again, testEnv(), false, false);
    ConfigFile(m_path).load(again);
    QVERIFY(ConfigFile(m_path).save(again));
    QCOMPARE(readFile(m_path), first);
    // The bytes are the first letter of the text from fillNonDefault(), and the quote before them
    // shows that the value was quoted because of its special characters.
    QVERIFY(first.contains("=\"\xEA\xB0\x92 ")); // UTF-8 itself, not escapes
}

void TestConfigFile::writtenNumbersAreCFormat()
{
    // The decimal-comma run must really run in that locale.
    if (qgetenv("LC_ALL").startsWith("de_DE"))
        QCOMPARE(QLocale::system().groupSeparator(), QChar('.'));
    ConfigInfo c;
    ApplyConfigDefaults(c, testEnv(), false, false);
    // Seven digits, so that a locale with group separators would show: a German format would give
    // 1.234.567.
    c.SpotSize = 1234567;
    c.floatingX = -2500;
    QVERIFY(ConfigFile(m_path).save(c));
    const QByteArray text = readFile(m_path);
    // The newlines on both sides make this a match of the whole line, not of the start of a longer
    // number.
    QVERIFY(text.contains("\nSpotSize=1234567\n"));
    QVERIFY(text.contains("\nfloatingX=-2500\n"));
    QVERIFY(text.contains("\nUsePressure=true\n"));
}

void TestConfigFile::readRules_data()
{
    // Each row is a complete small file, the key to look at afterwards and its value as text. The
    // key may be absent from the file, and then the default is expected.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Missing keys and groups keep their defaults.
    QTest::newRow("no language key") << QByteArray("[Normal]\ndual=true\n") << "Normal/language"
                                     << "-1";
    // The file has a valid group, so it counts as read; the missing group alone must not disturb
    // the values in it.
    QTest::newRow("no Position group") << QByteArray("[Spot]\nSpotTrans=3\n") << "Position/floatingX"
                                       << "860";
    QTest::newRow("no iStream group") << QByteArray("[Blind]\nBlindTrans=1\n") << "iStream/Port"
                                      << "5555";
    QTest::newRow("language read") << QByteArray("[Normal]\nlanguage=5\n") << "Normal/language"
                                   << "5";

    // Conversions.
    QTest::newRow("bool 1") << QByteArray("[Normal]\ndual=1\n") << "Normal/dual"
                            << "true";
    QTest::newRow("bool FALSE") << QByteArray("[Option]\ncursor=FALSE\n") << "Option/cursor"
                                << "false";
    QTest::newRow("bool 0") << QByteArray("[Option]\nUsePressure=0\n") << "Option/UsePressure"
                            << "false";
    // Text that is neither a known true nor a known false word counts as true.
    QTest::newRow("bool other text") << QByteArray("[Option]\nerase=yes\n") << "Option/erase"
                                     << "true";
    // UsePressure starts as true, so the row shows that an empty value does not switch it off.
    QTest::newRow("bool empty") << QByteArray("[Option]\nUsePressure=\n") << "Option/UsePressure"
                                << "true";
    // SpotTrans has to be there. Without it SpotSize would not be read at all, and 250 would prove
    // nothing about the bad number.
    QTest::newRow("int abc") << QByteArray("[Spot]\nSpotTrans=4\nSpotSize=abc\n") << "Spot/SpotSize"
                             << "250";
    QTest::newRow("int empty") << QByteArray("[Blind]\nBlindTrans=\n") << "Blind/BlindTrans"
                               << "2";
    // The field is a number but the file may hold a bool word, so true has to become 1 and not
    // fail as a number.
    QTest::newRow("SaveID as bool") << QByteArray("[iStream]\nSaveID=true\n") << "iStream/SaveID"
                                    << "1";
    QTest::newRow("logopos as bool") << QByteArray("[Note]\nlogopos=1\n") << "Note/logopos"
                                     << "1";
    QTest::newRow("quoted text") << QByteArray("[Record]\nPath=\"/home/a, b\"\n") << "Record/Path"
                                 << "/home/a, b";
    // QSettings takes an unquoted comma as a list separator. The value has to come back as one
    // text with its comma and blank.
    QTest::newRow("unquoted comma") << QByteArray("[Record]\nPath=/home/a, b\n") << "Record/Path"
                                    << "/home/a, b";
    QTest::newRow("UTF-8 text") << QByteArray("[Record]\nCamDevice=\xED\x95\x9C\xEA\xB8\x80\n")
                                << "Record/CamDevice" << QString::fromUtf8("\xED\x95\x9C\xEA\xB8\x80");

    // Out-of-range indexes count as the default; other numbers are taken.
    QTest::newRow("VideoRatio 12") << QByteArray("[Record]\nVideoRatio=12\n") << "Record/VideoRatio"
                                   << "6";
    // 7 lies inside the range and differs from the default 6, so it must come from the file.
    QTest::newRow("VideoRatio 7") << QByteArray("[Record]\nVideoRatio=7\n") << "Record/VideoRatio"
                                  << "7";
    QTest::newRow("language 40") << QByteArray("[Normal]\nlanguage=40\n") << "Normal/language"
                                 << "-1";
    QTest::newRow("MenuLocation 0") << QByteArray("[Option]\nMenuLocation=0\n") << "Option/MenuLocation"
                                    << "1";
    QTest::newRow("palette 15") << QByteArray("[PenColor]\nPenColor1Index=15\nPenColor2Index=4\n")
                                << "PenColor/PenColor1Index"
                                << "0";
    // The same file as in the row above: a refused first index falls back alone and does not close
    // the group for the second.
    QTest::newRow("palette group still read")
        << QByteArray("[PenColor]\nPenColor1Index=15\nPenColor2Index=4\n") << "PenColor/PenColor2Index"
        << "4";
    QTest::newRow("SelectMonitor -1") << QByteArray("[Option]\nSelectMonitor=-1\n") << "Option/SelectMonitor"
                                      << "0";
    // One bad part of the three makes the whole text fall back; 3 and 1 are not kept.
    QTest::newRow("winmode colours bad")
        << QByteArray("[PenColor]\nwinmode_color_info=3/99/1\n") << "PenColor/winmode_color_info"
        << "10/0/1";
    QTest::newRow("highlight size 500")
        << QByteArray("[Option]\ncursor_highlight_size=500\n") << "Option/cursor_highlight_size"
        << "500";

    // Texts with their own rules.
    QTest::newRow("savenote empty") << QByteArray("[Normal]\nsavenote=\n") << "Normal/savenote"
                                    << "/home/user/Desktop/Vistrel Notes";
    // Unlike savenote in the same group, this path may be empty, and the default does not replace
    // it.
    QTest::newRow("proj empty") << QByteArray("[Normal]\nproj=\n") << "Normal/proj"
                                << "";
    QTest::newRow("color not read") << QByteArray("[Note]\ncolor=black\n") << "Note/color"
                                    << "white";
    QTest::newRow("version not read") << QByteArray("[Normal]\nversion=1.0\n") << "Normal/version"
                                      << "5.5.5.9";

    // Group gates.
    QTest::newRow("widths without gate")
        << QByteArray("[PenTypeWidth]\nBrushPenWidth=9\n") << "PenTypeWidth/BrushPenWidth"
        << "5";
    // FreePenWidth is the gate of its group. Present, it is read itself and lets the other widths
    // be read; absent, as in the row above, BrushPenWidth=9 is ignored and stays 5.
    QTest::newRow("widths gate only: free")
        << QByteArray("[PenTypeWidth]\nFreePenWidth=8\n") << "PenTypeWidth/FreePenWidth"
        << "8";
    // An open gate does not invent values: a width missing from the file keeps its default.
    QTest::newRow("widths gate only: brush")
        << QByteArray("[PenTypeWidth]\nFreePenWidth=8\n") << "PenTypeWidth/BrushPenWidth"
        << "5";
    QTest::newRow("tools without PenType")
        << QByteArray("[BtnTypeChecked]\nFigureType=4\n") << "BtnTypeChecked/FigureType"
        << "1";
    QTest::newRow("tools with PenType")
        << QByteArray("[BtnTypeChecked]\nPenType=2\nFigureType=4\n") << "BtnTypeChecked/FigureType"
        << "4";
    QTest::newRow("rgb without gate") << QByteArray("[PenColor]\nPenColor2R=200\n") << "PenColor/PenColor2R"
                                      << "0";
    // SpotTrans is the gate here, which is why other rows and tests that set SpotSize put
    // SpotTrans=4 before it.
    QTest::newRow("spot without gate") << QByteArray("[Spot]\nSpotSize=300\n") << "Spot/SpotSize"
                                       << "250";
    // Without a UserID the rest of the account is not taken, so the index stays at -1.
    QTest::newRow("account without UserID")
        << QByteArray("[UserInfo]\nUserNickName=kim\nUserIdx=7\n") << "UserInfo/UserIdx"
        << "-1";
    QTest::newRow("account with UserID")
        << QByteArray("[UserInfo]\nUserID=kim@x\nUserIdx=7\n") << "UserInfo/UserIdx"
        << "7";
    // A gate can also guard a single key. Other keys of this group, such as UsePressure above, are
    // read without it.
    QTest::newRow("preview without countdown")
        << QByteArray("[Option]\nUsePreviewRecScreen=false\n") << "Option/UsePreviewRecScreen"
        << "true";
    QTest::newRow("preview with countdown")
        << QByteArray("[Option]\nUseCountDownRecScreen=true\nUsePreviewRecScreen=false\n")
        << "Option/UsePreviewRecScreen"
        << "false";
    // The default is true, so false can only come from the file.
    QTest::newRow("countdown off is kept")
        << QByteArray("[Option]\nUseCountDownRecScreen=false\n") << "Option/UseCountDownRecScreen"
        << "false";
}

void TestConfigFile::readRules()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    writeFile(m_path, ini);

    ConfigInfo c;
    // The defaults are applied inside this call, so c needs no preparation.
    const ConfigLoadResult r = LoadConfigInfo(c, testEnv(), m_path, false, false);
    QVERIFY(r.fileFound);
    QCOMPARE(fieldText(c, key), expected);
}

void TestConfigFile::noFileKeepsDefaults()
{
    ConfigInfo c, defaults;
    ApplyConfigDefaults(defaults, testEnv(), false, false);
    const ConfigLoadResult r = LoadConfigInfo(c, testEnv(), m_path, false, false);
    QVERIFY(!r.fileFound);
    // A missing file must leave exactly what ApplyConfigDefaults() gives, in each field that
    // ConfigEquals() compares.
    QVERIFY(ConfigEquals(c, defaults));
    QCOMPARE(c.language, -1);
}

void TestConfigFile::resetDoesNotReadTheFile()
{
    // The gate SpotTrans is present, so 99 would be taken if the file were read.
    writeFile(m_path, "[Spot]\nSpotTrans=4\nSpotSize=99\n");
    ConfigInfo c;
    const ConfigLoadResult r = LoadConfigInfo(c, testEnv(), m_path, true, false);
    // The file does exist; fileFound stays false because a reset does not look for it.
    QVERIFY(!r.fileFound);
    QCOMPARE(c.SpotSize, 250);
}

void TestConfigFile::badFiles_data()
{
    QTest::addColumn<QByteArray>("data");

    QByteArray noise(4096, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator rng(1924);
    for (char& ch : noise)
        ch = char(rng.bounded(256));
    QTest::newRow("random bytes") << noise;
    QTest::newRow("all NUL") << QByteArray(8192, '\0');
    // A plain QByteArray from this literal would be empty, as it starts with a NUL.
    QTest::newRow("NULs then keys") << bytes("\0\0\0[Spot]\0\nSpotSize=1\0\n");
    QTest::newRow("not INI") << QByteArray("<html><body>hello</body></html>\nplain words\n");
    // The path is not valid UTF-8 and the group header is not closed. SpotTrans=1 below it must
    // not count for Spot, whose default is 2.
    QTest::newRow("latin-1 bytes") << QByteArray("[Record]\nPath=/home/\xE4\xF6\n[Spot\nSpotTrans=1\n");
}

void TestConfigFile::badFiles()
{
    QFETCH(QByteArray, data);
    writeFile(m_path, data);

    ConfigInfo c, defaults;
    ApplyConfigDefaults(defaults, testEnv(), false, false);
    const ConfigLoadResult r = LoadConfigInfo(c, testEnv(), m_path, false, false);
    QVERIFY(r.fileFound);
    // Falling back silently is not enough; the caller must learn that something was passed over.
    QVERIFY(!r.skipped.isEmpty());
    QString diff;
    QVERIFY2(ConfigEquals(c, defaults, &diff), qPrintable(diff));

    // The next save writes a clean file.
    QVERIFY(ConfigFile(m_path).save(c));
    ConfigInfo again;
    ApplyConfigDefaults(again, testEnv(), false, false);
    // An empty list shows that nothing of the damage went into the new file.
    QVERIFY(ConfigFile(m_path).load(again).skipped.isEmpty());
}

// One runaway line (a value grown without end, a file of spaces) costs
// that line only; the settings before and after it are read, and the save
// keeps them.
void TestConfigFile::overLongLineIsSkippedAlone_data()
{
    QTest::addColumn<QByteArray>("runaway");
    // The key is one that the file has already set to 9, so reading even a part of the sevens
    // would change BlindTrans.
    QTest::newRow("value grown past the file limit")
        << QByteArray("BlindTrans=").append(QByteArray(2 * ConfigFile::kMaxFileSize, '7'));
    // One character above the limit, the shortest line that has to be refused.
    QTest::newRow("spaces just past the line limit") << QByteArray(ConfigFile::kMaxLineLength + 1, ' ');
    QTest::newRow("key of a megabyte") << QByteArray(ConfigFile::kMaxFileSize, 'k').append("=1");
}

void TestConfigFile::overLongLineIsSkippedAlone()
{
    QFETCH(QByteArray, runaway);
    writeFile(m_path, QByteArray("[Blind]\nBlindTrans=9\n") + runaway + "\n[Spot]\nSpotTrans=4\nSpotSize=99\n");
    ConfigInfo c;
    const ConfigLoadResult r = LoadConfigInfo(c, testEnv(), m_path, false, false);
    // A single entry, so the long line was not cut up and reported in pieces.
    QCOMPARE(r.skipped.size(), 1);
    QVERIFY2(r.skipped[0].startsWith("line 3:"), qPrintable(r.skipped[0]));
    QCOMPARE(c.BlindTrans, 9);
    QCOMPARE(c.SpotSize, 99);
    QCOMPARE(c.SpotTrans, 4);

    QVERIFY(ConfigFile(m_path).save(c));
    // The long line must not travel into the new file as if it were an unknown key worth keeping.
    QVERIFY(readFile(m_path).size() < 64 * 1024);
    ConfigInfo again;
    ApplyConfigDefaults(again, testEnv(), false, false);
    QVERIFY(ConfigFile(m_path).load(again).skipped.isEmpty());
    QCOMPARE(again.BlindTrans, 9);
    QCOMPARE(again.SpotSize, 99);
}

void TestConfigFile::truncatedFileKeepsWhatWasRead()
{
    ConfigInfo c;
    ApplyConfigDefaults(c, testEnv(), false, false);
    c.floatingX = 77;
    c.SpotSize = 321;
    c.ShortKey18_Value = QStringLiteral("Ctrl+Q");
    QVERIFY(ConfigFile(m_path).save(c));

    QByteArray text = readFile(m_path);
    // The text then ends in "[Reco", a header without its bracket, which accounts for the one
    // skipped line.
    const int cut = text.indexOf("[Record]") + 5; // inside the group header
    // A missing header would give -1 plus 5, which is 4, and stop the test here.
    QVERIFY(cut > 5);
    writeFile(m_path, text.left(cut));

    ConfigInfo loaded;
    const ConfigLoadResult r = LoadConfigInfo(loaded, testEnv(), m_path, false, false);
    QCOMPARE(r.skipped.size(), 1);
    QCOMPARE(loaded.floatingX, 77); // before the cut
    // 321 was saved, but Spot comes after Record in the file and went with the cut.
    QCOMPARE(loaded.SpotSize, 250); // after it: default
    QCOMPARE(loaded.ShortKey18_Value, QStringLiteral("Alt+F12"));
}

void TestConfigFile::garbageLinesAreSkippedRestIsRead()
{
    writeFile(m_path, QByteArray("[Spot]\nSpotTrans=4\n\x01\x02\x03\nnonsense line\nSpotSize=300\n"
                                 "[Blind\nBlindTrans=9\n[Record]\nVideoRatio=2\nVideoQuality=x\n"));
    ConfigInfo c;
    const ConfigLoadResult r = LoadConfigInfo(c, testEnv(), m_path, false, false);
    QCOMPARE(c.SpotTrans, 4);
    QCOMPARE(c.SpotSize, 300);
    // The broken header must not leave the previous group open, nor open Blind, so BlindTrans=9 is
    // dropped and the default 2 stays.
    QCOMPARE(c.BlindTrans, 2);
    QCOMPARE(c.rec_videoratio, 2);
    QCOMPARE(c.VideoQuality, 0);
    QCOMPARE(r.skipped.size(), 5);
    QVERIFY(r.skipped.at(0).startsWith("line 3:"));
    QVERIFY(r.skipped.at(4).contains("VideoQuality"));
}

void TestConfigFile::writerFixedValues()
{
    ConfigInfo c;
    ApplyConfigDefaults(c, testEnv(), false, false);
    c.toolpos = 5;
    QVERIFY(ConfigFile(m_path).save(c));

    // A reader independent of ConfigFile, so an error shared by its own load and save cannot hide.
    QSettings s(m_path, QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    QCOMPARE(s.childGroups().size(), 16);
    QCOMPARE(s.allKeys().size(), 157);
    // The field holds 5, yet the writer puts 0.
    QCOMPARE(s.value("Option/toolpos").toString(), QStringLiteral("0"));
    s.beginGroup("Database");
    // The Database keys stay in the file but are written without a value.
    QCOMPARE(s.childKeys().size(), 5);
    for (const QString& k : s.childKeys())
        QCOMPARE(s.value(k).toString(), QString());
    // Without this the next lookup would go to Database/iStream/SaveID.
    s.endGroup();
    QCOMPARE(s.value("iStream/SaveID").toString(), QStringLiteral("0"));
    QCOMPARE(s.value("Normal/version").toString(), QStringLiteral("5.5.5.9"));
}

void TestConfigFile::micDeviceNone_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("stored");
    // An empty name, the word NONE and the text shown for no microphone are all stored as NONE, so
    // the file does not depend on the language of that text.
    QTest::newRow("empty") << QString() << "NONE";
    QTest::newRow("NONE") << "NONE"
                          << "NONE";
    QTest::newRow("no-microphone text") << "No microphone"
                                        << "NONE";
    QTest::newRow("a device") << "Mic (USB)"
                              << "Mic (USB)";
}

void TestConfigFile::micDeviceNone()
{
    QFETCH(QString, device);
    QFETCH(QString, stored);
    ConfigInfo c;
    ApplyConfigDefaults(c, testEnv(), false, false);
    c.rec_micdevice = device;
    ConfigFile::SaveOptions o;
    // Must equal the text in the data row; the comparison on saving is with this string.
    o.noMicText = QStringLiteral("No microphone");
    QVERIFY(ConfigFile(m_path).save(c, o));

    ConfigInfo loaded;
    const ConfigLoadResult r = LoadConfigInfo(loaded, testEnv(), m_path, false, false);
    QCOMPARE(loaded.rec_micdevice, stored);
    // The device is also reported in the load result, and it must agree with the field.
    QCOMPARE(r.initMicDevice, stored);
}

void TestConfigFile::unknownKeysKeptOrDropped()
{
    // Two kinds of unknown entry: a group outside the table, and an unknown key inside a known
    // group.
    writeFile(m_path, "[Extra]\nmine=1\n[Spot]\nSpotTrans=4\nold_key=x\n");
    // The settings hold defaults and were not loaded from this file, so saving replaces
    // SpotTrans=4 by 2.
    ConfigInfo c;
    ApplyConfigDefaults(c, testEnv(), false, false);
    QVERIFY(ConfigFile(m_path).save(c));
    {
        // The inner block ends this reader before the file is replaced again; the second check
        // opens a new one.
        QSettings s(m_path, QSettings::IniFormat);
        QCOMPARE(s.value("Extra/mine").toString(), QStringLiteral("1"));
        QCOMPARE(s.value("Spot/old_key").toString(), QStringLiteral("x"));
        QCOMPARE(s.value("Spot/SpotTrans").toString(), QStringLiteral("2"));
    }
    ConfigFile::SaveOptions rebuild;
    // With this off, just the 157 keys of the table remain, and both unknown entries go.
    rebuild.keepUnknownKeys = false;
    QVERIFY(ConfigFile(m_path).save(c, rebuild));
    QSettings s(m_path, QSettings::IniFormat);
    QCOMPARE(s.allKeys().size(), 157);
}

void TestConfigFile::garbageNotCarriedOver()
{
    // bytes() keeps the NUL in the middle of the key. The Extra group is well formed and marks the
    // border: unknown but readable entries are kept, unreadable ones are not.
    writeFile(m_path, bytes("[Spot]\nSpot\0Size=1\nwild line\n[Extra]\nkeep=me\n"));
    ConfigInfo c;
    ApplyConfigDefaults(c, testEnv(), false, false);
    QVERIFY(ConfigFile(m_path).save(c));
    const QByteArray text = readFile(m_path);
    QVERIFY(!text.contains('\0'));
    QVERIFY(!text.contains("wild"));
    QVERIFY(text.contains("keep=me"));
}

void TestConfigFile::failedWriteLeavesOldFile()
{
    ConfigInfo c;
    ApplyConfigDefaults(c, testEnv(), false, false);
    c.SpotSize = 111;
    QVERIFY(ConfigFile(m_path).save(c));
    const QByteArray before = readFile(m_path);

    // A file-size limit makes every write past 256 bytes fail, also for
    // root, for whom a read-only folder would be no obstacle.
    struct rlimit old;
    // The old limit is needed to restore it, as it holds for the whole process and not just for
    // this file.
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // fails with an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Just the soft limit is lowered; it can be raised again up to the hard limit without
    // privileges.
    small.rlim_cur = 256;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);

    c.SpotSize = 222;
    QString error;
    // The result is kept and judged further down. A failed check returns at once and would leave
    // the small limit in force for the tests that follow.
    const bool saved = ConfigFile(m_path).save(c, &error);

    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    // The old settings must survive byte for byte, which rules out writing into the file in place.
    QCOMPARE(readFile(m_path), before);
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(QFileInfo(m_path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Config.ini")});
}

// The rename step of the replacement: the folder takes no new file, so the
// new text cannot even be placed beside the old one.
void TestConfigFile::readOnlyFolderLeavesOldFile()
{
    ConfigInfo c;
    ApplyConfigDefaults(c, testEnv(), false, false);
    c.SpotSize = 111;
    QVERIFY(ConfigFile(m_path).save(c));
    const QByteArray before = readFile(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    c.SpotSize = 222;

    if (geteuid() != 0) {
        // Without the write permission on the folder no file can be created or renamed in it,
        // whatever the file's own permissions are.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const bool saved = ConfigFile(m_path).save(c);
        // Restored before the check, so that a failure does not leave a folder that the temp dir
        // cannot delete.
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!saved);
    } else {
        // Root writes anywhere: save as an unprivileged user in a child.
        for (QString p = folder; p.startsWith(m_dir->path()); p = QFileInfo(p).absolutePath())
            QVERIFY(::chmod(QFile::encodeName(p).constData(), 0755) == 0);
        // The file itself may be written; only the folder refuses.
        QVERIFY(::chmod(QFile::encodeName(m_path).constData(), 0666) == 0);
        // Giving up root cannot be undone in the same process, so it happens in a child that ends
        // right after the save.
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            // The group goes first: once the user id is no longer root, the group could not be
            // changed.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
            // _exit skips destructors and exit handlers, so the child does not delete the parent's
            // temp folder. 0 means that the save was refused as expected, 1 that it went through,
            // and 2 above that the user could not be changed.
            _exit(ConfigFile(m_path).save(c) ? 1 : 0);
        }
        int status = 0;
        QCOMPARE(waitpid(pid, &status, 0), pid);
        // A child killed by a signal has no exit status and must not pass for a refused save.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
    QCOMPARE(readFile(m_path), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Config.ini")});
}

void TestConfigFile::createsMissingFolder()
{
    // Neither new nor deeper exists yet, so the save has to make both levels.
    const QString path = m_dir->filePath(QStringLiteral("new/deeper/Config.ini"));
    ConfigInfo c;
    ApplyConfigDefaults(c, testEnv(), false, false);
    QVERIFY(ConfigFile(path).save(c));
    QVERIFY(QFileInfo(path).isFile());
}

void TestConfigFile::unusableTempFolderStillReadsAndWrites()
{
    // The temp folder is a file, so nothing can be staged there (root
    // included): the stored account is read and written all the same.
    const QString blocked = m_dir->filePath(QStringLiteral("tmp-is-a-file"));
    writeFile(blocked, "x");
    // UserID opens the account group, so the nickname saved later can be read back as well.
    writeFile(m_path, "[UserInfo]\nUserID=teacher@example.org\n[Option]\nBasePage=0\n");
    const QByteArray tmp = qgetenv("TMPDIR");
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qputenv("TMPDIR", QFile::encodeName(blocked));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("cache"))));
    ConfigInfo c;
    ApplyConfigDefaults(c, testEnv(), false, false);
    const ConfigLoadResult r = ConfigFile(m_path).load(c);
    QCOMPARE(c.User_ID, QStringLiteral("teacher@example.org"));
    QCOMPARE(c.BasePage, 0);
    // A temp folder that cannot be used must not show up as a problem in the settings file.
    QVERIFY(r.skipped.isEmpty());
    c.UserNickName = QStringLiteral("Teacher");
    // Stored first, so that both variables are put back before the result is judged.
    const bool saved = ConfigFile(m_path).save(c);
    qputenv("TMPDIR", tmp);
    qputenv("XDG_CACHE_HOME", cache);
    QVERIFY(saved);
    QSettings back(m_path, QSettings::IniFormat);
    QCOMPARE(back.value("UserInfo/UserID").toString(), QStringLiteral("teacher@example.org"));
    QCOMPARE(back.value("UserInfo/UserNickName").toString(), QStringLiteral("Teacher"));
}

void TestConfigFile::foldersForThisEdition()
{
    // A fresh account has no documents folder yet: it is made with the rest.
    const QString docs = m_home.filePath("Documents");
    QVERIFY(!QFileInfo::exists(docs));
    // The first call meets an empty home and has to create the whole tree; its messages are caught
    // to show that no folder failed.
    const QStringList log = captureLog([&] { PrepareSettingsFolders(docs); });
    QCOMPARE(log.filter("cannot create folder"), QStringList());
    // The second call meets folders that exist already and must give the paths all the same.
    const SettingsFolders f = PrepareSettingsFolders(docs);
    // This is the XDG_CONFIG_HOME value set in initTestCase().
    QCOMPARE(f.commonDataFolder, m_home.filePath("config"));
    QCOMPARE(f.configFile, m_home.filePath("config/VISTREL/Vistrel/Config.ini"));
    // The temp folder comes with a closing slash, unlike the data folder above.
    QVERIFY(f.tempFolder.endsWith('/'));
    QVERIFY(QFileInfo(f.tempFolder).isDir());
    for (const char* sub :
         {"Vistrel", "Vistrel/Vistrel_Prj", "Vistrel/Vistrel_Contents", "Vistrel/Vistrel_Saved_Notes"})
        QVERIFY2(QFileInfo(docs + '/' + sub).isDir(), sub);
}

void TestConfigFile::folderThatCannotBeMadeIsLogged()
{
    // The documents "folder" is a file: nothing can be made below it.
    const QString docs = m_dir->filePath("Documents");
    writeFile(docs, "not a folder");
    const QStringList log = captureLog([&] { PrepareSettingsFolders(docs); });
    // One line for the top folder alone; the folders below it are not reported one by one once it
    // has failed.
    QCOMPARE(log.filter("cannot create folder"),
             QStringList{QStringLiteral("LoadConfigInfoData | cannot create folder : ") + docs + "/Vistrel"});
}

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestConfigFile)
#include "tst_ConfigFile.moc"
