// Work a killed program could not save comes back at the next start: the
// program is killed (SIGKILL, SIGSEGV) while drawing on a new and on a named
// board, 20 times; each next start offers the work before any login, and
// what it restores holds every stroke but those of the last moments.

#include "DesktopSession.h"

#include "storage/Archiver.h"
#include "storage/ProjectArchive.h"
#include "storage/WorkAutosave.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <csignal>

namespace
{

// The program under test; another build's can be named to see these checks fail there.
QString program()
{
    return qEnvironmentVariable("VISTREL_TEST_PROGRAM", QStringLiteral(VISTREL_PROGRAM));
}

// The test's autosave timing. However late a loaded machine writes, no
// stroke drawn more than 30 s before a kill may be lost.
constexpr int kIntervalMs = 1500;
constexpr int kPauseMs = 300;
constexpr int kMaxLossMs = 30000;
constexpr int kKills = 20;
constexpr int kRoundsPerBlock = 5;

const char kOfferTitle[] = "Unsaved work";

constexpr int kStrokeLength = 300;

struct Stroke {
    int x = 0;
    int y = 0;
    qint64 drawnAt = 0; // ms of the test's clock, at the release
};

} // namespace

class TestDesktopRecovery : public QObject
{
    Q_OBJECT

    DesktopSession m_desk;
    QElapsedTimer m_clock;
    QString m_project;
    bool m_offerPending = false;
    QVector<Stroke> m_board; // the strokes on the board, in drawing order
    int m_kills = 0, m_restored = 0, m_worstLossMs = 0, m_lostStrokes = 0;

    QString workFolder() const { return m_desk.path(QStringLiteral("home/.cache/Vistrel")); }

    QProcessEnvironment timing() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("VISTREL_AUTOSAVE_INTERVAL_MS"), QString::number(kIntervalMs));
        env.insert(QStringLiteral("VISTREL_AUTOSAVE_PAUSE_MS"), QString::number(kPauseMs));
        return env;
    }

    // The strokes the autosave holds, in drawing order (one per master of pen 0).
    int strokesKept(QString* project = nullptr) const
    {
        const QString folder = autosave::folderIn(workFolder());
        if (folder.isEmpty())
            return -1;
        if (project) {
            autosave::Info info;
            autosave::readInfo(folder, &info);
            *project = info.project;
        }
        PageView view;
        view.viewWidth = view.RWidth = 1920;
        view.viewHeight = view.RHeight = 1080;
        QTemporaryDir scratch;
        const projectfolder::LoadResult r = projectfolder::read(folder, scratch.path(), scratch.path(), view);
        int n = 0;
        for (int p = 0; p < ProjectEvents::kPens; ++p)
            n += r.project.events.EMList[p].size();
        return n;
    }

    // The first window of a start: the offer when `offer`, else the board.
    bool answerOffer(bool restore)
    {
        QString box;
        const bool seen = DesktopSession::waitUntil(
            [&] {
                for (const QString& id : m_desk.programWindows())
                    if (m_desk.windowName(id) == QLatin1String(kOfferTitle))
                        box = id;
                return !box.isEmpty() || !m_desk.programRunning();
            },
            60000);
        if (!seen || box.isEmpty())
            return false;
        m_desk.xdotool({"windowactivate", "--sync", box});
        return m_desk.key(restore ? "Return" : "Escape");
    }

    // Strokes are drawn at screen places: the window must have its final size.
    bool boardUp() { return m_desk.waitForMaximisedMainWindow(); }

    // Along a stroke's line the screen differs from the bare board beside it.
    static bool inked(const QImage& screen, const Stroke& s)
    {
        const QRgb board = screen.pixel(screen.width() - 150, s.y);
        const auto differs = [board](QRgb c) { return qAbs(qGray(c) - qGray(board)) > 60; };
        return DesktopSession::fraction(screen, QRect(s.x + 20, s.y - 2, kStrokeLength - 40, 5), differs) >
               0.1;
    }

    QString namedProject()
    {
        // A project of one empty chalk board page (the pen's white shows on it),
        // made as a save makes it.
        ProjectSnapshot p;
        NoteInfo note;
        note.type = 1;
        note.name = note.path = QStringLiteral("ChalkBoard");
        note.page = -1;
        note.create_data = QStringLiteral("20260101_000000001");
        p.notes.append(note);
        p.view.viewWidth = p.view.RWidth = 1920;
        p.view.viewHeight = p.view.RHeight = 1080;
        const QString archive = m_desk.path(QStringLiteral("home/Documents/lesson.qdk"));
        QTemporaryDir work;
        Archiver archiver;
        return projectarchive::save(archiver, archive, work.path(), QStringLiteral("s"), p).packed
                   ? archive
                   : QString();
    }

private slots:
    void initTestCase()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        VERIFY_KEEPING(m_desk.start(), qPrintable(m_desk.error()));
        // A remembered account that does not log in by itself: no login form covers the board.
        QFile config(m_desk.path(QStringLiteral("home/.config/VISTREL/Vistrel/Config.ini")));
        QVERIFY(QDir().mkpath(QFileInfo(config).absolutePath()));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("[UserInfo]\nUserID=teacher@example.org\nUserSocial=true\n");
        config.close();
        m_clock.start();
    }

    // Five kills of one kind on one kind of board; the first start of each
    // block declines the work the block before left, so its board is fresh.
    void killedRunsOfferTheirWorkBack_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("named");
        QTest::newRow("SIGKILL, new board") << int(SIGKILL) << false;
        QTest::newRow("SIGSEGV, new board") << int(SIGSEGV) << false;
        QTest::newRow("SIGKILL, named board") << int(SIGKILL) << true;
        QTest::newRow("SIGSEGV, named board") << int(SIGSEGV) << true;
    }

    void killedRunsOfferTheirWorkBack()
    {
        QFETCH(int, signal);
        QFETCH(bool, named);
        if (m_project.isEmpty())
            m_project = namedProject();
        QVERIFY(!m_project.isEmpty());
        for (int round = 0; round < kRoundsPerBlock; ++round, ++m_kills) {
            const bool freshBoard = round == 0;
            const QString at = QStringLiteral("kill %1 (%2, %3 board)")
                                   .arg(m_kills)
                                   .arg(signal == SIGKILL ? "SIGKILL" : "SIGSEGV")
                                   .arg(named ? "named" : "new");

            QStringList args{QStringLiteral("/noAutoUpdate")};
            if (freshBoard && named)
                args = QStringList{m_project};
            VERIFY_KEEPING(m_desk.launchProgram(program(), args, timing()), qPrintable(m_desk.error()));
            if (m_offerPending) {
                VERIFY_KEEPING(answerOffer(!freshBoard),
                               qPrintable(at + ": no offer\n" + m_desk.keepGrab("no-offer") + "\n" +
                                          m_desk.programOutput().right(3000)));
            }
            VERIFY_KEEPING(boardUp(), qPrintable(at + "\n" + m_desk.programOutput().right(3000)));
            if (freshBoard) {
                m_board.clear();
                VERIFY_KEEPING(!QFileInfo::exists(workFolder() + "/Autosave"),
                               qPrintable(at + ": declined work kept"));
            } else {
                ++m_restored;
                // The restore loads the board off the GUI thread: its strokes
                // show once it has finished, however busy the machine is.
                QImage screen;
                DesktopSession::waitUntil(
                    [&] {
                        screen = m_desk.grab();
                        return std::all_of(m_board.begin(), m_board.end(),
                                           [&screen](const Stroke& s) { return inked(screen, s); });
                    },
                    60000, 500);
                for (int i = 0; i < m_board.size(); ++i)
                    VERIFY_KEEPING(inked(screen, m_board[i]),
                                   qPrintable(QStringLiteral("%1: stroke %2 of %3 not restored %4\n%5")
                                                  .arg(at)
                                                  .arg(i)
                                                  .arg(m_board.size())
                                                  .arg(m_desk.keepGrab("restored"))
                                                  .arg(m_desk.programOutput().right(6000))));
            }

            // Drawing with short pauses, over a few intervals and at least
            // three strokes (a busy machine draws slowly), then the kill.
            const int first = m_board.size();
            QElapsedTimer drawing;
            drawing.start();
            while (drawing.elapsed() < 2 * kIntervalMs + 300 || m_board.size() - first < 3) {
                // Rows of the board's upper part, in columns of 16.
                Stroke s;
                s.x = 120 + 340 * (m_board.size() / 16);
                s.y = 140 + 28 * (m_board.size() % 16);
                QVERIFY(s.x + kStrokeLength < m_desk.screenSize().width() - 200);
                QVERIFY(m_desk.drag({s.x, s.y}, {s.x + kStrokeLength, s.y}, 8));
                s.drawnAt = m_clock.elapsed();
                m_board.append(s);
                QTest::qWait(int(kPauseMs / 2 + (m_board.size() % 3) * kPauseMs));
            }
            // A busy machine writes late, but it writes: the round's first
            // stroke reaches the work folder before the kill.
            VERIFY_KEEPING(DesktopSession::waitUntil([&] { return strokesKept() > first; }, kMaxLossMs, 200),
                           qPrintable(at + ": nothing written in " + QString::number(kMaxLossMs) + " ms"));
            const qint64 killedAt = m_clock.elapsed();
            m_desk.signalProgram(signal);
            QVERIFY(m_desk.waitForExit(30000));
            VERIFY_KEEPING(m_desk.crashed(), qPrintable(at));

            QString kept;
            const int n = strokesKept(&kept);
            VERIFY_KEEPING(n >= 0, qPrintable(at + ": no autosave left"));
            VERIFY_KEEPING(n <= m_board.size(), qPrintable(at));
            QCOMPARE(kept, named ? m_project : QString());
            // Only the last moments' strokes may be lost.
            VERIFY_KEEPING(n > first, qPrintable(at + ": the written strokes were not kept"));
            for (int i = n; i < m_board.size(); ++i) {
                const int lossMs = int(killedAt - m_board[i].drawnAt);
                VERIFY_KEEPING(lossMs <= kMaxLossMs,
                               qPrintable(QStringLiteral("%1: stroke %2 drawn %3 ms before the kill was lost")
                                              .arg(at)
                                              .arg(i)
                                              .arg(lossMs)));
                m_worstLossMs = qMax(m_worstLossMs, lossMs);
            }
            m_lostStrokes += m_board.size() - n;
            m_board.resize(n);
            m_offerPending = true;
        }
    }

    void declinedWorkIsRemoved()
    {
        QVERIFY(m_offerPending);
        QVERIFY(m_desk.launchProgram(program(), {QStringLiteral("/noAutoUpdate")}, timing()));
        QVERIFY(answerOffer(false));
        QVERIFY(boardUp());
        QVERIFY(autosave::folderIn(workFolder()).isEmpty());
        QVERIFY(m_desk.xdotool({"windowactivate", "--sync", m_desk.mainWindow()}));
        QVERIFY(m_desk.key("alt+F4"));
        QVERIFY(m_desk.waitForExit(30000));
        QCOMPARE(m_desk.exitCode(), 0);

        QCOMPARE(m_kills, kKills);
        qInfo("%d kills (SIGKILL and SIGSEGV, new and named board): %d restored, %d strokes of the last "
              "moments lost, none drawn more than %d ms before its kill (autosave interval %d ms)",
              m_kills, m_restored, m_lostStrokes, m_worstLossMs, kIntervalMs);
    }
};

QTEST_MAIN(TestDesktopRecovery)
#include "tst_desktop_recovery.moc"
