// The capture overlay (drag, hole, release, Escape, both modes) and the
// capture bar's buttons and count badges.

#include "popups/capture/Note_CaptureAreaWidget.h"
#include "popups/capture/Note_CaptureFloatingWidgetNew.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// Builds a mouse event and delivers it straight to the widget, before returning and without the
// window system. As in real Qt events, a move names no button of its own and only lists the held
// ones, and a release lists none as held.
void send(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent ev(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : button,
                   held, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}
// Moves through the midpoint first, so the selection is updated more than once: from (50, 60) to
// (250, 160) it passes (150, 110).
void drag(QWidget* w, QPoint from, QPoint to)
{
    send(w, QEvent::MouseButtonPress, from);
    send(w, QEvent::MouseMove, (from + to) / 2);
    send(w, QEvent::MouseMove, to);
    send(w, QEvent::MouseButtonRelease, to);
}
} // namespace

class TestCaptureWidgets : public QObject
{
    Q_OBJECT

private slots:
    void builtAsDarkToolWindow()
    {
        Note_CaptureAreaWidget w;
        QCOMPARE(w.objectName(), QString("Note_CaptureAreaWidget"));
        QCOMPARE(w.windowTitle(), QString("CaptureTool"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.captureMode(), 0);
        // The overlay itself has not been shown, so isVisible would be false in any case.
        // isVisibleTo tells whether the frame would appear together with it.
        QVERIFY(!w.frameLabel()->isVisibleTo(&w));
    }

    // The layer is painted over a picture of the window it covers: dimmed,
    // not black, whether or not a compositor blends windows.
    void windowShowsDimmedUnderTheLayer()
    {
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette pal = page.palette();
        pal.setColor(QPalette::Window, Qt::white);
        page.setPalette(pal);
        page.setGeometry(100, 50, 400, 300);
        page.show();
        // The page has to be on screen before an overlay is built over it.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        Note_CaptureAreaWidget w(&page);
        w.InitWidgetInQuenda(page.geometry());
        w.show();
        const QImage seen = w.grab().toImage();
        // White under a half-transparent black layer comes out near 127. A value near 0 would mean
        // that the page is missing from the picture, 255 that it is not dimmed.
        const int grey = qGray(seen.pixel(20, 20));
        QVERIFY2(grey > 60 && grey < 180, qPrintable(QString::number(grey)));
    }

    void desktopModeSignalsScreenRectEitherDirection()
    {
        Note_CaptureAreaWidget w;
        w.InitWidget();
        QCOMPARE(w.geometry().size(), QGuiApplication::primaryScreen()->geometry().size());
        QVERIFY(w.barLabel()->isHidden());
        w.show();
        QSignalSpy grab(&w, &Note_CaptureAreaWidget::Signal_GrabArea);
        QSignalSpy quenda(&w, &Note_CaptureAreaWidget::Signal_GrapAreaInQuenda);
        drag(&w, QPoint(50, 60), QPoint(250, 160));
        // The same two corners in reverse. send() reaches a hidden widget as well, so this drag
        // works even though a finished capture hides the overlay.
        drag(&w, QPoint(250, 160), QPoint(50, 60));
        QCOMPARE(grab.count(), 2);
        QCOMPARE(quenda.count(), 0);
        // Both drags must give the same rectangle, with its top left corner in screen coordinates
        // and a size of 250 - 50 by 160 - 60.
        const QRect expected(w.mapToGlobal(QPoint(50, 60)), QSize(200, 100));
        QCOMPARE(grab[0][0].toRect(), expected);
        QCOMPARE(grab[1][0].toRect(), expected);
        QVERIFY(!w.isVisible());
        // The selection is cleared after a capture, so the next one does not start from old
        // corners.
        QCOMPARE(w.selectRect(), QRect(0, 0, 0, 0));
    }

    void holeFollowsTheDrag()
    {
        Note_CaptureAreaWidget w;
        w.InitWidgetInQuenda(QRect(100, 50, 400, 300));
        w.show();
        send(&w, QEvent::MouseButtonPress, QPoint(20, 30));
        send(&w, QEvent::MouseMove, QPoint(120, 80));
        // Width and height are plain differences, 120 - 20 and 80 - 30. A QRect made from the two
        // corner points would count both ends and give 101 by 51.
        QCOMPARE(w.maskRect(), QRect(20, 30, 100, 50));
        // The mask is the shape of the window: a point inside the selection is cut out of it,
        // while one outside still belongs to the layer.
        QVERIFY(!w.mask().contains(QPoint(60, 50)));
        QVERIFY(w.mask().contains(QPoint(5, 5)));
        QVERIFY(w.frameLabel()->isVisible());
        // The frame lies 2 pixels outside the hole on each side, so the position drops by 2 and
        // the size grows by 4.
        QCOMPARE(w.frameLabel()->geometry(), QRect(18, 28, 104, 54));
        send(&w, QEvent::MouseButtonRelease, QPoint(120, 80));
        QVERIFY(!w.frameLabel()->isVisibleTo(&w));
        // The whole layer is opaque to the pointer again.
        QVERIFY(w.mask().contains(QPoint(60, 50)));
    }

    void windowModeRectIsRelativeToTheOverlay()
    {
        Note_CaptureAreaWidget w;
        w.InitWidgetInQuenda(QRect(100, 50, 800, 600));
        QCOMPARE(w.captureMode(), 1);
        QCOMPARE(w.barLabel()->geometry(), QRect(0, 0, 800, 600));
        QVERIFY(w.barLabel()->styleSheet().contains("rgba(0, 0, 0, 128)"));
        w.show();
        QSignalSpy quenda(&w, &Note_CaptureAreaWidget::Signal_GrapAreaInQuenda);
        QSignalSpy grab(&w, &Note_CaptureAreaWidget::Signal_GrabArea);
        drag(&w, QPoint(110, 70), QPoint(10, 20));
        QCOMPARE(grab.count(), 0);
        QCOMPARE(quenda.count(), 1);
        // The corners are put in order, but the overlay's own offset of (100, 50) is not added; a
        // screen rectangle would start at (110, 70).
        QCOMPARE(quenda[0][0].toRect(), QRect(10, 20, 100, 50));
    }

    void rightButtonAndBareClicks()
    {
        Note_CaptureAreaWidget w;
        w.InitWidget();
        w.show();
        QSignalSpy grab(&w, &Note_CaptureAreaWidget::Signal_GrabArea);
        send(&w, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton);
        // Only a left press starts a selection. Without one, the move and release that follow
        // neither signal nor hide the overlay.
        QVERIFY(!w.pressed());
        send(&w, QEvent::MouseMove, QPoint(200, 200), Qt::RightButton);
        send(&w, QEvent::MouseButtonRelease, QPoint(200, 200), Qt::RightButton);
        QCOMPARE(grab.count(), 0);
        QVERIFY(w.isVisible());
        // A click without a move signals the empty rectangle, which the receiver refuses.
        send(&w, QEvent::MouseButtonPress, QPoint(10, 10));
        send(&w, QEvent::MouseButtonRelease, QPoint(10, 10));
        QCOMPARE(grab.count(), 1);
        QCOMPARE(grab[0][0].toRect(), QRect(0, 0, 0, 0));
    }

    void escapeCancelsWithoutARect_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("desktop") << 0;
        QTest::newRow("window") << 1;
    }
    void escapeCancelsWithoutARect()
    {
        QFETCH(int, mode);
        Note_CaptureAreaWidget w;
        if (mode == 0)
            w.InitWidget();
        else
            w.InitWidgetInQuenda(QRect(0, 0, 640, 480));
        w.show();
        QSignalSpy grab(&w, &Note_CaptureAreaWidget::Signal_GrabArea);
        QSignalSpy quenda(&w, &Note_CaptureAreaWidget::Signal_GrapAreaInQuenda);
        QSignalSpy winMode(&w, &Note_CaptureAreaWidget::Signal_ShowWinModeWidget);
        QSignalSpy hidden(&w, &Note_CaptureAreaWidget::Signal_ShowHiddenWidget);
        // A key other than Escape leaves the overlay open.
        QTest::keyClick(&w, Qt::Key_A);
        QVERIFY(w.isVisible());
        send(&w, QEvent::MouseButtonPress, QPoint(10, 10));
        send(&w, QEvent::MouseMove, QPoint(200, 200));
        // Escape arrives in the middle of a drag, with the button still down.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        // The user still lets go of the button after cancelling, and this late release must not
        // signal a rectangle.
        send(&w, QEvent::MouseButtonRelease, QPoint(200, 200));
        QCOMPARE(grab.count() + quenda.count(), 0);
        // Each mode reports the cancel through its own signal, once, and leaves the other signal
        // silent.
        QCOMPARE(winMode.count(), mode == 0 ? 1 : 0);
        QCOMPARE(hidden.count(), mode == 1 ? 1 : 0);
    }

    void captureBarButtonsAndBadges()
    {
        Note_CaptureFloatingWidgetNew bar;
        bar.InitWidget(1.0, 1920, 1080, nullptr);
        QSignalSpy all(&bar, &Note_CaptureFloatingWidgetNew::Signal_AllCapture);
        QSignalSpy area(&bar, &Note_CaptureFloatingWidgetNew::Signal_AreaCapture);
        QSignalSpy import(&bar, &Note_CaptureFloatingWidgetNew::Signal_CaptureImport);
        bar.allCaptureButton()->click();
        bar.areaCaptureButton()->click();
        bar.importButton()->click();
        // With the two counts below, the total also proves one area signal: 3 - 1 - 1.
        QCOMPARE(all.count() + area.count() + import.count(), 3);
        QCOMPARE(all.count(), 1);
        QCOMPARE(import.count(), 1);

        bar.ChangeAllCaptureCounter(2);
        bar.ChangeAreaCaptureCounter(0);
        // The bar is never shown here, so isVisible would say nothing; isHidden reads the badge's
        // own state.
        QVERIFY(!bar.allBadge()->isHidden());
        QCOMPARE(bar.allBadge()->text(), QString("2"));
        QVERIFY(bar.areaBadge()->isHidden());
        // Brings up the second badge too, so the reset below has both to hide.
        bar.ChangeAreaCaptureCounter(1);
        QVERIFY(!bar.areaBadge()->isHidden());
        // Resets the texts as well as hiding the badges, so no old count is left behind.
        bar.Init_CaptureCounter();
        QVERIFY(bar.allBadge()->isHidden() && bar.areaBadge()->isHidden());
        QCOMPARE(bar.allBadge()->text(), QString("0"));
        QCOMPARE(bar.areaBadge()->text(), QString("0"));
    }
};

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(TestCaptureWidgets)
#include "tst_capture_widgets.moc"
