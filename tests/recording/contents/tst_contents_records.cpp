// The contents records of a recording: the record of each kind, the stroke
// points, the erase and redraw records of edits, and their order in the files.

#include "ContentsFixture.h"

#include "recording/contents/ContentsEventFiles.h"
#include "recording/contents/ContentsRecords.h"

#include <QtTest>

namespace
{

// Builds a new ContentsRecordBuilder on each call, so a test can ask for both notes, or for
// objects and then points, without one run adding to another. The note argument is a position in
// keys: 0 gives the list for kNoteA and 1 the list for kNoteB. Kind, MP and id open each described
// record, followed by the B and N values.
QStringList records(const ContentsFixture& f, int note = 0, bool points = false,
                    const QStringList& keys = {kNoteA, kNoteB})
{
    ContentsRecordBuilder b(f.ev, keys);
    b.ObjectRearrange();
    QStringList out;
    for (const TO& t : points ? b.m_TOFPList[note] : b.m_TOList[note])
        out.append(describe(t));
    return out;
}

} // namespace

// Each test fills a ContentsFixture in memory and compares whole described records as strings. A
// changed field, an extra record or a different order therefore fails the test. The replay of the
// written files is tested separately.
class TestContentsRecords : public QObject
{
    Q_OBJECT

private slots:
    // The object is added as QRect(10, 20, 41, 21). The B values hold its two corners, so 10 + 41
    // = 51 and 20 + 21 = 41, while the N values keep x, y, width and height. Images carry
    // different closing numbers from lines.
    void recordOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mp");
        QTest::addColumn<QStringList>("expected");
        // Objects from before the recording: MP 1 and the snapshot geometry.
        QTest::newRow("image before")
            << int(ekImage) << -1 << QStringList{"14 1 7 | 10 20 51 41 | 10 20 41 21 | 0 0 0 3"};
        QTest::newRow("image during")
            << int(ekImage) << 12345 << QStringList{"14 12345 7 | 10 20 51 41 | 10 20 41 21 | 0 0 0 3"};
        // An MP of 0 comes out as 1, just as -1 does. Only an object with a time above that, such
        // as 900 in the next row, keeps its own.
        QTest::newRow("line") << int(ekLine) << 0
                              << QStringList{"5 1 7 | 10 20 51 41 | 10 20 41 21 | 0 2 0 255"};
        QTest::newRow("dotted line") << int(ekDotLine) << 900
                                     << QStringList{"20 900 7 | 10 20 51 41 | 10 20 41 21 | 0 2 0 255"};
        QTest::newRow("right triangle")
            << int(ekRightTriangle) << -1 << QStringList{"24 1 7 | 10 20 51 41 | 10 20 41 21 | 0 2 0 255"};
        // A circle gives no record at all, so the expected list is empty, not a list with an empty
        // record.
        QTest::newRow("circle") << int(ekCircle) << -1 << QStringList{};
        QTest::newRow("deleted before") << int(ekRect) << -2 << QStringList{};
    }
    void recordOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(int, mp);
        QFETCH(QStringList, expected);
        ContentsFixture f;
        EventDetail& ed = f.add(0, 7, kind, mp, QRect(10, 20, 41, 21));
        // The value -2 is a signal from the data table: it sets BD, which marks the object as
        // deleted. Such an object from before the recording must leave no record.
        if (mp == -2)
            ed.BD = 1;
        QCOMPARE(records(f), expected);
    }

    // Marks have no rectangle, so the number after the N values is the scale for start, scroll,
    // pause and invert, while a note change puts 1 there. A start at 0.8 gives no record, and a
    // start at 1.5 gives one of kind 17, the kind a scroll has too.
    void viewMarks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mp");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("start at 0.8") << int(ekStartRec) << 0 << 0.8 << QStringList{};
        QTest::newRow("start at 1.5")
            << int(ekStartRec) << 0 << 1.5 << QStringList{"17 1 4 | 0 0 0 0 | 0 0 40 80 | 1.5 1 0 1"};
        QTest::newRow("note change") << int(ekNoteChange) << 700 << 1.5
                                     << QStringList{"16 700 4 | 0 0 0 0 | 0 0 0 0 | 1 1 0 700"};
        // Unlike a drawn object with MP -1, a note change from before the recording is dropped and
        // not moved to time 1.
        QTest::newRow("note change before") << int(ekNoteChange) << -1 << 1.5 << QStringList{};
        QTest::newRow("scroll") << int(ekScroll) << 800 << 1.25
                                << QStringList{"17 800 4 | 0 0 0 0 | 0 0 40 80 | 1.25 1 0 800"};
        QTest::newRow("end") << int(ekEndRec) << 900 << 1.5
                             << QStringList{"18 900 4 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0"};
        QTest::newRow("pause") << 38 << 1000 << 2.0
                               << QStringList{"19 1000 4 | 0 0 0 0 | 0 0 40 80 | 2 0 0 1000"};
        QTest::newRow("invert") << 40 << 1100 << 1.0
                                << QStringList{"21 1100 4 | 0 0 0 0 | 0 0 40 80 | 1 1 0 1100"};
    }
    void viewMarks()
    {
        QFETCH(int, kind);
        QFETCH(int, mp);
        QFETCH(double, scale);
        QFETCH(QStringList, expected);
        ContentsFixture f;
        f.mark(3, 4, kind, mp).SC = scale;
        QCOMPARE(records(f), expected);
        // The described strings show neither pen nor colour, so a second build checks them on the
        // TO values. Rows that expect no record run this loop zero times.
        ContentsRecordBuilder b(f.ev, {kNoteA});
        b.ObjectRearrange();
        for (const TO& t : b.m_TOList[0]) {
            QCOMPARE(t.PI, 3);
            QCOMPARE(t.PC.rgb(), QColor(0, 0, 0).rgb()); // no object: black
        }
    }

    void objectsOfOtherNotesGoToTheirNote()
    {
        ContentsFixture f;
        f.add(0, 1, ekRect, -1, QRect(0, 0, 10, 10), kNoteA);
        f.add(0, 2, ekRect, 500, QRect(0, 0, 10, 10), kNoteB);
        // This object belongs to a note that is not among the builder's keys. It must appear in
        // neither list, which the size of 1 below and the single expected record for note 1
        // confirm.
        f.add(1, 3, ekRect, 600, QRect(0, 0, 10, 10), QStringLiteral("not recorded"));
        QCOMPARE(records(f, 0).size(), 1);
        QCOMPARE(records(f, 1), QStringList{"8 500 2 | 0 0 10 10 | 0 0 10 10 | 0 2 0 255"});
    }

    void highlighterKeepsItsTransparency()
    {
        ContentsFixture f;
        EventDetail& ed = f.add(0, 1, ekLine, 100, QRect(0, 0, 10, 10));
        ed.PC = QColor(0x12, 0x34, 0x56, 128);
        // The transparency travels in TP, apart from the colour. QColor::name() leaves alpha out,
        // so the colour check still gives #123456 and TP needs a check of its own.
        ed.TP = 128;
        ContentsRecordBuilder b(f.ev, {kNoteA});
        b.ObjectRearrange();
        QCOMPARE(b.m_TOList[0][0].TP, 128);
        QCOMPARE(b.m_TOList[0][0].PC.name(), QStringLiteral("#123456"));
    }

    void strokePoints()
    {
        ContentsFixture f;
        // Before the recording: points at 1, from the first press to the first release.
        f.add(0, 1, ekFree, -1, QRect(5, 6, 30, 40), kNoteA, 3);
        // This move comes before the press and the one at (99, 99) after the release. Neither may
        // become a point, or the replayed stroke would get a tail at each end.
        f.point(0, 1, -1, maMove, 1, 1);
        f.point(0, 1, -1, maPress, 5, 6, 0.25f);
        f.point(0, 1, -1, maMove, 15, 16);
        f.point(0, 1, -1, maRelease, 35, 46, 0.75f);
        f.point(0, 1, -1, maMove, 99, 99);
        // During it: a brush stroke, each point at its own time.
        f.add(0, 2, ekBrush, 2000, QRect(50, 60, 10, 10), kNoteA, 6);
        // The times 2000, 2010 and 2020 must survive one by one, whereas the points of the earlier
        // stroke all get time 1.
        f.point(0, 2, 2000, maPress, 50, 60);
        f.point(0, 2, 2010, maMove, 55, 65);
        f.point(0, 2, 2020, maRelease, 60, 70);
        // The stroke from before the recording becomes kind 3 and keeps its rectangle as x, y,
        // width and height, not as two corners. The brush stroke drawn during it becomes kind 2
        // with zeros there, so its place comes only from its points.
        QCOMPARE(records(f), (QStringList{"3 1 1 | 5 6 30 40 | 0 0 0 0 | 0 3 1 255",
                                          "2 2000 2 | 0 0 0 0 | 0 0 0 0 | 0 6 0 255"}));
        // Among the points, 1 is a press and 4 a release. A move is 3 in the stroke from before
        // and 2 in the one made during the recording. The pressure 0.25 stands in the last group,
        // but the brush's move carries 6 there, the number it was added with.
        QCOMPARE(records(f, 0, true), (QStringList{"1 1 1 | 5 6 3 0 | 0 0 0 0 | 0 0.25 0 255",
                                                   "3 1 1 | 15 16 0 0 | 0 0 0 0 | 0 0.5 0 255",
                                                   "4 1 1 | 35 46 0 0 | 0 0 0 0 | 0 0.75 0 255",
                                                   "1 2000 2 | 50 60 4 0 | 0 0 0 0 | 0 0.5 0 255",
                                                   "2 2010 2 | 55 65 0 0 | 0 0 0 0 | 0 6 0 255",
                                                   "4 2020 2 | 60 70 0 0 | 0 0 0 0 | 0 0.5 0 255"}));
    }

    void movedLine()
    {
        ContentsFixture f;
        // A rectangle lies under the line's old place; the line moves at 20 000.
        f.add(0, 1, ekRect, -1, QRect(110, 105, 10, 10));
        f.add(0, 2, ekLine, -1, QRect(100, 100, 50, 20), kNoteA, 3);
        // The line is listed at its old place at time 1, then erased there at 20000. The redraw
        // follows 10 later, at 20010, and the rectangle with the lower id is drawn first so that
        // the line order on the page is kept.
        f.change(0, 2, ekLine, 20000, QRect(100, 100, 50, 20), QRect(300, 300, 50, 20));
        // Pad 2 + 3, half 2: (98, 98, 55, 25).
        QCOMPARE(records(f), (QStringList{"8 1 1 | 110 105 120 115 | 110 105 10 10 | 0 2 0 255",
                                          "5 1 2 | 100 100 150 120 | 100 100 50 20 | 0 3 0 255",
                                          "0 20000 2 | 98 98 55 25 | 0 0 0 0 | 0 5 0 0",
                                          "8 20010 1 | 110 105 120 115 | 110 105 10 10 | 0 2 0 255",
                                          "5 20010 2 | 300 300 350 320 | 300 300 50 20 | 0 3 0 255"}));
    }

    // The redraw at 18010 has to use the state of the page at 18000, not the first or the stored
    // places. A is already gone by then, C is the object being erased, and B has come from (500,
    // 500) into the area. The edits are added out of time order on purpose of that check.
    void redrawFollowsEarlierEdits()
    {
        ContentsFixture f;
        // A erased at 15 000, B moved at 10 000, C erased at 18 000 over both places.
        f.add(0, 1, ekRect, -1, QRect(0, 0, 20, 20));
        f.add(0, 2, ekRect, -1, QRect(500, 500, 20, 20));
        f.add(0, 3, ekRect, -1, QRect(0, 0, 40, 40));
        f.erase(0, 1, 15000, QRect(0, 0, 20, 20));
        f.change(0, 2, ekRect, 10000, QRect(500, 500, 20, 20), QRect(10, 10, 20, 20));
        f.erase(0, 3, 18000, QRect(0, 0, 40, 40));
        const QStringList all = records(f);
        QStringList at18010;
        for (const QString& r : all)
            if (r.section(' ', 1, 1) == QLatin1String("18010"))
                at18010.append(r.section(' ', 0, 2));
        // Only B, at its new place, comes back.
        QCOMPARE(at18010, QStringList{"8 18010 2"});
        QVERIFY(all.contains("8 18010 2 | 10 10 30 30 | 10 10 20 20 | 0 2 0 255"));
    }

    // The second rectangle overlaps the erased area at (5, 5) but leaves that place at the same
    // time, 5000. Redrawing it there at 5010 would leave a ghost of it behind, so only a record at
    // its old place is forbidden.
    void objectChangingAtTheSameMomentIsNotRedrawn()
    {
        ContentsFixture f;
        f.add(0, 1, ekRect, -1, QRect(0, 0, 20, 20));
        f.add(0, 2, ekRect, -1, QRect(5, 5, 20, 20));
        f.erase(0, 1, 5000, QRect(0, 0, 20, 20));
        f.change(0, 2, ekRect, 5000, QRect(5, 5, 20, 20), QRect(200, 200, 20, 20));
        for (const QString& r : records(f))
            QVERIFY2(!r.startsWith(QLatin1String("8 5010 2 | 5 5")), qPrintable(r));
    }

    // Redrawing the image covers its full 100 by 100 area, and with it the part of the line that
    // starts at (60, 60). The line must therefore follow the image, although the erased area
    // around (10, 10) does not touch it. The erased rectangle itself must stay away.
    void imageUnderTheAreaComesBackWithWhatLiesOnIt()
    {
        ContentsFixture f;
        f.add(0, 1, ekImage, -1, QRect(0, 0, 100, 100));
        f.add(0, 2, ekLine, -1, QRect(60, 60, 80, 10)); // on the image, outside the erased area
        f.add(0, 3, ekRect, -1, QRect(10, 10, 10, 10));
        f.erase(0, 3, 7000, QRect(10, 10, 10, 10));
        QStringList redrawn;
        for (const QString& r : records(f))
            if (r.section(' ', 1, 1) == QLatin1String("7010"))
                redrawn.append(r.section(' ', 0, 2));
        QCOMPARE(redrawn, (QStringList{"14 7010 1", "5 7010 2"}));
    }

    void rotatedBounds()
    {
        // A 40 by 20 box turns about its centre (20, 10). After 90 degrees it is 20 wide and 40
        // high, so x starts at 20 - 10 = 10 and y at 10 - 20 = -10. Rounding takes out the small
        // errors of the trigonometry.
        const QRectF r = ContentsRecordBuilder::calcRotatedRect(0, 0, 40, 20, 90);
        QCOMPARE(qRound(r.x()), 10);
        QCOMPARE(qRound(r.y()), -10);
        QCOMPARE(qRound(r.width()), 20);
        QCOMPARE(qRound(r.height()), 40);
        // A rotated eraser record erases the rotated bounds.
        ContentsFixture f;
        // Width 0 leaves a pad of 2 and a half of 1. The rotated bounds (10, -10, 20, 40) then
        // grow to (9, -11, 22, 42), the area expected below. The angle is set on the erase event,
        // not on the object.
        f.add(0, 1, ekRect, -1, QRect(0, 0, 40, 20), kNoteA, 0);
        f.erase(0, 1, 100, QRect(0, 0, 40, 20)).AG = 90;
        QVERIFY(records(f).contains("0 100 1 | 9 -11 22 42 | 0 0 0 0 | 0 2 0 0"));
    }

    void groupMoveErasesOncePerPen()
    {
        ContentsFixture f;
        const QRect group(0, 0, 200, 50);
        for (int k = 1; k <= 3; ++k) {
            f.add(0, k, ekRect, -1, QRect(k * 60, 0, 20, 20));
            RecEditEvent& me =
                f.change(0, k, ekRect, 3000, QRect(k * 60, 0, 20, 20), QRect(k * 60, 300, 20, 20), k, 3, 2);
            // Only the last of the three moves carries the rectangle of the whole group. The
            // builder has to erase once from it and not once for each member.
            if (k == 3)
                me.GroupRect = group;
        }
        // Pen 4 gets an edit of its own at time 100 and takes no part in the group. It is here
        // only to be a second pen with changes, which raises the number of erases at 3000 to two.
        f.add(4, 9, ekLine, 100, QRect(500, 500, 5, 5));
        f.change(4, 9, ekLine, 100, QRect(500, 500, 5, 5), QRect(600, 600, 5, 5));
        int erases = 0;
        QStringList moved;
        for (const QString& r : records(f)) {
            if (r.startsWith(QLatin1String("0 3000 ")))
                ++erases;
            // Only rectangles redrawn at 3010 are collected, so the line of pen 4 cannot slip in.
            // The exact list also shows that two erases do not draw the members twice.
            if (r.startsWith(QLatin1String("8 3010")))
                moved.append(r.section(' ', 2, 2));
        }
        // Pens 0 and 4 have changes: one erase each over the group's old place.
        QCOMPARE(erases, 2);
        QCOMPARE(moved, (QStringList{"1", "2", "3"}));
    }

    void sortAndRepeats_data()
    {
        QTest::addColumn<QVector<QPoint>>("in"); // (MP, EI); KD 5 unless EI is negative (KD 8)
        QTest::addColumn<QVector<QPoint>>("out");
        QTest::newRow("by time then id")
            << QVector<QPoint>{{1, 7}, {1, 3}, {500, 2}} << QVector<QPoint>{{1, 3}, {1, 7}, {500, 2}};
        QTest::newRow("repeat dropped")
            << QVector<QPoint>{{10, 4}, {5, 1}, {10, 4}} << QVector<QPoint>{{5, 1}, {10, 4}};
        // The three records share time and id, so the sort leaves them in their given order. The
        // third equals the first but not its neighbour, and it stays: only a repeat that directly
        // follows its equal is dropped.
        QTest::newRow("other kind kept")
            << QVector<QPoint>{{10, 4}, {10, -4}, {10, 4}} << QVector<QPoint>{{10, 4}, {10, -4}, {10, 4}};
        QTest::newRow("empty") << QVector<QPoint>{} << QVector<QPoint>{};
    }
    void sortAndRepeats()
    {
        QFETCH(QVector<QPoint>, in);
        QFETCH(QVector<QPoint>, out);
        QVector<TO> list;
        for (const QPoint& p : in)
            list.append(TO{0, p.x(), qAbs(p.y()), p.y() < 0 ? 8 : 5});
        // The sort has to come first, because it brings equal records side by side. In the row
        // with a dropped repeat, (10, 4), (5, 1), (10, 4) becomes (5, 1), (10, 4), (10, 4), and
        // only then can the last one go.
        contentsevents::sortTORecord(list);
        const QVector<TO> distinct = contentsevents::copyDistinctTO(list);
        QVector<QPoint> got;
        for (const TO& t : distinct)
            got.append(QPoint(t.MP, t.KD == 8 ? -t.EI : t.EI));
        QCOMPARE(got, out);
    }
};

QTEST_GUILESS_MAIN(TestContentsRecords)
#include "tst_contents_records.moc"
