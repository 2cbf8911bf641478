// Window mode in the real main window on its own X server: entering it, a
// stroke drawn on the overlay with synthetic input, and leaving it again.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/iUtil.h"
#include "documents/PdfLibraryBinding.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"
#include "windowmode/overlay/WindowModeRules.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{

// A move with the left button held, sent to the widget after a pause long
// enough that the move thinning keeps it.
void dragTo(QWidget* w, QPoint pos)
{
    // Longer than the 8 ms within which the canvas drops a mouse move.
    QTest::qWait(12);
    // The held button goes into the buttons argument; the one before it names the button that
    // caused the event, and a move has none.
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

// The tests share one main window, so stored settings last from one test to the next. For that
// reason each test that enters window mode leaves it at the end, and an option switched on for a
// test is switched off again.
class TestWindowMode : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    // Asks the main window afresh on each call, since leaving window mode replaces the overlay; a
    // plain pointer kept across OptMainDlgShow would dangle.
    Note_WindowModeDialog* overlay() const { return w->WindowModeDialog; }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanupTestCase() { w.reset(); }

    void overlayAndLaserViewCoverAllScreens()
    {
        // A null rectangle to start with: uniting it with the first screen gives just that screen,
        // so the origin (0, 0) is not pulled in.
        QRect all;
        for (QScreen* s : QGuiApplication::screens())
            all |= s->geometry();
        QVERIFY(overlay());
        QCOMPARE(overlay()->geometry(), WindowModeRules::OverlayWidgetGeometry(all));
        // A window without a parent does not vanish along with the main window when that is hidden
        // or minimised.
        QVERIFY(overlay()->isWindow() && !overlay()->parentWidget());
        QVERIFY(!overlay()->isVisible());
        QVERIFY(w->m_laser_widget);
        QCOMPARE(w->m_laser_widget->geometry(), overlay()->geometry());
    }

    void enterDrawAndLeave()
    {
        // Button 2 with colour 7 is the stored choice. The settings come before OptWindowMode
        // because the overlay must have taken them over once the mode is entered, as the checks
        // below show.
        w->Settings().setToolChoice(&ConfigInfo::winmode_color_info, QStringLiteral("3/7/2"));
        w->Settings().setToolChoice(&ConfigInfo::winmode_pen_type, 2);
        w->Settings().setToolChoice(&ConfigInfo::winmode_brush_thick, 9);
        w->OptWindowMode();
        QVERIFY(w->WindowMode().state().m_bWindowModeActive);
        // The window system carries out the minimise in its own time, so this polls; either hidden
        // or minimised will do.
        QTRY_VERIFY(!w->isVisible() || w->isMinimized());
        QVERIFY(!overlay()->isVisible());
        QCOMPARE(overlay()->GetEvent_Kind(), 37);
        QCOMPARE(overlay()->PenColor(), iUtil::PenPaletteColor(7));
        QCOMPARE(overlay()->BrushPenWidth(), 10);
        if (auto* bar = w->WindowModeFloatingWidgetNew) {
            QVERIFY(bar->isVisible());
            QVERIFY(bar->isColorBtnChecked(2));
        }

        // Pen mode: the brush as the window-mode pen, the overlay shown.
        w->SeWindowModePenData();
        // With a bar, its signal is emitted as if the user had chosen writing there, which also
        // tests the connection. Without one the overlay is switched directly.
        if (auto* bar = w->WindowModeFloatingWidgetNew)
            emit bar->Signal_WriteMode();
        else
            overlay()->OptWriteMode();
        QVERIFY(QTest::qWaitForWindowExposed(overlay()));
        QCOMPARE(overlay()->GetEvent_Kind(), 4);

        const QPoint from(100, 200), to(400, 200);
        QTest::mousePress(overlay(), Qt::LeftButton, {}, from);
        // Ten moves of 30 pixels each, from x = 130 to x = 400.
        for (int i = 1; i <= 10; ++i)
            dragTo(overlay(), from + (to - from) * i / 10);
        QTest::mouseRelease(overlay(), Qt::LeftButton, {}, to, 20);
        QCOMPARE(overlay()->Canvas().BrushMap().size(), 1);
        QTest::qWait(50);
        const QImage shown = overlay()->grab(QRect(200, 190, 100, 20)).toImage();
        // Pixel (50, 10) of the grabbed part is (250, 200) on the overlay, the middle of the
        // stroke.
        const QColor c = shown.pixelColor(50, 10);
        QCOMPARE(c.rgb(), iUtil::PenPaletteColor(7).rgb());
        // And on the X server's screen itself, all along the stroke: each move
        // repaints what it painted.
        const QPoint origin = overlay()->mapToGlobal(QPoint(120, 200));
        // One row of pixels from x = 120 to 379, inside the stroke from 100 to 400 and clear of
        // the ends, where the brush may be thin.
        const QImage strip =
            QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), 260, 1).toImage();
        for (int x = 0; x < 260; x += 10)
            QVERIFY2(strip.pixelColor(x, 0).rgb() == iUtil::PenPaletteColor(7).rgb(),
                     qPrintable(QStringLiteral("gap at x = %1").arg(120 + x)));

        // Back to the board: the drawing goes with the rebuilt overlay.
        QPointer<Note_WindowModeDialog> old = overlay();
        w->OptMainDlgShow();
        QVERIFY(!w->WindowMode().state().m_bWindowModeActive);
        QTRY_VERIFY(w->isVisible() && !w->isMinimized());
        QVERIFY(overlay() != old.data());
        // Polls because the old overlay may go only after control is back in the event loop.
        QTRY_VERIFY(old.isNull());
        QVERIFY(overlay()->Canvas().BrushMap().isEmpty());
        QVERIFY(!overlay()->isVisible());
        // The new overlay starts without strokes but with the stored pen: colour 7 and the brush,
        // kind 4.
        QCOMPARE(overlay()->PenColor(), iUtil::PenPaletteColor(7));
        QCOMPARE(overlay()->GetEvent_Kind(), 4);
        if (auto* bar = w->WindowModeFloatingWidgetNew)
            QVERIFY(!bar->isVisible());
    }

    // The bar's pen, chosen after the mouse (or the eraser and then the
    // mouse), draws with the stored pen at once, without the pen popup.
    void barPenDrawsAtOnce_data()
    {
        QTest::addColumn<bool>("eraserFirst");
        QTest::newRow("after the mouse") << false;
        QTest::newRow("after the eraser and the mouse") << true;
    }
    void barPenDrawsAtOnce()
    {
        QFETCH(bool, eraserFirst);
        Note_WindowModeFloatingWidgetNew* bar = w->WindowModeFloatingWidgetNew;
        QVERIFY(bar);
        w->Settings().setToolChoice(&ConfigInfo::winmode_pen_type, 1);
        w->OptWindowMode();
        QCOMPARE(overlay()->GetEvent_Kind(), 37);
        if (eraserFirst) {
            // Puts the eraser in as the last drawing tool before the mouse. The pen button has to
            // bring back kind 3 and not this one.
            overlay()->SetEvent_Kind(WinModeKind::FreeEraser);
            bar->findChild<QPushButton*>(QStringLiteral("Btn_Mouse"))->click();
            QCOMPARE(overlay()->GetEvent_Kind(), 37);
        }
        // The button is looked up by object name, so renaming it in the bar means changing it here
        // too.
        bar->findChild<QPushButton*>(QStringLiteral("Btn_Pen"))->click();
        QVERIFY(bar->isPenBtnChecked());
        QVERIFY(QTest::qWaitForWindowExposed(overlay()));
        QCOMPARE(overlay()->GetEvent_Kind(), 3);
        QTest::mousePress(overlay(), Qt::LeftButton, {}, QPoint(60, 60));
        dragTo(overlay(), QPoint(160, 70));
        dragTo(overlay(), QPoint(260, 80));
        QTest::mouseRelease(overlay(), Qt::LeftButton, {}, QPoint(260, 80), 20);
        bool inked = false;
        // The reference points into the current overlay, so it may be used only before
        // OptMainDlgShow replaces that.
        const QImage& layer = overlay()->Canvas().Layer();
        // Smoothing can shift the line a little, so seven rows, y = 67 to 73, are searched for
        // ink; valid() keeps the read inside the layer.
        for (int dy = -3; dy <= 3 && !inked; ++dy)
            inked = layer.valid(160, 70 + dy) && layer.pixelColor(160, 70 + dy).alpha() > 100;
        QVERIFY(inked);
        w->OptMainDlgShow();
        QTRY_VERIFY(!w->WindowMode().state().m_bWindowModeActive);
    }

    void autoAllClearDiscardsTheDrawingInMouseMode()
    {
        w->Settings().setBoardOption(&ConfigInfo::AutoAllClear, true);
        w->OptWindowMode();
        w->SeWindowModePenData();
        overlay()->OptWriteMode();
        QTest::mousePress(overlay(), Qt::LeftButton, {}, QPoint(50, 50));
        dragTo(overlay(), QPoint(150, 60));
        QTest::mouseRelease(overlay(), Qt::LeftButton, {}, QPoint(150, 60), 20);
        QVERIFY(!overlay()->Canvas().SlotAt(0).points.isEmpty());
        // Mouse mode by itself keeps the strokes. GotoWindowMode is the step that clears them, and
        // only the option set above makes it do so.
        overlay()->OptMouseMode();
        w->GotoWindowMode();
        QVERIFY(overlay()->Canvas().SlotAt(0).points.isEmpty());
        // Restored because the window and its settings are shared with the tests that follow.
        w->Settings().setBoardOption(&ConfigInfo::AutoAllClear, false);
        w->OptMainDlgShow();
    }

    void laserModeLeavesTheOverlaysPenAlone()
    {
        w->Settings().setToolChoice(&ConfigInfo::winmode_pen_type, 1);
        w->OptWindowMode();
        w->SeWindowModePenData();
        QCOMPARE(overlay()->GetEvent_Kind(), 3);
        w->Settings().setToolChoice(&ConfigInfo::winmode_pen_type, 4);
        w->Settings().setToolChoice(&ConfigInfo::winmode_brush_thick, 20);
        w->SeWindowModePenData();
        // Type 4 is the laser, so the free pen, kind 3, stays. The width also stays at 10 although
        // 20 is now stored: the overlay skips the new values altogether.
        QCOMPARE(overlay()->GetEvent_Kind(), 3);
        QCOMPARE(overlay()->BrushPenWidth(), 10);
        w->Slot_SetLaserMode(true);
        QVERIFY(w->WindowMode().state().m_bLaserMode);
        QTRY_VERIFY(w->m_laser_widget->isVisible());
        QVERIFY(!overlay()->isVisible());
        // Hiding the laser view replaces the widget, so the old one is remembered in a QPointer
        // and the member is read again afterwards.
        QPointer<WindowModeLaserWidget> oldLaser = w->m_laser_widget;
        w->Slot_LaserView_ShowHide(false, false);
        QVERIFY(w->m_laser_widget != oldLaser.data());
        QVERIFY(!w->m_laser_widget->isVisible());
        w->OptMainDlgShow();
    }
};

VISTREL_WINDOW_TEST_MAIN(TestWindowMode)
#include "tst_window_mode.moc"
