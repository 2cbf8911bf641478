// The input state between events without a window: which aspect each change
// tells, a repeated value that tells nothing, the pen's samples handed on,
// and the eraser end's mode kept until the pen end brings it back. The cue
// marks of a recording and the tool cursors alongside.

#include "drawing/CueMarkLog.h"
#include "drawing/InputController.h"
#include "drawing/ToolCursors.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Change = std::function<void(InputController&)>;
Q_DECLARE_METATYPE(Change)

class TestInputController : public QObject
{
    Q_OBJECT

private slots:
    void eachChangeTellsOneAspect_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("aspect");
        auto row = [](const char* name, Change c, const char* aspect) {
            QTest::newRow(name) << c << QString::fromLatin1(aspect);
        };
        row(
            "tablet", [](InputController& i) { i.setTablet(true); }, "source");
        row(
            "touch", [](InputController& i) { i.setTouch(true); }, "source");
        row(
            "mouse since release", [](InputController& i) { i.setMouseEvent22(true); }, "source");
        row(
            "pen index", [](InputController& i) { i.setTouchIndex(4); }, "source");
        row(
            "press cleared", [](InputController& i) { i.setClear(true); }, "press");
        row(
            "undo check", [](InputController& i) { i.setUndoCheck(false); }, "press");
        row(
            "mouse opt", [](InputController& i) { i.setMouseEventOpt(false); }, "press");
        row(
            "held over zoom", [](InputController& i) { i.setMouseHeld(true); }, "press");
        row(
            "countdown end", [](InputController& i) { i.setCountDownEnd(true); }, "press");
        row(
            "saved kind", [](InputController& i) { i.setSavedEventKind(32); }, "press");
        row(
            "last press",
            [](InputController& i) {
                i.setLastMousePress({3, 4});
            },
            "press");
        row(
            "double tap pos",
            [](InputController& i) {
                i.setDoubleTapPos({5, 6});
            },
            "tap");
        row(
            "at double tap", [](InputController& i) { i.setAtDoubleTapPoint(true); }, "tap");
        row(
            "double click", [](InputController& i) { i.setMouseDoubleClick(true); }, "tap");
        row(
            "tap and hold", [](InputController& i) { i.setTapAndHold(true); }, "tap");
        row(
            "hold distance", [](InputController& i) { i.setTapAndHoldDistance(7); }, "tap");
        row(
            "space", [](InputController& i) { i.setSpacePressed(true); }, "keys");
        row(
            "ctrl", [](InputController& i) { i.setCtrlPressed(true); }, "keys");
        row(
            "pen sample",
            [](InputController& i) {
                i.setTabletSample({1, 2}, 0.5);
            },
            "tablet");
        row(
            "pen press",
            [](InputController& i) {
                i.startTabletStroke({1, 2}, 0.5);
            },
            "tablet");
        row(
            "eraser end", [](InputController& i) { i.setTabletEraserEnd(true, QStringLiteral("Pen")); },
            "tablet");
        row(
            "text entry open", [](InputController& i) { i.setTabletFunc(2, true); }, "keyboard");
        row(
            "text entry before", [](InputController& i) { i.setTabletFuncBefore(1, true); }, "keyboard");
        row(
            "login over resize", [](InputController& i) { i.setResizeLoginOper(true); }, "keyboard");
    }
    void eachChangeTellsOneAspect()
    {
        QFETCH(Change, change);
        QFETCH(QString, aspect);
        InputController input;
        const QMap<QString, QSignalSpy*> spies{
            {QStringLiteral("source"), new QSignalSpy(&input, &InputController::sourceChanged)},
            {QStringLiteral("press"), new QSignalSpy(&input, &InputController::pressChanged)},
            {QStringLiteral("tap"), new QSignalSpy(&input, &InputController::tapChanged)},
            {QStringLiteral("keys"), new QSignalSpy(&input, &InputController::keysChanged)},
            {QStringLiteral("tablet"), new QSignalSpy(&input, &InputController::tabletChanged)},
            {QStringLiteral("keyboard"), new QSignalSpy(&input, &InputController::keyboardRoomChanged)}};
        change(input);
        for (auto it = spies.cbegin(); it != spies.cend(); ++it)
            QVERIFY2(it.value()->count() == (it.key() == aspect ? 1 : 0), qPrintable(it.key()));
        // The same value again changes nothing and tells nothing (but a new pen sample).
        if (aspect != QLatin1String("tablet")) {
            change(input);
            QCOMPARE(spies.value(aspect)->count(), 1);
        }
        qDeleteAll(spies);
    }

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
        input.setTabletEraserEnd(false);
        QVERIFY(!input.state().m_bTabletEraserEnd);
        QCOMPARE(input.state().m_tabletModeBeforeEraser, QStringLiteral("Figure"));
    }

    void textEntryCasesOutsideOneToFourAreRefused()
    {
        InputController input;
        QSignalSpy room(&input, &InputController::keyboardRoomChanged);
        input.setTabletFunc(4, true);
        input.setTabletFunc(-1, true);
        input.setTabletFuncBefore(4, true);
        QCOMPARE(room.count(), 0);
    }

    void wheelDeltasAddUpToNotches()
    {
        InputController input;
        QCOMPARE(input.addWheelDelta(60), 0);
        QCOMPARE(input.addWheelDelta(60), 1);
        QCOMPARE(input.addWheelDelta(60), 0);
        input.resetWheel();
        QCOMPARE(input.addWheelDelta(60), 0); // the half notch before the reset is gone
    }

    void cueMarksPairAndEndWithTheRecording()
    {
        CueMarkLog log;
        QSignalSpy marks(&log, &CueMarkLog::marksChanged);
        QVERIFY(!log.addMark(false, 100, 0, false, 0)); // an end needs a start
        QCOMPARE(marks.count(), 0);
        QVERIFY(log.addMark(true, 100, 0, false, 0));
        QVERIFY(log.addMark(false, 300, 0, false, 0));
        QCOMPARE(marks.count(), 2);
        QCOMPARE(log.marks().size(), 2);
        // A mark after a pause is placed as CueMarks places it.
        QVERIFY(log.addMark(true, 500, 1, false, 0));
        QCOMPARE(log.marks().last().first, CueMarks::markTime(500, 1, false, 0));
        log.clear();
        QVERIFY(log.marks().isEmpty());
        const int told = marks.count();
        log.clear(); // nothing left: nothing told
        QCOMPARE(marks.count(), told);
    }

    void cursorsAreMadeAndThePenKeepsAColouredOne()
    {
        ToolCursors cursors;
        cursors.make(1.0);
        QCOMPARE(cursors.set().m_cursorCross.shape(), Qt::CrossCursor);
        QCOMPARE(cursors.set().m_cursorSizeAll.shape(), Qt::SizeAllCursor);
        QCOMPARE(cursors.set().m_cursorSizeFDiag.shape(), Qt::SizeFDiagCursor);
        QCOMPARE(&cursors.drawCursor(false), &cursors.set().m_cursorPenless);
        QCOMPARE(&cursors.drawCursor(true), &cursors.set().m_cursorPen);
        // A coloured cursor without a picture leaves the pen cursor as it was.
        const Qt::CursorShape before = cursors.set().m_cursorPen.shape();
        QVERIFY(!cursors.setPenCursor(QCursor(Qt::ArrowCursor)));
        QCOMPARE(cursors.set().m_cursorPen.shape(), before);
        QPixmap tip(8, 8);
        tip.fill(Qt::red);
        QVERIFY(cursors.setPenCursor(QCursor(tip, 1, 1)));
        QCOMPARE(cursors.set().m_cursorPen.shape(), Qt::BitmapCursor);
    }
};

QTEST_MAIN(TestInputController)
#include "tst_input_controller.moc"
