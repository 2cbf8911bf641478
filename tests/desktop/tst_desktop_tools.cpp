// Every tool a teacher has, reached from the bars on a new user's desktop at
// 100 % and 200 %: with the top bar, the floating bar and the two side bars,
// the geometry tools open and close from the bar's tool chooser, the ruler
// and the compass draw where they stand, the clip art opens from it, the
// spotlight and the blind cover the page and go again, and the side menu it
// opens starts and ends a board for two writers. Both side bars stand at
// their places from the first start, with the page bar below.

#include "DesktopSession.h"

#include "panels/menu/MenuLayout.h"
#include "popups/geometry/CircularShape.h"
#include "popups/geometry/ToolGeometry.h"
#include "toolbar/FloatingLayout.h"
#include "toolbar/docked/DockedLayout.h"
#include "toolbar/multiwrite/MultiWriteLayout.h"

#include <QFile>
#include <QTest>

#include <cmath>

namespace
{

// A bar's dark groups over the board (the chalk board, itself dark green).
bool barDark(QRgb c)
{
    return qGray(c) < 35;
}

// Centre of the white marks (a close button's ×) inside an area, outside the
// circle around `hole` of `radius` (the ink on the page it shows); a null
// point when there are none.
QPoint whiteMarks(const QImage& image, const QRect& area, QPoint hole, int radius)
{
    const QRect r = area.intersected(image.rect());
    qint64 sx = 0, sy = 0, n = 0;
    const qint64 outside = qint64(radius + 2) * (radius + 2);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qint64(x - hole.x()) * (x - hole.x()) + qint64(y - hole.y()) * (y - hole.y()) > outside &&
                qGray(image.pixel(x, y)) > 235) {
                sx += x;
                sy += y;
                ++n;
            }
    return n < 6 ? QPoint() : QPoint(int(sx / n), int(sy / n));
}

// The ruler as it opens around `middle`: everything there that is not the
// board, whose colour `board` is.
QRect rulerBody(const QImage& image, QPoint middle, QRgb board)
{
    const auto notBoard = [board](QRgb c) {
        return qAbs(qRed(c) - qRed(board)) + qAbs(qGreen(c) - qGreen(board)) + qAbs(qBlue(c) - qBlue(board)) > 40;
    };
    int left = middle.x(), right = middle.x(), top = middle.y(), bottom = middle.y();
    while (left > 0 && notBoard(image.pixel(left - 1, middle.y())))
        --left;
    while (right < image.width() - 1 && notBoard(image.pixel(right + 1, middle.y())))
        ++right;
    const int x = (left + right) / 2;
    while (top > 0 && notBoard(image.pixel(x, top - 1)))
        --top;
    while (bottom < image.height() - 1 && notBoard(image.pixel(x, bottom + 1)))
        ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The ruler's menu button: its dark grey disc inside the lower half of the body.
QPoint menuDisc(const QImage& image, const QRect& ruler)
{
    const QRect lower(ruler.left(), ruler.center().y(), ruler.width(), ruler.height() / 2);
    qint64 sx = 0, sy = 0, n = 0;
    for (int y = lower.top(); y <= lower.bottom(); ++y)
        for (int x = lower.left(); x <= lower.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qGray(c) < 90 && qAbs(qRed(c) - qBlue(c)) < 20 && qAbs(qRed(c) - qGreen(c)) < 20) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    return n < 20 ? QPoint() : QPoint(int(sx / n), int(sy / n));
}

double meanGray(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    qint64 sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return r.isEmpty() ? 0.0 : double(sum) / (qint64(r.width()) * r.height());
}

// Where the bar's tool chooser opens and where its buttons are, in window
// coordinates; the geometry-tool buttons are its first three, then the
// picture, the clip art and the menu buttons end it.
struct Road {
    int r = 1;          // the screen's scale
    QPoint opener;      // the bar's button that opens the chooser
    QRect chooser;      // the chooser popup
    QPoint spot, blind; // the spotlight and blind buttons (on the bar or the chooser)
    int clipArtIndex = 4;
    QPoint tool(int i) const { return chooser.topLeft() + QPoint((25 + 40 * i) * r, 25 * r); }
    QPoint clipArt() const { return tool(clipArtIndex); }
    QPoint menu() const { return tool(clipArtIndex + 1); }
    // Where the bars stand, to be seen gone while two write.
    QVector<QRect> bars;
};

QPoint centreOf(const QRect& r)
{
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

// The docked bar along the top (1) or on the left (6) of a window of `window`;
// the geometry and the chooser's place follow the layouts the program uses.
Road dockedRoad(int location, QSize window, int scale)
{
    using namespace DockedLayout;
    const double barRatio = BarRatio(scale, window, location);
    const Metrics m(barRatio);
    const bool row = location == 1;
    const Result r = row ? Row(m, false, false) : Column(m, false, false);
    QPoint bar = Place(row ? Top : Left, QPoint(window.width() / 2, window.height() / 2), r.barSize, barRatio);
    if (!row) {
        // A side bar ends level with the page bar's bottom edge.
        const PageBar page = PageBarLayout(scale, false);
        const QPoint pagePos = PageBarPos(window, page.barSize, 5.0 * scale);
        bar.setY(pagePos.y() + page.barSize.height() - r.barSize.height());
    }
    Road road;
    road.r = scale;
    const QRect tool = r[Tool].translated(bar);
    road.opener = centreOf(tool);
    const int B = 40 * scale, G = 10 * scale;
    const QSize chooser(250 * scale, 50 * scale);
    road.chooser = row ? QRect(QPoint(tool.x() + B / 2 - chooser.width() / 2, tool.y() + B + G), chooser)
                       : QRect(QPoint(tool.x() + B + G, tool.y() + B / 2 - chooser.height() / 2), chooser);
    road.spot = centreOf(r[Spot].translated(bar));
    road.blind = centreOf(r[Blind].translated(bar));
    // The groups of the bar (and of its twin on the right).
    for (Item group : {Bar1, Bar3}) {
        road.bars << r[group].translated(bar);
        if (!row)
            road.bars << r[group].translated(QPoint(window.width() - 2 * bar.x() - r.barSize.width(), 0) + bar);
    }
    return road;
}

// The floating bar, stored at `pos`, collapsed and without the camera button.
Road floatingRoad(QPoint pos, int scale)
{
    using namespace FloatingLayout;
    Options o;
    const Result r = Compute(Metrics(scale), o);
    Road road;
    road.r = scale;
    const QRect add = r[AddMenu].translated(pos);
    road.opener = centreOf(add);
    const QSize chooser(330 * scale, 50 * scale);
    road.chooser = QRect(QPoint(add.x() + 50 * scale, add.y() + 14 * scale - chooser.height() / 2), chooser);
    road.spot = road.tool(3);
    road.blind = road.tool(4);
    road.clipArtIndex = 6;
    road.bars << r[Bar1].translated(pos);
    return road;
}

// Board-coloured, dark or ink: the pen's first colour is white on the chalk board.
bool ink(QRgb c)
{
    return qGray(c) > 200;
}

bool inkNear(const QImage& image, QPoint p, int reach)
{
    for (int y = p.y() - reach; y <= p.y() + reach; ++y)
        for (int x = p.x() - reach; x <= p.x() + reach; ++x)
            if (image.rect().contains(x, y) && ink(image.pixel(x, y)))
                return true;
    return false;
}

// A point of the circle in `r` at `degrees` clockwise from twelve o'clock,
// as the program's strokes along the compass compute it.
QPoint circlePoint(const QRect& r, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    const int cx = (r.left() + r.left() + r.width() - 1) / 2;
    const int cy = (r.top() + r.top() + r.height() - 1) / 2;
    return QPoint(int(cx + r.width() / 2 * std::sin(a)), int(cy - r.width() / 2 * std::cos(a)));
}

} // namespace

class TestDesktopTools : public QObject
{
    Q_OBJECT

    // Starts once as a new user, then again with `location` stored in the
    // settings, and goes past the login form (offline) to the board.
    bool startAt(DesktopSession& desk, int location)
    {
        if (!desk.start() || !desk.launch() || !desk.waitForMainWindow())
            return false;
        desk.xdotool({"windowactivate", "--sync", desk.mainWindow()});
        desk.key("alt+F4");
        if (!desk.waitForExit(60000))
            return false;
        if (!DesktopSession::setStoredValues(desk.path("home/.config/VISTREL/Vistrel/Config.ini"),
                                             {{"MenuLocation", QString::number(location)},
                                              {"UsePreviewRecScreen", "false"},
                                              {"floatingX", "300"},
                                              {"floatingY", "150"}}))
            return false;
        if (!desk.launch() || !desk.waitForMainWindow() || !desk.waitForIdle())
            return false;
        desk.xdotool({"windowactivate", "--sync", desk.mainWindow()});
        desk.key("Escape");
        return desk.waitForIdle();
    }

private slots:
    void toolsFromTheBar_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("scale");
        // The suite runs each scale as its own test, side by side.
        const QByteArray only = qgetenv("VISTREL_DESKTOP_SCALE");
        for (int scale : {1, 2}) {
            if (!only.isEmpty() && only.toInt() != scale)
                continue;
            const QByteArray at = scale == 1 ? "" : " at 200 %";
            QTest::newRow("top bar" + at) << 1 << scale;
            QTest::newRow("floating bar" + at) << 5 << scale;
            QTest::newRow("side bars" + at) << 6 << scale;
        }
    }
    void toolsFromTheBar()
    {
        QFETCH(int, location);
        QFETCH(int, scale);
        const int r = scale;
        DesktopSession::Options options;
        options.size = QSize(1920, 1080) * r;
        options.dpi = 96 * r;
        DesktopSession desk(options);
        VERIFY_KEEPING(startAt(desk, location),
                       qPrintable(desk.error() + "\n" + desk.programOutput().right(3000)));
        const QRect window = desk.windowGeometry(desk.mainWindow());
        const Road road =
            location == 5 ? floatingRoad(QPoint(300, 150), r) : dockedRoad(location, window.size(), r);
        const QPoint at = window.topLeft();
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');

        if (location == 6) {
            // Both side bars from the first start: dark groups down both edges,
            // and the page bar at the bottom centre.
            const QImage shot = desk.grab();
            const QRect left(window.left() + 8 * r, window.bottom() - 690 * r, 40 * r, 680 * r);
            const QRect right(window.right() - 48 * r, window.bottom() - 690 * r, 40 * r, 680 * r);
            const QRect pages(window.left() + window.width() / 2 - 100 * r, window.bottom() - 50 * r, 200 * r,
                              40 * r);
            VERIFY_KEEPING(DesktopSession::fraction(shot, left, barDark) > 0.5 &&
                               DesktopSession::fraction(shot, right, barDark) > 0.5 &&
                               DesktopSession::fraction(shot, pages, barDark) > 0.5,
                           qPrintable(desk.keepGrab("side-bars-" + tag)));
            // Nothing of a bar in the top-left corner.
            VERIFY_KEEPING(
                DesktopSession::fraction(
                    shot, QRect(window.topLeft() + QPoint(70, 5) * r, QSize(200, 40) * r), barDark) < 0.02,
                qPrintable(desk.keepGrab("top-left-" + tag)));
        }
        const auto barsShown = [&](const QImage& shot) {
            double least = 1;
            for (const QRect& b : road.bars)
                least = std::min(least, DesktopSession::fraction(shot, b.translated(at), barDark));
            return least;
        };
        VERIFY_KEEPING(barsShown(desk.grab()) > 0.4, qPrintable(desk.keepGrab("bars-" + tag)));
        if (location == 5) {
            // The floating bar's colour group has round ends: its corners show
            // the bar around it, the middle of its top edge the group.
            const QImage shot = desk.grab();
            const QRect group =
                FloatingLayout::Compute(FloatingLayout::Metrics(r), {})[FloatingLayout::ColGroup].translated(
                    at + QPoint(300, 150));
            const auto differ = [](QRgb a, QRgb b) {
                return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 60;
            };
            const QRgb edge = shot.pixel(group.center().x(), group.top() + 2 * r);
            for (const QPoint corner : {group.topLeft() + QPoint(2, 2), group.topRight() + QPoint(-2, 2),
                                        group.bottomLeft() + QPoint(2, -2), group.bottomRight() + QPoint(-2, -2)})
                VERIFY_KEEPING(differ(shot.pixel(corner), edge),
                               qPrintable(desk.keepGrab("colour-group-" + tag)));
        }

        // The chooser opens from the bar.
        QVERIFY(desk.click(at + road.opener));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return DesktopSession::fraction(
                                          desk.grab(), road.chooser.translated(at).adjusted(2, 2, -2, -2),
                                          barDark) > 0.5;
                           },
                           20000),
                       qPrintable(desk.keepGrab("no-chooser-" + tag)));
        desk.keepGrab("chooser-" + tag);

        // Each geometry tool shows on the page, and goes again on a second press
        // (the chooser's own button, lit under the pointer, not counted).
        const QRect board = QRect(at, window.size()).adjusted(0, 80 * r, 0, -80 * r);
        const QRect chooserOnScreen = road.chooser.translated(at);
        // The bar's own button, lit while the pointer is over it, not counted either.
        const QRect openerOnScreen(at + road.opener - QPoint(25, 25) * r, QSize(50, 50) * r);
        const auto pageChanges = [&](const QImage& before, const QImage& after) {
            return DesktopSession::changedPixels(before, after, board) -
                   DesktopSession::changedPixels(before, after, board.intersected(chooserOnScreen)) -
                   DesktopSession::changedPixels(before, after, board.intersected(openerOnScreen));
        };
        for (int i = 0; i < 3; ++i) {
            QVERIFY(desk.waitForIdle());
            const QImage before = desk.grab();
            QVERIFY(desk.click(at + road.tool(i)));
            VERIFY_KEEPING(
                DesktopSession::waitUntil([&] { return pageChanges(before, desk.grab()) > 5000; }, 20000),
                qPrintable(desk.keepGrab(QStringLiteral("tool-%1-%2").arg(i).arg(tag))));
            // A shown tool lets the program rest.
            VERIFY_KEEPING(desk.waitForIdle(),
                           qPrintable(desk.keepGrab(QStringLiteral("tool-%1-busy-%2").arg(i).arg(tag))));
            desk.keepGrab(QStringLiteral("tool-%1-%2").arg(i).arg(tag));
            QVERIFY(desk.click(at + road.tool(i)));
            VERIFY_KEEPING(
                DesktopSession::waitUntil([&] { return pageChanges(before, desk.grab()) < 500; }, 20000),
                qPrintable(desk.keepGrab(QStringLiteral("tool-%1-left-%2").arg(i).arg(tag))));
        }

        // A line along the ruler's top edge, from the ruler's own menu, stays
        // on the page where the edge was: pen-coloured over the middle of the
        // ruler's length.
        {
            QVERIFY(desk.click(at + road.tool(0)));
            QRect ruler;
            QPoint disc;
            VERIFY_KEEPING(
                DesktopSession::waitUntil(
                    [&] {
                        const QImage shown = desk.grab();
                        const QRgb board = shown.pixel(at + QPoint(window.width() / 2, window.height() / 4));
                        ruler = rulerBody(shown, centreOf(QRect(at, window.size())) + QPoint(0, 20), board);
                        disc = menuDisc(shown, ruler);
                        return ruler.width() > 300 && !disc.isNull();
                    },
                    20000),
                qPrintable(desk.keepGrab("no-ruler-menu-" + tag)));
            // The open menu keeps the program from idling: a fixed pause for it.
            QVERIFY(desk.click(disc));
            QTest::qWait(2000);
            QVERIFY(desk.key("Down"));
            QVERIFY(desk.key("Return"));
            QTest::qWait(2000);
            QVERIFY(desk.click(at + road.tool(0)));
            QVERIFY(desk.waitForIdle());
            const QRect edge(ruler.left() + ruler.width() / 5, ruler.top() - 4 * r, ruler.width() * 3 / 5, 9 * r);
            const auto lineColumns = [&](const QImage& after) {
                int columns = 0;
                for (int x = edge.left(); x <= edge.right(); ++x) {
                    bool found = false;
                    for (int y = edge.top(); y <= edge.bottom() && !found; ++y)
                        found = ink(after.pixel(x, y));
                    columns += found;
                }
                return columns;
            };
            VERIFY_KEEPING(DesktopSession::waitUntil(
                               [&] { return lineColumns(desk.grab()) > edge.width() * 9 / 10; }, 20000),
                           qPrintable(desk.keepGrab("no-ruler-line-" + tag)));
            desk.keepGrab("ruler-line-" + tag);
        }

        // An arc with the compass: its span handle turned to three o'clock,
        // the arc entry of its menu draws from twelve through the span, on the
        // circle the compass stands on, and nothing on the rest of the circle.
        {
            QVERIFY(desk.waitForIdle());
            const QImage before = desk.grab();
            QVERIFY(desk.click(at + road.tool(1)));
            VERIFY_KEEPING(
                DesktopSession::waitUntil([&] { return pageChanges(before, desk.grab()) > 5000; }, 20000),
                qPrintable(desk.keepGrab("no-compass-" + tag)));
            // The tool stands in a child as large as the screen at the window's corner.
            CircularShape shape(0);
            shape.rect = CircularShape::startRect(QRect(QPoint(0, 0), desk.screenSize()));
            const QPoint c = shape.centre();
            const QPoint spanTo = c + QPoint(shape.rect.height() / 2 + 80, 0);
            QVERIFY(desk.waitForIdle());
            const QRect spanHandle = QRect(at + spanTo - QPoint(12, 12), QSize(24, 24));
            QVERIFY(desk.drag(at + shape.spanHandle(), at + spanTo));
            VERIFY_KEEPING(
                DesktopSession::waitUntil(
                    [&] { return DesktopSession::changedPixels(before, desk.grab(), spanHandle) > 200; },
                    20000),
                qPrintable(desk.keepGrab("no-compass-span-" + tag)));
            QVERIFY(desk.waitForIdle());
            shape.pointSpan(spanTo);
            QCOMPARE(shape.span, 90);
            desk.keepGrab("compass-span-" + tag);
            QVERIFY(desk.click(at + shape.menuHandle()));
            QTest::qWait(2000);
            QVERIFY(desk.key("Down"));
            QVERIFY(desk.key("Down"));
            QVERIFY(desk.key("Return"));
            QTest::qWait(2000);
            QVERIFY(desk.click(at + road.tool(1)));
            QVERIFY(desk.waitForIdle());
            const CompassArc arc = compassArc(shape);
            // Stroke points away from the ink that was there before (the ruler's line).
            const auto samples = [&](int from, int to, const QImage& after) {
                int found = 0, looked = 0;
                for (int a = from; a <= to; a += 5) {
                    const QPoint p = at + circlePoint(shape.rect, a);
                    if (inkNear(before, p, 4 * r))
                        continue;
                    ++looked;
                    found += inkNear(after, p, 4 * r);
                }
                return looked ? double(found) / looked : 0.0;
            };
            VERIFY_KEEPING(DesktopSession::waitUntil(
                               [&] { return samples(arc.start + 5, arc.end - 5, desk.grab()) > 0.9; }, 20000),
                           qPrintable(desk.keepGrab("no-compass-arc-" + tag)));
            VERIFY_KEEPING(samples(arc.end + 20, arc.start + 340, desk.grab()) < 0.1,
                           qPrintable(desk.keepGrab("compass-circle-" + tag)));
            desk.keepGrab("compass-arc-" + tag);
        }

        // The clip-art browser opens from the chooser and shows the project's pictures.
        {
            QVERIFY(desk.waitForIdle());
            const QImage before = desk.grab();
            QVERIFY(desk.click(at + road.clipArt()));
            VERIFY_KEEPING(DesktopSession::waitUntil(
                               [&] {
                                   const QImage shot = desk.grab();
                                   return DesktopSession::changedPixels(before, shot, board) > 20000 &&
                                          DesktopSession::distinctColours(shot, board) > 40;
                               },
                               20000),
                           qPrintable(desk.keepGrab("no-clipart-" + tag)));
            desk.keepGrab("clipart-" + tag);
        }

        // The spotlight covers the page around its hole, the hole shows the page.
        // The chooser's button closes the clip art; the floating bar's
        // spotlight button is on the chooser, the docked bars' on the bar.
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.click(at + road.opener));
        QVERIFY(desk.waitForIdle());
        if (location != 5) {
            QVERIFY(desk.click(at + road.opener));
            QVERIFY(desk.waitForIdle());
        }
        const QImage lit = desk.grab();
        QVERIFY(desk.click(at + road.spot));
        const QRect corner(at + QPoint(window.width() / 4, window.height() / 6), QSize(100, 60) * r);
        const QRect middle(at + QPoint(window.width() / 2 - 30 * r, window.height() / 2 - 30 * r), QSize(60, 60) * r);
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               const QImage shot = desk.grab();
                               return qAbs(meanGray(shot, corner) - meanGray(lit, corner)) > 30 &&
                                      qAbs(meanGray(shot, middle) - meanGray(lit, middle)) < 8;
                           },
                           20000),
                       qPrintable(desk.keepGrab("no-spotlight-" + tag)));
        desk.keepGrab("spotlight-" + tag);

        // Its × at the hole's upper right takes it off again.
        {
            const QImage shot = desk.grab();
            const QPoint c = centreOf(QRect(at, window.size()));
            // The hole's radius, measured downwards: the lines drawn so far
            // run through and above its middle.
            int radius = 20 * r;
            const QRgb inside = shot.pixel(c + QPoint(0, radius));
            while (c.y() + radius < shot.height() - 1 && shot.pixel(c.x(), c.y() + radius) == inside)
                ++radius;
            const QPoint cross = whiteMarks(
                shot, QRect(c + QPoint(radius / 3, -radius - radius / 2), QSize(radius + radius / 2, radius)), c,
                radius);
            VERIFY_KEEPING(!cross.isNull(), qPrintable(desk.keepGrab("no-spot-close-" + tag)));
            QVERIFY(desk.click(cross));
            VERIFY_KEEPING(
                DesktopSession::waitUntil(
                    [&] { return qAbs(meanGray(desk.grab(), corner) - meanGray(lit, corner)) < 4; }, 20000),
                qPrintable(desk.keepGrab("spotlight-left-" + tag)));
        }

        // The blind covers the whole page, the middle too.
        QVERIFY(desk.waitForIdle());
        if (location == 5) {
            QVERIFY(desk.click(at + road.opener));
            QVERIFY(desk.waitForIdle());
        }
        QVERIFY(desk.click(at + road.blind));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               const QImage shot = desk.grab();
                               return qAbs(meanGray(shot, corner) - meanGray(lit, corner)) > 30 &&
                                      qAbs(meanGray(shot, middle) - meanGray(lit, middle)) > 30;
                           },
                           20000),
                       qPrintable(desk.keepGrab("no-blind-" + tag)));
        desk.keepGrab("blind-" + tag);

        // Its close button in the upper left corner uncovers the page again.
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.click(at + QPoint(45, 45) * r));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               const QImage shot = desk.grab();
                               return qAbs(meanGray(shot, corner) - meanGray(lit, corner)) < 4 &&
                                      qAbs(meanGray(shot, middle) - meanGray(lit, middle)) < 4;
                           },
                           20000),
                       qPrintable(desk.keepGrab("blind-left-" + tag)));
        desk.keepGrab("blind-gone-" + tag);

        // A board for two writers, from the chooser's menu button: the side
        // menu, its multi-writer entry, the page's two-writer button. Both
        // writers' bars stand at the foot of their halves with the line
        // between, the bars of the menu location are gone; a close button
        // brings them back and takes the writers' bars away.
        {
            QVERIFY(desk.waitForIdle());
            QVERIFY(desk.click(at + road.opener));
            VERIFY_KEEPING(DesktopSession::waitUntil(
                               [&] {
                                   return DesktopSession::fraction(desk.grab(),
                                                                   chooserOnScreen.adjusted(2, 2, -2, -2),
                                                                   barDark) > 0.5;
                               },
                               20000),
                           qPrintable(desk.keepGrab("no-chooser-again-" + tag)));
            const QImage plain = desk.grab();
            const int menuWidth = 245 * r;
            const QRect menuArea(at + QPoint(10 * r, 100 * r), QSize(menuWidth - 20 * r, 300 * r));
            QVERIFY(desk.click(at + road.menu()));
            VERIFY_KEEPING(DesktopSession::waitUntil(
                               [&] {
                                   return DesktopSession::changedPixels(plain, desk.grab(), menuArea) >
                                          menuArea.width() * menuArea.height() / 2;
                               },
                               20000),
                           qPrintable(desk.keepGrab("no-side-menu-" + tag)));
            QVERIFY(desk.waitForIdle());
            desk.keepGrab("side-menu-" + tag);
            int entryTop = 0;
            for (const MenuLayout::Row& row : MenuLayout::rows(r))
                if (row.object == QLatin1String("Btn_MultiWrite"))
                    entryTop = row.top;
            QVERIFY(desk.click(at + QPoint(menuWidth / 2,
                                            MenuLayout::scrollTop(r) + entryTop + MenuLayout::entryHeight(r) / 2)));
            const QRect pageArea(at + QPoint(menuWidth + 10 * r, 100 * r), QSize(220 * r, 300 * r));
            VERIFY_KEEPING(DesktopSession::waitUntil(
                               [&] {
                                   return DesktopSession::changedPixels(plain, desk.grab(), pageArea) >
                                          pageArea.width() * pageArea.height() / 2;
                               },
                               20000),
                           qPrintable(desk.keepGrab("no-writer-page-" + tag)));
            QVERIFY(desk.waitForIdle());
            desk.keepGrab("writer-page-" + tag);
            const int scrollTop = int(57 * r) + int(18 * r);
            QVERIFY(desk.click(at + QPoint(menuWidth - 1 + 120 * r, scrollTop + 20 * r)));

            const QSize writerBar(260 * r, 50 * r);
            const QVector<int> lefts = MultiWriteLayout::barLefts(2, window.width(), writerBar.width());
            const int B = 40 * r;
            const int line = MultiWriteLayout::separatorLefts(2, window.width(), B).value(0) + B / 2;
            const auto writerBarsShown = [&](const QImage& shot) {
                double least = 1;
                for (int left : lefts) {
                    const QRect bar(at + QPoint(left, window.height() - writerBar.height() - 10), writerBar);
                    least = std::min(least,
                                     double(DesktopSession::changedPixels(plain, shot, bar)) / (bar.width() * bar.height()));
                }
                return least;
            };
            const QRect separator(at + QPoint(line - 3 * r, window.height() / 3), QSize(6 * r, window.height() / 3));
            VERIFY_KEEPING(DesktopSession::waitUntil(
                               [&] {
                                   const QImage shot = desk.grab();
                                   return writerBarsShown(shot) > 0.5 && barsShown(shot) < 0.05 &&
                                          DesktopSession::changedPixels(plain, shot, separator) >
                                              separator.height();
                               },
                               20000),
                           qPrintable(desk.keepGrab("no-two-writers-" + tag)));
            QVERIFY(desk.waitForIdle());
            desk.keepGrab("two-writers-" + tag);

            QVERIFY(desk.click(at + QPoint(20 + B / 2, 50 + B / 2)));
            VERIFY_KEEPING(DesktopSession::waitUntil(
                               [&] {
                                   const QImage shot = desk.grab();
                                   return writerBarsShown(shot) < 0.05 && barsShown(shot) > 0.4;
                               },
                               20000),
                           qPrintable(desk.keepGrab("two-writers-left-" + tag)));
            desk.keepGrab("one-writer-again-" + tag);
        }
    }
};

QTEST_MAIN(TestDesktopTools)
#include "tst_desktop_tools.moc"
