// The tablet pen on the real main window: proximity and tablet mode, strokes
// with pressure, presses left to the bars, the eraser end switching the bar,
// and the smart figure drawn with the pen.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"

#include <QApplication>
#include <QtTest>

#include <memory>

// Drives one main window, shared by all the tests, with made-up tablet events. What a test leaves
// behind would reach the next one, so init() sets the tool, the bar and the pen state anew, and
// the tests compare the number of marks with a count taken at their own start.
class TestTabletWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    const QPoint page{500, 300};

    Note_FloatingWidgetNew* bar() const { return w->FloatingWidgetNew; }
    int marks() const { return w->Draw().store.EMList[0].size(); }

    bool pen(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons,
             qreal pressure = 0.5)
    {
        QTabletEvent ev(type, pos, w->mapToGlobal(pos.toPoint()), QTabletEvent::Stylus, QTabletEvent::Pen,
                        pressure, 0, 0, 0, 0, 0, Qt::NoModifier, 1, button, buttons);
        // sendEvent() delivers before it returns, so the callers can look at the window's state
        // straight away. The accepted flag tells them whether the window took the event or left
        // it, as it does over the bar.
        QApplication::sendEvent(w.get(), &ev);
        return ev.isAccepted();
    }
    bool press(QPointF p, qreal pressure = 0.5)
    {
        return pen(QEvent::TabletPress, p, Qt::LeftButton, Qt::LeftButton, pressure);
    }
    bool move(QPointF p, qreal pressure = 0.5)
    {
        // A move changes no button, so button is empty while the held left one stays in buttons.
        return pen(QEvent::TabletMove, p, Qt::NoButton, Qt::LeftButton, pressure);
    }
    bool release(QPointF p, Qt::MouseButtons still = Qt::NoButton)
    {
        // button is the one let go; still lists those that remain down. The pressure is 0, as the
        // tip no longer touches.
        return pen(QEvent::TabletRelease, p, Qt::LeftButton, still, 0.0);
    }
    void proximity(bool enter, QTabletEvent::PointerType type = QTabletEvent::Pen)
    {
        // Qt sends proximity events to the application object and not to a widget, so the helper
        // calls the window's two handlers directly.
        QTabletEvent ev(enter ? QEvent::TabletEnterProximity : QEvent::TabletLeaveProximity, QPointF(),
                        QPointF(), QTabletEvent::Stylus, type, 0, 0, 0, 0, 0, 0, Qt::NoModifier, 1,
                        Qt::NoButton, Qt::NoButton);
        if (enter)
            w->setTabletEnter(&ev);
        else
            w->setTabletLeave(&ev);
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(bar());
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // Comes first because leaving proximity also ends a stroke that the last test left open.
        // It turns tablet mode off as well, so a test that needs the mode has to call
        // proximity(true) itself.
        proximity(false);
        w->Pointer().setTabletEraserEnd(false);
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        w->Widget_Clear(QString());
        // The eraser test may have hidden the bar and other tests pick other tools, hence showing
        // the bar and choosing the free pen again here.
        bar()->show();
        bar()->move(100, 120);
        w->ClickDrawBtn(QStringLiteral("ekFree"), 0, -1);
        bar()->SetBtnChecked(1, true);
        w->Pointer().setClear(false);
    }

    void strokeTakesThePressureOfItsMoves()
    {
        proximity(true);
        QVERIFY(w->Pointer().state().m_bTabletEvent);
        const int before = marks();
        QVERIFY(press(page, 0.2));
        // The press seeds the previous pressure with its own value; the moves then carry the pair
        // forward.
        QCOMPARE(w->Pointer().state().m_tabletPrevPressure, 0.2);
        QVERIFY(move(page + QPointF(10, 4), 0.4));
        QVERIFY(move(page + QPointF(20, 8), 0.7));
        QCOMPARE(w->Pointer().state().m_tabletPressure, 0.7);
        QCOMPARE(w->Pointer().state().m_tabletPrevPos, page + QPointF(20, 8));
        // This event reports a pressure of 0, yet the stored sample must stay at 0.7.
        QVERIFY(release(page + QPointF(20, 8)));
        QCOMPARE(marks(), before + 1);
        QCOMPARE(w->Draw().store.EMList[0].last().KD, int(ekFree));
        // The release keeps the last move's sample.
        QCOMPARE(w->Pointer().state().m_tabletPressure, 0.7);
    }

    void moveToTheSamePixelIsDropped()
    {
        proximity(true);
        press(page);
        QVERIFY(move(page + QPointF(10.2, 3.1)));
        // Positions count as equal after rounding: 510.2 and 509.8 both give 510, and 303.1 and
        // 302.9 both give 303. Cutting off the fraction would give two different pixels and let
        // the second move through.
        QVERIFY(!move(page + QPointF(9.8, 2.9)));
        // A mouse move made from the pen marks the pen's pixel too.
        QMouseEvent mouse(QEvent::MouseMove, QPointF(page + QPoint(30, 30)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w.get(), &mouse);
        QVERIFY(!move(page + QPointF(30, 30)));
        release(page + QPointF(10, 3));
    }

    void withoutTabletModeThePenDrawsNothing()
    {
        const int before = marks();
        // init() has left tablet mode off and nothing turns it on here. The window still accepts
        // the events but makes no mark of them.
        QVERIFY(press(page));
        QVERIFY(move(page + QPointF(30, 0)));
        QVERIFY(release(page + QPointF(30, 0)));
        QCOMPARE(marks(), before);
        QVERIFY(!w->Pointer().state().m_bTabletEvent);
    }

    void middleButtonAnnouncesThePen_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("kind");
        QTest::newRow("free pen turns to the area eraser") << QStringLiteral("ekFree") << int(ekAreaEraser);
        QTest::newRow("brush stays") << QStringLiteral("ekBrush") << int(ekBrush);
    }
    void middleButtonAnnouncesThePen()
    {
        QFETCH(QString, tool);
        QFETCH(int, kind);
        w->ClickDrawBtn(tool, 0, -1);
        const int before = marks();
        // No proximity call comes before this, so the middle press itself must turn tablet mode
        // on. It may change the tool but starts no stroke.
        QVERIFY(pen(QEvent::TabletPress, page, Qt::MiddleButton, Qt::MiddleButton));
        QVERIFY(w->Pointer().state().m_bTabletEvent);
        QCOMPARE(w->Draw().tools.state().event_kind[0], kind);
        QCOMPARE(marks(), before);
        QCOMPARE(w->Draw().m_is_draw[0], false);
    }

    void pressOnTheBarIsLeftToIt()
    {
        proximity(true);
        const int before = marks();
        const QPoint onBar = bar()->geometry().center();
        // Not accepted means the window has left the press to the bar; no stroke may begin, and
        // the release is turned down in the same way.
        QVERIFY(!press(onBar));
        QCOMPARE(w->Draw().m_is_draw[0], false);
        QVERIFY(!release(onBar));
        QCOMPARE(marks(), before);
    }

    void strokeEndsWhenThePenLeaves()
    {
        proximity(true);
        const int before = marks();
        press(page);
        move(page + QPointF(15, 5));
        move(page + QPointF(40, 10));
        // Lifted over the bar: the release is the bar's, the stroke stays open.
        QVERIFY(!release(bar()->geometry().center()));
        QVERIFY(w->Draw().m_is_draw[0]);
        // With the release gone to the bar, the pen's leaving is what closes the stroke and stores
        // its mark.
        proximity(false);
        QVERIFY(!w->Pointer().state().m_bTabletEvent);
        QCOMPARE(marks(), before + 1);
        QCOMPARE(w->Draw().m_is_draw[0], false);
    }

    void releaseWithAnotherButtonHeldKeepsTheStroke()
    {
        proximity(true);
        const int before = marks();
        press(page);
        move(page + QPointF(25, 5));
        // The right button still down keeps the stroke open. The middle button doesn't: the second
        // release ends the stroke although that button is held.
        QVERIFY(release(page + QPointF(25, 5), Qt::RightButton));
        QVERIFY(w->Draw().m_is_draw[0]);
        QVERIFY(release(page + QPointF(25, 5), Qt::MiddleButton));
        QCOMPARE(marks(), before + 1);
    }

    // The side button draws nothing; its press closes an open tool popup as
    // any press does, and its release opens the context menu.
    void sideButtonOpensTheMenu()
    {
        proximity(true);
        QWidget* menu = w->RightMenuWidgetNew;
        QVERIFY(menu);
        // Hidden beforehand, so that its being visible at the end can only come from the release
        // below.
        menu->hide();
        QWidget* popup = w->PenWidgetNew[0];
        // Out of the way of the pen's point, so the press lands on the page and not on the popup.
        popup->move(900, 100);
        popup->show();
        const int before = marks();
        QVERIFY(pen(QEvent::TabletPress, page, Qt::RightButton, Qt::RightButton));
        QCOMPARE(w->Draw().m_is_draw[0], false);
        QVERIFY(!popup->isVisible());
        QVERIFY(pen(QEvent::TabletRelease, page, Qt::RightButton, Qt::NoButton));
        QCOMPARE(marks(), before);
        QVERIFY(menu->isVisible());
        menu->hide();
    }

    void eraserEndSwitchesTheBar_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("eraser");
        // The eraser end is noted whenever the pen tool is active, but the bar's eraser button
        // follows only while the bar is shown. With the select tool neither changes.
        QTest::newRow("pen, bar shown") << false << true << true;
        QTest::newRow("pen, bar hidden") << false << false << false;
        QTest::newRow("select tool") << true << true << false;
    }
    void eraserEndSwitchesTheBar()
    {
        QFETCH(bool, select);
        QFETCH(bool, shown);
        QFETCH(bool, eraser);
        if (select)
            bar()->SetBtnChecked(3, true);
        bar()->setVisible(shown);
        proximity(true, QTabletEvent::Eraser);
        QCOMPARE(w->Pointer().state().m_bTabletEraserEnd, !select);
        QCOMPARE(bar()->isEraseBtnChecked(), eraser);
        w->Widget_Clear(QString());
        proximity(false);
        // Coming back with the tip must undo the switch: the flag is cleared and the bar stands on
        // the tool it had before, pen or select.
        proximity(true, QTabletEvent::Pen);
        QVERIFY(!w->Pointer().state().m_bTabletEraserEnd);
        QVERIFY(!bar()->isEraseBtnChecked());
        QCOMPARE(bar()->isPenBtnChecked(), !select);
        QCOMPARE(bar()->isSelectBtnChecked(), select);
    }

    void smartFigureBecomesARectangle()
    {
        w->ClickDrawBtn(QStringLiteral("ekSmartFigure"), 0, -1);
        proximity(true);
        const int before = marks();
        const QPoint corners[] = {{400, 200}, {600, 200}, {600, 400}, {400, 400}, {400, 200}};
        press(corners[0]);
        // Four sides of 200 pixels in 20 moves each, so 10 pixels a step. k starts at 1 because
        // the corner itself has already been sent, and a move to the same pixel would be dropped.
        for (int i = 0; i + 1 < 5; ++i)
            for (int k = 1; k <= 20; ++k)
                move(QPointF(corners[i]) + QPointF(corners[i + 1] - corners[i]) * (k / 20.0));
        release(corners[4]);
        QCOMPARE(marks(), before + 1);
        // The kind comes from the recognised figure, while the tool's own kind, checked below,
        // remains ekFree.
        QCOMPARE(w->Draw().store.EMList[0].last().KD, int(ekRect));
        // The pen keeps drawing smart figures.
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekFree));
        // The collected points must be gone once the figure is stored, or the next stroke would be
        // recognised together with this one.
        QVERIFY(w->Draw().m_smart_points.isEmpty());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestTabletWindow)

#include "tst_tablet_window.moc"
