/*
 * Tries the iUtil helpers that reach outside the program: deleting and finding files, looking for
 * processes, drawing SVG, looking up screens and choosing a file dialog's start. Tests that need
 * files build them with touch() in a QTemporaryDir of their own, which is removed when the slot
 * returns, so no test depends on another. The process test needs /bin/sleep and symbolic links.
 * The pixmap and screen tests need the GUI application that QTEST_MAIN creates.
 */
#include <QtTest>

#include <QScreen>

#include <thread>

#include "core/util/iUtil.h"

namespace
{

// Makes the missing parent folders first, because opening a file does not. A failed QVERIFY2 marks
// the test as failed but returns only from this function, not from the calling test.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write("x");
}

// QFileInfo::exists follows links and is false for a dangling one. The second check still reports
// such a link, so a leftover link cannot pass as removed.
bool exists(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace

class TestUtilFiles : public QObject
{
    Q_OBJECT
private slots:
    void removeDirKeepsOrRemovesTop();
    void removeDirMissingFolder();
    void removeDirDoesNotFollowLinks();
    void removeImageFilesMatchesSuffixes();
    void videoFileList();
    void findFileWait_data();
    void findFileWait();
    void findFileWaitSeesLateFile();
    void findFileWaitTakesNameLiterally();
    void findOrKillProcess();
    void svgPixmap();
    void screenLookup();
    void fileDialogStartsWhereAFolderExists();
};

// The second argument names a folder to keep: when it equals the first, the folder is emptied but
// stays; with another path the folder goes too.
void TestUtilFiles::removeDirKeepsOrRemovesTop()
{
    QTemporaryDir tmp;
    const QString p = tmp.path() + "/work";
    touch(p + "/a.txt");
    touch(p + "/sub/deeper/b.jpg");
    QVERIFY(iUtil::RemoveDir(p, p));
    QVERIFY(QFileInfo(p).isDir());
    QVERIFY(QDir(p).isEmpty());

    touch(p + "/sub/c.txt");
    QVERIFY(iUtil::RemoveDir(p, tmp.path() + "/other"));
    QVERIFY(!exists(p));
}

void TestUtilFiles::removeDirMissingFolder()
{
    QTemporaryDir tmp;
    QVERIFY(!iUtil::RemoveDir(tmp.path() + "/missing", QString()));
}

void TestUtilFiles::removeDirDoesNotFollowLinks()
{
    QTemporaryDir tmp;
    const QString outside = tmp.path() + "/outside";
    touch(outside + "/precious.txt");
    const QString p = tmp.path() + "/work";
    touch(p + "/a.txt");
    // One link to a folder and one to a file, both pointing outside. Removal has to delete the
    // links and leave their targets alone.
    QVERIFY(QFile::link(outside, p + "/linkdir"));
    QVERIFY(QFile::link(outside + "/precious.txt", p + "/linkfile"));

    QVERIFY(iUtil::RemoveDir(p, QString()));
    QVERIFY(!exists(p));
    QVERIFY(QFileInfo::exists(outside + "/precious.txt"));
}

void TestUtilFiles::removeImageFilesMatchesSuffixes()
{
    QTemporaryDir tmp;
    const QString p = tmp.path();
    const QStringList removed = {"a.jpg", "b.png", "sub/c.jpg", "thumbs.x.png"};
    // Each name comes close to a match: the suffix in the middle, on a folder, spelt differently
    // or in capitals. Matching is on the end of the file name and is case sensitive.
    const QStringList kept = {"x.jpg.txt", "shots.png/inner.txt", "photo.jpeg", "notes.xml", "A.JPG"};
    for (const QString& f : removed + kept)
        touch(p + "/" + f);
    QVERIFY(iUtil::RemoveImageFiles(p, p));
    for (const QString& f : removed)
        QVERIFY2(!exists(p + "/" + f), qPrintable(f));
    for (const QString& f : kept)
        QVERIFY2(exists(p + "/" + f), qPrintable(f));
    QVERIFY(QFileInfo(p + "/sub").isDir()); // folders stay
    QVERIFY(!iUtil::RemoveImageFiles(p + "/missing"));
}

void TestUtilFiles::videoFileList()
{
    QTemporaryDir tmp;
    // The three files starting with "clip" are expected to give a single entry, the file in "sub"
    // is not searched for, and the text file matches no filter.
    const QStringList files = {"clip.mp4", "clip.MP4",      "clip.part.mp4",
                               "old.flv",  "sub/inner.mp4", "note.txt"};
    for (const QString& f : files)
        touch(tmp.path() + "/" + f);
    QStringList names = iUtil::GetVideoFileList(tmp.path(), {"*.mp4", "*.flv", "*.MP4"});
    // Sorted so that the check does not depend on the order in which the folder is listed.
    names.sort();
    QCOMPARE(names, QStringList({"clip.mp4", "old.flv"}));
}

void TestUtilFiles::findFileWait_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("maxElapsed");
    QTest::addColumn<int>("minElapsed");
    // With a pause of 25 ms and 5 looks, a file that is there still costs about one pause, hence
    // at least 20 ms. An absent one costs about 5 * 25 = 125 ms, hence at least 100. The upper
    // limits leave room for a slow machine.
    QTest::newRow("present: one look") << true << 150 << 20;
    QTest::newRow("absent: full wait") << false << 1000 << 100;
}

void TestUtilFiles::findFileWait()
{
    QFETCH(bool, present);
    QFETCH(int, maxElapsed);
    QFETCH(int, minElapsed);
    QTemporaryDir tmp;
    // A longer name that starts with the wanted one must not be taken for it.
    touch(tmp.path() + "/smss.exe.part");
    if (present)
        touch(tmp.path() + "/smss.exe");
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(iUtil::FindFile_Wait(tmp.path(), "smss.exe", 25, 5), present);
    QVERIFY(timer.elapsed() >= minElapsed);
    QVERIFY(timer.elapsed() < maxElapsed);
}

void TestUtilFiles::findFileWaitSeesLateFile()
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/late.mp4";
    // The file appears after about 60 ms, while the search looks every 20 ms up to 100 times,
    // about two seconds in all.
    std::thread writer([path] {
        QThread::msleep(60);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("x");
    });
    const bool found = iUtil::FindFile_Wait(tmp.path(), "late.mp4", 20, 100);
    // Joined before the check: a failing QVERIFY returns at once, and destroying a thread that was
    // not joined ends the whole process.
    writer.join();
    QVERIFY(found);
}

void TestUtilFiles::findFileWaitTakesNameLiterally()
{
    QTemporaryDir tmp;
    touch(tmp.path() + "/clip [1].mp4");
    touch(tmp.path() + "/clip1.mp4");
    // As a wildcard pattern, "[1]" would stand for the single character 1 and miss this very file.
    QVERIFY(iUtil::FindFile_Wait(tmp.path(), "clip [1].mp4", 1, 1));
    QVERIFY(!iUtil::FindFile_Wait(tmp.path(), "clip*.mp4", 1, 1));
    QDir(tmp.path()).mkdir("sub");
    touch(tmp.path() + "/sub/inner.mp4");
    // The file does exist there, but a name with a folder in it is not looked up.
    QVERIFY(!iUtil::FindFile_Wait(tmp.path(), "sub/inner.mp4", 1, 1));
    QVERIFY(!iUtil::FindFile_Wait(tmp.path(), "sub", 1, 1)); // a folder is not the file
}

void TestUtilFiles::findOrKillProcess()
{
    const QString sleepPath = QFileInfo("/bin/sleep").canonicalFilePath();
    QVERIFY(!sleepPath.isEmpty());
    QTemporaryDir tmp;
    // A private copy, so that no other "sleep" of this user is touched.
    const QString copy = tmp.path() + "/vistrel-test-sleeper";
    QVERIFY(QFile::copy(sleepPath, copy));
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    QProcess child;
    // Thirty seconds outlast the checks below. If one of them returns early, the QProcess
    // destructor kills the child.
    child.start(copy, {"30"});
    QVERIFY(child.waitForStarted());

    // Mode 1 only looks. The bare name, the name with ".exe" added and the full path must all find
    // the child; the same name in another folder must not.
    QVERIFY(iUtil::FindOrKillProcess(1, "vistrel-test-sleeper"));
    QVERIFY(iUtil::FindOrKillProcess(1, "vistrel-test-sleeper.exe"));
    QVERIFY(iUtil::FindOrKillProcess(1, copy));
    QVERIFY(!iUtil::FindOrKillProcess(1, tmp.path() + "/other/vistrel-test-sleeper"));
    // Linux keeps only 15 characters of a process name, and this shortened name has the same first
    // 15 as the real one, so that field alone could not tell them apart.
    QVERIFY(!iUtil::FindOrKillProcess(1, "vistrel-test-sleepe"));

    // A link in the work folder pointing at a program must not reach every
    // process of that program (a stale "smss.exe" pointing at the system encoder).
    const QString link = tmp.path() + "/smss.exe";
    QVERIFY(QFile::link(copy, link));
    QVERIFY(!iUtil::FindOrKillProcess(1, link));
    QVERIFY(!iUtil::FindOrKillProcess(2, link));
    // Still running after 200 ms, so mode 2 on the link did not end it.
    QVERIFY(!child.waitForFinished(200));
    // The folder may be reached through a link; the file is still that file.
    const QString folderLink = tmp.path() + "/via";
    QVERIFY(QFile::link(tmp.path(), folderLink));
    QVERIFY(iUtil::FindOrKillProcess(1, folderLink + "/vistrel-test-sleeper"));

    QVERIFY(!iUtil::FindOrKillProcess(2, copy)); // mode 2 always reports false
    // Waiting also collects the ended child, so the last look does not meet its remains in the
    // process table.
    QVERIFY(child.waitForFinished(3000));
    QVERIFY(!iUtil::FindOrKillProcess(1, copy));
}

void TestUtilFiles::svgPixmap()
{
    QTemporaryDir tmp;
    const QString svg = tmp.path() + "/box.svg";
    QFile f(svg);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
            "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
    // Closing writes the buffered text out before the helper opens the file by its path.
    f.close();

    // The picture is drawn 10 by 10 at (5, 5) on a 20 by 20 canvas, so it covers 5 to 14 each way:
    // (2, 2) stays transparent and (10, 10) is red.
    const QPixmap pm = iUtil::GetSvgPixmap(svg, QSize(10, 10), QPoint(5, 5), QSize(20, 20));
    QCOMPARE(pm.size(), QSize(20, 20));
    const QImage img = pm.toImage();
    QCOMPARE(qAlpha(img.pixel(2, 2)), 0);
    QCOMPARE(img.pixelColor(10, 10), QColor(255, 0, 0));

    QVERIFY(iUtil::GetSvgPixmap(tmp.path() + "/missing.svg", QSize(8, 8), QPoint(), QSize(8, 8)).isNull());
    const QString bad = tmp.path() + "/bad.svg";
    QFile b(bad);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write("not an svg");
    b.close();
    QVERIFY(iUtil::GetSvgPixmap(bad, QSize(8, 8), QPoint(), QSize(8, 8)).isNull());

    // A button with no picture: no file is opened, and nothing is said on the terminal.
    static int warnings = 0;
    // The counter is static because a message handler is a plain function pointer, and a lambda
    // that captures cannot become one.
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&,
                                                                const QString&) {
        if (type == QtWarningMsg)
            ++warnings;
    });
    const bool none = iUtil::GetSvgPixmap(QString(), QSize(8, 8), QPoint(), QSize(8, 8)).isNull();
    // The old handler is put back before any check, since a failing QVERIFY would return with the
    // counting one still installed.
    qInstallMessageHandler(previous);
    QVERIFY(none);
    QCOMPARE(warnings, 0);
}

void TestUtilFiles::screenLookup()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    QVERIFY(primary);
    const QPoint inside = primary->geometry().center();
    QCOMPARE(iUtil::GetScreenAt(inside), primary);
    QCOMPARE(iUtil::GetScreenIndexAt(inside), QGuiApplication::screens().indexOf(primary));
    // Far off every screen, the pointer lookup gives null while the index lookup falls back to 0.
    const QPoint outside(-100000, -100000);
    QCOMPARE(iUtil::GetScreenAt(outside), static_cast<QScreen*>(nullptr));
    QCOMPARE(iUtil::GetScreenIndexAt(outside), 0);
}

void TestUtilFiles::fileDialogStartsWhereAFolderExists()
{
    QTemporaryDir tmp;
    const QString base = tmp.path();
    QVERIFY(QDir(base).mkpath("lessons"));
    QFile file(base + "/lessons/a.qdk");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The start is the nearest existing place going up from the path. With keepName the last part
    // is put back on it: Desktop is missing, so "Desktop/2024.qdk" becomes "2024.qdk" in the base
    // folder.
    const struct {
        QString path;
        bool keepName;
        QString start;
    } cases[] = {
        {base + "/lessons", false, base + "/lessons"},
        {base + "/lessons/a.qdk", false, base + "/lessons/a.qdk"},
        {base + "/Desktop", false, base}, // a fresh account has none
        {base + "/Desktop/Notes/x", false, base},
        {base + "/Desktop/2024.qdk", true, base + "/2024.qdk"},       // the proposed name stays
        {base + "/lessons/new.qdk", true, base + "/lessons/new.qdk"}, // a new file in a folder that exists
    };
    for (const auto& c : cases)
        QCOMPARE(iUtil::FileDialogStart(c.path, c.keepName), c.start);
    const QString empty = iUtil::FileDialogStart(QString());
    QVERIFY(QFileInfo(empty).isDir());
    // The working folder is accepted only when it is also the home folder.
    QVERIFY(empty != QDir::currentPath() || empty == QDir::homePath());
}

QTEST_MAIN(TestUtilFiles)
#include "tst_util_files.moc"
