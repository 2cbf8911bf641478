/*
 * Checks the plain data records and the point list, all in memory. The record tests pin default
 * values, what a copy or a move leaves behind, and the number tables for event kinds and undo
 * kinds; a function ending in _data supplies the rows for the test of the same name. The point
 * list tests apply the same edits to a PointList and to a plain QVector and compare the two
 * through mps(), which reads the list by iterator, by index and by cursor. The last test checks
 * when blocks are shared and when a write separates them.
 */
#include <QtTest>

#include "core/records/PointList.h"
#include "core/records/Records.h"

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void eventMasterDefaults();
    void eventDetailDefaults();
    void eventDetailContentsFlags();
    void noteInfoDefaults();
    void multiSelDataCopyIsIndependent();
    void multiSelDataMoveTakesList();
    void undoRedoMoveTakesLists();
    void undoChangeKinds_data();
    void undoChangeKinds();
    void recEditGroupRect_data();
    void recEditGroupRect();
    void eventKindNames_data();
    void eventKindNames();
    void eventKindTableRoundTrip();
    void checkEventKind_data();
    void checkEventKind();
    void userLogSetters();
    void pointListReadsAsOneList();
    void pointListSharesUntilWritten();
};

void TestRecords::eventMasterDefaults()
{
    EventMaster em;
    QCOMPARE(em.EI, quint16(0));
    QCOMPARE(em.MP, 0);
    QCOMPARE(em.KD, 0);
    QCOMPARE(em.SC, 1.0);
    QVERIFY(em.NoteName.isEmpty());
    // The default is an empty string and not a null one; QString() would pass the line above and
    // fail here.
    QVERIFY(!em.NoteName.isNull());
    QVERIFY(!em.Extra.isNull());
}

void TestRecords::eventDetailDefaults()
{
    EventDetail ed;
    // Transparent black is a valid colour. A default QColor() is invalid and would not compare
    // equal to it.
    QCOMPARE(ed.PC, QColor(0, 0, 0, 0));
    QCOMPARE(ed.PC.alpha(), 0);
    QVERIFY(ed.O.isNull());
    QVERIFY(ed.B.isNull());
    // -1 marks these coordinates as not set, since 0 is a real position; hasContStart() and
    // hasContOrigin() rely on it.
    QCOMPARE(ed.ContSX, -1.0);
    QCOMPARE(ed.ContSY, -1.0);
    QCOMPARE(ed.ContEX, -1.0);
    QCOMPARE(ed.ContEY, -1.0);
    QCOMPARE(ed.ContO.x(), -1);
    QCOMPARE(ed.ContO.y(), -1);
    QCOMPARE(ed.ContO.width(), -1);
    QCOMPARE(ed.ContO.height(), -1);
    for (const QPoint& p : ed.Points)
        QCOMPARE(p, QPoint(0, 0));
    // One sum covers seven fields, so a failure tells that one of them is not zero but not which.
    QCOMPARE(int(ed.Erased) + ed.BD + ed.Selected + ed.Modified + ed.TP + ed.PW + ed.PT, 0);
    QCOMPARE(ed.AG, 0.0f);

    FP fp;
    QCOMPARE(fp.MA, 0);
    QCOMPARE(fp.PS, 0.0f);
    QCOMPARE(fp.SX + fp.SY + fp.MX + fp.MY, 0.0);
}

void TestRecords::eventDetailContentsFlags()
{
    EventDetail ed;
    QVERIFY(!ed.hasContStart());
    QVERIFY(!ed.hasContOrigin());
    ed.ContSX = 4;
    QVERIFY(!ed.hasContStart()); // both values of the pair must be set
    // Zero counts as set, so the pair 4 and 0 is complete.
    ed.ContSY = 0;
    QVERIFY(ed.hasContStart());
    // The width is set and the height is still -1; one missing side is enough for the origin to
    // count as absent.
    ed.ContO = QRect(0, 0, 10, -1);
    QVERIFY(!ed.hasContOrigin());
    ed.ContO = QRect(0, 0, 10, 5);
    QVERIFY(ed.hasContOrigin());
}

void TestRecords::noteInfoDefaults()
{
    NoteInfo n;
    QVERIFY(n.name.isNull());
    QVERIFY(n.create_data.isNull());
    QVERIFY(n.page_pdf_path.isNull());
    QCOMPARE(n.type, 0);
    QCOMPARE(n.width, 0);
    QCOMPARE(n.image_saved, quint8(0));
    QCOMPARE(n.page_batch, 0);
    QCOMPARE(n.page, 0);

    n.create_data = "20260101120000123";
    n.type = ntPdf;
    n.page = 4;
    NoteInfo copy = n;
    copy.create_data += "x";
    QCOMPARE(n.create_data, QString("20260101120000123"));
    QCOMPARE(copy.type, int(ntPdf));
    QCOMPARE(copy.page, 4);
}

// The number 17 goes into master, detail, key and points alike, as for one stroke. SX holds the
// point's index, so a test can tell the points apart.
static MultiSelData strokeWithPoints(int count)
{
    MultiSelData d;
    d.em.EI = 17;
    d.em.NoteName = "stamp";
    d.ed.EI = 17;
    d.ed.MX = 3.5;
    d.key = objectKey(0, 17);
    for (int i = 0; i < count; ++i) {
        FP p;
        p.EI = 17;
        p.SX = i;
        d.fpp_datas.append(p);
    }
    return d;
}

void TestRecords::multiSelDataCopyIsIndependent()
{
    MultiSelData a = strokeWithPoints(2);
    QCOMPARE(a.key, QString("0-17"));
    MultiSelData b = a;
    b.fpp_datas.append(FP());
    b.ed.MX = 9;
    QCOMPARE(a.fpp_datas.size(), 2);
    QCOMPARE(b.fpp_datas.size(), 3);
    QCOMPARE(a.ed.MX, 3.5);

    MultiSelData c;
    c = a;
    // Writing through the index must detach c's list first; a shared write would show up as 42 in
    // a.
    c.fpp_datas[0].SX = 42;
    QCOMPARE(a.fpp_datas[0].SX, 0.0);
}

void TestRecords::multiSelDataMoveTakesList()
{
    MultiSelData a = strokeWithPoints(3);
    MultiSelData b(std::move(a));
    QCOMPARE(b.fpp_datas.size(), 3);
    QCOMPARE(b.key, QString("0-17"));
    // A moved-from object is normally left in an unspecified state. Here the emptied list is part
    // of the contract, so the move operations must keep doing it.
    QVERIFY(a.fpp_datas.isEmpty());
    // master and detail are copied, not taken
    QCOMPARE(a.em.NoteName, QString("stamp"));
    QCOMPARE(a.ed.MX, 3.5);

    MultiSelData c;
    c = std::move(b);
    QCOMPARE(c.fpp_datas.size(), 3);
    // Move assignment is checked apart from the move constructor, since each can be written by
    // hand and forget the list.
    QVERIFY(b.fpp_datas.isEmpty());
}

void TestRecords::undoRedoMoveTakesLists()
{
    UndoRedo u;
    u.UK = ukRotateGrp;
    u.NoteName = "stamp";
    u.undo_datas.append(strokeWithPoints(1));
    u.redo_datas.append(strokeWithPoints(2));

    UndoRedo copy = u;
    copy.undo_datas.append(MultiSelData());
    QCOMPARE(u.undo_datas.size(), 1);

    UndoRedo moved(std::move(u));
    QCOMPARE(moved.undo_datas.size(), 1);
    QCOMPARE(moved.redo_datas.size(), 1);
    QCOMPARE(moved.NoteName, QString("stamp"));
    // Both lists must be taken; forgetting one in a hand-written move would leave it filled here.
    QVERIFY(u.undo_datas.isEmpty());
    QVERIFY(u.redo_datas.isEmpty());
}

void TestRecords::undoChangeKinds_data()
{
    QTest::addColumn<int>("uk");
    QTest::addColumn<int>("mk");
    // Adding and deleting have no change kind of their own and give 0.
    QTest::newRow("add") << int(ukAdd) << 0;
    QTest::newRow("delete") << int(ukDelete) << 0;
    QTest::newRow("move") << int(ukMove) << 25;
    QTest::newRow("resize") << int(ukResize) << 26;
    QTest::newRow("rotate") << int(ukRotate) << 27;
    // The group kinds do not follow on from 27, so the mapping cannot be a fixed offset.
    QTest::newRow("rotate group") << int(ukRotateGrp) << 42;
    QTest::newRow("resize group") << int(ukResizeGrp) << 43;
}

void TestRecords::undoChangeKinds()
{
    QFETCH(int, uk);
    QFETCH(int, mk);
    QCOMPARE(undoChangeKind(uk), mk);
}

void TestRecords::recEditGroupRect_data()
{
    QTest::addColumn<int>("gi");
    QTest::addColumn<int>("gt");
    QTest::addColumn<bool>("carries");
    // Equal numbers are not enough: 1 and 1 give false, while 3 and 3 in the last row give true.
    QTest::newRow("single") << 1 << 1 << false;
    QTest::newRow("first of three") << 1 << 3 << false;
    QTest::newRow("last of three") << 3 << 3 << true;
}

void TestRecords::recEditGroupRect()
{
    QFETCH(int, gi);
    QFETCH(int, gt);
    QFETCH(bool, carries);
    RecEditEvent r;
    QVERIFY(r.B.isNull() && r.P.isNull() && r.GroupRect.isNull());
    r.GI = gi;
    r.GT = gt;
    QCOMPARE(r.carriesGroupRect(), carries);
}

void TestRecords::eventKindNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::newRow("first") << "ekNoteChange" << 1;
    QTest::newRow("dot line") << "ekDotLine" << 39;
    QTest::newRow("select") << "ekSelect" << 14;
    QTest::newRow("move all") << "ekMoveAll" << 32;
    QTest::newRow("free eraser") << "ekFreeEraser" << 36;
    QTest::newRow("last") << "ekFillRightTriangle" << 48;
    // The empty name and names not in the table fall back to kind 3, and the comparison is
    // case-sensitive.
    QTest::newRow("empty") << "" << 3;
    QTest::newRow("highlighter") << "ekTrans" << 3;
    QTest::newRow("smart figure") << "ekSmartFigure" << 3;
    QTest::newRow("case matters") << "ekline" << 3;
}

void TestRecords::eventKindNames()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QCOMPARE(EventKinds::fromName(name), kind);
}

void TestRecords::eventKindTableRoundTrip()
{
    int named = 0;
    // The loop runs past 48, the last named kind, so that a name given to 49 or 50 by mistake
    // would raise the count.
    for (int k = 0; k <= 50; ++k) {
        const QString n = EventKinds::name(k);
        if (n.isEmpty())
            continue;
        ++named;
        QVERIFY(n.startsWith("ek"));
        QCOMPARE(EventKinds::fromName(n), k);
    }
    // Kinds 1 to 36 make 36; 39 and 45 to 48 make the other five.
    QCOMPARE(named, 36 + 5);
    for (int k : {0, 37, 38, 40, 41, 42, 43, 44})
        QVERIFY2(EventKinds::name(k).isEmpty(), qPrintable(QString::number(k)));
}

void TestRecords::checkEventKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("checked");
    // Zero comes through unchanged although it has no name.
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("free eraser") << 36 << 36;
    QTest::newRow("37") << 37 << 3;
    QTest::newRow("pause mark") << 38 << 3;
    QTest::newRow("dot line") << 39 << 39;
    // 40 and 41 are accepted here although the name table has no entry for them, so check() cannot
    // be replaced by a test for a name.
    QTest::newRow("invert") << 40 << 40;
    QTest::newRow("grey invert") << 41 << 41;
    QTest::newRow("rotate group") << 42 << 3;
    QTest::newRow("44") << 44 << 3;
    QTest::newRow("triangle") << 45 << 45;
    QTest::newRow("last") << 48 << 48;
    QTest::newRow("49") << 49 << 3;
    QTest::newRow("negative") << -1 << 3;
}

void TestRecords::checkEventKind()
{
    QFETCH(int, kind);
    QFETCH(int, checked);
    QCOMPARE(EventKinds::check(kind), checked);
}

void TestRecords::userLogSetters()
{
    UserLogData u;
    u.SetBaseBoardName(1);
    u.SetPenPointName(4);
    u.SetToolbarName(5);
    QCOMPARE(u.o_base_board, QString("BlackBoard"));
    QCOMPARE(u.o_pen_point, QString("RightRect"));
    QCOMPARE(u.o_toolbar, QString("Floating"));
    // 3, -1 and 0 are no known choices for these setters; the names set before have to stay.
    u.SetBaseBoardName(3);
    u.SetPenPointName(-1);
    u.SetToolbarName(0);
    QCOMPARE(u.o_base_board, QString("BlackBoard"));
    QCOMPARE(u.o_pen_point, QString("RightRect"));
    QCOMPARE(u.o_toolbar, QString("Floating"));
}

namespace
{
// Half of MP goes into SX and MX, so the point numbered 4 has MX 2.0, a value the sharing test
// relies on.
FP point(int ei, int mp)
{
    FP fp;
    fp.EI = quint16(ei);
    fp.MP = mp;
    fp.SX = fp.MX = mp * 0.5;
    return fp;
}

// Numbers run on from the given start: points(2, 3, 4) has the MP values 3, 4, 5 and 6.
QVector<FP> points(int ei, int from, int n)
{
    QVector<FP> v;
    for (int k = 0; k < n; ++k)
        v.append(point(ei, from + k));
    return v;
}

// MP numbers every point, so comparing them compares order and content.
QVector<int> mps(const PointList& list)
{
    // The iterator's result is the reference for the other ways of reading. On a mismatch a single
    // negative number comes back, and its value tells which way went wrong: -1 index, -2 rising
    // cursor, -3 skipping cursor, -4 falling cursor.
    QVector<int> out;
    for (const FP& fp : list)
        out.append(fp.MP);
    for (int k = 0; k < list.size(); ++k)
        if (list.at(k).MP != out[k])
            return {-1};
    // A cursor reads in rising order, skipping, and back again.
    PointList::Cursor cursor(list);
    for (int k = 0; k < list.size(); ++k)
        if (cursor.at(k).MP != out[k])
            return {-2};
    for (int k = 0; k < list.size(); k += 3)
        if (cursor.at(k).MP != out[k])
            return {-3};
    for (int k = list.size() - 1; k >= 0; --k)
        if (cursor.at(k).MP != out[k])
            return {-4};
    return out;
}
QVector<int> mps(const QVector<FP>& v)
{
    QVector<int> out;
    for (const FP& fp : v)
        out.append(fp.MP);
    return out;
}
} // namespace

// Blocks and single points, removals inside and across blocks: the list
// reads like one vector with the same edits, by index and by iteration.
void TestRecords::pointListReadsAsOneList()
{
    PointList list;
    QVector<FP> model;
    QVERIFY(list.isEmpty());
    QVERIFY(list.begin() == list.end());
    auto add = [&](const QVector<FP>& block) {
        list.append(block);
        model += block;
    };
    add(points(1, 0, 3));
    // An empty block must leave no trace in the indexes of the points after it.
    add({});
    add(points(2, 3, 4));
    list.append(point(3, 7));
    model.append(point(3, 7));
    add(points(4, 8, 5));
    // The pieces hold 3, 0, 4, 1 and 5 points, so MP runs from 0 to 12 and the edges lie at 3, 7
    // and 8.
    QCOMPARE(mps(list), mps(model));
    QCOMPARE(list.first().MP, 0);
    QCOMPARE(list.last().MP, 12);
    // Reads from the back after reads from the front find their block.
    QCOMPARE(list[11].MP, 11);
    QCOMPARE(list.at(1).MP, 1);

    const struct {
        int pos, n;
    } cuts[] = {{12, 1}, {2, 2}, {0, 1}, {3, 3}, {1, 100}};
    // Traced by MP: the first cut takes 12; the second takes 2 and 3 across the first edge; the
    // third takes 0. Then 1, 4, 5, 6, 7, 8, 9, 10, 11 remain, and the fourth takes 6, 7 and 8 out
    // of three pieces. The last asks for 100 points where five are left after position 1, and
    // keeps just the 1.
    for (const auto& c : cuts) {
        list.remove(c.pos, c.n);
        // QVector does not allow a count past its end, so it is cut down for the model. The list
        // gets the full number and has to limit it itself.
        model.remove(c.pos, qMin(c.n, model.size() - c.pos));
        QCOMPARE(mps(list), mps(model));
        QCOMPARE(list.size(), model.size());
    }
    list.append(point(9, 40));
    model.append(point(9, 40));
    QCOMPARE(mps(list), mps(model));
    QCOMPARE(list.toVector().size(), model.size());
    list.clear();
    QVERIFY(list.isEmpty());
    list = {point(1, 1), point(1, 2)};
    QCOMPARE(mps(list), QVector<int>({1, 2}));
}

// A block appended whole keeps the caller's data; a write, a point appended
// or a copy of the list leaves the other holder as it was.
void TestRecords::pointListSharesUntilWritten()
{
    const QVector<FP> a = points(1, 0, 3);
    const QVector<FP> b = points(2, 3, 3);
    PointList list;
    list.append(a);
    list.append(b);
    // Not detached means that somebody else holds the same data, and that can only be the list.
    QVERIFY(!a.isDetached());
    QVERIFY(!b.isDetached());

    list.append(point(3, 6)); // not into b
    QCOMPARE(b.size(), 3);
    QVERIFY(!b.isDetached());

    const PointList copy = list;
    // Index 4 is the second point of b's block. The data is held by b, by copy and by list at this
    // moment, so the write has to give list a block of its own.
    list[4].MX = 99; // in b
    QCOMPARE(b[1].MX, 2.0);
    QCOMPARE(copy[4].MX, 2.0);
    QCOMPARE(list[4].MX, 99.0);
    // Writing in one block must not copy the others.
    QVERIFY(!a.isDetached());
    list.last().MA = maRelease;
    QCOMPARE(copy.last().MA, int(maNone));
    QVERIFY(list != copy);
    list[4].MX = 2;
    list.last().MA = maNone;
    // The blocks are no longer shared, so equality has to come from comparing the points
    // themselves.
    QVERIFY(list == copy);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
