// An update killed while it replaces the program's files, on a copy of the
// program installed in a temporary prefix: the next start of Vistrel, before
// anything else, has the updater put the old files back, says so, and goes
// on. The tree is checked file by file against the sums of the version it
// had.

#include "DesktopSession.h"

#include "tests/updater/UpdaterTestUtil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

namespace
{

// Every file below root by its path and the SHA-256 of its bytes.
QMap<QString, QByteArray> sums(const QString& root)
{
    QMap<QString, QByteArray> out;
    // Hidden and system entries are listed too, so a dot file left behind under root changes the
    // map like any other file.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // A file that cannot be opened gets no entry, so one that was read for an earlier map
        // makes the two maps differ.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(&f);
        // The key is relative to root, for example "bin/data/part000.bin" for the prefix. Two maps
        // are equal only if they hold the same paths with the same bytes; times and permissions do
        // not count.
        out.insert(QDir(root).relativeFilePath(path), h.result().toHex());
    }
    return out;
}

// Copies the tree below from into to and stops with false at the first failure, leaving what was
// copied so far. QFile::copy neither makes folders nor overwrites, so folders are made as they are
// met and the files must not exist in the target yet. A link to a file arrives as a full file.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    if (!QDir().mkpath(to))
        return false;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (QFileInfo(path).isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

// The same seed gives the same bytes, and different seeds tell the old files from the new. The
// buffer is filled in 32-bit words, so size must be a multiple of 4: 4096 bytes are 1024 words.
QByteArray noise(int size, quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray b(size, Qt::Uninitialized);
    g.fillRange(reinterpret_cast<quint32*>(b.data()), size / 4);
    return b;
}

// 300 files of 160 KiB are 48000 KiB, about 47 MiB to replace, which leaves time for the kill to
// land between the first file and the last. The three-digit names keep one width up to 1000 files.
constexpr int kFiles = 300;
constexpr int kFileSize = 160 * 1024;

} // namespace

class TestDesktopUpdateRecovery : public QObject
{
    Q_OBJECT

private slots:
    // Runs as one sequence in which each stage needs the one before: install and sum the tree,
    // prepare a signed update, kill the updater midway, then start the program and compare the
    // tree with the first sums.
    void killedInstallIsPutRightAtStart()
    {
        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        const QString prefix = desk.path(QStringLiteral("opt/vistrel"));
        const QString bin = prefix + QStringLiteral("/bin");
        const QFileInfo program(QStringLiteral(VISTREL_PROGRAM));
        const QString buildBin = program.absolutePath();

        // The installed copy: the programs with their language files and
        // libraries, and a data folder of the size of a real one.
        QVERIFY(QDir().mkpath(bin));
        for (const char* name : {"Vistrel", "Renewel"}) {
            QVERIFY(QFile::copy(buildBin + QLatin1Char('/') + QLatin1String(name),
                                bin + QLatin1Char('/') + QLatin1String(name)));
        }
        QVERIFY(copyTree(buildBin + QStringLiteral("/Language"), bin + QStringLiteral("/Language")));
        // A build without a lib folder beside its bin folder is accepted, and the prefix then has
        // none either.
        if (QFileInfo(buildBin + QStringLiteral("/../lib")).isDir())
            QVERIFY(copyTree(buildBin + QStringLiteral("/../lib"), prefix + QStringLiteral("/lib")));
        for (int i = 0; i < kFiles; ++i)
            QVERIFY(
                testutil::writeFile(bin + QStringLiteral("/data/part%1.bin").arg(i, 3, 10, QLatin1Char('0')),
                                    noise(kFileSize, 1000 + i)));
        // Taken once the whole prefix is in place and before any program runs from it; the later
        // comparisons all rest on this map.
        const QMap<QString, QByteArray> installed = sums(prefix);

        // The next version: every data file new, and some files more.
        QTemporaryDir keys;
        QString privateKey, publicKey;
        QVERIFY(testutil::makeKeyPair(keys.path(), &privateKey, &publicKey));
        const QString work = desk.path(QStringLiteral("home/.local/share/Vistrel/Update"));
        QVERIFY(QDir().mkpath(work));
        QList<testutil::ZipEntry> entries;
        // Entry names are relative to the bin folder. Seeds start at 5000 instead of 1000, so
        // part000.bin has other bytes than the installed one, which the kill below relies on.
        for (int i = 0; i < kFiles; ++i)
            entries.append({QStringLiteral("data/part%1.bin").arg(i, 3, 10, QLatin1Char('0')),
                            noise(kFileSize, 5000 + i)});
        // These names are not in the installed tree, so putting the old files back must also
        // remove any of them already written, or the final comparison fails.
        for (int i = 0; i < 20; ++i)
            entries.append({QStringLiteral("data/added%1.bin").arg(i), noise(4096, 9000 + i)});
        QVERIFY(testutil::writeZip(work + QStringLiteral("/update.zip"), entries));
        // The signature covers the finished archive, so it comes after writeZip; the matching
        // public key is named in Renewel.ini below.
        QVERIFY(testutil::signFile(privateKey, work + QStringLiteral("/update.zip")));
        QVERIFY(testutil::writeFile(work + QStringLiteral("/UpdateVersion.inf"),
                                    "[Update]\nNewVersion=2.0\n[UpdateFile]\nFileName=update.zip\n"));
        const QString ini = work + QStringLiteral("/AutoUpdate.ini");
        // The test starts no server at the address given, so the update has to come from the
        // archive already in the work folder. BackgroudDownloadVersion repeats the 2.0 of
        // NewVersion in UpdateVersion.inf; change them together.
        QVERIFY(testutil::writeFile(
            ini, "\xEF\xBB\xBF[AutoUpdate]\r\nManagerParam1=http://127.0.0.1:9/up/\r\nManagerParam2=" +
                     work.toUtf8() +
                     "\r\nManagerParam3=Line\r\nManagerParam4=Vistrel\r\nManagerParam5=\r\n"
                     "ManagerParam6=Linux\r\nManagerParam7=1.0\r\nManagerParam8=" +
                     bin.toUtf8() +
                     "/\r\nManagerParam9=Vistrel\r\nManagerParam10=ENU\r\n"
                     "BackgroudDownload=true\r\nBackgroudDownloadVersion=2.0\r\n"));
        QVERIFY(testutil::writeFile(desk.path(QStringLiteral("home/.config/Vistrel/Renewel.ini")),
                                    "[Renewel]\nUpdatePublicKeyFile=" + publicKey.toUtf8() +
                                        "\nMainProgramExitTimeout=2\n"));

        // The updater installs the waiting archive and is killed as soon as
        // it has begun to replace the program's files.
        const QString journal =
            desk.path(QStringLiteral("home/.local/share/Vistrel/Renewel/install.journal"));
        QProcess renewel;
        QProcessEnvironment env = desk.environment();
        env.insert(QStringLiteral("RENEWEL_NONINTERACTIVE"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        renewel.setProcessEnvironment(env);
        renewel.start(bin + QStringLiteral("/Renewel"), {ini});
        QVERIFY(renewel.waitForStarted());
        const QString first = bin + QStringLiteral("/data/part000.bin");
        // The key must have the form that sums() gives. A wrong one would yield an empty value,
        // which every hash differs from, and the kill would no longer wait for a replaced file.
        const QByteArray firstOld = installed.value(QStringLiteral("bin/data/part000.bin"));
        bool killed = false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 120000 && renewel.state() != QProcess::NotRunning) {
            // Two signs are needed before the kill: the journal mentions the install, and the
            // first data file no longer has its old bytes.
            if (testutil::readFile(journal).contains("\"install\"")) {
                QFile f(first);
                QCryptographicHash h(QCryptographicHash::Sha256);
                // A file half written already has another hash and counts as begun. If it is
                // absent for a moment, the open fails and the next round looks again.
                if (f.open(QIODevice::ReadOnly) && h.addData(&f) && h.result().toHex() != firstOld) {
                    ::kill(pid_t(renewel.processId()), SIGKILL);
                    // SIGKILL cannot be caught, so the updater gets no chance to tidy up. The flag
                    // stays false if the loop ends any other way, and the check below then stops
                    // the test.
                    killed = true;
                    break;
                }
            }
            QThread::usleep(500);
        }
        VERIFY_KEEPING(killed, qPrintable(QString::fromUtf8(renewel.readAllStandardError())));
        // The updater must be gone before the tree is summed, or files could still change during
        // the reading.
        QVERIFY(renewel.waitForFinished(10000));
        const QMap<QString, QByteArray> mixed = sums(prefix);
        // Shows that the kill really left a changed tree; without this, the later match could pass
        // with nothing to restore.
        QVERIFY(mixed != installed);
        QVERIFY(QFileInfo::exists(journal));

        // Vistrel starts from the prefix: it says the files were put back,
        // and then the start goes on.
        VERIFY_KEEPING(desk.launchProgram(bin + QStringLiteral("/Vistrel"), {}), qPrintable(desk.error()));
        QString box;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               for (const QString& id : desk.programWindows())
                                   if (desk.windowName(id) == QLatin1String("Update"))
                                       box = id;
                               return !box.isEmpty();
                           },
                           120000, 250),
                       qPrintable(desk.keepGrab("update-recovery-no-message") + "\n" +
                                  desk.programOutput().right(3000)));
        QVERIFY(desk.waitForIdle());
        desk.keepGrab(QStringLiteral("update-recovery-message"));
        QVERIFY(desk.programOutput().contains(QLatin1String("put back as they were")));
        // Compared while the message box is still open, so the files must be back before the user
        // answers it. A missing, altered or added file each breaks the match.
        QCOMPARE(sums(prefix), installed);
        QVERIFY(!QFileInfo::exists(journal));
        // Waits until the box is active, so that the Return goes to it and not to another window.
        QVERIFY(desk.xdotool({"windowactivate", "--sync", box}));
        QVERIFY(desk.key(QStringLiteral("Return")));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.keepGrab("update-recovery-no-window")));
        QVERIFY(desk.programRunning());
        desk.signalProgram(SIGTERM);
        QVERIFY(desk.waitForExit(30000));
        // After the normal run and exit only the number of files is compared; their bytes were
        // checked while the box was open.
        QCOMPARE(sums(prefix).size(), installed.size());
    }
};

QTEST_MAIN(TestDesktopUpdateRecovery)
#include "tst_desktop_update_recovery.moc"
