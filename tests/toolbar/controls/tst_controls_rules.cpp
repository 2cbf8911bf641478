// Switch geometry and number-picker arithmetic, without widgets.

#include "toolbar/controls/NumberPickerRules.h"
#include "toolbar/controls/SwitchGeometry.h"

#include <QtTest>

namespace R = NumberPickerRules;

// Feeds fixed numbers to the plain functions behind the switch and the number picker and compares
// the rectangles, colours and values they return. No widget is made and no slot leaves anything
// behind for another, so each can run alone. The two slots with a _data partner run once for each
// row of that partner's table, and the others hold their numbers inline.
class TestControlsRules : public QObject
{
    Q_OBJECT

private slots:
    void switchSizeHint_data()
    {
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("size");
        QTest::newRow("ratio 1, no text") << 0 << 1.0 << QSize(48, 40);
        QTest::newRow("ratio 1.5, no text") << 0 << 1.5 << QSize(72, 60);
        QTest::newRow("ratio 1.25 truncates") << 3 << 1.25 << QSize(63, 50);
        // The text width is added to the 48 pixel base, 48 + 20 = 68, while the height stays at
        // 40.
        QTest::newRow("text widens") << 20 << 1.0 << QSize(68, 40);
    }
    void switchSizeHint()
    {
        QFETCH(int, textWidth);
        QFETCH(double, ratio);
        QFETCH(QSize, size);
        QCOMPARE(SwitchGeometry::SizeHint(textWidth, ratio), size);
    }

    void switchTrackAndThumb()
    {
        using namespace SwitchGeometry;
        const QRectF track = TrackRect(60, 1.0, false);
        QCOMPARE(track, QRectF(4, 10, 32, 20));
        QCOMPARE(ThumbRect(track, 1.0, 0).center(), QPointF(10, 20));
        QCOMPARE(ThumbRect(track, 1.0, kTravel).center(), QPointF(30, 20));
        // The thumb ends flush with the track: its centre at 30 plus half its width, 6, gives 36,
        // the same as 4 + 32.
        QCOMPARE(ThumbRect(track, 1.0, kTravel).right(), track.right());
        // A disabled thumb sits at the end its checked state names.
        QCOMPARE(DisabledThumbRect(track, 1.0, true).center(), QPointF(30, 20));
        QCOMPARE(DisabledThumbRect(track, 1.0, false).center(), QPointF(10, 20));
        QCOMPARE(ShadowOrigin(QPointF(10, 20), 1.0), QPointF(-2.5, 8.5));
        // Right to left: the track box stands at the right edge, the text left of it.
        QCOMPARE(TrackBox(100, 1.0, true).left(), 100 - 40.0);
        // The track takes 48 of the 100 pixels, so the text keeps 52, starting at 0 from right to
        // left and at 48 otherwise.
        QCOMPARE(TextRect(QRectF(0, 0, 100, 40), 1.0, true), QRectF(0, 0, 52, 40));
        QCOMPARE(TextRect(QRectF(0, 0, 100, 40), 1.0, false), QRectF(48, 0, 52, 40));
        QCOMPARE(TrackRect(60, 2.0, false), QRectF(8, 20, 64, 40));
    }

    void switchOpacity()
    {
        // 0.12 of 255 is 30.6, and the expected 30 shows that the fraction is dropped, not rounded
        // up.
        QCOMPARE(SwitchGeometry::WithOpacity(Qt::black, 0.12).alpha(), 30);
        QCOMPARE(SwitchGeometry::WithOpacity(Qt::white, 1.0).alpha(), 255);
    }

    void pickerRows()
    {
        const QVector<QRect> rows = R::Rows(76, 171);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[2], QRect(0, 73, 76, 24));
        // The rows stand 42 apart around the middle one at 73, so the first starts at 73 - 84 =
        // -11, above the widget's top edge.
        const int ys[] = {-11, 31, 73, 115, 157};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(rows[i].y(), ys[i]);
        QCOMPARE(R::Step(rows), 42);
        QCOMPARE(R::Shifted(rows, -5)[0].y(), -16);
    }

    void pickerCells_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QVector<int>>("rows");
        QTest::newRow("single value") << 1 << 1 << 1 << QVector<int>{2};
        QTest::newRow("at the minimum") << 1 << 1 << 10 << QVector<int>{2, 3, 4};
        QTest::newRow("one above the minimum") << 2 << 1 << 10 << QVector<int>{1, 2, 3, 4};
        QTest::newRow("middle") << 5 << 1 << 10 << QVector<int>{0, 1, 2, 3, 4};
        QTest::newRow("one below the maximum") << 9 << 1 << 10 << QVector<int>{0, 1, 2, 3};
        // The minimum does not hide the value or the rows below it: 1, 2 and 3 are shown although
        // the range starts at 5, while 0 and -1 are left out.
        QTest::newRow("value below a later range") << 1 << 5 << 10 << QVector<int>{2, 3, 4};
    }
    void pickerCells()
    {
        QFETCH(int, value);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QVector<int>, rows);
        QVector<int> got;
        for (const R::Cell& c : R::Cells(value, minimum, maximum)) {
            got.append(c.row);
            // Row 2 is the middle and holds the value itself, so for a value of 5 row 4 holds 7.
            QCOMPARE(c.number, value + c.row - 2);
        }
        QCOMPARE(got, rows);
        QCOMPARE(R::Cells(5, 1, 10)[2].colour, QColor(78, 165, 224));
        QCOMPARE(R::Cells(5, 1, 10)[0].colour, QColor(206, 230, 246));
    }

    void pickerDragAndTap()
    {
        // Dragging up by a full step of 42 raises the value by one and dragging down lowers it; 41
        // pixels are not enough.
        QCOMPARE(R::DragStep(-42, 42), 1);
        QCOMPARE(R::DragStep(-41, 42), 0);
        QCOMPARE(R::DragStep(42, 42), -1);
        // A step of 0 gives no movement, however long the drag is.
        QCOMPARE(R::DragStep(100, 0), 0);
        QCOMPARE(R::Stepped(10, 1, 1, 10), 10);
        QCOMPARE(R::Stepped(1, -1, 1, 10), 1);
        // From below the range a step up goes to the next number, 2, and does not jump to the
        // minimum of 5.
        QCOMPARE(R::Stepped(1, 1, 5, 10), 2);
        QCOMPARE(R::Stepped(4, -1, 1, 10), 3);
        // The axes are judged separately: 9 pixels on both is still a tap, 10 on either one is
        // not.
        QVERIFY(R::IsTap(QPoint(10, 10), QPoint(19, 1)));
        QVERIFY(!R::IsTap(QPoint(10, 10), QPoint(20, 10)));
        QVERIFY(!R::IsTap(QPoint(10, 10), QPoint(10, 0)));
        QCOMPARE(R::Typed(QStringLiteral("7"), 3, 1, 10), 7);
        QCOMPARE(R::Typed(QStringLiteral("11"), 3, 1, 10), 3);
        QCOMPARE(R::Typed(QStringLiteral(""), 3, 1, 10), 3);
        QCOMPARE(R::Typed(QStringLiteral("x"), 3, 1, 10), 3);
    }
};

QTEST_GUILESS_MAIN(TestControlsRules)
#include "tst_controls_rules.moc"
