// The choice of the work folder and what ended runs left in it: a folder
// that cannot be made is passed over and named, a folder a live run holds is
// never taken or cleared, ended runs' folders are found for clearing.
#include "core/log/WorkFolders.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace
{

void writeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

QStringList folders(const std::vector<std::unique_ptr<workfolders::RunLock>>& locks)
{
    QStringList out;
    for (const auto& l : locks)
        out << l->folder();
    return out;
}

} // namespace

class TestWorkFolders : public QObject
{
    Q_OBJECT

private slots:
    void unusableFoldersArePassedOverAndNamed()
    {
        QTemporaryDir root;
        // A file where the cache should be: no folder can be made below it, not even as root.
        writeFile(root.filePath("cache"));
        const QString blocked = root.filePath("cache/Quenda5"), temp = root.filePath("tmp/Quenda5");
        const workfolders::Claim c = workfolders::claim({blocked, temp});
        QCOMPARE(c.folder, temp);
        QCOMPARE(c.unwritable, QStringList{blocked});
        QCOMPARE(c.reasons.size(), 1);
        QVERIFY(QFile::exists(temp + "/run.lock"));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(temp).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);

        const workfolders::Claim none = workfolders::claim({blocked});
        QVERIFY(none.folder.isEmpty());
        QCOMPARE(none.unwritable, QStringList{blocked});
    }

    void aLiveRunKeepsItsFolder()
    {
        QTemporaryDir root;
        const QString base = root.filePath("Quenda5");
        QVERIFY(QDir().mkpath(base));
        QLockFile other(base + "/run.lock");
        QVERIFY(other.tryLock(0));
        const workfolders::Claim c = workfolders::claim({base});
        QCOMPARE(c.folder, base + ".2");
        QVERIFY(c.unwritable.isEmpty());

        // Once the other run has ended, its folder is an ended run's.
        writeFile(base + "/20250101_101010/Notes.xml");
        QVERIFY(workfolders::endedRunFolders(c.folder, {base}).size() == 1); // only our own
        other.unlock();
        QVERIFY(QFile::exists(base + "/20250101_101010/Notes.xml"));
        const auto ended = workfolders::endedRunFolders(c.folder, {base});
        QCOMPARE(folders(ended), QStringList({base + ".2", base}));
    }

    void subfoldersGoFilesAndKeptOnesStay()
    {
        QTemporaryDir root, outside;
        const QString work = root.path();
        writeFile(work + "/20250101_101010/Notes.xml");
        writeFile(work + "/lesson/Event_0.xml");
        writeFile(work + "/backupLog/1.dmp");
        writeFile(work + "/recording.mp4");
        writeFile(outside.filePath("keep.txt"));
        QVERIFY(QFile::link(outside.path(), work + "/linked"));
        QStringList removed = workfolders::removeSubfolders(work, {"backupLog"});
        removed.sort();
        QCOMPARE(removed, QStringList({"20250101_101010", "lesson"}));
        QVERIFY(QFile::exists(work + "/backupLog/1.dmp"));
        QVERIFY(QFile::exists(work + "/recording.mp4"));
        QVERIFY(QFile::exists(outside.filePath("keep.txt"))); // a link is not a folder of ours
    }
};

QTEST_GUILESS_MAIN(TestWorkFolders)
#include "tst_workfolders.moc"
