// The gestures' controller without a window: pinch, pan and object gestures
// each tell their own aspect once, and a value already held tells nothing.

#include "pages/gestures/GestureController.h"
#include "tests/pages/ControllerSignals.h"

#include <QtTest>

#include <functional>

// One controller lives through the whole table, so the rows are a sequence and not separate cases.
// A row with an empty aspect repeats the value that a row before it has set, and would fail if
// moved ahead of that row.
class TestGestureController : public QObject
{
    Q_OBJECT

private slots:
    void changesTellTheirAspect()
    {
        GestureController g;
        ControllerSignals told(&g);
        // Three is the number of aspect names the table uses: pinchChanged, panChanged and
        // objectGestureChanged. It is checked first, before any step has run.
        QCOMPARE(told.count(), 3);
        const struct {
            const char* name;
            std::function<void()> act;
            QString aspect;
        } steps[] = {
            {"pinch", [&] { g.setPinchMode(true); }, "pinchChanged"},
            {"pinch again", [&] { g.setPinchMode(true); }, ""},
            {"begin", [&] { g.setPinchBegin(true); }, "pinchChanged"},
            {"preview source",
             [&] { g.setCurrImageBack(std::make_unique<QImage>(2, 2, QImage::Format_RGB32)); },
             "pinchChanged"},
            {"held", [&] { g.setPinchPreviewHeld(true); }, "pinchChanged"},
            {"dot", [&] { g.setPinchDot(QPoint(5, 6)); }, "pinchChanged"},
            {"source cut", [&] { g.setPinchSrcRect(QRect(1, 1, 4, 4)); }, "pinchChanged"},
            {"source gone", [&] { g.setCurrImageBack(nullptr); }, "pinchChanged"},
            {"gone again", [&] { g.setCurrImageBack(nullptr); }, ""},
            {"finished", [&] { g.setPinchZoomJustFinished(true); }, "pinchChanged"},
            {"pan", [&] { g.setPanStarted(true); }, "panChanged"},
            {"pan sum", [&] { g.setPanSum(QPointF(3, -2)); }, "panChanged"},
            {"same sum", [&] { g.setPanSum(QPointF(3, -2)); }, ""},
            {"pan mode", [&] { g.setPanMode(true); }, "panChanged"},
            {"object", [&] { g.setGestureActive(true); }, "objectGestureChanged"},
            {"turned", [&] { g.setGestureAngle(30.0); }, "objectGestureChanged"},
            {"sized", [&] { g.setGestureScale(1.5); }, "objectGestureChanged"},
            {"same size", [&] { g.setGestureScale(1.5); }, ""},
        };
        // The whole list is compared, so a second signal or one of another aspect fails as surely
        // as a missing one. take() has to start afresh for each step, otherwise the name told by
        // "pinch" would still be there at "pinch again".
        for (const auto& step : steps) {
            step.act();
            QCOMPARE(told.take(), step.aspect.isEmpty() ? QStringList() : QStringList{step.aspect});
        }
        const GestureState& s = g.state();
        QVERIFY(s.m_bPinchMode && s.m_bPinchBegin && s.m_bPinchPreviewHeld && s.m_bPinchZoomJustFinished);
        // The image was set at "preview source" and replaced by null at "source gone", so nothing
        // may be held at the end.
        QVERIFY(!s.m_p_curr_image_back);
        QCOMPARE(s.m_pinch_dot, QPoint(5, 6));
        QCOMPARE(s.m_pan_sum, QPointF(3, -2));
        QVERIFY(s.m_bPanMode && s.m_bPanStarted && s.m_bGestureActive);
        QCOMPARE(s.m_gesture_angle, 30.0);
        QCOMPARE(s.m_gesture_scale, 1.5);
    }
};

QTEST_GUILESS_MAIN(TestGestureController)
#include "tst_gesture_controller.moc"
