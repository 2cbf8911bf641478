// Presses on the page of the real main window: an open panel keeps a press off
// the page, a press outside a tool popup closes it and still draws, and a double
// tap or double click with the pen undoes its two dots and brings the floating
// bar to the tap.

#include "mainwindow/Note_MainDialog.h"
#include "drawing/window/ToolOpeners.h"

#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "drawing/PressGuard.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestDoubleTapWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    QTouchDevice* touch = nullptr;
    const QPoint page{400, 260};

    Note_FloatingWidgetNew* bar() const { return w->FloatingWidgetNew; }
    // Objects in effect on the page: added ones not undone.
    int objects() const
    {
        const UndoList& u = w->Draw().undo;
        return u.canUndo() ? u.m_URCur_Idx + 1 : 0;
    }
    void click(QPoint p)
    {
        QTest::mousePress(w.get(), Qt::LeftButton, {}, p);
        QTest::mouseMove(w.get(), p + QPoint(5, 3));
        QTest::mouseRelease(w.get(), Qt::LeftButton, {}, p + QPoint(5, 3));
    }
    void tap(QPoint p)
    {
        QTest::touchEvent(w.get(), touch).press(0, p, w.get());
        QTest::touchEvent(w.get(), touch).release(0, p, w.get());
    }
    // Where the bar stands with its centre at p.
    QPoint barAt(QPoint p) const { return p - QPoint(bar()->width() / 2, bar()->height() / 2); }

private slots:
    void initTestCase()
    {
        touch = QTest::createTouchDevice();
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(bar());
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        w->Settings().setBoardOption(&ConfigInfo::floating_move, true);
        w->Widget_Clear(QString());
        bar()->show();
        bar()->move(100, 120);
        w->ClickDrawBtn(QStringLiteral("ekFree"), 0, -1);
        bar()->SetBtnChecked(1, true);
        w->Draw().undo.reset();
        w->Pointer().setClear(false);
    }
    // Taps of one test are never a double tap with those of the last.
    void cleanup() { QTest::qWait(600); }

    void pressWithOpenWidget_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("draws");
        QTest::newRow("tool popup") << int(PressGuard::ToolPopup) << true;
        QTest::newRow("open panel") << int(PressGuard::Blocking) << false;
        QTest::newRow("page list") << int(PressGuard::BlockingWhenClosed) << false;
    }
    void pressWithOpenWidget()
    {
        QFETCH(int, role);
        QFETCH(bool, draws);
        QWidget panel(w.get());
        panel.setGeometry(0, 0, 200, 300);
        w->Widget_Clear_check(QPoint(-1, -1));
        w->Openers().guard().add(&panel, PressGuard::Role(role));
        panel.show();
        click(page);
        QVERIFY(!panel.isVisible());
        QCOMPARE(objects(), draws ? 1 : 0);
        QCOMPARE(w->Draw().m_is_draw[0], false);
        // With the widget closed, the next press draws.
        click(page + QPoint(0, 40));
        QCOMPARE(objects(), draws ? 2 : 1);
    }

    void pressInsideAWidgetKeepsItOpen()
    {
        QWidget panel(w.get());
        panel.setGeometry(600, 400, 100, 100);
        w->Widget_Clear_check(QPoint(-1, -1));
        w->Openers().guard().add(&panel, PressGuard::ToolPopup);
        panel.show();
        w->Widget_Clear_check(QPoint(650, 450));
        QVERIFY(panel.isVisible());
        QVERIFY(!w->Pointer().state().m_isClear);
    }

    void pressOutsideThePenPopupClosesItAndDraws()
    {
        Note_PenWidgetNew* popup = w->PenWidgetNew[0];
        popup->move(900, 100);
        popup->show();
        QVERIFY(popup->isVisible());
        click(page);
        QVERIFY(!popup->isVisible());
        QCOMPARE(objects(), 1);
    }

    void doubleTapUndoesBothDotsAndMovesTheBar()
    {
        tap(page);
        QCOMPARE(objects(), 1);
        tap(page + QPoint(3, 2));
        QCOMPARE(objects(), 0);
        QCOMPARE(bar()->pos(), barAt(page + QPoint(3, 2)));
    }

    void doubleClickUndoesBothDotsAndMovesTheBar()
    {
        QTest::mousePress(w.get(), Qt::LeftButton, {}, page);
        QTest::mouseRelease(w.get(), Qt::LeftButton, {}, page);
        QCOMPARE(objects(), 1);
        // The toolkit sends the second press, then the double click.
        QTest::mousePress(w.get(), Qt::LeftButton, {}, page);
        QTest::mouseDClick(w.get(), Qt::LeftButton, {}, page);
        QTest::mouseRelease(w.get(), Qt::LeftButton, {}, page);
        QCOMPARE(objects(), 0);
        QCOMPARE(bar()->pos(), barAt(page));
        QVERIFY(!w->Pointer().state().m_is_mdouble_click);
    }

    void noDoubleTap_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("barShown");
        QTest::addColumn<bool>("floatingMove");
        QTest::newRow("too late") << 600 << QPoint(0, 0) << true << true;
        QTest::newRow("too far") << 0 << QPoint(12, 0) << true << true;
        QTest::newRow("bar hidden") << 0 << QPoint(0, 0) << false << true;
        QTest::newRow("moving switched off") << 0 << QPoint(0, 0) << true << false;
    }
    void noDoubleTap()
    {
        QFETCH(int, gapMs);
        QFETCH(QPoint, offset);
        QFETCH(bool, barShown);
        QFETCH(bool, floatingMove);
        w->Settings().setBoardOption(&ConfigInfo::floating_move, floatingMove);
        bar()->setVisible(barShown);
        const QPoint before = bar()->pos();
        tap(page);
        if (gapMs > 0)
            QTest::qWait(gapMs);
        tap(page + offset);
        QCOMPARE(objects(), 2);
        QCOMPARE(bar()->pos(), before);
    }

    void penSideButtonUndoesOnlyWithAPen_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("left");
        QTest::newRow("free pen") << QStringLiteral("ekFree") << 0;
        QTest::newRow("select") << QStringLiteral("ekSelect") << 1;
    }
    void penSideButtonUndoesOnlyWithAPen()
    {
        QFETCH(QString, tool);
        QFETCH(int, left);
        click(page);
        QCOMPARE(objects(), 1);
        w->ClickDrawBtn(tool, 0, -1);
        w->Pointer().setTablet(true);
        QMouseEvent release(QEvent::MouseButtonRelease, page, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &release);
        w->Pointer().setTablet(false);
        QCOMPARE(objects(), left);
        QVERIFY(w->Pointer().state().m_bUndoCheck);
    }

    void barKeepsInsideTheWindow()
    {
        const QPoint corner(w->width() - 4, w->height() - 4);
        w->DoubleTabMoveFloatingMenu(corner.x(), corner.y(), false);
        QCOMPARE(bar()->geometry().bottomRight(), QPoint(w->width() - 1, w->height() - 1));
        w->DoubleTabMoveFloatingMenu(3, 3, false);
        QCOMPARE(bar()->pos(), QPoint(0, 0));
    }
};

VISTREL_WINDOW_TEST_MAIN(TestDoubleTapWindow)

#include "tst_doubletap_window.moc"
