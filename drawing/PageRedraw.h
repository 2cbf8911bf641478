#pragma once

#include "core/records/EventRecords.h"
#include "drawing/StrokePainter.h"

#include <QImage>
#include <QPointF>
#include <QStringList>
#include <QVector>

class EventStore;

// Paints stored objects from their records. Every painter keeps its scratch
// state (smoother, brush widths) local, so a redraw on a worker thread never
// touches the state of a stroke that is being drawn.
class PageRedraw
{
public:
    // What a PDF export is told of each object while it is painted: colour,
    // style and rotation between savePage and finishRestore apply to it alone.
    struct ExportSink {
        virtual ~ExportSink() = default;
        virtual void savePage() = 0;
        virtual void finishRestore() = 0;
        virtual void setPenColor(const QColor& c) = 0;
        virtual void setPenStyle(double width, int style, int cap, int join) = 0;
        virtual void setBrushColor(const QColor& c) = 0;
        virtual void rotate(QPointF centre, double angle) = 0;
        virtual void drawFreePen(const QVector<QPointF>& points) = 0;
        virtual void drawRect(QPointF topLeft, QPointF bottomRight, bool filled) = 0;
        virtual void drawEllipse(QPointF topLeft, QPointF bottomRight, bool filled) = 0;
        virtual void drawCircle(QPointF centre, double radius, bool filled) = 0;
        virtual void drawTriangle(QPointF first, QPointF second, bool filled, bool rightAngled) = 0;
        virtual void drawImage(QPointF topLeft, const QImage& image) = 0;
    };

    struct Context {
        QImage* target = nullptr;
        double scale = 1.0;
        QPointF offset;                 // added after scaling: -(h scroll, v scroll)
        int bandTop = 0;                // the target holds rows from here on (banded redraw)
        ExportSink* exporter = nullptr; // set while a page is exported to PDF
        bool inverted = false;          // the page is shown inverted: white and black swap
    };

    explicit PageRedraw(const StrokeSettings& settings) : m_set(settings) {}

    void RedrawShapeObject(const EventMaster& em, const EventDetail& ed, const Context& ctx) const;
    // Returns the repaint rectangle of the stroke in target coordinates.
    QRect RedrawFreePenObject(const EventDetail& ed, const QVector<FP>& points, const Context& ctx) const;
    void RedrawBrushObject(const EventDetail& ed, const QVector<FP>& points, const Context& ctx) const;
    void RedrawImageObject(const QString& path, const EventDetail& ed, const Context& ctx) const;

    // Draws every live object of the note onto ctx.target. With a visible
    // rectangle, objects whose margin-grown rectangle misses it are skipped.
    void DrawNote(const EventStore& store, const QString& noteKey, const QStringList& stringData,
                  const Context& ctx, const QRect* visible = nullptr, int margin = 0) const;

private:
    double scaled(double w, double scale) const { return m_set.zoomPenThickFix ? w : w * scale; }
    void drawObject(const EventStore& store, int slot, const EventMaster& em, const EventDetail& ed,
                    const QStringList& stringData, const Context& ctx) const;

    const StrokeSettings& m_set;
};
