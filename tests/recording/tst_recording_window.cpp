// The record clock, the countdown's end and the monitor choice inside the real
// main window.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "recording/widgets/CountDownWidget.h"
#include "recording/widgets/MonitorSelectDlg2.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

// Runs the recording parts of the main window without an encoder: the tests set the clock, the
// active and paused flags and the settings by hand, then call the window's own methods and read
// the state back. All tests share one window, and Qt Test runs them in the order they are
// declared. That order matters: recordStartMarksTheNote needs the strokes drawn before it, and
// closingTheWindowClosesItsChoosers has to stay last because it closes the window.
class TestRecordingWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    // A free-pen stroke of the mouse in the view; returns its event mark.
    EventMaster stroke(int y)
    {
        w->MousePressOpt(0, 100, y);
        for (int x = 110; x <= 200; x += 10)
            w->MouseMoveOpt(0, x, y);
        w->MouseReleaseOpt(0, 200, y);
        // The release has ended the stroke, so its event is the last in the list. It is returned
        // as a copy, which later changes to the list do not touch.
        return w->Draw().store.EMList[0].last();
    }

    // A chooser of the setting "SelectMonitor" on the first screen, open.
    MonitorSelectDlg2* openChooser()
    {
        // Created without a parent; KeepMonitorChooser puts it in the window's set, and the window
        // closes and deletes it from there.
        auto* dlg = new MonitorSelectDlg2(nullptr);
        dlg->init(0, QGuiApplication::primaryScreen(), w->m_lang_messages);
        dlg->show();
        w->KeepMonitorChooser(dlg);
        return dlg;
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
    }
    void cleanupTestCase() { w.reset(); }

    void strokesCarryTheClock()
    {
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        // -1 is the mark of a stroke drawn while no record clock runs.
        QCOMPARE(stroke(150).MP, -1);

        w->RecClockStart(1500.0);
        const EventMaster during = stroke(200);
        // The clock was started at 1500 ms, so the mark cannot be lower. The wide upper limit
        // leaves room for a slow machine.
        QVERIFY2(during.MP >= 1500 && during.MP < 10'000, qPrintable(QString::number(during.MP)));
        const int end = w->RecClockStop();
        QVERIFY(end >= during.MP);
        QCOMPARE(stroke(250).MP, -1);
    }

    void recordStartMarksTheNote()
    {
        // These are the three strokes of the test before. The middle one carries a clock time, so
        // the loop below proves that the marks are really set back to -1.
        QVERIFY(w->Draw().store.EMList[0].size() >= 3);
        w->MarkRecordStartEvents();
        for (const EventMaster& em : w->Draw().store.EMList[0])
            QCOMPARE(em.MP, -1);
    }

    void tickShowsTimeAndStops()
    {
        w->Settings().setRecordOption(&ConfigInfo::AutoStop, 2);
        w->Settings().setRecordOption(&ConfigInfo::ASHour, 0);
        w->Settings().setRecordOption(&ConfigInfo::ASMinute, 0);
        w->Settings().setRecordOption(&ConfigInfo::ASSecond, 5);
        // 3200 ms shows as 0:00:03: the part of a second is dropped. It is also below the limit of
        // five seconds, so auto stop must not fire yet.
        w->RecClockStart(3200.0);
        w->DrawRecTime();
        QCOMPARE(w->Rec().m_strRecTime, QString("0:00:03"));
        QCOMPARE(w->Rec().m_nRecSeconds, 3);
        QVERIFY(!w->Rec().m_bAutoStopped);

        // Paused: the text stands still and the label blinks.
        w->Recording().setPaused(true);
        // Moves the clock on during the pause, so a tick that ignored the pause would show
        // 0:00:09.
        w->RecClockStart(9000.0);
        const bool blink = w->Rec().m_bRecTimeBlink;
        w->DrawRecTime();
        QCOMPARE(w->Rec().m_strRecTime, QString("0:00:03"));
        QCOMPARE(w->Rec().m_bRecTimeBlink, !blink);
        w->Recording().setPaused(false);

        w->DrawRecTime(); // 0:00:09 is past the set 0:00:05
        QCOMPARE(w->Rec().m_strRecTime, QString("0:00:09"));
        QVERIFY(w->Rec().m_bAutoStopped);
        // The flags live in the shared window, so they are put back before the next part.
        w->Recording().markAutoStopped(false);

        // A recording whose encoder is gone ends as abnormal.
        w->Settings().setRecordOption(&ConfigInfo::AutoStop, 0);
        // Only the flag is set and no encoder was started, which is the state the tick has to
        // recognise.
        w->Recording().setActive(true);
        w->DrawRecTime();
        QVERIFY(w->Rec().m_bAbnormalStop);
        w->Recording().setActive(false);
        w->Recording().markAbnormalStop(false);
        w->RecClockStop();
    }

    void tickTaskEndsWithTheRecording()
    {
        QSignalSpy ticks(w.get(), &Note_MainDialog::Signal_DrawRecTime);
        w->RecClockStart(0.0);
        w->Recording().setActive(true);
        w->StartRecTimeTask();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 1, 3000);
        // Clearing the flag is all the test does to end the task; the task has to notice it by
        // itself and finish.
        w->Recording().setActive(false);
        QTRY_VERIFY_WITH_TIMEOUT(w->Tasks().m_ThreadRecTime.isFinished(), 3000);
        QTRY_COMPARE(w->Rec().m_strRecTime, QString("0:00:00"));
        w->RecClockStop();
    }

    void countdownEndGivesTheCursorBack()
    {
        QVERIFY(w->m_CountDownWidget);
        QVERIFY(!w->m_CountDownWidget->parentWidget());
        // A cursor different from the one set on the window, so the check shows which of the two
        // was restored.
        w->m_CountDownWidget->m_savedCursor = QCursor(Qt::CrossCursor);
        w->setCursor(Qt::WaitCursor);
        w->Pointer().setCountDownEnd(false);
        QWidget* overlay = static_cast<QWidget*>(w->WindowModeDialog);
        QWidget* bar = static_cast<QWidget*>(w->WindowModeFloatingWidgetNew);
        QVERIFY(overlay && bar);
        // Both are disabled first, so that enabling them again can be seen. Only the completion
        // with 0, an area countdown, may do so.
        overlay->setEnabled(false);
        bar->setEnabled(false);
        w->Slot_CountDownCompleted(1); // a monitor countdown leaves window mode alone
        QCOMPARE(w->cursor().shape(), Qt::CrossCursor);
        QVERIFY(w->Pointer().state().m_bCountDownEnd);
        QVERIFY(!overlay->isEnabled() && !bar->isEnabled());
        w->Slot_CountDownCompleted(0);
        QVERIFY(overlay->isEnabled() && bar->isEnabled());
    }

    void monitorChoice()
    {
        // One screen: no chooser, the program's monitor is the first.
        w->Settings().setRecordOption(&ConfigInfo::Select_monitor, 3);
        w->OptSelectMonitor();
        QCOMPARE(w->Config().Select_monitor, 0);
        QVERIFY(w->MonitorChoosers().empty());

        // A choice on a chooser closes the whole set.
        auto* dlg = new MonitorSelectDlg2(nullptr);
        dlg->init(0, QGuiApplication::primaryScreen(), w->m_lang_messages);
        connect(dlg, &MonitorSelectDlg2::Signal_MonitorSelected, w.get(),
                &Note_MainDialog::Slot_MonitorSelected);
        w->KeepMonitorChooser(dlg);
        // QPointer turns null when the object is deleted, which makes the deletion visible without
        // touching freed memory.
        QPointer<MonitorSelectDlg2> alive(dlg);
        w->Settings().setRecordOption(&ConfigInfo::Select_monitor, 5);
        emit dlg->Signal_MonitorSelected(0);
        QCOMPARE(w->Config().Select_monitor, 0);
        QVERIFY(w->MonitorChoosers().empty());
        // The raw pointer may still be used here because the deletion waits for the event loop.
        // The QTRY below runs that loop.
        QVERIFY(!dlg->isVisible());
        QTRY_VERIFY(alive.isNull());
    }

    void aNewChoiceClosesTheOpenChoosersLater()
    {
        // The choosers may be asked again while one of them is in its own
        // signal: they go once the event loop is back.
        MonitorSelectDlg2* dlg = openChooser();
        QPointer<MonitorSelectDlg2> alive(dlg);
        w->OptSelectMonitor();
        // Hidden at once but not yet deleted: deleting a chooser inside its own signal would
        // return into a destroyed object.
        QVERIFY(!alive.isNull());
        QVERIFY(!dlg->isVisible());
        QTRY_VERIFY(alive.isNull());
    }

    void closingTheWindowClosesItsChoosers()
    {
        // Choosers left open would keep the program alive after its window.
        QPointer<MonitorSelectDlg2> alive(openChooser());
        // Earlier tests drew strokes on the board, so it is marked as saved before the close is
        // asked for.
        w->Board().markSaved();
        QVERIFY(w->close());
        QVERIFY(w->MonitorChoosers().empty());
        QTRY_VERIFY(alive.isNull());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestRecordingWindow)
#include "tst_recording_window.moc"
