// The hand-over INI, the version file and the language texts.

#include "tests/common/Files.h"
#include "updater/HandoverIni.h"
#include "updater/UpdateTexts.h"
#include "updater/VersionFile.h"

#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace renewel;

namespace
{

// The check inside returns from this helper only, so a failed open is recorded while the calling
// test runs on. The file is closed, and its data flushed, when f goes out of scope; callers can
// read the path straight afterwards.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Each oddity here is used by a test: the byte order mark and the foreign [Other] section must
// survive rewriting, the lines end in "\r\n", and ManagerParam2 ends in two slashes so that
// stripping just one can be seen. The key spellings are compared byte by byte later, so they must
// stay as they are.
const QByteArray kHandover =
    "\xEF\xBB\xBF[Other]\r\nkeep=1\r\n\r\n[AutoUpdate]\r\n"
    "ManagerParam1=http://host/up/\r\nManagerParam2=/work/dir//\r\nManagerParam3=Line\r\n"
    "ManagerParam4=Vistrel\r\nManagerParam5=x\r\nManagerParam6=Linux\r\nManagerParam7=1.0\r\n"
    "ManagerParam8=/opt/vistrel/\r\nManagerParam9=Vistrel\r\nManagerParam10=KOR\r\n"
    "NextAskDate=2026-01-02\r\nBackgroudDownload=true\r\nBackgroudDownloadVersion=2.0\r\n";

} // namespace

// Writes small files into temporary folders, passes them through the updater's readers and
// writers, and compares either the parsed values or the raw bytes left on disk. Bytes matter
// because the hand-over file has to keep its line ends, byte order mark and foreign sections when
// single keys change. The functions ending in _data supply the rows for the test of the same name.
// The language tests use the compiled-in resources instead of files.
class TestUpdaterFormats : public QObject
{
    Q_OBJECT
private slots:
    void stripTrailingSeparator_data();
    void stripTrailingSeparator();
    void readAndBlankParams();
    void missingHandoverGivesEmptyParams();
    void saveAskSettingsWritesOfferedVersion();
    void profileValuesRoundTrip_data();
    void profileValuesRoundTrip();
    void profileCreatesMissingFile();
    void versionFileLists();
    void archiveNameRule_data();
    void archiveNameRule();
    void listEntrySafety_data();
    void listEntrySafety();
    void languages_data();
    void languages();
    void textTable();
    void everyLanguageIsComplete();
};

void TestUpdaterFormats::stripTrailingSeparator_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("one slash") << "/work/"
                               << "/work";
    // Exactly one separator is taken off, so "/work//" keeps a slash.
    QTest::newRow("two slashes") << "/work//"
                                 << "/work/";
    QTest::newRow("backslash") << "C:\\work\\"
                               << "C:\\work";
    // A lone slash is the root folder; stripping it would leave an empty path.
    QTest::newRow("slash alone") << "/"
                                 << "/";
    QTest::newRow("none") << "/work"
                          << "/work";
}

void TestUpdaterFormats::stripTrailingSeparator()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    // Changes the string in place, which is why the input itself is compared afterwards.
    HandoverIni::stripTrailingSeparator(in);
    QCOMPARE(in, out);
}

void TestUpdaterFormats::readAndBlankParams()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("handover.ini"));
    writeAll(path, kHandover);

    HandoverIni ini(path);
    // Reading has to come before clearing: clearManagerParams() blanks the values in the file,
    // while the copies already read stay in the object. Stripping then works on those copies, and
    // the file is not touched by it.
    ini.readManagerParams();
    ini.clearManagerParams();
    ini.stripFolderParams();
    ini.readAskSettings();
    QCOMPARE(ini.param(HandoverIni::DownloadUrl), QStringLiteral("http://host/up"));
    // The file holds "/work/dir//" and one separator is removed.
    QCOMPARE(ini.param(HandoverIni::WorkFolder), QStringLiteral("/work/dir/"));
    QCOMPARE(ini.param(HandoverIni::InstallFolder), QStringLiteral("/opt/vistrel"));
    QCOMPARE(ini.param(HandoverIni::Language), QStringLiteral("KOR"));
    QCOMPARE(ini.m_nextAskDate, QStringLiteral("2026-01-02"));
    QVERIFY(ini.m_backgroundDownload);
    QCOMPARE(ini.m_backgroundDownloadVersion, QStringLiteral("2.0"));

    // The keys stay with nothing after "="; everything else is as it was.
    const QByteArray after = readAll(path);
    QVERIFY(after.startsWith("\xEF\xBB\xBF[Other]\r\nkeep=1\r\n"));
    // The leading "\r\n" ties the key to the start of a line, and the "=" right after the number
    // keeps ManagerParam1 from matching ManagerParam10.
    for (int n = 1; n <= 10; ++n)
        QVERIFY2(after.contains("\r\nManagerParam" + QByteArray::number(n) + "=\r\n"), after.constData());
    QVERIFY(after.contains("\r\nNextAskDate=2026-01-02\r\nBackgroudDownload=true\r\n"));
    // Two bare line feeds in a row would mean that "\r\n" pairs were broken up during the rewrite;
    // the blank line between the sections is "\r\n\r\n" and does not match.
    QVERIFY(!after.contains("\n\n"));

    // A second reader finds nothing, so the parameters of one hand-over can be picked up only
    // once.
    HandoverIni second(path);
    second.readManagerParams();
    for (int n = 1; n <= 10; ++n)
        QVERIFY(second.param(n).isEmpty());
}

void TestUpdaterFormats::missingHandoverGivesEmptyParams()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.ini"));
    HandoverIni ini(path);
    ini.readManagerParams();
    // Clearing must not create the file, unlike writeProfileString(), which does so when the path
    // is missing.
    ini.clearManagerParams();
    QVERIFY(!QFile::exists(path));
    QVERIFY(ini.param(HandoverIni::WorkFolder).isEmpty());
}

void TestUpdaterFormats::saveAskSettingsWritesOfferedVersion()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("handover.ini"));
    writeAll(path, kHandover);
    HandoverIni ini(path);
    // Loads the background flag as true from the file. The save that follows writes the offered
    // version only because of that flag.
    ini.readAskSettings();
    ini.saveAskSettings(QStringLiteral("3.1"));
    // Read the bytes: a QSettings of this process may still hold the file as
    // it was a moment ago (same size, same coarse modification time).
    QVERIFY(readAll(path).contains("BackgroudDownloadVersion=3.1\r\n"));

    // With the flag off, the same call with "3.1" leaves the version key empty, and a cleared date
    // likewise leaves its key with nothing after "=".
    ini.m_backgroundDownload = false;
    ini.m_nextAskDate.clear();
    ini.saveAskSettings(QStringLiteral("3.1"));
    const QByteArray after = readAll(path);
    QVERIFY(after.contains("NextAskDate=\r\nBackgroudDownload=false\r\nBackgroudDownloadVersion=\r\n"));
}

// Most rows hold a character with a meaning of its own in an INI file: an unquoted comma makes a
// list, a semicolon starts a comment, a backslash starts an escape, and outer blanks are trimmed.
// The writer has to quote or escape them so that QSettings reads back the same string.
void TestUpdaterFormats::profileValuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "C:/Program Files/Vistrel";
    QTest::newRow("comma") << "a,b";
    QTest::newRow("outer blanks") << "  x ";
    QTest::newRow("quote") << "say \"hi\"";
    QTest::newRow("backslash") << "C:\\work";
    QTest::newRow("semicolon") << "a;b";
    QTest::newRow("line break") << "one\ntwo";
    QTest::newRow("korean") << QStringLiteral("업데이트");
    QTest::newRow("empty") << "";
}

void TestUpdaterFormats::profileValuesRoundTrip()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    writeAll(path, "[AutoUpdate]\nOther=1\n");
    QVERIFY(writeProfileString(path, QStringLiteral("AutoUpdate"), QStringLiteral("Key"), value));
    QSettings check(path, QSettings::IniFormat);
    // Without a codec QSettings takes the bytes as Latin-1 and the Korean row would come back
    // garbled.
    check.setIniCodec("UTF-8");
    QCOMPARE(check.value(QStringLiteral("AutoUpdate/Key")).toString(), value);
    // The neighbouring key shows that writing one value leaves the rest of the section alone.
    QCOMPARE(check.value(QStringLiteral("AutoUpdate/Other")).toString(), QStringLiteral("1"));
    // A file with "\n" line ends keeps them.
    QVERIFY(!readAll(path).contains('\r'));
}

void TestUpdaterFormats::profileCreatesMissingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ini"));
    QVERIFY(writeProfileString(path, QStringLiteral("AutoUpdate"), QStringLiteral("NextAskDate"),
                               QStringLiteral("2026-03-01")));
    QVERIFY(writeProfileString(path, QStringLiteral("Second"), QStringLiteral("k"), QStringLiteral("v")));
    // Section and key are found regardless of case. The key line takes the new spelling, the
    // section header keeps its old one, and a null value empties the key without removing it.
    QVERIFY(writeProfileString(path, QStringLiteral("autoupdate"), QStringLiteral("nextaskdate"), QString()));
    // A new file gets "\r\n" line ends, and a blank line goes in front of a section that is added
    // later.
    QCOMPARE(readAll(path), QByteArray("[AutoUpdate]\r\nnextaskdate=\r\n\r\n[Second]\r\nk=v\r\n"));
}

// The lists are driven by their count key. FileCount=2 with only File1 present gives two entries,
// the second one empty, so users of the lists must cope with empty names. A count that is not a
// number, such as "x", gives an empty list even though Folder1 exists.
void TestUpdaterFormats::versionFileLists()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UpdateVersion.inf"));
    writeAll(path, "[Update]\nNewVersion=2.0.1\n[UpdateFile]\nFileName=Vistrel_2.zip\n"
                   "[DeleteFile]\nFileCount=2\nFile1=old.dll\n"
                   "[DeleteFolder]\nFolderCount=x\nFolder1=gone\n"
                   "[ExecuteFile]\nExeFileCount=2\nExeFile1=a\nParam1=-q\nExeFile2=b\n"
                   "[RegServerFile]\nRegFileCount=1\nRegFile1=srv.so\n");
    VersionFile v;
    // A static call that reads the version without filling any of the lists in v.
    QCOMPARE(VersionFile::readNewVersion(path), QStringLiteral("2.0.1"));
    v.readDeleteList(path);
    v.readExecuteList(path);
    v.readRegServerList(path);
    v.readFileName(path);
    QCOMPARE(v.m_deleteFiles, (QStringList{QStringLiteral("old.dll"), QString()}));
    QVERIFY(v.m_deleteFolders.isEmpty());
    QCOMPARE(v.m_executeFiles, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Parameters run parallel to the programs by index, so a missing Param2 is kept as an empty
    // string and does not shorten the list.
    QCOMPARE(v.m_executeParams, (QStringList{QStringLiteral("-q"), QString()}));
    QCOMPARE(v.m_regServerFiles, QStringList{QStringLiteral("srv.so")});
    QCOMPARE(v.m_fileName, QStringLiteral("Vistrel_2.zip"));

    QCOMPARE(VersionFile::readNewVersion(dir.filePath(QStringLiteral("missing.inf"))), QString());
}

void TestUpdaterFormats::archiveNameRule_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("used");
    QTest::newRow("old windows name") << "Torva_Win.zip"
                                      << "new_Torva_Win.zip";
    // The rule is case sensitive: only the exact spelling in the row above gets the "new_" prefix.
    QTest::newRow("lower case") << "torva_win.zip"
                                << "torva_win.zip";
    QTest::newRow("other") << "Vistrel.zip"
                           << "Vistrel.zip";
}

void TestUpdaterFormats::archiveNameRule()
{
    QFETCH(QString, stored);
    QFETCH(QString, used);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.inf"));
    writeAll(path, "[UpdateFile]\nFileName=" + stored.toLatin1() + "\n");
    VersionFile v;
    v.readFileName(path);
    QCOMPARE(v.m_fileName, used);
}

// An entry is refused for a ".." that forms a whole path segment, not for two dots within a name:
// "a..b/c" passes while "bin/../../x" does not. Backslashes cannot be used to hide such a segment,
// and absolute paths, drive letters and empty entries are refused as well.
void TestUpdaterFormats::listEntrySafety_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("safe");
    QTest::newRow("relative") << "bin/a.so" << true;
    QTest::newRow("folder") << "plugins/" << true;
    QTest::newRow("dots in name") << "a..b/c" << true;
    QTest::newRow("parent") << "../etc/passwd" << false;
    QTest::newRow("inner parent") << "bin/../../x" << false;
    QTest::newRow("backslash parent") << "bin\\..\\x" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive") << "C:/Windows" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUpdaterFormats::listEntrySafety()
{
    QFETCH(QString, entry);
    QFETCH(bool, safe);
    QCOMPARE(isSafeListEntry(entry), safe);
}

void TestUpdaterFormats::languages_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<bool>("rtl");
    QTest::newRow("KOR") << "KOR"
                         << "KOR" << false;
    QTest::newRow("FAR") << "FAR"
                         << "FAR" << true;
    QTest::newRow("ARA") << "ARA"
                         << "ARA" << true;
    // Codes are matched by exact case, so "kor" is treated like any unknown code and falls back to
    // English.
    QTest::newRow("lower case") << "kor"
                                << "ENU" << false;
    QTest::newRow("unknown") << "XYZ"
                             << "ENU" << false;
    QTest::newRow("empty") << ""
                           << "ENU" << false;
}

void TestUpdaterFormats::languages()
{
    QFETCH(QString, code);
    QFETCH(QString, loaded);
    QFETCH(bool, rtl);
    UpdateTexts t;
    t.loadLanguage(code);
    QCOMPARE(t.languageCode(), loaded);
    QCOMPARE(t.isRightToLeft, rtl);
    UpdateTexts en;
    en.loadLanguage(QStringLiteral("ENU"));
    // Text 13 equals the English one exactly when English was loaded. This catches a table that
    // reports its own code but holds the fallback texts, and it requires text 13 to be translated
    // for the rows above.
    QCOMPARE(t.text(13) == en.text(13), loaded == QLatin1String("ENU"));
}

void TestUpdaterFormats::textTable()
{
    UpdateTexts t;
    // Before a language is loaded, every lookup tested here gives an empty string and no error.
    QCOMPARE(t.text(0), QString());
    t.loadLanguage(QStringLiteral("ENU"));
    QCOMPARE(t.text(0), QStringLiteral("Analysing update information..."));
    // The "\n" stored in the language file arrives as a real line break, while %1 stays in place
    // for the caller to fill in.
    QCOMPARE(t.text(5), QStringLiteral("Update finished.\nRun %1 now?"));
    // The text is compared letter by letter, so a change of spelling in the language file has to
    // be made here too.
    QCOMPARE(t.text(20),
             QStringLiteral("Start downloading updated file backgroud, and install at next execution."));
    QCOMPARE(t.text(33), QStringLiteral("Renewel is already running."));
    QCOMPARE(t.text(37), QStringLiteral("※ Once the update is complete, please run %1 again."));
    QCOMPARE(t.text(38),
             QStringLiteral("The signature of the update file is not valid. Nothing was changed."));
    // The table ends at index 38; any index past the end gives an empty string.
    QCOMPARE(t.text(39), QString());
    QCOMPARE(t.text(1000), QString());

    // An unquoted comma splits the value; the parts come back joined.
    UpdateTexts split;
    // Needs a language resource for this code in the test program, since an unknown code would
    // load English instead.
    split.loadLanguage(QStringLiteral("TST"));
    QCOMPARE(split.text(0), QStringLiteral("A, B"));
    QCOMPARE(split.text(1), QStringLiteral("plain"));
    QCOMPARE(split.text(2), QString());
}

void TestUpdaterFormats::everyLanguageIsComplete()
{
    // Written out by hand, so a new language is checked only once its code is added here.
    const QStringList codes =
        QStringLiteral("ARA BUL CES CHS CHT DAN DEU ENU ESN FAR FIN FRA IND ITA JPN KOR LTU "
                       "NOR PLK PTB ROM RUS SWE")
            .split(QLatin1Char(' '));
    UpdateTexts en;
    en.loadLanguage(QStringLiteral("ENU"));
    for (const QString& code : codes) {
        UpdateTexts t;
        t.loadLanguage(code);
        // Without this check a missing language file would go unnoticed, because the English
        // fallback is complete and would pass the tests below.
        QCOMPARE(t.languageCode(), code);
        for (unsigned i = 0; i < 39; ++i)
            QVERIFY2(!t.text(i).isEmpty(), qPrintable(code + QString::number(i)));
        QVERIFY2(t.text(5).contains(QLatin1Char('\n')), qPrintable(code));
        QVERIFY2(t.text(37).contains(QStringLiteral("%1")), qPrintable(code));
        // Korean may have its own texts 34, 35 and 37; the other languages must carry the English
        // wording. Translating one of them means changing this rule.
        if (code != QLatin1String("KOR")) {
            QCOMPARE(t.text(34), en.text(34));
            QCOMPARE(t.text(35), en.text(35));
            QCOMPARE(t.text(37), en.text(37));
        }
        // Looks at the stored bytes, since the parsed texts cannot show whether the byte order
        // mark and the "\r\n" line ends are there.
        const QByteArray raw = readAll(QStringLiteral(":/Language/l_") + code);
        QVERIFY(raw.startsWith("\xEF\xBB\xBF[AutoUpdate]\r\n"));
    }
}

QTEST_GUILESS_MAIN(TestUpdaterFormats)
#include "tst_updater_formats.moc"
