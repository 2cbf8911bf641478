// A recorded-contents archive read back: a lesson drawn with the real pen and
// select tools (objects before and during the recording, moves, an erase,
// two notes) is written as the archive's note files, and reading them must
// give the objects as the board held them at the stop, drawn to the same
// pixels. Damaged archives (cut, a member missing, a member's bytes changed)
// say what is wrong and give what is left.

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "drawing/PageRedraw.h"
#include "pages/objects/SelectTool.h"
#include "recording/clock/EventTimes.h"
#include "recording/contents/ContentsNoteFiles.h"
#include "recording/contents/ContentsOpen.h"
#include "storage/Archiver.h"
#include "storage/RedrawPlan.h"
#include "tests/drawing/EngineClock.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Pages, view and window share this side length, so positions and pixels compare without scaling.
constexpr int kSize = 400;
// The keys also name the notes' event files, which the damage rows use to pick a member.
const QString kNoteA = QStringLiteral("20260101000000001");
const QString kNoteB = QStringLiteral("20260101000000002");
// Names both the contents folder and the page PDF inside it.
const QString kBase = QStringLiteral("1767225600000");

// A drawing engine with its select tool, driven by simulated pen input. The tool refers to the
// engine and is therefore declared after it; the hooks capture this object, so it must not be
// copied or moved.
struct Board {
    DrawingEngine e;
    SelectTool tool{e};
    // Two clocks: now is the engine's time and runs on with each move, while clock is the
    // recording's time and stays at -1 until a test step sets it.
    qint64 now = 1000;
    int clock = -1;

    Board()
    {
        QImage base(kSize, kSize, QImage::Format_RGB32);
        base.fill(Qt::white);
        e.setBaseImage(base);
        e.view.viewWidth = e.view.viewHeight = kSize;
        e.view.windowSize = QSize(kSize, kSize);
        // Whatever is drawn belongs to note A. Note B stays without objects.
        e.noteKey = kNoteA;
        e.hooks.now = [this] { return now; };
        // Read through a lambda, so assigning to clock takes effect on the next event without
        // further setup.
        readClock(e, [this] { return clock; });
        e.hooks.toolPress = [this](int pen, int kind, QPoint p) { tool.press(pen, kind, p); };
        e.hooks.toolMove = [this](int pen, int kind, QPoint p) { tool.move(pen, kind, p, e.m_sp[pen]); };
        e.hooks.toolRelease = [this](int pen, int kind, QPoint p) {
            // A move is released against the position of the press, the other kinds against the
            // pen's m_sp.
            tool.release(pen, kind, p, kind == ekMove ? e.m_press_pos.toPoint() : e.m_sp[pen]);
        };
        const int colours[3] = {10, 2, 6};
        e.tools.init(4, 6, 8, colours);
        e.tools.setDisplayData(-1);
    }
    // Picks the tool by its button name, then gives the resulting kind to ten entries, reading it
    // back from the state so that the name needs no mapping here.
    void use(const char* kind)
    {
        e.tools.clickDraw(QString::fromLatin1(kind), 0);
        for (int i = 0; i < 10; ++i)
            e.tools.setKind(i, e.tools.state().event_kind[0]);
    }
    // Press at the first point, a move to each later one 20 ms apart, release at the last. The
    // path needs at least one point. Two equal points make a click, and five points advance the
    // time by 80.
    void drag(QVector<QPoint> path)
    {
        e.MousePressOpt(0, path[0].x(), path[0].y());
        for (int k = 1; k < path.size(); ++k) {
            now += 20;
            // Before the recording the clock must stay negative, so it is not advanced.
            if (clock >= 0)
                clock += 20;
            e.MouseMoveOpt(0, path[k].x(), path[k].y());
        }
        e.MouseReleaseOpt(0, path.last().x(), path.last().y());
    }
    // Gathers the lists the writers need from two places: objects and points from the store,
    // erases and moves from the undo side, where the move list is called MPList.
    ContentsEvents events() const
    {
        ContentsEvents ev;
        for (int p = 0; p < ContentsEvents::kPens; ++p) {
            ev.EMList[p] = e.store.EMList[p];
            ev.EDList[p] = e.store.EDList[p];
            ev.FPList_New[p] = e.store.FPList_New[p];
            ev.EPList[p] = e.undo.EPList[p];
            ev.MEList[p] = e.undo.MPList[p];
        }
        return ev;
    }
};

// The objects of one note drawn onto a white page.
QImage drawn(const ProjectEvents& events, const QString& note, const StrokeSettings& settings)
{
    // Same format and background as the picture taken of the board, so the two can be compared
    // pixel by pixel.
    QImage page(kSize, kSize, QImage::Format_RGB32);
    page.fill(Qt::white);
    const QStringList none;
    const RedrawPlanner planner(events, none);
    const PageRedraw painter(settings);
    PageRedraw::Context ctx;
    ctx.target = &page;
    // Painted in the order the planner gives, because later items cover earlier ones.
    for (const RedrawItem& item : planner.plan(note)) {
        if (item.kind == RedrawItem::FreePen)
            painter.RedrawFreePenObject(item.ed, item.points, ctx);
        else if (item.kind == RedrawItem::Brush)
            painter.RedrawBrushObject(item.ed, item.points, ctx);
        else if (item.kind == RedrawItem::Shape)
            painter.RedrawShapeObject(item.em, item.ed, ctx);
    }
    return page;
}

// Counts pixels where some channel is more than 96 apart, so slight differences along smoothed
// edges do not count: 255 against 180 passes, 255 against 150 is counted. The second image must be
// at least as large as the first.
int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += qAbs(qRed(p) - qRed(q)) > 96 || qAbs(qGreen(p) - qGreen(q)) > 96 ||
                 qAbs(qBlue(p) - qBlue(q)) > 96;
        }
    return n;
}

// Counts pixels darker than grey 200. Pure red has a grey value of 87 and counts, pure yellow has
// 215 and does not.
int inkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 200;
    return n;
}

// The note files of a recording over two notes: a white board (A) and a
// picture page (B), shown A, B, A.
bool writeContents(const QString& folder, const Board& b, const ContentsEvents& ev)
{
    QDir().mkpath(folder);
    contentsnotes::NoteListInput in;
    NoteInfo a;
    a.type = ntBoard;
    a.name = a.path = QStringLiteral("WhiteBoard");
    a.create_data = kNoteA;
    a.width = a.height = kSize;
    NoteInfo p;
    // The picture note gets no path. When read back it is expected as a page of the contents PDF.
    p.type = ntPicture;
    p.name = QStringLiteral("photo.png");
    p.create_data = kNoteB;
    p.width = p.height = kSize;
    p.page_option = 1;
    in.notes = {a, p};
    // Indexes into in.notes: the first note is visited twice but stored once.
    in.visits.noteIndex = {0, 1, 0};
    in.visits.times = QStringList{QStringLiteral("0"), QStringLiteral("4000"), QStringLiteral("8000")};
    in.visits.names = QStringList{a.name, p.name, a.name};
    in.visits.keys = QStringList{kNoteA, kNoteB, kNoteA};
    in.events = &ev;
    in.viewWidth = in.viewHeight = kSize;
    in.baseName = kBase;
    Q_UNUSED(b)
    if (!contentsnotes::writeNoteList(folder, in, QStringLiteral("notes")))
        return false;
    // The page PDF and the recording: stand-ins of the right names.
    QImage white(kSize, kSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    QFile media(folder + QStringLiteral("/audio.mp3"));
    QFile pdf(folder + QLatin1Char('/') + kBase + QStringLiteral(".pdf"));
    QFile str(folder + QStringLiteral("/StrData.dat"));
    // Opening StrData.dat for writing is enough to create it empty. The three files are closed
    // when the function returns, so their bytes are on disk before the caller packs the folder.
    return media.open(QIODevice::WriteOnly) && media.write("ID3 a recording") > 0 &&
           pdf.open(QIODevice::WriteOnly) && pdf.write("%PDF-1.4 stand-in") > 0 &&
           str.open(QIODevice::WriteOnly);
}

} // namespace

// initTestCase draws the lesson once and fills the members; the later slots compare what they read
// with them. Without that step there is nothing to compare.
class TestContentsOpen : public QObject
{
    Q_OBJECT

    Board m_board;
    // The page as the board showed it at the stop, the picture that redrawn pages are measured
    // against.
    QImage m_shown;
    ContentsEvents m_events;
    QTemporaryDir m_dir;
    QString m_contents;
    // Stays empty when the archive program is not found, and the tests that need an archive then
    // skip.
    QString m_archive;

    const QVector<EventDetail>& shownDetails(int p) const { return m_board.e.store.EDList[p]; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Board& b = m_board;
        // Before the recording: a stroke and a rectangle.
        b.use("ekFree");
        b.drag({{40, 60}, {80, 70}, {120, 90}, {160, 100}, {200, 95}});
        b.use("ekRect");
        b.drag({{250, 40}, {300, 80}, {330, 120}});
        // Has to come after the first two objects and before the clock is set: it separates what
        // was on the board at the start from what the recording adds.
        eventtimes::MarkRecordStart(b.e.store, b.e.undo);
        // During it: a line, a stroke erased again, the rectangle and the
        // first stroke moved.
        b.clock = 2000;
        // The clock is set ahead of each step, so the gestures fall at known times: this line of
        // three points runs from 2000 to 2040, the stroke after it from 3000 to 3060.
        b.use("ekLine");
        b.drag({{60, 40}, {120, 80}, {180, 130}});
        b.clock = 3000;
        b.use("ekFree");
        b.drag({{50, 300}, {100, 320}, {150, 330}, {200, 310}});
        b.clock = 5000;
        b.use("ekSelect");
        // A click on the left edge of the rectangle, then a drag that shifts it by 40 and 200. The
        // click at 10, 390 hits an empty corner before the next object is picked.
        b.drag({{250, 80}, {250, 80}});
        b.drag({{250, 80}, {270, 200}, {290, 280}});
        b.drag({{10, 390}, {10, 390}});
        b.clock = 7000;
        // This point lies on the first stroke, which the next drag shifts by 60 and 130.
        b.drag({{120, 90}, {120, 90}});
        b.drag({{120, 90}, {150, 170}, {180, 220}});
        b.drag({{10, 390}, {10, 390}});
        b.clock = 9000;
        b.use("ekSelEraser");
        // Hits the second stroke at one of its points. The erased stroke stays in the event lists,
        // which is why four objects are expected later.
        b.drag({{100, 320}, {100, 320}});
        // The page is drawn afresh from the events before the picture is taken, since drawn()
        // works from events as well.
        b.e.RedrawFromEventData();
        m_shown = b.e.m_zoom_image.convertToFormat(QImage::Format_RGB32);
        m_events = b.events();

        m_contents = m_dir.filePath(kBase);
        QVERIFY(writeContents(m_contents, m_board, m_events));
        Archiver archiver;
        // Ends the setup without failing: the folder is already written, so the test that reads it
        // directly can still run.
        if (archiver.program().isEmpty())
            return;
        m_archive = m_dir.filePath(QStringLiteral("lesson.qdc"));
        Archiver::PackOptions o;
        o.underFolder = true;
        // The folder must survive the packing. It is read directly by one test and copied from,
        // member by member, by another.
        o.deleteAdded = false;
        QVERIFY(archiver.pack(m_archive, m_dir.path(), kBase, o).ok());
    }

    // Reads the written folder without going through an archive, then compares it with the board
    // in two ways: field by field, and as a drawn page.
    void objectsComeBackAsTheyStoodAtTheStop()
    {
        QStringList problems;
        QString media;
        const ProjectSnapshot s = contentsopen::readFolder(m_contents, {}, &problems, &media);
        // Checked first, as a reported problem explains the differences that would follow.
        QCOMPARE(problems, QStringList());
        QCOMPARE(media, m_contents + QStringLiteral("/audio.mp3"));
        // Three visits, two pages: the board stays a board, the picture page
        // is its page of the contents PDF.
        QCOMPARE(s.notes.size(), 2);
        QCOMPARE(s.notes[0].create_data, kNoteA);
        QCOMPARE(s.notes[0].type, int(ntBoard));
        QCOMPARE(s.notes[0].path, QStringLiteral("WhiteBoard"));
        QCOMPARE(s.notes[1].create_data, kNoteB);
        QCOMPARE(s.notes[1].type, int(ntPdf));
        QCOMPARE(s.notes[1].path, m_contents + QLatin1Char('/') + kBase + QStringLiteral(".pdf"));
        QCOMPARE(s.notes[1].page, 1);
        QCOMPARE(s.notes[1].page_option, 1);
        QCOMPARE(s.view.viewWidth, kSize);

        int objects = 0;
        for (int p = 0; p < ProjectEvents::kPens; ++p) {
            const QVector<EventMaster>& em = m_board.e.store.EMList[p];
            QCOMPARE(s.events.EMList[p].size(), em.size());
            // Compared index by index, so the order of the objects is tested along with their
            // contents.
            for (int i = 0; i < em.size(); ++i) {
                const EventMaster& a = s.events.EMList[p][i];
                QCOMPARE(a.EI, em[i].EI);
                QCOMPARE(a.KD, em[i].KD);
                QCOMPARE(a.MP, em[i].MP);
                QCOMPARE(a.NoteName, em[i].NoteName);
            }
            const QVector<EventDetail>& ed = shownDetails(p);
            QCOMPARE(s.events.EDList[p].size(), ed.size());
            for (int i = 0; i < ed.size(); ++i) {
                const EventDetail& a = s.events.EDList[p][i];
                const QString what = QStringLiteral("pen %1 object %2").arg(p).arg(ed[i].EI);
                // Identity, erased state and pen values must match exactly. The positions below
                // may differ by less than a pixel and the angle by less than 0.01, which leaves
                // room for rounding in the text form.
                QVERIFY2(a.EI == ed[i].EI && a.BD == ed[i].BD && a.PC.rgb() == ed[i].PC.rgb() &&
                             a.PW == ed[i].PW && a.PT == ed[i].PT && a.TP == ed[i].TP,
                         qPrintable(what));
                QVERIFY2(a.B == ed[i].B, qPrintable(what));
                QVERIFY2(qAbs(a.MX - ed[i].MX) < 1 && qAbs(a.MY - ed[i].MY) < 1 &&
                             qAbs(a.CX - ed[i].CX) < 1 && qAbs(a.CY - ed[i].CY) < 1 &&
                             qAbs(a.AG - ed[i].AG) < 0.01,
                         qPrintable(what));
                ++objects;
            }
            // The loop below steps through the points read without checking for their end, so the
            // counts have to agree first.
            QCOMPARE(s.events.FPList_New[p].size(), m_board.e.store.FPList_New[p].size());
            auto got = s.events.FPList_New[p].begin();
            for (const FP& f : m_board.e.store.FPList_New[p]) {
                QVERIFY(qAbs((*got).MX - f.MX) < 0.01 && qAbs((*got).MY - f.MY) < 0.01);
                QCOMPARE((*got).EI, f.EI);
                ++got;
            }
        }
        // The stroke, the rectangle, the line and the erased stroke. This also shows that the
        // loops did compare something.
        QCOMPARE(objects, 4);

        // Drawn again they give the page the board showed.
        const QImage again = drawn(s.events, kNoteA, m_board.e.settings);
        const int ink = inkPixels(m_shown);
        // Two blank pages would differ in no pixel and pass, so the board must first be shown to
        // hold ink.
        QVERIFY(ink > 500);
        const int differing = differingPixels(m_shown, again);
        // Up to a fiftieth of the ink may differ: with 1000 ink pixels that is 20. Beyond it the
        // folder is kept and both pictures are saved there, and the failure message gives its
        // path.
        if (differing > ink / 50) {
            m_dir.setAutoRemove(false);
            m_shown.save(m_dir.filePath("shown.png"));
            again.save(m_dir.filePath("again.png"));
        }
        QVERIFY2(
            differing <= ink / 50,
            qPrintable(
                QStringLiteral("%1 of %2 ink pixels differ (%3)").arg(differing).arg(ink).arg(m_dir.path())));
    }

    // The same lesson through packing and unpacking: the project must open without problems and
    // draw to the same page within the same tolerance.
    void archiveOpensAsAProject()
    {
        if (m_archive.isEmpty())
            QSKIP("7za is not installed");
        QTemporaryDir work;
        Archiver archiver;
        PageView view;
        view.viewWidth = view.RWidth = kSize;
        view.viewHeight = view.RHeight = kSize;
        const contentsopen::Result r =
            contentsopen::open(archiver, m_archive, work.path() + QLatin1Char('/'), work.path(), view);
        QCOMPARE(r.problems, QStringList());
        QVERIFY(!r.damaged());
        QCOMPARE(r.opened.loaded.project.notes.size(), 2);
        QVERIFY(QFile::exists(r.mediaFile));
        // The recording is unpacked below the work folder, which is removed with work; it must
        // therefore live until the checks are done.
        QVERIFY(r.mediaFile.startsWith(work.path()));
        int objects = 0;
        for (int p = 0; p < ProjectEvents::kPens; ++p)
            objects += r.opened.loaded.project.events.EDList[p].size();
        QCOMPARE(objects, 4);
        const QImage again = drawn(r.opened.loaded.project.events, kNoteA, m_board.e.settings);
        QVERIFY(differingPixels(m_shown, again) <= inkPixels(m_shown) / 50);
    }

    // The first character of damage selects the kind: "-" packs the archive without the member
    // named after it, "~" changes one byte of that member, and "cut" shortens the whole archive.
    void damagedArchivesSayWhatIsWrong_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("named"); // in the problems
        QTest::addColumn<int>("notes");     // pages still read
        QTest::addColumn<int>("objects");   // objects still read
        QTest::newRow("cut short") << "cut"
                                   << "cut short" << 0 << 0;
        // Both pages are still known from the note list, but the objects all lay on note A, so
        // none are left.
        QTest::newRow("ink of a page missing") << "-" + kNoteA + ".xml" << kNoteA + ".xml" << 2 << 0;
        // Without the list no page is known, so the event files that are still there give no
        // objects either.
        QTest::newRow("note list missing") << "-Notes.xml"
                                           << "Notes.xml" << 0 << 0;
        QTest::newRow("recording missing") << "-audio.mp3"
                                           << "audio.mp3" << 2 << 4;
        QTest::newRow("page PDF missing") << "-" + kBase + ".pdf" << kBase + ".pdf" << 2 << 4;
        // The count of -1 leaves the objects unchecked, because how much can still be read depends
        // on what the changed byte was part of.
        QTest::newRow("bytes of the ink changed") << "~" + kNoteA + ".xml" << kNoteA + ".xml" << 2 << -1;
        QTest::newRow("bytes of the recording changed") << "~audio.mp3"
                                                        << "audio.mp3" << 2 << 4;
    }
    void damagedArchivesSayWhatIsWrong()
    {
        QFETCH(QString, damage);
        QFETCH(QString, named);
        QFETCH(int, notes);
        QFETCH(int, objects);
        if (m_archive.isEmpty())
            QSKIP("7za is not installed");
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("lesson.qdc"));
        Archiver archiver;
        if (damage.startsWith(QLatin1Char('-'))) {
            // Packed without that member.
            const QString folder = dir.filePath(kBase);
            QDir().mkpath(folder);
            // mid(1) drops the leading mark and leaves the member's file name, the one file not
            // copied.
            for (const QString& f : QDir(m_contents).entryList(QDir::Files))
                if (f != damage.mid(1))
                    QVERIFY(QFile::copy(m_contents + QLatin1Char('/') + f, folder + QLatin1Char('/') + f));
            Archiver::PackOptions o;
            o.underFolder = true;
            QVERIFY(archiver.pack(archive, dir.path(), kBase, o).ok());
        } else {
            QFile in(m_archive);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QByteArray bytes = in.readAll();
            if (damage == QLatin1String("cut")) {
                // Keeps the first two thirds: 3000 bytes become 2000.
                bytes.truncate(bytes.size() * 2 / 3);
            } else {
                // The members are stored: their bytes lie in the file as they are.
                QFile member(m_contents + QLatin1Char('/') + damage.mid(1));
                QVERIFY(member.open(QIODevice::ReadOnly));
                const QByteArray original = member.readAll();
                const int at = bytes.indexOf(original);
                // A member that was compressed would not be found and indexOf would give -1. The
                // test then stops here and does not alter some other byte.
                QVERIFY(at > 0);
                // Flips one bit in the middle and keeps the length, so sizes alone cannot reveal
                // the change. In the 15 bytes of audio.mp3 it hits index 7 and turns an "e" into
                // "E".
                bytes[at + original.size() / 2] = bytes[at + original.size() / 2] ^ 0x20;
            }
            // Closed at the end of this block, so the bytes are written out before the archive is
            // read again below.
            QFile out(archive);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        // Taken before the archive is opened, for the comparison at the end. The lambda closes the
        // file again before the archiver needs it.
        const QByteArray before = [&] {
            QFile f(archive);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        QTemporaryDir work;
        PageView view;
        view.viewWidth = view.RWidth = kSize;
        view.viewHeight = view.RHeight = kSize;
        const contentsopen::Result r =
            contentsopen::open(archiver, archive, work.path() + QLatin1Char('/'), work.path(), view);
        QVERIFY(r.damaged());
        // The report has to name the member or the kind of damage. On failure the full list of
        // problems is printed.
        QVERIFY2(r.problems.join(' ').contains(named), qPrintable(r.problems.join('\n')));
        QCOMPARE(r.opened.loaded.project.notes.size(), notes);
        int read = 0;
        for (int p = 0; p < ProjectEvents::kPens; ++p)
            read += r.opened.loaded.project.events.EDList[p].size();
        if (objects >= 0)
            QCOMPARE(read, objects);
        // The file itself is left as it was.
        QFile f(archive);
        // Opening a damaged archive must not repair or rewrite it.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
};

// The slots run in the order declared, with initTestCase before the others.
QTEST_MAIN(TestContentsOpen)
#include "tst_contents_open.moc"
