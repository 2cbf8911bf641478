// Runs the real Renewel program against a local HTTP server into temporary
// installations, with its dialogs answering by themselves.

#include "UpdaterTestUtil.h"

#include "platform/winmsg/WinMsg.h"
#include "updater/ArchiveCheck.h"
#include "updater/Installer.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using testutil::ZipEntry;

namespace
{

// A finished install says so and offers to start the new version.
const QString kFinished = QStringLiteral("Update finished.\\nRun Vistrel now?");

// What one run left behind. An exitCode of -1 means it did not start or did not end in time, -2
// that it crashed; neither can be mistaken for the 0, 1 and 2 the tests expect from Renewel.
struct Run {
    int exitCode = -1;
    QStringList messages;
    qint64 ms = 0;
};

} // namespace

// Each test lays out an installation with put(), a served archive, a hand-over file and a version
// file, runs Renewel as a separate process and then looks at messages, requests and folders. Keys
// and the runtime folder are shared by all tests; the test folder and the server are replaced
// before each one, so no test may count on files of another.
class TestRenewelRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void updateInstalls();
    void failedCopyRestoresInstallation();
    void unsignedVersionListsAreIgnored_data();
    void unsignedVersionListsAreIgnored();
    void refusedArchive_data();
    void refusedArchive();
    void waitingDownloadInstalledOnNotify();
    void staleWaitingDownloadDiscarded();
    void laterIsRecorded();
    void backgroundDownloadThenInstall();
    void nothingToDo();
    void withoutArgument();
    void secondInstanceLeavesHandoverAlone();
    void killedInstallRolledBackAtNextStart();
    void untrustedJournalStopsTheRun();
    void mainProgramClosedBeforeInstall();
    void mainProgramThatStaysBlocksInstall();
    void finishedUpdateStartsTheNewVersion_data();
    void finishedUpdateStartsTheNewVersion();

private:
    QString path(const QString& rel) const { return m_dir->filePath(rel); }
    QString install() const { return path(QStringLiteral("install")); }
    QString work() const { return path(QStringLiteral("work")); }
    QString ini() const { return path(QStringLiteral("handover.ini")); }
    // Paths are relative to the installation. QVERIFY leaves only this helper when it fails: the
    // test is marked as failed, but its next lines still run.
    void put(const QString& rel, const QByteArray& data)
    {
        QVERIFY(testutil::writeFile(install() + "/" + rel, data));
    }
    void writeHandover(const QString& baseUrl, const QByteArray& extra = QByteArray());
    // With sign, the maker's signature lies beside it, as its lists need.
    void writeVersionFile(const QByteArray& extra = QByteArray(), bool sign = false);
    // Makes the signed archive in the work folder and serves it.
    void makeArchive(const QList<ZipEntry>& entries, bool sign = true);
    QProcessEnvironment environment(const QStringList& extra) const;
    Run runRenewel(const QStringList& args, const QStringList& env = {});

    QTemporaryDir m_keys;
    QTemporaryDir m_runtime;
    QString m_private, m_public;
    // Replaced by init(); path(), install(), work() and ini() all resolve against the current
    // folder, so a path kept from an earlier test points to nothing.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testutil::HttpServer> m_server;
};

void TestRenewelRun::initTestCase()
{
    // QSignalSpy in runRenewel() stores the arguments of finished(), which needs this enum known
    // to the meta-type system.
    qRegisterMetaType<QProcess::ExitStatus>();
    // The window channels of this process and of Renewel live in one place,
    // the same for the whole run: the channel layer looks it up once.
    QVERIFY(m_runtime.isValid());
    // Owner-only access, as is expected of a runtime folder.
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set in this process as well as in environment(): the fake main program inherits it from
    // here, and the test that listens itself uses it directly. With different folders they and
    // Renewel would not find each other.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    // A missing program stops the whole run here with one clear failure, because QtTest runs no
    // test after a failed initTestCase().
    QVERIFY(QFile::exists(QStringLiteral(VISTREL_BINARY_DIR "/bin/Renewel")));
    QVERIFY(testutil::makeKeyPair(m_keys.path(), &m_private, &m_public));
}

// QtTest calls this before every test function and again for each data row, so rows do not share
// an installation either.
void TestRenewelRun::init()
{
    // Comes first, since path() needs the new folder. The assignment also deletes the folder of
    // the test before.
    m_dir = std::make_unique<QTemporaryDir>();
    for (const char* d : {"install", "work", "tmp", "data", "config/Vistrel"})
        QVERIFY(QDir().mkpath(path(QLatin1String(d))));
    // Makes Renewel check signatures against the key pair made for this run. The short exit
    // timeout keeps mainProgramThatStaysBlocksInstall() from waiting long for a program that does
    // not end.
    QVERIFY(testutil::writeFile(path(QStringLiteral("config/Vistrel/Renewel.ini")),
                                "[Renewel]\nUpdatePublicKeyFile=" + m_public.toUtf8() +
                                    "\nMainProgramExitTimeout=2\n"));
    // A new server starts with an empty request list, which lets the tests compare requests() as a
    // whole.
    m_server = std::make_unique<testutil::HttpServer>();
    QVERIFY(m_server->isListening());
}

void TestRenewelRun::writeHandover(const QString& baseUrl, const QByteArray& extra)
{
    // The file starts with a UTF-8 byte order mark and has CRLF line ends, so Renewel has to cope
    // with both. The "/up/" added to the address matches the paths makeArchive() serves, and the
    // installation path ends in a slash here. Since extra comes last, still inside [AutoUpdate],
    // it may be plain key lines without a section of their own.
    const QByteArray data = "\xEF\xBB\xBF[AutoUpdate]\r\nManagerParam1=" + baseUrl.toUtf8() +
                            "/up/\r\nManagerParam2=" + work().toUtf8() +
                            "\r\nManagerParam3=Line\r\nManagerParam4=Vistrel\r\nManagerParam5=\r\n"
                            "ManagerParam6=Linux\r\nManagerParam7=1.0\r\nManagerParam8=" +
                            install().toUtf8() + "/\r\nManagerParam9=Vistrel\r\nManagerParam10=ENU\r\n" +
                            extra;
    QVERIFY(testutil::writeFile(ini(), data));
}

void TestRenewelRun::writeVersionFile(const QByteArray& extra, bool sign)
{
    // NewVersion 2.0 stands against the 1.0 in ManagerParam7 of the hand-over file, so there is
    // something to offer. Extra follows the [UpdateFile] section and must therefore open its own
    // sections.
    QVERIFY(testutil::writeFile(work() + "/UpdateVersion.inf",
                                "[Update]\nNewVersion=2.0\n[UpdateFile]\nFileName=update.zip\n" + extra));
    // Signed last, because the signature covers the exact bytes of the file; any later change
    // makes it invalid.
    if (sign)
        QVERIFY(testutil::signFile(m_private, work() + "/UpdateVersion.inf"));
}

void TestRenewelRun::makeArchive(const QList<ZipEntry>& entries, bool sign)
{
    const QString zip = work() + "/update.zip";
    QVERIFY(testutil::writeZip(zip, entries));
    // Without sign no .sig is ever served and the request for it gets a 404, which is how the
    // "unsigned" row of refusedArchive() comes about.
    if (sign)
        QVERIFY(testutil::signFile(m_private, zip));
    m_server->setFile(QStringLiteral("/up/update.zip"), testutil::readFile(zip));
    if (sign)
        m_server->setFile(QStringLiteral("/up/update.zip.sig"), testutil::readFile(zip + ".sig"));
    // The server keeps its own copy of the bytes. Both files leave the work folder so that Renewel
    // has to download them, and so that the tests which expect an empty work folder see only what
    // Renewel left.
    QFile::remove(zip);
    QFile::remove(zip + ".sig");
}

QProcessEnvironment TestRenewelRun::environment(const QStringList& extra) const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // The local server is reached directly, whatever proxy the machine has.
    for (const char* proxy :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        e.remove(QLatin1String(proxy));
    e.insert(QStringLiteral("no_proxy"), QStringLiteral("127.0.0.1,localhost"));
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Nobody is there to click, so the dialogs answer by themselves and the answers come from the
    // variables set here or passed by a test.
    e.insert(QStringLiteral("RENEWEL_NONINTERACTIVE"), QStringLiteral("1"));
    // 0 goes straight on to the update. Tests override it: 1 downloads and leaves the archive
    // waiting, 2 puts the offer off, 3 ends the run without a download.
    e.insert(QStringLiteral("RENEWEL_ASK_ACTION"), QStringLiteral("0"));
    e.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    e.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    // Applied last so that a test can replace any default above. Only the first "=" splits:
    // "A=b=c" sets A to "b=c".
    for (const QString& kv : extra)
        e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    return e;
}

Run TestRenewelRun::runRenewel(const QStringList& args, const QStringList& env)
{
    QProcess p;
    QProcessEnvironment e = environment(env);
    p.setProcessEnvironment(e);
    // Waiting on the spy keeps this process's event loop running, and the HTTP server and the
    // window channel need that to answer Renewel. QProcess::waitForFinished() would block them,
    // and a download could not get on.
    QSignalSpy finished(&p, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral(VISTREL_BINARY_DIR "/bin/Renewel"), args);
    Run r;
    // On a failed start or after 30 seconds the process is killed and the untouched Run goes back:
    // exitCode -1, no messages.
    if (!p.waitForStarted() || !finished.wait(30000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.ms = clock.elapsed();
    // exitCode() means nothing after a crash, so that case gets its own value.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    // Renewel writes each message as one line on standard error, with line breaks inside it
    // spelled as backslash and n; that is why the expected texts contain "\\n". The prefix
    // "Renewel message: " is 17 characters long, and mid(17) keeps what follows it.
    for (const QString& line : QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Renewel message: ")))
            r.messages.append(line.mid(17));
    }
    return r;
}

// The full good path in one run: a file replaced, one left alone, one deleted, a folder removed,
// new files and folders added, Renewel itself exchanged and a program run at the end.
void TestRenewelRun::updateInstalls()
{
    put(QStringLiteral("a.txt"), "old a");
    put(QStringLiteral("keep.txt"), "untouched");
    put(QStringLiteral("obsolete.txt"), "to delete");
    put(QStringLiteral("Renewel"), "old self");
    QVERIFY(QDir().mkpath(install() + "/oldplug"));
    // Writes its arguments one per line into the working folder, so ran.txt shows both how Param1
    // was split and that the tool ran inside the installation.
    const QByteArray tool = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$PWD/ran.txt\"\n";
    makeArchive({{QStringLiteral("a.txt"), "new a"},
                 {QStringLiteral("bin/"), {}},
                 {QStringLiteral("bin/tool"), tool, 0100755},
                 {QStringLiteral("data/new.dat"), QByteArray(200000, 'n')},
                 {QStringLiteral("_Renewel_/"), {}},
                 {QStringLiteral("_Renewel_/Renewel"), "new self", 0100755}});
    writeHandover(m_server->baseUrl());
    // These lists count only with the signature, hence the true at the end. In the file Param1
    // reads "--flag \"two words\""; with the outer quotes and the escapes gone it is --flag "two
    // words", which must reach the tool as two arguments.
    writeVersionFile("[DeleteFile]\nFileCount=1\nFile1=obsolete.txt\n"
                     "[DeleteFolder]\nFolderCount=1\nFolder1=oldplug\n"
                     "[ExecuteFile]\nExeFileCount=1\nExeFile1=bin/tool\n"
                     "Param1=\"--flag \\\"two words\\\"\"\n",
                     true);

    const Run r = runRenewel({ini()});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.messages, QStringList{kFinished});
    // The signature is asked for before the archive, and each only once.
    QCOMPARE(m_server->requests(),
             (QStringList{QStringLiteral("/up/update.zip.sig"), QStringLiteral("/up/update.zip")}));

    QCOMPARE(testutil::readFile(install() + "/a.txt"), QByteArray("new a"));
    QCOMPARE(testutil::readFile(install() + "/keep.txt"), QByteArray("untouched"));
    QCOMPARE(testutil::readFile(install() + "/data/new.dat"), QByteArray(200000, 'n'));
    // The mode 0100755 given in the archive has to survive unpacking and copying.
    QVERIFY(QFileInfo(install() + "/bin/tool").isExecutable());
    QVERIFY(!QFile::exists(install() + "/obsolete.txt"));
    QVERIFY(!QFile::exists(install() + "/oldplug"));
    // The new Renewel travels in the archive's _Renewel_ folder. It takes the place of the old
    // one, which is kept as Renewel-old, and the folder itself must not show up in the
    // installation.
    QCOMPARE(testutil::readFile(install() + "/Renewel"), QByteArray("new self"));
    QCOMPARE(testutil::readFile(install() + "/Renewel-old"), QByteArray("old self"));
    QVERIFY(!QFile::exists(install() + "/_Renewel_"));
    // Polled, because the tool is a process of its own and may write its file after Renewel has
    // ended.
    QTRY_COMPARE(testutil::readFile(install() + "/ran.txt"), QByteArray("--flag\ntwo words\n"));

    // Work folder cleaned, parameters blanked, no journal left.
    QCOMPARE(QDir(work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QSettings handover(ini(), QSettings::IniFormat);
    QCOMPARE(handover.value(QStringLiteral("AutoUpdate/ManagerParam8")).toString(), QString());
    QCOMPARE(handover.value(QStringLiteral("AutoUpdate/BackgroudDownload")).toString(),
             QStringLiteral("false"));
    QVERIFY(!QFile::exists(path(QStringLiteral("data/Vistrel/Renewel/install.journal"))));
}

void TestRenewelRun::failedCopyRestoresInstallation()
{
    put(QStringLiteral("one.txt"), "old one");
    put(QStringLiteral("two.txt"), "old two");
    // The archive carries a regular file named "blocked" where the installation has a folder with
    // something in it, so this one entry cannot be copied.
    put(QStringLiteral("blocked/inner.txt"), "a folder stands where the update has a file");
    put(QStringLiteral("gone.txt"), "listed for deletion");
    put(QStringLiteral("Renewel"), "old self");
    // The snapshot covers permissions and modification times too, so putting back only the
    // contents would not be enough.
    const auto before = testutil::snapshot(install());
    // The entries around "blocked" replace files, add one in a new folder and bring a new Renewel,
    // so the undoing is tested for each kind of change.
    makeArchive({{QStringLiteral("one.txt"), "new one"},
                 {QStringLiteral("two.txt"), "new two"},
                 {QStringLiteral("added/three.txt"), "three"},
                 {QStringLiteral("blocked"), "cannot be written"},
                 {QStringLiteral("five.txt"), "five"},
                 {QStringLiteral("_Renewel_/Renewel"), "new self"}});
    writeHandover(m_server->baseUrl());
    // The list is validly signed, so gone.txt is really up for deletion; it must still be there
    // after the failure.
    writeVersionFile("[DeleteFile]\nFileCount=1\nFile1=gone.txt\n", true);

    const Run r = runRenewel({ini()});
    // A failed update still ends with 0; only the message, which names the entry at fault, tells
    // it from a success.
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.messages, QStringList{QStringLiteral("Fail to copy new files.\\nblocked")});
    QCOMPARE(testutil::snapshot(install()), before);
    QCOMPARE(QDir(work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestRenewelRun::unsignedVersionListsAreIgnored_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("unsigned") << "unsigned";
    QTest::newRow("altered after signing") << "altered";
}

void TestRenewelRun::unsignedVersionListsAreIgnored()
{
    // The archive is the maker's; the version file beside it is not, so
    // nothing of its lists deletes or runs anything.
    QFETCH(QString, kind);
    put(QStringLiteral("a.txt"), "old a");
    put(QStringLiteral("settings.dat"), "the user's");
    QVERIFY(QDir().mkpath(install() + "/plugins"));
    const QByteArray tool = "#!/bin/sh\ntouch \"$PWD/ran.txt\"\n";
    // The archive is signed properly, so the update itself goes through and only the lists are in
    // question.
    makeArchive({{QStringLiteral("a.txt"), "new a"}, {QStringLiteral("bin/tool"), tool, 0100755}});
    writeHandover(m_server->baseUrl());
    const QByteArray lists = "[DeleteFile]\nFileCount=1\nFile1=settings.dat\n"
                             "[DeleteFolder]\nFolderCount=1\nFolder1=plugins\n"
                             "[ExecuteFile]\nExeFileCount=1\nExeFile1=bin/tool\nParam1=\n";
    // Signs a version file without lists and then writes the lists over it, leaving the old .sig
    // beside it. Version and file name stay the same, so the offer is unchanged and just the
    // signature no longer fits.
    if (kind == QLatin1String("altered")) {
        writeVersionFile(QByteArray(), true);
        QVERIFY(testutil::writeFile(work() + "/UpdateVersion.inf",
                                    "[Update]\nNewVersion=2.0\n[UpdateFile]\nFileName=update.zip\n" + lists));
    } else {
        writeVersionFile(lists);
    }

    const Run r = runRenewel({ini()});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.messages, QStringList{kFinished});
    QCOMPARE(testutil::readFile(install() + "/a.txt"), QByteArray("new a"));
    QCOMPARE(testutil::readFile(install() + "/settings.dat"), QByteArray("the user's"));
    QVERIFY(QFileInfo(install() + "/plugins").isDir());
    // That something does not happen cannot be polled for; half a second gives a tool started by
    // mistake time to leave its ran.txt.
    QTest::qWait(500);
    QVERIFY(!QFile::exists(install() + "/ran.txt"));
    QCOMPARE(QDir(work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestRenewelRun::refusedArchive_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    const QString badSignature =
        QStringLiteral("The signature of the update file is not valid. Nothing was changed.");
    const QString unusable = QStringLiteral("Fail to unzip the update file.");
    // The first two rows must fail at the signature, the last two only at the contents, as their
    // different messages show.
    QTest::newRow("unsigned") << "unsigned" << badSignature;
    QTest::newRow("altered after signing") << "altered" << badSignature;
    QTest::newRow("entry leaving the folder") << "parent" << unusable;
    QTest::newRow("symbolic link entry") << "symlink" << unusable;
}

void TestRenewelRun::refusedArchive()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    put(QStringLiteral("a.txt"), "old a");
    const auto before = testutil::snapshot(install());
    QList<ZipEntry> entries{{QStringLiteral("a.txt"), "new a"}};
    // From a folder such as work/new, "../../escaped.txt" leads to the top of the test folder,
    // which is where the check further down looks for it.
    if (kind == QLatin1String("parent"))
        entries.append({QStringLiteral("../../escaped.txt"), "x"});
    // 0120777 marks the entry as a symbolic link in Unix modes; its data, "/etc", is the target.
    if (kind == QLatin1String("symlink"))
        entries.append({QStringLiteral("link"), "/etc", 0120777});
    // The rows with bad entries are signed correctly, so that the refusal comes from the entries
    // and not from the signature.
    makeArchive(entries, kind != QLatin1String("unsigned"));
    // Serves another archive while the .sig of the first stays in place. It is built outside the
    // work and installation folders so that it does not upset the checks on them.
    if (kind == QLatin1String("altered")) {
        QList<ZipEntry> other{{QStringLiteral("a.txt"), "evil a"}};
        QVERIFY(testutil::writeZip(path(QStringLiteral("other.zip")), other));
        m_server->setFile(QStringLiteral("/up/update.zip"),
                          testutil::readFile(path(QStringLiteral("other.zip"))));
    }
    writeHandover(m_server->baseUrl());
    writeVersionFile();

    const Run r = runRenewel({ini()});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.messages, QStringList{message});
    QCOMPARE(testutil::snapshot(install()), before);
    QVERIFY(!QFile::exists(path(QStringLiteral("escaped.txt"))));
    QCOMPARE(QDir(work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestRenewelRun::waitingDownloadInstalledOnNotify()
{
    put(QStringLiteral("a.txt"), "old a");
    // Archive and signature lie in the work folder as an earlier background download would have
    // left them. The server is given neither, so an install can only come from here.
    QVERIFY(testutil::writeZip(work() + "/update.zip", {{QStringLiteral("a.txt"), "new a"}}));
    QVERIFY(testutil::signFile(m_private, work() + "/update.zip"));
    // The version noted for the waiting download equals the NewVersion in the version file; only
    // then does the archive fit the offer.
    writeHandover(m_server->baseUrl(), "BackgroudDownload=true\r\nBackgroudDownloadVersion=2.0\r\n");
    writeVersionFile();

    const Run r = runRenewel({ini()});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.messages, QStringList{kFinished});
    // Proves that nothing was fetched again, not even the signature.
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(testutil::readFile(install() + "/a.txt"), QByteArray("new a"));
    QSettings handover(ini(), QSettings::IniFormat);
    QCOMPARE(handover.value(QStringLiteral("AutoUpdate/BackgroudDownload")).toString(),
             QStringLiteral("false"));
}

void TestRenewelRun::staleWaitingDownloadDiscarded()
{
    // "2.0-RC" is not the offered "2.0", so the note of a waiting download has to be dropped.
    writeHandover(m_server->baseUrl(), "BackgroudDownload=true\r\nBackgroudDownloadVersion=2.0-RC\r\n");
    writeVersionFile();
    // Action 3 ends the run without installing, so the reset values below come from discarding the
    // old download and not from a finished update.
    const Run r = runRenewel({ini()}, {QStringLiteral("RENEWEL_ASK_ACTION=3")});
    QCOMPARE(r.exitCode, 0);
    QSettings handover(ini(), QSettings::IniFormat);
    QCOMPARE(handover.value(QStringLiteral("AutoUpdate/BackgroudDownload")).toString(),
             QStringLiteral("false"));
    QCOMPARE(handover.value(QStringLiteral("AutoUpdate/BackgroudDownloadVersion")).toString(), QString());
    QVERIFY(m_server->requests().isEmpty());
}

void TestRenewelRun::laterIsRecorded()
{
    writeHandover(m_server->baseUrl());
    writeVersionFile();
    // The second variable picks how long to put the offer off; 2 must give seven days from today.
    const Run r =
        runRenewel({ini()}, {QStringLiteral("RENEWEL_ASK_ACTION=2"), QStringLiteral("RENEWEL_ASK_LATER=2")});
    QCOMPARE(r.exitCode, 0);
    QSettings handover(ini(), QSettings::IniFormat);
    QCOMPARE(handover.value(QStringLiteral("AutoUpdate/NextAskDate")).toString(),
             QDate::currentDate().addDays(7).toString(QStringLiteral("yyyy-MM-dd")));
    QVERIFY(m_server->requests().isEmpty());
    // Putting off keeps the version file, unlike a finished or refused update, which empties the
    // work folder.
    QVERIFY(QFile::exists(work() + "/UpdateVersion.inf"));
}

void TestRenewelRun::backgroundDownloadThenInstall()
{
    put(QStringLiteral("a.txt"), "old a");
    // Stands in for the main program: writes its working folder and its arguments into "started"
    // next to itself, wherever it is started from.
    put(QStringLiteral("Vistrel"),
        "#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > \"$(dirname \"$0\")/started\"\n");
    QFile::setPermissions(install() + "/Vistrel", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    makeArchive({{QStringLiteral("a.txt"), "new a"}});
    writeHandover(m_server->baseUrl());
    writeVersionFile();

    // First run: the main program starts again at once, the archive waits.
    Run r = runRenewel({ini()}, {QStringLiteral("RENEWEL_ASK_ACTION=1")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.messages, QStringList());
    // The path is made canonical because the shell may report the folder with symbolic links
    // resolved. /noAutoUpdate is the argument the main program must get.
    QTRY_COMPARE(testutil::readFile(install() + "/started"),
                 QDir(install()).canonicalPath().toUtf8() + "\n/noAutoUpdate\n");
    QCOMPARE(testutil::readFile(install() + "/a.txt"), QByteArray("old a"));
    QVERIFY(QFile::exists(work() + "/update.zip"));
    QVERIFY(QFile::exists(work() + "/update.zip.sig"));
    {
        // The extra braces end this QSettings before the same file is written anew below.
        QSettings handover(ini(), QSettings::IniFormat);
        QCOMPARE(handover.value(QStringLiteral("AutoUpdate/BackgroudDownload")).toString(),
                 QStringLiteral("true"));
        QCOMPARE(handover.value(QStringLiteral("AutoUpdate/BackgroudDownloadVersion")).toString(),
                 QStringLiteral("2.0"));
    }

    // Next hand-over of the same offer: installed from the work folder.
    writeHandover(m_server->baseUrl(), "BackgroudDownload=true\r\nBackgroudDownloadVersion=2.0\r\n");
    r = runRenewel({ini()});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.messages, QStringList{kFinished});
    QCOMPARE(testutil::readFile(install() + "/a.txt"), QByteArray("new a"));
    // Counts both runs: signature and archive from the first, nothing from the second.
    QCOMPARE(m_server->requests().size(), 2);
}

void TestRenewelRun::nothingToDo()
{
    writeHandover(m_server->baseUrl());
    // There is no version file in the work folder, so there is no offer and the run has to end by
    // itself, well before the 30 second limit of runRenewel().
    const Run r = runRenewel({ini()});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.messages.isEmpty());
    QVERIFY2(r.ms < 5000, qPrintable(QString::number(r.ms)));
}

void TestRenewelRun::withoutArgument()
{
    // Without a hand-over path the exit code is 2, distinct from the 1 of a run that was refused.
    QCOMPARE(runRenewel({}).exitCode, 2);
}

void TestRenewelRun::secondInstanceLeavesHandoverAlone()
{
    writeHandover(m_server->baseUrl());
    writeVersionFile();
    // Name and folder must be the ones Renewel uses for its own lock; otherwise the two would not
    // meet and the run below would go ahead.
    QLockFile held(m_runtime.filePath(QStringLiteral("Jklpq_Cbqztmm.lock")));
    QVERIFY(held.tryLock(0));
    const QByteArray before = testutil::readFile(ini());

    const Run r = runRenewel({ini()});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.messages, QStringList{QStringLiteral("Renewel is already running.")});
    // The refused instance must not blank or rewrite parameters that belong to the one already
    // running.
    QCOMPARE(testutil::readFile(ini()), before);
    held.unlock();

    // A run killed while it waits for the user leaves its lock behind;
    // that lock does not stand in the way of the next.
    QProcess waiting;
    // With 0 the dialogs wait for a user who does not come, which keeps the process alive until it
    // is killed.
    waiting.setProcessEnvironment(environment({QStringLiteral("RENEWEL_NONINTERACTIVE=0")}));
    waiting.start(QStringLiteral(VISTREL_BINARY_DIR "/bin/Renewel"), {ini()});
    QVERIFY(waiting.waitForStarted());
    // The lock file shows that the process has got far enough; killed earlier, it would leave
    // nothing to test.
    QTRY_VERIFY(QFile::exists(m_runtime.filePath(QStringLiteral("Jklpq_Cbqztmm.lock"))));
    waiting.kill();
    QVERIFY(waiting.waitForFinished());
    QVERIFY(QFile::exists(m_runtime.filePath(QStringLiteral("Jklpq_Cbqztmm.lock"))));
    // Written again so that the last run starts from a full hand-over file, whatever the killed
    // one did to it.
    writeHandover(m_server->baseUrl());
    QCOMPARE(runRenewel({ini()}, {QStringLiteral("RENEWEL_ASK_ACTION=3")}).exitCode, 0);
}

void TestRenewelRun::killedInstallRolledBackAtNextStart()
{
    put(QStringLiteral("a.txt"), "old a");
    put(QStringLiteral("Renewel"), "old self");
    const auto before = testutil::snapshot(install());
    const QString zip = work() + "/update.zip";
    QVERIFY(testutil::writeZip(zip, {{QStringLiteral("a.txt"), "new a"},
                                     {QStringLiteral("b/c.txt"), "c"},
                                     {QStringLiteral("_Renewel_/Renewel"), "new self"}}));
    {
        // Runs the install steps in this process, in the order backup, unpack, begin, copy. The
        // journal path is where Renewel looks under the XDG_DATA_HOME that environment() sets, so
        // the next run finds this unfinished install.
        renewel::Installer inst(install(), zip, path(QStringLiteral("data/Vistrel/Renewel/install.journal")));
        QVERIFY(inst.backupFiles(work() + "/old"));
        QVERIFY(inst.unzipUpdate(work() + "/new"));
        QVERIFY(inst.beginChanges());
        QString failed;
        QVERIFY(inst.copyNewFiles(work() + "/new", failed));
        // Killed here.
    }
    // Makes sure the copy really changed something; otherwise the comparison after the rollback
    // would prove nothing.
    QVERIFY(testutil::snapshot(install()) != before);

    // The next start, even one with nothing to offer, puts things back first.
    QVERIFY(testutil::writeFile(ini(), "[AutoUpdate]\r\n"));
    const Run r = runRenewel({ini()});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.messages.isEmpty());
    QCOMPARE(testutil::snapshot(install()), before);
    QVERIFY(!QFile::exists(work() + "/old"));
    QVERIFY(!QFile::exists(path(QStringLiteral("data/Vistrel/Renewel/install.journal"))));
}

void TestRenewelRun::untrustedJournalStopsTheRun()
{
    put(QStringLiteral("a.txt"), "old a");
    QVERIFY(
        testutil::writeFile(path(QStringLiteral("data/Vistrel/Renewel/install.journal")), "not a journal"));
    // A valid update is on offer, so it is the unreadable journal alone that holds the run back.
    makeArchive({{QStringLiteral("a.txt"), "new a"}});
    writeHandover(m_server->baseUrl());
    writeVersionFile();
    const Run r = runRenewel({ini()});
    // Here the exit code is 1, unlike the 0 after a failed copy: the run stops before it downloads
    // anything, as the empty request list confirms.
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.messages.size(), 1);
    QVERIFY(r.messages.first().startsWith(QStringLiteral("Fail to copy new files.")));
    QCOMPARE(testutil::readFile(install() + "/a.txt"), QByteArray("old a"));
    QVERIFY(m_server->requests().isEmpty());
}

void TestRenewelRun::mainProgramClosedBeforeInstall()
{
    const QString marker = path(QStringLiteral("closed.txt"));
    QProcess fake;
    // Inherits XDG_RUNTIME_DIR from this process, so its window channel is in the folder Renewel
    // searches.
    fake.start(QStringLiteral(VISTREL_BINARY_DIR "/tests/fake_vistrel"), {QStringLiteral("Vistrel"), marker});
    QVERIFY(fake.waitForStarted());
    const QString cls = QString::fromLatin1(winmsg::kQtWindowClass);
    // Renewel may start only once the window can be found; before that it would see no main
    // program and close nothing. The fake puts two spaces before its name, hence the title.
    QTRY_VERIFY(winmsg::findWindow(cls, QStringLiteral("  Vistrel")));

    put(QStringLiteral("a.txt"), "old a");
    makeArchive({{QStringLiteral("a.txt"), "new a"}});
    writeHandover(m_server->baseUrl());
    writeVersionFile();
    const Run r = runRenewel({ini()});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.messages, QStringList{kFinished});
    QCOMPARE(testutil::readFile(marker), QByteArray("closed"));
    // The fake ends 300 ms after it was asked to close and may already be gone. waitForFinished()
    // returns false for a process that is not running, so the state is checked first.
    QVERIFY(fake.state() == QProcess::NotRunning || fake.waitForFinished(2000));
    QCOMPARE(testutil::readFile(install() + "/a.txt"), QByteArray("new a"));
}

void TestRenewelRun::finishedUpdateStartsTheNewVersion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("run it now") << true;
    QTest::newRow("not now") << false;
}

void TestRenewelRun::finishedUpdateStartsTheNewVersion()
{
    QFETCH(bool, yes);
    // Writes its working folder and its arguments, which shows where and how it was started.
    const QByteArray program = "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"$PWD/started.txt\"\n";
    put(QStringLiteral("a.txt"), "old a");
    // The installation has no Vistrel beforehand, so a started.txt can only come from the program
    // this update brought.
    makeArchive({{QStringLiteral("a.txt"), "new a"}, {QStringLiteral("Vistrel"), program, 0100755}});
    writeHandover(m_server->baseUrl());
    writeVersionFile();
    // Without RENEWEL_ANSWER_YES the offer to run Vistrel counts as declined.
    const Run r =
        runRenewel({ini()}, yes ? QStringList{QStringLiteral("RENEWEL_ANSWER_YES=1")} : QStringList());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.messages, QStringList{kFinished});
    QCOMPARE(testutil::readFile(install() + "/a.txt"), QByteArray("new a"));
    const QString started = install() + "/started.txt";
    if (yes) {
        // Waits for contents, not just for the file: the shell creates started.txt empty before
        // printf fills it.
        QTRY_VERIFY(QFileInfo(started).size() > 0);
        QCOMPARE(testutil::readFile(started), QDir(install()).canonicalPath().toUtf8() + "\n/noAutoUpdate\n");
    } else {
        QTest::qWait(500);
        QVERIFY(!QFile::exists(started));
    }
}

void TestRenewelRun::mainProgramThatStaysBlocksInstall()
{
    // A main program that never ends (this test process) keeps its files.
    winmsg::Receiver receiver;
    QVERIFY(receiver.listen(QString::fromLatin1(winmsg::kQtWindowClass), QStringLiteral("  Vistrel")));
    int closes = 0;
    // Accepts every message and counts the requests to close, but does nothing about them. The
    // handler is called while runRenewel() waits, since that keeps events running.
    receiver.setHandler([&closes](const winmsg::Message& m, qint64*) {
        closes += m.message == winmsg::WM_CLOSE;
        return true;
    });

    put(QStringLiteral("a.txt"), "old a");
    const auto before = testutil::snapshot(install());
    makeArchive({{QStringLiteral("a.txt"), "new a"}});
    writeHandover(m_server->baseUrl());
    writeVersionFile();
    const Run r = runRenewel({ini()});
    QCOMPARE(r.exitCode, 0);
    // Names the program still running in place of a file. The snapshot shows that no copying had
    // begun or that nothing of it was left.
    QCOMPARE(r.messages, QStringList{QStringLiteral("Fail to copy new files.\\nVistrel")});
    QCOMPARE(testutil::snapshot(install()), before);
    // Asked to close exactly once, not again and again during the wait.
    QTRY_COMPARE(closes, 1);
}

// No windows are opened in this process, so a QCoreApplication is enough; it still gives the event
// loop that server, channel and processes need.
QTEST_GUILESS_MAIN(TestRenewelRun)
#include "tst_renewel_run.moc"
