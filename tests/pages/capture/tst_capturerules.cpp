// What the captures decide without a window: refused sizes, files, board
// kinds, the whole-screen rectangle and the import order.

#include "pages/capture/CaptureRules.h"

#include <QtTest>

// Calls the functions in the capture namespace with fixed values and compares what they return.
// Everything they need is passed in, so the tests share no state and do not depend on their order.
// Where a slot has a partner ending in _data, the partner builds a table and the slot runs once
// for each row.
class TestCaptureRules : public QObject
{
    Q_OBJECT

private slots:
    // An area is refused only when both sides are 10 or less. A strip 8 wide and 200 high passes
    // on its height, and 10 x 10 against 11 x 11 marks the limit.
    void tooSmall_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("refused");
        QTest::newRow("click") << QRect(0, 0, 0, 0) << true;
        QTest::newRow("8 x 8") << QRect(5, 5, 8, 8) << true;
        QTest::newRow("10 x 10") << QRect(5, 5, 10, 10) << true;
        QTest::newRow("strip 8 x 200") << QRect(5, 5, 8, 200) << false;
        QTest::newRow("strip 300 x 5") << QRect(5, 5, 300, 5) << false;
        QTest::newRow("11 x 11") << QRect(0, 0, 11, 11) << false;
    }
    void tooSmall()
    {
        QFETCH(QRect, area);
        QFETCH(bool, refused);
        QCOMPARE(capture::tooSmall(area), refused);
    }

    void fileNames()
    {
        // The page capture name adds a slash of its own, so a folder that ends in one gives two;
        // the other two names add none.
        QCOMPARE(capture::pageCaptureFile("/w/", "17"), QString("/w//capture_17.png"));
        QCOMPARE(capture::screenCaptureFile("/w/", "17"), QString("/w/screen_17.png"));
        QCOMPARE(capture::camStillFile("/w/", "17"), QString("/w/CamCapture_17.png"));
        // A stamp that looks like a placeholder stays as it is.
        QCOMPARE(capture::screenCaptureFile("/w%1/", "%2"), QString("/w%1/screen_%2.png"));
    }

    void basePageKinds()
    {
        QCOMPARE(capture::basePageKind(0), QString("WhiteBoard"));
        QCOMPARE(capture::basePageKind(1), QString("BlackBoard"));
        QCOMPARE(capture::basePageKind(2), QString("ChalkBoard"));
        // Numbers on either side of 0 to 2 give an empty string, not a default board.
        QVERIFY(capture::basePageKind(3).isEmpty());
        QVERIFY(capture::basePageKind(-1).isEmpty());
    }

    void wholeScreenRect()
    {
        const QVector<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        // With true the given size wins, placed at the origin, and the screen index is ignored.
        QCOMPARE(capture::wholeScreenRect(true, 1600, 900, two, 1, 0), QRect(0, 0, 1600, 900));
        QCOMPARE(capture::wholeScreenRect(false, 1600, 900, two, 1, 0), two[1]);
        // Index 7 is past the two screens, so the last argument picks the screen instead; -1 falls
        // back the same way.
        QCOMPARE(capture::wholeScreenRect(false, 1600, 900, two, 7, 0), two[0]);
        QCOMPARE(capture::wholeScreenRect(false, 1600, 900, two, -1, 1), two[1]);
        // An empty screen list gives a null rectangle even when a size is passed.
        QVERIFY(capture::wholeScreenRect(true, 1600, 900, {}, 0, 0).isNull());
    }

    // The order matters to the window: the capture imported last is the one left selected.
    void importOrderWholeThenArea()
    {
        QCOMPARE(capture::importOrder({"w1", "w2"}, {"a1"}), QStringList({"w1", "w2", "a1"}));
    }

    void newestIsTakenBack_data()
    {
        const QDateTime t0(QDate(2024, 3, 1), QTime(9, 0, 0));
        QTest::addColumn<QVector<QDateTime>>("taken");
        QTest::addColumn<int>("newest");
        QTest::newRow("none") << QVector<QDateTime>{} << -1;
        QTest::newRow("one") << QVector<QDateTime>{t0} << 0;
        QTest::newRow("area after screens") << QVector<QDateTime>{t0, t0.addSecs(1), t0.addSecs(2)} << 2;
        QTest::newRow("screen newer than area") << QVector<QDateTime>{t0, t0.addSecs(5), t0.addSecs(2)} << 1;
        // On a tie the higher index wins: 3, 0, 3 seconds gives 2. The next row shows that the
        // last entry does not win merely by its place.
        QTest::newRow("equal times: the later") << QVector<QDateTime>{t0.addSecs(3), t0, t0.addSecs(3)} << 2;
        QTest::newRow("first newest") << QVector<QDateTime>{t0.addSecs(9), t0, t0.addSecs(3)} << 0;
    }
    void newestIsTakenBack()
    {
        QFETCH(QVector<QDateTime>, taken);
        QFETCH(int, newest);
        QCOMPARE(capture::newestIndex(taken), newest);
    }

    void pageBarHiddenFromLocationFive_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("top bar") << 0 << false;
        QTest::newRow("location 4") << 4 << false;
        QTest::newRow("location 5") << 5 << true;
        QTest::newRow("location 6") << 6 << true;
    }
    void pageBarHiddenFromLocationFive()
    {
        QFETCH(int, location);
        QFETCH(bool, hidden);
        QCOMPARE(capture::hidesPageBar(location), hidden);
    }
};

// Only core types such as QRect and QDateTime are used, so no display is needed.
QTEST_GUILESS_MAIN(TestCaptureRules)
#include "tst_capturerules.moc"
