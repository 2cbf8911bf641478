// The contents records replay: a lesson drawn with the real pen and select
// tools (strokes and figures before and during a recording, a move, a move of
// a stroke over another object, an erase) is turned into the event files, and
// a small player that draws what the files say must end on the page the
// program shows.

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "pages/objects/SelectTool.h"
#include "recording/clock/EventTimes.h"
#include "recording/contents/ContentsEventFiles.h"
#include "recording/contents/ContentsRecords.h"
#include "tests/drawing/EngineClock.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace
{

// The board, its view, the saved files and the player's page share this size, so the two pictures
// can be compared pixel by pixel without scaling.
constexpr int kSize = 400;

// Joins the engine and the select tool as the window would, but with a clock the test sets by
// hand. The tool refers to the engine and the hooks capture this, so a Board must stay where it
// was built and not be copied.
struct Board {
    DrawingEngine e;
    SelectTool tool{e};
    qint64 now = 1000;
    // Time on the recording's line in milliseconds. A negative value means that no recording runs,
    // and drag() then leaves it alone.
    int clock = -1;

    Board()
    {
        QImage base(kSize, kSize, QImage::Format_RGB32);
        base.fill(Qt::white);
        e.setBaseImage(base);
        e.view.viewWidth = e.view.viewHeight = kSize;
        e.view.windowSize = QSize(kSize, kSize);
        e.noteKey = QStringLiteral("20260101000000000");
        e.hooks.now = [this] { return now; };
        // The hook reads clock at the moment of the call, so a plain assignment in the test, such
        // as b.clock = 2000, takes effect with the next event.
        readClock(e, [this] { return clock; });
        e.hooks.toolPress = [this](int pen, int kind, QPoint p) { tool.press(pen, kind, p); };
        e.hooks.toolMove = [this](int pen, int kind, QPoint p) { tool.move(pen, kind, p, e.m_sp[pen]); };
        // For a release of kind ekMove the tool gets the engine's press position as the start
        // point. Other kinds get the pen's own start point in m_sp.
        e.hooks.toolRelease = [this](int pen, int kind, QPoint p) {
            tool.release(pen, kind, p, kind == ekMove ? e.m_press_pos.toPoint() : e.m_sp[pen]);
        };
        const int colours[3] = {10, 2, 6};
        e.tools.init(4, 6, 8, colours);
        e.tools.setDisplayData(-1);
    }

    void use(const char* kind)
    {
        e.tools.clickDraw(QString::fromLatin1(kind), 0);
        // Copies the kind that clickDraw gave entry 0 to all ten entries, so the chosen tool does
        // not depend on which entry is used.
        for (int i = 0; i < 10; ++i)
            e.tools.setKind(i, e.tools.state().event_kind[0]);
    }
    // Presses at the first point, moves through the rest and releases at the last, so the path
    // needs at least one point. Two equal points make a click. Each move takes 20 ms: five points
    // begun at clock 2000 end at 2080.
    void drag(QVector<QPoint> path)
    {
        e.MousePressOpt(0, path[0].x(), path[0].y());
        for (int k = 1; k < path.size(); ++k) {
            now += 20;
            if (clock >= 0)
                clock += 20;
            e.MouseMoveOpt(0, path[k].x(), path[k].y());
        }
        e.MouseReleaseOpt(0, path.last().x(), path.last().y());
    }
};

// A small player: erase areas to the paper's white, draw figures and strokes
// again, each record in file order.
class Player
{
public:
    // Reads only the files with index 0, so it plays a single note. The points are grouped by
    // stroke in file order, which is the order they are later joined in. The engine's own settings
    // are passed in so that strokes are drawn the same way as on the board.
    Player(const QString& folder, const StrokeSettings& settings) : m_redraw(settings)
    {
        m_page = QImage(kSize, kSize, QImage::Format_RGB32);
        m_page.fill(Qt::white);
        m_records = read(contentsevents::eventFileName(folder, 0), "TO");
        for (const TO& p : read(contentsevents::pointFileName(folder, 0), "TOFP"))
            m_points[key(p)].append(p);
    }

    // Runs through the records in file order without looking at their times, so an erase written
    // after its redraw would show up as missing ink. Kinds outside the handled ranges are skipped.
    QImage play()
    {
        PageRedraw::Context ctx;
        ctx.target = &m_page;
        for (const TO& t : m_records) {
            EventDetail ed;
            ed.PC = t.PC;
            // The transparency comes from TP and not from the colour text. It is held to 0..255,
            // the range setAlpha accepts.
            ed.PC.setAlpha(qBound(0, t.TP, 255));
            ed.PW = quint16(t.PW);
            ed.AG = t.AG;
            if (t.KD == 0) {
                QPainter(&m_page).fillRect(QRectF(t.BX, t.BY, t.BW, t.BH), Qt::white);
            } else if (t.KD >= 1 && t.KD <= 4) {
                const QVector<TO>& pts = m_points.value(key(t));
                // A stroke of kind 3 or 4 whose N values are set has been placed anew, and its
                // recorded points are mapped from the B rectangle to the N rectangle. With BX 40,
                // BW 160, NX 100 and NW 160, a point at 120 lands on (120 - 40) * 160 / 160 + 100
                // = 180. A zero BW or BH would divide by zero, so that axis keeps the recorded
                // value.
                const bool mapped = t.KD >= 3 && (t.NW != 0 || t.NH != 0);
                QVector<FP> stroke;
                for (const TO& p : pts) {
                    FP fp;
                    fp.MX = mapped && t.BW != 0 ? (p.BX - t.BX) * t.NW / t.BW + t.NX : p.BX;
                    fp.MY = mapped && t.BH != 0 ? (p.BY - t.BY) * t.NH / t.BH + t.NY : p.BY;
                    // In a point record PW holds the pressure, not the pen width. The width comes
                    // from the stroke's own record.
                    fp.PS = p.PW;
                    stroke.append(fp);
                }
                m_redraw.RedrawFreePenObject(ed, stroke, ctx);
            } else if (t.KD == 5 || (t.KD >= 8 && t.KD <= 13)) {
                EventMaster em;
                em.KD = t.KD;
                // For figures BW and BH are the second corner, not a size, so they go to CX and CY
                // as they are.
                ed.MX = t.BX;
                ed.MY = t.BY;
                ed.CX = t.BW;
                ed.CY = t.BH;
                m_redraw.RedrawShapeObject(em, ed, ctx);
            }
        }
        return m_page;
    }

private:
    // Pen and id together name a stroke. The dash keeps pen 1 with id 12 apart from pen 11 with id
    // 2.
    static QString key(const TO& t) { return QStringLiteral("%1-%2").arg(t.PI).arg(t.EI); }

    // Gives an empty list when the file cannot be opened, which leaves the player's page white. A
    // parse error ends the loop too, with the records read so far.
    static QVector<TO> read(const QString& path, const QString& element)
    {
        QVector<TO> out;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return out;
        QXmlStreamReader r(&f);
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement || r.name() != element)
                continue;
            const QXmlStreamAttributes a = r.attributes();
            auto f32 = [&a](const char* n) { return a.value(QLatin1String(n)).toFloat(); };
            auto i32 = [&a](const char* n) { return a.value(QLatin1String(n)).toInt(); };
            // The values fill TO by position, so their order here must follow the order of its
            // fields. An attribute that is absent reads as 0.
            TO t{i32("PI"), i32("MP"),
                 i32("EI"), i32("KD"),
                 f32("BX"), f32("BY"),
                 f32("BW"), f32("BH"),
                 f32("NX"), f32("NY"),
                 f32("NW"), f32("NH"),
                 f32("AG"), QColor(a.value(QLatin1String("PC")).toString()),
                 f32("PW"), i32("PT"),
                 i32("TP"), i32("NI")};
            out.append(t);
        }
        return out;
    }

    PageRedraw m_redraw;
    QImage m_page;
    QVector<TO> m_records;
    QHash<QString, QVector<TO>> m_points;
};

// Pixels that differ clearly, in any channel.
int differingPixels(const QImage& a, const QImage& b, QImage* diff)
{
    int n = 0;
    *diff = QImage(a.size(), QImage::Format_RGB32);
    diff->fill(Qt::white);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // One channel has to differ by more than 96 of 255. Slightly different shades at the
            // smoothed edges of a line do not count, but missing or misplaced ink does.
            if (qAbs(qRed(p) - qRed(q)) > 96 || qAbs(qGreen(p) - qGreen(q)) > 96 ||
                qAbs(qBlue(p) - qBlue(q)) > 96) {
                ++n;
                diff->setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    return n;
}

int inkPixels(const QImage& img)
{
    int n = 0;
    // White paper has a gray value of 255, so a pixel darker than 200 counts as ink. The
    // comparison adds 1 or 0.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 200;
    return n;
}

} // namespace

class TestContentsReplay : public QObject
{
    Q_OBJECT

private slots:
    void replayEndsOnTheShownPage()
    {
        Board b;
        // Before the recording: a stroke, and a rectangle beside it.
        b.use("ekFree");
        b.drag({{40, 60}, {80, 70}, {120, 90}, {160, 100}, {200, 95}});
        b.use("ekRect");
        b.drag({{250, 40}, {300, 80}, {330, 120}});
        // Has to stand after the first two drags and before the clock is set, because what is on
        // the page now is to count as drawn before the recording.
        eventtimes::MarkRecordStart(b.e.store, b.e.undo);

        // During it: a line across the stroke's place, a stroke that is
        // erased again, the rectangle and the first stroke moved away.
        b.clock = 2000;
        b.use("ekLine");
        b.drag({{60, 40}, {120, 80}, {180, 130}});
        b.clock = 3000;
        b.use("ekFree");
        b.drag({{50, 300}, {100, 320}, {150, 330}, {200, 310}});
        b.clock = 5000;
        b.use("ekSelect");
        // The click hits the left edge of the rectangle, at x 250 and halfway between y 40 and
        // 120. The next drag shifts it by (40, 200), which still fits on the page of 400.
        b.drag({{250, 80}, {250, 80}});              // select the rectangle
        b.drag({{250, 80}, {270, 200}, {290, 280}}); // and move it down
        b.drag({{10, 390}, {10, 390}});              // clear the selection
        b.clock = 7000;
        b.drag({{120, 90}, {120, 90}});              // select the first stroke
        // Moves the stroke by (60, 130). The line drawn at 2000 crosses its old place, so the
        // records have to bring that line back after the erase.
        b.drag({{120, 90}, {150, 170}, {180, 220}}); // and move it
        b.drag({{10, 390}, {10, 390}});
        b.clock = 9000;
        b.use("ekSelEraser");
        b.drag({{100, 320}, {100, 320}}); // erase the second stroke
        // Draws the page again from the stored events, so the picture shows the objects themselves
        // and not what the drags left on the screen.
        b.e.RedrawFromEventData();
        const QImage shown = b.e.m_zoom_image.convertToFormat(QImage::Format_RGB32);

        // The edits were recorded on the recording's time line.
        int moves = 0, erases = 0;
        for (int p = 0; p < EventStore::kPens; ++p) {
            moves += b.e.undo.MPList[p].size();
            erases += b.e.undo.EPList[p].size();
        }
        // Exactly two: the clicks that select an object or clear the selection must not be
        // recorded as moves.
        QCOMPARE(moves, 2);
        QCOMPARE(erases, 1);

        ContentsEvents ev;
        for (int p = 0; p < ContentsEvents::kPens; ++p) {
            ev.EMList[p] = b.e.store.EMList[p];
            ev.EDList[p] = b.e.store.EDList[p];
            ev.FPList_New[p] = b.e.store.FPList_New[p];
            ev.EPList[p] = b.e.undo.EPList[p];
            ev.MEList[p] = b.e.undo.MPList[p];
        }
        ContentsRecordBuilder records(ev, {b.e.noteKey});
        records.ObjectRearrange();
        QTemporaryDir dir;
        // Going through real files tests the writing of the records along with their content. The
        // builder got one key, so its note has index 0, the one the player reads.
        contentsevents::eventXmlSave(dir.path(), records.m_TOList, records.m_TOFPList, kSize, kSize, "");

        const QImage replayed = Player(dir.path(), b.e.settings).play();
        QImage diff;
        const int differing = differingPixels(shown, replayed, &diff);
        const int ink = inkPixels(shown);
        // Two nearly empty pages would agree without proving anything, so the shown page must have
        // a fair amount of ink first.
        QVERIFY(ink > 500);
        // Up to a fiftieth of the ink may differ, so 3000 ink pixels allow 60. Beyond that the
        // three pictures are saved and the folder is kept for a look at them.
        if (differing > ink / 50) {
            shown.save(dir.filePath("shown.png"));
            replayed.save(dir.filePath("replayed.png"));
            diff.save(dir.filePath("diff.png"));
            dir.setAutoRemove(false);
        }
        QVERIFY2(differing <= ink / 50,
                 qPrintable(QStringLiteral("%1 of %2 ink pixels differ; pictures in %3")
                                .arg(differing)
                                .arg(ink)
                                .arg(dir.path())));
    }
};

QTEST_MAIN(TestContentsReplay)
#include "tst_contents_replay.moc"
