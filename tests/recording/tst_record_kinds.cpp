// The board bars' record button in the real main window on a fake engine: it
// opens the record-kind popup beside itself, towards the page, with the kinds
// the device lists allow; a second press closes it; a kind starts its
// recording, and the button then stops it. The record shortcut still starts a
// screen recording at once.

#include "mainwindow/Note_MainDialog.h"

#include "camera/preview/Note_CamPreviewWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/recording/FakeEngine.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// One main window serves all tests, while each test and data row gets a new fake engine, so its
// list of calls starts empty. The tests press the real buttons, then compare the window's
// recording state with the calls the engine noted.
class TestRecordKinds : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    // Does not own the engine: the window does. newEngine() sets it again for each test, so a copy
    // must not be kept beyond that.
    FakeEngine* engine = nullptr;
    QTemporaryDir recordings;

    void newEngine()
    {
        auto fake = std::make_unique<FakeEngine>();
        // Has to be read before the move, which leaves the unique_ptr empty.
        engine = fake.get();
        w->SetRecordingEngine(std::move(fake));
    }
    Note_RecordSelectWidgetNew* popup() const { return w->RecordSelectWidgetNew; }
    QWidget* bar(int location) const
    {
        // Place 5 has a widget of its own, while the others share one bar that is moved about. The
        // casts give both branches the same type.
        return location == 5 ? static_cast<QWidget*>(w->FloatingWidgetNew)
                             : static_cast<QWidget*>(w->HorizontalWidget);
    }
    QPushButton* recordButton(int location) const
    {
        // Null if the bar has no such button, which press() checks before it uses it.
        return bar(location)->findChild<QPushButton*>(QStringLiteral("Btn_Record"));
    }
    // The button's place in the window's coordinates.
    QRect inWindow(QWidget* widget) const
    {
        // mapTo() requires the widget to lie inside the window w.
        return QRect(widget->mapTo(w.get(), QPoint(0, 0)), widget->size());
    }
    void press(int location)
    {
        // A bar moved to another place shows its button from the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(recordButton(location) && recordButton(location)->isVisible() &&
                                     recordButton(location)->isEnabled(),
                                 10000);
        // Reached only if the wait succeeded. On a timeout the macro leaves just press(), and the
        // calling test goes on with a failure noted.
        QTest::mouseClick(recordButton(location), Qt::LeftButton);
    }
    // Lets the event loop run until the save thread has ended, the flags are down and the window
    // takes input again. Without it the next test would meet a save still in progress and a
    // disabled window.
    void waitForSave()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadSave.isRunning() && !w->Rec().isRec && !w->Rec().isRecScreen, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 20000);
    }
    // One digit for each popup button in index order, so "011" means that button 0 is off and
    // buttons 1 and 2 are on.
    QString enabledKinds() const
    {
        QString s;
        for (int k = 0; k < 3; ++k)
            s += popup()->button(k)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Sends the recordings to a temporary folder that is removed with the test object.
        w->Settings().setRecordFolder(recordings.path());
        // With the countdown off, a chosen kind need not wait for it before the recording starts.
        w->Settings().setRecordOption(&ConfigInfo::use_countdown_recScreen, false);
        w->Settings().setRecordOption(&ConfigInfo::Name, false);
        w->Settings().setBoardOption(&ConfigInfo::dual, false);
        // Fixed lists make the allowed kinds independent of the devices of the machine the test
        // runs on.
        w->Devices().setLists(QStringList{QStringLiteral("test camera")},
                              QStringList{QStringLiteral("test microphone")}, QString(), {});
    }
    void cleanupTestCase()
    {
        // The window is missing if initTestCase() failed before it was made, and cleanup still
        // runs then.
        if (w)
            w->Board().markSaved();
        w.reset();
    }
    void init()
    {
        newEngine();
        // Puts the bar back to the top, since a data row before may have left it elsewhere.
        w->OptConfig_MenuLocation(1, false);
        QTRY_VERIFY(recordButton(1)->isVisible());
    }
    // A test that fails midway can leave the popup open, and the first press of the next one would
    // then close it instead of opening it.
    void cleanup() { popup()->hide(); }

    void buttonOpensThePopupTowardsThePage_data()
    {
        QTest::addColumn<int>("location");
        QTest::newRow("top bar") << 1;
        QTest::newRow("bottom bar") << 2;
        QTest::newRow("left bar") << 3;
        QTest::newRow("right bar") << 4;
        QTest::newRow("floating bar") << 5;
    }
    void buttonOpensThePopupTowardsThePage()
    {
        QFETCH(int, location);
        w->OptConfig_MenuLocation(location, false);
        press(location);
        QVERIFY(popup()->isVisible());
        // Nothing starts until a kind is chosen.
        QVERIFY(!engine->calls.contains(QStringLiteral("StartRecording 2")));
        QVERIFY(!w->Rec().isRecScreen && !w->Rec().isRec);

        // geometry() counts from the popup's parent, while the buttons are mapped to the window.
        // The comparisons hold only as long as the popup is a direct child of the window.
        const QRect p = popup()->geometry();
        const QRect b = inWindow(recordButton(location));
        const QRect barRect = inWindow(bar(location));
        QVERIFY2(
            w->rect().contains(p),
            qPrintable(
                QStringLiteral("popup %1,%2 %3x%4").arg(p.x()).arg(p.y()).arg(p.width()).arg(p.height())));
        // It covers no button of the bar.
        for (QAbstractButton* other : bar(location)->findChildren<QAbstractButton*>())
            if (other->isVisible())
                QVERIFY2(!p.intersects(inWindow(other)), qPrintable(other->objectName()));
        // QRect's bottom() and right() are the last pixel inside, so touching edges pass: a button
        // from 0 with height 40 has its bottom at 39, and a popup starting at 40 is below it.
        switch (location) {
        case 1:
            QVERIFY(p.top() > b.bottom());
            break;
        case 2:
            QVERIFY(p.bottom() < b.top());
            break;
        case 3:
            QVERIFY(p.left() > b.right());
            break;
        case 4:
            QVERIFY(p.right() < b.left());
            break;
        // Compares two yes-or-no answers. In a window 1280 wide, a bar centred at 300 needs the
        // popup to its right, and one centred at 900 must not have it there.
        default:
            // Beside the floating bar, on the side of the window's middle.
            QVERIFY((p.left() > barRect.right()) == (barRect.center().x() <= w->width() / 2));
            break;
        }
        // Places 1 and 2 lie horizontally, so the centres are compared in x; for the others, the
        // floating bar included, in y. The two pixels allow for rounding when widths or heights
        // are halved.
        if (location <= 2) // level with the button along the bar
            QVERIFY(qAbs(p.center().x() - b.center().x()) <= 2);
        else
            QVERIFY(qAbs(p.center().y() - b.center().y()) <= 2);

        // A second press closes it, and still nothing records.
        press(location);
        QVERIFY(!popup()->isVisible());
        QVERIFY(!engine->calls.join(' ').contains(QStringLiteral("StartRecording")));
    }

    void devicesDecideTheKinds_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<bool>("microphone");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("enabled"); // camera, microphone, screen
        QTest::newRow("camera and microphone") << true << true << false << "111";
        // A camera without a microphone allows no more than no device at all; only the screen
        // remains.
        QTest::newRow("camera alone") << true << false << false << "001";
        QTest::newRow("microphone alone") << false << true << false << "011";
        QTest::newRow("nothing") << false << false << false << "001";
        // The open preview switches off all three kinds, even with both devices present.
        QTest::newRow("camera preview open") << true << true << true << "000";
    }
    void devicesDecideTheKinds()
    {
        QFETCH(bool, camera);
        QFETCH(bool, microphone);
        QFETCH(bool, preview);
        QFETCH(QString, enabled);
        // Copies of the lists from initTestCase(), taken before they are changed, so they can be
        // put back.
        const QStringList cams = w->Devices().state().device_cam;
        const QStringList mics = w->Devices().state().device_mic;
        w->Devices().setLists(camera ? cams : QStringList(), microphone ? mics : QStringList(), QString(),
                              {});
        if (preview)
            w->CamPreviewWidget->show();
        press(1);
        // Window and lists are restored before the checks, because a failed check returns at once
        // and would leave the changed lists to the later tests.
        w->CamPreviewWidget->hide();
        w->Devices().setLists(cams, mics, QString(), {});
        QVERIFY(popup()->isVisible());
        // Read after the lists are back, so the popup has to keep the kinds it worked out when it
        // was opened.
        QCOMPARE(enabledKinds(), enabled);
        popup()->hide();
    }

    void kindStartsAndTheButtonStops_data()
    {
        // The same number is the popup button's index and the argument of StartRecording: 2 for
        // the screen, 1 for sound.
        QTest::addColumn<int>("kind");
        QTest::newRow("screen") << 2;
        QTest::newRow("microphone sound") << 1;
    }
    void kindStartsAndTheButtonStops()
    {
        QFETCH(int, kind);
        w->Devices().chooseMicrophone(QStringLiteral("test microphone"));
        press(1);
        QVERIFY(popup()->isVisible());
        popup()->button(kind)->click();
        QTRY_VERIFY_WITH_TIMEOUT(kind == 2 ? w->Rec().isRecScreen : w->Rec().isRecSound, 20000);
        QVERIFY(engine->calls.contains(QStringLiteral("StartRecording %1").arg(kind)));
        QVERIFY(!popup()->isVisible());
        // The bar shows the pause button and the clock for every kind.
        auto* pause = w->HorizontalWidget->findChild<QPushButton*>(QStringLiteral("Btn_RecPause"));
        auto* clock = w->HorizontalWidget->findChild<QWidget*>(QStringLiteral("label_RectimeInfo"));
        // findChild() gives null for an unknown name, so both are checked before their first use.
        QVERIFY(pause && clock);
        QTRY_VERIFY(pause->isVisible() && clock->isVisible());
        // The same button ends it and opens nothing.
        press(1);
        // Must be down as soon as the press returns. isRec and isRecScreen may stay up longer,
        // which is why waitForSave() waits for them.
        QVERIFY(!w->Rec().isRecActive);
        QVERIFY(engine->calls.contains(QStringLiteral("StopRecording")));
        QVERIFY(!popup()->isVisible());
        waitForSave();
        QVERIFY(!pause->isVisible());
    }

    // The bar's pause button pauses a sound recording; the pause question,
    // which no one answers here, ends it.
    void barPausesASoundRecording()
    {
        w->Devices().chooseMicrophone(QStringLiteral("test microphone"));
        press(1);
        popup()->button(1)->click();
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().isRecSound, 20000);
        auto* pause = w->HorizontalWidget->findChild<QPushButton*>(QStringLiteral("Btn_RecPause"));
        QTRY_VERIFY(pause->isVisible());
        pause->click();
        // click() runs the connected code before it returns, so the call has to be in the list
        // here without waiting.
        QVERIFY(engine->calls.contains(QStringLiteral("SuspendRecording")));
        waitForSave();
    }

    void shortcutStartsTheScreenAtOnce()
    {
        // Each call sets one half of the shortcut and reads the other half back from the
        // configuration: first the switch with the old key, then the key F12 with the switch just
        // set.
        w->Settings().setShortcut(1, true, w->Config().ShortKeyValue(1));
        w->Settings().setShortcut(1, w->Config().ShortKeyUse(1), QStringLiteral("F12"));
        w->ShortCutKeyQuenda(false, false, false, QStringLiteral("F12"));
        QTRY_VERIFY(w->Rec().isRecScreen);
        QVERIFY(engine->calls.contains(QStringLiteral("StartRecording 2")));
        QVERIFY(!popup()->isVisible());
        // The same key ends the running recording, so the two calls differ only in the state they
        // meet.
        w->ShortCutKeyQuenda(false, false, false, QStringLiteral("F12"));
        QVERIFY(!w->Rec().isRecActive);
        waitForSave();
    }
};

VISTREL_WINDOW_TEST_MAIN(TestRecordKinds)
#include "tst_record_kinds.moc"
