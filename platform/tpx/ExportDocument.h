#pragma once
// One page being exported: QPainter on a QPdfWriter that writes into memory,
// plus the PDF page (if any) to be placed under the painting when it is saved.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

namespace tpx
{

class ExportDocument
{
public:
    // Largest page side in pixels: PDF viewers refuse pages over 14400 pt.
    static constexpr int kMaxSide = 19200;

    // A blank page of `pixels`; null when the page could not be started.
    static std::unique_ptr<ExportDocument> create(const QSize& pixels, QString* error);
    ~ExportDocument();

    ExportDocument(const ExportDocument&) = delete;
    ExportDocument& operator=(const ExportDocument&) = delete;

    QSize pixelSize() const { return m_pixels; }

    // Page set-up, before any bracket is opened.
    void fill(const QRectF& rect, const QColor& color);
    void drawStretched(const QRectF& rect, const QImage& image);
    void setSource(const QString& pdfPath, const QRectF& targetPx);

    // Brackets. Level 1 is a painting bracket (picture or drawn objects),
    // level 2 and deeper are object brackets that keep pen, brush and rotation.
    bool openPainting();
    bool closePainting();
    bool saveState();
    bool restoreState();
    bool painting() const { return !m_states.empty(); }

    void setPenColor(const QColor& color);
    void setPenStyle(double width, Qt::PenStyle style, Qt::PenCapStyle cap, Qt::PenJoinStyle join);
    void setBrushColor(const QColor& color);
    void rotate(double cx, double cy, double degrees);

    void drawPolyline(const QVector<QPointF>& points);
    void drawRect(const QRectF& rect, bool filled);
    void drawEllipse(const QRectF& rect, bool filled);
    void drawPolygon(const QPolygonF& polygon, bool filled);
    void drawImage(const QPointF& at, const QImage& image);

    // Ends painting and builds the file; later calls return the same bytes.
    bool finish(QByteArray* bytes, QString* error);
    bool finished() const { return m_finished; }

private:
    struct State {
        QPen pen;
        QColor brush;
        QTransform transform;
    };

    ExportDocument() = default;
    void apply(bool filled);

    QSize m_pixels;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    std::vector<State> m_states;
    State m_current;
    QString m_sourcePdf;
    QRectF m_sourceRect;
    bool m_finished = false;
    QByteArray m_bytes;
};

} // namespace tpx
