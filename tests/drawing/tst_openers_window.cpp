// The drawing tools joined to the floating bar and the tool popups in the real
// main window: stored widths reach the pen popup, the undo button follows the
// undo list, and the bar's tool buttons select tools or place their popups.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestOpenersWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    Note_FloatingWidgetNew* bar() const { return w->FloatingWidgetNew; }
    QPushButton* button(FloatingLayout::Item item) const { return bar()->Button(item); }
    const ToolState& tools() const { return w->Draw().tools.state(); }
    Note_PenWidgetNew* penPopup() const { return w->PenWidgetNew[0]; }

    void hidePopups()
    {
        w->Widget_Clear(QString());
        for (QWidget* p : QVector<QWidget*>{w->PenWidgetNew[0], w->ColorWidgetNew[0], w->EraseWidgetNew[0],
                                            w->FigureWidgetNew[0]})
            QVERIFY(!p->isVisible());
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->resize(1280, 800);
        QVERIFY(bar());
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        bar()->move(100, 120);
        hidePopups();
        penPopup()->OptFreePen();
        bar()->SetBtnChecked(1, true);
    }

    void penChoiceShowsItsStoredWidth_data()
    {
        QTest::addColumn<int>("popupPen");
        QTest::addColumn<int>("barPenType");
        QTest::addColumn<int>("drawWidth");
        // Stored settings: free pen 4, brush 7, highlighter 9.
        QTest::newRow("free pen") << 1 << 1 << 4 + 1;
        QTest::newRow("brush") << 2 << 2 << 7 + 1;
        QTest::newRow("highlighter") << 3 << 3 << 9 + 6;
    }
    void penChoiceShowsItsStoredWidth()
    {
        QFETCH(int, popupPen);
        QFETCH(int, barPenType);
        QFETCH(int, drawWidth);
        w->Settings().setToolChoice(&ConfigInfo::FreePenWidth, 4);
        w->Settings().setToolChoice(&ConfigInfo::BrushPenWidth, 7);
        w->Settings().setToolChoice(&ConfigInfo::TransPenWidth, 9);
        w->Draw().tools.load(w->Config());
        bar()->SetPenType(popupPen == 1 ? 2 : 1);
        QSignalSpy widths(penPopup(), &Note_PenWidgetNew::Signal_setPenWidth);
        if (popupPen == 1)
            penPopup()->OptFreePen();
        else if (popupPen == 2)
            penPopup()->OptBrushPen();
        else
            penPopup()->OptTrans();
        const int stored = popupPen == 1 ? 4 : popupPen == 2 ? 7 : 9;
        QVERIFY(!widths.isEmpty());
        QCOMPARE(widths.last().at(0).toInt(), stored);
        QCOMPARE(widths.last().at(1).toInt(), 0);
        QCOMPARE(penPopup()->penWidth(), stored);
        QCOMPARE(bar()->GetPenType(), barPenType);
        QCOMPARE(tools().m_pen[0].width(), drawWidth);
        // Widths of the other pens are left alone.
        QCOMPARE(tools().m_inst_pen_width[0][ToolState::ptFree], 4);
        QCOMPARE(tools().m_inst_pen_width[0][ToolState::ptBrush], 7);
        QCOMPARE(tools().m_inst_pen_width[0][ToolState::ptTrans], 9);
    }

    void widthGoesToThePenThePopupShows()
    {
        penPopup()->OptBrushPen();
        const int freeWidth = tools().m_inst_pen_width[0][ToolState::ptFree];
        penPopup()->OptPenWidth(freeWidth == 5 ? 6 : 5);
        QCOMPARE(tools().m_inst_pen_width[0][ToolState::ptBrush], freeWidth == 5 ? 6 : 5);
        QCOMPARE(tools().m_inst_pen_width[0][ToolState::ptFree], freeWidth);
    }

    void figureChoiceShowsOnTheBar()
    {
        w->FigureWidgetNew[0]->OptEllipse();
        QCOMPARE(bar()->GetFigureType(), 6);
        w->FigureWidgetNew[0]->OptSmart();
        QCOMPARE(bar()->GetFigureType(), 13);
        QVERIFY(tools().m_bSmartShape);
        w->FigureWidgetNew[0]->OptLine();
        QCOMPARE(bar()->GetFigureType(), 1);
    }

    void undoButtonFollowsTheUndoList()
    {
        w->Settings().setBoardOption(&ConfigInfo::BasePage, 0);
        w->InitNewBoardNote(1);
        QVERIFY(!button(FloatingLayout::Undo)->isEnabled());
        w->MousePressOpt(0, 300, 200);
        QTest::qWait(12);
        w->MouseMoveOpt(0, 340, 230);
        QTest::qWait(12);
        w->MouseReleaseOpt(0, 380, 260);
        QVERIFY(button(FloatingLayout::Undo)->isEnabled());
        button(FloatingLayout::Undo)->click();
        QVERIFY(!button(FloatingLayout::Undo)->isEnabled());
        w->OptRedo();
        QVERIFY(button(FloatingLayout::Undo)->isEnabled());
        w->Board().markSaved();
    }

    void penButtonSelectsThenOpensThenCloses()
    {
        penPopup()->OptBrushPen();
        button(FloatingLayout::Erase)->click();
        QCOMPARE(tools().event_kind[0], int(ekAreaEraser));
        QVERIFY(bar()->isEraseBtnChecked());
        QVERIFY(!w->EraseWidgetNew[0]->isVisible());
        button(FloatingLayout::Erase)->click(); // on the selected eraser: its popup
        QVERIFY(w->EraseWidgetNew[0]->isVisible());
        QVERIFY(bar()->isEraseBtnChecked());

        // From the eraser: selects the pen the popup shows, opens nothing.
        button(FloatingLayout::Pen)->click();
        QCOMPARE(tools().event_kind[0], int(ekBrush));
        QVERIFY(bar()->isPenBtnChecked());
        QVERIFY(!penPopup()->isVisible());
        QVERIFY(!w->EraseWidgetNew[0]->isVisible());

        // On the selected pen: opens beside the bar, towards the window's middle.
        button(FloatingLayout::Pen)->click();
        QVERIFY(penPopup()->isVisible());
        QVERIFY(bar()->isPenBtnChecked());
        const QPoint btn = button(FloatingLayout::Pen)->mapTo(w.get(), QPoint(0, 0));
        const int B = int(40 * w->DpiRatio());
        const int G = int(10 * w->DpiRatio());
        QCOMPARE(penPopup()->pos(), QPoint(btn.x() + B + G, btn.y() + B / 2 - penPopup()->height() / 2));

        button(FloatingLayout::Pen)->click();
        QVERIFY(!penPopup()->isVisible());
        QCOMPARE(tools().event_kind[0], int(ekBrush));
    }

    void floatingBarOnTheRightOpensToTheLeft()
    {
        bar()->move(1000, 120);
        button(FloatingLayout::Figure)->click(); // selects
        QVERIFY(!w->FigureWidgetNew[0]->isVisible());
        button(FloatingLayout::Figure)->click(); // opens
        QWidget* popup = w->FigureWidgetNew[0];
        QVERIFY(popup->isVisible());
        const QPoint btn = button(FloatingLayout::Figure)->mapTo(w.get(), QPoint(0, 0));
        const int B = int(40 * w->DpiRatio());
        const int G = int(10 * w->DpiRatio());
        QCOMPARE(popup->pos(), QPoint(btn.x() - G - popup->width(), btn.y() + B / 2 - popup->height() / 2));
    }

    void placementByMenuLocation_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("py");
        QTest::addColumn<bool>("figure");
        QTest::addColumn<QPoint>("pos");
        // Popup 200 x 100; button, gap and figure edge from the window's ratio;
        // px -1 stands for the window's middle line.
        const int B = int(40 * w->DpiRatio());
        const int G = int(10 * w->DpiRatio());
        const int F = int(20 * w->DpiRatio());
        const int beside = 300 + B / 2 - 50;
        QTest::newRow("top") << 1 << 300 << 10 << false << QPoint(300 + B / 2 - 100, 10 + B + G);
        QTest::newRow("bottom") << 2 << 300 << 700 << false << QPoint(300 + B / 2 - 100, 700 - G - 100);
        QTest::newRow("left") << 3 << 0 << 300 << false << QPoint(B + G, beside);
        QTest::newRow("right") << 4 << 1200 << 300 << false << QPoint(1200 - G - 200, beside);
        QTest::newRow("right, clamped at the left edge") << 4 << 50 << 300 << false << QPoint(0, beside);
        QTest::newRow("two bars, left one") << 6 << 0 << 300 << false << QPoint(B + G, beside);
        QTest::newRow("two bars, right one") << 6 << 1200 << 300 << false << QPoint(1200 - G - 200, beside);
        QTest::newRow("two bars, on the middle line") << 6 << -1 << 300 << false << QPoint(0, 0);
        QTest::newRow("figure keeps clear of the edge") << 4 << 50 << 300 << true << QPoint(F, beside);
        QTest::newRow("undefined location, figure") << 9 << 300 << 300 << true << QPoint(F, 0);
    }
    void placementByMenuLocation()
    {
        QFETCH(int, location);
        QFETCH(int, px);
        QFETCH(int, py);
        QFETCH(bool, figure);
        QFETCH(QPoint, pos);
        if (px == -1)
            px = w->width() / 2;
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, location);
        QWidget* popup = figure ? static_cast<QWidget*>(w->FigureWidgetNew[0]) : penPopup();
        popup->resize(200, 100);
        // A press on the button of the tool in use unchecks it before the
        // opener runs: the opener then opens or closes the popup.
        auto press = [&] {
            w->Draw().tools.setKind(0, figure ? ekLine : ekFree);
            for (Note_HorizontalWidget* docked : {w->HorizontalWidget, w->HorizontalWidget2})
                docked->SetBtnChecked(figure ? 1 : 2, true);
            bar()->SetBtnChecked(figure ? 5 : 1, true);
            if (figure)
                w->OptNewFigure(px, py);
            else
                w->OptNewPen(px, py);
        };
        press();
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->geometry(), QRect(pos, QSize(200, 100)));
        press();
        QVERIFY(!popup->isVisible());
    }

    void colourWhileErasingSwitchesToThePen()
    {
        button(FloatingLayout::Erase)->click();
        QCOMPARE(tools().event_kind[0], int(ekAreaEraser));
        const int index2 = tools().m_colorBtnIndex[1];
        const int index1 = tools().m_colorBtnIndex[0];
        button(FloatingLayout::Col2)->click();
        QCOMPARE(tools().m_pencolor.rgb(), ToolState::paletteColor(index2).rgb());
        QCOMPARE(tools().event_kind[0], int(ekFree));
        QVERIFY(bar()->isPenBtnChecked());
        QVERIFY(!w->ColorWidgetNew[0]->isVisible());

        // The selected colour button opens the popup; a colour chosen there
        // belongs to that button, not to the first.
        button(FloatingLayout::Col2)->click();
        QVERIFY(w->ColorWidgetNew[0]->isVisible());
        const int other = index2 == 12 ? 11 : 12;
        w->ColorWidgetNew[0]->colorButton(other)->click();
        QCOMPARE(tools().m_colorBtnIndex[1], other);
        QCOMPARE(tools().m_colorBtnIndex[0], index1);
        w->Widget_Clear(QString());
    }

    void widgetClearKeepsTheNamedPopupOfThatInstance()
    {
        for (int i : {0, 2}) {
            w->PenWidgetNew[i]->show();
            w->ColorWidgetNew[i]->show();
            w->EraseWidgetNew[i]->show();
        }
        w->Widget_Clear(QStringLiteral("ColorWidgetNew"), 0, 2);
        QVERIFY(!w->PenWidgetNew[2]->isVisible());
        QVERIFY(!w->EraseWidgetNew[2]->isVisible());
        QVERIFY(w->ColorWidgetNew[2]->isVisible());
        QVERIFY(w->PenWidgetNew[0]->isVisible()); // another instance
        w->Widget_Clear(QStringLiteral("PenWidgetNew"));
        QVERIFY(w->PenWidgetNew[0]->isVisible());
        QVERIFY(!w->ColorWidgetNew[0]->isVisible());
        QVERIFY(!w->EraseWidgetNew[0]->isVisible());
        w->Widget_Clear(QString(), 0, 2);
        w->Widget_Clear(QString());
        QVERIFY(!w->ColorWidgetNew[2]->isVisible());
        QVERIFY(!w->PenWidgetNew[0]->isVisible());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestOpenersWindow)

#include "tst_openers_window.moc"
