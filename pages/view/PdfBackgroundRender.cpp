/*
 * Works out the geometry of a zoomed page and paints it into images a worker owns. The size, band,
 * cut and scroll bar functions are plain arithmetic on their arguments. renderPart() and
 * renderAll() fill a target band by band, invert it if asked and only then paint the objects,
 * which therefore keep their colours. Both test `running` between bands and between steps, and a
 * stopped render returns with completed false and no images.
 */
#include "pages/view/PdfBackgroundRender.h"

#include "drawing/PageRedraw.h"

#include <QDebug>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace PdfBackgroundRender
{

int bandPixels(double s)
{
    // Rounded up so that fractional bands leave no gap: at s = 1.25 a band is 12.5 pixels and gets
    // 13. The next one starts at pixel 12 and overlaps by a row.
    return int(std::ceil(kBandUnits * s));
}

Bands partBands(const QRect& v, double s, int oy)
{
    Bands b;
    // Guards the divisions below; y0 and y1 both stay 0, so a loop over the bands does nothing.
    if (s <= 0)
        return b;
    // With v from 250 to 350, s = 2 and oy = 0, y0 is 120 (pixel 240) and y1 is 180 (pixel 360).
    // With oy = 30 band 120 would start at 270, below the top, so the loop steps back to 110.
    b.y0 = int(v.y() / s / kBandUnits) * kBandUnits;
    // The first band starts at or above the top of the visible rectangle.
    while (oy + int(b.y0 * s) - v.y() > 0)
        b.y0 -= kBandUnits;
    b.y1 = kBandUnits * (int((v.y() + v.height()) / s / kBandUnits) + 1);
    return b;
}

TempZoom tempZoom(bool useScrollPos, QPoint scroll, int option, int W, int H, double s, double f, double pw,
                  double ph, double backScale, int srcWidth)
{
    TempZoom t;
    if (useScrollPos) {
        // A saved picture at scale 2 and a new zoom of 4 give r = 0.5: tempCut() then turns offset
        // 600 and window width 800 into a cut at 300, 400 wide.
        t.r = (backScale > 0 ? backScale : 1.0) / s;
        const int maxX = option == 1 ? int(s * pw * f - pw * f) : int(W * s - W);
        const int maxY = option == 1 ? int(s * ph * f - H) : int(H * s - H);
        // The inner max keeps the upper bound from going below 0 when the zoomed page is smaller
        // than the view; std::clamp needs ordered bounds.
        t.offset = QPoint(std::clamp(scroll.x(), 0, std::max(0, maxX)),
                          std::clamp(scroll.y(), 0, std::max(0, maxY)));
    } else {
        // Without a scroll position the cut is centred: W = 800, s = 2 and a source 800 wide give
        // r = 0.5 and x offset 400, so the cut starts at 200 and is 400 wide.
        t.r = W * s > 0 ? srcWidth / (W * s) : 1.0;
        t.offset.setX(int((W * s - W) * 0.5));
        t.offset.setY(option == 1 ? int((s * ph * f - ph) * 0.5) : int((H * s - H) * 0.5));
    }
    return t;
}

QRect tempCut(const TempZoom& t, QSize window)
{
    return QRect(int(t.offset.x() * t.r), int(t.offset.y() * t.r), int(window.width() * t.r),
                 int(window.height() * t.r));
}

QSize zoomedSize(int option, int W, int H, double s, double f, double pw, double ph)
{
    // Option 1 zooms the fitted page, the others the view's own size.
    if (option == 1)
        return QSize(int(pw * f * s), int(ph * f * s));
    return QSize(int(W * s), int(H * s));
}

QSize pagePixels(double pw, double ph, double f, double s)
{
    return QSize(int(pw * f * s), int(ph * f * s));
}

void Objects::paint(QImage& target, double scale, QPoint origin, bool clip) const
{
    if (target.isNull())
        return;
    PageRedraw redraw(settings);
    PageRedraw::Context ctx;
    ctx.target = &target;
    ctx.scale = scale;
    // Moves the part's top left corner to the target's: with origin (400, 250), a zoomed point
    // (500, 300) lands at (100, 50).
    ctx.offset = -QPointF(origin);
    const QRect visible(QPoint(0, 0), target.size());
    redraw.DrawNote(store, noteKey, stringData, ctx, clip ? &visible : nullptr, margin);
}

QColor fillColor(const QColor& background)
{
    return background.isValid() ? background : QColor(Qt::black);
}

PartResult renderPart(const Job& job, const Objects& objects, const QImage& initOrg,
                      const std::atomic<bool>& running)
{
    PartResult out;
    const QRect& v = job.visible;
    QImage target(v.size(), QImage::Format_RGB32);
    // An empty visible rectangle or a failed allocation gives a null image; the result then goes
    // back not completed.
    if (target.isNull())
        return out;
    if (job.enabled) {
        target.fill(Qt::white);
        const double S = job.scale;
        QImage band(v.width(), bandPixels(S), QImage::Format_RGB32);
        const Bands b = partBands(v, S, job.pageOffset.y());
        // The painter ends with this block, before the target is inverted and painted on again.
        QPainter p(&target);
        for (int y = b.y0; y < b.y1 && running.load(); y += kBandUnits) {
            // A band the renderer refuses is drawn as the band image holds it.
            band.fill(Qt::white);
            if (job.render)
                job.render(job.pageHandle, (v.x() - job.pageOffset.x()) / S, y, S, &band);
            // The first band may start above the target and is clipped: y = 120 at S = 2 with
            // v.y() = 250 and no page offset is drawn at -10.
            p.drawImage(QPoint(0, job.pageOffset.y() + int(y * S) - v.y()), band);
        }
    } else {
        target.fill(fillColor(job.background));
    }
    // A stop in the loop leaves the target partly drawn, so it is dropped here.
    if (!running.load())
        return out;
    if (job.invert) {
        qDebug() << "PDFRender_Part() Invert ON";
        target.invertPixels(QImage::InvertRgba);
    }
    // Objects scale by the view's zoom alone, while the bands use job.scale, which includes the
    // fit factor.
    objects.paint(target, job.zoom, v.topLeft(), true);
    // A deep copy, so the caller's page picture stays without objects. A null one stays null and
    // paint() returns at once.
    QImage org = initOrg.copy();
    objects.paint(org, 1.0, QPoint(), false);
    // Object painting does not look at the flag, so a stop during it is noticed only here.
    if (!running.load())
        return out;
    out.completed = true;
    out.part = target;
    out.zoomOrg = org;
    return out;
}

AllResult renderAll(const Job& job, const Objects& objects, QSize size, const std::atomic<bool>& running)
{
    AllResult out;
    QImage target(size, QImage::Format_RGB32);
    if (target.isNull())
        return out;
    if (job.enabled) {
        target.fill(Qt::white);
        const double S = job.scale;
        QImage band(size.width(), bandPixels(S), QImage::Format_RGB32);
        QPainter p(&target);
        // The last band may run past the page: for pageH = 842 it starts at 840, and what falls
        // outside the target is clipped.
        for (int y = 0; y < job.pageH && running.load(); y += kBandUnits) {
            band.fill(Qt::white);
            if (job.render)
                job.render(job.pageHandle, 0, y, S, &band);
            p.drawImage(QPoint(job.pageOffset.x(), job.pageOffset.y() + int(y * S)), band);
        }
    } else {
        target.fill(fillColor(job.background));
    }
    if (!running.load())
        return out;
    if (job.invert) {
        qDebug() << "PDFRender_ALL() Invert ON";
        target.invertPixels(QImage::InvertRgba);
    }
    // target stays free of objects as the new base image; they go on the copy. If the copy fails
    // the result still completes with a null redraw, which a caller has to test for.
    QImage redraw = target.copy();
    if (redraw.isNull()) {
        qDebug() << "PDFRender_All(): s_pImageRedraw is invalid";
    } else {
        objects.paint(redraw, job.zoom, QPoint(), false);
    }
    if (!running.load())
        return out;
    out.completed = true;
    out.init = target;
    out.redraw = redraw;
    return out;
}

QString preloadTarget(const NoteInfo& note)
{
    if (note.type != ntPdf || !note.page_pdf_path.isEmpty() ||
        !note.path.toUpper().endsWith(QLatin1String(".PDF")))
        return QString();
    // The suffix test above ensures the four characters to cut: "/a/book.pdf" with page 3 gives
    // "/a/book/3.pdf".
    const QString folder = note.path.left(note.path.size() - 4);
    return QStringLiteral("%1/%2.pdf").arg(folder).arg(note.page);
}

PartBars partBars(int pageOption, int W, int H, double s, double f, double pw, double ph)
{
    PartBars b;
    const bool byWidth = pageOption == 1;
    // A page fitted by width can be ranged and reset at once. With s = 1, f = 1.5, ph = 1100 and H
    // = 900, vMax is 750 and hMax 0, and keepVertical leaves the vertical bar showing.
    b.ranged = s > 1.0 || (byWidth && f > 1.0);
    if (b.ranged && byWidth) {
        b.hStep = int(pw);
        b.vStep = int(ph);
        b.hMax = std::max(0, int(s * pw * f - f * pw));
        b.vMax = std::max(0, int(s * ph * f - H));
    } else if (b.ranged) {
        b.hStep = W;
        b.vStep = H;
        b.hMax = std::max(0, int(W * s - W));
        b.vMax = std::max(0, int(H * s - H));
    }
    b.reset = s <= 1.0;
    b.keepVertical = b.reset && byWidth && f > 1.0;
    return b;
}

} // namespace PdfBackgroundRender
