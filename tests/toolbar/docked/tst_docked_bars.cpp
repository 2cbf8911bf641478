// The docked tool bar and the bottom page bar as widgets: the main window's
// set-up sequence, tool and colour checks, keyboard commands, pictures, the
// recording relayout and the page bar's two layouts.

#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"

#include <QApplication>
#include <QHoverEvent>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace DockedLayout;

namespace
{

// Returns the icon as it was set on the button: pixmap() without a mode asks for the normal
// picture, so a disabled button is not greyed by Qt here. Both this and picture() convert to one
// format because QImage's comparison treats images of different formats as unequal.
QImage iconImage(QAbstractButton* b)
{
    return b->icon().pixmap(b->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The picture a button of that size should show: the SVG rendered at the size,
// or a raster picture of the main window's set scaled to it.
QImage picture(const QString& path, QSize size)
{
    QImage image = iUtil::GetSvgPixmap(path, size, QPoint(0, 0), size).toImage();
    // A null image means that the path did not render as an SVG, so it is read as a raster picture
    // instead.
    if (image.isNull()) {
        QImageReader reader(path);
        // The size has to be set before read(), which scales the picture as it loads it.
        reader.setScaledSize(size);
        image = reader.read();
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Sends the hover event straight to the widget, so no real pointer has to move and hidden buttons
// can be reached as well.
void hover(QWidget* w, bool enter)
{
    QHoverEvent ev(enter ? QEvent::HoverEnter : QEvent::HoverLeave, QPointF(5, 5), QPointF(-1, -1));
    QApplication::sendEvent(w, &ev);
}

// Builds texts that give away their index: entry 63 reads "Hint 963", so a tool tip shows which
// entry a button took.
QVector<QString> hintTexts()
{
    QVector<QString> hint(129);
    for (int i = 0; i < hint.size(); ++i)
        hint[i] = QStringLiteral("Hint %1").arg(900 + i);
    return hint;
}

} // namespace

// Puts real bars into a 1280 by 800 parent and checks them through clicks, key commands, signals
// and icon pictures. init() builds a new parent and a top bar before each test and each data row,
// and cleanup() deletes the parent together with every bar still in it. The config object is the
// one thing that lives on between tests, so init() resets the flag that a test changes. Clicks
// report positions in the parent's coordinates, while key commands report 0, 0.
class TestDockedBars : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> parent;
    // Owned by parent; it dangles after cleanup() until the next init() sets it again.
    Note_HorizontalWidget* bar = nullptr;
    ConfigInfo config;

    // The main window's set-up sequence for one docked bar.
    Note_HorizontalWidget* makeBar(int code, double ratio = 1.0)
    {
        // The bar is filled while hidden and shown last. The point is the middle of the parent, on
        // which the top bar is centred. Every test thus starts with the pen and colour 1 checked
        // and undo disabled, and several tests rely on that.
        auto* b = new Note_HorizontalWidget(parent.get());
        b->InitWidget(ratio, {}, {}, &config, false);
        b->hide();
        b->OptSetWidget(QPoint(640, 400), code);
        b->SetButtonDatas({}, {}, {}, hintTexts(), 1, 1, 1, 0, 12, 3);
        b->SetBtnChecked(1, true);
        b->SetColorBtnChecked(1);
        // Here 1 stands for undo. The numbers belong to this method alone: in SetBtnChecked above,
        // 1 is the pen.
        b->SetBtnDisable(1, true);
        b->show();
        return b;
    }
    // Gives null for an item that is not a push button.
    QPushButton* btn(Item item) const { return qobject_cast<QPushButton*>(bar->Widget(item)); }

private slots:
    void init()
    {
        // config outlives the single test and previewKeepsItsPictureThroughDisabling sets this
        // flag, so it is put back each time.
        config.use_preview_recScreen = false;
        parent = std::make_unique<QWidget>();
        parent->resize(1280, 800);
        // A child counts as visible only when its parent is shown, so the isVisible() checks
        // depend on this call.
        parent->show();
        bar = makeBar(Top);
    }
    void cleanup() { parent.reset(); }

    void startState()
    {
        QVERIFY(bar->isPenBtnChecked());
        QVERIFY(bar->isColorBtnChecked(1));
        QVERIFY(!bar->isColorBtnChecked(2) && !bar->isColorBtnChecked(3));
        QVERIFY(!btn(Undo)->isEnabled());
        // Half of the 966 pixel width is 483, so the bar is centred on 640 and starts at x 157, 5
        // pixels below the top edge.
        QCOMPARE(bar->pos(), QPoint(640 - 483, 5));
        QCOMPARE(bar->size(), QSize(966, 60));
        // Without a focus policy, a click on a bar button leaves the keyboard focus where it was.
        for (QPushButton* b : parent->findChildren<QPushButton*>())
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        for (QPushButton* hidden : {bar->MenuButton(), bar->MoveAllButton()})
            QVERIFY(!hidden->isVisible());
        // The geometry tools, spotlight and blind are reached from every docked bar.
        for (QPushButton* shown : {bar->ToolButton(), bar->SpotButton(), bar->BlindButton()}) {
            QVERIFY(shown->isVisible());
            QCOMPARE(shown->size(), QSize(40, 40));
            QVERIFY(bar->rect().contains(shown->geometry()));
        }
        QVERIFY(bar->Widget(PageInfo)->isVisible());
        QCOMPARE(btn(Col2)->toolTip(), QStringLiteral("Hint 963"));
        // The digit that ends a picture name gives the button's state: 1 at rest, 2 under the
        // pointer, 3 checked. A disabled button uses the name without a digit.
        QCOMPARE(iconImage(btn(Col2)), picture(":/Color/ColorR1", QSize(40, 40)));
        QCOMPARE(iconImage(btn(Next)), picture(":/MainBtn/QuickAddPage1", QSize(40, 40)));
    }

    void toolSlotsReportTheButtonPosition()
    {
        QSignalSpy pen(bar, &Note_HorizontalWidget::Signal_Pen);
        QSignalSpy addPage(bar, &Note_HorizontalWidget::Signal_AddPage);
        QSignalSpy undo(bar, &Note_HorizontalWidget::Signal_Undo);
        // The pen is checked from the start, so the eraser is clicked first to make the pen click
        // a change of tool.
        btn(Erase)->click();
        btn(Pen)->click();
        btn(AddPage)->click();
        btn(Undo)->click(); // disabled: nothing
        QCOMPARE(pen.size(), 1);
        // The bar's position plus the button's position inside the bar gives the place in the
        // parent.
        QCOMPARE(pen.at(0).at(0).toInt(), bar->x() + btn(Pen)->x());
        QCOMPARE(pen.at(0).at(1).toInt(), bar->y() + btn(Pen)->y());
        QCOMPARE(addPage.at(0).at(0).toInt(), bar->x() + btn(AddPage)->x());
        QCOMPARE(undo.size(), 0);
        QVERIFY(bar->isPenBtnChecked());
        QVERIFY(!bar->isEraseBtnChecked());
    }

    void colourPresses()
    {
        // Another colour: checked while the signal runs, the others unchecked.
        bool duringSecond = false, firstDuringSecond = true;
        // Both flags start with the wrong value, so the checks below also fail if the signal never
        // comes.
        connect(bar, &Note_HorizontalWidget::Signal_Color2, this, [&](int px, int) {
            duringSecond = bar->isColorBtnChecked(2);
            firstDuringSecond = bar->isColorBtnChecked(1);
            QCOMPARE(px, bar->x() + btn(Col2)->x());
        });
        btn(Col2)->click();
        QVERIFY(duringSecond);
        QVERIFY(!firstDuringSecond);

        // The checked one again: unchecked while the signal runs (the main
        // window opens the popup), checked afterwards.
        bool during = true;
        // The first lambda stays connected and runs on this press too; that does no harm, since
        // its flags have already been checked.
        connect(bar, &Note_HorizontalWidget::Signal_Color2, this,
                [&] { during = bar->isColorBtnChecked(2); });
        btn(Col2)->click();
        QVERIFY(!during);
        QVERIFY(bar->isColorBtnChecked(2));
        QVERIFY(!bar->isColorBtnChecked(1) && !bar->isColorBtnChecked(3));
        // After the second press the button again shows the picture of a checked colour.
        QCOMPARE(iconImage(btn(Col2)), picture(":/Color/ColorR3", QSize(40, 40)));
    }

    void keyCommandThreeWalksTheColours()
    {
        QSignalSpy c1(bar, &Note_HorizontalWidget::Signal_Color1);
        QSignalSpy c2(bar, &Note_HorizontalWidget::Signal_Color2);
        QSignalSpy c3(bar, &Note_HorizontalWidget::Signal_Color3);
        // Starting from colour 1, each command checks the next colour and wraps from 3 back to 1,
        // with one colour signal per command.
        for (int expected : {2, 3, 1}) {
            bar->KeyBtnClick(3);
            QVERIFY(bar->isColorBtnChecked(expected));
        }
        QCOMPARE(c1.size() + c2.size() + c3.size(), 3);
        // A key press has no button position to report, so both numbers are 0.
        QCOMPARE(c3.at(0), (QList<QVariant>{0, 0}));

        // No colour checked: nothing.
        btn(Col1)->setChecked(false);
        // The walk ended on colour 1, which has just been unchecked by hand; the command has no
        // checked colour to go on from.
        bar->KeyBtnClick(3);
        QCOMPARE(c1.size() + c2.size() + c3.size(), 3);
    }

    void keyCommands()
    {
        QSignalSpy menu(bar, &Note_HorizontalWidget::Signal_Menu);
        QSignalSpy pen(bar, &Note_HorizontalWidget::Signal_Pen);
        QSignalSpy erase(bar, &Note_HorizontalWidget::Signal_Erase);
        QSignalSpy select(bar, &Note_HorizontalWidget::Signal_OptNewSelectBtn);
        QSignalSpy prev(bar, &Note_HorizontalWidget::Signal_Prev);
        QSignalSpy next(bar, &Note_HorizontalWidget::Signal_Next);
        QSignalSpy list(bar, &Note_HorizontalWidget::Signal_PageList);
        QSignalSpy add(bar, &Note_HorizontalWidget::Signal_AddPage);
        QSignalSpy preview(bar, &Note_HorizontalWidget::Signal_PreviewSH);
        QSignalSpy undo(bar, &Note_HorizontalWidget::Signal_Undo);

        bar->KeyBtnClick(0); // the hidden menu button still answers
        QCOMPARE(menu.size(), 1);
        bar->KeyBtnClick(4);
        QVERIFY(bar->isEraseBtnChecked());
        QCOMPARE(erase.at(0), (QList<QVariant>{0, 0}));
        bar->KeyBtnClick(2);
        QVERIFY(bar->isPenBtnChecked() && !bar->isEraseBtnChecked());
        QCOMPARE(pen.at(0), (QList<QVariant>{0, 0}));

        bar->KeyBtnClick(7); // move-all toggles although never shown
        QVERIFY(bar->isMoveAllBtnChecked());
        // Select and move-all share this signal, and its second argument tells which of the two
        // was pressed.
        QCOMPARE(select.last().at(1).toString(), QStringLiteral("ekMoveAll"));
        bar->KeyBtnClick(7);
        QVERIFY(!bar->isMoveAllBtnChecked());
        QVERIFY(bar->isPenBtnChecked()); // the tool it replaced comes back

        bar->KeyBtnClick(6); // undo is disabled
        QCOMPARE(undo.size(), 0);
        // In SetBtnDisable 2 is the previous page button, while the key command for it is 8.
        bar->SetBtnDisable(2, true);
        bar->KeyBtnClick(8);
        QCOMPARE(prev.size(), 0);
        bar->SetBtnDisable(2, false);
        // Commands 8 to 12 between them raise the previous, next, page list, add page and preview
        // signals once each.
        bar->KeyBtnClick(8);
        bar->KeyBtnClick(9);
        bar->KeyBtnClick(10);
        bar->KeyBtnClick(11);
        bar->KeyBtnClick(12);
        QCOMPARE(prev.size(), 1);
        QCOMPARE(next.size(), 1);
        QCOMPARE(list.size(), 1);
        QCOMPARE(add.size(), 1);
        QCOMPARE(preview.size(), 1);
        // Adding up all ten spies means that an unknown command shows up whichever of these
        // signals it raises.
        auto total = [&] {
            return menu.size() + pen.size() + erase.size() + select.size() + prev.size() + next.size() +
                   list.size() + add.size() + preview.size() + undo.size();
        };
        const int before = total();
        for (int unknown : {-1, 13, 99})
            bar->KeyBtnClick(unknown);
        QCOMPARE(total(), before);
    }

    void selectOffGivesBackTheEraser()
    {
        // The eraser replaces the pen first, so the test can tell a return to the previous tool
        // from a return to the starting tool.
        bar->SetBtnChecked(2, true);
        QSignalSpy erase(bar, &Note_HorizontalWidget::Signal_Erase);
        QSignalSpy select(bar, &Note_HorizontalWidget::Signal_OptNewSelectBtn);
        btn(Select)->click();
        QVERIFY(bar->isSelectBtnChecked());
        QVERIFY(!bar->isEraseBtnChecked());
        QCOMPARE(select.last().at(0).toInt(), bar->x() + btn(Select)->x());
        QCOMPARE(select.last().at(1).toString(), QStringLiteral("ekSelect"));
        btn(Select)->click();
        // Switching select off does more than check the eraser again: it also sends the eraser's
        // signal, as a press would.
        QCOMPARE(erase.size(), 1);
        QVERIFY(bar->isEraseBtnChecked());
    }

    void exclusiveToolGroup_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("pen") << 1;
        QTest::newRow("eraser") << 2;
        QTest::newRow("select") << 3;
        QTest::newRow("zoom") << 4;
        QTest::newRow("figure") << 5;
        QTest::newRow("move all") << 6;
    }
    void exclusiveToolGroup()
    {
        QFETCH(int, kind);
        // The pen is checked when each row starts, so the first row checks an already checked tool
        // and the others have to push the pen out.
        bar->SetBtnChecked(kind, true);
        // The order must follow the kind numbers 1 to 6, because the loop reads entry k - 1 for
        // kind k.
        const bool checks[] = {bar->isPenBtnChecked(), bar->isEraseBtnChecked(),  bar->isSelectBtnChecked(),
                               btn(Zoom)->isChecked(), bar->isFigureBtnChecked(), bar->isMoveAllBtnChecked()};
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(checks[k - 1], k == kind);
    }

    void typesAndPictures()
    {
        bar->SetPenType(2);
        // The pen is the checked tool, so the new type appears at once in its checked picture.
        QCOMPARE(iconImage(btn(Pen)), picture(":/Pen/BrushPenChk3", QSize(40, 40)));
        bar->SetFigureType(13);
        // Choosing a figure type changes the picture but does not select the figure tool.
        QVERIFY(!bar->isFigureBtnChecked());
        QCOMPARE(iconImage(btn(Figure)), picture(":/Figure/FigureSmartExt1", QSize(40, 40)));
        // The cache key changes when a button is given a new icon, so an equal key later proves
        // that the icon was not replaced.
        const qint64 before = btn(Erase)->icon().cacheKey();
        bar->SetEraseType(7); // outside the range: stored, nothing painted
        QCOMPARE(bar->GetEraseType(), 7);
        QCOMPARE(btn(Erase)->icon().cacheKey(), before);

        bar->SetColorIcon(3, QStringLiteral("ColorBl"));
        // The picture ends in 3 although colour 1 is the checked one: SetColorIcon paints the
        // checked look whatever the button's state.
        QCOMPARE(iconImage(btn(Col3)), picture(":/Color/ColorBl3", QSize(40, 40)));
        bar->SetBtnChanged(1, QStringLiteral("NextPage"));
        QCOMPARE(iconImage(btn(Next)), picture(":/MainBtn/NextPage1", QSize(40, 40)));
        // In SetBtnChanged 1 is the next page button and 4 is move-all. The hover then has to
        // build its picture from the new name.
        bar->SetBtnChanged(4, QStringLiteral("MoveZoom"));
        hover(bar->MoveAllButton(), true);
        QCOMPARE(iconImage(bar->MoveAllButton()), picture(":/MainBtn/MoveZoom2", QSize(40, 40)));
    }

    void previewKeepsItsPictureThroughDisabling()
    {
        config.use_preview_recScreen = true;
        bar->RecBtnRelocation(-1, true, false);
        // The preview button is 3 in SetBtnChanged but 4 in SetBtnDisable, so the two numbers must
        // not be mixed up.
        bar->SetBtnChanged(3, QStringLiteral("PreviewHide"));
        bar->SetBtnDisable(4, true);
        QVERIFY(!btn(PreviewSH)->isEnabled());
        // The name set above survives both changes: disabling drops the digit and enabling adds 1,
        // without falling back to an earlier name.
        QCOMPARE(iconImage(btn(PreviewSH)), picture(":/MainBtn/PreviewHide", QSize(40, 40)));
        bar->SetBtnDisable(4, false);
        QVERIFY(btn(PreviewSH)->isEnabled());
        QCOMPARE(iconImage(btn(PreviewSH)), picture(":/MainBtn/PreviewHide1", QSize(40, 40)));
    }

    void hoverRespectsChecksAndDisabling()
    {
        // Undo is disabled from the start; its picture is kept to show that a hover leaves it
        // alone.
        const QImage undoDisabled = iconImage(btn(Undo));
        hover(btn(Undo), true);
        QCOMPARE(iconImage(btn(Undo)), undoDisabled);
        hover(btn(Pen), true); // checked: keeps its pressed picture
        QCOMPARE(iconImage(btn(Pen)), picture(":/Pen/FreePenChk3", QSize(40, 40)));
        hover(btn(Capture), true);
        QCOMPARE(iconImage(btn(Capture)), picture(":/MainBtn/Capture2", QSize(40, 40)));
        hover(btn(Capture), false);
        QCOMPARE(iconImage(btn(Capture)), picture(":/MainBtn/Capture1", QSize(40, 40)));
        // The settings button names its states with words in place of digits, and its icon is 24
        // pixels, not 40.
        hover(btn(Env), true);
        QCOMPARE(iconImage(btn(Env)), picture(":/Env/BtnEnv_Over", QSize(24, 24)));
    }

    void recordingRelayout()
    {
        const int shortWidth = bar->width();
        // Starting a recording locks both settings buttons and adds the pause button and the time,
        // so the 966 wide bar grows by 82 to 1048.
        bar->RecBtnRelocation(3, false, true);
        QVERIFY(!btn(Env)->isEnabled() && !btn(FileEnv)->isEnabled());
        QCOMPARE(iconImage(btn(Env)), picture(":/Env/BtnEnv_Disable", QSize(24, 24)));
        QVERIFY(btn(RecPause)->isVisible());
        QVERIFY(bar->Widget(RecTime)->isVisible());
        QCOMPARE(bar->width(), shortWidth + 40 + 42);
        // Taken after the first relayout, so the check below covers the second one only: the bar
        // shrinks from 1048 to 1006 but keeps its top left corner and is not centred again.
        const QPoint kept = bar->pos();
        bar->RecBtnRelocation(-1, true, false);
        QVERIFY(btn(Env)->isEnabled() && btn(FileEnv)->isEnabled());
        QVERIFY(!btn(RecPause)->isVisible());
        QVERIFY(btn(PreviewSH)->isVisible()); // a camera came: the bar grows by B
        QCOMPARE(bar->width(), shortWidth + 40);
        QCOMPARE(bar->pos(), kept);
    }

    void bothSidesBars()
    {
        // The bar made by init() is moved to the left side and a second one is made for the right,
        // so both stand in the same parent.
        bar->SetMenuRelocation(QPoint(640, 400), Left);
        Note_HorizontalWidget* right = makeBar(Right);
        QCOMPARE(bar->GetLocation(), 2);
        QCOMPARE(right->GetLocation(), 3);
        QCOMPARE(bar->size(), right->size());
        QCOMPARE(bar->width(), 60);
        QCOMPARE(bar->x(), 5);
        // The right bar mirrors the left one: 1280 less the 5 pixel margin and the 60 pixel width
        // puts it at 1215.
        QCOMPARE(right->x(), 1280 - 5 - 60);
        QVERIFY(!bar->Widget(Bar2)->isVisible() && !bar->Widget(Prev)->isVisible());

        QSignalSpy pen(right, &Note_HorizontalWidget::Signal_Pen);
        qobject_cast<QPushButton*>(right->Widget(Pen))->click();
        // The reported x includes the bar's own 1215, so it lies in the right half of the parent
        // and shows which bar was pressed.
        QVERIFY(pen.at(0).at(0).toInt() > 640);

        // A code outside 0..3 is stored and places nothing.
        const QRect before = right->geometry();
        right->SetMenuRelocation(QPoint(10, 10), 4);
        QCOMPARE(right->GetLocation(), 4);
        QCOMPARE(right->geometry(), before);
    }

    void pageBarLayouts()
    {
        // The page bar is a local with a parent; it is destroyed at the end of the slot, before
        // cleanup() deletes that parent, and so is not deleted twice.
        Note_BottomToolbarWidget page(parent.get());
        page.InitWidget(1.5);
        page.SetButtonDatas(hintTexts());
        page.show();
        // At ratio 1.5 a 40 pixel button becomes 60. The label starts where the previous button
        // ends, 7 + 60 = 67, and ends at 194, which leaves 60 pixels before the page list button
        // at 254.
        QCOMPARE(page.size(), QSize(382, 75));
        QCOMPARE(page.PrevButton()->geometry(), QRect(7, 7, 60, 60));
        QCOMPARE(page.PageInfoLabel()->geometry(), QRect(67, 7, 127, 60));
        QCOMPARE(page.GetPageListBtnRect(), QRect(254, 7, 60, 60));
        QCOMPARE(page.PageListButton()->toolTip(), QStringLiteral("Hint 937"));
        QCOMPARE(page.NextKey(), QStringLiteral("QuickAddPage"));
        QCOMPARE(iconImage(page.NextButton()), picture(":/MainBtn/QuickAddPage1", QSize(60, 60)));

        page.SetSimpleMode(true);
        // Simple mode shrinks the bar to the label's width of 127 and hides the buttons, while the
        // height stays at 75.
        QCOMPARE(page.size(), QSize(127, 75));
        QVERIFY(!page.PrevButton()->isVisible() && !page.AddPageButton()->isVisible());
        QVERIFY(page.PageInfoLabel()->isVisible());
        page.SetSimpleMode(false);
        QCOMPARE(page.size(), QSize(382, 75));
        QVERIFY(page.PrevButton()->isVisible() && page.AddPageButton()->isVisible());

        page.SetPageInfo(QStringLiteral("1 / 1"));
        QCOMPARE(qobject_cast<QLabel*>(page.PageInfoLabel())->text(), QStringLiteral("1 / 1"));
        page.move(300, 700);
        QSignalSpy add(&page, &Note_BottomToolbarWidget::Signal_AddPage);
        page.AddPageButton()->click();
        // The add button follows the page list button, 254 + 60 = 314, and the bar's own position
        // is added as in the docked bar.
        QCOMPARE(add.at(0), (QList<QVariant>{300 + 314, 700 + 7}));
    }

    void pageBarPreviousButton()
    {
        Note_BottomToolbarWidget page(parent.get());
        page.InitWidget(1.0);
        page.SetButtonDatas(hintTexts());
        page.show();
        // Kept to show that setting the state the button already has does not give it a new icon.
        const qint64 enabledKey = page.PrevButton()->icon().cacheKey();
        page.SetBtnPrevDisable(false); // already enabled: not repainted
        QCOMPARE(page.PrevButton()->icon().cacheKey(), enabledKey);

        page.SetBtnPrevDisable(true);
        QVERIFY(!page.PrevButton()->isEnabled());
        const QImage disabled = picture(":/MainBtn/PrevPage", QSize(40, 40));
        QCOMPARE(iconImage(page.PrevButton()), disabled);
        // As in the docked bar, a disabled button keeps its picture under the pointer.
        hover(page.PrevButton(), true);
        QCOMPARE(iconImage(page.PrevButton()), disabled);
        page.SetBtnPrevDisable(false);
        QCOMPARE(iconImage(page.PrevButton()), picture(":/MainBtn/PrevPage1", QSize(40, 40)));

        hover(page.NextButton(), true);
        QCOMPARE(iconImage(page.NextButton()), picture(":/MainBtn/QuickAddPage2", QSize(40, 40)));
        // The name changes while the pointer is over the button, so the leave event has to use the
        // new name and not the one from the enter event.
        page.SetBtnChanged(QStringLiteral("NextPage"));
        hover(page.NextButton(), false);
        QCOMPARE(iconImage(page.NextButton()), picture(":/MainBtn/NextPage1", QSize(40, 40)));

        QSignalSpy prev(&page, &Note_BottomToolbarWidget::Signal_Prev);
        QSignalSpy list(&page, &Note_BottomToolbarWidget::Signal_PageList);
        // click() does nothing on a disabled button, so this relies on the button having been
        // enabled again above.
        page.PrevButton()->click();
        page.PageListButton()->click();
        QCOMPARE(prev.size(), 1);
        QCOMPARE(list.size(), 1);
    }
};

QTEST_MAIN(TestDockedBars)

#include "tst_docked_bars.moc"
