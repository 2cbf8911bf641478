// The wheel, a scroll bar released while recording, and the window's resizes
// on the real main window.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"

#include <QApplication>
#include <QScrollBar>
#include <QtTest>

#include <memory>

// One window, built in initTestCase(), serves all the tests. init() resets the recording and
// pointer state before each test and data row, but not the window size, the scroll bars or the
// zoom, so a test that changes those has to put them back.
class TestWheelWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    QScrollBar* vbar = nullptr;
    QScrollBar* hbar = nullptr;

    // Delivers the turn synchronously, so a test can check the result right after the call. The
    // delta goes in as the angle delta, where 120 is one notch and a negative value turns toward
    // the user; the pixel delta stays empty.
    void wheel(int delta)
    {
        const QPoint at(400, 300);
        QWheelEvent ev(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.get(), &ev);
    }
    // The size may arrive only after events have run, so it is polled before a test looks at what
    // the resize did.
    void resizeTo(QSize s)
    {
        w->resize(s);
        QTRY_COMPARE(w->size(), s);
    }
    // A panel of its own under a registered name, restored afterwards.
    struct StandIn {
        Note_MainDialog* w;
        QString name;
        QPointer<QWidget> old;
        QWidget widget;
        // The members are set in declaration order: name has to be ready before Panel(name) is
        // asked, and the old panel is fetched before the body registers the new one over it.
        StandIn(Note_MainDialog* window, const char* panel)
            : w(window), name(QLatin1String(panel)), old(window->Panel(name)), widget(window)
        {
            w->RegisterPanel(name, &widget);
            widget.setGeometry(10, 10, 50, 50);
            widget.show();
        }
        // This body runs before the widget member is destroyed, so the name no longer leads to the
        // widget by the time it goes.
        ~StandIn()
        {
            w->UnregisterPanel(name);
            w->RegisterPanel(name, old);
        }
    };

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The bars are found by object name; findChild gives null for an unknown name, which the
        // check below turns into a failure of the whole run.
        vbar = w->findChild<QScrollBar*>(QStringLiteral("verticalScrollBar"));
        hbar = w->findChild<QScrollBar*>(QStringLiteral("horizontalScrollBar"));
        QVERIFY(vbar && hbar);
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // Clears the first and the third flag in two calls, each passing the other flags through
        // as they are; isRecScreen keeps its value.
        w->Recording().setKindFlags(false, w->Rec().isRecScreen, w->Rec().isRecSound);
        w->Recording().setKindFlags(w->Rec().isRec, w->Rec().isRecScreen, false);
        w->Pointer().setCtrlPressed(false);
        w->Pointer().setTablet(false);
        // Part of a notch left by one row, such as the 60 units of "half a notch waits", must not
        // count toward the next.
        w->Pointer().resetWheel();
    }

    // A full notch moves the bar by 200 within 0 to 1000, so 950 stops at 1000 and 100 stops at 0.
    // Smaller steps are summed: five of -50 make -250, which is two notches (300 to 700) with 10
    // units kept. A change of direction drops the sum, so -100, 30, -100 never reaches a notch.
    void wheelScrollsTheZoomedPage_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<int>("expected");
        QTest::newRow("toward the user, limited to the end") << 950 << QList<int>{-120} << false << 1000;
        QTest::newRow("away from the user, kept at 0") << 100 << QList<int>{120} << false << 0;
        QTest::newRow("one notch down") << 300 << QList<int>{-120} << false << 500;
        QTest::newRow("half a notch waits") << 300 << QList<int>{-60} << false << 300;
        QTest::newRow("fine steps add up") << 300 << QList<int>{-40, -40, -40} << false << 500;
        QTest::newRow("touchpad steps, the rest kept") << 300 << QList<int>{-50, -50, -50, -50, -50} << false << 700;
        QTest::newRow("a turn back starts again") << 300 << QList<int>{-100, 30, -100} << false << 300;
        QTest::newRow("two notches at once") << 300 << QList<int>{-240} << false << 700;
        QTest::newRow("while recording") << 300 << QList<int>{-120} << true << 300;
    }
    void wheelScrollsTheZoomedPage()
    {
        QFETCH(int, value);
        QFETCH(QList<int>, deltas);
        QFETCH(bool, recording);
        QFETCH(int, expected);
        {
            // With signals blocked, preparing the bar sets off nothing in the window, and only the
            // wheel can cause the change under test.
            const QSignalBlocker block(vbar);
            vbar->setRange(0, 1000);
            vbar->setValue(value);
        }
        vbar->show();
        w->Recording().setKindFlags(recording, w->Rec().isRecScreen, w->Rec().isRecSound);
        for (int delta : deltas)
            wheel(delta);
        QCOMPARE(vbar->value(), expected);
        vbar->hide();
    }

    // 1.0 is the lower limit: a notch toward the user leaves it there, and one notch in followed
    // by one out returns to it. The test therefore also ends at the scale it started with.
    void ctrlWheelZooms()
    {
        w->Pointer().setCtrlPressed(true);
        QCOMPARE(w->View().state().m_scale, 1.0);
        wheel(-120);
        QCOMPARE(w->View().state().m_scale, 1.0);
        wheel(120);
        QVERIFY(w->View().state().m_scale > 1.0);
        wheel(-120);
        QCOMPARE(w->View().state().m_scale, 1.0);
    }

    void scrollBarReleaseWhileRecordingMarksTheScroll()
    {
        DrawingEngine& e = w->Draw();
        // Counted first, so marks left by earlier tests do not matter.
        const int marks = e.store.EMList[0].size();
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(vbar, &release);
        QCOMPARE(e.store.EMList[0].size(), marks);

        w->Recording().setKindFlags(true, w->Rec().isRecScreen, w->Rec().isRecSound);
        {
            // Both bars are set silently, so the one new mark can come only from the release.
            const QSignalBlocker bv(vbar), bh(hbar);
            vbar->setRange(0, 900);
            vbar->setValue(240);
            hbar->setRange(0, 900);
            hbar->setValue(60);
        }
        // The mark takes the id the counter holds before the release, and the counter then moves
        // on by one.
        const int id = e.store.m_event_id[0];
        QMouseEvent release2(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                             Qt::NoModifier);
        QApplication::sendEvent(vbar, &release2);
        QCOMPARE(e.store.EMList[0].size(), marks + 1);
        const EventMaster& em = e.store.EMList[0].last();
        QCOMPARE(em.KD, int(ekScroll));
        QCOMPARE(int(em.EI), id);
        QCOMPARE(int(em.VS), 240);
        QCOMPARE(int(em.HS), 60);
        QCOMPARE(em.NoteName, w->Board().state().m_curr_note.create_data);
        QCOMPARE(e.store.m_event_id[0], id + 1);
        {
            // The tests below share these bars, so they go back to 0, again without signals.
            const QSignalBlocker bv(vbar), bh(hbar);
            vbar->setValue(0);
            hbar->setValue(0);
        }
    }

    void resizeClosesPopupsUnlessTheUploadLoginIsOpen()
    {
        Note_PenWidgetNew* popup = w->PenWidgetNew[0];
        popup->show();
        // The size has to differ from the current 1280 by 800, or no resize would happen.
        resizeTo({1200, 780});
        QVERIFY(!popup->isVisible());

        StandIn menu(w.get(), "MenuWidget"), upload(w.get(), "ContentsUploadWidget"),
            login(w.get(), "ContentsUploadLoginWidget");
        popup->show();
        resizeTo({1280, 800});
        QVERIFY(popup->isVisible());
        QVERIFY(!w->Pointer().state().m_bResizeLoginOper);
        popup->hide();
    }

    void keyboardResizeKeepsTheTextEntryOpen()
    {
        StandIn bg(w.get(), "BgWidget"), bg2(w.get(), "BgWidget2"), menu(w.get(), "MenuWidget"),
            input(w.get(), "InputWidget"), exportPanel(w.get(), "PageExportWidget");
        // Set only for the shrinking. It is cleared before the window grows again, so the way back
        // has to work from what was noted when the height fell from 800 to 500.
        w->Pointer().setTablet(true);
        resizeTo({1280, 500});
        QVERIFY(w->Pointer().state().m_is_tablet_func[2]);
        for (QWidget* p : {&bg.widget, &bg2.widget, &menu.widget, &input.widget, &exportPanel.widget})
            QVERIFY(p->isVisible());
        // The keyboard closes with the entry; the pen went away meanwhile.
        input.widget.hide();
        bg2.widget.hide();
        menu.widget.hide();
        exportPanel.widget.hide();
        w->Pointer().setTablet(false);
        resizeTo({1280, 800});
        QVERIFY(!w->Pointer().state().m_is_tablet_func[2]);
        QVERIFY(!w->Pointer().state().m_is_tablet_func_before[2]);
        // Growing back shows the panels hidden above again, except the text entry, which stays
        // closed.
        QVERIFY(menu.widget.isVisible());
        QVERIFY(exportPanel.widget.isVisible());
        QVERIFY(bg2.widget.isVisible());
        QVERIFY(!input.widget.isVisible());
    }

    void floatingBarComesBackInside()
    {
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        Note_FloatingWidgetNew* bar = w->FloatingWidgetNew;
        bar->show();
        // Puts the right end of the bar 60 pixels beyond the coming width of 1000. A bar 200 wide
        // starts at 860 and has to end up at 800, with its height on the page unchanged.
        bar->move(1000 - bar->width() + 60, 100);
        resizeTo({1000, 800});
        QCOMPARE(bar->pos(), QPoint(1000 - bar->width(), 100));
        resizeTo({1280, 800});
    }
};

VISTREL_WINDOW_TEST_MAIN(TestWheelWindow)

#include "tst_wheel_window.moc"
