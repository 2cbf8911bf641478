// Two monitors side by side (1920x1080 each): the area tool's monitor choice
// records the chosen monitor, and screen grabs on the second monitor take
// that monitor's pixels, wherever the main window is. In window mode one
// record road runs at a time, and the choice's labels and boxes are gone
// before the encoder starts.

#include "mainwindow/Note_MainDialog.h"
#include "tests/recording/StartRecording.h"

#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/recording/FakeEngine.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include "ui_MonitorSelectDlg.h"

#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
// Both tests of pixels compare against this one colour: paintedWindow() fills with it and isMark()
// looks for it.
const QColor kMark(255, 0, 255);

// A plain window of one colour, made by the test where the grab looks.
std::unique_ptr<QWidget> paintedWindow(const QRect& where)
{
    // Bypassing the X11 window manager keeps the window from being moved or framed, so it covers
    // exactly the rectangle given, and staying on top keeps other windows from hiding the colour.
    auto win = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                                      Qt::X11BypassWindowManagerHint);
    win->setAutoFillBackground(true);
    QPalette p = win->palette();
    p.setColor(QPalette::Window, kMark);
    win->setPalette(p);
    win->setGeometry(where);
    win->show();
    return win;
}

// The monitor choice's windows (labels "1", "2", the box naming the one
// recorded) that are on the screen.
int monitorChoiceShown()
{
    // Hidden dialogs are skipped, so this can differ from the size of the window's own chooser
    // list; the tests check both.
    int n = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<MonitorSelectDlg*>(top) && top->isVisible())
            ++n;
    return n;
}

// A point outside the image gives false, not an error. A negated check would therefore pass on an
// empty image, which is why the tests compare the image size first.
bool isMark(const QImage& image, const QPoint& at)
{
    return image.valid(at) && image.pixelColor(at).rgb() == kMark.rgb();
}
} // namespace

// Qt Test runs the slots in the order they are declared, and they all share one window and one
// engine. Each test that records therefore waits until the recording has ended and been saved
// before the next one starts.
class TestRecordingMonitors : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    // Borrowed: the window is handed ownership in initTestCase(), so this must not be deleted here
    // or used after the window is gone.
    FakeEngine* engine = nullptr;
    QTemporaryDir recordings;
    // In desktop coordinates, where this monitor starts at x = 1920; a point in a grabbed image is
    // the desktop point minus this top left corner.
    QRect second;

private slots:
    void initTestCase()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        second = screens[1]->geometry();
        // The numbers further down rest on this layout, so another arrangement of screens stops
        // the run here.
        QCOMPARE(second, QRect(1920, 0, 1920, 1080));

        w = makeTestWindow(this);
        // The teacher's window is on the second monitor.
        w->setGeometry(second.adjusted(100, 100, -100, -100));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_COMPARE(w->windowHandle()->screen(), screens[1]);
        auto fake = std::make_unique<FakeEngine>();
        // Taken before the move below, which leaves the unique_ptr empty.
        engine = fake.get();
        w->SetRecordingEngine(std::move(fake));
        w->Settings().setRecordFolder(recordings.path());
        w->Settings().setRecordOption(&ConfigInfo::use_countdown_recScreen, false);
        w->Settings().setRecordOption(&ConfigInfo::use_preview_recScreen, false);
        w->Settings().setRecordOption(&ConfigInfo::Name, false);
        w->Settings().setBoardOption(&ConfigInfo::dual, false);
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 1);
    }
    // Members are destroyed in reverse order, so without this reset the recordings folder would be
    // removed while the window still existed.
    void cleanupTestCase() { w.reset(); }

    void areaToolRecordsTheChosenMonitor()
    {
        w->SelectMonitorForScreenCapture();
        QCOMPARE(int(w->RecordMonitorChoosers().size()), 2);
        MonitorSelectDlg* dlg = w->RecordMonitorChoosers()[1];
        QCOMPARE(dlg->monitorIndex(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QCOMPARE(dlg->geometry(), second);
        QTest::mouseClick(dlg, Qt::LeftButton, {}, dlg->form()->m_groupBox->geometry().center());

        QTRY_VERIFY(w->RecordMonitorChoosers().empty());
        QCOMPARE(w->m_RecordAreaWidget->geometry(), second);
        QCOMPARE(w->Rec().m_rtScreenArea, second);
        QCOMPARE(w->Config().ScreenRecordMonitor, 1);

        QVERIFY(startRecording(*w, 3));
        QVERIFY(w->Rec().isRecScreen);
        // The captured rectangle loses one pixel at the left and top, giving (1921, 1) with
        // 1919x1079, while the resolution stays the full 1920x1080.
        QCOMPARE(engine->config.captureRect, second.adjusted(1, 1, 0, 0));
        QCOMPARE(engine->config.resolution, QStringLiteral("1920x1080"));
        w->OptRecordStop();
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadSave.isRunning() && !w->Rec().isRec && !w->Rec().isRecScreen, 60000);
    }

    // F12 and the bar's record button while the no-microphone question is
    // open start no second road; once answered, the recording starts with
    // nothing of the choice left on the screen.
    void oneRecordRoadAtATimeInWindowMode()
    {
        // Kept so that the last line can put it back; the empty name set next is what brings up
        // the no-microphone question.
        const QString mic = w->Devices().state().m_strMicDevice;
        w->Devices().chooseMicrophone(QString());
        w->OptWindowMode();
        QVERIFY(w->WindowMode().state().m_bWindowModeActive);
        auto* record = w->WindowModeFloatingWidgetNew->findChild<QPushButton*>(QStringLiteral("Btn_Record"));
        QVERIFY(record);
        // The engine is shared with the test before, so starts are counted from here and not from
        // zero.
        const int starts = engine->calls.count(QStringLiteral("StartRecording 3"));
        // Stays -1 if the engine never starts, which tells that case apart from a start with 0
        // dialogs showing.
        int shownAtStart = -1;
        engine->atStart = [&shownAtStart] { shownAtStart = monitorChoiceShown(); };

        w->ShortCutKeyWindowMode(false, false, false, QStringLiteral("F12"));
        QTRY_COMPARE(int(w->Rec().m_ScreenInfoDlgs.size()), 2);
        QTRY_COMPARE(monitorChoiceShown(), 2);
        // F12 again while the choice shows starts nothing new.
        w->ShortCutKeyWindowMode(false, false, false, QStringLiteral("F12"));
        QCOMPARE(int(w->Rec().m_ScreenInfoDlgs.size()), 2);

        // This test answers the question itself.
        const QList<QTimer*> guards = findChildren<QTimer*>();
        for (QTimer* g : guards)
            g->stop();
        bool asked = false;
        int choiceDuringQuestion = -1;
        QTimer answer;
        answer.setInterval(20);
        // Fires inside the question's own event loop, while the emit below is still waiting.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || asked)
                return;
            asked = true;
            // Stopped before events are processed below, so this handler does not run again inside
            // itself.
            answer.stop();
            w->ShortCutKeyWindowMode(false, false, false, QStringLiteral("F12"));
            record->click();
            // Gives a wrongly started second choice the chance to appear before it is counted.
            QCoreApplication::processEvents();
            choiceDuringQuestion = int(w->Rec().m_ScreenInfoDlgs.size()) + monitorChoiceShown();
            box->button(QMessageBox::Yes)->click();
        });
        answer.start();
        MonitorSelectDlg* chosen = w->Rec().m_ScreenInfoDlgs[0];
        // Stands in for a click on the first monitor. The question must be raised and answered
        // within this call, as the check of asked follows at once.
        emit chosen->sig_StartRec(QGuiApplication::screens()[0]->geometry());
        for (QTimer* g : guards)
            g->start();
        QVERIFY(asked);
        QCOMPARE(choiceDuringQuestion, 0);
        QTRY_VERIFY(w->Rec().isRecScreen);
        QCOMPARE(engine->calls.count(QStringLiteral("StartRecording 3")), starts + 1);
        QCOMPARE(shownAtStart, 0);
        QCOMPARE(monitorChoiceShown(), 0);

        // With a recording running, the same key ends it; the start count below must not grow.
        w->ShortCutKeyWindowMode(false, false, false, QStringLiteral("F12"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->Rec().isRecActive, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadSave.isRunning() && !w->Rec().isRecScreen, 20000);
        QCOMPARE(engine->calls.count(QStringLiteral("StartRecording 3")), starts + 1);
        QCOMPARE(monitorChoiceShown(), 0);
        // The hook holds a reference to a local variable of this method, so it must not outlive
        // it.
        engine->atStart = nullptr;
        w->OptMainDlgShow();
        w->Devices().chooseMicrophone(mic);
    }

    // Each grab is checked at one point inside the painted window and one just outside its corner,
    // so a shifted picture fails on one of them.
    void grabsOnTheSecondMonitorAreNotOffset()
    {
        const QRect painted(second.x() + 200, 300, 400, 300);
        const auto mark = paintedWindow(painted);
        QVERIFY(QTest::qWaitForWindowExposed(mark.get()));
        // An exposed window may not have its pixels yet, so this polls until the colour can be
        // read back.
        QTRY_VERIFY(
            isMark(QGuiApplication::primaryScreen()->grabWindow(mark->winId()).toImage(), QPoint(10, 10)));

        // The whole second monitor.
        w->Settings().setRecordOption(&ConfigInfo::Select_monitor, 1);
        const int shots = w->Pictures().state().m_capture_all_list.size();
        w->OptAllCapture();
        QCOMPARE(w->Pictures().state().m_capture_all_list.size(), shots + 1);
        const QImage whole(w->Pictures().state().m_capture_all_list.last());
        QCOMPARE(whole.size(), second.size());
        // The centre (2319, 449) becomes (399, 449) in the image; the point outside is (195, 295).
        const QPoint inside = painted.center() - second.topLeft();
        QVERIFY(isMark(whole, inside));
        QVERIFY(!isMark(whole, painted.topLeft() - second.topLeft() - QPoint(5, 5)));

        // An area on the second monitor, over the painted window's corner.
        const int areas = w->Pictures().state().m_capture_area_list.size();
        // The area starts at (2070, 250), so the painted corner (2120, 300) lies at (50, 50) in
        // the picture: (60, 60) is inside and (40, 40) outside.
        const QRect area(painted.x() - 50, painted.y() - 50, 200, 100);
        w->OptGrabArea(area);
        QCOMPARE(w->Pictures().state().m_capture_area_list.size(), areas + 1);
        const QImage part(w->Pictures().state().m_capture_area_list.last());
        QCOMPARE(part.size(), area.size());
        QVERIFY(isMark(part, QPoint(60, 60)));
        QVERIFY(!isMark(part, QPoint(40, 40)));
    }
};

// The .moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file.
VISTREL_WINDOW_TEST_MAIN(TestRecordingMonitors)

#include "tst_recording_monitors.moc"
