// The developer tools without the window: the debug overlay's label places
// and texts, the event monitor's cells, the master-mode panel and the monitor.

#include "core/diagnostics/DebugOverlay.h"
#include "core/diagnostics/MonitorTables.h"
#include "mainwindow/diagnostics/widgets/MasterModedlg.h"
#include "mainwindow/diagnostics/widgets/MonitoringDlg.h"

#include <QCheckBox>
#include <QDial>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

// QVariant can hold these pointers only once they are declared as meta types. monitorWindow()
// needs that to take the views back out of the recorded signal arguments with
// value<QTableView*>().
Q_DECLARE_METATYPE(QTableView*)
Q_DECLARE_METATYPE(QCheckBox*)
Q_DECLARE_METATYPE(QRadioButton*)

class TestDiagnostics : public QObject
{
    Q_OBJECT

private slots:
    void pointerLabels_data()
    {
        // One row is one call of pointerLabelRect(). In the plain case the label sits 10 px right
        // of and below the point, so (500, 300) gives (510, 310), and the later rows change one
        // condition each.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("pointer");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<double>("r");
        QTest::addColumn<QRect>("expected");
        // Screen 1920 x 1080 throughout.
        QTest::newRow("pen 0 press, middle") << 1 << 0 << 500 << 300 << 1.0 << QRect(510, 310, 320, 30);
        // Pen 0 is pushed back inside the screen: 1820 + 10 + 320 would pass 1920, so x becomes
        // 1920 - 320 = 1600 while y keeps its offset.
        QTest::newRow("pen 0 press near the right edge")
            << 1 << 0 << 1820 << 300 << 1.0 << QRect(1600, 310, 320, 30);
        // The same limit downwards: 1050 + 10 + 30 is over 1080, so y becomes 1080 - 30 = 1050.
        QTest::newRow("pen 0 press near the bottom")
            << 1 << 0 << 500 << 1050 << 1.0 << QRect(510, 1050, 320, 30);
        // Negative coordinates end at (10, 10). Adding the offset alone would give (-30, 5),
        // partly off the screen.
        QTest::newRow("pen 0 press left of the window")
            << 1 << 0 << -40 << -5 << 1.0 << QRect(10, 10, 320, 30);
        // The other pens change sides instead of being pushed back: x = 1800 - 10 - 200 = 1590 and
        // y = 1060 - 10 - 30 = 1020, so the label stays clear of the point.
        QTest::newRow("pen 3 flips left and up")
            << 1 << 3 << 1800 << 1060 << 1.0 << QRect(1590, 1020, 200, 30);
        // For action 1 the ratio applies to the point, the offset and the size alike: 100 * 2 + 20
        // = 220, 50 * 2 + 20 = 120, and 200 x 30 becomes 400 x 60.
        QTest::newRow("press scales by the ratio") << 1 << 2 << 100 << 50 << 2.0 << QRect(220, 120, 400, 60);
        QTest::newRow("move does not scale") << 2 << 2 << 100 << 50 << 2.0 << QRect(110, 60, 200, 30);
        QTest::newRow("pointer 11 has no label") << 1 << 11 << 100 << 50 << 1.0 << QRect();
        // "No label" is expressed as a default QRect, here for an action without a place and above
        // for a pointer out of range.
        QTest::newRow("release is no place") << 3 << 0 << 100 << 50 << 1.0 << QRect();
    }
    void pointerLabels()
    {
        QFETCH(int, action);
        QFETCH(int, pointer);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(double, r);
        QFETCH(QRect, expected);
        QCOMPARE(debugoverlay::pointerLabelRect(action, pointer, x, y, 1920, 1080, r), expected);
    }

    void overlayTexts()
    {
        QCOMPARE(debugoverlay::logLine(QStringLiteral("MousePressOpt Call 5"), 3),
                 QStringLiteral("MousePressOpt Call 5, 3"));
        // shortText() names the pen it is given, while longText() takes no pen and writes "Pen 0".
        // Its msec value of 2.0 is shown without decimals.
        QCOMPARE(debugoverlay::shortText(4, 12, -3), QStringLiteral("Pen 4 : X=12, Y=-3"));
        QCOMPARE(debugoverlay::longText(1, 2, 2.0, 1), QStringLiteral("Pen 0 : X=1, Y=2, msec=2, Cnt=1"));
        // At ratio 1 the list ends 30 px from the right edge (850 + 320 = 1170) and 60 px from the
        // bottom (540 + 300 = 840).
        QCOMPARE(debugoverlay::logList1Rect(1200, 900, 1.0), QRect(850, 540, 320, 300));
        // At ratio 1.5 the gap below is 900 - 510 - 300 = 90, which is 60 * 1.5.
        QCOMPARE(debugoverlay::logList2Rect(1200, 900, 1.5), QRect(50, 510, 750, 300));
        QCOMPARE(debugoverlay::pointerColor(6), QColor(125, 0, 0, 255));
    }

    void monitorCells()
    {
        using namespace monitortables;
        // Column counts in the order of the Table values 0 to 5. A column added to a table has to
        // be counted here, and the row sizes checked below (23, 21 and 20) are found in this list
        // too.
        const int counts[] = {8, 23, 21, 10, 8, 20};
        for (int t = 0; t < 6; ++t)
            QCOMPARE(headers(Table(t)).size(), counts[t]);

        EventDetail ed;
        ed.PC = QColor(255, 0, 0);
        ed.AG = 12.5f;
        ed.B = QRect(1, 2, 3, 4);
        const QStringList edRow = row(ed);
        QCOMPARE(edRow.size(), 23);
        QCOMPARE(edRow.at(17), QStringLiteral("#ff0000"));
        // A rectangle takes four cells in the order x, y, width, height. The four different values
        // make a swapped pair show up.
        QCOMPARE(edRow.mid(13, 4), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(edRow.at(20), QStringLiteral("12.5"));

        UndoRedo ur;
        ur.MX = 12.5;
        ur.pMX = 10;
        ur.B = QRect(5, 0, 0, 0);
        ur.pB = QRect(7, 0, 0, 0);
        const QStringList urRow = row(ur);
        QCOMPARE(urRow.size(), 20);
        // A value and its earlier counterpart share one cell as "now(before)", so MX 12.5 with pMX
        // 10 reads 12.5(10). The rectangles are paired the same way, side by side.
        QCOMPARE(urRow.at(9), QStringLiteral("12.5(10)"));
        QCOMPARE(urRow.at(15), QStringLiteral("5(7)"));

        // The last record of a group shows the group's rectangle.
        RecEditEvent me;
        // The record's coordinate is cut, not rounded: 3.9 has to appear as 3.
        me.MX = 3.9;
        me.P = QRect(1, 1, 1, 1);
        me.GroupRect = QRect(9, 9, 9, 9);
        // GI equal to GT marks the last record, so cell 14 changes from the record's own 1 to the
        // group's 9. With GI back at 1 of 2 it is 1 again.
        me.GI = me.GT = 2;
        QStringList meRow = row(me);
        QCOMPARE(meRow.size(), 21);
        QCOMPARE(meRow.at(4), QStringLiteral("3"));
        QCOMPARE(meRow.at(14), QStringLiteral("9"));
        me.GI = 1;
        QCOMPARE(row(me).at(14), QStringLiteral("1"));

        ErasePoint ep;
        ep.B = QRect(4, 4, 4, 4);
        ep.GroupRect = QRect(8, 8, 8, 8);
        ep.GI = ep.GT = 1; // a group of one keeps its own rectangle
        QCOMPARE(row(ep).at(3), QStringLiteral("4"));

        // Numbers are written the C way whatever the locale.
        QLocale::setDefault(QLocale(QLocale::German));
        FP fp;
        fp.PS = 0.25f;
        QCOMPARE(row(fp).at(3), QStringLiteral("0.25"));
        // The default locale belongs to the whole process, so it is set back for the slots that
        // follow. Under the German one a locale-aware conversion would have written 0,25.
        QLocale::setDefault(QLocale::c());
    }

    void masterPanel()
    {
        QWidget parent;
        MasterModedlg dlg(&parent);
        // With a parent the panel is an embedded child and not a window of its own, so its
        // geometry is in the parent's coordinates.
        QVERIFY(!dlg.isWindow());
        dlg.InitDialog(1.5);
        const QPoint c = QGuiApplication::primaryScreen()->geometry().center();
        // The closed panel is 400 x 70 units times 1.5, centred across the screen and around half
        // the centre's height. For a centre of (399, 399) this gives x = 99 and y = int(199 -
        // 52.5) = 146; c.y() / 2 is an integer division.
        const QRect closed(int(c.x() - 300.0), int(c.y() / 2 - 52.5), 600, 105);
        QCOMPARE(dlg.geometry(), closed);
        // The button lies below the 70 unit strip and six rows of 36 units: 105 + 324 = 429.
        QCOMPARE(dlg.findChild<QPushButton*>("Btn_Monitor")->geometry().top(), int(70 * 1.5 + 6 * 36 * 1.5));

        // The children are looked up by object name, so renaming one in the dialog breaks this
        // lookup and not the build.
        auto* pass = dlg.findChild<QLineEdit*>("lineEdit_Pass");
        auto* ok = dlg.findChild<QPushButton*>("Btn_Pass");
        // Empty, incomplete and blank-padded input must all be refused, so the code is compared
        // exactly and without trimming. The field is emptied after each try, right or wrong.
        for (const QString& code : {QString(), QStringLiteral("9152"), QStringLiteral(" 9152.")}) {
            pass->setText(code);
            ok->click();
            QCOMPARE(dlg.height(), 105);
            QVERIFY(pass->text().isEmpty());
        }
        pass->setText(QStringLiteral("9152."));
        ok->click();
        // Opening keeps x and width and centres the new height of 510 around the same line, hence
        // 255 above it.
        QCOMPARE(dlg.geometry(), QRect(closed.x(), int(c.y() / 2 - 255.0), 600, 510));
        QVERIFY(pass->text().isEmpty());
        // Another code set as the setting replaces the default.
        dlg.SetPassCode(QStringLiteral("abc"));
        pass->setText(QStringLiteral("9152."));
        ok->click();
        // The panel was open until here, so a refused code must also leave it folded to its closed
        // height.
        QCOMPARE(dlg.height(), 105);

        QSignalSpy debug(&dlg, &MasterModedlg::Call_Debug);
        auto* label = dlg.findChild<QLabel*>("label_Debug");
        dlg.findChild<QPushButton*>("Btn_debug")->click();
        QCOMPARE(label->text(), QStringLiteral("Debug mode : ON"));
        dlg.findChild<QPushButton*>("Btn_debug")->click();
        QCOMPARE(label->text(), QStringLiteral("Debug mode : OFF"));
        // Both clicks have to be reported, and the arguments must agree with the label: true with
        // ON first, then false with OFF.
        QCOMPARE(debug.size(), 2);
        QCOMPARE(debug.at(0).at(0).toBool(), true);
        QCOMPARE(debug.at(1).at(0).toBool(), false);

        // The window's values arrive without a signal; the next click flips them.
        QSignalSpy interpolation(&dlg, &MasterModedlg::Call_Interpolation);
        dlg.SetInterpolation(false);
        QCOMPARE(dlg.findChild<QLabel*>("label_Interpolation")->text(),
                 QStringLiteral("Interpolation : OFF"));
        QVERIFY(interpolation.isEmpty());
        dlg.findChild<QPushButton*>("Btn_Interpolation")->click();
        QCOMPARE(interpolation.takeFirst().at(0).toBool(), true);

        QSignalSpy monitor(&dlg, &MasterModedlg::Signal_Monitor);
        dlg.findChild<QPushButton*>("Btn_Monitor")->click();
        QCOMPARE(monitor.size(), 1);
    }

    void monitorWindow()
    {
        // The run-time registration has to come before the spy is built, because QSignalSpy looks
        // up the signal's parameter types in its constructor.
        qRegisterMetaType<QTableView*>();
        qRegisterMetaType<QCheckBox*>();
        qRegisterMetaType<QRadioButton*>();
        MonitoringDlg dlg;
        QSignalSpy update(&dlg, &MonitoringDlg::Signal_Monitor);
        auto* dial = dlg.findChild<QDial*>("dial_Pen");
        dial->setValue(3);
        QCOMPARE(dlg.findChild<QLabel*>("label_Pen")->text(), QStringLiteral("Pen 3"));
        dlg.findChild<QPushButton*>("Btn_Update")->click();
        QCOMPARE(update.size(), 1);
        // Taking the record out empties the spy, so the wait after "Run" further down can only be
        // satisfied by a new signal.
        const QList<QVariant> args = update.takeFirst();
        QCOMPARE(args.size(), 15);
        // The pen chosen on the dial travels as the last of the 15 arguments. The views are passed
        // as the dialog's own pointers, in fixed positions.
        QCOMPARE(args.at(14).toInt(), 3);
        QCOMPARE(args.at(1).value<QTableView*>(), dlg.findChild<QTableView*>("tableView_ED"));
        QCOMPARE(args.at(2).value<QTableView*>(), dlg.findChild<QTableView*>("tableView_FP"));
        QVERIFY(!dlg.findChild<QPushButton*>("Btn_Remove")->isEnabled());

        // "Stop" while stopped does nothing; "Run" refreshes every 500 ms until
        // stopped or closed.
        dlg.findChild<QPushButton*>("Btn_Stop")->click();
        QVERIFY(!dlg.isRunning());
        dlg.findChild<QPushButton*>("Btn_Run")->click();
        QVERIFY(dlg.isRunning());
        // The macro runs the event loop while it waits, which the timer needs in order to fire.
        // The limit of 10 s is far above the 500 ms interval to allow for slow machines.
        QTRY_VERIFY_WITH_TIMEOUT(update.size() >= 1, 10000);
        dlg.show();
        dlg.close();
        // Closing must end the refresh at once, as no events are processed between close() and
        // this check.
        QVERIFY(!dlg.isRunning());
    }
};

// Widgets and the primary screen need a GUI application object, which this main function creates
// before the slots run.
QTEST_MAIN(TestDiagnostics)
#include "tst_diagnostics.moc"
