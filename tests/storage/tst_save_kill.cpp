// A saving program killed at random moments: the project file is always the
// old or the new version, never a partial one, and the next save leaves no
// temporary file beside it.
#include "storage/ProjectArchive.h"
#include "tests/storage/KillProject.h"

#include <QDir>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class TestSaveKill : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString archive() const { return m_root.filePath(QStringLiteral("out/lesson.qdk")); }
    QString work() const { return m_root.filePath(QStringLiteral("work")); }

    int openedGeneration()
    {
        Archiver archiver;
        const projectarchive::OpenResult r =
            projectarchive::open(archiver, archive(), work(), work(), killproject::view());
        return r.unpacked ? killproject::generationOf(r.loaded.project) : -1;
    }

    bool saveInProcess(int g)
    {
        Archiver archiver;
        return projectarchive::save(archiver, archive(), work(), QStringLiteral("check_%1").arg(g),
                                    killproject::make(g))
            .packed;
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        QVERIFY(m_root.isValid());
        QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("out"))));
        QVERIFY(QDir().mkpath(work()));
    }

    void killedSavesLeaveOldOrNew()
    {
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qInfo("seed %u", seed);
        int known = 1;
        QVERIFY(saveInProcess(known));
        QCOMPARE(openedGeneration(), known);

        const int kKills = 100;
        int keptOld = 0, tookNew = 0, midSave = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            QProcess saver;
            saver.setProgram(QStringLiteral(VISTREL_BINARY_DIR "/tests/save_loop"));
            saver.setArguments({archive(), work(), QString::number(known + 1)});
            saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            saver.start();
            QVERIFY2(saver.waitForStarted(30000), qPrintable(saver.errorString()));
            // Anywhere from before the first save to a few saves in.
            QTest::qWait(int(random.bounded(600u)));
            const pid_t pid = pid_t(saver.processId());
            ::kill(pid, SIGKILL);
            ::kill(-pid, SIGKILL);
            QVERIFY(saver.waitForFinished(30000));
            QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

            int reported = known;
            for (const QByteArray& line : saver.readAllStandardOutput().split('\n'))
                if (line.startsWith("saved "))
                    reported = line.mid(6).toInt();
            const int g = openedGeneration();
            // The save under way when the kill came may have been placed
            // without being reported.
            QVERIFY2(g == reported || g == reported + 1,
                     qPrintable(
                         QStringLiteral("kill %1: opened %2, last saved %3").arg(kill).arg(g).arg(reported)));
            if (g == reported)
                ++keptOld;
            else
                ++tookNew;
            if (reported > known || g > known)
                ++midSave;
            known = g;

            // The next save clears what the killed one left.
            QVERIFY(saveInProcess(++known));
            const QStringList beside = QDir(m_root.filePath(QStringLiteral("out")))
                                           .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            QCOMPARE(beside, QStringList{QStringLiteral("lesson.qdk")});
        }
        QCOMPARE(openedGeneration(), known);
        qInfo("%d kills: %d kept the last complete save, %d the one under way, %d after at least one save",
              kKills, keptOld, tookNew, midSave);
    }
};

QTEST_GUILESS_MAIN(TestSaveKill)

#include "tst_save_kill.moc"
