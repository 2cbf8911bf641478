// Points per second through press, move (smoother and painting) and release,
// for 1,000-point strokes at zoom 1 and 6 and each nib.
#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <cmath>
#include <cstdio>

// Drives a fresh DrawingEngine through synthetic strokes for each tested mix of pen, zoom and nib,
// and prints one table row for each. The image, view, nib and tools are set up first; then each of
// 20 strokes sends a press, 999 moves and a release. One timer spans the whole strokes and gives
// points/s, while a second runs over the move loops alone and gives ms/move.
int main(int argc, char** argv)
{
    // Has to come before the QGuiApplication, which picks its platform plugin as it is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const int kPoints = 1000;
    const int kStrokes = 20;
    std::printf("%-10s %-6s %-8s %14s %14s\n", "pen", "zoom", "nib", "points/s", "ms/move");
    for (const char* pen : {"ekFree", "ekBrush", "ekTrans"}) {
        for (double zoom : {1.0, 6.0}) {
            for (int nib = 0; nib <= 4; ++nib) {
                // Only ekFree runs with nibs 0 to 4, so the table has 2 x (5 + 1 + 1) = 14 rows.
                if (QByteArray(pen) != "ekFree" && nib > 0)
                    continue;
                DrawingEngine e;
                qint64 clock = 0;
                // The engine gets a simulated clock that steps by 10 per move, whatever the real
                // speed.
                e.hooks.now = [&clock] { return clock; };
                QImage base(1920, 1080, QImage::Format_RGB32);
                base.fill(Qt::white);
                e.setBaseImage(base);
                e.view.viewWidth = 1920;
                e.view.viewHeight = 1080;
                e.view.scale = zoom;
                e.settings.pentipType = nib;
                const int idx[3] = {10, 2, 6};
                e.tools.init(5, 5, 5, idx);
                e.tools.setDisplayData(-1);
                e.tools.clickDraw(QString::fromLatin1(pen), 0);
                QElapsedTimer t;
                qint64 moveNs = 0;
                t.start();
                for (int s = 0; s < kStrokes; ++s) {
                    e.MousePressOpt(0, 100, 100 + s * 40);
                    QElapsedTimer mt;
                    mt.start();
                    for (int k = 1; k < kPoints; ++k) {
                        clock += 10;
                        const int x = 100 + int(k * 1.6);
                        const int y = 100 + s * 40 + int(30 * std::sin(k / 40.0));
                        e.MouseMoveOpt(0, x, y);
                    }
                    moveNs += mt.nsecsElapsed();
                    e.MouseReleaseOpt(0, 100 + int(kPoints * 1.6), 100 + s * 40);
                }
                const double sec = t.nsecsElapsed() / 1e9;
                // The press supplies a stroke's first point, so moveNs is shared by 20 x 999 =
                // 19,980 moves.
                const double perMoveMs = moveNs / 1e6 / (kStrokes * (kPoints - 1));
                std::printf("%-10s %-6.1f %-8d %14.0f %14.4f\n", pen, zoom, nib, kStrokes * kPoints / sec,
                            perMoveMs);
            }
        }
    }
    return 0;
}
