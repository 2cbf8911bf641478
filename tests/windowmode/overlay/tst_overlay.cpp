// The overlay window's input routing: mouse, touch slots, the tablet pen and
// its proximity, cursors and the write and mouse modes.

#include "core/settings/ConfigInfo.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QRubberBand>
#include <QTabletEvent>
#include <QTouchDevice>
#include <QtTest>

namespace
{

void sendTablet(QWidget* w, QEvent::Type type, QPointF pos, double pressure, Qt::MouseButton button,
                Qt::MouseButtons buttons)
{
    // The event is built by hand, so no tablet is needed. sendEvent returns after the widget has
    // handled it, which lets a test read the canvas on the next line.
    QTabletEvent e(type, pos, w->mapToGlobal(pos.toPoint()), QTabletEvent::Stylus, QTabletEvent::Pen,
                   pressure, 0, 0, 0, 0, 0, Qt::NoModifier, 1, button, buttons);
    QApplication::sendEvent(w, &e);
}

// A move with the left button held, sent to the widget after a pause long
// enough that the move thinning keeps it.
void dragTo(QWidget* w, QPoint pos)
{
    // The canvas drops mouse moves that come less than 8 ms after the last kept one.
    QTest::qWait(12);
    // For a move, Qt puts NoButton as the cause and the held button in the argument after it; a
    // handler that looks for a drag reads the latter.
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

int strokeStarts(const Note_WindowModeDialog& d)
{
    // One point with action 1 opens each stroke, so their number is the number of strokes begun in
    // slot 0.
    int n = 0;
    for (const WinModeStrokePoint& p : d.Canvas().SlotAt(0).points)
        n += p.action == 1;
    return n;
}

} // namespace

// Sends mouse, touch and tablet events to an overlay and reads from its canvas which of them
// became strokes. The overlay is new for each test, while the configuration and the touch device
// are shared.
class TestOverlay : public QObject
{
    Q_OBJECT

    ConfigInfo config;
    // Declared after config because the overlay is handed a pointer to it: members are destroyed
    // in reverse order, so the overlay goes first.
    std::unique_ptr<Note_WindowModeDialog> d;
    QTouchDevice* touch = nullptr;

private slots:
    void initTestCase()
    {
        touch = QTest::createTouchDevice();
        config.useenv = 2;
        config.cursor = true;
    }

    void init()
    {
        d = std::make_unique<Note_WindowModeDialog>();
        // One pixel larger each way than the layer: 301 by 201 gives the layer of 300 by 200
        // checked in the first test.
        d->setGeometry(0, 0, 301, 201);
        d->InitWidget(1.0);
        d->hide();
        d->SetConfig(&config);
        // Set again for each test, since the cursor test switches it off in the shared
        // configuration.
        config.cursor = true;
    }

    void builtAsATransparentToolWindow()
    {
        QCOMPARE(d->objectName(), QStringLiteral("Note_WindowModeDialog"));
        QVERIFY(d->windowFlags() & Qt::Tool);
        QVERIFY(d->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(d->testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(d->Canvas().Layer().size(), QSize(300, 200));
        // 37 is the kind a new overlay starts with and the one OptMouseMode goes back to.
        QCOMPARE(d->GetEvent_Kind(), 37);
        QVERIFY(d->RubberBand() && !d->RubberBand()->isVisible());
    }

    void writeModeShowsAndMouseModeHidesKeepingTheDrawing()
    {
        d->SetEvent_Kind(3);
        d->OptWriteMode();
        QVERIFY(d->isVisible());
        // The spy records only what is emitted after its creation, so it has to stand before the
        // press.
        QSignalSpy hideAll(d.get(), &Note_WindowModeDialog::Signal_WidgetHideAll);
        QTest::mousePress(d.get(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(hideAll.count(), 1);
        QCOMPARE(hideAll.first().at(2).toInt(), 5);
        dragTo(d.get(), QPoint(80, 20));
        dragTo(d.get(), QPoint(150, 20));
        QTest::mouseRelease(d.get(), Qt::LeftButton, {}, QPoint(150, 20), 20);
        QCOMPARE(strokeStarts(*d), 1);
        d->OptMouseMode();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->GetEvent_Kind(), 37);
        d->SetEvent_Kind(3);
        d->OptWriteMode();
        // Hiding and showing the overlay must neither drop the stroke nor begin a second one; the
        // next check does the same for the pixels.
        QCOMPARE(strokeStarts(*d), 1);
        QVERIFY(d->Canvas().Layer().pixelColor(100, 20).alpha() > 100);
        d->OptClose();
        QVERIFY(!d->isVisible());
        QCOMPARE(strokeStarts(*d), 0);
        // OptClose throws away the drawing but leaves the tool as it was, unlike OptMouseMode,
        // which keeps the drawing and changes the kind to 37.
        QCOMPARE(d->GetEvent_Kind(), 3);
    }

    void onlyTheTouchInSlotZeroDraws()
    {
        d->SetEvent_Kind(3);
        d->OptWriteMode();
        // The simulated touches enter through the native window, so it has to be up before the
        // first one.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // The chained calls form one touch event, sent when the temporary object dies at the end
        // of the statement. The three fingers therefore arrive together, and the first takes slot
        // 0.
        QTest::touchEvent(d.get(), touch)
            .press(0, QPoint(10, 10), d.get())
            .press(1, QPoint(10, 100), d.get())
            .press(2, QPoint(10, 150), d.get());
        for (int i = 1; i <= 4; ++i) {
            QTest::qWait(15);
            QTest::touchEvent(d.get(), touch)
                .move(0, QPoint(10 + 20 * i, 10), d.get())
                .move(1, QPoint(10 + 20 * i, 100), d.get())
                .move(2, QPoint(10 + 20 * i, 150), d.get());
        }
        // Fingers that still rest must be listed as stationary, because a touch event describes
        // the state of the fingers on the screen.
        QTest::touchEvent(d.get(), touch).release(0, QPoint(90, 10), d.get()).stationary(1).stationary(2);
        QCOMPARE(strokeStarts(*d), 1);
        // Slot 0 is free again: the next new finger draws while two still rest.
        QTest::touchEvent(d.get(), touch).stationary(1).stationary(2).press(3, QPoint(200, 60), d.get());
        QTest::qWait(15);
        QTest::touchEvent(d.get(), touch).stationary(1).stationary(2).move(3, QPoint(250, 60), d.get());
        QTest::touchEvent(d.get(), touch)
            .release(1, QPoint(90, 100), d.get())
            .release(2, QPoint(90, 150), d.get())
            .release(3, QPoint(250, 60), d.get());
        QCOMPARE(strokeStarts(*d), 2);
        const auto& pts = d->Canvas().SlotAt(0).points;
        // Fingers 1 and 2 move at y = 100 and y = 150, so a point of theirs in slot 0 would fail
        // both conditions; finger 0 stays at 10 and finger 3 at 60.
        for (const WinModeStrokePoint& p : pts)
            QVERIFY2(p.pos.y() < 20 || qAbs(p.pos.y() - 60) < 2, "only fingers 0 and 3 drew");
    }

    void touchIsIgnoredWhileThePenHovers()
    {
        d->SetEvent_Kind(3);
        d->OptWriteMode();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->setTabletEnter();
        QTest::touchEvent(d.get(), touch).press(0, QPoint(10, 10), d.get());
        QTest::qWait(15);
        QTest::touchEvent(d.get(), touch).move(0, QPoint(80, 10), d.get());
        QTest::touchEvent(d.get(), touch).release(0, QPoint(80, 10), d.get());
        QCOMPARE(strokeStarts(*d), 0);
        // Mouse presses start nothing either while the pen hovers...
        QTest::mousePress(d.get(), Qt::LeftButton, {}, QPoint(20, 50));
        // The overlay is in write mode and the button is the left one, so the hovering pen is the
        // reason why no stroke begins.
        QCOMPARE(strokeStarts(*d), 0);
    }

    void penStrokeFinishesWhenThePenLeaves()
    {
        d->SetEvent_Kind(3);
        d->setTabletEnter();
        sendTablet(d.get(), QEvent::TabletPress, {20, 50}, 0.5, Qt::LeftButton, Qt::LeftButton);
        sendTablet(d.get(), QEvent::TabletMove, {60, 50}, 0.5, Qt::NoButton, Qt::LeftButton);
        // The same whole pixel again is dropped.
        sendTablet(d.get(), QEvent::TabletMove, {60.2, 50.1}, 0.5, Qt::NoButton, Qt::LeftButton);
        sendTablet(d.get(), QEvent::TabletMove, {100, 50}, 0.8, Qt::NoButton, Qt::LeftButton);
        // The press, (60, 50) and (100, 50). The position (60.2, 50.1) rounds to the pixel before
        // it. The moves follow without a pause and still count, so the 8 ms rule does not apply to
        // the pen.
        QCOMPARE(d->Canvas().SlotAt(0).points.size(), 3);
        // The width at this point is the pen width 2 times the pressure 0.8, so 1.6; the cast
        // brings the expected value to the float the point stores.
        QCOMPARE(d->Canvas().SlotAt(0).points[2].pressureWidth, float(2 * 0.8));
        // No release event is sent: the pen leaving has to end the stroke itself, at the last
        // position it knew, (100, 50).
        d->setTabletLeave();
        QVERIFY(!d->Canvas().PenDown(0));
        QCOMPARE(d->Canvas().SlotAt(0).points.last().action, 3);
        QCOMPARE(d->Canvas().SlotAt(0).points.last().pos, QPointF(100, 50));
        QVERIFY(!d->TabletInProximity());
    }

    void rightReleaseEndsAStrokeWhileThePenHovers()
    {
        d->SetEvent_Kind(3);
        d->setTabletEnter();
        sendTablet(d.get(), QEvent::TabletPress, {20, 50}, 0.5, Qt::LeftButton, Qt::LeftButton);
        // No press of the right button came before; its release alone ends the stroke the pen
        // began with the left one.
        QTest::mouseRelease(d.get(), Qt::RightButton, {}, QPoint(30, 50));
        QVERIFY(!d->Canvas().PenDown(0));
    }

    void sideButtonOfAnUnannouncedPenPicksTheAreaEraser()
    {
        d->SetEvent_Kind(3);
        // setTabletEnter is not called here, so the press itself must put the pen into proximity.
        // The middle button then turns the free pen, kind 3, into the area eraser, kind 17.
        sendTablet(d.get(), QEvent::TabletPress, {20, 50}, 0.0, Qt::MiddleButton, Qt::MiddleButton);
        QVERIFY(d->TabletInProximity());
        QCOMPARE(d->GetEvent_Kind(), 17);
        QCOMPARE(d->cursor().shape(), Qt::PointingHandCursor);
    }

    void penToolsShowThePenlessCursorWhenAskedTo()
    {
        config.cursor = false;
        d->SetEvent_Kind(4);
        const QCursor penless = d->cursor();
        config.cursor = true;
        // The kind is set again although it is unchanged, because the cursor is chosen in that
        // call and not when the configuration changes.
        d->SetEvent_Kind(4);
        // Two cursors made from pixmaps share the shape Qt::BitmapCursor, so the pixmaps' cache
        // keys are compared too; either difference will do.
        QVERIFY(d->cursor().pixmap().cacheKey() != penless.pixmap().cacheKey() ||
                d->cursor().shape() != penless.shape());
    }

    void areaEraserShowsTheRubberBandWhileDragging()
    {
        d->SetEvent_Kind(17);
        d->OptWriteMode();
        QTest::mousePress(d.get(), Qt::LeftButton, {}, QPoint(120, 120));
        dragTo(d.get(), QPoint(60, 80));
        QVERIFY(d->RubberBand()->isVisible());
        // The drag runs up and to the left, and the band still has to be an ordered rectangle.
        // Both corners belong to it, so it measures 61 by 41.
        QCOMPARE(d->RubberBand()->geometry(), QRect(QPoint(60, 80), QPoint(120, 120)));
        QTest::mouseRelease(d.get(), Qt::LeftButton, {}, QPoint(60, 80), 20);
        QVERIFY(!d->RubberBand()->isVisible());
    }
};

// Unlike the canvas test, this one needs a full QApplication for its widgets.
QTEST_MAIN(TestOverlay)
#include "tst_overlay.moc"
