// Names the save choosers hand on and the sizes of the standard dialogs.

#include "core/util/DialogRules.h"

#include <QTest>

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row. Column names are strings looked up at run time, so a
// rename must reach addColumn, QFETCH and QTEST together.
class TestDialogRules : public QObject
{
    Q_OBJECT

private slots:
    void savedNameEndsWithItsKind_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("saved");
        QTest::newRow("typed bare") << "/home/u/Desktop/fractions"
                                    << ".qdk"
                                    << "/home/u/Desktop/fractions.qdk";
        QTest::newRow("typed with it") << "/home/u/fractions.qdk"
                                       << ".qdk"
                                       << "/home/u/fractions.qdk";
        // The suffix is matched without regard to case and the typed spelling is kept, so no .qdk
        // is added after .QDK.
        QTest::newRow("other case") << "/home/u/fractions.QDK"
                                    << ".qdk"
                                    << "/home/u/fractions.QDK";
        // A dot alone does not make a suffix: ".3 fractions" is kept as part of the name and .qdk
        // goes after it.
        QTest::newRow("dot in the name") << "/home/u/ch.3 fractions"
                                         << ".qdk"
                                         << "/home/u/ch.3 fractions.qdk";
        QTest::newRow("dot in a folder") << "/home/u.d/lesson"
                                         << ".pdf"
                                         << "/home/u.d/lesson.pdf";
        QTest::newRow("another kind's suffix") << "/tmp/lesson.qdk"
                                               << ".pdf"
                                               << "/tmp/lesson.qdk.pdf";
        // The typed dot is reused, giving lesson.png and not lesson..png.
        QTest::newRow("trailing dot") << "/tmp/lesson."
                                      << ".png"
                                      << "/tmp/lesson.png";
        // An empty path stays empty; adding the suffix would turn a cancelled chooser into a file
        // named .qdk.
        QTest::newRow("cancelled") << ""
                                   << ".qdk"
                                   << "";
    }
    void savedNameEndsWithItsKind()
    {
        QFETCH(QString, typed);
        QFETCH(QString, suffix);
        QTEST(dialogrules::withSuffix(typed, suffix), "saved");
    }

    void filterNamesItsSuffix_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("project") << "Quenda project file (*.qdk)"
                                 << ".qdk";
        QTest::newRow("first of two") << "Quenda project file (*.qdk *.qds)"
                                      << ".qdk";
        QTest::newRow("pdf") << "PDF Files (*.pdf)"
                             << ".pdf";
        // A bare * carries no suffix, so the result is empty.
        QTest::newRow("any file") << "All files (*)"
                                  << "";
    }
    void filterNamesItsSuffix()
    {
        QFETCH(QString, filter);
        QTEST(dialogrules::filterSuffix(filter), "suffix");
    }

    // As many lines of text as at 100 %, on the screen.
    void chooserGrowsWithItsText()
    {
        const QSize at100 = dialogrules::chooserSize(15, QSize(1920, 1050));
        const QSize at200 = dialogrules::chooserSize(30, QSize(3840, 2100));
        // Both arguments double, 15 to 30 and 1920x1050 to 3840x2100, so the size must double
        // exactly, with no allowance for rounding.
        QCOMPARE(at200, at100 * 2);
        QVERIFY(at100.width() >= 700 && at100.height() >= 500);
        const QSize small = dialogrules::chooserSize(30, QSize(1280, 700));
        // The bounds are nine tenths of the screen: 1280 * 0.9 = 1152 and 700 * 0.9 = 630.
        QVERIFY(small.width() <= 1152 && small.height() <= 630);
    }

    void messageBoxWrapsAtItsWidthOf100_data()
    {
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("beside");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("least");
        QTest::newRow("100 %: Qt's own") << 2000 << 80 << 1.0 << 1920 << 0;
        QTest::newRow("fits on one line") << 300 << 80 << 2.0 << 3840 << 0;
        // The text shares the box with what stands beside it: 840 + 160 = 1000.
        QTest::newRow("200 %, long") << 3000 << 160 << 2.0 << 3840 << 840;
        // Here the text needs less than the 840 of the row above, so its own width is the minimum.
        QTest::newRow("200 %, a little long") << 700 << 160 << 2.0 << 3840 << 700;
        // Half the screen is the bound now: 1280 / 2 - 160 = 480.
        QTest::newRow("200 % on a narrow screen") << 3000 << 160 << 2.0 << 1280 << 480;
        // The total stays at 1000 although the scale rises: 1000 - 240 = 760.
        QTest::newRow("300 %: Qt's hard limit") << 5000 << 240 << 3.0 << 5760 << 760;
    }
    void messageBoxWrapsAtItsWidthOf100()
    {
        QFETCH(int, text);
        QFETCH(int, beside);
        QFETCH(double, scale);
        QFETCH(int, screen);
        QTEST(dialogrules::messageTextMinimum(text, beside, scale, screen), "least");
    }
};

QTEST_APPLESS_MAIN(TestDialogRules)
#include "tst_dialog_rules.moc"
