/*
 * Drives a real window-mode bar through clicks, shortcuts, sent mouse events and direct calls, and
 * watches the result in its signals, checked buttons and geometry. Each test builds its own bar
 * with makeBar from a fresh ConfigInfo, finds buttons by object name and attaches signal spies
 * before it acts, so signals from the setup are not counted. Relayouts are animated, so those
 * tests wait for the bar to settle before they compare rectangles. The bar opens as a real window
 * and the pointer is moved, so the tests need a platform with a screen.
 */
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include "core/settings/ConfigInfo.h"

#include <QtTest>

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <memory>

using Bar = Note_WindowModeFloatingWidgetNew;

namespace
{

// A wrong name ends the whole run with a message that names the button, instead of passing a null
// pointer on to the caller.
QPushButton* btn(Bar& bar, const char* name)
{
    auto* b = bar.findChild<QPushButton*>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// The key tells whether the icon has been replaced, not what it shows: an unchanged key means that
// no new icon was set, and an icon loaded again from the same picture has a new key.
qint64 iconKey(QPushButton* b)
{
    return b->icon().cacheKey();
}

// Counts of one usage number in a Signal_FunctionLog_Count spy.
int countOf(const QSignalSpy& spy, int type)
{
    int n = 0;
    // The first signal argument is the usage number, and a matching comparison adds 1: rows of
    // 101, 116 and 101 give 2 for type 101.
    for (const QList<QVariant>& args : spy)
        n += args.at(0).toInt() == type;
    return n;
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint global)
{
    // The local position is worked out for each event because the bar may have moved since the
    // last one. The event goes straight to the widget and leaves the real pointer where it is.
    const QPoint local = w->mapFromGlobal(global);
    // On a release the button that went up no longer counts among those held down, hence
    // Qt::NoButton.
    QMouseEvent e(type, local, local, global, Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// The bar gets a plain pointer to m_config, so the config must outlive it. That holds because a
// bar is local to its test and init() replaces the config only before the next one.
class TestWindowModeBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConfigInfo> m_config;

    // A bar as the main window leaves it on entering window mode: static
    // layout, colour 1 and the mouse checked.
    std::unique_ptr<Bar> makeBar(double ratio = 1.0, bool show = true)
    {
        auto bar = std::make_unique<Bar>();
        // The pen type is set before the config is handed over, so the bar finds it whenever it
        // reads it.
        m_config->winmode_pen_type = 1;
        bar->InitWidget(m_config.get(), ratio, {}, {}, false);
        bar->SetButtonDatas({}, {}, {}, {});
        bar->OptSetWidget(0, true);
        bar->SetColorBtnChecked(1);
        // Here 1 stands for the mouse and 2 for the pen, while in SetColorBtnChecked the same
        // numbers mean the two colour columns.
        bar->SetBtnChecked(1);
        // With the bottom edge fixed, a bar at y 100 can grow from 432 to the 501 of a recording
        // and still start at 31, inside the screen.
        bar->move(300, 100);
        if (show) {
            bar->show();
            // Without exposure the tests still run; the warning helps to explain a later failure
            // that depends on the bar being visible.
            if (!QTest::qWaitForWindowExposed(bar.get()))
                qWarning("bar not exposed");
        }
        return bar;
    }

    void waitRelayout(Bar& bar, int height)
    {
        // The waits follow the stages of a relayout: the height first, then the shrink button's
        // return to the bar, and last a fixed pause of one animation time plus 150 ms. Rectangles
        // of the items inside the body should be compared only after that.
        QTRY_COMPARE_WITH_TIMEOUT(bar.height(), height, 3000);
        // The small buttons are back on the bar once the group has ended.
        QTRY_VERIFY_WITH_TIMEOUT(bar.FormWidget(WindowModeBarLayout::Shrink)->parent() == &bar, 3000);
        QTest::qWait(bar.AniDuration() + 150); // the second step's flights
    }

private slots:
    void init()
    {
        // A fresh config keeps settings changed by one test out of the next. The pointer starts at
        // the centre of the primary screen, whose geometry several tests compare with.
        m_config = std::make_unique<ConfigInfo>();
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
    }

    void setUpState()
    {
        auto bar = makeBar();
        // Qt::Tool is made of several bits, so the masked flags are compared with the full set; a
        // test for non-zero would pass for an ordinary window too.
        QCOMPARE(bar->windowFlags() & (Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
                 Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        QVERIFY(bar->testAttribute(Qt::WA_TranslucentBackground));
        // The static layout with preview gives 432; 438 appears only after a relayout.
        QCOMPARE(bar->size(), QSize(50, 432));
        // These are palette indices: column 1 starts with black at 10 and column 2 with white at
        // 0.
        QCOMPARE(bar->m_color1_idx, 10);
        QCOMPARE(bar->m_color2_idx, 0);
        QCOMPARE(bar->m_nEraseType, 2);
        QCOMPARE(bar->m_penColors[14], QColor(50, 1, 95));
        QVERIFY(bar->isMouseBtnChecked());
        QVERIFY(bar->isColorBtnChecked(1));
        QVERIFY(!bar->isColorBtnChecked(2));
        QVERIFY(!btn(*bar, "Btn_Capture")->isVisible());
        QCOMPARE(bar->GetColorFromColorIdx(10), QStringLiteral("ColorBk"));
        QVERIFY(bar->GetColorFromColorIdx(15).isEmpty());
    }

    void scaledButtons()
    {
        auto bar = makeBar(1.5);
        QPushButton* env = btn(*bar, "Btn_Env");
        // Buttons and their icons scale together: 24 x 1.5 = 36 for the small ones and 40 x 1.5 =
        // 60 for the tools.
        QCOMPARE(env->size(), QSize(36, 36));
        QCOMPARE(env->iconSize(), QSize(36, 36));
        QVERIFY(env->styleSheet().contains(QStringLiteral("border-radius: 6px;")));
        QVERIFY(env->styleSheet().contains(QStringLiteral("rgba(0,0,0,178)")));
        QPushButton* pen = btn(*bar, "Btn_Mouse");
        QCOMPARE(pen->size(), QSize(60, 60));
        QCOMPARE(pen->iconSize(), QSize(60, 60));
        QVERIFY(pen->styleSheet().contains(QStringLiteral("background-color: transparent")));
    }

    void penButton()
    {
        auto bar = makeBar();
        QSignalSpy pen(bar.get(), &Bar::Signal_Pen);
        QSignalSpy write(bar.get(), &Bar::Signal_WriteMode);
        QSignalSpy count(bar.get(), &Bar::Signal_FunctionLog_Count);

        // From the mouse: the pen is chosen, counted and the overlay draws.
        btn(*bar, "Btn_Pen")->click();
        QCOMPARE(pen.count(), 1);
        // Signal_Pen carries 5, the index of the bar's popup in the main window, then whether the
        // pen was already checked, then the button's top left corner on the screen.
        QCOMPARE(pen.at(0).at(0).toInt(), 5);
        QCOMPARE(pen.at(0).at(1).toBool(), false);
        QCOMPARE(pen.at(0).at(2).toPoint(), bar->mapToGlobal(btn(*bar, "Btn_Pen")->pos()));
        QCOMPARE(countOf(count, 101), 1);
        QCOMPARE(write.count(), 1);
        QVERIFY(bar->isPenBtnChecked());
        QVERIFY(!bar->isMouseBtnChecked());

        // The active pen again: its popup opens and the pen stays checked.
        btn(*bar, "Btn_Pen")->click();
        // The signal goes out again with true as its second argument, but the usage count stays at
        // one because no tool was changed.
        QCOMPARE(pen.count(), 2);
        QCOMPARE(pen.at(1).at(1).toBool(), true);
        QCOMPARE(countOf(count, 101), 1);
        QVERIFY(bar->isPenBtnChecked());
    }

    void laserMode()
    {
        auto bar = makeBar();
        bar->m_laser_mode = true;
        QSignalSpy write(bar.get(), &Bar::Signal_WriteMode);
        QSignalSpy laser(bar.get(), &Bar::Signal_LaserView_ShowHide);

        btn(*bar, "Btn_Pen")->click();
        QCOMPARE(write.count(), 0);
        // In laser mode the pen button shows the laser view instead of starting the overlay's
        // write mode. The eraser below sends neither signal and still becomes the checked tool.
        QCOMPARE(laser.count(), 1);
        QCOMPARE(laser.at(0).at(0).toBool(), true);
        QCOMPARE(laser.at(0).at(1).toBool(), false);

        btn(*bar, "Btn_Erase")->click();
        QCOMPARE(write.count(), 0);
        QCOMPARE(laser.count(), 1);
        QVERIFY(bar->isEraseBtnChecked());
    }

    void colourChoosesPen_data()
    {
        QTest::addColumn<bool>("penCheck");
        QTest::addColumn<bool>("autoSwap");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("penOn");
        QTest::newRow("plain") << false << false << false << true;
        QTest::newRow("recording") << false << false << true << true;
        QTest::newRow("highlight follows pen, not recording") << true << true << false << true;
        // Of the four rows, only this one leaves the mouse checked: the highlight follows the pen,
        // automatic swapping is on and a recording runs. The row above differs only in the
        // recording and switches to the pen.
        QTest::newRow("highlight follows pen while recording") << true << true << true << false;
    }

    void colourChoosesPen()
    {
        QFETCH(bool, penCheck);
        QFETCH(bool, autoSwap);
        QFETCH(bool, recording);
        QFETCH(bool, penOn);
        auto bar = makeBar();
        m_config->cursor_highlight_pen_check = penCheck;
        m_config->winmode_auto_pen_swap = autoSwap;
        bar->m_screen_recording = recording;
        QSignalSpy color2(bar.get(), &Bar::Signal_Color2);
        QSignalSpy set(bar.get(), &Bar::Signal_WindowModeColorSet);
        QSignalSpy count(bar.get(), &Bar::Signal_FunctionLog_Count);

        btn(*bar, "Btn_Col2")->click();
        QCOMPARE(color2.count(), 1);
        // The second argument tells whether the column was already checked, and the fourth is its
        // index counted from zero, so column 2 sends 1.
        QCOMPARE(color2.at(0).at(1).toBool(), false);
        QCOMPARE(color2.at(0).at(3).toInt(), 1);
        QCOMPARE(countOf(count, 117), 1);
        QVERIFY(bar->isColorBtnChecked(2));
        QVERIFY(!bar->isColorBtnChecked(1));
        QCOMPARE(bar->isPenBtnChecked(), penOn);
        QCOMPARE(bar->isMouseBtnChecked(), !penOn);
        QCOMPARE(set.count(), 1);

        // The checked colour again opens the popup and keeps it checked.
        btn(*bar, "Btn_Col2")->click();
        QCOMPARE(color2.count(), 2);
        QCOMPARE(color2.at(1).at(1).toBool(), true);
        QVERIFY(bar->isColorBtnChecked(2));
        // The colour set signal goes out on both clicks, also when the second one only opens the
        // popup.
        QCOMPARE(set.count(), 2);
    }

    void eachColumnSpeaksForItself()
    {
        auto bar = makeBar();
        QSignalSpy c1(bar.get(), &Bar::Signal_Color1);
        QSignalSpy c2(bar.get(), &Bar::Signal_Color2);
        QSignalSpy count(bar.get(), &Bar::Signal_FunctionLog_Count);
        // makeBar leaves column 1 checked, so column 2 is clicked first. The click on column 1 is
        // then a real change and sends false instead of opening its popup.
        btn(*bar, "Btn_Col2")->click();
        btn(*bar, "Btn_Col1")->click();
        QCOMPARE(c2.count(), 1);
        QCOMPARE(c1.count(), 1);
        QCOMPARE(c1.at(0).at(1).toBool(), false);
        QCOMPARE(c1.at(0).at(3).toInt(), 0);
        QCOMPARE(countOf(count, 116), 1);
        QCOMPARE(countOf(count, 117), 1);
        QVERIFY(bar->isColorBtnChecked(1));
        QVERIFY(!bar->isColorBtnChecked(2));
    }

    void colourFromPopup()
    {
        auto bar = makeBar();
        QStringList order;
        // The lambdas run directly inside the emit, so the list records the order in which the bar
        // sends its signals.
        connect(bar.get(), &Bar::Signal_SetColor, this, [&](QColor c) { order << "set" + c.name(); });
        connect(bar.get(), &Bar::Signal_LaserView_Color, this, [&](QColor) { order << "laser"; });
        connect(bar.get(), &Bar::Signal_PreviewAssist_SetColor, this, [&](QColor) { order << "preview"; });

        bar->OptColorBtn(12);
        // Index 12 is the palette's red, and name() gives it without the alpha. The index is
        // stored in the checked column only.
        QCOMPARE(order, QStringList({"set#ff0000", "laser", "preview"}));
        QCOMPARE(bar->m_color1_idx, 12);
        QCOMPARE(bar->m_color2_idx, 0);

        bar->SetColorBtnChecked(2);
        bar->OptColorBtn(8);
        QCOMPARE(bar->m_color2_idx, 8);
        QCOMPARE(bar->m_color1_idx, 12);

        // No colour button checked: only the signals go out.
        btn(*bar, "Btn_Col2")->setChecked(false);
        order.clear();
        bar->OptColorBtn(3);
        QCOMPARE(order.size(), 3);
        QCOMPARE(bar->m_color2_idx, 8);

        // An index outside the palette changes nothing and sends nothing.
        order.clear();
        bar->OptColorBtn(15);
        QVERIFY(order.isEmpty());

        // This call takes an index for each column and stores both even though no colour button is
        // checked.
        bar->OptColorBtnTemp(6, 7);
        QCOMPARE(bar->m_color1_idx, 6);
        QCOMPARE(bar->m_color2_idx, 7);
    }

    void eraseAllEndsOnPen()
    {
        auto bar = makeBar();
        QSignalSpy kind(bar.get(), &Bar::Signal_setEraseKind);
        QSignalSpy count(bar.get(), &Bar::Signal_FunctionLog_Count);
        btn(*bar, "Btn_EraseAll")->click();
        QCOMPARE(kind.count(), 1);
        QCOMPARE(kind.at(0).at(0).toString(), QStringLiteral("ekEraseAll"));
        QCOMPARE(kind.at(0).at(1).toInt(), 5);
        QCOMPARE(countOf(count, 105), 1);
        // Erasing everything is a single action and not a tool that stays on. The bar switches to
        // the pen afterwards, so the pen is counted as well as the 105 of the erase itself.
        QCOMPARE(countOf(count, 101), 1);
        QVERIFY(bar->isPenBtnChecked());
    }

    void eraserShortcut()
    {
        auto bar = makeBar();
        QSignalSpy eraser(bar.get(), &Bar::Signal_Eraser);
        bar->RunShortCutKey(3);
        // The shortcut differs from a click on the active pen: repeated on the checked eraser it
        // sends nothing, so the spy stays at one.
        QCOMPARE(eraser.count(), 1);
        QVERIFY(bar->isEraseBtnChecked());
        // Already the eraser: nothing more.
        bar->RunShortCutKey(3);
        QCOMPARE(eraser.count(), 1);
    }

    void swapShortcut()
    {
        auto bar = makeBar();
        QSignalSpy set(bar.get(), &Bar::Signal_WindowModeColorSet);
        QSignalSpy c1(bar.get(), &Bar::Signal_Color1);
        QSignalSpy c2(bar.get(), &Bar::Signal_Color2);
        QSignalSpy write(bar.get(), &Bar::Signal_WriteMode);

        // Action 2 goes to the other column and sends that column's own signal. Unlike a click on
        // a colour button it does not send Signal_WindowModeColorSet, which the spy confirms after
        // two swaps.
        bar->RunShortCutKey(2);
        QVERIFY(bar->isColorBtnChecked(2));
        QCOMPARE(c2.count(), 1);
        QCOMPARE(write.count(), 1);
        bar->RunShortCutKey(2);
        QVERIFY(bar->isColorBtnChecked(1));
        QCOMPARE(c1.count(), 1);
        // The pen is switched on again even though it is checked.
        QCOMPARE(write.count(), 2);
        QCOMPARE(set.count(), 0);

        // Neither checked: nothing at all.
        btn(*bar, "Btn_Col1")->setChecked(false);
        bar->RunShortCutKey(2);
        QCOMPARE(c1.count() + c2.count(), 2);
        QCOMPARE(write.count(), 2);
    }

    void shortcuts_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QByteArray>("signal");
        // SIGNAL() adds the prefix that the string form of QSignalSpy needs. A misspelt signature
        // gives an invalid spy that counts nothing, so the row fails. The mouse row also shows
        // that action 0 sends its signal although the mouse is already checked.
        QTest::newRow("0 mouse") << 0 << QByteArray(SIGNAL(Signal_MouseMode()));
        QTest::newRow("1 pen") << 1 << QByteArray(SIGNAL(Signal_WriteMode()));
        QTest::newRow("5 capture") << 5 << QByteArray(SIGNAL(Signal_Capture(QPoint)));
        QTest::newRow("6 record") << 6 << QByteArray(SIGNAL(Signal_WinModeRecordScreen()));
        QTest::newRow("7 pause") << 7 << QByteArray(SIGNAL(Signal_Pause()));
        QTest::newRow("8 record") << 8 << QByteArray(SIGNAL(Signal_WinModeRecordScreen()));
        QTest::newRow("9 preview") << 9 << QByteArray(SIGNAL(Signal_CamPreviewHideForRecScreen()));
        QTest::newRow("10 back") << 10 << QByteArray(SIGNAL(Signal_MainDlgShow()));
    }

    void shortcuts()
    {
        QFETCH(int, action);
        QFETCH(QByteArray, signal);
        auto bar = makeBar();
        QSignalSpy spy(bar.get(), signal.constData());
        bar->RunShortCutKey(action);
        QCOMPARE(spy.count(), 1);
    }

    void unknownShortcutDoesNothing()
    {
        auto bar = makeBar();
        QSignalSpy count(bar.get(), &Bar::Signal_FunctionLog_Count);
        QSignalSpy hide(bar.get(), &Bar::Signal_WidgetHideAll);
        // 11 lies just above the highest action used, 10, and -1 just below the lowest.
        bar->RunShortCutKey(11);
        bar->RunShortCutKey(-1);
        QCOMPARE(count.count() + hide.count(), 0);
        QVERIFY(bar->isMouseBtnChecked());
    }

    void backButtonOrder()
    {
        auto bar = makeBar();
        QStringList order;
        connect(bar.get(), &Bar::Signal_LaserView_ShowHide, this, [&](bool, bool) { order << "laser"; });
        connect(bar.get(), &Bar::Signal_WidgetHideAll, this,
                [&](QString, int, int n) { order << QString("hide%1").arg(n); });
        connect(bar.get(), &Bar::Signal_WindowModeColorSet, this, [&] { order << "colour"; });
        connect(bar.get(), &Bar::Signal_CaptureImport, this, [&] { order << "import"; });
        connect(bar.get(), &Bar::Signal_MainDlgShow, this, [&] { order << "main"; });
        btn(*bar, "Btn_Back")->click();
        // The order is part of the contract: the laser view and popups are dealt with first, then
        // colour and captures are handed over, and the main window is asked for last.
        QCOMPARE(order, QStringList({"laser", "hide5", "colour", "import", "main"}));
    }

    void countsOnlyWhenVisible()
    {
        auto bar = makeBar(1.0, false);
        QSignalSpy count(bar.get(), &Bar::Signal_FunctionLog_Count);
        QSignalSpy capture(bar.get(), &Bar::Signal_Capture);
        QSignalSpy hidePreview(bar.get(), &Bar::Signal_CamPreviewHideForRecScreen);
        // Hidden, the bar still does the work and only leaves out the usage count. The preview
        // call is a toggle: here it hides the preview, and the second call, after show(), brings
        // it back.
        bar->OptCapture();
        bar->OptPreviewSH();
        QCOMPARE(count.count(), 0);
        QCOMPARE(capture.count(), 1);
        QCOMPARE(hidePreview.count(), 1);
        QVERIFY(!bar->m_preview_show);

        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
        QSignalSpy showPreview(bar.get(), &Bar::Signal_CamPreviewShowForRecScreen);
        bar->OptCapture();
        bar->OptPreviewSH();
        QCOMPARE(countOf(count, 109), 1);
        QCOMPARE(countOf(count, 115), 1);
        QCOMPARE(showPreview.count(), 1);
        QVERIFY(bar->m_preview_show);
    }

    void trayEndsOnMouse()
    {
        auto bar = makeBar();
        // The pen is checked first, so that the return to the mouse is a real change, and the
        // spies start after it.
        bar->SetBtnChecked(2);
        QSignalSpy tray(bar.get(), &Bar::Signal_TrayMode);
        QSignalSpy mouse(bar.get(), &Bar::Signal_MouseMode);
        btn(*bar, "Btn_Tray")->click();
        QCOMPARE(tray.count(), 1);
        QCOMPARE(mouse.count(), 1);
        QVERIFY(bar->isMouseBtnChecked());
    }

    void hoverImages()
    {
        auto bar = makeBar();
        QPushButton* pen = btn(*bar, "Btn_Pen");
        QPushButton* erase = btn(*bar, "Btn_Erase");
        bar->SetBtnChecked(2);

        // A checked tool keeps its pressed picture.
        qint64 before = iconKey(pen);
        // Hover events are sent directly, so the real pointer need not be over the button.
        QEvent enter(QEvent::HoverEnter);
        QCoreApplication::sendEvent(pen, &enter);
        QCOMPARE(iconKey(pen), before);

        before = iconKey(erase);
        QCoreApplication::sendEvent(erase, &enter);
        QVERIFY(iconKey(erase) != before);

        // A disabled button does not change.
        erase->setEnabled(false);
        // The key is read after disabling, because disabling may itself set another picture; only
        // the effect of the leave event is measured.
        before = iconKey(erase);
        QEvent leave(QEvent::HoverLeave);
        QCoreApplication::sendEvent(erase, &leave);
        QCOMPARE(iconKey(erase), before);
    }

    void dragMovesBarAndSwallowsClick()
    {
        auto bar = makeBar();
        QPushButton* pen = btn(*bar, "Btn_Pen");
        QSignalSpy hide(bar.get(), &Bar::Signal_WidgetHideAll);
        QSignalSpy clicked(pen, &QPushButton::clicked);
        const QPoint start = pen->mapToGlobal(QPoint(10, 10));
        const QPoint barPos = bar->pos();

        sendMouse(pen, QEvent::MouseButtonPress, start);
        sendMouse(pen, QEvent::MouseMove, start + QPoint(6, 4));
        // 6 + 4 = 10 pixels still count as a click, so the bar has not moved and no popup is
        // closed.
        QCOMPARE(bar->pos(), barPos);
        QCOMPARE(hide.count(), 0);
        sendMouse(pen, QEvent::MouseMove, start + QPoint(6, 5));
        // The eleventh pixel starts the drag, and the bar moves by the whole distance from the
        // press.
        QCOMPARE(bar->pos(), barPos + QPoint(6, 5));
        sendMouse(pen, QEvent::MouseMove, start + QPoint(26, 5));
        QCOMPARE(bar->pos(), barPos + QPoint(26, 5));
        // The popups are closed once per drag, not on each move.
        QCOMPARE(hide.count(), 1);
        QCOMPARE(hide.at(0).at(2).toInt(), 5);

        sendMouse(pen, QEvent::MouseButtonRelease, start + QPoint(26, 5));
        // The bar swallows the release that ends a drag, so the button under the pointer does not
        // emit clicked and the tool stays as it was.
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!bar->isPenBtnChecked());
    }

    void dropPushesInsideScreen()
    {
        auto bar = makeBar();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QPushButton* mouse = btn(*bar, "Btn_Mouse");
        const QPoint start = mouse->mapToGlobal(QPoint(5, 5));
        sendMouse(mouse, QEvent::MouseButtonPress, start);
        // Drag the bar far past the bottom right corner.
        const QPoint far = start + QPoint(screen.width(), screen.height());
        sendMouse(mouse, QEvent::MouseMove, far);
        // The sent events do not move the real pointer, so it is put on the primary screen by
        // hand; the position expected after the drop is worked out from that screen.
        QCursor::setPos(screen.center());
        sendMouse(mouse, QEvent::MouseButtonRelease, far);
        // This is the rule of PushInside: on a screen of 1920 by 1080 a bar of 50 by 432 ends at
        // (1869, 647).
        QCOMPARE(bar->pos(), QPoint(screen.right() - bar->width(), screen.bottom() - bar->height()));
    }

    void closeIsRefusedAndReported()
    {
        auto bar = makeBar();
        QSignalSpy closeSpy(bar.get(), &Bar::Signal_CloseFromWindowMode);
        // close() returns false because the bar refuses the close event. It stays visible and
        // reports the screen it is on, leaving the decision to the receiver.
        QVERIFY(!bar->close());
        QVERIFY(bar->isVisible());
        QCOMPARE(closeSpy.count(), 1);
        QCOMPARE(closeSpy.at(0).at(0).toRect(), QGuiApplication::primaryScreen()->geometry());

        bar->move(-5000, -5000);
        btn(*bar, "Btn_Exit")->click();
        QCOMPARE(closeSpy.count(), 2);
        // Far off at (-5000, -5000) the bar is on no screen, which is reported as a null
        // rectangle. The exit button sends the same signal as close().
        QVERIFY(closeSpy.at(1).at(0).toRect().isNull());
    }

    void recordingButtons()
    {
        auto bar = makeBar();
        QPushButton* screen = btn(*bar, "Btn_Screen");
        qint64 before = iconKey(screen);
        // Enabling an enabled button repaints nothing.
        bar->SetBtnDisable(1, false);
        // The second argument of SetBtnDisable means disabled, so false enables; the Enable
        // setters below take it the other way round.
        QCOMPARE(iconKey(screen), before);
        bar->SetBtnDisable(1, true);
        QVERIFY(!screen->isEnabled());
        QVERIFY(iconKey(screen) != before);
        bar->SetBtnDisable(1, false);
        QVERIFY(screen->isEnabled());

        bar->SetExitBtnEnable(false);
        QVERIFY(!btn(*bar, "Btn_Exit")->isEnabled());
        bar->SetRecBtnEnable(false);
        QVERIFY(!btn(*bar, "Btn_Record")->isEnabled());
        bar->RecBtnEnable(true);
        QVERIFY(btn(*bar, "Btn_Record")->isEnabled());

        bar->SetRecTimeInfo(QStringLiteral("0:01:02"));
        bar->SetRecTimeColor(255, 0, 0);
        auto* time = bar->findChild<QLabel*>(QStringLiteral("label_RectimeInfo"));
        QCOMPARE(time->text(), QStringLiteral("0:01:02"));
        QVERIFY(time->styleSheet().contains(QStringLiteral("color: rgba(255,0,0,255);")));
        bar->SetRecordMicLevel(42);
        QCOMPARE(bar->findChild<QProgressBar*>(QStringLiteral("progressBar_Mic"))->value(), 42);

        bar->SetCamPreview(false);
        QVERIFY(!bar->m_preview_show);
        QSignalSpy showPreview(bar.get(), &Bar::Signal_CamPreviewShowForRecScreen);
        bar->OptPreviewSH();
        // SetCamPreview(false) only records that the preview is off, so the next toggle shows it.
        QCOMPARE(showPreview.count(), 1);
    }

    void pausedRecordingLocksDrawing()
    {
        auto bar = makeBar();
        bar->SetBtnChecked(2);
        QSignalSpy mouse(bar.get(), &Bar::Signal_MouseMode);
        bar->SetDrawBtnsEnable(false);
        // The pen was checked, so the bar first returns to the mouse and announces it; otherwise a
        // tool would stay active behind disabled buttons.
        QCOMPARE(mouse.count(), 1);
        QVERIFY(bar->isMouseBtnChecked());
        for (const char* name : {"Btn_Mouse", "Btn_Pen", "Btn_Col1", "Btn_Col2", "Btn_Erase", "Btn_EraseAll",
                                 "Btn_Capture", "Btn_Record", "Btn_Back"})
            QVERIFY2(!btn(*bar, name)->isEnabled(), name);
        // The pause button is left enabled, so that a paused recording can be continued.
        QVERIFY(btn(*bar, "Btn_RecPause")->isEnabled());
        bar->SetDrawBtnsEnable(true);
        QVERIFY(btn(*bar, "Btn_Pen")->isEnabled());
    }

    void captureBadge()
    {
        auto bar = makeBar();
        auto* badge = bar->findChild<QLabel*>(QStringLiteral("m_captureBadge"));
        QVERIFY(badge);
        QCOMPARE(badge->size(), QSize(20, 18));
        bar->ShowCaptureCount();
        // A count of zero shows no badge, even when it is asked for.
        QVERIFY(!badge->isVisible());
        bar->m_capture_count = 3;
        bar->ShowCaptureCount();
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->text(), QStringLiteral("3"));
        // A new window mode starts the count again.
        bar->OptSetWidget(0, true);
        QCOMPARE(bar->m_capture_count, 0);
        QVERIFY(!badge->isVisible());
    }

    void shrinkAndExpandWithoutRecording()
    {
        auto bar = makeBar();
        const int bottom = bar->geometry().bottom();
        QSignalSpy count(bar.get(), &Bar::Signal_FunctionLog_Count);

        bar->OptShrinkExpand();
        QVERIFY(bar->m_shrink_mode);
        QCOMPARE(bar->AniMode(), 1);
        QCOMPARE(countOf(count, 120), 1);
        waitRelayout(*bar, 108);
        // The bar shrinks from the top: with the bottom row at 531, a height of 108 puts its top
        // at 424.
        QCOMPARE(bar->geometry().bottom(), bottom);
        QCOMPARE(btn(*bar, "Btn_Record")->geometry(), QRect(5, 31, 40, 40));
        QVERIFY(btn(*bar, "Btn_Record")->isVisible());
        QCOMPARE(btn(*bar, "Btn_Shrink")->geometry(), QRect(26, 77, 24, 24));
        // Items that have no place in the shrunk bar are reduced to size zero, so their size is
        // checked here and not their visibility.
        QCOMPARE(btn(*bar, "Btn_Pen")->size(), QSize(0, 0));

        bar->OptShrinkExpand();
        QCOMPARE(bar->AniMode(), 2);
        waitRelayout(*bar, 438);
        QCOMPARE(bar->geometry().bottom(), bottom);
        // Expanding leads to 438 and not to the 432 the bar opened with, because the relayout uses
        // its own heights. The back button is polled since its flight may still be running.
        QTRY_COMPARE_WITH_TIMEOUT(btn(*bar, "Btn_Back")->geometry(), QRect(5, 26 + 335, 40, 40), 2000);
        QCOMPARE(btn(*bar, "Btn_Mouse")->geometry(), QRect(5, 31, 40, 40));
        QCOMPARE(btn(*bar, "Btn_Screen")->size(), QSize(0, 0));
    }

    void recordingLayouts()
    {
        auto bar = makeBar();
        // This first relayout takes the bar from the static 432 to 438, so that the later step to
        // 501 is exactly the 63 that a recording adds.
        bar->RecBtnRelocation(false);
        waitRelayout(*bar, 438);
        const int bottom = bar->geometry().bottom();

        // Start: settings locked, the bar grows by 63.
        bar->RecBtnRelocation(true);
        QVERIFY(!btn(*bar, "Btn_Env")->isEnabled());
        QCOMPARE(bar->AniMode(), 4);
        waitRelayout(*bar, 501);
        QCOMPARE(bar->geometry().bottom(), bottom);
        QTRY_COMPARE_WITH_TIMEOUT(btn(*bar, "Btn_Back")->geometry(), QRect(5, 26 + 398, 40, 40), 2000);
        QCOMPARE(btn(*bar, "Btn_RecPause")->geometry(), QRect(5, 26 + 295, 40, 40));

        // Shrinking while recording keeps pause, record, time and level.
        bar->OptShrinkExpand();
        // The numbers seen in these tests are 1 for shrunk and 2 for expanded without a recording,
        // 3 and 4 for the same with one.
        QCOMPARE(bar->AniMode(), 3);
        waitRelayout(*bar, 171);
        // The level meter starts last, so the others are in place once it is.
        QTRY_COMPARE_WITH_TIMEOUT(bar->FormWidget(WindowModeBarLayout::Mic)->geometry(), QRect(5, 128, 42, 6),
                                  2000);
        QCOMPARE(btn(*bar, "Btn_RecPause")->geometry(), QRect(5, 31, 40, 40));
        QCOMPARE(btn(*bar, "Btn_Record")->geometry(), QRect(5, 71, 40, 40));
        QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("label_RectimeInfo"))->geometry(),
                 QRect(5, 111, 42, 17));
        QCOMPARE(btn(*bar, "Btn_Pen")->size(), QSize(0, 0));

        // Stop keeps the shrink and unlocks the settings.
        bar->RecBtnRelocation(false);
        QVERIFY(btn(*bar, "Btn_Env")->isEnabled());
        // Stopping while shrunk leads to the shrunk idle layout, 171 - 63 = 108, and not back to
        // the full bar.
        QCOMPARE(bar->AniMode(), 1);
        waitRelayout(*bar, 108);
        QCOMPARE(bar->geometry().bottom(), bottom);
    }

    void grownBarStaysOnScreen()
    {
        auto bar = makeBar();
        bar->move(300, 20);
        bar->RecBtnRelocation(true);
        QTRY_VERIFY_WITH_TIMEOUT(bar->FormWidget(WindowModeBarLayout::Shrink)->parent() == bar.get(), 3000);
        // Keeping the bottom edge would put the top at 20 + 432 - 501 = -49, so the bar is moved
        // down to the top of the screen. It keeps its full height, and the bottom edge gives way.
        QCOMPARE(bar->y(), QGuiApplication::primaryScreen()->geometry().top());
        QCOMPARE(bar->height(), 501);
    }
};

QTEST_MAIN(TestWindowModeBar)
#include "tst_winbar_widget.moc"
