/*
 * Checks the rules for pages as plain functions: values go in, a result comes out, and no window
 * takes part. Most tests come in pairs, a table of rows and a slot that fetches one row, calls a
 * single function and compares. Together they follow a page through its life: its time stamp and
 * unique key, its kind and file path, the page shown after a deletion, and the pen colour that can
 * be seen on it. The records of a recording are covered as well. Each test builds its own lists,
 * so the order of the tests does not matter.
 */
#include "core/records/EventKind.h"
#include "pages/notes/NotePages.h"

#include <QtTest>

// Needed before RestFacts can be a column type in addColumn and QFETCH. The macro has to stand
// outside every namespace and ahead of the first use.
Q_DECLARE_METATYPE(notepages::RestFacts)

namespace
{

// Gives each note a key of its own, k0, k1 and so on, so that notes with equal names remain
// distinct. All other fields keep their defaults.
QVector<NoteInfo> notesNamed(const QStringList& names)
{
    QVector<NoteInfo> notes;
    for (int i = 0; i < names.size(); ++i) {
        NoteInfo n;
        n.name = names[i];
        n.create_data = QStringLiteral("k%1").arg(i);
        notes.append(n);
    }
    return notes;
}

} // namespace

class TestNotePages : public QObject
{
    Q_OBJECT

private slots:
    void stampsHaveFixedWidths()
    {
        // Month, day, hour, minute and second have one digit each and the milliseconds are 5, so a
        // missing leading zero anywhere would show in the strings below.
        const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7, 5));
        QCOMPARE(notepages::curTimeString(t), QStringLiteral("20260304050607005"));
        QCOMPARE(notepages::dateTimeString(t), QStringLiteral("2026-03-04_050607"));
        const QDateTime late(QDate(2026, 12, 31), QTime(23, 59, 59, 999));
        // Seventeen characters are four for the year, two each for month, day, hour, minute and
        // second, and three for the milliseconds. With a fixed width, comparing the strings is the
        // same as comparing the times.
        QCOMPARE(notepages::curTimeString(late).size(), 17);
        // The second form is also 17 long, but made of a date of 10, an underscore and a time of
        // 6. It has no milliseconds, so two times within one second give the same string.
        QCOMPARE(notepages::dateTimeString(late).size(), 17);
    }

    void boardKinds()
    {
        QCOMPARE(notepages::basePageBoard(0), QStringLiteral("WhiteBoard"));
        QCOMPARE(notepages::basePageBoard(1), QStringLiteral("BlackBoard"));
        QCOMPARE(notepages::basePageBoard(2), QStringLiteral("ChalkBoard"));
        // Every index but 0 and 1 tried here ends at the chalk board, the first one past the named
        // kinds included.
        QCOMPARE(notepages::basePageBoard(5), QStringLiteral("ChalkBoard"));
        QCOMPARE(notepages::boardUsageCode("WhiteBoard"), 1045);
        QCOMPARE(notepages::boardUsageCode("JNote"), 1052);
        QCOMPARE(notepages::boardUsageCode("Office"), 0);
        QVERIFY(!notepages::isBoardKind("LoadImage"));
    }

    // The add-board button counts the seven boards it offers; the kind
    // without a template counts nothing, as does any other name.
    void addBoardUsage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("first") << "WhiteBoard" << 1045;
        QTest::newRow("chalk") << "ChalkBoard" << 1047;
        QTest::newRow("last counted") << "GraphNote" << 1051;
        // boardUsageCode gives 1052 for this same name. The two functions differ here, so one
        // cannot stand in for the other.
        QTest::newRow("no template") << "JNote" << 0;
        QTest::newRow("document") << "Office" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void addBoardUsage()
    {
        QFETCH(QString, kind);
        QTEST(notepages::addBoardUsageCode(kind), "code");
    }

    void recordsOfARecording_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("clock");
        QTest::addColumn<int>("invert");
        QTest::addColumn<double>("scale");
        QTest::newRow("plain page") << 3 << 1500 << 0 << 1.0;
        // 65535 is the largest id that fits in sixteen bits, so an id stored in a signed or
        // narrower field would come back changed.
        QTest::newRow("inverted zoomed") << 65535 << 0 << 1 << 2.5;
        // A clock of -1 is stored as it is and is not raised to 0.
        QTest::newRow("no clock") << 0 << -1 << 0 << 1.0;
    }
    void recordsOfARecording()
    {
        QFETCH(int, id);
        QFETCH(int, clock);
        QFETCH(int, invert);
        QFETCH(double, scale);
        const EventMaster em = notepages::noteChangeRecord(id, clock, invert, scale, QStringLiteral("k7"));
        QCOMPARE(int(em.EI), id);
        QCOMPARE(em.KD, qint32(ekNoteChange));
        QCOMPARE(em.MP, clock);
        QCOMPARE(int(em.SD), invert);
        QCOMPARE(em.SC, scale);
        QCOMPARE(em.NoteName, QStringLiteral("k7"));

        EventDetail ed;
        ed.B = QRect(10, 20, 30, 40);
        // The erase record draws on all three arguments: the id comes from the master, the box
        // from the detail and the clock from the number passed in. No id was set in the detail, so
        // the comparison below shows which of the two is used.
        const ErasePoint ep = notepages::deletedObjectErase(em, ed, clock);
        QCOMPARE(ep.EK, 2);
        QCOMPARE(ep.MP, clock);
        QCOMPARE(int(ep.EI), id);
        QCOMPARE(ep.B, ed.B);
        // These three are -1 for every row, whatever page, clock or zoom was recorded.
        QCOMPARE(ep.AG, -1.0f);
        QCOMPARE(ep.GI, -1);
        QCOMPARE(ep.GT, -1);
    }

    void makeNote_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // The path depends on the kind. A plain board has no file and uses its name as the path, a
        // template board points to a PDF in the paper folder, and a picture keeps the path it was
        // given. Only the template starts with page 0, the others have -1.
        QTest::addColumn<QString>("wantPath");
        QTest::addColumn<int>("wantPage");
        QTest::newRow("plain board") << 1 << "BlackBoard"
                                     << ""
                                     << "BlackBoard" << -1;
        QTest::newRow("template") << 1 << "MusicNote"
                                  << ""
                                  << "/app/Paper/MusicNote.pdf" << 0;
        QTest::newRow("picture") << 2 << "photo.png"
                                 << "/pics/photo.png"
                                 << "/pics/photo.png" << -1;
    }

    void makeNote()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(QString, wantPath);
        QFETCH(int, wantPage);
        const NoteInfo n =
            notepages::makeNote(type, name, path, true, "20260101000000001", "/app/Paper/", "/work/");
        QCOMPARE(n.path, wantPath);
        QCOMPARE(n.page, wantPage);
        QCOMPARE(n.type, type);
        // This is the true passed as the fourth argument, stored as 1.
        QCOMPARE(n.page_option, 1);
        // The image path is the work folder, the key and .jpg, for every type alike. Two notes
        // with the same key would therefore share one image file, which is why keys have to be
        // unique.
        QCOMPARE(n.curr_image_path, QStringLiteral("/work/20260101000000001.jpg"));
        QVERIFY(!n.isInvert && !n.isInvertOnImport && !n.isGrayScaleInvert);
        QCOMPARE(n.page_batch, 0);
    }

    void quickAddTakesTheLastBoardKind()
    {
        // Documents are no board kind, so a list without any board falls back to the white board.
        QCOMPARE(notepages::quickAddKind(notesNamed({"doc.pdf", "doc.pdf"})), QStringLiteral("WhiteBoard"));
        // The search goes by position in the list: BlackBoard stands behind GraphNote and wins,
        // and the photo after it is passed over.
        QCOMPARE(notepages::quickAddKind(notesNamed({"GraphNote", "doc.pdf", "BlackBoard", "photo.png"})),
                 QStringLiteral("BlackBoard"));
    }

    void freeKeys_data()
    {
        // The new key is the current time unless that is not later than the newest key in the
        // list. In that case it is the newest key plus one millisecond, so keys keep rising in
        // page order even when several pages are made at once.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("key");
        QTest::newRow("free") << QStringList{"20261217085710100"} << "20261217085710200" << "20261217085710200";
        QTest::newRow("same millisecond")
            << QStringList{"20261217085710200"} << "20261217085710200" << "20261217085710201";
        // A burst runs ahead of the clock, in order.
        QTest::newRow("ahead of the clock")
            << QStringList{"20261217085710200", "20261217085710201", "20261217085710202"} << "20261217085710201"
            << "20261217085710203";
        // The step is made in time and not in digits. Adding 1 to the number would give 085760000,
        // with a second of 60 that does not exist, whereas the clock goes on to 085800000.
        QTest::newRow("over a second")
            << QStringList{"20261217085759999"} << "20261217085759999" << "20261217085800000";
        // The carry runs through every field up to the year.
        QTest::newRow("over midnight")
            << QStringList{"20261231235959999"} << "20261231235959999" << "20270101000000000";
        // An older key of another form only has to be avoided.
        QTest::newRow("other form") << QStringList{"k1", "20261217085710200"} << "20261217085710300"
                                    << "20261217085710300";
    }

    void freeKeys()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, now);
        QVector<NoteInfo> notes;
        for (const QString& k : keys) {
            NoteInfo n;
            n.create_data = k;
            notes.append(n);
        }
        QTEST(notepages::freeKey(notes, now), "key");
    }

    void afterDelete_data()
    {
        // The page list has already removed the note; index and count are
        // those from before the removal.
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("show");
        QTest::addColumn<int>("wantIndex");
        // Index 2 pointed to the deleted page and lies past the end of the two that are left, so
        // it is drawn back to 1, the new last page. The page on screen is gone, hence show is
        // true.
        QTest::newRow("current last of three") << QStringList{"a", "b"} << "c"
                                               << "c" << 2 << 3 << true << 1;
        // Index 0 stays as it is and now stands for "b", the page that moved up into the gap.
        QTest::newRow("current first of three") << QStringList{"b", "c"} << "a"
                                                << "a" << 0 << 3 << true << 0;
        QTest::newRow("current middle") << QStringList{"a", "c"} << "b"
                                        << "b" << 1 << 3 << true << 1;
        // The shown page "c" is still there but has moved from 2 to 1. The index has to follow it,
        // while nothing needs to be drawn again.
        QTest::newRow("other before current") << QStringList{"b", "c"} << "a"
                                              << "c" << 2 << 3 << false << 1;
        QTest::newRow("other after current") << QStringList{"a", "b"} << "c"
                                             << "a" << 0 << 3 << false << 0;
        // A batch: the count was refreshed by the first deletion, the index was not.
        QTest::newRow("batch leaves a stale index") << QStringList{"a"} << "c"
                                                    << "c" << 2 << 1 << true << 0;
        // The shown page "c" was neither deleted by this call nor is it left in the list. Index 2
        // is still brought into the range of the one remaining page, but nothing is shown.
        QTest::newRow("current gone before") << QStringList{"a"} << "b"
                                             << "c" << 2 << 3 << false << 0;
    }

    void afterDelete()
    {
        QFETCH(QStringList, left);
        QFETCH(QString, deleted);
        QFETCH(QString, current);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(bool, show);
        QFETCH(int, wantIndex);
        QVector<NoteInfo> notes;
        for (const QString& k : left) {
            NoteInfo n;
            n.create_data = k;
            notes.append(n);
        }
        const notepages::AfterDelete next = notepages::afterDelete(notes, deleted, current, index, count);
        QVERIFY(!next.empty);
        QCOMPARE(next.show, show);
        QCOMPARE(next.index, wantIndex);
    }

    void afterDeleteOfTheLastNoteShowsNothing()
    {
        // With no page left there is no valid index, so only empty and show are checked. A caller
        // has to look at empty before it uses the index.
        const notepages::AfterDelete next = notepages::afterDelete({}, "a", "a", 0, 1);
        QVERIFY(next.empty);
        QVERIFY(!next.show);
    }

    void recordedPagesShiftBehindAnInsert()
    {
        // The argument is the page after which the new one comes, so the new page gets number 2.
        // Recorded numbers above 1 rise by one, which turns 2 into 3, the two entries for page 1
        // stay, and the new page is added at the end of the order.
        QVector<int> order{0, 1, 2, 1};
        notepages::insertRecordedPage(order, 1);
        QCOMPARE(order, (QVector<int>{0, 1, 3, 1, 2}));
    }

    void deletingANoteMarksOnlyItsLiveObjects()
    {
        // Masters and details are joined by their id and not by their position. Four masters face
        // five details, and the changes below make the ids and the positions disagree.
        QVector<EventMaster> ems(4);
        QVector<EventDetail> eds(5);
        const char* notes[4] = {"a", "b", "a", "a"};
        for (int i = 0; i < 4; ++i) {
            ems[i].EI = quint16(i);
            ems[i].NoteName = QString::fromLatin1(notes[i]);
            eds[i].EI = quint16(i);
        }
        eds[2].BD = 1; // already erased
        // Two details now carry id 0. Only the first of them may be marked, and the check on
        // eds[4] at the end holds that.
        eds[4].EI = 0; // a later detail of id 0 stays as it is
        ems[3].EI = 9; // a mark without detail
        QStringList heard;
        const int n =
            notepages::markNoteObjectsDeleted(ems, eds, "a", [&](const EventMaster& em, const EventDetail&) {
                heard << QString::number(em.EI);
            });
        // Three masters belong to "a", but one has a detail already erased and one has none, so a
        // single object is counted. The callback hears the same object and no other.
        QCOMPARE(n, 1);
        QCOMPARE(heard, QStringList{"0"});
        QVERIFY(eds[0].BD && eds[0].Erased);
        QVERIFY(!eds[1].BD && !eds[4].BD);
        // A detail that was already erased is left entirely alone: its Erased flag is not set
        // afterwards, and it is not reported.
        QVERIFY(!eds[2].Erased);
    }

    void penAndFigureKinds()
    {
        for (int k : {int(ekFree), int(ekBrush), int(ekLine), int(ekDotLine), int(ekFillRightTriangle)})
            QVERIFY(notepages::isPenOrFigureKind(k));
        for (int k : {int(ekSelect), int(ekAreaEraser), int(ekFreeEraser), int(ekMoveAll), int(ekZoomIn)})
            QVERIFY(!notepages::isPenOrFigureKind(k));
    }

    void onlyAnUntouchedPlainStartBoardRests_data()
    {
        QTest::addColumn<notepages::RestFacts>("facts");
        QTest::addColumn<bool>("rests");
        // These facts describe the one board that may rest. Everything not set here keeps its
        // default, and the first row shows that those defaults do not stand in the way.
        notepages::RestFacts start;
        start.notes = 1;
        start.type = ntBoard;
        start.path = QStringLiteral("ChalkBoard");
        QTest::newRow("the start's chalk board") << start << true;
        // Works on a copy of start and changes one fact in it, so a failing row names exactly the
        // condition that is broken.
        auto with = [&](auto change) {
            notepages::RestFacts f = start;
            change(f);
            return f;
        };
        QTest::newRow("white board") << with([](auto& f) { f.path = QStringLiteral("WhiteBoard"); }) << true;
        // This is a board too and differs from the start only in its path. The type alone is
        // therefore not enough to let a board rest.
        QTest::newRow("ruled paper") << with([](auto& f) { f.path = QStringLiteral("LineBoard"); }) << false;
        QTest::newRow("two pages") << with([](auto& f) { f.notes = 2; }) << false;
        QTest::newRow("a PDF page") << with([](auto& f) { f.type = ntPdf; }) << false;
        QTest::newRow("a stroke on it") << with([](auto& f) { f.objects = 1; }) << false;
        QTest::newRow("background picture") << with([](auto& f) { f.background = true; }) << false;
        QTest::newRow("zoomed") << with([](auto& f) { f.scale = 2.0; }) << false;
        QTest::newRow("recording") << with([](auto& f) { f.recording = true; }) << false;
        QTest::newRow("a project loading") << with([](auto& f) { f.busy = true; }) << false;
    }

    void onlyAnUntouchedPlainStartBoardRests()
    {
        QFETCH(notepages::RestFacts, facts);
        QFETCH(bool, rests);
        QCOMPARE(notepages::boardMayRest(facts), rests);
    }

    void pageButtonsFollowThePage_data()
    {
        // The previous button depends on there being a page before this one. The next button turns
        // into quick add on the last page, where index + 1 equals count, as for 1 and 2 or for 8
        // and 9.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("prevDisabled");
        QTest::addColumn<QString>("docked");
        QTest::addColumn<QString>("floating");
        QTest::newRow("only page") << 1 << 0 << true << "QuickAddPage" << "BtnQuickAddPage";
        // Index 3 does not fit a single note. Neither next button gets a key then, and the
        // previous button stays disabled.
        QTest::newRow("one note, stale index") << 1 << 3 << true << "" << "";
        QTest::newRow("first of several") << 3 << 0 << true << "NextPage" << "BtnNextPage";
        QTest::newRow("middle") << 3 << 1 << false << "NextPage" << "BtnNextPage";
        QTest::newRow("last of two") << 2 << 1 << false << "QuickAddPage" << "BtnQuickAddPage";
        QTest::newRow("last of many") << 9 << 8 << false << "QuickAddPage" << "BtnQuickAddPage";
    }
    void pageButtonsFollowThePage()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        const notepages::PageButtons b = notepages::pageButtons(count, index);
        QTEST(b.prevDisabled, "prevDisabled");
        QTEST(b.dockedNextKey, "docked");
        QTEST(b.floatingNextKey, "floating");
    }

    void penColourThatShows_data()
    {
        // An index of -1 means that the pen can be seen and is kept. Otherwise the result is the
        // colour index to change to: 10 in the rows with a light board and 0 in those with a dark
        // one.
        QTest::addColumn<QColor>("board");
        QTest::addColumn<QColor>("pen");
        QTest::addColumn<int>("index");
        QTest::newRow("white pen, white board") << QColor(Qt::white) << QColor(Qt::white) << 10;
        QTest::newRow("near-white pen, white board") << QColor(Qt::white) << QColor(240, 240, 230) << 10;
        QTest::newRow("white pen, black board") << QColor(Qt::black) << QColor(Qt::white) << -1;
        QTest::newRow("black pen, black board") << QColor(Qt::black) << QColor(Qt::black) << 0;
        // The pen does not have to match the board exactly. This one is off by 5, 6 and 3 in red,
        // green and blue and still counts as hidden.
        QTest::newRow("chalkboard green pen") << QColor(25, 74, 57) << QColor(20, 80, 60) << 0;
        QTest::newRow("black pen, chalkboard") << QColor(25, 74, 57) << QColor(Qt::black) << 0;
        // White on a grey of 200 is 55 apart in each channel and is still replaced, so the limit
        // is wider than for nearly equal colours alone.
        QTest::newRow("grey-white pen, light grey page") << QColor(200, 200, 200) << QColor(Qt::white) << 10;
        QTest::newRow("white pen, chalkboard") << QColor(25, 74, 57) << QColor(Qt::white) << -1;
        QTest::newRow("blue pen, black board") << QColor(Qt::black) << QColor(0, 0, 255) << -1;
        QTest::newRow("red pen, white board") << QColor(Qt::white) << QColor(200, 0, 0) << -1;
        // Yellow stays on white although both are bright, since the two differ fully in blue.
        QTest::newRow("yellow pen, white board") << QColor(Qt::white) << QColor(255, 255, 0) << -1;
    }

    void penColourThatShows()
    {
        QFETCH(QColor, board);
        QFETCH(QColor, pen);
        QTEST(notepages::visiblePenColorIndex(board, pen), "index");
    }

    // A printed page (white paper, lines of black text) counts as a light
    // board; a dark photograph does not take a white pen away.
    void pageColourOfDocumentsAndPictures()
    {
        // The text block has 30 lines of 3 rows, each 451 pixels wide. That is 40590 black pixels
        // out of 500990, about 8 percent, so the paper outweighs the text and the page must count
        // as light.
        QImage paper(595, 842, QImage::Format_RGB32);
        paper.fill(Qt::white);
        for (int y = 72; y < 770; y += 24)
            for (int x = 72; x < 523; ++x)
                for (int k = 0; k < 3; ++k)
                    paper.setPixel(x, y + k, qRgb(0, 0, 0));
        QCOMPARE(notepages::visiblePenColorIndex(notepages::pageColor(paper), Qt::white), 10);

        QImage night(640, 480, QImage::Format_RGB32);
        night.fill(qRgb(20, 30, 60));
        // The dark blue is far enough from white for the pen to be kept.
        QCOMPARE(notepages::visiblePenColorIndex(notepages::pageColor(night), Qt::white), -1);
        // A null image has no pixels to judge and is taken for white paper.
        QCOMPARE(notepages::pageColor(QImage()), QColor(Qt::white));
    }
};

// No application object is created. Dates, strings, colours and QImage work without one, but a
// test that uses QPixmap or a widget would need another main.
QTEST_APPLESS_MAIN(TestNotePages)
#include "tst_notepages.moc"
