// Archive checks, install, rollback, journal recovery and program starts,
// driven through the updater library on temporary installations.

#include "UpdaterTestUtil.h"

#include "updater/ArchiveCheck.h"
#include "updater/Installer.h"
#include "updater/Launcher.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace renewel;
using testutil::ZipEntry;

// Builds a small installation and a ZIP archive in a temporary folder, then takes an Installer
// through backup, unpacking, copying and deleting, and checks the result on disk. Most rollback
// tests take a snapshot of the installation first and demand an equal one at the end, so anything
// left over or lost makes them fail. The order of calls matters: backupFiles() comes before any
// change, as rollback and the journal work from what it recorded. The remaining tests cover the
// archive checks and the starting of programs.
class TestUpdaterInstall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void entryNames_data();
    void entryNames();
    void hostileArchives_data();
    void hostileArchives();
    void signature_data();
    void signature();
    void folderEntryOverExistingFolder();
    void foldersListedAfterTheirFiles();
    void failedCopyIsRolledBack();
    void deleteLists();
    void selfReplacement_data();
    void selfReplacement();
    void unpackKeepsModeAndTime();
    void unpackTargetBlocked_data();
    void unpackTargetBlocked();
    void journalRecovery_data();
    void journalRecovery();
    void lostBackupIsReported();
    void removeDirTakesHiddenFiles();
    void executeFiles();
    void mainProgramStart();
    void registrationIsReported();

private:
    // All paths lie under m_dir, which init() replaces, so they are valid only within a single
    // test function or data row.
    QString path(const QString& rel) const { return m_dir->filePath(rel); }
    QString install() const { return path(QStringLiteral("install")); }
    QString work() const { return path(QStringLiteral("work")); }
    QString archive() const { return path(QStringLiteral("work/update.zip")); }
    // The check returns from this helper only; a failed write is recorded and the calling test
    // goes on.
    void put(const QString& rel, const QByteArray& data)
    {
        QVERIFY(testutil::writeFile(install() + "/" + rel, data));
    }

    // Lives as long as the test object, apart from m_dir, so the key pair made once in
    // initTestCase() survives the change of folder before each test.
    QTemporaryDir m_keys;
    QString m_private, m_public;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestUpdaterInstall::initTestCase()
{
    QVERIFY(testutil::makeKeyPair(m_keys.path(), &m_private, &m_public));
}

void TestUpdaterInstall::init()
{
    // Assigning the new folder destroys the old QTemporaryDir, which removes what the previous
    // test left behind. Only install and work are created; the "data" folder for the journal is
    // left to the Installer.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(install()));
    QVERIFY(QDir().mkpath(work()));
}

void TestUpdaterInstall::entryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("file") << "a.txt" << true;
    QTest::newRow("nested") << "bin/lib/a.so" << true;
    // One trailing slash marks a folder and is not taken for an empty segment, whereas the double
    // slash in "bin//a" is refused.
    QTest::newRow("folder") << "bin/" << true;
    QTest::newRow("own folder") << "_Renewel_/Renewel" << true;
    QTest::newRow("dots inside a name") << "a..b" << true;
    QTest::newRow("parent") << "../evil" << false;
    QTest::newRow("inner parent") << "bin/../../evil" << false;
    QTest::newRow("dot segment") << "./a" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive letter") << "C:/evil" << false;
    // Even without a slash after the colon a drive letter is refused, as "c:evil" would name a
    // file relative to that drive's current folder on Windows.
    QTest::newRow("drive relative") << "c:evil" << false;
    // Any use of a backslash is refused, even where no ".." is involved.
    QTest::newRow("backslash") << "bin\\a" << false;
    QTest::newRow("empty segment") << "bin//a" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUpdaterInstall::entryNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(isSafeEntryName(name), safe);
}

// Rows with mode 0 are refused for their name alone. The others have a harmless name and a Unix
// mode whose upper bits mark something other than a regular file or folder, for example 0120000
// for a symbolic link in 0120777.
void TestUpdaterInstall::hostileArchives_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("mode");
    QTest::newRow("parent") << "../evil.txt" << 0u;
    QTest::newRow("inner parent") << "a/../../evil.txt" << 0u;
    QTest::newRow("absolute") << "/tmp/evil.txt" << 0u;
    QTest::newRow("drive letter") << "C:/evil.txt" << 0u;
    QTest::newRow("backslash") << "..\\evil.txt" << 0u;
    QTest::newRow("symbolic link") << "link" << 0120777u;
    QTest::newRow("fifo") << "fifo" << 0010644u;
    QTest::newRow("character device") << "device" << 0020666u;
    QTest::newRow("block device") << "disk" << 0060660u;
    QTest::newRow("socket") << "socket" << 0140777u;
}

void TestUpdaterInstall::hostileArchives()
{
    QFETCH(QString, name);
    QFETCH(quint32, mode);
    // The good entry comes first, so the check has to read past it and name the second one. The
    // content "/etc/passwd" serves as the link target in the symbolic link row.
    QVERIFY(testutil::writeZip(archive(), {{QStringLiteral("good.txt"), "ok"}, {name, "/etc/passwd", mode}}));
    QString bad;
    QVERIFY(!checkArchiveEntries(archive(), &bad));
    QCOMPARE(bad, name);

    // Even unchecked, unpacking stops at such an entry.
    Installer inst(install(), archive(), QString());
    // The return value is tested only in the rows with mode 0, that is, those with a bad name. The
    // checks below for stray files apply to every row.
    QVERIFY(!inst.unzipUpdate(work() + "/new") || mode != 0);
    // Seen from work/new, both "../evil.txt" and "a/../../evil.txt" would land in work; the next
    // line looks one level higher.
    QVERIFY(!QFile::exists(work() + "/evil.txt"));
    QVERIFY(!QFile::exists(path(QStringLiteral("evil.txt"))));
}

void TestUpdaterInstall::signature_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("valid");
    QTest::newRow("intact") << "" << true;
    QTest::newRow("archive altered") << "archive" << false;
    QTest::newRow("signature altered") << "signature" << false;
    QTest::newRow("signature cut") << "cut" << false;
    QTest::newRow("no signature") << "missing" << false;
    QTest::newRow("other key") << "otherkey" << false;
    QTest::newRow("not an RSA key") << "ed25519" << false;
}

void TestUpdaterInstall::signature()
{
    QFETCH(QString, damage);
    QFETCH(bool, valid);
    // Signed while intact; each branch below then damages exactly one thing, so a refusal can have
    // only that cause.
    QVERIFY(testutil::writeZip(archive(), {{QStringLiteral("a.txt"), QByteArray(100000, 'a')}}));
    QVERIFY(testutil::signFile(m_private, archive()));
    const QString sig = signaturePathFor(archive());
    QByteArray key = testutil::readFile(m_public);

    if (damage == QLatin1String("archive")) {
        QByteArray data = testutil::readFile(archive());
        // Flips a single bit in the middle and leaves the size as it was, so a check of the length
        // alone would not notice.
        data[data.size() / 2] = char(data[data.size() / 2] ^ 1);
        QVERIFY(testutil::writeFile(archive(), data));
    } else if (damage == QLatin1String("signature")) {
        QByteArray s = testutil::readFile(sig);
        s[10] = char(s[10] ^ 0x40);
        QVERIFY(testutil::writeFile(sig, s));
    } else if (damage == QLatin1String("cut")) {
        QVERIFY(testutil::writeFile(sig, testutil::readFile(sig).left(100)));
    } else if (damage == QLatin1String("missing")) {
        QVERIFY(QFile::remove(sig));
    } else if (damage == QLatin1String("otherkey")) {
        QString priv, pub;
        // The new pair goes into this test's own folder and leaves the shared one alone. The
        // archive stays signed with the first key while the second is used to verify it.
        QVERIFY(testutil::makeKeyPair(path(QString()), &priv, &pub));
        key = testutil::readFile(pub);
    } else if (damage == QLatin1String("ed25519")) {
        // Produces a well-formed public key of a different algorithm. The first process makes the
        // private key and the second turns it into its public half.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/openssl"),
                {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519")});
        QVERIFY(p.waitForFinished());
        QProcess pub;
        pub.start(QStringLiteral("/usr/bin/openssl"), {QStringLiteral("pkey"), QStringLiteral("-pubout")});
        QVERIFY(pub.waitForStarted());
        pub.write(p.readAllStandardOutput());
        // openssl reads its input to the end, so without closing the channel it would keep waiting
        // and never write the key.
        pub.closeWriteChannel();
        QVERIFY(pub.waitForFinished());
        key = pub.readAllStandardOutput();
        // Makes sure a real key came out; otherwise the row would pass merely because the key was
        // empty.
        QVERIFY(key.contains("PUBLIC KEY"));
    }
    QString why;
    QCOMPARE(verifyArchiveSignature(archive(), sig, key, &why), valid);
    // A reason is given exactly when the check fails.
    QCOMPARE(why.isEmpty(), valid);
}

void TestUpdaterInstall::folderEntryOverExistingFolder()
{
    QVERIFY(QDir().mkpath(install() + "/bin"));
    put(QStringLiteral("keep.txt"), "keep");
    const auto before = testutil::snapshot(install());
    QVERIFY(testutil::writeZip(archive(), {{QStringLiteral("bin/"), {}},
                                           {QStringLiteral("bin/a.dll"), "new"},
                                           {QStringLiteral("deep/er/b.dat"), "b"}}));
    Installer inst(install(), archive(), QString());
    QVERIFY(inst.backupFiles(work() + "/old"));
    QCOMPARE(inst.replacedEntries(), QStringList{QStringLiteral("bin/")});
    // The archive does not list "deep/" or "deep/er/"; they are worked out from the path of b.dat.
    // Each parent stands before its children, and "bin/" is missing here because it already
    // existed and counts as replaced.
    QCOMPARE(inst.addedEntries(), (QStringList{QStringLiteral("bin/a.dll"), QStringLiteral("deep/"),
                                               QStringLiteral("deep/er/"), QStringLiteral("deep/er/b.dat")}));
    QVERIFY(QFileInfo(work() + "/old/bin").isDir());
    QVERIFY(inst.unzipUpdate(work() + "/new"));
    QString failed;
    QVERIFY(inst.copyNewFiles(work() + "/new", failed));
    QCOMPARE(testutil::readFile(install() + "/bin/a.dll"), QByteArray("new"));
    QCOMPARE(testutil::readFile(install() + "/deep/er/b.dat"), QByteArray("b"));

    QStringList notRestored;
    QVERIFY(inst.rollbackUpdate(work() + "/old", &notRestored));
    QVERIFY(notRestored.isEmpty());
    // Rollback must keep the old, empty bin folder, yet remove a.dll from it and the whole "deep"
    // tree.
    QCOMPARE(testutil::snapshot(install()), before);
}

// ZIP files need not list a folder before its content. With x/y/z.txt first, copying has to create
// x and x/y on its own, and rollback must still empty each folder before removing it, whatever the
// archive's order.
void TestUpdaterInstall::foldersListedAfterTheirFiles()
{
    put(QStringLiteral("keep.txt"), "keep");
    const auto before = testutil::snapshot(install());
    QVERIFY(testutil::writeZip(
        archive(),
        {{QStringLiteral("x/y/z.txt"), "z"}, {QStringLiteral("x/y/"), {}}, {QStringLiteral("x/"), {}}}));
    Installer inst(install(), archive(), QString());
    QVERIFY(inst.backupFiles(work() + "/old"));
    QVERIFY(inst.unzipUpdate(work() + "/new"));
    QString failed;
    QVERIFY(inst.copyNewFiles(work() + "/new", failed));
    QCOMPARE(testutil::readFile(install() + "/x/y/z.txt"), QByteArray("z"));
    QStringList notRestored;
    QVERIFY2(inst.rollbackUpdate(work() + "/old", &notRestored), qPrintable(notRestored.join(',')));
    QCOMPARE(testutil::snapshot(install()), before);
}

void TestUpdaterInstall::failedCopyIsRolledBack()
{
    put(QStringLiteral("one.txt"), "old one");
    put(QStringLiteral("two.txt"), "old two");
    // A folder that is not empty cannot be overwritten by the archive's file of the same name,
    // which makes the copy fail halfway through.
    put(QStringLiteral("blocked/inner.txt"), "a folder where the archive has a file");
    put(QStringLiteral("five.txt"), "old five");
    QFile::setPermissions(install() + "/two.txt", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto before = testutil::snapshot(install());

    QVERIFY(testutil::writeZip(archive(), {{QStringLiteral("one.txt"), "new one"},
                                           {QStringLiteral("two.txt"), "new two"},
                                           {QStringLiteral("blocked"), "file"},
                                           {QStringLiteral("added/four.txt"), "four"},
                                           {QStringLiteral("five.txt"), "new five"}}));
    Installer inst(install(), archive(), QString());
    QVERIFY(inst.backupFiles(work() + "/old"));
    QVERIFY(inst.unzipUpdate(work() + "/new"));
    QString failed;
    QVERIFY(!inst.copyNewFiles(work() + "/new", failed));
    QCOMPARE(failed, QStringLiteral("blocked"));
    // Shows that the failure came after a file had been replaced, so the rollback below has real
    // work to do.
    QCOMPARE(testutil::readFile(install() + "/one.txt"), QByteArray("new one"));

    QVERIFY(inst.rollbackUpdate(work() + "/old"));
    QCOMPARE(testutil::snapshot(install()), before);
}

void TestUpdaterInstall::deleteLists()
{
    put(QStringLiteral("obsolete.txt"), "x");
    put(QStringLiteral("full/still.txt"), "x");
    QVERIFY(QDir().mkpath(install() + "/empty/inner"));
    put(QStringLiteral("a.txt"), "a");
    const auto before = testutil::snapshot(install());
    QVERIFY(testutil::writeZip(archive(), {{QStringLiteral("a.txt"), "b"}}));

    Installer inst(install(), archive(), QString());
    // Names that are missing on disk, lead outside the installation or are empty are passed over
    // without an error and leave no trace in the backup lists.
    inst.setDeleteLists(
        {QStringLiteral("obsolete.txt"), QStringLiteral("missing.txt"), QStringLiteral("../x")},
        {QStringLiteral("full"), QStringLiteral("empty/inner"), QString()});
    QVERIFY(inst.backupFiles(work() + "/old"));
    QCOMPARE(inst.deletedFileBackups(), QStringList{QStringLiteral("obsolete.txt")});
    QCOMPARE(inst.deletedFolderBackups(),
             (QStringList{QStringLiteral("full"), QStringLiteral("empty/inner")}));
    QVERIFY(QFileInfo(work() + "/old/full").isDir());
    // Listed folders are backed up without their content, since deletion removes them only when
    // they are empty.
    QVERIFY(!QFile::exists(work() + "/old/full/still.txt"));
    QVERIFY(inst.unzipUpdate(work() + "/new"));
    QString failed;
    QVERIFY(inst.copyNewFiles(work() + "/new", failed));
    // Succeeds although "full" has to stay: a folder that still holds files is not an error.
    QVERIFY(inst.deleteListedFiles());
    QVERIFY(!QFile::exists(install() + "/obsolete.txt"));
    QVERIFY(QFile::exists(install() + "/full/still.txt"));
    // Once empty/inner is gone its parent is empty too and goes with it.
    QVERIFY(!QFile::exists(install() + "/empty"));
    // An empty folder entry appended to the installation path would name the installation itself,
    // so this guards the empty string in the list.
    QVERIFY(QFileInfo(install()).isDir());

    QVERIFY(inst.rollbackUpdate(work() + "/old"));
    QCOMPARE(testutil::snapshot(install()), before);
}

// The updater replaces itself only when the archive's _Renewel_ folder holds exactly one file and
// that file is named Renewel. With a second file or another name the old program stays, although
// the rest of the update goes in.
void TestUpdaterInstall::selfReplacement_data()
{
    QTest::addColumn<QStringList>("selfEntries");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("one own file") << QStringList{QStringLiteral("_Renewel_/Renewel")} << true;
    QTest::newRow("two own files") << QStringList{QStringLiteral("_Renewel_/Renewel"),
                                                  QStringLiteral("_Renewel_/x")}
                                   << false;
    QTest::newRow("another name") << QStringList{QStringLiteral("_Renewel_/Other")} << false;
}

void TestUpdaterInstall::selfReplacement()
{
    QFETCH(QStringList, selfEntries);
    QFETCH(bool, replaced);
    put(QStringLiteral("Renewel"), "old self");
    const auto before = testutil::snapshot(install());
    QList<ZipEntry> entries{{QStringLiteral("_Renewel_/"), {}}, {QStringLiteral("a.txt"), "a"}};
    for (const QString& e : selfEntries)
        entries.append({e, "new self", 0100755});
    QVERIFY(testutil::writeZip(archive(), entries));

    Installer inst(install(), archive(), QString());
    QVERIFY(inst.backupFiles(work() + "/old"));
    // This folder exists only in the archive as a carrier for the new program, so it must neither
    // be recorded as added nor appear in the installation.
    QVERIFY(!inst.addedEntries().contains(QStringLiteral("_Renewel_/")));
    QVERIFY(inst.unzipUpdate(work() + "/new"));
    QString failed;
    QVERIFY(inst.copyNewFiles(work() + "/new", failed));
    QVERIFY(!QFile::exists(install() + "/_Renewel_"));
    QCOMPARE(testutil::readFile(install() + "/Renewel"),
             replaced ? QByteArray("new self") : QByteArray("old self"));
    // The old program is kept beside the new one under the name Renewel-old. Where nothing was
    // replaced that file does not exist and reads as empty.
    QCOMPARE(testutil::readFile(install() + "/Renewel-old"),
             replaced ? QByteArray("old self") : QByteArray());

    QVERIFY(inst.rollbackUpdate(work() + "/old"));
    // Covers Renewel-old as well: rollback puts the old program back under its own name and leaves
    // no second copy.
    QCOMPARE(testutil::snapshot(install()), before);
}

void TestUpdaterInstall::unpackKeepsModeAndTime()
{
    QVERIFY(testutil::writeZip(archive(), {{QStringLiteral("bin/tool"), "#!/bin/sh\n", 0100755},
                                           {QStringLiteral("doc.txt"), QByteArray(300000, 'd')}}));
    Installer inst(install(), archive(), QString());
    QList<QPair<qint64, qint64>> progress;
    Installer::Hooks hooks;
    hooks.progress = [&progress](qint64 done, qint64 total) { progress.append({done, total}); };
    inst.setHooks(hooks);
    QVERIFY(inst.unzipUpdate(work() + "/new"));
    const QFileInfo tool(work() + "/new/bin/tool");
    QVERIFY(tool.isExecutable());
    QVERIFY(qAbs(tool.lastModified().secsTo(QDateTime::currentDateTime())) < 120);
    QCOMPARE(QFileInfo(work() + "/new/doc.txt").size(), qint64(300000));
    QVERIFY(!progress.isEmpty());
    // Progress counts unpacked bytes over the whole archive: 10 for the script line plus 300000
    // for doc.txt. The last call must report the full total.
    QCOMPARE(progress.last(), qMakePair(qint64(300010), qint64(300010)));
}

void TestUpdaterInstall::unpackTargetBlocked_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("cancel") << false;
    QTest::newRow("retry fails again") << true;
}

void TestUpdaterInstall::unpackTargetBlocked()
{
    QFETCH(bool, retry);
    QVERIFY(testutil::writeZip(archive(), {{QStringLiteral("x.txt"), "x"}}));
    // A folder with the entry's name stands in the way, so opening the target file fails at each
    // attempt.
    QVERIFY(QDir().mkpath(work() + "/new/x.txt"));
    Installer inst(install(), archive(), QString());
    QStringList asked, reported;
    Installer::Hooks hooks;
    hooks.askRetry = [&](const QString& e) {
        asked.append(e);
        return retry;
    };
    hooks.reportOpenFailed = [&](const QString& e) { reported.append(e); };
    inst.setHooks(hooks);
    QVERIFY(!inst.unzipUpdate(work() + "/new"));
    // The question comes once even if the answer is to retry; a second failure goes to
    // reportOpenFailed and does not ask again. After a cancel nothing is reported, as the user
    // already knows.
    QCOMPARE(asked, QStringList{QStringLiteral("x.txt")});
    QCOMPARE(reported, retry ? QStringList{QStringLiteral("x.txt")} : QStringList());
}

void TestUpdaterInstall::journalRecovery_data()
{
    QTest::addColumn<bool>("changesBegun");
    QTest::newRow("killed while copying in") << true;
    QTest::newRow("killed while backing up") << false;
}

void TestUpdaterInstall::journalRecovery()
{
    QFETCH(bool, changesBegun);
    put(QStringLiteral("Renewel"), "old self");
    put(QStringLiteral("a.txt"), "old a");
    put(QStringLiteral("gone.txt"), "deleted by the update");
    const auto before = testutil::snapshot(install());
    QVERIFY(testutil::writeZip(archive(), {{QStringLiteral("a.txt"), "new a"},
                                           {QStringLiteral("n/b.txt"), "b"},
                                           {QStringLiteral("_Renewel_/Renewel"), "new self"}}));
    const QString journal = path(QStringLiteral("data/install.journal"));
    {
        Installer inst(install(), archive(), journal);
        inst.setDeleteLists({QStringLiteral("gone.txt")}, {});
        QVERIFY(inst.backupFiles(work() + "/old"));
        // The journal is on disk as soon as the backup is made, before anything in the
        // installation changes.
        QVERIFY(QFile::exists(journal));
        if (changesBegun) {
            QVERIFY(inst.unzipUpdate(work() + "/new"));
            // Marks in the journal the point after which recovery must restore files. Before it
            // the installation is still untouched and recovery only throws the backup away, so the
            // call has to come ahead of the first copy.
            QVERIFY(inst.beginChanges());
            QString failed;
            QVERIFY(inst.copyNewFiles(work() + "/new", failed));
            QVERIFY(inst.deleteListedFiles());
            // Proves that the installation really changed; otherwise the comparison after recovery
            // would show nothing.
            QVERIFY(testutil::snapshot(install()) != before);
        }
        // The process dies here: no finish, no clean-up.
    }
    QStringList notRestored;
    // Static, and given only the journal's path, so all it needs about folders and files has to
    // come from the journal itself.
    const Installer::Recovery r = Installer::recoverInterrupted(journal, &notRestored);
    QCOMPARE(r, changesBegun ? Installer::Recovery::RolledBack : Installer::Recovery::Cleaned);
    QVERIFY(notRestored.isEmpty());
    QCOMPARE(testutil::snapshot(install()), before);
    QVERIFY(!QFile::exists(journal));
    QVERIFY(!QFile::exists(work() + "/old"));
    // A successful recovery removes its journal, so a second call finds nothing to do.
    QCOMPARE(Installer::recoverInterrupted(journal), Installer::Recovery::Nothing);

    // A journal that cannot be trusted is left for a person to look at.
    QVERIFY(testutil::writeFile(journal, "{\"phase\":\"install\",\"install\":\"/x\",\"backup\":\"/y\","
                                         "\"replaced\":[\"../../etc/passwd\"]}"));
    QCOMPARE(Installer::recoverInterrupted(journal), Installer::Recovery::Failed);
    QVERIFY(QFile::exists(journal));
}

void TestUpdaterInstall::lostBackupIsReported()
{
    put(QStringLiteral("a.txt"), "old a");
    put(QStringLiteral("b.txt"), "old b");
    QVERIFY(testutil::writeZip(archive(),
                               {{QStringLiteral("a.txt"), "new a"}, {QStringLiteral("b.txt"), "new b"}}));
    const QString journal = path(QStringLiteral("data/install.journal"));
    {
        Installer inst(install(), archive(), journal);
        QVERIFY(inst.backupFiles(work() + "/old"));
        QVERIFY(inst.unzipUpdate(work() + "/new"));
        QVERIFY(inst.beginChanges());
        QString failed;
        QVERIFY(inst.copyNewFiles(work() + "/new", failed));
    }
    // With this backup gone a.txt cannot be restored. Recovery must carry on with b.txt and not
    // stop at the first loss.
    QVERIFY(QFile::remove(work() + "/old/a.txt"));

    QStringList notRestored;
    QCOMPARE(Installer::recoverInterrupted(journal, &notRestored), Installer::Recovery::Failed);
    QCOMPARE(notRestored, QStringList{QStringLiteral("a.txt")});
    QCOMPARE(testutil::readFile(install() + "/b.txt"), QByteArray("old b"));
    // What is left of the backup and the journal stay for another try.
    QVERIFY(QFile::exists(journal));
    // The file was restored above and is still in the backup, so restoring copies and does not
    // move.
    QVERIFY(QFile::exists(work() + "/old/b.txt"));
}

void TestUpdaterInstall::removeDirTakesHiddenFiles()
{
    put(QStringLiteral("t/.hidden"), "h");
    // QDir skips hidden entries unless told otherwise; if removeDir() missed one, the folder would
    // not be empty and could not be removed.
    put(QStringLiteral("t/sub/.deeper/x"), "x");
    QVERIFY(Installer::removeDir(install() + "/t"));
    QVERIFY(!QFile::exists(install() + "/t"));
    // A folder that does not exist counts as removed.
    QVERIFY(Installer::removeDir(install() + "/missing"));
}

void TestUpdaterInstall::executeFiles()
{
    // Writes each argument on a line of its own into a file in the current folder. Finding that
    // file in the installation later shows both how the parameters were split and that the program
    // was started there.
    const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$PWD/$(basename \"$0\").out\"\n";
    put(QStringLiteral("first.sh"), script);
    put(QStringLiteral("second.sh"), script);
    for (const char* f : {"first.sh", "second.sh"})
        QFile::setPermissions(install() + "/" + f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Stands for the question whether the archive brought a program; here the answer is yes for
    // every name.
    const auto all = [](const QString&) { return true; };

    // A missing first program stops the walk before the second.
    QCOMPARE(
        runExecuteFiles(install(), {QStringLiteral("nothere"), QStringLiteral("second.sh")}, {{}, {}}, all),
        0);
    // So does one the archive did not bring.
    QCOMPARE(
        runExecuteFiles(install(), {QStringLiteral("first.sh")}, {{}}, [](const QString&) { return false; }),
        0);
    // A name leading outside the installation is skipped and the walk goes on, unlike a missing
    // program, which ends it. The result counts the programs started, here 1. Parameters are split
    // at blanks with quotes respected and no shell in between, so ";rm" arrives as plain text.
    QCOMPARE(runExecuteFiles(install(), {QStringLiteral("../first.sh"), QStringLiteral("first.sh")},
                             {{}, QStringLiteral("--flag \"two words\" ;rm")}, all),
             1);
    QTRY_VERIFY(QFile::exists(install() + "/first.sh.out"));
    // The program runs on its own and the shell creates the file before printf fills it, so the
    // content needs a wait of its own.
    QTRY_COMPARE(testutil::readFile(install() + "/first.sh.out"), QByteArray("--flag\ntwo words\n;rm\n"));
    QVERIFY(!QFile::exists(install() + "/second.sh.out"));
}

void TestUpdaterInstall::mainProgramStart()
{
    // The braces send the working folder and the arguments into one file, placed beside the script
    // whatever the current folder is.
    put(QStringLiteral("Vistrel"),
        "#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > \"$(dirname \"$0\")/started\"\n");
    QFile::setPermissions(install() + "/Vistrel", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const LaunchResult ok = startMainProgram(install(), QStringLiteral("Vistrel"));
    QVERIFY(ok.ok);
    // The temporary folder may be reached through a symbolic link, hence the canonical path for
    // comparison with pwd. The single argument tells that the program was started by the updater's
    // own call.
    QTRY_COMPARE(testutil::readFile(install() + "/started"),
                 QDir(install()).canonicalPath().toUtf8() + "\n/noAutoUpdate\n");

    const LaunchResult missing = startMainProgram(install(), QStringLiteral("Nothing"));
    QVERIFY(!missing.ok);
    // Error 2 is the system's "no such file or directory" on Linux.
    QCOMPARE(missing.errorCode, 2);
    QVERIFY(!missing.systemText.isEmpty());
}

void TestUpdaterInstall::registrationIsReported()
{
    QString failed;
    // An empty list succeeds without starting anything.
    QVERIFY(registerServers(install(), {}, {}, &failed).ok);
    const LaunchResult r =
        registerServers(install(), {QStringLiteral("../x"), QStringLiteral("srv.so")}, {}, &failed);
    QVERIFY(!r.ok);
    // "../x" is skipped and not reported as the failure; the name returned is that of the first
    // entry actually tried, which does not exist here. The parameter list may be shorter than the
    // list of files.
    QCOMPARE(failed, QStringLiteral("srv.so"));
    QVERIFY(r.errorCode != 0);
}

// Runs without a GUI application object, so these tests need no display.
QTEST_GUILESS_MAIN(TestUpdaterInstall)
#include "tst_updater_install.moc"
