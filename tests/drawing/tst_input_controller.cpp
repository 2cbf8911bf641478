// The input state between events without a window: which aspect each change
// tells, a repeated value that tells nothing, the pen's samples handed on,
// and the eraser end's mode kept until the pen end brings it back. The cue
// marks of a recording and the tool cursors alongside.

#include "drawing/CueMarkLog.h"
#include "drawing/InputController.h"
#include "drawing/ToolCursors.h"
#include "tests/pages/ControllerSignals.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Change = std::function<void(InputController&)>;
// Lets a function be a column of the test table, so that each row carries the call it tests.
Q_DECLARE_METATYPE(Change)

class TestInputController : public QObject
{
    Q_OBJECT

private slots:
    // Each row must set a value that differs from the one a new controller has, because a repeated
    // value tells nothing and the row would fail.
    void eachChangeTellsOneAspect_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("aspect");
        // The aspect is the name of the signal as text, to be compared with the names recorded
        // during the change.
        auto row = [](const char* name, Change c, const char* aspect) {
            QTest::newRow(name) << c << QString::fromLatin1(aspect);
        };
        row(
            "tablet", [](InputController& i) { i.setTablet(true); }, "sourceChanged");
        row(
            "touch", [](InputController& i) { i.setTouch(true); }, "sourceChanged");
        row(
            "mouse since release", [](InputController& i) { i.setMouseEvent22(true); }, "sourceChanged");
        row(
            "pen index", [](InputController& i) { i.setTouchIndex(4); }, "sourceChanged");
        row(
            "press cleared", [](InputController& i) { i.setClear(true); }, "pressChanged");
        // This row sets false where the others set true: the check is on in a new controller, so
        // only turning it off is a change.
        row(
            "undo check", [](InputController& i) { i.setUndoCheck(false); }, "pressChanged");
        row(
            "held over zoom", [](InputController& i) { i.setMouseHeld(true); }, "pressChanged");
        row(
            "countdown end", [](InputController& i) { i.setCountDownEnd(true); }, "pressChanged");
        row(
            "saved kind", [](InputController& i) { i.setSavedEventKind(32); }, "pressChanged");
        row(
            "last press",
            [](InputController& i) {
                i.setLastMousePress({3, 4});
            },
            "pressChanged");
        row(
            "double tap pos",
            [](InputController& i) {
                i.setDoubleTapPos({5, 6});
            },
            "tapChanged");
        row(
            "at double tap", [](InputController& i) { i.setAtDoubleTapPoint(true); }, "tapChanged");
        row(
            "double click", [](InputController& i) { i.setMouseDoubleClick(true); }, "tapChanged");
        row(
            "tap and hold", [](InputController& i) { i.setTapAndHold(true); }, "tapChanged");
        row(
            "hold distance", [](InputController& i) { i.setTapAndHoldDistance(7); }, "tapChanged");
        row(
            "space", [](InputController& i) { i.setSpacePressed(true); }, "keysChanged");
        row(
            "ctrl", [](InputController& i) { i.setCtrlPressed(true); }, "keysChanged");
        row(
            "pen sample",
            [](InputController& i) {
                i.setTabletSample({1, 2}, 0.5);
            },
            "tabletChanged");
        row(
            "pen press",
            [](InputController& i) {
                i.startTabletStroke({1, 2}, 0.5);
            },
            "tabletChanged");
        // Turning the pen to its eraser end also hands over the name of the mode to return to.
        row(
            "eraser end", [](InputController& i) { i.setTabletEraserEnd(true, QStringLiteral("Pen")); },
            "tabletChanged");
        row(
            "text entry open", [](InputController& i) { i.setTabletFunc(2, true); }, "keyboardRoomChanged");
        row(
            "text entry before", [](InputController& i) { i.setTabletFuncBefore(1, true); }, "keyboardRoomChanged");
        row(
            "login over resize", [](InputController& i) { i.setResizeLoginOper(true); }, "keyboardRoomChanged");
    }
    void eachChangeTellsOneAspect()
    {
        QFETCH(Change, change);
        QFETCH(QString, aspect);
        // A new controller for each row keeps the earlier changes from turning this one into a
        // repeat.
        InputController input;
        // The recorder has to be attached before the change, or it would miss the signal.
        ControllerSignals told(&input);
        change(input);
        // Comparing the whole list rules out a second aspect as well as the same signal sent
        // twice. Taking the list also empties it for the next check.
        QCOMPARE(told.take(), QStringList{aspect});
        // The same value again changes nothing and tells nothing (but a new pen sample).
        if (aspect != QLatin1String("tabletChanged")) {
            change(input);
            QCOMPARE(told.take(), QStringList());
        }
    }

    // A stroke start sets the previous position and pressure, a sample sets the current ones, and
    // finishing the sample copies current to previous. The move has to be handled before the
    // finish, because afterwards both ends of the segment are the same point.
    void penSamplesAreHandedOn()
    {
        InputController input;
        input.startTabletStroke({10, 20}, 0.2);
        QCOMPARE(input.state().m_tabletPrevPos, QPointF(10, 20));
        QCOMPARE(input.state().m_tabletPrevPressure, 0.2);
        input.setTabletSample({30, 8}, 0.7);
        QCOMPARE(input.state().m_tabletPos, QPointF(30, 8));
        QCOMPARE(input.state().m_tabletPressure, 0.7);
        QCOMPARE(input.state().m_tabletPrevPos, QPointF(10, 20)); // until the move is handled
        input.finishTabletSample();
        QCOMPARE(input.state().m_tabletPrevPos, QPointF(30, 8));
        QCOMPARE(input.state().m_tabletPrevPressure, 0.7);
    }

    void eraserEndKeepsTheModeToReturnTo()
    {
        InputController input;
        input.setTabletEraserEnd(true, QStringLiteral("Figure"));
        QVERIFY(input.state().m_bTabletEraserEnd);
        // Going back to the pen end passes no mode, and the saved one must survive this, as the
        // caller still has to read it to switch back.
        input.setTabletEraserEnd(false);
        QVERIFY(!input.state().m_bTabletEraserEnd);
        QCOMPARE(input.state().m_tabletModeBeforeEraser, QStringLiteral("Figure"));
    }

    // The table above uses the cases 1 and 2, which are accepted. The values 4 and -1 are turned
    // away without a signal, for the current and the earlier state alike.
    void textEntryCasesOutsideOneToFourAreRefused()
    {
        InputController input;
        QSignalSpy room(&input, &InputController::keyboardRoomChanged);
        input.setTabletFunc(4, true);
        input.setTabletFunc(-1, true);
        input.setTabletFuncBefore(4, true);
        QCOMPARE(room.count(), 0);
    }

    // A wheel notch is 120 units in Qt. Two deltas of 60 make one notch and leave nothing over, so
    // the third starts again from zero.
    void wheelDeltasAddUpToNotches()
    {
        InputController input;
        QCOMPARE(input.addWheelDelta(60), 0);
        QCOMPARE(input.addWheelDelta(60), 1);
        QCOMPARE(input.addWheelDelta(60), 0);
        input.resetWheel();
        // Without the reset, this delta would complete the half notch to 120 and return 1.
        QCOMPARE(input.addWheelDelta(60), 0); // the half notch before the reset is gone
    }

    void cueMarksPairAndEndWithTheRecording()
    {
        CueMarkLog log;
        QSignalSpy marks(&log, &CueMarkLog::marksChanged);
        // A refused mark is neither stored nor told, as the signal count on the next line shows.
        QVERIFY(!log.addMark(false, 100, 0, false, 0)); // an end needs a start
        QCOMPARE(marks.count(), 0);
        QVERIFY(log.addMark(true, 100, 0, false, 0));
        QVERIFY(log.addMark(false, 300, 0, false, 0));
        // Each accepted mark sends one signal, for the start and for the end.
        QCOMPARE(marks.count(), 2);
        QCOMPARE(log.marks().size(), 2);
        // A mark after a pause is placed as CueMarks places it.
        QVERIFY(log.addMark(true, 500, 1, false, 0));
        // The expected time comes from CueMarks itself, so this checks that the log uses that rule
        // and not what the rule works out to.
        QCOMPARE(log.marks().last().first, CueMarks::markTime(500, 1, false, 0));
        log.clear();
        QVERIFY(log.marks().isEmpty());
        // The count is taken after the first clear, so only a signal from the second one could
        // change it.
        const int told = marks.count();
        log.clear(); // nothing left: nothing told
        QCOMPARE(marks.count(), told);
    }

    void cursorsAreMadeAndThePenKeepsAColouredOne()
    {
        ToolCursors cursors;
        // The cursors are made before any of them is read; the argument is the scale.
        cursors.make(1.0);
        QCOMPARE(cursors.set().m_cursorCross.shape(), Qt::CrossCursor);
        QCOMPARE(cursors.set().m_cursorSizeAll.shape(), Qt::SizeAllCursor);
        QCOMPARE(cursors.set().m_cursorSizeFDiag.shape(), Qt::SizeFDiagCursor);
        // Comparing addresses shows that drawCursor hands out the stored cursor itself and not a
        // copy.
        QCOMPARE(&cursors.drawCursor(false), &cursors.set().m_cursorPenless);
        QCOMPARE(&cursors.drawCursor(true), &cursors.set().m_cursorPen);
        // A coloured cursor without a picture leaves the pen cursor as it was.
        const Qt::CursorShape before = cursors.set().m_cursorPen.shape();
        // A cursor made from a standard shape has no pixmap, so it is refused.
        QVERIFY(!cursors.setPenCursor(QCursor(Qt::ArrowCursor)));
        QCOMPARE(cursors.set().m_cursorPen.shape(), before);
        QPixmap tip(8, 8);
        tip.fill(Qt::red);
        QVERIFY(cursors.setPenCursor(QCursor(tip, 1, 1)));
        // Qt reports BitmapCursor for a cursor built from a pixmap, so this shape shows that the
        // coloured one was taken.
        QCOMPARE(cursors.set().m_cursorPen.shape(), Qt::BitmapCursor);
    }
};

// Cursors and pixmaps need a GUI application object, which this macro creates before the tests
// run.
QTEST_MAIN(TestInputController)
#include "tst_input_controller.moc"
