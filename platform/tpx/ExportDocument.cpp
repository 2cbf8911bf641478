/*
 * Paints one page in memory through QPainter and returns it as the bytes of a finished PDF.
 * create() opens buffer, writer and painter in that order. Page set-up paints at once, while the
 * drawing calls first load m_current into the painter through apply(). The brackets keep their
 * saved states in m_states, and painting() simply means that this stack is not empty. finish()
 * ends the painter, lays the page named by setSource() under the painting if there is one, and
 * keeps the bytes for later calls.
 */
#include "platform/tpx/ExportDocument.h"

#include "platform/tpx/PdfFiles.h"

#include <QDebug>
#include <QPageLayout>
#include <QPageSize>

namespace tpx
{

namespace
{

// One painter unit is 72 / 96 = 0.75 pt. PdfFiles.cpp places source pages with the same factor, so
// the two must change together.
constexpr int kPixelsPerInch = 96;

QPen defaultPen()
{
    QPen pen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

} // namespace

std::unique_ptr<ExportDocument> ExportDocument::create(const QSize& pixels, QString* error)
{
    std::unique_ptr<ExportDocument> doc(new ExportDocument);
    doc->m_pixels = pixels;
    if (!doc->m_buffer.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot open the page buffer");
        return nullptr;
    }
    doc->m_writer = std::make_unique<QPdfWriter>(&doc->m_buffer);
    // Set before the painter begins, so that drawing coordinates are page pixels.
    doc->m_writer->setResolution(kPixelsPerInch);
    doc->m_writer->setCreator(QStringLiteral("torva_pdf_exporter10"));
    // Exact match: a page that happens to be near a paper size keeps its own size.
    const QPageSize size(QSizeF(pixels) * 72.0 / kPixelsPerInch, QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    // Without margins the painter's origin is the page corner. 1920 x 1080 pixels give a page of
    // 1440 x 810 pt.
    if (!doc->m_writer->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()))) {
        *error = QStringLiteral("page size %1 x %2 not accepted").arg(pixels.width()).arg(pixels.height());
        return nullptr;
    }
    if (!doc->m_painter.begin(doc->m_writer.get())) {
        *error = QStringLiteral("cannot start painting the page");
        return nullptr;
    }
    doc->m_current = State{defaultPen(), QColor(Qt::black), QTransform()};
    return doc;
}

ExportDocument::~ExportDocument()
{
    // A page dropped before finish() still has an active painter; it has to end while the writer
    // and the buffer it paints into exist.
    if (m_painter.isActive())
        m_painter.end();
}

void ExportDocument::fill(const QRectF& rect, const QColor& color)
{
    m_painter.fillRect(rect, color);
}

void ExportDocument::drawStretched(const QRectF& rect, const QImage& image)
{
    m_painter.drawImage(rect, image);
}

void ExportDocument::setSource(const QString& pdfPath, const QRectF& targetPx)
{
    // Only remembered here; the PDF is read when finish() runs.
    m_sourcePdf = pdfPath;
    m_sourceRect = targetPx;
}

bool ExportDocument::openPainting()
{
    if (m_finished || painting())
        return false;
    m_current = State{defaultPen(), QColor(Qt::black), QTransform()};
    // The bottom entry makes painting() true and is the state closePainting() goes back to.
    m_states.push_back(m_current);
    return true;
}

bool ExportDocument::closePainting()
{
    if (!painting())
        return false;
    if (m_states.size() > 1)
        qDebug() << "TPX: painting closed with" << m_states.size() - 1 << "object brackets open";
    m_current = m_states.front();
    m_states.clear();
    return true;
}

bool ExportDocument::saveState()
{
    if (!painting())
        return false;
    m_states.push_back(m_current);
    return true;
}

bool ExportDocument::restoreState()
{
    // Entry 0 belongs to the painting bracket. Popping it here would end painting, so a single
    // entry counts as no object bracket open.
    if (m_states.size() < 2)
        return false;
    m_current = m_states.back();
    m_states.pop_back();
    return true;
}

void ExportDocument::setPenColor(const QColor& color)
{
    m_current.pen.setColor(color);
}

void ExportDocument::setPenStyle(double width, Qt::PenStyle style, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    m_current.pen.setWidthF(width);
    m_current.pen.setStyle(style);
    m_current.pen.setCapStyle(cap);
    m_current.pen.setJoinStyle(join);
}

void ExportDocument::setBrushColor(const QColor& color)
{
    m_current.brush = color;
}

void ExportDocument::rotate(double cx, double cy, double degrees)
{
    // Applied to the geometry first, then whatever was set before.
    QTransform turn;
    // Each call is applied before the earlier ones, so a point is moved by minus the centre,
    // turned, then moved back. Around (10, 10) by 90 degrees, (20, 10) becomes (10, 0), then (0,
    // 10), then (10, 20).
    turn.translate(cx, cy);
    turn.rotate(degrees);
    turn.translate(-cx, -cy);
    m_current.transform = turn * m_current.transform;
}

void ExportDocument::apply(bool filled)
{
    // Setters and brackets change only m_current; the painter learns of it here, so each drawing
    // method has to call this first.
    m_painter.setPen(m_current.pen);
    m_painter.setBrush(filled ? QBrush(m_current.brush) : QBrush(Qt::NoBrush));
    if (m_painter.worldTransform() != m_current.transform)
        m_painter.setWorldTransform(m_current.transform);
}

void ExportDocument::drawPolyline(const QVector<QPointF>& points)
{
    apply(false);
    // A polyline of one point has no segment to stroke, so a lone point is drawn as a dot.
    if (points.size() == 1)
        m_painter.drawPoint(points.front());
    else
        m_painter.drawPolyline(points.constData(), points.size());
}

void ExportDocument::drawRect(const QRectF& rect, bool filled)
{
    apply(filled);
    m_painter.drawRect(rect);
}

void ExportDocument::drawEllipse(const QRectF& rect, bool filled)
{
    apply(filled);
    m_painter.drawEllipse(rect);
}

void ExportDocument::drawPolygon(const QPolygonF& polygon, bool filled)
{
    apply(filled);
    m_painter.drawPolygon(polygon);
}

void ExportDocument::drawImage(const QPointF& at, const QImage& image)
{
    apply(false);
    m_painter.drawImage(at, image);
}

bool ExportDocument::finish(QByteArray* bytes, QString* error)
{
    if (m_finished) {
        if (m_bytes.isEmpty())
            *error = QStringLiteral("the page failed when it was first saved");
        *bytes = m_bytes;
        return !m_bytes.isEmpty();
    }
    // Set before anything can fail, because the painter ends only once. A failed page stays
    // failed, and later calls recognise it by the empty m_bytes.
    m_finished = true;
    m_states.clear();
    // The PDF in the buffer is complete only after the painter has ended.
    if (!m_painter.end()) {
        *error = QStringLiteral("the page could not be completed");
        return false;
    }
    m_buffer.close();
    if (m_sourcePdf.isEmpty()) {
        m_bytes = m_buffer.data();
    } else if (!placeUnder(m_buffer.data(), m_sourcePdf, m_sourceRect, &m_bytes, error)) {
        m_bytes.clear();
        return false;
    }
    // Lets go of the painted page; m_bytes keeps its own hold on the data.
    m_buffer.setData(QByteArray());
    *bytes = m_bytes;
    return !m_bytes.isEmpty();
}

} // namespace tpx
