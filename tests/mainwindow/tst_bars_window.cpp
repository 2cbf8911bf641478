// The buttons of the bars and the window's own rows inside the real main
// window: page buttons, colour slots and the pen cursor, the second row and
// the slides, the window-mode button, the backdrops, the pen-tip marker and
// the paste shortcut.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"
#include "panels/pagelistani/PageListAniWidget.h"
#include "popups/older/Note_EraseWidget.h"
#include "popups/older/Note_PenWidget.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/older/Note_FloatingWidget.h"
#include "ui_Note_MainDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace
{

// Records whether the dialog cover was up when a file dialog showed.
class FileDialogWatch : public QObject
{
public:
    // Installed on the application object, the filter sees the events of the widgets before they
    // do, so a dialog is noticed without a pointer to it.
    explicit FileDialogWatch(QWidget* cover) : m_cover(cover) { qApp->installEventFilter(this); }
    ~FileDialogWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;
    int coveredShows = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A dialog's child widgets get Show events of their own; the cast keeps them out of the
        // count.
        if (e->type() == QEvent::Show && qobject_cast<QFileDialog*>(o)) {
            ++shown;
            if (m_cover->isVisible())
                ++coveredShows;
        }
        // The event is only watched: false lets it go on to its receiver.
        return false;
    }

private:
    // Borrowed from the main window, which must outlive the watch.
    QWidget* m_cover;
};

// Cursors are compared by their pixels, since two cursors built separately from the same picture
// are different objects.
QImage cursorImage(const QCursor& c)
{
    return c.pixmap().toImage();
}

} // namespace

// One main window serves the whole class, and the tests run in the order they are declared. What a
// test changes on the window stays for the next one, which is why many of them end by putting a
// size, a switch or a tool back.
class TestBarsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    // The bars that take the shared BoardToolBar calls. The list is built anew at each call, so it
    // must not be used before initTestCase() has made the window.
    QVector<BoardToolBar*> boardBars() const
    {
        return {w->HorizontalWidget, w->HorizontalWidget2, w->FloatingWidgetNew};
    }
    // Looks the button up by object name among the bar's descendants and gives null when none has
    // that name.
    static QPushButton* button(QWidget* bar, const char* name) { return bar->findChild<QPushButton*>(name); }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    // Destroys the window while the application object still exists, which Qt requires of widgets.
    void cleanupTestCase() { w.reset(); }
    // Runs after a failed test too, so the menu location set by the window-mode test doesn't reach
    // the next one.
    void cleanup() { w->Settings().setLayoutOption(&ConfigInfo::menu_location, 1); }

    // On the last page the next button turns into one that adds a page: index 0 of 1 and index 1
    // of 2 expect the add key, index 0 or 1 of 3 the next key. The previous button is off at index
    // 0 alone.
    void pageButtonsOnEveryBar_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("prevEnabled");
        QTest::addColumn<QString>("docked");
        QTest::addColumn<QString>("floating");
        QTest::newRow("one note") << 1 << 0 << false << "QuickAddPage"
                                  << "BtnQuickAddPage";
        QTest::newRow("first of three") << 3 << 0 << false << "NextPage"
                                        << "BtnNextPage";
        QTest::newRow("middle of three") << 3 << 1 << true << "NextPage"
                                         << "BtnNextPage";
        QTest::newRow("last of two") << 2 << 1 << true << "QuickAddPage"
                                     << "BtnQuickAddPage";
    }
    void pageButtonsOnEveryBar()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, prevEnabled);
        QFETCH(QString, docked);
        QFETCH(QString, floating);
        // A copy, because setNotes() below replaces the list it is taken from.
        const QVector<NoteInfo> saved = w->Board().state().m_note_datas;
        const int savedIdx = w->Board().state().m_note_idx;
        // The same note repeated: only the number of pages and the current index matter to the
        // buttons.
        QVector<NoteInfo> notes(count, saved.first());
        w->Board().setNotes(notes);
        w->Board().setCurrentIndex(index);
        // The board setters come first, since this call brings the buttons of the bars in line
        // with the new count and index.
        w->SetNextPageBtn();
        for (Note_HorizontalWidget* bar : {w->HorizontalWidget, w->HorizontalWidget2}) {
            QCOMPARE(button(bar, "Btn_Prev")->isEnabled(), prevEnabled);
            QCOMPARE(bar->NextPageKey(), docked);
        }
        QCOMPARE(w->BottomToolbarWidget->PrevButton()->isEnabled(), prevEnabled);
        QCOMPARE(w->BottomToolbarWidget->NextKey(), docked);
        QCOMPARE(button(w->FloatingWidgetNew, "Btn_Prev")->isEnabled(), prevEnabled);
        // The floating bar has its own key names, with "Btn" in front, so it needs a column of its
        // own.
        QCOMPARE(w->FloatingWidgetNew->NextPageKey(), floating);
        QCOMPARE(w->Board().state().m_note_cnt, count);
        // Restores notes, index and buttons in the same order as above, because the following
        // tests use the same board.
        w->Board().setNotes(saved);
        w->Board().setCurrentIndex(savedIdx);
        w->SetNextPageBtn();
    }

    // The colour chosen goes to the checked slot of every bar and to the pen
    // cursor; a new board starts again from colour button 1.
    void colourSlotsAndPenCursor()
    {
        // The pen cursor is tied to this option and to a pen tool, so both are set before colours
        // are chosen.
        w->Settings().setBoardOption(&ConfigInfo::cursor, true);
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        for (BoardToolBar* bar : boardBars())
            bar->SetColorBtnChecked(2);
        // The bars count their slots from 1 and the tools from 0: slot 2 on the bars is index 1
        // here and in m_colorBtnIndex.
        w->Draw().tools.chooseColorSlot(1);
        w->ClickColorBtnNew(12, -1);
        for (BoardToolBar* bar : boardBars())
            QCOMPARE(bar->ColorIconKey(2), QStringLiteral("ColorR"));
        QCOMPARE(w->Draw().tools.state().m_colorBtnIndex[1], 12);
        // The expected picture is drawn by the same helper with the window's own pixel ratio, so
        // the test holds on scaled screens.
        const QImage red = cursorImage(iUtil::GetPenCursor(12, iUtil::PenPaletteColor(12), w->DpiRatio()));
        QVERIFY(!red.isNull());
        QCOMPARE(cursorImage(w->cursor()), red);
        w->ClickColorBtnNew(10, -1);
        QVERIFY(cursorImage(w->cursor()) != red);
        // An index out of the palette changes nothing.
        w->ClickColorBtnNew(15, -1);
        // Still the 10 chosen before the call with 15.
        QCOMPARE(w->Draw().tools.state().m_colorBtnIndex[1], 10);

        w->SetDisplayData(-1);
        for (BoardToolBar* bar : boardBars())
            QVERIFY(bar->isColorBtnChecked(1));
        // The pen takes the colour stored for the first slot, index 0, and not the 10 just chosen
        // for the second.
        QCOMPARE(w->Draw().tools.state().m_pencolor.rgb(),
                 iUtil::PenPaletteColor(w->Draw().tools.state().m_colorBtnIndex[0]).rgb());
    }

    void formColourSlot()
    {
        // With button 2 as the checked one, the colour has to land in index 1 of m_colorBtnColor.
        w->ui->Btn_Color1->setChecked(false);
        w->ui->Btn_Color2->setChecked(true);
        w->ui->Btn_Color3->setChecked(false);
        const QColor c(10, 20, 30);
        w->SetColorBtn(c);
        // The corner radius is a quarter of the button's width, used for both directions.
        const int r = w->Metrics().colorBtnWidth / 4;
        QCOMPARE(w->ui->Btn_Color2->styleSheet(), iUtil::GetColorBtnStyle(r, r, 10, 20, 30));
        QCOMPARE(w->Draw().tools.state().m_colorBtnColor[1], c);
        // With no slot checked, the colour has nowhere to go, and button 1 must keep its style.
        w->ui->Btn_Color2->setChecked(false);
        const QString before = w->ui->Btn_Color1->styleSheet();
        w->SetColorBtn(QColor(1, 2, 3));
        QCOMPARE(w->ui->Btn_Color1->styleSheet(), before);
    }

    // At 1024 the four rightmost buttons move to the second row, which each
    // press of the more button opens and closes.
    void secondRowOpensAndCloses()
    {
        w->resize(1024, 768);
        int kind = 0, count = 0;
        w->GetTopBtnCount(kind, count);
        QCOMPARE(kind, 3);
        QCOMPARE(count, 16);
        // isVisibleTo() is used on these because it tells whether a button would show with its
        // window, whatever the state of the window itself.
        QWidget* moved[] = {w->ui->Btn_WindowMode, w->ui->Btn_PTMode, w->ui->Btn_Blind, w->ui->Btn_Spot};
        w->OptHiddenBtns();
        QVERIFY(w->Form().state().m_bHiddenBtnsOpen);
        for (QWidget* b : moved) {
            QVERIFY(b->isVisibleTo(w.get()));
            QVERIFY(b->y() > w->Metrics().gapX);
        }
        // One step is a button's width plus a gap, and Btn_Spot stands four steps to the left of
        // the more button.
        QCOMPARE(w->ui->Btn_Spot->x(),
                 w->ui->Btn_HiddenBtns->x() - 4 * (w->Metrics().btnWidth + w->Metrics().gapX));
        w->OptHiddenBtns();
        QVERIFY(!w->Form().state().m_bHiddenBtnsOpen);
        for (QWidget* b : moved)
            QVERIFY(!b->isVisibleTo(w.get()));
        // Opens the row again, so that the Widget_Clear() below has something to close.
        w->OptHiddenBtns_Visible(false, true);
        QVERIFY(w->Form().state().m_bHiddenBtnsOpen);
        // A popup of its own closes the row and consumes the press.
        w->Pointer().setClear(false);
        w->Widget_Clear(QString());
        QVERIFY(!w->Form().state().m_bHiddenBtnsOpen);
        QVERIFY(w->Pointer().state().m_isClear);
        // Back to the size from initTestCase(), as the window is shared.
        w->resize(1280, 800);
    }

    void topBarSlidesOutAndBack()
    {
        w->ui->Btn_TopBtnHide->show();
        w->OptTopBtn_Ani();
        // The slide takes time, so the checks poll. The position is polled separately, because the
        // handle can be visible while it is still moving.
        QTRY_VERIFY(w->ui->Btn_TopBtnShow->isVisibleTo(w.get()));
        QVERIFY(!w->ui->Btn_Menu->isVisibleTo(w.get()));
        QVERIFY(!w->ui->Btn_TopBtnHide->isVisibleTo(w.get()));
        // The handle ends at the right edge, with the bar margin and one gap between it and the
        // border.
        const int handleX = w->width() - w->Metrics().barMargin - w->Metrics().gapX - w->Metrics().btnWidth;
        QTRY_COMPARE(w->ui->Btn_TopBtnShow->x(), handleX);

        w->OptTopBtn_Show();
        QTRY_VERIFY(w->ui->Btn_TopBtnHide->isVisibleTo(w.get()));
        QVERIFY(w->ui->Btn_Menu->isVisibleTo(w.get()));
        QVERIFY(!w->ui->Btn_TopBtnShow->isVisibleTo(w.get()));
        QTRY_COMPARE(w->ui->Btn_Menu->x(), w->Metrics().barMargin + w->Metrics().gapX);
    }

    void bottomBarSlidesOutAndBack()
    {
        w->ui->Btn_BottomBtnHide->show();
        // Kept to check that the plate behind the buttons comes back to exactly the same place
        // after both slides.
        const QRect plate = w->ui->label_BottomBar->geometry();
        w->OptBottomBtn_Ani();
        QTRY_VERIFY(w->ui->Btn_BottomBtnShow->isVisibleTo(w.get()));
        QVERIFY(!w->ui->Btn_PrePage->isVisibleTo(w.get()));
        w->OptBottomBtn_Show();
        QTRY_VERIFY(w->ui->Btn_PrePage->isVisibleTo(w.get()));
        const int u = w->Metrics().btnWidth + w->Metrics().gapX;
        // Three steps left of the middle button. With a window 1280 wide, buttons of 40 and gaps
        // of 10, that would be 640 - 20 - 150 = 470.
        QTRY_COMPARE(w->ui->Btn_PrePage->x(), w->width() / 2 - w->Metrics().btnWidth / 2 - 3 * u);
        QTRY_COMPARE(w->ui->label_BottomBar->geometry(), plate);
    }

    void floatingWindowModeButtonEntersWindowMode()
    {
        // Undone by cleanup(), which sets the location back to 1.
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        QVERIFY(!w->WindowMode().state().m_bWindowModeActive);
        button(w->FloatingWidgetNew, "Btn_WinMode")->click();
        QVERIFY(w->WindowMode().state().m_bWindowModeActive);
        // The window gives way to window mode a moment later.
        QTRY_VERIFY(!w->isVisible());
        w->OptMainDlgShow();
        QVERIFY(!w->WindowMode().state().m_bWindowModeActive);
        QTRY_VERIFY(w->isVisible() && !w->isMinimized());
        // Back to the board before the entry's delayed minimise: the window
        // stays.
        button(w->FloatingWidgetNew, "Btn_WinMode")->click();
        QVERIFY(w->WindowMode().state().m_bWindowModeActive);
        w->OptMainDlgShow();
        // Long enough for a minimise still pending from the click to strike; the window must be
        // unaffected by then.
        QTest::qWait(400);
        QVERIFY(w->isVisible() && !w->isMinimized());
    }

    // A click on the popup backdrop closes what it covers, the page chooser too.
    void popupBackdropClosesThePageChooser()
    {
        w->OptPageSelectWidget(QRect(100, 100, 200, 40), 5, 1, 3, 0, 1);
        QVERIFY(w->PageSelectWidget->isVisible());
        QVERIFY(w->BgWidget2->isVisible());
        // Clicks near the backdrop's lower left corner, well away from the chooser's place near
        // the top.
        QTest::mouseClick(w->BgWidget2, Qt::LeftButton, {}, QPoint(5, w->height() - 5));
        QVERIFY(!w->PageSelectWidget->isVisible());
        QVERIFY(!w->BgWidget2->isVisible());
    }

    void dialogCoverAroundOpenAndSave()
    {
        // Must exist before the dialogs open, since it counts their Show events.
        FileDialogWatch watch(w->BgWidget3);
        QVERIFY(!w->BgWidget3->isVisible());
        w->OptOpenFile();
        QCOMPARE(watch.shown, 1);
        // Equal to the number shown, so the cover was already up when the dialog appeared. It has
        // to be down again once the call returns.
        QCOMPARE(watch.coveredShows, 1);
        QVERIFY(!w->BgWidget3->isVisible());
        w->OptSaveFile(true);
        QCOMPARE(watch.shown, 2);
        QCOMPARE(watch.coveredShows, 2);
        QVERIFY(!w->BgWidget3->isVisible());
    }

    // While the switch is on, the pen picture follows the first finger of a
    // free-pen stroke and goes at the release.
    void penTipMarkerFollowsTheFinger()
    {
        QLabel* marker = w->m_cursor_img_label;
        QVERIFY(marker);
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        w->Settings().setCursorImg(true);
        // The marker is for touch, so the pointer state must say touch before the press.
        w->Pointer().setTouch(true);
        w->MousePressOpt(0, 300, 300);
        QVERIFY(marker->isVisible());
        // The 32 by 32 picture is centred on the finger: 300 - 16 = 284 in both directions. After
        // the move to 340, 320 its corner is at 324, 304.
        QCOMPARE(marker->geometry(), QRect(284, 284, 32, 32));
        w->MouseMoveOpt(0, 340, 320, false, true);
        QCOMPARE(marker->geometry(), QRect(324, 304, 32, 32));
        w->MouseReleaseOpt(0, 340, 320);
        QVERIFY(!marker->isVisible());
        // A mouse stroke (no touch) leaves it alone.
        w->Pointer().setTouch(false);
        w->MousePressOpt(0, 400, 400);
        QVERIFY(!marker->isVisible());
        w->MouseReleaseOpt(0, 400, 400);
        w->Settings().setCursorImg(false);
    }

    // Closing an open tool popup consumes the press; the sixth set closes
    // whatever the instance-0 call names.
    void toolPopupsAndTheSixthSet()
    {
        // The index is the instance a popup belongs to; 0 and 5 are opened together to show that
        // one call for instance 0 closes both.
        w->PenWidgetNew[0]->show();
        w->PenWidgetNew[5]->show();
        w->Pointer().setClear(false);
        // The name given is the popup to spare. It is the colour popup here, so the open pen
        // popups close and the press counts as used up.
        w->Widget_Clear(QStringLiteral("ColorWidgetNew"));
        QVERIFY(!w->PenWidgetNew[0]->isVisible());
        QVERIFY(!w->PenWidgetNew[5]->isVisible());
        QVERIFY(w->Pointer().state().m_isClear);

        w->PenWidgetNew[0]->show();
        w->Pointer().setClear(false);
        // Now the open popup is the spared one: it stays, and with nothing closed the press is not
        // consumed.
        w->Widget_Clear(QStringLiteral("PenWidgetNew"));
        QVERIFY(w->PenWidgetNew[0]->isVisible());
        QVERIFY(!w->Pointer().state().m_isClear);
        w->PenWidgetNew[0]->hide();

        // A writer's instance closes only its own popups.
        w->PenWidgetNew[2]->show();
        w->PenWidgetNew[0]->show();
        // The last argument picks instance 2, so the popup of instance 0 stays open beside it.
        w->Widget_Clear(QString(), 0, 2);
        QVERIFY(!w->PenWidgetNew[2]->isVisible());
        QVERIFY(w->PenWidgetNew[0]->isVisible());
        w->PenWidgetNew[0]->hide();
    }

    // Ctrl+V in board mode pastes the clipboard's picture as an object.
    void pasteShortcutTakesTheClipboardPicture()
    {
        QImage img(32, 24, QImage::Format_RGB32);
        img.fill(Qt::green);
        QApplication::clipboard()->setImage(img);
        // Compared with the count after the paste, so objects already on the board don't matter.
        const int before = w->Draw().stringData.size();
        w->ShortCutKeyQuenda(true, false, false, QStringLiteral("V"));
        QCOMPARE(w->Draw().stringData.size(), before + 1);
        // The new entry must load as a picture of the size that was put on the clipboard.
        QCOMPARE(QImage(w->Draw().stringData.last()).size(), QSize(32, 24));
        // Takes the pasted object back, so it isn't left on the board for the tests that follow.
        w->OptUndo();
    }

    // The old floating bar: the menu's entry toggles it; its pen and eraser
    // buttons drive the window's own row, whose state it mirrors.
    void oldFloatingBarAndItsButtons()
    {
        Note_FloatingWidget* bar = w->FloatingWidget;
        QVERIFY(bar);
        // Three calls in a row: open, closed, open. The bar stays open for the rest of the test
        // and is closed by the last call.
        w->OptIWB();
        QVERIFY(bar->isVisible());
        w->OptIWB();
        QVERIFY(!bar->isVisible());
        w->OptIWB();

        // A press on an unchecked pen button selects the pen the popup shows.
        w->ui->Btn_Pen->setChecked(false);
        // Sets the popup's choice while the popup stays closed. The press that follows has to read
        // the brush from there, not the free pen chosen earlier.
        w->PenWidget[0]->check(QStringLiteral("ekBrush"));
        // The bar's signal is emitted directly, so the window's reaction is tested without
        // depending on where the button lies.
        emit bar->Signal_Pen(0);
        QVERIFY(w->ui->Btn_Pen->isChecked());
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekBrush));
        QVERIFY(bar->button(QStringLiteral("Pen"))->isChecked());
        QVERIFY(!w->PenWidget[0]->isVisible());
        // Pressed again, it only opens the popup above the bar.
        emit bar->Signal_Pen(0);
        QVERIFY(w->PenWidget[0]->isVisible());
        // The popup's lower edge meets the bar's upper edge.
        QCOMPARE(w->PenWidget[0]->y(), bar->y() - w->PenWidget[0]->height());
        emit bar->Signal_Pen(0);
        QVERIFY(!w->PenWidget[0]->isVisible());

        // The same path for the eraser: choosing it must uncheck the pen, both in the window's row
        // and on the bar that mirrors it.
        w->EraseWidget[0]->check(QStringLiteral("ekFreeEraser"));
        emit bar->Signal_Eraser(0);
        QVERIFY(w->ui->Btn_Eraser->isChecked());
        QVERIFY(!w->ui->Btn_Pen->isChecked());
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekFreeEraser));
        QVERIFY(bar->button(QStringLiteral("Eraser"))->isChecked());
        QVERIFY(!bar->button(QStringLiteral("Pen"))->isChecked());

        // The form's colour slot styles the bar's colour button too.
        w->ui->Btn_Color1->setChecked(true);
        // Works on the checked slot, which is why Btn_Color1 is checked first; the bar's button
        // must end up with the same style text.
        w->SetColorBtn(QColor(200, 100, 50));
        QCOMPARE(bar->button(QStringLiteral("Color1"))->styleSheet(), w->ui->Btn_Color1->styleSheet());
        w->OptIWB();
        QVERIFY(!bar->isVisible());
        // Leaves the free pen selected in place of the eraser.
        w->ClickDrawBtn(QStringLiteral("ekFree"));
    }

    // The animated page list bounces away and is hidden at the end.
    void pageListSlidesAway()
    {
        PageListAniWidget* list = w->m_PageListAniWidget;
        QVERIFY(list);
        // Both places are set by hand to have known ends for the slide. The list is 300 wide, so x
        // = -300 puts it just outside the left edge.
        list->m_show_rt = QRect(0, 100, 300, 400);
        list->m_hide_rt = QRect(-300, 100, 300, 400);
        list->setGeometry(list->m_show_rt);
        list->show();
        // Set first, so that the check after the signal shows the flag really being cleared.
        w->Form().setPageListShown(true);
        emit list->sig_close_ani();
        // The flag falls at once, while the list itself is hidden only when the slide is over;
        // hence a plain check here and a polling one below.
        QVERIFY(!w->Form().state().m_is_PLW_show);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(list->geometry(), list->m_hide_rt);
        QVERIFY(!list->isLoadingShown());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestBarsWindow)

#include "tst_bars_window.moc"
