// The page chooser: its layout, the range kept in order, and what its links
// report, including a number still being typed.

#include "core/language/LanguageTexts.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"
#include "panels/pagechooser/PageChooserLayout.h"
#include "toolbar/controls/Note_NumberPickerWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

// Checks the page chooser in two ways: its free layout functions on plain rectangles, and a real
// widget that is opened and then clicked. Opening passes the page count, the first and last page,
// the kind of choice and the kind of task; the closing signal hands back the answer with those two
// kinds. One widget made in initTestCase() serves all the tests, so each that uses it calls
// PopupShow() first to set its own state.
class TestPageChooser : public QObject
{
    Q_OBJECT

    QWidget m_window;
    Note_PageSelectWidget* m_chooser = nullptr;

    void clickOn(QWidget* label)
    {
        // A label's geometry is in its parent's coordinates, so its centre can be used as a point
        // in the chooser. The chooser gets the click itself and has to work out which link was
        // hit.
        QTest::mouseClick(m_chooser, Qt::LeftButton, Qt::NoModifier, label->geometry().center());
    }

private slots:
    void initTestCase()
    {
        m_window.resize(1280, 800);
        m_chooser = new Note_PageSelectWidget(&m_window);
        QVector<QString> common(10), import(40), save(30);
        common[LanguageTexts::indexOf(LangGroup::Common, 1)] = "OK";
        common[LanguageTexts::indexOf(LangGroup::Common, 2)] = "Cancel";
        import[LanguageTexts::indexOf(LangGroup::Import, 1408)] = "Pages";
        save[LanguageTexts::indexOf(LangGroup::SaveNote, 707)] = "Range";
        m_chooser->InitWidget(1.0, common, import, save, "DejaVu Sans", 13);
        QCOMPARE(m_chooser->label_Select->text(), QStringLiteral("OK"));
        QCOMPARE(m_chooser->label_Title->text(), QStringLiteral("Pages"));
        QCOMPARE(m_chooser->radio_Part->text(), QStringLiteral("Range"));
        m_window.show();
        m_chooser->show();
    }

    void answerGoesBackToItsAsker_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("asker");
        using pagechooser::Asker;
        QTest::newRow("import, chosen") << true << 1 << int(Asker::Import);
        QTest::newRow("export, chosen") << true << 2 << int(Asker::Export);
        QTest::newRow("import, cancelled") << false << 1 << int(Asker::None);
        QTest::newRow("export, cancelled") << false << 2 << int(Asker::None);
        // Kinds 1 and 2 have an asker. Any other kind gives None even when pages were chosen.
        QTest::newRow("unknown kind") << true << 3 << int(Asker::None);
        QTest::newRow("no kind") << true << 0 << int(Asker::None);
    }

    void answerGoesBackToItsAsker()
    {
        QFETCH(bool, chosen);
        QFETCH(int, type);
        QFETCH(int, asker);
        QCOMPARE(int(pagechooser::answerGoesTo(chosen, type)), asker);
    }

    void layoutTable()
    {
        using namespace pagechooser;
        const QRect area(100, 30, 400, 900);
        // A margin of 10 on each side turns x 100, width 400 into x 110, width 380. At 1.5 the
        // margin is 15 and the height 290 * 1.5 = 435, while the top stays at 300.
        QCOMPARE(popupRect(1.0, area, 1, 0), QRect(110, 300, 380, 290));
        QCOMPARE(popupRect(1.0, area, 2, 3), QRect(110, 300, 380, 375));
        QCOMPARE(popupRect(1.0, area, 2, 1), QRect(110, 300, 380, 180));
        QCOMPARE(popupRect(1.0, area, 7, 3), QRect(110, 300, 380, 100));
        QCOMPARE(popupRect(1.5, area, 1, 0), QRect(115, 300, 370, 435));
        const RangeBlock b = rangeBlock(1.0, 380, 60);
        QCOMPARE(b.pageEnd, QRect(280, 60, 80, 18));
        // The sign is centred both ways: (380 - 25) / 2 = 177.5 gives 178, and its middle, 152 +
        // 18 = 170, is that of the 144 high frame that starts at 98.
        QCOMPARE(b.tilde, QRect(178, 152, 25, 36));
        QCOMPARE(b.frameStart, QRect(20, 98, 80, 144));
        QCOMPARE(linksAfterRange(1.0, 380, 60).cancel, QRect(225, 252, 70, 20));
        QCOMPARE(linksAt(1.0, 380, 155).select, QRect(295, 155, 70, 20));
        QCOMPARE(radioRect(1.0, 380, 2), QRect(24, 87, 332, 24));
    }

    void exportGrowsForTheRange()
    {
        m_chooser->PopupShow(QRect(0, 0, 600, 900), 12, 1, 12, 2, 2);
        QCOMPARE(m_chooser->height(), 180);
        QVERIFY(m_chooser->radio_All->isChecked());
        // isVisibleTo() tells whether the picker would show with the chooser, whatever the state
        // of the window around it.
        QVERIFY(!m_chooser->pickerStart()->isVisibleTo(m_chooser));
        QCOMPARE(m_chooser->label_Select->geometry().y(), 155);

        QTest::mouseClick(m_chooser->radio_Part, Qt::LeftButton);
        // Choice 2 above was all pages; a click on the range button makes it 3, and the height
        // goes from 180 to 375 for the pickers.
        QCOMPARE(m_chooser->selectType(), 3);
        QCOMPARE(m_chooser->height(), 375);
        QVERIFY(m_chooser->pickerStart()->isVisibleTo(m_chooser));
        QCOMPARE(m_chooser->pickerEnd()->geometry(), m_chooser->frame_E->geometry());
        QCOMPARE(m_chooser->pickerEnd()->Maximum(), 12);

        QTest::mouseClick(m_chooser->radio_All, Qt::LeftButton);
        QCOMPARE(m_chooser->height(), 180);
        QVERIFY(!m_chooser->pickerEnd()->isVisibleTo(m_chooser));

        // Another kind of task: a small popup, the links left where they were.
        const QRect links = m_chooser->label_Select->geometry();
        m_chooser->PopupShow(QRect(0, 0, 600, 900), 12, 1, 12, 2, 5);
        QCOMPARE(m_chooser->height(), 100);
        QCOMPARE(m_chooser->label_Select->geometry(), links);
    }

    void rangeStaysInOrderAndLinksReport()
    {
        QSignalSpy closed(m_chooser, &Note_PageSelectWidget::Signal_PageSelectClosed);
        m_chooser->PopupShow(QRect(0, 0, 600, 900), 10, 3, 6, 0, 1);
        QVERIFY(!m_chooser->radio_Cur->isVisibleTo(m_chooser));
        QVERIFY(m_chooser->pickerStart()->isVisibleTo(m_chooser));
        m_chooser->NumberPickerSChanged(8); // beyond the last page
        // The last page is 6, so 8 is cut to 6, and the picker is set back to match. The other way
        // round, 2 is raised to the first page, now 6.
        QCOMPARE(m_chooser->curStart(), 6);
        QCOMPARE(m_chooser->pickerStart()->Value(), 6);
        m_chooser->NumberPickerEChanged(2); // before the first page
        QCOMPARE(m_chooser->curEnd(), 6);
        QCOMPARE(m_chooser->pickerEnd()->Value(), 6);
        m_chooser->NumberPickerSChanged(4);
        QCOMPARE(m_chooser->curStart(), 4);

        // A number typed into the end picker and not confirmed counts on OK.
        Note_NumberPickerWidget* end = m_chooser->pickerEnd();
        const QPoint middle = end->DrawnRows().at(2).center();
        // Press and release on the middle row open the edit field. The text 9 is never confirmed,
        // so OK must fetch it itself: the range reported is 4 to 9 and not 4 to 6.
        QTest::mousePress(end, Qt::LeftButton, Qt::NoModifier, middle);
        QTest::mouseRelease(end, Qt::LeftButton, Qt::NoModifier, middle);
        QVERIFY(end->EditField());
        end->EditField()->setText("9");
        clickOn(m_chooser->label_Select);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0), (QVariantList{true, 4, 9, 0, 1}));

        // Cancel reports no pages and keeps the kind and the choice.
        m_chooser->PopupShow(QRect(0, 0, 600, 900), 10, 2, 5, 3, 2);
        clickOn(m_chooser->label_Cancel);
        QCOMPARE(closed.count(), 2);
        QCOMPARE(closed.at(1), (QVariantList{false, 0, 0, 3, 2}));
        // Only the left button and only the links act.
        QTest::mouseClick(m_chooser, Qt::RightButton, Qt::NoModifier,
                          m_chooser->label_Select->geometry().center());
        QTest::mouseClick(m_chooser, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(closed.count(), 2);
    }
};

QTEST_MAIN(TestPageChooser)
#include "tst_pagechooser.moc"
