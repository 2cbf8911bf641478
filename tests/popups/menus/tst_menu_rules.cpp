// The window-free rules of the zoom, context, redo and page popups and the
// move handle's pictures.

#include "popups/menus/ContextBarRules.h"
#include "popups/menus/MenuPlacement.h"
#include "popups/menus/MoveClosePictures.h"
#include "popups/menus/ZoomFixCap.h"

#include <QtTest>

class TestMenuRules : public QObject
{
    Q_OBJECT

private slots:
    void zoomCap_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("fix2");
        QTest::addColumn<bool>("fix3");
        QTest::addColumn<bool>("fix4");
        QTest::newRow("none") << 0 << true << true << true;
        QTest::newRow("2") << 2 << false << false << false;
        QTest::newRow("3") << 3 << true << false << false;
        QTest::newRow("4") << 4 << true << true << false;
        QTest::newRow("other") << 7 << true << true << true;
        QTest::newRow("negative") << -1 << true << true << true;
    }
    void zoomCap()
    {
        QFETCH(int, level);
        const ZoomFixCap::Enabled e = ZoomFixCap::enabledFor(level);
        QTEST(e.fix2, "fix2");
        QTEST(e.fix3, "fix3");
        QTEST(e.fix4, "fix4");
    }

    void contextBarWidth()
    {
        // Ratio 1.0: paste bar ends with Paste at x 50, object bar with Delete at 90.
        QCOMPARE(ContextBarRules::barWidth(QRect(50, 5, 40, 40), 1.0), 94);
        QCOMPARE(ContextBarRules::barWidth(QRect(90, 5, 40, 40), 1.0), 134);
        // Ratio 1.5: 75 + 59 + 7.5 and 135 + 59 + 7.5, truncated.
        QCOMPARE(ContextBarRules::barWidth(QRect(75, 7, 60, 60), 1.5), 141);
        QCOMPARE(ContextBarRules::barWidth(QRect(135, 7, 60, 60), 1.5), 201);
    }

    void redoBesideFloatingUndo()
    {
        const QSize redo(50, 50);
        // Bar in the right half: left of the undo button, by the gap and its width.
        QCOMPARE(MenuPlacement::redoBesideUndo(300, 100, true, 40, 10, redo), QPoint(240, 95));
        // Left half: right of the 40-pixel button, 10 pixels away.
        QCOMPARE(MenuPlacement::redoBesideUndo(300, 100, false, 40, 10, redo), QPoint(350, 95));
        // Never left of the window.
        QCOMPARE(MenuPlacement::redoBesideUndo(20, 100, true, 40, 10, redo), QPoint(0, 95));
    }

    void redoFollowsDockedPair()
    {
        const QSize redo(50, 50);
        // Beside the right bar, undo pressed on the left bar: to the right of it.
        QCOMPARE(MenuPlacement::redoForDockedPair(QPoint(900, 95), 20, 100, 500, 40, 10, redo),
                 QPoint(70, 95));
        // Beside the left bar, undo pressed on the right bar: to the left of it.
        QCOMPARE(MenuPlacement::redoForDockedPair(QPoint(70, 95), 950, 300, 500, 40, 10, redo),
                 QPoint(890, 295));
        // Same side: it stays.
        QCOMPARE(MenuPlacement::redoForDockedPair(QPoint(70, 95), 20, 300, 500, 40, 10, redo),
                 QPoint(70, 95));
    }

    void pagePopup_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("px");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("scroll");
        // Window 1200 x 800, popup 400 x 109 wide at first opening, B 40, G 10.
        QTest::newRow("top bar, below") << 1 << 500 << false << QRect(320, 650, 400, 109) << false;
        QTest::newRow("bottom bar, above") << 2 << 500 << false << QRect(320, 481, 400, 109) << false;
        QTest::newRow("cut at the left") << 2 << 100 << false << QRect(20, 481, 1160, 109) << true;
        QTest::newRow("cut at the right") << 2 << 1100 << false << QRect(20, 481, 1160, 109) << true;
        QTest::newRow("centred") << 5 << 0 << true << QRect(400, 345, 400, 109) << false;
    }
    void pagePopup()
    {
        QFETCH(int, location);
        QFETCH(int, px);
        QFETCH(bool, centred);
        const MenuPlacement::PagePopup p = MenuPlacement::pagePopup(
            location, px, 600, 40, 10, QSize(400, 109), 400, QSize(1200, 800), 1.0, centred);
        QTEST(p.geometry, "geometry");
        QTEST(p.mouseScroll, "scroll");
    }

    // Centred for the floating bar, the popup keeps clear of it: below it
    // where there is room, else above.
    void pagePopupClearsTheFloatingBar_data()
    {
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<int>("top");
        QTest::newRow("bar high") << QRect(500, 100, 106, 400) << 510;
        QTest::newRow("bar low") << QRect(500, 380, 106, 400) << 261;
        QTest::newRow("bar elsewhere") << QRect(50, 20, 106, 300) << 345;
    }
    void pagePopupClearsTheFloatingBar()
    {
        QFETCH(QRect, bar);
        QFETCH(int, top);
        const MenuPlacement::PagePopup p = MenuPlacement::pagePopup(5, 0, 0, 40, 10, QSize(400, 109), 400,
                                                                    QSize(1200, 800), 1.0, true, bar);
        QCOMPARE(p.geometry.top(), top);
        QCOMPARE(p.geometry.x(), 400);
        QVERIFY(!p.geometry.intersects(bar));
    }

    void pagePopupWiderThanWindow()
    {
        // The first width (891 at ratio 1.0) does not fit an 800-pixel window,
        // centred or not: both margins stay and the row scrolls.
        for (bool centred : {false, true}) {
            const MenuPlacement::PagePopup p = MenuPlacement::pagePopup(2, 380, 700, 40, 10, QSize(891, 109),
                                                                        891, QSize(800, 600), 1.0, centred);
            QCOMPARE(p.geometry.x(), 20);
            QCOMPARE(p.geometry.width(), 760);
            QVERIFY(p.mouseScroll);
        }
    }

    void handlePictures_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("close");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("hovered");
        QTest::newRow("0 move") << 0 << false << "FloatingMove1"
                                << "FloatingMove2";
        QTest::newRow("0 close") << 0 << true << "PTFloatingClose1"
                                 << "PTFloatingClose2";
        QTest::newRow("1 move") << 1 << false << "Move1"
                                << "Move2";
        QTest::newRow("1 close") << 1 << true << "MoveClose1"
                                 << "MoveClose2";
        QTest::newRow("2 close") << 2 << true << "MoveClose1"
                                 << "MoveClose2";
        QTest::newRow("3 none") << 3 << true << QString() << QString();
    }
    void handlePictures()
    {
        QFETCH(int, type);
        QFETCH(bool, close);
        QTEST(MoveClosePictures::picture(type, close, false), "normal");
        QTEST(MoveClosePictures::picture(type, close, true), "hovered");
    }

    void handleSheet()
    {
        QCOMPARE(MoveClosePictures::sheet(QStringLiteral("Move1")),
                 QStringLiteral("QLabel {border-image: url(:/Floating/Move1);}"));
        QVERIFY(MoveClosePictures::sheet(QString()).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestMenuRules)
#include "tst_menu_rules.moc"
