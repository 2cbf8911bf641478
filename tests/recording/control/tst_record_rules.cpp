// The window-free rules of the recording controls: the area frame's geometry,
// the prompt's names, the work folder's owner check and what the window does
// as a recording moves on.

#include "recording/control/AreaRules.h"
#include "recording/control/FileNameRules.h"
#include "recording/control/RecordRoad.h"
#include "recording/control/RecordWindowRules.h"
#include "recording/control/WorkFolder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace arearules;

// Feeds fixed inputs to the recording rules and compares the results, with no window and no
// encoder. Most larger rules are split in two: a slot ending in _data fills a table of rows, and
// Qt Test runs the slot of the same name once per row, where QFETCH reads the columns by name. A
// column's name and type must therefore agree in both slots. Enum values cross the tables as int
// and are cast back or compared as int. The slots share no members, so each one builds its own
// objects and none depends on the order in which they run.
class TestRecordRules : public QObject
{
    Q_OBJECT

private slots:
    // A record press starts a road only when none is under way, stops the
    // recording that runs, and is no one's while a road's step shows.
    void recordPressActsOnlyAsTheRoadsStep_data()
    {
        // The step number is this table's own code, decoded by the switch in the test below. A new
        // row needs a case there too, or it would run as if nothing were under way.
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("press");
        const int start = int(RecordRoad::Press::Start), stop = int(RecordRoad::Press::Stop),
                  none = int(RecordRoad::Press::Ignore);
        QTest::newRow("nothing under way") << 0 << start;
        QTest::newRow("a question") << 1 << none;
        QTest::newRow("monitor choice") << 2 << none;
        QTest::newRow("area frame") << 3 << none;
        QTest::newRow("countdown") << 4 << none;
        QTest::newRow("recording") << 5 << stop;
        QTest::newRow("save") << 6 << none;
    }
    void recordPressActsOnlyAsTheRoadsStep()
    {
        // The road learns of its steps in two ways: an open question is counted inside the road by
        // a guard object, while the other steps are passed in with each call as facts. Step 0
        // matches no case, so it runs with default facts and no guard.
        QFETCH(int, step);
        QFETCH(int, press);
        RecordRoad road;
        RecordRoad::Facts f;
        // Held by pointer because the guard must outlive the switch: a local one would end with
        // its case, and the question would be closed again before press() is called.
        std::unique_ptr<RecordRoad::Asking> question;
        switch (step) {
        case 1:
            question = std::make_unique<RecordRoad::Asking>(road);
            break;
        case 2:
            f.choosing = true;
            break;
        case 3:
            f.framed = true;
            break;
        case 4:
            f.counting = true;
            break;
        case 5:
            f.recording = true;
            break;
        case 6:
            f.saving = true;
            break;
        }
        QCOMPARE(int(road.press(f)), press);
        // Every step but 0 counts as under way, the running recording included, although only
        // there does the press mean stop rather than nothing.
        QCOMPARE(road.underWay(f), step != 0);
        // Destroying the guard is what closes the question. For the other rows the pointer is
        // empty and the reset does nothing, so the check below holds for each row.
        question.reset();
        QCOMPARE(road.asking(), false);
    }

    // Questions may nest (the file-name prompt after the microphone one);
    // the road says when the first opens and the last closes.
    void askingNestsAndSaysWhenItChanges()
    {
        RecordRoad road;
        // The spy must exist before the first guard, otherwise the signal of the opening question
        // is missed and the count below is one short.
        QSignalSpy changed(&road, &RecordRoad::changed);
        {
            RecordRoad::Asking outer(road);
            {
                RecordRoad::Asking inner(road);
                QVERIFY(road.asking());
            }
            QVERIFY(road.asking());
        }
        QVERIFY(!road.asking());
        // One signal for the outer guard's opening and one for its end. The inner guard changes
        // the depth but not the answer of asking(), so it sends none.
        QCOMPARE(changed.size(), 2);
        road.endAsking(); // one too many does not go below none
        QVERIFY(!road.asking());
        // The surplus call sends no signal either, as asking() was false before it and stays
        // false.
        QCOMPARE(changed.size(), 2);
    }

    void frameReleaseKeepsItOnItsMonitor_data()
    {
        // The move column chooses the rule: true for a frame dragged as a whole, which keeps its
        // size and is pushed back, false for a dragged corner, which keeps its place inside and is
        // cut.
        QTest::addColumn<bool>("move");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("expected");
        const QRect s(0, 0, 1920, 1080);
        // The right edge would lie at 1800 + 400 = 2200, so x goes back to 1920 - 400 = 1520 and
        // the size stays.
        QTest::newRow("move half off to the right")
            << true << QRect(1800, 100, 400, 300) << s << QRect(1520, 100, 400, 300);
        // A frame that cannot fit is aligned to the monitor's right edge: 1920 - 2000 = -80. Its
        // left part stays outside, since a move never shrinks it.
        QTest::newRow("move wider than the monitor")
            << true << QRect(-50, 0, 2000, 300) << s << QRect(-80, 0, 2000, 300);
        // The cut takes away only what lies outside: 30 from the width and 20 from the height, so
        // the right and bottom edges stay at 370 and 280.
        QTest::newRow("corner past left and top")
            << false << QRect(-30, -20, 400, 300) << s << QRect(0, 0, 370, 280);
        // A monitor across negative and positive x: the width reaches its right edge.
        QTest::newRow("corner past the right edge")
            << false << QRect(-200, 0, 500, 300) << QRect(-960, 0, 1200, 800) << QRect(-200, 0, 440, 300);
    }
    void frameReleaseKeepsItOnItsMonitor()
    {
        QFETCH(bool, move);
        QFETCH(QRect, frame);
        QFETCH(QRect, screen);
        QFETCH(QRect, expected);
        QCOMPARE(move ? pushInside(frame, screen) : cutInside(frame, screen), expected);
    }

    // QRect's right() and bottom() are inclusive, so the frame used here ends at 399 and 299. The
    // sums below count pixels from there, and a refused drag comes back as a null rectangle.
    void frameDragAndSize()
    {
        const QRect f(100, 100, 300, 200);
        const QSize minimum(150, 100);
        // Exactly the minimum is refused, one more is taken.
        QVERIFY(dragHandle(f, MidRight, QPoint(249, 150), minimum).isNull());
        // The dragged edge includes the pointer's pixel: from 100 to 249 is 150 wide, which equals
        // the minimum, and to 250 is 151.
        QCOMPARE(dragHandle(f, MidRight, QPoint(250, 150), minimum), QRect(100, 100, 151, 200));
        // The same limit for the height: the bottom pixel stays at 299, so a top at 200 leaves 100
        // rows, exactly the minimum.
        QVERIFY(dragHandle(f, TopMid, QPoint(200, 200), minimum).isNull());
        // A corner moves two edges while the opposite corner stays at 399 and 299: the width is
        // 399 - 50 + 1 = 350, the height 299 - 60 + 1 = 240.
        QCOMPARE(dragHandle(f, TopLeft, QPoint(50, 60), minimum), QRect(50, 60, 350, 240));
        QCOMPARE(handleReference(f, TopMid), QPoint(250, 100));  // (100 + 399) / 2 rounds up
        QCOMPARE(handleReference(f, MidLeft), QPoint(100, 200)); // (100 + 299) / 2 rounds up
        // Odd sides are rounded down, so the result never exceeds the chosen area; even sides pass
        // unchanged.
        QCOMPARE(evenSize(QSize(301, 201)), QSize(300, 200));
        QCOMPARE(evenSize(QSize(300, 200)), QSize(300, 200));
        // The edge lies 4 pixels outside the area on every side, so each dimension grows by 8.
        QCOMPARE(edgeGeometry(QRect(100, 100, 1280, 720)), QRect(96, 96, 1288, 728));
        // Half the monitor's width and height, centred: (1920 - 960) / 2 = 480 and (1080 - 540) /
        // 2 = 270.
        QCOMPARE(firstAreaRect(QRect(0, 0, 1920, 1080)), QRect(480, 270, 960, 540));
        // Only the size is limited, each side by itself. The position is kept, so the result may
        // still reach past the monitor, here to x = 1930.
        QCOMPARE(clampToScreenSize(QRect(10, 20, 3000, 900), QRect(0, 0, 1920, 1080)),
                 QRect(10, 20, 1920, 900));
    }

    void screenPopupGoesTowardTheScreenCentre()
    {
        const QRect screen(0, 0, 1920, 1080);
        const QSize popup(90, 50);
        // The bar is right of the centre, so the popup goes to its left with a gap of 10: 1700 -
        // 90 - 10 = 1600. Vertically, 395 is 400 + 40 / 2 - 50 / 2, the popup centred on a 40 high
        // span that starts at 400.
        QCOMPARE(screenPopupPos(QRect(1700, 300, 60, 500), screen, popup, 400, 10, 40), QPoint(1600, 395));
        // Left of the centre the popup goes to the bar's other side: 100 + 60 + 10 = 170. The
        // height follows the same sum as before.
        QCOMPARE(screenPopupPos(QRect(100, 300, 60, 500), screen, popup, 400, 10, 40), QPoint(170, 395));
    }

    void promptNames()
    {
        // Every part is padded with zeros, so stamps sort by time as text, and the time has no
        // colons, which stripForbidden would remove.
        QCOMPARE(filenamerules::stamp(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3))),
                 QStringLiteral("2024-03-07_090503"));
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("a:b?c")), QStringLiteral("abc"));
        // Forbidden characters are dropped, not replaced, so a name made of nothing else becomes
        // empty and callers must expect that.
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("\\/:*?\"<>|")), QString());
        // Leading dots would make a hidden file ("../../Lesson" was "....Lesson").
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("../../Lesson")), QStringLiteral("Lesson"));
        // Only dots at the front go; the one inside the name stays.
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("..Lesson.v2")), QStringLiteral("Lesson.v2"));
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("...")), QString());
        QCOMPARE(filenamerules::composedName(QStringLiteral("Vistrel"), QStringLiteral("2024-03-07_090503")),
                 QStringLiteral("Vistrel_2024-03-07_090503"));
        // With an empty first part the underscore is left out as well, so the name does not begin
        // with a separator.
        QCOMPARE(filenamerules::composedName(QString(), QStringLiteral("S")), QStringLiteral("S"));
        QCOMPARE(filenamerules::previewText(QStringLiteral("File:"), QString(), QStringLiteral("S")),
                 QStringLiteral("File: S.xxx"));
    }

    void workFolderMustBePrivate()
    {
        QTemporaryDir dir;
        const QString path = dir.path();
        // The mode is set explicitly, so the check does not rest on how the temporary folder was
        // created.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0700) == 0);
        QString why;
        QVERIFY(workfolder::isPrivate(path, &why));
        // Read and search rights for group and others are enough to lose the private state, even
        // though they cannot write. The refusal must also give a reason.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
        QVERIFY(!workfolder::isPrivate(path, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!workfolder::isPrivate(path + QStringLiteral("/missing"), &why));
    }

    // The setting MenuLocation puts the recording's buttons on its bars.
    void recordBarsFollowTheMenuLocation_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("floating");
        // Values 0 and 4 use the first bar alone, 5 only the floating one and 6 both docked bars.
        // An unknown value gives no bar at all instead of falling back to one.
        QTest::newRow("top") << 0 << true << false << false;
        QTest::newRow("docked 4") << 4 << true << false << false;
        QTest::newRow("floating") << 5 << false << false << true;
        QTest::newRow("both docked") << 6 << true << true << false;
        QTest::newRow("unknown") << 7 << false << false << false;
    }
    void recordBarsFollowTheMenuLocation()
    {
        QFETCH(int, location);
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(bool, floating);
        const recwindow::Bars b = recwindow::recordBars(location);
        QCOMPARE(b.first, first);
        QCOMPARE(b.second, second);
        QCOMPARE(b.floating, floating);
    }

    // Each change of phase takes one step of the window, a start's own step
    // included; a failed start shows its failure, a resumed start its resume.
    void phaseChangeTakesOneWindowStep_data()
    {
        using P = RecordPhase;
        using S = recwindow::Step;
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("resume");
        QTest::addColumn<int>("step");
        // Keeps the column order and the casts to int in one place; the rows below read as before,
        // phase, failed, resume, step.
        auto row = [](const char* name, P before, P phase, bool failed, bool resume, S step) {
            QTest::newRow(name) << int(before) << int(phase) << failed << resume << int(step);
        };
        // The same phase twice is not always idle: Starting to Starting is a step of its own,
        // while Recording to Recording gives none.
        row("start's own step", P::Starting, P::Starting, false, false, S::StartStep);
        row("unchanged", P::Recording, P::Recording, false, false, S::None);
        row("start begins", P::Idle, P::Starting, false, false, S::Prepare);
        row("start failed", P::Starting, P::Idle, true, false, S::StartFailed);
        row("start given up", P::Starting, P::Idle, false, false, S::None);
        row("started", P::Starting, P::Recording, false, false, S::Started);
        // The failed flag matters only when Starting falls back to Idle. A stale one must not turn
        // a start that succeeded into a failure.
        row("failed flag of an earlier start", P::Starting, P::Recording, true, false, S::Started);
        row("resumed", P::Starting, P::Recording, false, true, S::Resumed);
        row("resuming", P::Paused, P::Starting, false, false, S::Resuming);
        row("paused", P::Recording, P::Paused, false, false, S::Paused);
        row("paused while starting", P::Starting, P::Paused, false, false, S::Paused);
        row("stopped", P::Recording, P::Saving, false, false, S::Stopped);
        row("stopped while paused", P::Paused, P::Saving, false, false, S::Stopped);
        row("saved", P::Saving, P::Idle, false, false, S::None);
    }
    void phaseChangeTakesOneWindowStep()
    {
        QFETCH(int, before);
        QFETCH(int, phase);
        QFETCH(bool, failed);
        QFETCH(bool, resume);
        QFETCH(int, step);
        // stepFor takes the new phase first and the earlier one second, the reverse of the table's
        // columns. Swapping them would still compile, as both have the same type.
        QCOMPARE(int(recwindow::stepFor(RecordPhase(phase), RecordPhase(before), failed, resume)), step);
    }

    // Camera and sound show the busy picture until the encoder runs; an area
    // recording only without its countdown, window mode never.
    void busyPictureWhileTheEncoderStarts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("countdown");
        QTest::addColumn<bool>("busy");
        // The countdown is set here on purpose: for the camera it makes no difference, unlike for
        // type 2 below.
        QTest::newRow("camera") << 0 << true << true;
        QTest::newRow("sound") << 1 << false << true;
        QTest::newRow("area, no countdown") << 2 << false << true;
        QTest::newRow("area, countdown") << 2 << true << false;
        QTest::newRow("window mode") << 3 << false << false;
    }
    void busyPictureWhileTheEncoderStarts()
    {
        QFETCH(int, type);
        QFETCH(bool, countdown);
        QFETCH(bool, busy);
        QCOMPARE(recwindow::busyWhileEncoderStarts(type, countdown), busy);
    }

    // The pause press resumes a paused recording, a resume needs a running
    // paused one, and the pause question's answer counts only when nothing
    // resumed or stopped the recording while it was open.
    void pausePressesAndTheQuestionsAnswer_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<bool>("stopping");
        QTest::addColumn<bool>("resumeLater");
        QTest::addColumn<bool>("stopLater");
        QTest::addColumn<bool>("pressResumes");
        QTest::addColumn<bool>("resumes");
        QTest::addColumn<bool>("answerStands");
        QTest::newRow("recording") << true << false << false << false << false << false << false << false
                                   << false;
        QTest::newRow("paused") << true << true << false << false << false << false << true << true << true;
        QTest::newRow("paused, encoder on its way")
            << true << true << true << false << false << false << false << false << false;
        // Stopping blocks the press only; a resume is still allowed and the answer still stands.
        QTest::newRow("paused, stopping")
            << true << true << false << true << false << false << false << true << true;
        // A resume or stop noted for later cancels just the question's answer, while the press and
        // the resume do not look at these two flags.
        QTest::newRow("paused, resumed meanwhile")
            << true << true << false << false << true << false << true << true << false;
        QTest::newRow("paused, stopped meanwhile")
            << true << true << false << false << false << true << true << true << false;
        // Only resumeAllowed asks whether a recording runs; the other two go by the paused flag,
        // so they still say yes here.
        QTest::newRow("no recording, paused flag")
            << false << true << false << false << false << false << true << false << true;
    }
    void pausePressesAndTheQuestionsAnswer()
    {
        recwindow::PressFacts f;
        QFETCH(bool, running);
        QFETCH(bool, paused);
        QFETCH(bool, waiting);
        QFETCH(bool, stopping);
        QFETCH(bool, resumeLater);
        QFETCH(bool, stopLater);
        QFETCH(bool, pressResumes);
        QFETCH(bool, resumes);
        QFETCH(bool, answerStands);
        f.running = running;
        f.paused = paused;
        f.encoderWaiting = waiting;
        f.stopping = stopping;
        f.resumeAfterSuspend = resumeLater;
        f.stopAfterSuspend = stopLater;
        QCOMPARE(recwindow::pausePressResumes(f), pressResumes);
        QCOMPARE(recwindow::resumeAllowed(f), resumes);
        QCOMPARE(recwindow::pauseAnswerStands(f), answerStands);
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. QRect, QSize
// and QPoint belong to QtCore and work there.
QTEST_GUILESS_MAIN(TestRecordRules)
#include "tst_record_rules.moc"
