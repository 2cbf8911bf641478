/*
 * Checks the parts of iUtil that work on plain values: angles and rotations, rectangles and their
 * text form, time text, and the lookups of event kinds, mouse actions and board names. Qt Test
 * runs each private slot as a test; where a slot has a twin ending in _data, it runs once per row,
 * and QFETCH takes the columns by name. Expected values are exact, so they fix truncation and
 * fallback results as well as the ordinary ones. No GUI application is created.
 */
#include <QtTest>

#include "core/util/iUtil.h"

class TestUtil : public QObject
{
    Q_OBJECT
private slots:
    void getAngle_data();
    void getAngle();
    void rotatePoint_data();
    void rotatePoint();
    void rotatePointF();
    void centerPoint();
    void rotatedBoundRect_data();
    void rotatedBoundRect();
    void eventKinds();
    void mouseAction();
    void msecToTimeString_data();
    void msecToTimeString();
    void stringToRect_data();
    void stringToRect();
    void rectToString();
    void boardNames_data();
    void boardNames();
};

// With y growing downwards, the angle of p1 around p2 starts at 0 straight below and grows
// clockwise on the screen: left is 90, above 180, right 270.
void TestUtil::getAngle_data()
{
    QTest::addColumn<QPoint>("p1");
    QTest::addColumn<QPoint>("p2");
    QTest::addColumn<double>("angle");
    QTest::newRow("below") << QPoint(10, 20) << QPoint(10, 10) << 0.0;
    QTest::newRow("left") << QPoint(0, 10) << QPoint(10, 10) << 90.0;
    QTest::newRow("above") << QPoint(10, 0) << QPoint(10, 10) << 180.0;
    QTest::newRow("right") << QPoint(20, 10) << QPoint(10, 10) << 270.0;
}

void TestUtil::getAngle()
{
    QFETCH(QPoint, p1);
    QFETCH(QPoint, p2);
    QFETCH(double, angle);
    // The comparison of doubles is relative, so the row that expects 0.0 passes only on an exact
    // zero.
    QCOMPARE(iUtil::GetAngle(p1.x(), p1.y(), p2.x(), p2.y()), angle);
}

void TestUtil::rotatePoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPoint>("center");
    QTest::addColumn<QPoint>("result");
    QTest::newRow("quarter turn") << QPoint(10, 0) << 90.0 << QPoint(0, 0) << QPoint(0, 10);
    // The turned y is 1.414 and must be stored as 1.
    QTest::newRow("x truncates to 0") << QPoint(1, 1) << 45.0 << QPoint(0, 0) << QPoint(0, 1);
    // The offset from the centre is (10, 0); half a turn makes it (-10, 0), which lands on (0,
    // 10).
    QTest::newRow("about a centre") << QPoint(20, 10) << 180.0 << QPoint(10, 10) << QPoint(0, 10);
    QTest::newRow("no turn") << QPoint(-7, 3) << 0.0 << QPoint(5, 5) << QPoint(-7, 3);
}

void TestUtil::rotatePoint()
{
    QFETCH(QPoint, point);
    QFETCH(double, angle);
    QFETCH(QPoint, center);
    QFETCH(QPoint, result);
    QCOMPARE(iUtil::RotatePoint(point, angle, center), result);
}

void TestUtil::rotatePointF()
{
    const QPointF p = iUtil::RotatePointF(QPointF(10, 0), 90, QPointF(0, 0));
    // A cosine of 90 degrees in floating point is not exactly zero, so x gets an absolute
    // tolerance instead of a relative comparison.
    QVERIFY(qAbs(p.x()) < 1e-5);
    QCOMPARE(p.y(), double(10.0f));
    // results are single precision
    const QPointF q = iUtil::RotatePointF(QPointF(0.1, 0.2), 30, QPointF(0, 0));
    // Going through float changes nothing only if the value already fits a float.
    QCOMPARE(q.x(), double(float(q.x())));
    QCOMPARE(q.y(), double(float(q.y())));
}

void TestUtil::centerPoint()
{
    // The middle of -3 and 0 is -1.5, and -1 shows that it is cut towards zero, not rounded down
    // to -2.
    QCOMPARE(iUtil::GetCenterPoint(-3, 0, 0, 0), QPoint(-1, 0));
    QCOMPARE(iUtil::GetCenterPoint(0, 0, 11, 21), QPoint(5, 10));
    QCOMPARE(iUtil::Max(2, 3), 3);
    QCOMPARE(iUtil::Min(2, 3), 2);
    QCOMPARE(iUtil::DegreeToRadian(180), 3.141592653589793);
}

void TestUtil::rotatedBoundRect_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QRect>("edges"); // left, top, right, bottom stored as x, y, width, height
    QTest::newRow("no turn") << 0.0 << QRect(0, 0, 10, 20);
    // Exact geometry about the centre (5, 10) gives -5, 5, 15, 15. The row expects 4 for the top,
    // so a change in the helper's rounding shows here.
    QTest::newRow("quarter turn") << 90.0 << QRect(-5, 4, 15, 15);
}

void TestUtil::rotatedBoundRect()
{
    QFETCH(double, angle);
    QFETCH(QRect, edges);
    // The helper overwrites the four edges through the pointers, so each row starts from fresh
    // values.
    int left = 0, top = 0, right = 10, bottom = 20;
    iUtil::GetRotatedBoundRect(&left, &top, &right, &bottom, angle);
    QCOMPARE(left, edges.x());
    QCOMPARE(top, edges.y());
    QCOMPARE(right, edges.width());
    QCOMPARE(bottom, edges.height());
}

void TestUtil::eventKinds()
{
    QCOMPARE(iUtil::GetEventKind("ekDotLine"), 39);
    QCOMPARE(iUtil::GetEventKind(""), 3);
    QCOMPARE(iUtil::GetEventKind("ekZoomFix1"), 18);
    QCOMPARE(iUtil::CheckEventKind(40), 40);
    // Numbers that are not accepted become 3, the same value the empty name gives above.
    QCOMPARE(iUtil::CheckEventKind(42), 3);
    QCOMPARE(iUtil::CheckEventKind(-1), 3);
}

void TestUtil::mouseAction()
{
    QCOMPARE(iUtil::GetMouseAction(1), 1);
    QCOMPARE(iUtil::GetMouseAction(3), 3);
    QCOMPARE(iUtil::GetMouseAction(0), 0);
    QCOMPARE(iUtil::GetMouseAction(4), 0);
}

void TestUtil::msecToTimeString_data()
{
    QTest::addColumn<int>("msec");
    QTest::addColumn<QString>("text");
    // 3723004 is 3600000 + 120000 + 3000 + 4. The milliseconds are not padded, so ".4" means 4 ms.
    QTest::newRow("worked example") << 3723004 << "01:02:03.4";
    QTest::newRow("wraps at midnight") << 86400000 << "00:00:00.0";
    QTest::newRow("three digit ms") << 59999 << "00:00:59.999";
}

void TestUtil::msecToTimeString()
{
    QFETCH(int, msec);
    QFETCH(QString, text);
    QCOMPARE(iUtil::MsecToTimeString(msec), text);
}

void TestUtil::stringToRect_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("padded") << " 1/2/3/4 " << QRect(1, 2, 3, 4);
    QTest::newRow("negative") << "-5/-6/7/8" << QRect(-5, -6, 7, 8);
    // A wrong number of parts empties the whole rectangle, while a part that is no number only
    // turns into 0.
    QTest::newRow("three parts") << "1/2/3" << QRect(0, 0, 0, 0);
    QTest::newRow("five parts") << "1/2/3/4/5" << QRect(0, 0, 0, 0);
    QTest::newRow("not a number") << "1/x/3/4" << QRect(1, 0, 3, 4);
    // The empty part still counts as one of the four, so splitting must not drop it.
    QTest::newRow("empty part") << "1//3/4" << QRect(1, 0, 3, 4);
    QTest::newRow("empty") << "" << QRect(0, 0, 0, 0);
}

void TestUtil::stringToRect()
{
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    QCOMPARE(iUtil::StringToRect(text), rect);
}

void TestUtil::rectToString()
{
    // The last two numbers are width and height, not the right and bottom edges.
    QCOMPARE(iUtil::RectToString(QRect(-1, 2, 30, 40)), QString("-1/2/30/40"));
    QCOMPARE(iUtil::StringToRect(iUtil::RectToString(QRect(5, 6, 7, 8))), QRect(5, 6, 7, 8));
}

void TestUtil::boardNames_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("board");
    QTest::newRow("black") << "black"
                           << "DarkblackBoard";
    // Matching is case sensitive: the capital letter misses "black" and gets the same board as an
    // unknown colour.
    QTest::newRow("capital Black") << "Black"
                                   << "WhiteBoard";
    QTest::newRow("chalk") << "chalkboard color"
                           << "ChalkBoard";
    QTest::newRow("teal") << "teal"
                          << "TealBoard";
    QTest::newRow("unknown") << "pink"
                             << "WhiteBoard";
}

void TestUtil::boardNames()
{
    QFETCH(QString, color);
    QFETCH(QString, board);
    QCOMPARE(iUtil::GetBoardNameFromColor(color), board);
}

QTEST_GUILESS_MAIN(TestUtil)
#include "tst_util.moc"
