/*
 * Checks copying, cutting and pasting of objects on the record level. Each paste test puts objects
 * on a fresh page, copies them by key into a clipboard, pastes with an offset in page units and
 * then reads the engine's records, stroke points or undo list. The offset calculation is tested
 * apart from that, on plain rectangles.
 */
#include "ObjectFixture.h"

#include "pages/objects/ObjectClipboard.h"

#include <QtTest>

class TestClipboard : public QObject
{
    Q_OBJECT
private slots:
    void offsets_data();
    void offsets();
    void copyPasteFigureTwice();
    void cutIsOneUndoGroupAndPasteStillWorks();
    void pastedStrokeCarriesShiftedPoints();
    void skippedKeyKeepsPointsWithTheirStroke();
    void emptyBufferPastesNothing();
};

void TestClipboard::offsets_data()
{
    QTest::addColumn<bool>("atPoint");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("moved");
    // A 50 x 40 figure at (100, 100) in a 1000 x 800 window.
    QTest::newRow("centre of view") << false << QPoint() << 1.0 << QRect(475, 380, 50, 40);
    // QRect::center() rounds down to whole units: the figure's centre is (124, 119), so reaching
    // (300, 200) takes a shift of (176, 81), and the corner lands on (276, 181).
    QTest::newRow("at cursor") << true << QPoint(300, 200) << 1.0 << QRect(276, 181, 50, 40);
    // At zoom 2 the window shows 500 x 400 page units, so the centre is (250, 200) and the corner
    // lies half a figure before it, at (225, 180).
    QTest::newRow("centre at zoom 2") << false << QPoint() << 2.0 << QRect(225, 180, 50, 40);
}

void TestClipboard::offsets()
{
    QFETCH(bool, atPoint);
    QFETCH(QPoint, point);
    QFETCH(double, scale);
    QFETCH(QRect, moved);
    const QRect g(100, 100, 50, 40);
    const QPoint d = atPoint ? ObjectClipboard::pointOffset(g, point, scale, 0, 0)
                             : ObjectClipboard::centreOffset(g, QSize(1000, 800), scale, 0, 0);
    QCOMPARE(g.translated(d), moved);
    if (atPoint)
        QCOMPARE(g.translated(d).center(), point);
}

void TestClipboard::copyPasteFigureTwice()
{
    ObjectPage page;
    const QString k = page.add(3, ekRect, QPointF(100, 100), QPointF(149, 139), 2, QRect(100, 100, 50, 40));
    ObjectClipboard clip;
    clip.copy(page.e, {k}, false);
    QVERIFY(!clip.isEmpty(page.e));
    const int before = page.e.store.EMList[0].size();
    const int id0 = page.e.store.m_event_id[0];
    QCOMPARE(clip.paste(page.e, QPoint(10, 20), page.e.noteKey).count, 1);
    // The same offset gives the same place again: shifts do not add up from one paste to the next,
    // only the event id moves on.
    QCOMPARE(clip.paste(page.e, QPoint(10, 20), page.e.noteKey).count, 1);
    QCOMPARE(page.e.store.EMList[0].size(), before + 2);
    const EventDetail& a = page.e.store.EDList[0][0];
    const EventDetail& b = page.e.store.EDList[0][1];
    QCOMPARE(int(a.EI), id0);
    QCOMPARE(int(b.EI), id0 + 1);
    QCOMPARE(a.B, QRect(110, 120, 50, 40));
    QCOMPARE(a.B, b.B);
    QCOMPARE(a.O, a.B);
    QCOMPARE(QPointF(a.SX, a.SY), QPointF(110, 120));
    QCOMPARE(QPointF(a.EX, a.EY), QPointF(159, 159));
    QVERIFY(a.Selected && !a.BD && !a.Erased);
    // The source keeps its place and its instance.
    QCOMPARE(page.ed(k).B, QRect(100, 100, 50, 40));
    // Pasted records go to list 0 whatever pen drew the source, yet the master keeps the source's
    // PenIdx, here 3.
    QCOMPARE(int(page.e.store.EMList[0][0].PenIdx), 3);
    QCOMPARE(clip.pasteCount(), 2);
}

void TestClipboard::cutIsOneUndoGroupAndPasteStillWorks()
{
    ObjectPage page;
    // A clock other than -1 means recording, so the cut must also leave one event per object in
    // EPList.
    page.clock = 1234;
    QStringList keys;
    for (int i = 0; i < 3; ++i)
        keys << page.add(0, ekRect, QPointF(10 + 50 * i, 10), QPointF(40 + 50 * i, 40));
    ObjectClipboard clip;
    clip.copy(page.e, keys, true);
    const UndoList& u = page.e.undo;
    QCOMPARE(u.URList.size(), 3);
    for (const UndoRedo& ur : u.URList)
        QCOMPARE(int(ur.UK), int(ukDelete));
    QCOMPARE(u.EPList[0].size(), 3);
    QCOMPARE(u.EPList[0].last().EK, 2);
    for (const QString& k : keys)
        QVERIFY(page.ed(k).BD);
    // The cut made three undo entries, but a single undo has to bring all three objects back.
    QVERIFY(page.e.OptUndo());
    for (const QString& k : keys)
        QVERIFY(!page.ed(k).BD);
    // The buffer holds its own content: undoing the cut does not empty it.
    QCOMPARE(clip.paste(page.e, QPoint(0, 100), page.e.noteKey).count, 3);
}

void TestClipboard::pastedStrokeCarriesShiftedPoints()
{
    ObjectPage page;
    const QString k = page.stroke(0, {QPointF(10, 10), QPointF(20, 15), QPointF(30, 30)});
    ObjectClipboard clip;
    clip.copy(page.e, {k}, false);
    clip.paste(page.e, QPoint(5, -5), page.e.noteKey);
    const int id = page.e.store.EDList[0].last().EI;
    const QVector<FP> pts = page.e.store.m_fpp_map.value(EventStore::key(0, id));
    QCOMPARE(pts.size(), 3);
    // The middle point (20, 15) shifted by (5, -5) gives (25, 10).
    QCOMPARE(QPointF(pts[1].MX, pts[1].MY), QPointF(25, 10));
    QCOMPARE(QPointF(pts[1].SX, pts[1].SY), QPointF(25, 10));
    QCOMPARE(int(pts[1].EI), id);
    // Three points of the source and three of the copy; the copy's points carry the new event id,
    // not the source's.
    QCOMPARE(page.e.store.FPList_New[0].size(), 6);
}

void TestClipboard::skippedKeyKeepsPointsWithTheirStroke()
{
    ObjectPage page;
    const QString a = page.stroke(0, {QPointF(10, 10), QPointF(20, 20)});
    const QString b = page.stroke(0, {QPointF(100, 100), QPointF(150, 150), QPointF(200, 120)});
    ObjectClipboard clip;
    // No record has the key 0-999. Points matched to strokes by position in this list would slip
    // by one after it, so the two strokes differ in length: b with three points is pasted first,
    // then a with two.
    clip.copy(page.e, {QStringLiteral("0-999"), b, a}, false);
    clip.paste(page.e, QPoint(0, 0), page.e.noteKey);
    const QVector<EventDetail>& eds = page.e.store.EDList[0];
    const QVector<FP> first = page.e.store.m_fpp_map.value(EventStore::key(0, eds[eds.size() - 2].EI));
    const QVector<FP> second = page.e.store.m_fpp_map.value(EventStore::key(0, eds.last().EI));
    QCOMPARE(first.size(), 3);
    QCOMPARE(second.size(), 2);
}

void TestClipboard::emptyBufferPastesNothing()
{
    ObjectPage page;
    ObjectClipboard clip;
    clip.copy(page.e, {}, false);
    QVERIFY(clip.isEmpty(page.e));
    QCOMPARE(clip.paste(page.e, QPoint(1, 1), page.e.noteKey).count, 0);
    // An empty paste must not leave an undo step that would do nothing.
    QVERIFY(page.e.undo.URList.isEmpty());
}

// No application object is created, so tests added here cannot use widgets or wait on an event
// loop.
QTEST_APPLESS_MAIN(TestClipboard)
#include "tst_clipboard.moc"
