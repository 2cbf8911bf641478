// A recording cut by SIGKILL is restored at the next start: the program
// records the encoder's test picture and is killed in the middle, alone (its
// encoder must end with it) or together with its encoder (a power cut); the
// next start of the program finds the pieces, restores them and leaves a
// video that plays and lacks at most the last 2 s of what the clock showed,
// or after a power cut on a busy machine at most what the encoder had not
// yet written.
// Twenty runs, each in a private world of its own, a few at a time.
//
// The same binary is the program in the runs: "--record <recordings>" starts
// a recording and prints the record clock until it is killed; "--restore
// <recordings>" starts the window, says yes to the restore question and
// prints what was restored.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "platform/untrunc/Untrunc.h"
#include "recording/restore/RecordRestoreJob.h"
#include "tests/common/PrivateWorld.h"
#include "tests/platform/kestrum/MediaProbe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/types.h>

namespace
{

constexpr int kRuns = 20;
constexpr int kAtOnce = 4;

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// How questions are answered, and the texts of the message boxes shown.
bool g_sayYes = true;
QStringList g_shown;

// Answers every modal dialog of the process: a question by g_sayYes, any
// other box or dialog closed.
void answerDialogs(QObject* owner)
{
    PdfLibraryBinding::process().setMessageBox([](QWidget*, const QString&) {});
    auto* guard = new QTimer(owner);
    QObject::connect(guard, &QTimer::timeout, guard, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            g_shown << box->text();
            const QMessageBox::ButtonRole wanted = g_sayYes ? QMessageBox::YesRole : QMessageBox::NoRole;
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == wanted) {
                    b->click();
                    return;
                }
            box->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            g_shown << dialog->metaObject()->className();
            dialog->reject();
        }
    });
    guard->start(50);
}

std::unique_ptr<Note_MainDialog> makeWindow(const QString& recordings)
{
    auto w = std::make_unique<Note_MainDialog>(nullptr, false);
    w->Settings().setRecordFolder(recordings);
    w->Settings().setRecordOption(&ConfigInfo::Name, false);
    w->Settings().setRecordOption(&ConfigInfo::use_countdown_recScreen, false);
    w->Settings().setRecordOption(&ConfigInfo::use_preview_recScreen, false);
    w->Settings().setCaptureOption(&ConfigInfo::ScreenFrameRate, 2);
    w->show();
    return w;
}

std::unique_ptr<Note_MainDialog> childWindow(QApplication& app, const QString& recordings)
{
    answerDialogs(&app);
    return makeWindow(recordings);
}

// A short video the way the encoder writes it, cut or whole.
bool makeVideo(const QString& path, const QString& container)
{
    QProcess p;
    p.start(untrunc::ffmpegProgram(),
            {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-t", "2",
             "-c:v", "libx264", "-preset", "ultrafast", "-f", container, "-y", "file:" + path});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

int recordChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto w = childWindow(app, QString::fromLocal8Bit(argv[2]));
    if (!w->RecordingEngine()) {
        say("no-encoder");
        return 3;
    }
    QTimer::singleShot(0, w.get(), [&w] {
        w->OptRecStart(2);
        QTest::qWaitFor([&w] { return !w->RecordStarting(); }, 20000);
        if (!w->Rec().isRecScreen) {
            say("not-started");
            QCoreApplication::exit(4);
            return;
        }
        say(QStringLiteral("piece %1").arg(QDir(w->Settings().paths().m_temp_folder).filePath(w->Rec().m_rec_filename)));
    });
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, &clock, [&w] {
        if (w->Rec().isRecScreen && w->Rec().isRecActive)
            say(QStringLiteral("clock %1").arg(w->Rec().m_recTime.elapsed()));
    });
    clock.start(100);
    return app.exec();
}

int restoreChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto w = childWindow(app, QString::fromLocal8Bit(argv[2]));
    // Runs after the window's own end of the restore.
    QObject::connect(&w->Tasks().m_ThreadRecordFileRestore, &QFutureWatcher<void>::finished, &app, [&w] {
        QTimer::singleShot(0, w.get(), [&w] {
            for (const restore::Restored& r : w->Rec().m_restoreJob->outcome.restored)
                say(QStringLiteral("restored %1").arg(r.fullPath));
            for (const QString& base : w->Rec().m_restoreJob->outcome.failed)
                say(QStringLiteral("failed %1").arg(base));
            QCoreApplication::exit(0);
        });
    });
    QTimer::singleShot(20000, &app, [&w] {
        if (w->Rec().m_bRestoreChecked && !w->Rec().m_restoreJob) {
            say("nothing");
            QCoreApplication::exit(2);
        }
    });
    const int rc = app.exec();
    w.reset();
    return rc;
}

// Direct children of a process.
QList<qint64> childrenOf(qint64 parent)
{
    QList<qint64> out;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray s = stat.readAll();
        const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent)
            out.append(pid);
    }
    return out;
}

bool alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = stat.readAll();
    return s.mid(s.lastIndexOf(')') + 2, 1) != "Z";
}

// One run: a world, the recording that is killed, the start that restores.
struct Run {
    int index = 0;
    bool powerCut = false; // the encoder dies with the program
    int killAtMs = 0;      // record clock at which the program is killed
    std::unique_ptr<QTemporaryDir> world;
    std::unique_ptr<QProcess> proc;
    QList<qint64> encoders;
    QString piece;        // the file the encoder writes
    double writtenS = -1; // what that file held at a power cut, in s
    int lastClock = -1;
    QStringList restored;
    QStringList lines;
    QString error;
    bool done = false;

    QString recordings() const { return world->filePath("recordings"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString base = world->path();
        env.insert("HOME", base + "/home");
        env.insert("XDG_CONFIG_HOME", base + "/config");
        env.insert("XDG_DATA_HOME", base + "/data");
        env.insert("XDG_CACHE_HOME", base + "/cache");
        env.insert("XDG_STATE_HOME", base + "/state");
        env.insert("XDG_RUNTIME_DIR", base + "/run");
        env.insert("TMPDIR", base + "/tmp");
        env.insert("PULSE_SERVER", "unix:/nonexistent/vistrel-test");
        env.insert("VISTREL_RECORD_INPUT", "test");
        return env;
    }

    void start(QObject* owner)
    {
        world = std::make_unique<QTemporaryDir>();
        for (const char* sub : {"home", "config", "data", "cache", "state", "tmp", "run", "recordings"})
            QDir(world->path()).mkpath(sub);
        QFile::setPermissions(world->filePath("run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        launch(owner, "--record");
    }

    void launch(QObject* owner, const char* mode)
    {
        // The last program's process may be the one reporting its end.
        if (proc)
            proc.release()->deleteLater();
        proc = std::make_unique<QProcess>();
        proc->setProcessEnvironment(environment());
        proc->setProcessChannelMode(QProcess::SeparateChannels);
        proc->setStandardErrorFile(world->filePath(QStringLiteral("%1.log").arg(mode + 2)));
        QProcess* p = proc.get();
        const bool recording = QByteArray(mode) == "--record";
        QObject::connect(p, &QProcess::readyReadStandardOutput, owner, [this, p, recording] {
            while (p->canReadLine()) {
                const QString line = QString::fromLocal8Bit(p->readLine()).trimmed();
                lines << line;
                if (recording && line.startsWith("piece "))
                    piece = line.mid(6);
                else if (recording)
                    onClock(line);
                else if (line.startsWith("restored "))
                    restored << line.mid(9);
            }
        });
        QObject::connect(p, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), owner,
                         [this, owner, recording](int code, QProcess::ExitStatus status) {
                             if (recording) {
                                 if (lastClock < killAtMs && error.isEmpty())
                                     error = QStringLiteral("the recording ended by itself (%1, %2): %3")
                                                 .arg(code)
                                                 .arg(int(status))
                                                 .arg(lines.join(" | "));
                                 if (!error.isEmpty()) {
                                     finish();
                                     return;
                                 }
                                 // The encoder ends with the program that started it.
                                 whenEncodersEnd(owner, [this, owner] { launch(owner, "--restore"); });
                                 return;
                             }
                             if (code != 0 || status != QProcess::NormalExit)
                                 error = QStringLiteral("the restoring start failed (%1): %2")
                                             .arg(code)
                                             .arg(lines.join(" | "));
                             finish();
                         });
        p->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), recordings()});
    }

    void whenEncodersEnd(QObject* owner, const std::function<void()>& then)
    {
        auto* poll = new QTimer(owner);
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        QObject::connect(poll, &QTimer::timeout, owner, [this, poll, since, then] {
            const bool left = std::any_of(encoders.begin(), encoders.end(), alive);
            if (left && since->elapsed() < 60000)
                return;
            poll->deleteLater();
            if (left) {
                error = QStringLiteral("the encoder outlived the killed program");
                finish();
                return;
            }
            then();
        });
        poll->start(50);
    }

    void onClock(const QString& line)
    {
        if (!line.startsWith("clock "))
            return;
        const int clock = line.mid(6).toInt();
        if (lastClock >= killAtMs)
            return;
        lastClock = clock;
        if (clock < killAtMs)
            return;
        encoders = childrenOf(proc->processId());
        if (encoders.isEmpty())
            error = QStringLiteral("no encoder under the program");
        // A power cut loses what the encoder had not written yet; on a busy
        // machine that can be more than the clock's last moments.
        const QString copy = world->filePath("at-the-cut.mp4");
        const bool copied = powerCut && !piece.isEmpty() && QFile::copy(piece, copy);
        ::kill(pid_t(proc->processId()), SIGKILL);
        if (powerCut)
            for (qint64 pid : encoders)
                ::kill(pid_t(pid), SIGKILL);
        if (copied)
            writtenS = probeMedia(copy).seconds;
    }

    void finish()
    {
        // The encoder of the killed program must be gone by now.
        for (qint64 pid : encoders) {
            for (int i = 0; i < 50 && alive(pid); ++i)
                QThread::msleep(20);
            if (alive(pid)) {
                ::kill(pid_t(pid), SIGKILL);
                if (error.isEmpty())
                    error = QStringLiteral("the encoder of the killed program was left running");
            }
        }
        done = true;
    }

    void abandon()
    {
        if (proc && proc->state() != QProcess::NotRunning) {
            ::kill(pid_t(proc->processId()), SIGKILL);
            proc->waitForFinished(5000);
        }
        for (qint64 pid : encoders)
            if (alive(pid))
                ::kill(pid_t(pid), SIGKILL);
    }
};

} // namespace

class TestRestoreWindow : public QObject
{
    Q_OBJECT

    // The window of one start, with leftovers put into its work folder
    // before its start-up check runs.
    std::unique_ptr<Note_MainDialog> startWith(const QStringList& videos, const QString& recordings)
    {
        auto w = makeWindow(recordings);
        for (const QString& name : videos) {
            const QString path = QDir(w->Settings().paths().m_temp_folder).filePath(name);
            if (name.startsWith("garbage"))
                writeGarbage(QDir(w->Settings().paths().m_temp_folder).filePath(name.mid(8)));
            else if (!makeVideo(path, name.endsWith(".flv") ? "flv" : "mp4"))
                return nullptr;
        }
        return w;
    }
    static void writeGarbage(const QString& path)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(4096, 'x'));
    }
    static QStringList files(const QString& folder, const QString& filter = "*")
    {
        return QDir(folder).entryList({filter}, QDir::Files, QDir::Name);
    }

private slots:
    void initTestCase() { answerDialogs(this); }
    void init()
    {
        g_shown.clear();
        g_sayYes = true;
    }

    // Twice no: nothing is touched and nothing is offered.
    void declinedLeavesTheLeftovers()
    {
        QTemporaryDir recordings;
        g_sayYes = false;
        auto w = startWith({"1700000000000.mp4"}, recordings.path());
        QVERIFY(w);
        QTRY_COMPARE_WITH_TIMEOUT(g_shown.size(), 2, 10000);
        QTest::qWait(200);
        QCOMPARE(g_shown[0],
                 w->text(LangGroup::Messages, 218) + "\n" + QDir::toNativeSeparators(recordings.path()));
        QCOMPARE(g_shown[1], w->text(LangGroup::Messages, 226));
        QVERIFY(!w->Rec().m_restoreJob);
        QCOMPARE(files(w->Settings().paths().m_temp_folder, "*.mp4"), QStringList{"1700000000000.mp4"});
        QCOMPARE(files(recordings.path()), QStringList());
        // The question comes once per run.
        w->OptRecordFileRestore();
        QTest::qWait(200);
        QCOMPARE(g_shown.size(), 2);

        // A start that waited for the notice step still asks when that
        // step fails.
        w->Recording().setRestoreChecked(false);
        g_shown.clear();
        w->onNoticeCheckError(QNetworkReply::HostNotFoundError);
        QTRY_COMPARE_WITH_TIMEOUT(g_shown.size(), 2, 10000);
    }

    // A file that cannot be repaired stays and is told; the one restored
    // beside it is offered.
    void unrepairableIsToldAndKept()
    {
        QTemporaryDir recordings;
        auto w = startWith({"garbage_1700000000000.mp4", "1700000000001.flv"}, recordings.path());
        QVERIFY(w);
        // The popup the restore reports into is the one shown.
        QVector<QPair<int, bool>> progress;
        Note_ProgressWidget2* popup = w->ProgressWidget2Top;
        QVERIFY(popup);
        connect(popup->progressBar, &QProgressBar::valueChanged, this, [&progress, popup](int v) {
            progress.append({v, popup->isVisible()});
        });
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().m_restoreJob && w->Tasks().m_ThreadRecordFileRestore.isFinished() &&
                                     g_shown.contains(w->text(LangGroup::Messages, 221)),
                                 60000);
        QTRY_VERIFY_WITH_TIMEOUT(g_shown.contains("SelectDlg"), 10000);
        QCOMPARE(files(w->Settings().paths().m_temp_folder, "*.mp4"), QStringList{"1700000000000.mp4"});
        QCOMPARE(files(recordings.path()), QStringList{"Vistrel_Restore_1700000000001.flv"});
        QCOMPARE(w->Rec().m_strMp4_fullpath, QDir(recordings.path()).filePath("Vistrel_Restore_1700000000001.flv"));
        QVERIFY(!w->ProgressWidget2->isVisible());
        QVERIFY(!popup->isVisible());
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), qMakePair(100, true));
        for (const auto& p : progress)
            QVERIFY(p.second);
    }

    void killedRecordingsAreRestored()
    {
        if (untrunc::ffmpegProgram().isEmpty() || untrunc::ffprobeProgram().isEmpty())
            QSKIP("ffmpeg is not installed");
        std::vector<std::unique_ptr<Run>> runs;
        for (int i = 0; i < kRuns; ++i) {
            auto r = std::make_unique<Run>();
            r->index = i;
            r->powerCut = i % 2 == 1;
            // Past the first fragments even when a loaded machine starts the
            // encoder late: a cut in the first second may hold no picture.
            r->killAtMs = 2500 + int(QRandomGenerator::global()->bounded(2000));
            runs.push_back(std::move(r));
        }
        int next = 0;
        QElapsedTimer t;
        t.start();
        const auto running = [&runs, &next] {
            int n = 0;
            for (int i = 0; i < next; ++i)
                n += runs[i]->done ? 0 : 1;
            return n;
        };
        // Each run ends by itself; a busy machine only makes them slower.
        while (t.elapsed() < 1500000) {
            while (next < kRuns && running() < kAtOnce)
                runs[next++]->start(this);
            if (next == kRuns && running() == 0)
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        qInfo() << "runs took" << t.elapsed() << "ms";

        int restorable = 0;
        double worstLack = 0;
        double worstUnwritten = 0; // clock ahead of the written file at a power cut
        QStringList problems;
        for (const auto& r : runs) {
            if (!r->done) {
                r->abandon();
                r->error = QStringLiteral("did not end in time");
            }
            QString why = r->error;
            if (why.isEmpty() && r->restored.size() != 1)
                why = QStringLiteral("restored %1: %2").arg(r->restored.size()).arg(r->lines.join(" | "));
            if (why.isEmpty()) {
                const QString file = r->restored.first();
                const MediaInfo info = probeMedia(file);
                // The clock's time but its last 2 s; after a power cut at least
                // what was written then, but its last fragment.
                double wanted = (r->lastClock - 2000) / 1000.0;
                if (r->powerCut && r->writtenS >= 0)
                    wanted = qMin(wanted, r->writtenS - 0.6);
                if (!info.ok || info.width <= 0)
                    why = QStringLiteral("%1 does not play").arg(file);
                else if (info.seconds < wanted)
                    why = QStringLiteral("%1 s of %2 s at the kill (%3 s written then)")
                              .arg(info.seconds)
                              .arg(r->lastClock / 1000.0)
                              .arg(r->writtenS);
                else if (QFileInfo(file).absolutePath() != QDir(r->recordings()).absolutePath())
                    why = QStringLiteral("%1 is not in the recordings folder").arg(file);
            }
            if (r->writtenS >= 0)
                worstUnwritten = qMax(worstUnwritten, r->lastClock / 1000.0 - r->writtenS);
            if (why.isEmpty()) {
                ++restorable;
                worstLack = qMax(worstLack, r->lastClock / 1000.0 - probeMedia(r->restored.first()).seconds);
            } else {
                problems << QStringLiteral("run %1 (%2, killed at %3 ms): %4")
                                .arg(r->index)
                                .arg(r->powerCut ? "power cut" : "program killed")
                                .arg(r->lastClock)
                                .arg(why);
                r->world->setAutoRemove(false);
            }
        }
        qInfo() << "restorable" << restorable << "of" << kRuns << "| most lacking" << worstLack
                << "s | most unwritten at a power cut" << worstUnwritten << "s";
        QVERIFY2(restorable == kRuns, qPrintable(problems.join('\n')));
    }
};

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--record") == 0)
        return recordChild(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--restore") == 0)
        return restoreChild(argc, argv);
    PrivateWorld world;
    QApplication app(argc, argv);
    TestRestoreWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_restore_window.moc"
