// The floating bar inside the main window on the offscreen platform: made and
// placed from the settings, and flung to the window's edges by the glide.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "tests/common/PrivateWorld.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// One main window serves all the tests, which run in the order they are declared.
// placedFromSettings() has to come first: it needs the bar where the settings put it, and later
// tests move it.
class TestBarInWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    Note_FloatingWidgetNew* bar() const { return w->FloatingWidgetNew; }

private slots:
    void initTestCase()
    {
        // Replaced before the window is made, so a message from the binding cannot open a box that
        // waits for an answer and hangs the run.
        PdfLibraryBinding::process().setMessageBox([](QWidget*, const QString&) {});
        w = std::make_unique<Note_MainDialog>(nullptr, false);
        w->resize(1280, 800);
        QVERIFY(bar());
    }
    void cleanupTestCase() { w.reset(); }

    void placedFromSettings()
    {
        QCOMPARE(w->Config().menu_location, 5);
        QVERIFY(bar()->isVisible());
        QCOMPARE(bar()->parentWidget(), w.get());
        QCOMPARE(bar()->pos(), QPoint(100, 120));
        QVERIFY(bar()->isPenBtnChecked());
        QVERIFY(bar()->isColorBtnChecked(1));
    }

    void pressOnTheBarDrawsNothing()
    {
        w->Notes().resetUndoHistory();
        // Between the buttons: the press belongs to the bar (it drags it), not the page.
        const QPoint p(bar()->width() / 2, 1);
        // At ratio 1 the bar is 106 wide, so x is 53, in the gap between the settings button,
        // which ends at 51, and the file settings button, which starts at 54.
        QTest::mousePress(bar(), Qt::LeftButton, Qt::NoModifier, p);
        for (int i = 1; i <= 3; ++i)
            QTest::mouseMove(bar(), p + QPoint(2 * i, 0));
        QTest::mouseRelease(bar(), Qt::LeftButton, Qt::NoModifier, p + QPoint(6, 0));
        QVERIFY(!w->Draw().undo.canUndo());
        bar()->move(100, 120);
    }

    void positionIsStoredWithTheSettings()
    {
        bar()->move(210, 140);
        w->SaveConfigData();
        // Reads the file back on its own, so the check covers what was written to disk and not the
        // window's copy.
        QSettings ini(w->Settings().paths().m_config_file, QSettings::IniFormat);
        QCOMPARE(ini.value("Position/floatingX").toInt(), 210);
        QCOMPARE(ini.value("Position/floatingY").toInt(), 140);
        bar()->move(100, 120);
    }

    void glide_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<bool>("left");
        QTest::newRow("to the left") << QPoint(400, 120) << QPoint(300, 90) << true;
        QTest::newRow("to the right") << QPoint(300, 120) << QPoint(400, 60) << false;
    }

    void glide()
    {
        QFETCH(QPoint, start);
        QFETCH(QPoint, end);
        QFETCH(bool, left);
        bar()->move(end);
        w->Slot_Animation_Move(start, end, 12.0);
        // The glide ends 2 pixels from the edge it heads for and keeps the height of the end
        // point. It needs the event loop, which the polling check below runs until the place is
        // reached or 2 seconds pass.
        const int x = left ? 2 : w->width() - bar()->width() - 2;
        QTRY_COMPARE_WITH_TIMEOUT(bar()->pos(), QPoint(x, end.y()), 2000);
    }

    void newGlideReplacesRunning()
    {
        bar()->move(500, 100);
        w->Slot_Animation_Move(QPoint(400, 100), QPoint(500, 100), 12.0); // right
        w->Slot_Animation_Move(QPoint(600, 100), QPoint(500, 100), 12.0); // left wins
        QTRY_COMPARE_WITH_TIMEOUT(bar()->pos(), QPoint(2, 100), 2000);
        // The wait is longer than the 250 ms a new bar reports as its glide duration, so a first
        // glide still running would have pulled the bar away by now.
        QTest::qWait(300);
        QCOMPARE(bar()->pos(), QPoint(2, 100));
    }

    void hiddenBarDoesNotGlide()
    {
        bar()->move(300, 100);
        bar()->hide();
        w->Slot_Animation_Move(QPoint(400, 100), QPoint(300, 100), 12.0);
        QTest::qWait(350);
        QCOMPARE(bar()->pos(), QPoint(300, 100));
        bar()->show();
    }
};

// Written out in place of Qt's test macro because the settings file has to be complete on disk
// before the window reads it. The private world is made before the application and destroyed after
// it. Exit code 2 means the file could not be opened.
int main(int argc, char** argv)
{
    // A private world with the floating menu location in its settings.
    PrivateWorld world;
    const QString folder = world.filePath("config/VISTREL/Vistrel");
    QDir().mkpath(folder);
    QFile config(folder + "/Config.ini");
    if (!config.open(QIODevice::WriteOnly))
        return 2;
    config.write(
        "[Option]\nMenuLocation=5\nDblFloatingMove=true\n[Position]\nfloatingX=100\nfloatingY=120\n");
    config.close();
    QApplication app(argc, argv);
    TestBarInWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_in_window.moc"
