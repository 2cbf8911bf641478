// The language panel: its grid, captions from the index file, the check of
// the stored language and the click rules.

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "panels/language/LanguageGrid.h"
#include "panels/language/Note_LanguageWidget.h"
#include "tests/panels/PanelTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// A child of a panel by its object name.
template <class T = QWidget> T* part(const QWidget* panel, const char* name)
{
    // Searches all levels below the panel, so children inside the scroll area are found too.
    T* w = panel->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// Shares one folder of language files between the tests. It is filled once in initTestCase and
// only read afterwards, so the tests do not depend on their order.
class TestLanguagePanel : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The folder is a parameter so that a test can point the panel at a full set of languages, a
    // partial one or none.
    std::unique_ptr<Note_LanguageWidget> make(const QString& folder)
    {
        LanguageTexts texts = FullLengthTexts();
        texts.list(LangGroup::Menu)[LanguageTexts::indexOf(LangGroup::Menu, 817)] =
            QStringLiteral("Language");
        auto p = std::make_unique<Note_LanguageWidget>();
        p->setGeometry(0, 0, 335, 700);
        p->InitWidget(1.0, folder, texts.m_lang_menu, QStringLiteral("Segoe UI"), 0, 13);
        return p;
    }

private slots:
    // Qt Test runs this once before the other tests, so the files are there when the first panel
    // is made.
    void initTestCase()
    {
        QFile f(dir.filePath("LangIndex.lng"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Keys count from 1 while buttons count from 0: key 6 is the caption of button 5. The
        // first value is UTF-8 in quotes, and the quotes do not belong to the caption.
        f.write("[Language]\n1=\"\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4\"\n2=English\n6=Deutsch\n");
        // Every language is installed here.
        for (int i = 0; i < LanguageGrid::kCount; ++i) {
            // Opening for writing creates the file; it stays empty, because its presence alone
            // marks the language as installed.
            QFile lng(dir.filePath(iUtil::GetLanguageType(i) + ".lng"));
            QVERIFY(lng.open(QIODevice::WriteOnly));
        }
    }

    // Only languages whose file is installed are offered, in table order and
    // without gaps.
    void offersOnlyInstalledLanguages()
    {
        QTemporaryDir two;
        // The index file is empty here, which shows that a language is offered because of its own
        // file and not because it has a caption.
        for (const char* name : {"LangIndex.lng", "ENU.lng", "DEU.lng"}) {
            QFile f(two.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        auto p = make(two.path());
        QStringList shown;
        // The panel is not shown in this test, so isVisible would be false for each button.
        // isHidden tells those the panel hid itself from those merely waiting for its show.
        for (QPushButton* b : p->buttons())
            if (!b->isHidden())
                shown << b->objectName();
        QCOMPARE(shown, QStringList({"Btn_ENG", "Btn_DEU"}));
        const LanguageGrid::Grid g = LanguageGrid::grid(1.0, 335);
        QCOMPARE(part<QPushButton>(p.get(), "Btn_ENG")->geometry(), g.cells[0]);
        // German has index 5 in the table but takes cell 1: cells go by the place among the
        // offered languages.
        QCOMPARE(part<QPushButton>(p.get(), "Btn_DEU")->geometry(), g.cells[1]);
        // One row of buttons needs far less than the panel's 700; the full set needs 720.
        QVERIFY(part<QWidget>(p.get(), "scrollAreaWidgetContents")->height() < 700);
    }

    void gridAtDefaultWidth()
    {
        const LanguageGrid::Grid g = LanguageGrid::grid(1.0, 335);
        // 25 languages in 2 columns fill 12 rows and leave one over, hence 13 rows and a remainder
        // of 1.
        QCOMPARE(g.columns, 2);
        QCOMPARE(g.rows, 13);
        QCOMPARE(g.remainder, 1);
        // c = (335 - 45) / 2 = 145; rows 55 apart.
        QCOMPARE(g.cells[0], QRect(15, 0, 145, 40));
        QCOMPARE(g.cells[1], QRect(175, 0, 145, 40));
        // Cell 24 is in row 12, column 0: y is 12 * 55 = 660.
        QCOMPARE(g.cells[24], QRect(15, 660, 145, 40));
        // The margin of 22.5 is cut to 22 before it is used: (502 - 3 * 22) / 2 = 218 for the
        // width, and 60 + 22 = 82 for the second row.
        QCOMPARE(LanguageGrid::grid(1.5, 502).cells[2], QRect(22, 82, 218, 60));
        QCOMPARE(LanguageGrid::codes().indexOf("DEU"), 5);
        QCOMPARE(LanguageGrid::indexKey(24), QStringLiteral("25"));
    }

    void captionsFromTheIndexFile()
    {
        auto p = make(dir.path());
        QCOMPARE(p->buttons().size(), 25);
        QCOMPARE(p->buttons()[0]->text(), QString::fromUtf8("\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4"));
        QCOMPARE(p->buttons()[5]->text(), QStringLiteral("Deutsch"));
        QVERIFY(p->buttons()[7]->text().isEmpty()); // key missing
        QCOMPARE(part<QLabel>(p.get(), "label_Menu")->text(), QStringLiteral("Language"));
        QCOMPARE(part<QPushButton>(p.get(), "Btn_HEB")->geometry(), QRect(15, 660, 145, 40));
        QCOMPARE(part<QScrollArea>(p.get(), "Scroll_Area")->y(), 87);
        // The last row ends at 660 + 40 = 700, and 20 pixels follow it.
        QCOMPARE(part<QWidget>(p.get(), "scrollAreaWidgetContents")->height(), 700 + 20);

        // No file: empty captions, the buttons still report.
        auto bare = make(dir.filePath("missing"));
        QVERIFY(bare->buttons()[1]->text().isEmpty());
        QSignalSpy chosen(bare.get(), &Note_LanguageWidget::Signal_SetLanguage);
        bare->buttons()[1]->click();
        QCOMPARE(chosen.count(), 1);
    }

    void checkOnlyInRange_data()
    {
        QTest::addColumn<int>("index");
        // -1 stands for no button checked at all.
        QTest::addColumn<int>("checked");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("last") << 24 << 24;
        QTest::newRow("minus one") << -1 << -1;
        QTest::newRow("past the end") << 25 << -1;
    }
    void checkOnlyInRange()
    {
        QFETCH(int, index);
        QFETCH(int, checked);
        auto p = make(dir.path());
        // Checking another button first shows that an index out of range clears the old check and
        // does not just leave things alone. With -1 expected, no i in the loop matches, so each
        // button must be unchecked.
        p->BtnLangCheck(3);
        p->BtnLangCheck(index);
        for (int i = 0; i < 25; ++i)
            QCOMPARE(p->buttons()[i]->isChecked(), i == checked);
    }

    void clickRules()
    {
        auto p = make(dir.path());
        p->BtnLangCheck(1);
        // Made after the first check, so only the clicks below are counted.
        QSignalSpy chosen(p.get(), &Note_LanguageWidget::Signal_SetLanguage);
        // The checked language stays checked and reports nothing.
        p->buttons()[1]->click();
        // A checkable button normally turns itself off when clicked again, so the panel has to
        // keep the current language checked.
        QVERIFY(p->buttons()[1]->isChecked());
        QCOMPARE(chosen.count(), 0);
        // Another language is checked alone and reported once.
        part<QPushButton>(p.get(), "Btn_DEU")->click();
        QCOMPARE(chosen.count(), 1);
        // The signal carries the language's code, not its index.
        QCOMPARE(chosen.first().first().toString(), QStringLiteral("DEU"));
        for (int i = 0; i < 25; ++i)
            QCOMPARE(p->buttons()[i]->isChecked(), i == 5);
    }

    void hideScrollsToTheTop()
    {
        auto p = make(dir.path());
        p->show();
        QScrollBar* bar = part<QScrollArea>(p.get(), "Scroll_Area")->verticalScrollBar();
        // The contents are 720 high and the area starts at 87 in a panel of 700, so there is
        // something to scroll. The next check makes sure of it; otherwise the 0 after hiding would
        // prove nothing.
        bar->setValue(bar->maximum());
        QVERIFY(bar->value() > 0);
        p->hide();
        QCOMPARE(bar->value(), 0);
    }
};

QTEST_MAIN(TestLanguagePanel)
#include "tst_language_panel.moc"
