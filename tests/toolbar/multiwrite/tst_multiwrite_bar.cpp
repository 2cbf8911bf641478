// A writer bar on its own: its tool and colour buttons, the signals they send,
// its pictures and its scaling; and the writer-count page.

#include "toolbar/multiwrite/Note_MultiWrite.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"

#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Bar = Note_MultiWriteBtnsWidgetNew;

// Drives one writer bar through its buttons and setters and reads back the picture key, the state
// number, the checked flags and the signals. A fresh bar is built before each test and dropped
// after it, so no test sees the choices of another. Tools and colours are two separate choices,
// each with one checked button, and each colour button remembers its own colour. The last test
// uses the writer-count page instead of the bar.
class TestMultiWriteBar : public QObject
{
    Q_OBJECT

    QWidget parent;
    // The bar is a child of parent but owned here. It is declared after parent so that it is
    // destroyed first; otherwise parent would delete it and the pointer would delete it again.
    std::unique_ptr<Bar> bar;

    // Sends the hover event straight to the button, so no real pointer or shown window is needed.
    // sendEvent returns after delivery, and the new state can be read at once.
    void hover(QPushButton* b, QEvent::Type type)
    {
        QHoverEvent e(type, QPointF(5, 5), QPointF(-1, -1));
        QApplication::sendEvent(b, &e);
    }

private slots:
    void init()
    {
        parent.resize(800, 600);
        bar = std::make_unique<Bar>(&parent);
        bar->InitWidget(1.0, 3);
        bar->SetButtonDatas(QVector<QString>(200, QStringLiteral("hint")));
        // The position matters to the signal test, which expects points in the parent's
        // coordinates.
        bar->move(100, 500);
    }
    void cleanup() { bar.reset(); }

    void startsWithPenAndFirstColour()
    {
        QCOMPARE(bar->GetEvent_Kind(), 3);
        QCOMPARE(bar->GetCurColorIdx(), 0);
        QVERIFY(bar->button(Bar::Pen)->isChecked());
        QCOMPARE(bar->shownKey(Bar::Pen), QStringLiteral("FreePenChk"));
        // The state number picks the picture variant: 1 is unchecked, 2 hovered and 3 checked. The
        // key stays the same across them.
        QCOMPARE(bar->shownState(Bar::Pen), 3);
        QCOMPARE(bar->shownKey(Bar::Col1), QStringLiteral("ColorW"));
        QCOMPARE(bar->shownState(Bar::Col1), 3);
        QCOMPARE(bar->shownKey(Bar::Col2), QStringLiteral("ColorGn"));
        QCOMPARE(bar->shownKey(Bar::Col3), QStringLiteral("ColorOr"));
        QCOMPARE(bar->shownKey(Bar::Erase), QStringLiteral("FreeEraserChk"));
        QCOMPARE(bar->shownKey(Bar::Figure), QStringLiteral("FigureLineExt"));
        QVERIFY(!bar->button(Bar::Pen)->icon().isNull());
    }

    void colourButtonsKeepOneChecked()
    {
        QSignalSpy colour(bar.get(), &Bar::Signal_Color);
        bar->button(Bar::Col2)->click();
        QCOMPARE(colour.count(), 1);
        // The second argument tells whether the button was already checked before the press, which
        // is false on this first one. The third is the button's corner plus the bar's position,
        // 130 + 100 and 5 + 500.
        QCOMPARE(colour.last().at(0).toInt(), 3);
        QCOMPARE(colour.last().at(1).toBool(), false);
        QCOMPARE(colour.last().at(2).toPoint(), QPoint(100 + 130, 500 + 5));
        QVERIFY(bar->button(Bar::Col2)->isChecked());
        QVERIFY(!bar->button(Bar::Col1)->isChecked());
        QCOMPARE(bar->GetCurColorIdx(), 2);

        // The current colour pressed again stays checked and asks for the popup.
        bar->button(Bar::Col2)->click();
        QCOMPARE(colour.last().at(1).toBool(), true);
        QVERIFY(bar->button(Bar::Col2)->isChecked());
        QCOMPARE(bar->GetCurColorIdx(), 2);
    }

    void popupColourGoesToTheCheckedButton()
    {
        bar->SetColorBtnChecked(2);
        // The colour goes to whichever button is checked, so Col2 must be checked first. The
        // neighbours keep their keys.
        bar->OptColorBtn(12);
        QCOMPARE(bar->GetCurColorIdx(), 12);
        QCOMPARE(bar->shownKey(Bar::Col2), QStringLiteral("ColorR"));
        QCOMPARE(bar->shownState(Bar::Col2), 3);
        QCOMPARE(bar->shownKey(Bar::Col1), QStringLiteral("ColorW"));
        QCOMPARE(bar->shownKey(Bar::Col3), QStringLiteral("ColorOr"));
        // 15 is not accepted as a colour and leaves the current 12 in place.
        bar->OptColorBtn(15);
        QCOMPARE(bar->GetCurColorIdx(), 12);
        // The key stays with the button when the check moves on.
        bar->SetColorBtnChecked(1);
        QCOMPARE(bar->shownKey(Bar::Col2), QStringLiteral("ColorR"));
        QCOMPARE(bar->shownState(Bar::Col2), 1);
        // The current colour is read from the checked button, so moving the check back to Col1
        // brings back its 0.
        QCOMPARE(bar->GetCurColorIdx(), 0);
    }

    void toolButtonsSayWhetherTheyWereChecked_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("type");
        QTest::newRow("eraser") << int(Bar::Erase) << 2;
        QTest::newRow("figure") << int(Bar::Figure) << 3;
        QTest::newRow("pen") << int(Bar::Pen) << 1;
    }
    void toolButtonsSayWhetherTheyWereChecked()
    {
        QFETCH(int, which);
        QFETCH(int, type);
        const auto b = Bar::Button(which);
        QSignalSpy pen(bar.get(), &Bar::Signal_Pen);
        QSignalSpy eraser(bar.get(), &Bar::Signal_Eraser);
        QSignalSpy figure(bar.get(), &Bar::Signal_Figure);
        // All three spies exist before the first click, so the final count also catches a signal
        // sent by the wrong tool.
        QSignalSpy& spy = type == 1 ? pen : type == 2 ? eraser : figure;
        // Read before the click, since the click changes it. The pen starts checked and reports
        // true at once, while the eraser and the figure report false first.
        const bool startsChecked = bar->button(b)->isChecked();
        bar->button(b)->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(1).toBool(), startsChecked);
        bar->button(b)->click();
        QCOMPARE(spy.last().at(1).toBool(), true);
        QVERIFY(bar->button(b)->isChecked());
        QCOMPARE(pen.count() + eraser.count() + figure.count(), 2);
        for (Bar::Button other : {Bar::Pen, Bar::Erase, Bar::Figure})
            if (other != b)
                QVERIFY(!bar->button(other)->isChecked());
        // Changing the tool leaves the colour choice alone.
        QVERIFY(bar->button(Bar::Col1)->isChecked());
    }

    void typesShowOnTheirButtons()
    {
        bar->SetFigureType(13);
        QCOMPARE(bar->shownKey(Bar::Figure), QStringLiteral("FigureSmartExt"));
        // 14 is refused, so both the stored type and the picture stay at 13.
        bar->SetFigureType(14);
        QCOMPARE(bar->GetFigureType(), 13);
        QCOMPARE(bar->shownKey(Bar::Figure), QStringLiteral("FigureSmartExt"));
        bar->SetEraseType(1);
        // 2 selects the eraser. Its type was set while it was unchecked and shows up now with
        // state 3.
        bar->SetBtnChecked(2);
        QCOMPARE(bar->shownKey(Bar::Erase), QStringLiteral("AreaEraserChk"));
        QCOMPARE(bar->shownState(Bar::Erase), 3);
        QCOMPARE(bar->shownKey(Bar::Figure), QStringLiteral("FigureSmartExt"));
        QCOMPARE(bar->shownState(Bar::Figure), 1);
    }

    void hoverPaintsOnlyUncheckedButtons()
    {
        hover(bar->button(Bar::Pen), QEvent::HoverEnter);
        // A checked button keeps state 3 under the pointer; only an unchecked one goes from 1 to 2
        // and back.
        QCOMPARE(bar->shownState(Bar::Pen), 3);
        hover(bar->button(Bar::Figure), QEvent::HoverEnter);
        QCOMPARE(bar->shownState(Bar::Figure), 2);
        hover(bar->button(Bar::Figure), QEvent::HoverLeave);
        QCOMPARE(bar->shownState(Bar::Figure), 1);
        hover(bar->button(Bar::Col3), QEvent::HoverEnter);
        QCOMPARE(bar->shownKey(Bar::Col3), QStringLiteral("ColorOr"));
        QCOMPARE(bar->shownState(Bar::Col3), 2);
    }

    void scalesWithTheRatio()
    {
        Bar big(&parent);
        big.InitWidget(1.25, 1);
        // Sizes are truncated: 50 * 1.25 = 62.5 gives 62. The last button ends at 268 + 50 = 318,
        // which leaves 7 pixels on the right against 6 above it.
        QCOMPARE(big.size(), QSize(325, 62));
        QCOMPARE(big.button(Bar::Pen)->size(), QSize(50, 50));
        QCOMPARE(big.button(Bar::Figure)->geometry(), QRect(268, 6, 50, 50));
    }

    void countPageSendsTheWriterCount()
    {
        Note_MultiWrite page;
        page.resize(240, 600);
        page.InitWidget(1.0, QVector<QString>(40, QStringLiteral("text")), QStringLiteral("Sans"), 13);
        // A hidden widget gets its resize event only when it is shown, so the page must be visible
        // for the later resize to move the scroll area at once.
        page.show();
        QSignalSpy count(&page, &Note_MultiWrite::Signal_MultiWriteNum);
        // The buttons are found by object name, so renaming one makes findChild return null here.
        // The order 4, 2, 3 shows that the number comes from the button and not from counting
        // presses.
        page.findChild<QPushButton*>("Btn_Write4")->click();
        page.findChild<QPushButton*>("Btn_Write2")->click();
        page.findChild<QPushButton*>("Btn_Write3")->click();
        QCOMPARE(count.count(), 3);
        QCOMPARE(count.at(0).at(0).toInt(), 4);
        QCOMPARE(count.at(1).at(0).toInt(), 2);
        QCOMPARE(count.at(2).at(0).toInt(), 3);
        QCOMPARE(page.findChild<QPushButton*>("Btn_Write3")->geometry(), QRect(0, 42, 240, 40));
        page.resize(300, 700);
        // The area starts at 75 and takes the rest of the height: 700 - 75 = 625.
        QCOMPARE(page.findChild<QScrollArea*>("Scroll_Area")->geometry(), QRect(0, 75, 300, 625));
    }
};

// Widgets and their pictures need an application object, so this main creates one before the tests
// run.
QTEST_MAIN(TestMultiWriteBar)
#include "tst_multiwrite_bar.moc"
