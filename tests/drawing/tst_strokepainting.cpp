/*
 * Paints strokes, shapes and a whole page into white images and reads the pixels back to judge
 * width, colour and place. Point lists and object details go to PageRedraw together with a Context
 * that names the target image, so one redraw object can serve several images in turn. Single nib
 * pieces go straight to NibShapes, and the pressure ramp goes through StrokePainter with its own
 * pen and tablet state. The export test hangs a recording sink on the Context and compares the
 * calls as text instead of pixels.
 */
#include "core/records/EventKind.h"
#include "drawing/EventStore.h"
#include "drawing/NibShapes.h"
#include "drawing/PageRedraw.h"
#include "drawing/StrokePainter.h"

#include <QPainter>
#include <QtTest>

namespace
{

QImage whiteImage(int w = 60, int h = 60)
{
    QImage img(w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the checks below take anything that isn't white for
    // ink.
    img.fill(Qt::white);
    return img;
}

bool inked(const QImage& img, int x, int y)
{
    // Exact comparison: a faint antialiased edge counts as ink too, so "outside" points must lie
    // clear of the edge.
    return img.pixelColor(x, y) != QColor(Qt::white);
}

int inkCount(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += inked(img, x, y);
    return n;
}

QImage nibPiece(int type, QPointF a, QPointF b, double w)
{
    QImage img = whiteImage();
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    NibShapes::DrawPiece(p, type, a, b, w);
    return img;
}

FP point(double x, double y, float ps = 0)
{
    FP f;
    // Both coordinate pairs get the same values, so the result doesn't hang on which pair a redraw
    // reads.
    f.MX = f.SX = x;
    f.MY = f.SY = y;
    f.PS = ps;
    return f;
}

} // namespace

class TestStrokePainting : public QObject
{
    Q_OBJECT
private slots:
    // QtTest pairs the slots by name: nibShapes_data() fills the table and nibShapes() then runs
    // once per row. The other _data slots work the same way.
    void nibShapes_data();
    void nibShapes();
    void leftRectSwapWindow();
    void highlighterCrossingIsEven();
    void turnedStrokeSpinsAboutItsCentre();
    void pressureStrokeTapers();
    void brushWidthAdapts_data();
    void brushWidthAdapts();
    void bandedRedrawMatchesSinglePass();
    void pressureRamp_data();
    void pressureRamp();
    void exportDescribesObjects();
};

// Horizontal piece (10,30) -> (50,30), width 12: each tip covers its own
// corner of the nib and leaves the opposite one white.
void TestStrokePainting::nibShapes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // The axis is y = 30 and half the width is 6, so a point 10 below it must stay white.
    QTest::newRow("round") << 0 << QPoint(30, 30) << QPoint(30, 40);
    // Lens along the down-right diagonal: top-left and bottom-right of A.
    QTest::newRow("left round") << 1 << QPoint(6, 26) << QPoint(6, 35);
    // The mirrored lens: the two points swap sides of the axis compared with the row above.
    QTest::newRow("right round") << 2 << QPoint(6, 34) << QPoint(6, 25);
    // Flat nib slanted down-right: its top edge starts left of A.
    QTest::newRow("left rect") << 3 << QPoint(2, 25) << QPoint(2, 35);
    // Slanted the other way, so the bottom edge is the one that reaches left of A. x = 2 is 8 away
    // from A, more than half the width.
    QTest::newRow("right rect") << 4 << QPoint(2, 35) << QPoint(2, 25);
}

void TestStrokePainting::nibShapes()
{
    QFETCH(int, type);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    const QImage img = nibPiece(type, QPointF(10, 30), QPointF(50, 30), 12);
    QVERIFY(inked(img, 30, 30));
    QVERIFY2(inked(img, inside.x(), inside.y()), "tip corner not painted");
    QVERIFY2(!inked(img, outside.x(), outside.y()), "opposite corner painted");
}

void TestStrokePainting::leftRectSwapWindow()
{
    // 0 < a < 45 uses the second connecting quadrilateral; 45 keeps the first.
    const QImage at45 = nibPiece(3, QPointF(10, 10), QPointF(40, 40), 8);
    // 30 across and 17.32 down is a slope of 30 degrees. The pixels checked lie near the middle of
    // each piece, at least 17 from both ends, so with a width of 8 the end nibs can't reach them
    // and the ink must come from the connecting quadrilateral.
    const QImage at30 = nibPiece(3, QPointF(10, 10), QPointF(40, 27.32), 8);
    QVERIFY(inked(at45, 25, 25));
    QVERIFY(inked(at30, 25, 18));
}

void TestStrokePainting::highlighterCrossingIsEven()
{
    StrokeSettings set;
    PageRedraw redraw(set);
    EventDetail ed;
    ed.PC = QColor(255, 0, 0, 127);
    ed.PW = 10;
    ed.TP = 127;
    // A loop that crosses itself at (30, 30).
    const QVector<FP> pts = {point(10, 30), point(20, 30), point(30, 30), point(40, 30),
                             point(50, 30), point(50, 50), point(30, 50), point(30, 40),
                             point(30, 30), point(30, 20), point(30, 10)};
    QImage img = whiteImage();
    PageRedraw::Context ctx;
    ctx.target = &img;
    redraw.RedrawFreePenObject(ed, pts, ctx);
    // A pixel on the level part, away from the crossing, gives the colour of one layer.
    // Half-transparent red over white leaves green at about 128; blending the crossing twice would
    // bring it down to about 64 and fail the comparison.
    const QColor single = img.pixelColor(45, 30);
    QVERIFY(single != QColor(Qt::white));
    QCOMPARE(img.pixelColor(30, 30), single);
}

void TestStrokePainting::turnedStrokeSpinsAboutItsCentre()
{
    StrokeSettings set;
    PageRedraw redraw(set);
    EventDetail ed;
    ed.PC = Qt::black;
    ed.PW = 3;
    ed.TP = 255;
    ed.AG = 90.f;
    // A level stroke across the middle, turned a quarter, stands upright
    // through the same centre (30, 30).
    QVector<FP> pts;
    // Nine points from x = 10 to 50 put the middle at x = 30, with 20 to either side.
    for (int x = 10; x <= 50; x += 5)
        pts.append(point(x, 30));
    QImage img = whiteImage();
    PageRedraw::Context ctx;
    ctx.target = &img;
    redraw.RedrawFreePenObject(ed, pts, ctx);
    // 15 above and below the centre is within the half length of 20, so the upright stroke must
    // cover both pixels. The two white ones lie on the level line as it was before the turn.
    QVERIFY(inked(img, 30, 15));
    QVERIFY(inked(img, 30, 45));
    QVERIFY(!inked(img, 15, 30));
    QVERIFY(!inked(img, 45, 30));
}

void TestStrokePainting::pressureStrokeTapers()
{
    StrokeSettings set;
    PageRedraw redraw(set);
    EventDetail ed;
    ed.PC = Qt::black;
    ed.PW = 6;
    ed.TP = 255;
    QVector<FP> mouse, pen;
    for (int k = 0; k <= 10; ++k) {
        mouse.append(point(5 + 5 * k, 30));
        // The first pen point carries 0 and the rest 12, while the mouse points keep 0 throughout;
        // that difference alone separates the two strokes.
        pen.append(point(5 + 5 * k, 30, k == 0 ? 0.f : 12.f));
    }
    QImage a = whiteImage(), b = whiteImage();
    PageRedraw::Context ctx;
    ctx.target = &a;
    redraw.RedrawFreePenObject(ed, mouse, ctx);
    ctx.target = &b;
    redraw.RedrawFreePenObject(ed, pen, ctx);
    // The mouse stroke keeps its width to the end; the pressure one thins out.
    QVERIFY(inked(a, 54, 32));
    // y = 35 is 5 below the axis, out of reach for the plain width of 6 but within half of 12. Ink
    // here shows the pressure width in use, and white at x = 54 shows it shrinking towards the
    // end.
    QVERIFY(inked(b, 30, 35));
    QVERIFY(!inked(b, 54, 35));
    // A single point draws nothing.
    QImage c = whiteImage();
    ctx.target = &c;
    // A piece needs two ends, so a lone point has nothing to connect.
    redraw.RedrawFreePenObject(ed, {point(20, 20)}, ctx);
    QCOMPARE(inkCount(c), 0);
}

void TestStrokePainting::brushWidthAdapts_data()
{
    QTest::addColumn<float>("target");
    QTest::addColumn<double>("distance");
    QTest::addColumn<float>("expected");
    // With a full width of 8, a slow step adds 0.2 and stops at 8: 6 becomes 6.2, while 7.9 would
    // become 8.1 and is cut. A fast step takes off 2.5 and stops at half the width: 8 becomes 5.5,
    // while 5 would become 2.5 and is held at 4.
    QTest::newRow("slow thickens") << 6.f << 2.0 << 6.2f;
    QTest::newRow("slow capped") << 7.9f << 2.0 << 8.f;
    QTest::newRow("fast thins") << 8.f << 9.0 << 5.5f;
    QTest::newRow("fast floor half") << 5.f << 9.0 << 4.f;
}

void TestStrokePainting::brushWidthAdapts()
{
    QFETCH(float, target);
    QFETCH(double, distance);
    QFETCH(float, expected);
    // QCOMPARE compares floats with a small tolerance, so the steps of 0.2 need not be exact in
    // binary.
    QCOMPARE(StrokePainter::adaptBrushWidth(target, 8.f, distance), expected);
}

// A page with enough objects is drawn in bands side by side; strokes and
// highlighters crossing band edges must come out as in one pass.
void TestStrokePainting::bandedRedrawMatchesSinglePass()
{
    StrokeSettings set;
    PageRedraw redraw(set);
    EventStore store;
    const QString note = QStringLiteral("n1");
    for (int s = 0; s < 120; ++s) {
        EventMaster em;
        em.EI = quint16(s);
        // Every third object is a brush stroke, 40 of the 120, so both redraw paths take part.
        em.KD = s % 3 == 0 ? ekBrush : ekFree;
        em.NoteName = note;
        EventDetail ed;
        ed.EI = em.EI;
        // Every fourth object is half transparent. Where these overlap others, the colour depends
        // on the order of drawing, so a band that mixed up the order would show.
        ed.PC = QColor(s * 2 % 255, 40, 200 - s, s % 4 == 0 ? 127 : 255);
        ed.TP = quint16(ed.PC.alpha());
        ed.PW = quint16(2 + s % 7);
        QVector<FP> pts;
        for (int k = 0; k < 30; ++k)
            pts.append(point(10 + s * 3 + k * 2, 5 + (k * 17 + s * 11) % 390));
        // Covers the bare points: x runs to 58 past the left edge and y from 5 to 394. The pen
        // width and the turn below reach beyond it.
        ed.B = QRect(10 + s * 3, 5, 60, 390);
        if (s % 10 == 0)
            ed.AG = 30.f;
        store.EMList[0].append(em);
        store.EDList[0].append(ed);
        // Details, masters and points are tied together by s: same place in both lists and the
        // same number in the key. The single pass below looks the points up that way.
        store.m_fpp_map.insert(objectKey(0, s), pts);
    }
    QImage banded = whiteImage(500, 400), single = whiteImage(500, 400);
    PageRedraw::Context ctx;
    ctx.target = &banded;
    redraw.DrawNote(store, note, {}, ctx);
    ctx.target = &single;
    // Goes through the objects in list order and draws each over the whole image, which gives the
    // reference for the bands.
    for (int s = 0; s < 120; ++s) {
        const QVector<FP> pts = store.m_fpp_map.value(objectKey(0, s));
        if (store.EMList[0][s].KD == ekBrush)
            redraw.RedrawBrushObject(store.EDList[0][s], pts, ctx);
        else
            redraw.RedrawFreePenObject(store.EDList[0][s], pts, ctx);
    }
    // Antialiased edges cut at a band border may round one level apart.
    int differing = 0, worst = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 500; ++x) {
            const QColor a = banded.pixelColor(x, y), b = single.pixelColor(x, y);
            // Adds up the three channels, so the limit of 6 below stands for two levels on each.
            // The second limit allows 50 of the 200000 pixels to differ at all.
            const int d = qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
            differing += d != 0;
            worst = qMax(worst, d);
        }
    QVERIFY2(worst <= 6, qPrintable(QString::number(worst)));
    QVERIFY2(differing <= 50, qPrintable(QString::number(differing)));
    // Without this, two blank pages would match and pass.
    QVERIFY(banded != whiteImage(500, 400));
}

void TestStrokePainting::pressureRamp_data()
{
    QTest::addColumn<double>("prev");
    QTest::addColumn<double>("now");
    QTest::addColumn<int>("startMin");
    QTest::addColumn<int>("endMax");
    QTest::addColumn<int>("endMin");
    // Width 20: falling pressure fades from 16 to 8 over the piece.
    QTest::newRow("falling 0.8 -> 0.4") << 0.8 << 0.4 << 14 << 11 << 6;
    // Rising pressure takes the new width at once, and so does a first piece.
    QTest::newRow("rising 0.4 -> 0.8") << 0.4 << 0.8 << 14 << 18 << 14;
    QTest::newRow("first piece 0.8") << 0.0 << 0.8 << 14 << 18 << 14;
}

void TestStrokePainting::pressureRamp()
{
    QFETCH(double, prev);
    QFETCH(double, now);
    QFETCH(int, startMin);
    QFETCH(int, endMax);
    QFETCH(int, endMin);
    StrokeSettings set;
    TabletState tab;
    tab.tablet = true;
    tab.prevPressure = prev;
    tab.pressure = now;
    QImage img = whiteImage(200, 100);
    StrokePainter painter(img, set, tab, 1.0);
    PenStroke st;
    // The stroke starts at (20, 50), and the one segment painted next heads for a point 200 pixels
    // to the right.
    st.beginFreePen(QPoint(20, 50));
    const QPen pen(Qt::black, 20, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Samples run from the start to 0.974 of the way to the filtered point (77.5).
    painter.paintFreePenSegment(st, pen, false, 11, QPoint(220, 50));
    // Counts the dark pixels in column x. The limit of 128 takes in pixels at least about half
    // covered and leaves out the faint rim of the antialiasing.
    auto thickness = [&](int x) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            n += img.pixelColor(x, y).value() < 128;
        return n;
    };
    // lastPoint is read after painting, because the segment moves it on. Both columns sit slightly
    // inside the piece, off its round ends.
    const int startX = 24, endX = int(st.lastPoint.x()) - 2;
    QVERIFY2(thickness(startX) >= startMin, qPrintable(QString::number(thickness(startX))));
    QVERIFY2(thickness(endX) <= endMax, qPrintable(QString::number(thickness(endX))));
    QVERIFY2(thickness(endX) >= endMin, qPrintable(QString::number(thickness(endX))));
}

namespace
{

// Writes each exporter call as one line of text.
struct RecordingSink : PageRedraw::ExportSink {
    QStringList calls;
    // QString writes doubles in their short form, so 10.0 becomes "10" and the expected lines
    // below can be spelled plainly.
    static QString pt(QPointF p) { return QString("%1,%2").arg(p.x()).arg(p.y()); }
    void savePage() override { calls << "save"; }
    void finishRestore() override { calls << "restore"; }
    void setPenColor(const QColor& c) override { calls << "colour " + c.name(); }
    // Leaves out the three integers, so the expected lists don't depend on them.
    void setPenStyle(double w, int, int, int) override { calls << QString("style %1").arg(w); }
    void setBrushColor(const QColor& c) override { calls << "brush " + c.name(); }
    void rotate(QPointF c, double a) override { calls << QString("rotate %1 %2").arg(pt(c)).arg(a); }
    void drawFreePen(const QVector<QPointF>& p) override { calls << QString("pen %1").arg(p.size()); }
    void drawRect(QPointF a, QPointF b, bool f) override
    {
        // Both points go in with one arg() call and the flag follows, written as 1 or 0.
        calls << QString("rect %1 %2 %3").arg(pt(a), pt(b)).arg(f);
    }
    void drawEllipse(QPointF a, QPointF b, bool f) override
    {
        calls << QString("ellipse %1 %2 %3").arg(pt(a), pt(b)).arg(f);
    }
    void drawCircle(QPointF c, double r, bool f) override
    {
        calls << QString("circle %1 %2 %3").arg(pt(c)).arg(r).arg(f);
    }
    void drawTriangle(QPointF, QPointF, bool f, bool r) override
    {
        calls << QString("triangle %1 %2").arg(f).arg(r);
    }
    void drawImage(QPointF, const QImage&) override { calls << "image"; }
};

} // namespace

void TestStrokePainting::exportDescribesObjects()
{
    StrokeSettings set;
    PageRedraw redraw(set);
    QImage img = whiteImage(100, 100);
    RecordingSink sink;
    PageRedraw::Context ctx;
    ctx.target = &img;
    ctx.exporter = &sink;
    // Swaps black and white on the way out: the white rectangle below is expected as #000000 and
    // the black stroke as #ffffff, while red stays as it is.
    ctx.inverted = true;

    EventMaster rect;
    rect.KD = ekFillRect;
    EventDetail ed;
    ed.PC = Qt::white;
    ed.PW = 3;
    ed.MX = 10;
    ed.MY = 10;
    ed.CX = 30;
    ed.CY = 20;
    redraw.RedrawShapeObject(rect, ed, ctx);
    // The far corner comes out one past the stored one, 30,20 becoming 31,21. A filled figure gets
    // a hairline of 0.1 in place of its width of 3, plus a brush colour.
    QCOMPARE(sink.calls, (QStringList{"save", "colour #000000", "style 0.1", "brush #000000",
                                      "rect 10,10 31,21 1", "restore"}));

    sink.calls.clear();
    EventMaster circle;
    circle.KD = ekCircle;
    ed.PC = QColor(255, 0, 0);
    ed.AG = 90.f;
    // The rest of ed carries over from the rectangle, so the centre is still (10, 10) and the
    // width 3. The second point is 3 across and 4 down from it, which makes the radius 5.
    ed.CX = 13;
    ed.CY = 14;
    redraw.RedrawShapeObject(circle, ed, ctx);
    QCOMPARE(sink.calls, (QStringList{"save", "colour #ff0000", "style 3", "rotate 10,10 90",
                                      "circle 10,10 5 0", "restore"}));

    // A plain stroke: one two-point polyline per piece.
    sink.calls.clear();
    EventDetail st;
    st.PC = Qt::black;
    st.PW = 2;
    st.TP = 255;
    redraw.RedrawFreePenObject(st, {point(10, 50), point(40, 50), point(70, 50)}, ctx);
    QCOMPARE(sink.calls.first(), QString("save"));
    QCOMPARE(sink.calls.last(), QString("restore"));
    QVERIFY(sink.calls.contains("colour #ffffff"));
    // count() matches whole lines and filter() parts of them, so equal numbers mean that no
    // polyline has any other length. The next check rules out that both are zero.
    QCOMPARE(sink.calls.count("pen 2"), sink.calls.filter("pen").size());
    QVERIFY(sink.calls.count("pen 2") >= 2);
}

QTEST_MAIN(TestStrokePainting)
#include "tst_strokepainting.moc"
