// Every tool a teacher has, reached from the bars on a new user's desktop:
// with the top bar, the floating bar and the two side bars, the geometry
// tools open and close from the bar's tool chooser, the clip art opens from
// it, and the spotlight covers the page around its hole. Both side bars
// stand at their places from the first start, with the page bar below.

#include "DesktopSession.h"

#include "toolbar/FloatingLayout.h"
#include "toolbar/docked/DockedLayout.h"

#include <QFile>
#include <QTest>

namespace
{

// A bar's dark groups over the board (the chalk board, itself dark green).
bool barDark(QRgb c)
{
    return qGray(c) < 35;
}

// Centre of the white marks (a close button's ×) inside an area; a null
// point when there are none.
QPoint whiteMarks(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    qint64 sx = 0, sy = 0, n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) > 235) {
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
    QPoint opener;      // the bar's button that opens the chooser
    QRect chooser;      // the chooser popup
    QPoint spot, blind; // the spotlight and blind buttons (on the bar or the chooser)
    QPoint tool(int i) const { return chooser.topLeft() + QPoint(25 + 40 * i, 25); }
    QPoint clipArt() const { return QPoint(chooser.right() - 64, chooser.top() + 25); }
};

QPoint centreOf(const QRect& r)
{
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

// The docked bar along the top (1) or on the left (6) of a window of `window`;
// the geometry and the chooser's place follow the layouts the program uses.
Road dockedRoad(int location, QSize window)
{
    using namespace DockedLayout;
    const Metrics m(1.0);
    const bool row = location == 1;
    const Result r = row ? Row(m, false, false) : Column(m, false, false);
    QPoint bar = Place(row ? Top : Left, QPoint(window.width() / 2, window.height() / 2), r.barSize, 1.0);
    if (!row) {
        // A side bar ends level with the page bar's bottom edge.
        const PageBar page = PageBarLayout(1.0, false);
        const QPoint pagePos = PageBarPos(window, page.barSize, 5.0);
        bar.setY(pagePos.y() + page.barSize.height() - r.barSize.height());
    }
    Road road;
    const QRect tool = r[Tool].translated(bar);
    road.opener = centreOf(tool);
    const QSize chooser(250, 50);
    road.chooser = row ? QRect(QPoint(tool.x() + 20 - chooser.width() / 2, tool.y() + 50), chooser)
                       : QRect(QPoint(tool.x() + 50, tool.y() + 20 - chooser.height() / 2), chooser);
    road.spot = centreOf(r[Spot].translated(bar));
    road.blind = centreOf(r[Blind].translated(bar));
    return road;
}

// The floating bar, stored at `pos`, collapsed and without the camera button.
Road floatingRoad(QPoint pos)
{
    using namespace FloatingLayout;
    Options o;
    const Result r = Compute(Metrics(1.0), o);
    Road road;
    const QRect add = r[AddMenu].translated(pos);
    road.opener = centreOf(add);
    const QSize chooser(330, 50);
    road.chooser = QRect(QPoint(add.x() + 50, add.y() + 14 - chooser.height() / 2), chooser);
    road.spot = road.tool(3);
    road.blind = road.tool(4);
    return road;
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
        QTest::newRow("top bar") << 1;
        QTest::newRow("floating bar") << 5;
        QTest::newRow("side bars") << 6;
    }
    void toolsFromTheBar()
    {
        QFETCH(int, location);
        DesktopSession desk;
        QVERIFY2(startAt(desk, location), qPrintable(desk.error() + "\n" + desk.programOutput().right(3000)));
        const QRect window = desk.windowGeometry(desk.mainWindow());
        const Road road = location == 5 ? floatingRoad(QPoint(300, 150)) : dockedRoad(location, window.size());
        const QPoint at = window.topLeft();
        const QString tag = QTest::currentDataTag();

        if (location == 6) {
            // Both side bars from the first start: dark groups down both edges,
            // and the page bar at the bottom centre.
            const QImage shot = desk.grab();
            const QRect left(window.left() + 8, window.bottom() - 690, 40, 680);
            const QRect right(window.right() - 48, window.bottom() - 690, 40, 680);
            const QRect pages(window.left() + window.width() / 2 - 100, window.bottom() - 50, 200, 40);
            QVERIFY2(DesktopSession::fraction(shot, left, barDark) > 0.5 &&
                         DesktopSession::fraction(shot, right, barDark) > 0.5 &&
                         DesktopSession::fraction(shot, pages, barDark) > 0.5,
                     qPrintable(desk.keepGrab("side-bars")));
            // Nothing of a bar in the top-left corner.
            QVERIFY2(DesktopSession::fraction(shot, QRect(window.topLeft() + QPoint(70, 5), QSize(200, 40)),
                                              barDark) < 0.02,
                     qPrintable(desk.keepGrab("top-left")));
        }

        // The chooser opens from the bar.
        QVERIFY(desk.click(at + road.opener));
        QVERIFY2(DesktopSession::waitUntil(
                     [&] {
                         return DesktopSession::fraction(desk.grab(), road.chooser.translated(at).adjusted(2, 2, -2, -2),
                                                         barDark) > 0.5;
                     },
                     20000),
                 qPrintable(desk.keepGrab("no-chooser-" + tag)));
        desk.keepGrab("chooser-" + tag);

        // Each geometry tool shows on the page, and goes again on a second press
        // (the chooser's own button, lit under the pointer, not counted).
        const QRect board = QRect(at, window.size()).adjusted(0, 80, 0, -80);
        const QRect chooserOnScreen = road.chooser.translated(at);
        const auto pageChanges = [&](const QImage& before, const QImage& after) {
            return DesktopSession::changedPixels(before, after, board) -
                   DesktopSession::changedPixels(before, after, board.intersected(chooserOnScreen));
        };
        for (int i = 0; i < 3; ++i) {
            QVERIFY(desk.waitForIdle());
            const QImage before = desk.grab();
            QVERIFY(desk.click(at + road.tool(i)));
            QVERIFY2(DesktopSession::waitUntil(
                         [&] { return pageChanges(before, desk.grab()) > 5000; }, 20000),
                     qPrintable(desk.keepGrab(QStringLiteral("tool-%1-%2").arg(i).arg(tag))));
            desk.keepGrab(QStringLiteral("tool-%1-%2").arg(i).arg(tag));
            QVERIFY(desk.click(at + road.tool(i)));
            QVERIFY2(DesktopSession::waitUntil(
                         [&] { return pageChanges(before, desk.grab()) < 500; }, 20000),
                     qPrintable(desk.keepGrab(QStringLiteral("tool-%1-left-%2").arg(i).arg(tag))));
        }

        // A line along the ruler's top edge, from the ruler's own menu, stays
        // on the page where the edge was: pen-coloured (the first colour, white
        // on the chalk board) over the middle of the ruler's length.
        {
            QVERIFY(desk.click(at + road.tool(0)));
            QRect ruler;
            QPoint disc;
            QVERIFY2(DesktopSession::waitUntil(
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
            const QRect edge(ruler.left() + ruler.width() / 5, ruler.top() - 4, ruler.width() * 3 / 5, 9);
            const auto lineColumns = [&](const QImage& after) {
                int columns = 0;
                for (int x = edge.left(); x <= edge.right(); ++x) {
                    bool ink = false;
                    for (int y = edge.top(); y <= edge.bottom() && !ink; ++y)
                        ink = qGray(after.pixel(x, y)) > 200;
                    columns += ink;
                }
                return columns;
            };
            QVERIFY2(DesktopSession::waitUntil([&] { return lineColumns(desk.grab()) > edge.width() * 9 / 10; },
                                               20000),
                     qPrintable(desk.keepGrab("no-ruler-line-" + tag)));
            desk.keepGrab("ruler-line-" + tag);
        }

        // The clip-art browser opens from the chooser and shows the project's pictures.
        {
            QVERIFY(desk.waitForIdle());
            const QImage before = desk.grab();
            QVERIFY(desk.click(at + road.clipArt()));
            QVERIFY2(DesktopSession::waitUntil(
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
        const QRect corner(at + QPoint(window.width() / 4, window.height() / 6), QSize(100, 60));
        const QRect middle(at + QPoint(window.width() / 2 - 30, window.height() / 2 - 30), QSize(60, 60));
        QVERIFY2(DesktopSession::waitUntil(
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
            int radius = 0;
            const QRgb inside = shot.pixel(c);
            while (c.x() + radius < shot.width() - 1 && shot.pixel(c.x() + radius, c.y()) == inside)
                ++radius;
            const QPoint cross =
                whiteMarks(shot, QRect(c + QPoint(radius / 3, -radius - radius / 2), QSize(radius + radius / 2, radius)));
            QVERIFY2(!cross.isNull(), qPrintable(desk.keepGrab("no-spot-close-" + tag)));
            QVERIFY(desk.click(cross));
            QVERIFY2(DesktopSession::waitUntil(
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
        QVERIFY2(DesktopSession::waitUntil(
                     [&] {
                         const QImage shot = desk.grab();
                         return qAbs(meanGray(shot, corner) - meanGray(lit, corner)) > 30 &&
                                qAbs(meanGray(shot, middle) - meanGray(lit, middle)) > 30;
                     },
                     20000),
                 qPrintable(desk.keepGrab("no-blind-" + tag)));
        desk.keepGrab("blind-" + tag);
    }
};

QTEST_MAIN(TestDesktopTools)
#include "tst_desktop_tools.moc"
