// Where a tool popup opens beside its bar button, per bar location, and the
// left edge that keeps it off the window's edge.

#include "drawing/PopupPlace.h"

#include <QtTest>

class TestPopupPlace : public QObject
{
    Q_OBJECT

private slots:
    void placeBesideTheButton_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<QPoint>("button");
        QTest::addColumn<int>("floatingCentre");
        QTest::addColumn<int>("minX");
        QTest::addColumn<QPoint>("at");
        // Button 40 square, gap 10, popup 200 x 100, window 1000 wide.
        QTest::newRow("top bar: under, centred") << 1 << QPoint(300, 0) << 0 << 0 << QPoint(220, 50);
        QTest::newRow("bottom bar: over, centred") << 2 << QPoint(300, 700) << 0 << 0 << QPoint(220, 590);
        QTest::newRow("left bar: right of it") << 3 << QPoint(0, 300) << 0 << 0 << QPoint(50, 270);
        QTest::newRow("right bar: left of it") << 4 << QPoint(960, 300) << 0 << 0 << QPoint(750, 270);
        QTest::newRow("floating bar left of middle") << 5 << QPoint(100, 300) << 120 << 0 << QPoint(150, 270);
        QTest::newRow("floating bar at the middle") << 5 << QPoint(480, 300) << 500 << 0 << QPoint(530, 270);
        QTest::newRow("floating bar right of middle") << 5 << QPoint(800, 300) << 820 << 0 << QPoint(590, 270);
        QTest::newRow("middle bar, button left") << 6 << QPoint(300, 300) << 0 << 0 << QPoint(350, 270);
        QTest::newRow("middle bar, button right") << 6 << QPoint(700, 300) << 0 << 0 << QPoint(490, 270);
        QTest::newRow("middle bar, button at the middle") << 6 << QPoint(500, 300) << 0 << 0 << QPoint(0, 0);
        QTest::newRow("unknown location") << 0 << QPoint(300, 300) << 0 << 0 << QPoint(0, 0);
        QTest::newRow("top bar at the left edge, kept on") << 1 << QPoint(10, 0) << 0 << 0 << QPoint(0, 50);
        QTest::newRow("kept right of the figure margin") << 1 << QPoint(10, 0) << 0 << 20 << QPoint(20, 50);
        QTest::newRow("right bar, margin not reached") << 4 << QPoint(960, 300) << 0 << 20 << QPoint(750, 270);
    }
    void placeBesideTheButton()
    {
        QFETCH(int, location);
        QFETCH(QPoint, button);
        QFETCH(int, floatingCentre);
        QFETCH(int, minX);
        QFETCH(QPoint, at);
        popupplace::Bar bar;
        bar.location = location;
        bar.button = button;
        bar.windowWidth = 1000;
        bar.floatingCentre = floatingCentre;
        QCOMPARE(popupplace::place(bar, QSize(200, 100), minX), at);
    }

    // The button and gap sizes follow the screen's scale.
    void scaledButtonAndGap()
    {
        popupplace::Bar bar;
        bar.location = 1;
        bar.button = QPoint(300, 0);
        bar.buttonSize = 80;
        bar.gap = 20;
        bar.windowWidth = 2000;
        QCOMPARE(popupplace::place(bar, QSize(200, 100), 0), QPoint(240, 100));
    }
};

QTEST_APPLESS_MAIN(TestPopupPlace)
#include "tst_popup_place.moc"
