#pragma once

#include "core/records/NoteInfo.h"
#include "drawing/EventStore.h"
#include "drawing/StrokePainter.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// Rendering a zoomed PDF page off the GUI thread: first the part the view
// shows, then the whole page, each in bands of 10 page units so that a newer
// zoom can stop an older render between two bands. Everything a render reads
// is copied into its job; the images come back through its result.
namespace PdfBackgroundRender
{

constexpr int kBandUnits = 10;

// Renders the page into the band image's size at (x, y) page units; 0 on success.
using RenderBand = std::function<int(int pageHandle, double x, double y, double scale, QImage* band)>;

// Band image height in pixels at render scale s.
int bandPixels(double s);

// First band (page units) and the end below which bands are rendered so
// that whole bands cover the visible rectangle v; oy is the page's offset.
struct Bands {
    int y0 = 0;
    int y1 = 0;
};
Bands partBands(const QRect& v, double s, int oy);

// Where the temporary view of a new zoom is cut from the shown picture.
struct TempZoom {
    QPoint offset; // the temporary scroll position at the new zoom
    double r = 1;  // from the new zoom to the shown picture
};
// backScale: the scale of the saved zoomed picture, 0 when there is none;
// srcWidth: the width of the picture the cut is taken from.
TempZoom tempZoom(bool useScrollPos, QPoint scroll, int pageOption, int W, int H, double s, double f,
                  double pw, double ph, double backScale, int srcWidth);
// The rectangle cut from the shown picture for a window of `window` size.
QRect tempCut(const TempZoom& t, QSize window);

// Size of the zoomed page image for the page option.
QSize zoomedSize(int pageOption, int W, int H, double s, double f, double pw, double ph);
QSize pagePixels(double pw, double ph, double f, double s);

// The page's objects, copied for a worker to paint.
struct Objects {
    EventStore store;
    QString noteKey;
    QStringList stringData;
    StrokeSettings settings;
    int margin = 5;
    // Paints the objects at `scale`, shifted by -origin; with clip, only
    // those that meet the target.
    void paint(QImage& target, double scale, QPoint origin, bool clip) const;
};

struct Job {
    bool enabled = false; // a PDF page; otherwise the target is filled
    int pageHandle = 0;
    double pageW = 0, pageH = 0;
    double scale = 1; // fit factor x zoom
    QPoint pageOffset;
    QSize pagePixels;
    QRect visible; // part of the zoomed page image the view shows
    QColor background;
    bool invert = false;
    double zoom = 1; // the view's zoom, for the objects
    QString noteKey; // the note the render belongs to
    RenderBand render;
};

// The visible part, with its objects, and the page at zoom 1.0 with its
// objects; empty images when the render was stopped.
struct PartResult {
    bool completed = false;
    QImage part;
    QImage zoomOrg;
};
PartResult renderPart(const Job& job, const Objects& objects, const QImage& initOrg,
                      const std::atomic<bool>& running);

// The whole page (the new base image) and the page with its objects.
struct AllResult {
    bool completed = false;
    QImage init;
    QImage redraw;
};
AllResult renderAll(const Job& job, const Objects& objects, QSize target, const std::atomic<bool>& running);

// Fill of a non-PDF page; an invalid colour fills black.
QColor fillColor(const QColor& background);

// The one-page PDF a note gets beside its source: "<source without .pdf>/<page>.pdf";
// empty for a note that gets none (not a PDF note, already prepared, or a
// path that does not end in ".pdf" in any letter case).
QString preloadTarget(const NoteInfo& note);

// The scroll bars once the visible part of a zoom to s is shown in a view of
// W x H (pageOption 1: a PDF page of pw x ph fitted by width at f, which
// scrolls down even at 1.0). `ranged`: the bars take these steps and ranges
// and show; `reset`: they go back to 0 and the horizontal one hides, the
// vertical one too unless `keepVertical`.
struct PartBars {
    bool ranged = false;
    int hStep = 0;
    int vStep = 0;
    int hMax = 0;
    int vMax = 0;
    bool reset = false;
    bool keepVertical = false;
};
PartBars partBars(int pageOption, int W, int H, double s, double f, double pw, double ph);

} // namespace PdfBackgroundRender
