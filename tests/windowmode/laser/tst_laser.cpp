// The laser pen: fade timing, strokes as line items that fade and go, the
// tablet pressure taper, and the view's cursors.

#include "windowmode/laser/GraphicsView.h"
#include "windowmode/laser/LaserFade.h"
#include "windowmode/laser/WindowModeLaserWidget.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QTabletEvent>
#include <QtTest>

namespace
{

// The local position keeps its fraction; the global one is the same point rounded, not mapped to
// the screen.
void sendTablet(QWidget* w, QEvent::Type type, QPointF pos, double pressure, Qt::MouseButton button,
                Qt::MouseButtons buttons)
{
    QTabletEvent e(type, pos, pos.toPoint(), QTabletEvent::Stylus, QTabletEvent::Pen, pressure, 0, 0, 0, 0, 0,
                   Qt::NoModifier, 1, button, buttons);
    QApplication::sendEvent(w, &e);
}

// Straight to the viewport: a moved cursor would find whichever window is on top.
void sendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

int lineItems(const GraphicsView& v)
{
    int n = 0;
    for (QGraphicsItem* item : v.Scene()->items())
        n += item != v.BackgroundItem();
    return n;
}

} // namespace

// The stroke tests send input to a freshly built laser widget and judge the result by the items in
// the view's scene. Pieces fade over time, so their disappearance is polled for with a timeout
// instead of being checked at once.
class TestLaser : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowModeLaserWidget> w;
    // Borrowed from w by init for each test and not deleted here; not to be used once cleanup has
    // reset w.
    GraphicsView* v = nullptr;

    // Presses, moves in five equal steps and releases. From (20, 20) to (200, 120) the moves land
    // on (56, 40), (92, 60) and so on, the last on the end point itself.
    void drawStroke(QPoint from, QPoint to)
    {
        QWidget* vp = v->viewport();
        sendMouse(vp, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 5; ++i)
            sendMouse(vp, QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton, Qt::LeftButton);
        sendMouse(vp, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

private slots:
    // QtTest calls this before each test function and each data row, so no strokes or settings
    // carry over. The wait is on the view because it is a window in its own right.
    void init()
    {
        w = std::make_unique<WindowModeLaserWidget>();
        w->InitWidget(QRect(0, 0, 300, 200), 1.0);
        v = w->m_view;
        w->ShowHide(true);
        QVERIFY(QTest::qWaitForWindowExposed(v));
    }
    void cleanup() { w.reset(); }

    void fadeSchedule()
    {
        // The fade takes the last 2000 ms of the visible time: 3000 - 2000 = 1000. For 1500 the
        // difference is negative and the delay is held at 0.
        QCOMPARE(LaserFade::FadeDelay(3000), 1000);
        QCOMPARE(LaserFade::FadeDelay(5000), 3000);
        QCOMPARE(LaserFade::FadeDelay(1500), 0);
        const QVector<LaserFade::Step> steps = LaserFade::Steps();
        QCOMPARE(steps.size(), 9);
        // 2000 / 9 truncates to 222 ms, so the ninth step falls at 9 x 222 = 1998.
        QCOMPARE(steps.first().atMs, 222);
        QCOMPARE(steps.first().opacity, 0.9);
        QCOMPARE(steps.last().atMs, 1998);
        QVERIFY(qAbs(steps.last().opacity - 0.1) < 1e-9);
        // Both results fit start + step x (index + 1): 3 - 2 x 1 = 1 and 3 + 0.5 x 2 = 4, so piece
        // 0 is already one step on.
        QCOMPARE(LaserFade::PieceWidth(3.f, -2.f, 0), 1.f);
        QCOMPARE(LaserFade::PieceWidth(3.f, 0.5f, 1), 4.f);
    }

    void builtOverTheGivenArea()
    {
        QCOMPARE(w->objectName(), QStringLiteral("WindowModeLaserWidget"));
        QCOMPARE(v->Scene()->sceneRect(), QRectF(0, 0, 300, 200));
        QCOMPARE(v->BackgroundItem()->brush().color().alpha(), 1);
        QCOMPARE(v->InvisibleTime(), 3000);
        QCOMPARE(v->Pen().width(), 3);
        QVERIFY(v->isWindow());
    }

    void strokeStaysThenFadesAndGoes()
    {
        v->SetInvisibleTime(2000); // no delay before the fade
        // The spy has to exist before the stroke; one signal is expected for the whole stroke, not
        // one per move.
        QSignalSpy opened(w.get(), &WindowModeLaserWidget::Signal_WidgetHideAll);
        drawStroke({20, 20}, {200, 120});
        QCOMPARE(opened.count(), 1);
        const int drawn = lineItems(*v);
        QVERIFY(drawn > 1);
        QList<QGraphicsItem*> items;
        for (QGraphicsItem* item : v->Scene()->items())
            if (item != v->BackgroundItem())
                items.append(item);
        // Reads a pointer gathered earlier, so it has to succeed while that piece still exists;
        // the next check asks the scene afresh.
        QTRY_VERIFY_WITH_TIMEOUT(items.first()->opacity() < 1.0 && items.first()->opacity() > 0.0, 2500);
        QTRY_COMPARE_WITH_TIMEOUT(lineItems(*v), 0, 4000);
        QVERIFY(v->Scene()->items().contains(v->BackgroundItem()));
    }

    // Two fingers draw at once and lift one after the other. Pieces left in a stroke that never
    // finished would stay on the scene and fail the final count.
    void secondTouchJoinsTheOpenStrokeSoEverythingFades()
    {
        v->SetInvisibleTime(2000);
        QTouchDevice* device = QTest::createTouchDevice();
        auto touch = [&](QEvent::Type type, QList<QTouchEvent::TouchPoint> points) {
            Qt::TouchPointStates states;
            for (const auto& p : points)
                states |= p.state();
            QTouchEvent e(type, device, Qt::NoModifier, states, points);
            QApplication::sendEvent(v, &e);
        };
        auto point = [](int id, Qt::TouchPointState state, QPointF pos) {
            QTouchEvent::TouchPoint p(id);
            p.setState(state);
            p.setPos(pos);
            return p;
        };
        touch(QEvent::TouchBegin, {point(0, Qt::TouchPointPressed, {20, 20})});
        touch(QEvent::TouchUpdate, {point(0, Qt::TouchPointMoved, {80, 20})});
        touch(QEvent::TouchUpdate,
              {point(0, Qt::TouchPointStationary, {80, 20}), point(1, Qt::TouchPointPressed, {20, 120})});
        touch(QEvent::TouchUpdate,
              {point(0, Qt::TouchPointMoved, {140, 20}), point(1, Qt::TouchPointMoved, {80, 120})});
        QVERIFY(lineItems(*v) > 0);
        // One finger is still down, so this lift arrives as an update; TouchEnd comes only with
        // the last finger.
        touch(QEvent::TouchUpdate,
              {point(0, Qt::TouchPointReleased, {140, 20}), point(1, Qt::TouchPointStationary, {80, 120})});
        touch(QEvent::TouchEnd, {point(1, Qt::TouchPointReleased, {80, 120})});
        QTRY_COMPARE_WITH_TIMEOUT(lineItems(*v), 0, 4000);
    }

    void deleteAllKeepsTheBackground()
    {
        drawStroke({20, 20}, {200, 120});
        QVERIFY(lineItems(*v) > 0);
        v->DeleteAllItems();
        QCOMPARE(lineItems(*v), 0);
        QCOMPARE(v->Scene()->items().size(), 1);
        // The view still takes input afterwards.
        drawStroke({30, 30}, {100, 30});
        QVERIFY(lineItems(*v) > 0);
    }

    void movesWithoutAPressDrawNothing()
    {
        // The left button is reported as held, but no press came first: a held button alone must
        // not open a stroke.
        sendMouse(v->viewport(), QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::LeftButton);
        v->MouseMoveOpt(80, 80);
        v->MouseReleaseOpt(80, 80);
        QCOMPARE(lineItems(*v), 0);
    }

    void tabletPressureTapersAndLightTouchesDrawNothing()
    {
        v->SetPenWidth(10);
        v->setTabletEnter();
        sendTablet(v, QEvent::TabletPress, {20, 50}, 0.5, Qt::LeftButton, Qt::LeftButton);
        // 0.05 is too light to draw. The next move, at 0.5, gives a pen width of 10 x 0.5 = 5.0.
        sendTablet(v, QEvent::TabletMove, {40, 50}, 0.05, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(lineItems(*v), 0);
        sendTablet(v, QEvent::TabletMove, {60, 50}, 0.5, Qt::NoButton, Qt::LeftButton);
        const int first = lineItems(*v);
        QVERIFY(first > 0);
        // The first move after the press draws at one width.
        for (QGraphicsItem* item : v->Scene()->items())
            if (auto* l = qgraphicsitem_cast<QGraphicsLineItem*>(item))
                QCOMPARE(l->pen().widthF(), 5.0);
        // Only about 0.36 from the last point, so nothing is added in spite of the high pressure.
        sendTablet(v, QEvent::TabletMove, {60.3, 50.2}, 0.9, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(lineItems(*v), first);
        sendTablet(v, QEvent::TabletMove, {120, 50}, 0.0, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(lineItems(*v), first);
        // Same place as the ignored zero-pressure move, now at 0.1: the pieces thin out from 5.0
        // to 10 x 0.1 = 1.0.
        sendTablet(v, QEvent::TabletMove, {120, 50}, 0.1, Qt::NoButton, Qt::LeftButton);
        QVERIFY(lineItems(*v) > first);
        double thinnest = 100;
        for (QGraphicsItem* item : v->Scene()->items())
            if (auto* l = qgraphicsitem_cast<QGraphicsLineItem*>(item))
                thinnest = qMin(thinnest, l->pen().widthF());
        QCOMPARE(thinnest, 1.0);
        // With the pen near, the mouse draws nothing but a right release ends the stroke.
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, QPoint(10, 150));
        QTest::mouseRelease(v->viewport(), Qt::RightButton, {}, QPoint(10, 150));
        v->MouseMoveOpt(200, 150);
        // The tablet pieces may still be on the scene at this point, so StrokeItems is checked
        // instead of lineItems.
        QCOMPARE(v->StrokeItems().size(), 0);
    }

    void cursorsByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("shape");
        QTest::newRow("area eraser") << 17 << int(Qt::CrossCursor);
        QTest::newRow("mouse mode") << 37 << int(Qt::ArrowCursor);
        // BitmapCursor only says that a custom picture is set, so this row and the next do not
        // tell the two pictures apart.
        QTest::newRow("laser") << 3 << int(Qt::BitmapCursor);
        QTest::newRow("free eraser") << 36 << int(Qt::BitmapCursor);
    }
    void cursorsByKind()
    {
        QFETCH(int, kind);
        QFETCH(int, shape);
        v->SetEvent_Kind(kind);
        QCOMPARE(int(v->viewport()->cursor().shape()), shape);
    }
};

QTEST_MAIN(TestLaser)
#include "tst_laser.moc"
