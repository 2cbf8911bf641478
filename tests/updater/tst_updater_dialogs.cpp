// The ask and notify dialogs: scaling, texts, right-to-left layout, the
// answers they report and the keys they ignore.

#include "updater/AskDlg.h"
#include "updater/Display.h"
#include "updater/NotifyDlg.h"
#include "updater/UpdateTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace renewel;

// Builds each dialog from fixed texts and parameters, looks its widgets up by object name and
// compares them with exact pixel sizes, strings and signal arguments. askParams() supplies the
// input wherever an ask dialog is opened, and initTestCase() pins the resolution the pixel numbers
// rest on. Since findChild() returns null for an unknown name, a widget renamed in a dialog has to
// be renamed here too.
class TestUpdaterDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void askLayout_data();
    void askLayout();
    void askAnswers();
    void dialogsStayOpen();
    void notifyDialog();
    void scaledRounding();

private:
    // Needs a loaded language, because text 13 is read here for the title. Only the pointer to the
    // texts is stored, so t must outlive the parameters; the tests declare it before the dialog
    // and it is therefore destroyed after it.
    static AskDlgParams askParams(const UpdateTexts* t)
    {
        AskDlgParams p;
        p.m_texts = t;
        p.productName = QStringLiteral("Vistrel");
        p.title = QStringLiteral("Vistrel ") + t->text(13);
        p.currentVersion = QStringLiteral("1.0");
        p.newVersion = QStringLiteral("2.0");
        return p;
    }
};

void TestUpdaterDialogs::initTestCase()
{
    // The sizes in askLayout() hold at 144 dpi, one and a half times the usual 96. When this check
    // fails Qt Test runs none of the test functions, so a wrong display setup gives one error and
    // not a series of odd sizes.
    QCOMPARE(display::screenDpi(), 144);
}

void TestUpdaterDialogs::askLayout_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("rtl");
    QTest::newRow("English") << "ENU" << false;
    QTest::newRow("Arabic") << "ARA" << true;
    QTest::newRow("Persian") << "FAR" << true;
}

void TestUpdaterDialogs::askLayout()
{
    QFETCH(QString, language);
    QFETCH(bool, rtl);
    UpdateTexts t;
    t.loadLanguage(language);
    AskDlg dlg(nullptr, askParams(&t));
    // A child widget counts as visible only while its window is shown, so the visibility checks
    // below need this call first.
    dlg.show();
    QCOMPARE(dlg.size(), QSize(930, 552));
    QCOMPARE(dlg.layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
    QVERIFY(dlg.styleSheet().isEmpty());
    QVERIFY(dlg.findChild<QWidget*>(QStringLiteral("frame"))
                ->styleSheet()
                .contains(QStringLiteral("radius: 15px")));
    QVERIFY(dlg.findChild<QLabel*>(QStringLiteral("labelProduct"))
                ->styleSheet()
                .contains(QStringLiteral("25pt")));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("labelCurrent"))->text(),
             t.text(14) + QStringLiteral(": 1.0"));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("labelDescExecute"))->text(),
             t.text(37).arg(QStringLiteral("Vistrel")));
    // Left-to-right languages put the colon in front of the description; right-to-left ones show
    // the bare text.
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("labelDescYes"))->text(),
             (rtl ? QString() : QStringLiteral(": ")) + t.text(19));

    for (const char* visible : {"labelProduct", "labelCurrent", "labelUpdated", "labelFound",
                                "labelDescExecute", "pushButtonYes", "pushButtonClose"})
        QVERIFY2(dlg.findChild<QWidget*>(QLatin1String(visible))->isVisible(), visible);
    for (const char* hidden : {"labelAsk", "pushButtonLater", "labelDescLater", "pushButtonBackground",
                               "labelDescBackground", "labelDescYes", "comboBoxLater"})
        QVERIFY2(!dlg.findChild<QWidget*>(QLatin1String(hidden))->isVisible(), hidden);
    const QRect yes = dlg.findChild<QWidget*>(QStringLiteral("pushButtonYes"))->geometry();
    QCOMPARE(yes, QRect(60, 400, 747, 66));
}

void TestUpdaterDialogs::askAnswers()
{
    UpdateTexts t;
    t.loadLanguage(QStringLiteral("ENU"));
    AskDlg dlg(nullptr, askParams(&t));
    QSignalSpy spy(&dlg, &AskDlg::AskClicked);
    // click() also works on buttons that are not on screen, so one dialog can report all four
    // answers in turn.
    dlg.findChild<QPushButton*>(QStringLiteral("pushButtonYes"))->click();
    dlg.findChild<QPushButton*>(QStringLiteral("pushButtonClose"))->click();
    dlg.findChild<QPushButton*>(QStringLiteral("pushButtonLater"))->click();
    dlg.findChild<QPushButton*>(QStringLiteral("pushButtonBackground"))->click();
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.at(0), (QVariantList{0, -1}));
    QCOMPARE(spy.at(1), (QVariantList{3, -1}));
    // Only the Later answer carries 0 as its second argument; the other three carry -1.
    QCOMPARE(spy.at(2), (QVariantList{2, 0}));
    QCOMPARE(spy.at(3), (QVariantList{1, -1}));
}

void TestUpdaterDialogs::dialogsStayOpen()
{
    UpdateTexts t;
    t.loadLanguage(QStringLiteral("ENU"));
    AskDlg ask(nullptr, askParams(&t));
    NotifyDlgParams np;
    np.m_texts = &t;
    NotifyDlg notify(nullptr, np);
    for (QDialog* d : {static_cast<QDialog*>(&ask), static_cast<QDialog*>(&notify)}) {
        d->show();
        QTest::keyClick(d, Qt::Key_Escape);
        QTest::keyClick(d, Qt::Key_Return);
        // close() returns false when the dialog refuses the close event, so neither the window
        // frame nor the keys above can dismiss it without an answer.
        QVERIFY(!d->close());
        QVERIFY(d->isVisible());
    }
}

void TestUpdaterDialogs::notifyDialog()
{
    UpdateTexts t;
    t.loadLanguage(QStringLiteral("ARA"));
    NotifyDlgParams p;
    p.m_texts = &t;
    p.productLine = QStringLiteral("Line Vistrel (for Linux)");
    p.currentVersion = QStringLiteral("1.0");
    p.newVersion = QStringLiteral("2.0");
    NotifyDlg dlg(nullptr, p);
    QCOMPARE(dlg.layoutDirection(), Qt::RightToLeft);
    QCOMPARE(dlg.windowTitle(), t.text(13));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("labelUpdated"))->text(),
             QStringLiteral("- ") + t.text(15) + QStringLiteral(": 2.0"));
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("pushButtonOK"));
    // Both halves are integer divisions, so odd widths can put a centred button one pixel off.
    QVERIFY(qAbs(ok->x() + ok->width() / 2 - dlg.width() / 2) <= 1);
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
    QSignalSpy spy(&dlg, &NotifyDlg::NotifyClicked);
    ok->click();
    QCOMPARE(spy.count(), 1);
}

void TestUpdaterDialogs::scaledRounding()
{
    // Fractions are cut off, not rounded: 17 * 1.25 = 21.25 gives 21, and 21 * 1.5 = 31.5 gives 31
    // where rounding to nearest would give 32.
    QCOMPARE(display::scaled(17, 1.25), 21);
    QCOMPARE(display::scaled(9, 1.25), 11);
    QCOMPARE(display::scaled(21, 1.5), 31);
    QVERIFY(display::svgPixmap(QStringLiteral(":/Button/Close"), QSize(52, 52)).size() == QSize(52, 52));
    QVERIFY(display::svgPixmap(QStringLiteral(":/Button/Missing"), QSize(52, 52)).isNull());
}

QTEST_MAIN(TestUpdaterDialogs)
#include "tst_updater_dialogs.moc"
