// The countdown overlay and the monitor choosers on their own.

#include "recording/widgets/CountDownWidget.h"
#include "recording/widgets/MonitorChooser.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "recording/widgets/MonitorSelectDlg2.h"
#include "ui_CountDownWidget.h"
#include "ui_MonitorSelectDlg.h"
#include "ui_MonitorSelectDlg2.h"

#include "core/language/LanguageTexts.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QThread>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace
{

// A language group with "<key>" as the text of every key it reads.
QVector<QString> keyTexts(LangGroup group)
{
    QVector<QString> list;
    // Each text is its own key number, so an expected label such as "9098" names the key the
    // widget read, and the checks hold in whatever language the program runs.
    for (int key : LanguageTexts::groupKeys(group))
        list << QString::number(key);
    return list;
}

} // namespace

// Drives the countdown overlay and the monitor choosers without a main window: the tests start a
// widget, feed it steps, clicks and keys, and read its signals through spies and its labels
// through form(). The texts come from keyTexts, so labels are compared with key numbers. The
// countdown tests move time through advance() and tell area from monitor countdowns by the numbers
// the signals carry. The chooser tests use the primary screen and scale expected sizes by the
// widget's own dpiRatio(), so they hold on screens of other sizes.
class TestRecordingWidgets : public QObject
{
    Q_OBJECT

    QVector<QString> m_messages = keyTexts(LangGroup::Messages);
    QVector<QString> m_env = keyTexts(LangGroup::Env);

    // The flag decides the numbers the signals carry. With area false the request sends 2 and the
    // completion 1; with area true they send 3 and 0.
    std::unique_ptr<CountDownWidget> countDown(bool area)
    {
        auto w = std::make_unique<CountDownWidget>();
        w->InitWidget(m_messages, m_env);
        w->m_bAreaRec = area;
        return w;
    }
    // Runs the 100 ms steps by hand up to `ms` of the countdown.
    static void advance(CountDownWidget& w, int ms)
    {
        // `ms` counts from the start of the countdown, not from the previous call: advance to 900
        // and then to 1000 adds one step. The visibility test ends the loop once the countdown has
        // hidden itself, when further steps might never reach `ms`.
        while (w.elapsedMs() < ms && w.isVisible())
            w.UpdateNumber();
    }

private slots:
    // Walks one countdown along its time line: the digit is still 5 at 900 ms, 4 at 1000 ms and 1
    // at 4400 ms. The request goes out at 4500 ms and the overlay hides at 5000 ms.
    void countdownRunsFiveSeconds()
    {
        auto w = countDown(false);
        QSignalSpy start(w.get(), &CountDownWidget::Signal_RunOptRecStart);
        QSignalSpy done(w.get(), &CountDownWidget::Signal_CountDownCompleted);
        // The request reaches the window from the GUI thread: a receiver may
        // touch widgets and timers.
        QThread* sentFrom = nullptr;
        // The direct connection runs the lambda in the thread that emits the signal, so sentFrom
        // is the sender's thread. An automatic connection would queue a signal from another thread
        // to this object's thread, and the check below could not fail.
        connect(
            w.get(), &CountDownWidget::Signal_RunOptRecStart, this,
            [&] { sentFrom = QThread::currentThread(); }, Qt::DirectConnection);
        w->RunCountDownNew(QGuiApplication::primaryScreen(), 5, {"Mic", "", "", ""});
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), QGuiApplication::primaryScreen()->geometry());

        advance(*w, 900);
        QCOMPARE(w->currentNumber(), 5);
        advance(*w, 1000);
        QCOMPARE(w->currentNumber(), 4);
        advance(*w, 4400);
        QCOMPARE(w->currentNumber(), 1);
        // Cancel works up to the request and is locked from then on, because a recording has
        // already been asked for.
        QVERIFY(w->form()->m_btn_cancel->isEnabled());
        QVERIFY(start.isEmpty());
        advance(*w, 4500); // the recording is asked for half a second early
        QVERIFY(!w->form()->m_btn_cancel->isEnabled());
        // Polled rather than compared at once, so a request that only arrives through the event
        // loop is accepted too.
        QTRY_COMPARE(start.size(), 1);
        QCOMPARE(start.first().first().toInt(), 2); // a whole monitor
        QCOMPARE(sentFrom, QThread::currentThread());
        // In a countdown that runs out, the request comes first and the completion half a second
        // later. A skip turns this order round, as cancelAndSkip checks.
        QVERIFY(done.isEmpty());
        advance(*w, 5000);
        QVERIFY(!w->isVisible());
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().first().toInt(), 1);

        // A skip after the request asks for no second recording.
        w->RunCountDownNew(QGuiApplication::primaryScreen(), 5, {});
        // 4600 ms is past the request point at 4500, so the request of this second run is already
        // out. The spy still holds the one from the first run, which makes two.
        advance(*w, 4600);
        QTRY_COMPARE(start.size(), 2);
        w->form()->m_btn_skip->click();
        // Gives a wrongly queued third request time to arrive before the count is compared.
        QTest::qWait(20);
        QCOMPARE(start.size(), 2);
    }

    void cancelAndSkip()
    {
        auto w = countDown(true);
        QSignalSpy start(w.get(), &CountDownWidget::Signal_RunOptRecStart);
        QSignalSpy done(w.get(), &CountDownWidget::Signal_CountDownCompleted);
        QSignalSpy cancel(w.get(), &CountDownWidget::Signal_ScreenInfoCancel);
        w->RunCountDownNew(QGuiApplication::primaryScreen(), 5, {});
        advance(*w, 2000);
        // Escape counts as a cancel and also as a completion, so a receiver that tidies up on
        // completion is reached on this path as well. No recording is requested.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(cancel.size(), 1);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().first().toInt(), 0); // an area countdown
        QTest::qWait(20);
        QVERIFY(start.isEmpty());

        // Skip: completion first, then the count, then the request at once.
        QVector<QString> order;
        // The three lambdas write into one list, because separate spies could count the signals
        // but not show their order across signals.
        connect(w.get(), &CountDownWidget::Signal_CountDownCompleted, this, [&] { order << "done"; });
        connect(w.get(), &CountDownWidget::Signal_FunctionLog_Count, this,
                [&](int t) { order << QString::number(t); });
        connect(w.get(), &CountDownWidget::Signal_RunOptRecStart, this,
                [&](int m) { order << QString("start%1").arg(m); });
        w->RunCountDownNew(QGuiApplication::primaryScreen(), 5, {});
        advance(*w, 2000);
        w->form()->m_btn_skip->click();
        QVERIFY(!w->isVisible());
        // Compared without returning to the event loop, so all three signals have to be emitted
        // inside the click. 126 is the number sent with the usage count, and start3 is the request
        // of an area countdown.
        QCOMPARE(order, (QVector<QString>{"done", "126", "start3"}));
        // Still the one cancel from the Escape above: a skip must not be reported as a cancel.
        QCOMPARE(cancel.size(), 1);
    }

    void statusRows()
    {
        auto w = countDown(false);
        w->RunCountDownNew(QGuiApplication::primaryScreen(), 5, {"USB Mic", "", "", ""});
        const Ui::CountDownWidget* f = w->form();
        QCOMPARE(f->m_mike_lbl2->text(), QString("9099"));
        QCOMPARE(f->m_mike_lbl3->text(), QString("USB Mic"));
        QVERIFY(f->m_mike_lbl3->styleSheet().contains("rgb(143,255,0)"));
        // The sound, camera and auto stop rows were given empty texts, so they show key 9098 in
        // grey, while the microphone row shows its name in green.
        for (QLabel* off : {f->m_pcsound_lbl3, f->m_cam_lbl3, f->m_auto_lbl3}) {
            QCOMPARE(off->text(), QString("9098"));
            QVERIFY(off->styleSheet().contains("rgb(78,78,78)"));
        }
        QVERIFY(!f->m_mike_lbl1->pixmap(Qt::ReturnByValue).isNull());
        // Ends this run so that the same widget can be started again with other texts.
        w->slot_btn_cancel();

        // The four texts are microphone, camera, computer sound and auto stop, in that order. The
        // first two appear as given, the sound row shows only key 9097, and the auto stop row adds
        // its time in brackets.
        w->RunCountDownNew(QGuiApplication::primaryScreen(), 5, {"Mic", "Cam", "on", "0:30:00"});
        QCOMPARE(f->m_cam_lbl3->text(), QString("Cam"));
        QCOMPARE(f->m_pcsound_lbl3->text(), QString("9097"));
        QCOMPARE(f->m_auto_lbl3->text(), QString("9097 (0:30:00)"));
        w->slot_btn_cancel();

        // Not exactly four texts: nothing counts as in use.
        w->RunCountDownNew(QGuiApplication::primaryScreen(), 5, {"Mic", "Cam"});
        QCOMPARE(f->m_mike_lbl3->text(), QString("9098"));
        QCOMPARE(f->m_cam_lbl3->text(), QString("9098"));
        w->slot_btn_cancel();
    }

    void countdownLayout()
    {
        auto w = countDown(false);
        w->RunCountDownNew(QGuiApplication::primaryScreen(), 5, {});
        const Ui::CountDownWidget* f = w->form();
        const double r = w->dpiRatio();
        const int W = w->width();
        // On a 1920 x 1080 monitor at ratio 1 the panel starts at x = 960 - 469 = 491 and y = 270.
        // The 938 is the width of the whole block, two buttons of 459 with a gap of 20.
        QCOMPARE(f->m_back_widget->geometry(),
                 QRect(int(W / 2.0 - 938 * r / 2), w->height() / 4, int(298 * r), int(398 * r)));
        QCOMPARE(f->m_back_right_widget->x(), f->m_back_widget->x() + int(298 * r) + int(20 * r));
        // QRect::bottom() is top + height - 1, so the 1 is needed to reach the first row below the
        // panel.
        QCOMPARE(f->m_btn_skip->y(), f->m_back_widget->geometry().bottom() + 1 + int(20 * r));
        QCOMPARE(f->m_btn_cancel->x(), f->m_btn_skip->x() + int(459 * r) + int(20 * r));
        QCOMPARE(f->m_btn_skip->text(), QString("210"));
        // Each part is cut to a whole number before adding, and the order matters: at ratio 1.25
        // the parts give 42 + 191 + 6 = 239, while scaling their sum of 192 would give 240.
        QCOMPARE(w->homeRect().topLeft(), QPoint(int(73 * r), int(34 * r) + int(153 * r) + int(5 * r)));
        QVERIFY(f->m_img_lbl5->isVisible());
        QVERIFY(!f->m_img_lbl4->isVisible());
        // The panel wears its own dark style, not the form's grey.
        const QColor panel = f->m_back_widget->grab().toImage().pixelColor(f->m_back_widget->width() / 2, 3);
        // The red limit tells the dark style from a lighter grey, and the alpha limit demands that
        // the panel stays translucent.
        QVERIFY2(panel.red() < 100 && panel.alpha() < 255, qPrintable(panel.name(QColor::HexArgb)));

        // At one second the next digit slides in from the right.
        advance(*w, 1000);
        // The slide takes time, so the end position is polled. By then digit 4 rests where digit 5
        // stood, and digit 5 has left completely past the left edge.
        QTRY_COMPARE(f->m_img_lbl4->geometry(), w->homeRect());
        QVERIFY(f->m_img_lbl4->isVisible());
        QVERIFY(f->m_img_lbl5->geometry().right() < 0);
        w->slot_btn_cancel();
    }

    void monitorChooser2()
    {
        MonitorSelectDlg2 dlg;
        QScreen* screen = QGuiApplication::primaryScreen();
        // The index counts from 0. The window title shows it as it is, while the label adds one
        // for the user: index 0 reads "184 1".
        dlg.init(0, screen, m_messages);
        QCOMPARE(dlg.windowTitle(), QString("Monitor : 0"));
        QCOMPARE(dlg.form()->m_label1->text(), QString("184 1"));
        QCOMPARE(dlg.form()->m_label2->text(), QString("189"));
        const QRect box = dlg.form()->m_groupBox->geometry();
        QCOMPARE(box.size(), QSize(int(550 * dlg.dpiRatio()), int(250 * dlg.dpiRatio())));
        QCOMPARE(box.topLeft(),
                 QPoint(dlg.width() / 2 - box.width() / 2, dlg.height() / 2 - box.height() / 2));

        QSignalSpy chosen(&dlg, &MonitorSelectDlg2::Signal_MonitorSelected);
        QSignalSpy canceled(&dlg, &MonitorSelectDlg2::Signal_MonitorCanceled);
        QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(2, 2)); // the veil does nothing
        QVERIFY(chosen.isEmpty());
        // The press lands on a label, not on the box itself, and must still choose the monitor,
        // since the labels cover part of the box.
        QTest::mouseClick(dlg.form()->m_label1, Qt::LeftButton, {}, QPoint(5, 5)); // inside the box
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toInt(), 0);
        QTest::mouseClick(&dlg, Qt::RightButton, {}, QPoint(2, 2));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        // One from the right press and one from Escape; the right press works on the veil too,
        // where a left press does nothing.
        QCOMPARE(canceled.size(), 2);
        QVERIFY(dlg.isVisible()); // Esc does not close it; the main window does
        dlg.close();
        QVERIFY(!dlg.isVisible());
    }

    void monitorChooserMode1()
    {
        MonitorSelectDlg dlg;
        QScreen* screen = QGuiApplication::primaryScreen();
        dlg.init(1, screen, m_messages);
        // init leaves the dialog in mode 1, where a press on the box chooses a monitor. InitNew
        // leads to mode 2, the confirmation with buttons.
        QCOMPARE(dlg.mode(), 1);
        QCOMPARE(dlg.form()->m_label1->text(), QString("184 2"));
        QCOMPARE(dlg.form()->m_label2->text(), QString("185"));
        QVERIFY(!dlg.form()->m_back_widget->isVisible());
        QSignalSpy chosen(&dlg, &MonitorSelectDlg::sig_UserSelectMonitor);
        QSignalSpy canceled(&dlg, &MonitorSelectDlg::Signal_RecordMonitorCanceled);
        QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(chosen.isEmpty());
        QTest::mouseClick(dlg.form()->m_groupBox, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().at(0).toInt(), 1);
        // The choice carries the index and also the geometry of the whole screen.
        QCOMPARE(chosen.first().at(1).toRect(), screen->geometry());
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(canceled.size(), 1);

        // A close from the window system is refused, one by the program is not.
        QVERIFY(dlg.windowHandle());
        // windowHandle() is null until the native window exists, hence the check before this call.
        dlg.windowHandle()->close(); // as the window system asks
        QVERIFY(dlg.isVisible());
        dlg.close();
        QVERIFY(!dlg.isVisible());
    }

    void choosersPanelsLightUpAndKeepTheirSizes()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        MonitorSelectDlg one;
        one.init(0, screen, m_messages);
        MonitorSelectDlg2 two;
        two.init(0, screen, m_messages);
        const struct {
            QGroupBox* box;
            QLabel* hint;
            int width; // at ratio 1
            int hintLines;
        } rows[] = {{one.form()->m_groupBox, one.form()->m_label2, 450, 1},
                    {two.form()->m_groupBox, two.form()->m_label2, 550, 2}};
        // One ratio serves both dialogs because both were opened on the same screen.
        const double r = one.dpiRatio();
        for (const auto& row : rows) {
            QCOMPARE(row.box->size(), QSize(int(row.width * r), int(250 * r)));
            QCOMPARE(row.hint->width(), row.box->width());
            // The height follows from the font's line height times the number of lines, so a hint
            // that wraps in the wider chooser is not cut off.
            QCOMPARE(row.hint->height(),
                     row.hintLines * monitorchooser::LineHeight(monitorchooser::kFontFamily, int(20 * r)));
            // The events are sent by hand, so the result does not hang on where the real pointer
            // is. sendEvent delivers at once, which lets the style be compared on the next line.
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(row.box, &enter);
            QCOMPARE(row.box->styleSheet(), monitorchooser::kPanelHoverStyle);
            QCOMPARE(row.box->cursor().shape(), Qt::PointingHandCursor);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(row.box, &leave);
            QCOMPARE(row.box->styleSheet(), monitorchooser::kPanelStyle);
            QCOMPARE(row.box->cursor().shape(), Qt::ArrowCursor);
        }
        one.close();
        two.close();
    }

    void recordScreenConfirmation_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("holdsArea");
        QTest::addColumn<bool>("wholeScreen");
        QTest::newRow("area on this monitor") << 0 << true << false;
        QTest::newRow("whole monitor") << 1 << true << true;
        // Without the area on this monitor the dialog shows its number only, and the button checks
        // are left out for this row.
        QTest::newRow("other monitor") << 2 << false << false;
        QTest::newRow("sixth monitor") << 5 << true << false;
    }
    void recordScreenConfirmation()
    {
        QFETCH(int, index);
        QFETCH(bool, holdsArea);
        QFETCH(bool, wholeScreen);
        MonitorSelectDlg dlg;
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = wholeScreen ? screen->geometry() : QRect(10, 10, 300, 200);
        dlg.InitNew(area, holdsArea, index, screen, m_messages);
        const Ui::MonitorSelectDlg* f = dlg.form();
        QCOMPARE(dlg.mode(), 2);
        QVERIFY(!f->m_groupBox->isVisible());
        QVERIFY(f->m_mon_lbl->isVisible());
        // The number picture is a square of 45 percent of the monitor's height: 486 pixels on a
        // height of 1080.
        const int n = int(0.45 * screen->geometry().height());
        QCOMPARE(f->m_mon_lbl->geometry(), QRect(0, 0, n, n));
        // Indexes 0 to 4 have a picture. From index 5, the sixth monitor, the label stays visible
        // but empty.
        QCOMPARE(f->m_mon_lbl->pixmap(Qt::ReturnByValue).isNull(), index >= 5);
        QCOMPARE(f->m_back_widget->isVisible(), holdsArea);
        if (!holdsArea)
            return;
        QCOMPARE(f->m_lbl_msg1->text(), QString(wholeScreen ? "191" : "192"));
        QCOMPARE(f->m_rec_btn->text(), QString("194"));
        const double r = dlg.dpiRatio();
        const int BW = int(160 * r), gap = int(20 * r);
        // At ratio 1 the reset button sits in the middle of the 600 wide panel at 300 - 80 = 220.
        // The record button is then at 40 and the cancel button at 400.
        QCOMPARE(f->m_reset_btn->geometry(), QRect(int(600 * r) / 2 - BW / 2, int(124 * r), BW, int(67 * r)));
        QCOMPARE(f->m_rec_btn->x(), f->m_reset_btn->x() - BW - gap);
        QCOMPARE(f->m_cancel_btn->x(), f->m_reset_btn->x() + BW + gap);

        QSignalSpy rec(&dlg, &MonitorSelectDlg::sig_StartRec);
        QSignalSpy reset(&dlg, &MonitorSelectDlg::sig_ResetArea);
        QSignalSpy usage(&dlg, &MonitorSelectDlg::Signal_FunctionLog_Count);
        QSignalSpy canceled(&dlg, &MonitorSelectDlg::Signal_RecordMonitorCanceled);
        f->m_rec_btn->click();
        f->m_reset_btn->click();
        f->m_cancel_btn->click();
        QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(n + 5, n + 5)); // a left press means nothing here
        QCOMPARE(rec.size(), 1);
        // The signal carries the geometry of the whole screen, also in the rows where the area is
        // only 300 x 200.
        QCOMPARE(rec.first().first().toRect(), screen->geometry());
        QCOMPARE(reset.size(), 1);
        QCOMPARE(usage.size(), 1);
        QCOMPARE(usage.first().first().toInt(), 121);
        QCOMPARE(canceled.size(), 1);
    }

    void confirmationScalesWithTheMonitor()
    {
        const monitorchooser::ConfirmMetrics at1 = monitorchooser::ConfirmMetricsAt(1.0);
        QCOMPARE(QSize(at1.buttonW, at1.buttonH), QSize(160, 67));
        QCOMPARE(at1.messagePx, QString("16"));
        const monitorchooser::ConfirmMetrics at15 = monitorchooser::ConfirmMetricsAt(1.5);
        // Sizes are cut, not rounded: 67 * 1.5 = 100.5 gives 100. The button font below goes the
        // other way.
        QCOMPARE(QSize(at15.buttonW, at15.buttonH), QSize(240, 100));
        QCOMPARE(at15.buttonFontPx, 26); // 25.5 rounded up
        QCOMPARE(at15.radius, 7);
        QCOMPARE(at15.messagePx, QString("24"));
        // The message size is a text and keeps its fraction, 16 * 1.3 = 20.8, where the other
        // metrics are whole numbers.
        QCOMPARE(monitorchooser::ConfirmMetricsAt(1.3).messagePx, QString("20.8"));
    }
};

QTEST_MAIN(TestRecordingWidgets)
#include "tst_recording_widgets.moc"
