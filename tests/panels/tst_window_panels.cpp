// The spotlight, blind, backdrops and progress popup inside the real main
// window: built hidden at start, opened by their commands with the stored
// settings, and fed by the window's progress signals.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/blind/Note_BlindWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "panels/spot/Note_SpotWidget.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <memory>

// All slots share one window and run in the order they are declared, so stored settings and panel
// state carry over. Each slot therefore closes what it opened, and builtHidden has to run before
// any command opens a panel.
class TestWindowPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

private slots:
    // A failure here makes Qt Test skip the other slots, so they can use w without checking it.
    // Waiting for exposure makes sure the window is really on screen before visibility is tested.
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    // Destroys the window while the application object still exists.
    void cleanupTestCase() { w.reset(); }

    // Separates panels that are children of the window from those that are windows of their own
    // and have no parent.
    void builtHidden()
    {
        const QVector<QWidget*> children = {w->SpotWidget, w->BlindWidget,   w->BgWidget,       w->BgWidget2,
                                            w->BgWidget3,  w->loadingWidget, w->ProgressWidget2};
        for (QWidget* p : children) {
            QVERIFY(p);
            QCOMPARE(p->parentWidget(), w.get());
            QVERIFY(p->isHidden());
        }
        // The casts give the braced list one element type; with three different pointer types the
        // loop could not deduce it.
        for (QWidget* p :
             {static_cast<QWidget*>(w->ProgressWidget2Top), static_cast<QWidget*>(w->m_ReadyCameraWidget),
              static_cast<QWidget*>(w->m_BackGroundWidget)}) {
            QVERIFY(p);
            QVERIFY(!p->parentWidget());
            QVERIFY(!p->isVisible());
        }
        // The animation is 584 by 194, so half of each, 292 and 97, is taken off the window's
        // centre.
        QCOMPARE(w->loadingWidget->geometry(), QRect(w->width() / 2 - 292, w->height() / 2 - 97, 584, 194));
        // The stored transparency has to reach the blind when it is built, before it is first
        // opened.
        QCOMPARE(w->BlindWidget->GetBlindTrans(), w->Config().BlindTrans);
        QCOMPARE(w->Panel(QStringLiteral("SpotWidget")), static_cast<QWidget*>(w->SpotWidget));
    }

    // Goes both ways: stored choices must show in the opened spotlight, and closing it must write
    // the changed ones back.
    void spotOpensWithStoredSettings()
    {
        // A spot closed with 5, 300 and a square opens next time the same way.
        w->Settings().setToolChoice(&ConfigInfo::SpotTrans, 5);
        w->Settings().setToolChoice(&ConfigInfo::SpotSize, 300);
        w->Settings().setToolChoice(&ConfigInfo::SpotType, 0);
        w->OptSpot();
        Note_SpotWidget* spot = w->SpotWidget;
        QVERIFY(spot->isVisible());
        QCOMPARE(spot->geometry(), w->rect());
        QCOMPARE(spot->spotCentre(), QPoint(w->width() / 2, w->height() / 2));
        QCOMPARE(spot->sliderTransR->value(), 5);
        QCOMPARE(spot->sliderSizeR->value(), 300);
        QVERIFY(!spot->isCircleType());

        spot->sliderSizeL->setValue(200);
        spot->btnCircle_clicked();
        spot->spotClose();
        QVERIFY(spot->isHidden());
        // Transparency was not touched and keeps 5; size and shape carry the new values, with 1
        // for the circle.
        QCOMPARE(w->Config().SpotTrans, 5);
        QCOMPARE(w->Config().SpotSize, 200);
        QCOMPARE(w->Config().SpotType, 1);

        // The exit stores a square as 2.
        spot->btnRect_clicked();
        // The spotlight is closed and the stored shape is 1, so a 2 here can only come from the
        // widget's current state.
        w->SpotBlind().storeSettings();
        QCOMPARE(w->Config().SpotType, 2);
        w->OptSpot();
        // 2 has to open as a square just as 0 did above.
        QVERIFY(!spot->isCircleType());
        spot->spotClose();
    }

    // Resizes the window with the spotlight open. The backdrops must follow too, although they are
    // not shown, and the old size is put back for the later slots.
    void spotFollowsTheWindowSize()
    {
        w->OptSpot();
        const QSize old = w->size();
        w->resize(old.width() - 100, old.height() - 50);
        // The resize may arrive later through the event loop, so this check polls until the sizes
        // agree.
        QTRY_COMPARE(w->SpotWidget->size(), w->size());
        QCOMPARE(w->SpotWidget->spotCentre(), QPoint(w->width() / 2, w->height() / 2));
        // The unit is cut to a whole number before it is multiplied: a ratio of 1.25 gives 37 * 7
        // = 259, not 262.
        QCOMPARE(w->SpotWidget->sliderTransR->x(), w->width() - 7 * int(30 * w->DpiRatio()));
        QCOMPARE(w->BgWidget->size(), w->size());
        QCOMPARE(w->BgWidget2->label_backColor->size(), w->size());
        w->SpotWidget->spotClose();
        w->resize(old);
    }

    void blindOpensOverTheWholeWindow()
    {
        w->OptBlind();
        Note_BlindWidget* blind = w->BlindWidget;
        QVERIFY(blind->isVisible());
        QCOMPARE(blind->geometry(), w->rect());
        QVERIFY(blind->IsPointInBlind(QPoint(w->width() - 1, w->height() - 1)));
        // Moves the real slider. Closing keeps the value in the widget, and storeSettings then
        // copies it into the configuration.
        blind->sliderTransL->setValue(9);
        blind->close();
        w->SpotBlind().storeSettings();
        QCOMPARE(w->Config().BlindTrans, 9);
    }

    // Sends the window's own signals in the order a task would. Each check follows its emit
    // directly, so the slots must run at once and not be queued.
    void progressFollowsTheSignals()
    {
        emit w->Signal_ProgressWidget(QStringLiteral("Saving"), w->rect());
        QVERIFY(w->ProgressWidget2->isVisible());
        QVERIFY(w->BgWidget2->isVisible());
        QVERIFY(!w->isEnabled());
        emit w->Signal_ProgressWidgetValue(2, 3);
        // 2 of 3 is cut to 66 and not rounded to 67.
        QCOMPARE(w->ProgressWidget2->label_Percent->text(), QStringLiteral("66%"));
        emit w->Signal_ProgressWidgetStatusOnlyP(QStringLiteral("page 4"), 80);
        QCOMPARE(w->ProgressWidget2->progressBar->value(), 80);
        // The status signal moves the bar to 80 and sets the status text but leaves the percentage
        // text alone.
        QCOMPARE(w->ProgressWidget2->label_Percent->text(), QStringLiteral("66%"));
        QCOMPARE(w->ProgressWidget2->label_Status->text(), QStringLiteral("page 4"));
        emit w->Signal_ProgressWidgetStatusWin(QStringLiteral("merging"), 1, 4);
        // This signal feeds the separate popup without a parent: 1 of 4 is 25%.
        QCOMPARE(w->ProgressWidget2Top->label_Percent->text(), QStringLiteral("25%"));

        // A cancel leaves the window disabled until the task's close arrives.
        emit w->ProgressWidget2->Signal_ProgressWidgetCancel();
        QVERIFY(w->ProgressWidget2->isHidden());
        QVERIFY(!w->isEnabled());
        emit w->Signal_ProgressWidgetClose();
        QVERIFY(w->isEnabled());
        QVERIFY(w->BgWidget2->isEnabled());
        QVERIFY(w->BgWidget2->isHidden());
    }

    // Goes through the window's commands; a stop has to end the animation as well as hide it.
    void loadingShowsAndHides()
    {
        w->OptLoadingGif_start();
        QVERIFY(w->loadingWidget->isVisible());
        QVERIFY(w->loadingWidget->isAnimating());
        w->OptLoadingGif_stop();
        QVERIFY(w->loadingWidget->isHidden());
        QVERIFY(!w->loadingWidget->isAnimating());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestWindowPanels)
#include "tst_window_panels.moc"
