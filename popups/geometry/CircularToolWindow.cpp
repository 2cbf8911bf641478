#include "popups/geometry/CircularToolWindow.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QPainter>

CircularToolWindow::CircularToolWindow(QWidget* parent, int minWidth)
    : GeometryToolWindow(parent), m_shape(minWidth)
{
    m_shape.rect = CircularShape::startRect(m_screenRect);
}

void CircularToolWindow::setupBody(const Handles& handles)
{
    m_handles = handles;
    m_angleLabel = handles.angle;
    m_menuLabel = handles.menu;
    setGeometry(m_screenRect);
    styleHandle(handles.angle, "green");
    styleHandle(handles.span, "rgba(0, 0, 200, 100)");
    for (QLabel* corner : {handles.topLeft, handles.topRight, handles.bottomRight, handles.bottomLeft})
        styleHandle(corner, "rgba(255, 255, 255, 255)");
    setupMenuHandle(handles.menu);
    placeHandle(handles.angle, m_shape.angleHandle());
    placeHandle(handles.span, m_shape.spanHandle());
    UpdateMask();
}

void CircularToolWindow::resizeStep(const QRect& atPress, int dx, int dy)
{
    m_shape.resizeCorner(m_corner, atPress, dx, dy);
}

bool CircularToolWindow::eventFilter(QObject* watched, QEvent* event)
{
    filterCommonHandles(watched, event);
    const QEvent::Type t = event->type();
    if (watched == m_handles.span) {
        if (t == QEvent::MouseButtonPress) {
            m_shape.spanning = true;
            update();
        } else if (t == QEvent::MouseMove && m_shape.spanning) {
            m_shape.pointSpan(mapFromGlobal(QCursor::pos()));
            update();
            UpdateMask();
        } else if (t == QEvent::MouseButtonRelease) {
            m_shape.spanning = false;
            update();
            UpdateMask();
        }
    }
    const struct {
        QLabel* label;
        CircularShape::Corner corner;
    } corners[] = {{m_handles.topLeft, CircularShape::TopLeft},
                   {m_handles.topRight, CircularShape::TopRight},
                   {m_handles.bottomRight, CircularShape::BottomRight},
                   {m_handles.bottomLeft, CircularShape::BottomLeft}};
    for (const auto& c : corners) {
        if (watched != c.label)
            continue;
        if (t == QEvent::MouseButtonPress)
            m_corner = c.corner;
        else if (t == QEvent::MouseButtonRelease)
            m_corner = CircularShape::NoCorner;
    }
    return GeometryToolWindow::eventFilter(watched, event);
}

void CircularToolWindow::placeHandles()
{
    placeHandle(m_handles.topLeft, m_shape.cornerHandle(CircularShape::TopLeft));
    placeHandle(m_handles.topRight, m_shape.cornerHandle(CircularShape::TopRight));
    placeHandle(m_handles.bottomLeft, m_shape.cornerHandle(CircularShape::BottomLeft));
    placeHandle(m_handles.bottomRight, m_shape.cornerHandle(CircularShape::BottomRight));
    placeMenuHandle(m_handles.menu, m_shape.menuHandle(), m_shape.angle);
    placeHandle(m_handles.angle, m_shape.angleHandle());
    placeHandle(m_handles.span, m_shape.spanHandle());
}

void CircularToolWindow::paintEvent(QPaintEvent*)
{
    const QRect& r = m_shape.rect;
    const int w = r.width(), h = r.height();
    const QPoint c = m_shape.centre();
    const int A = m_shape.angle, S = m_shape.span;
    const QPen red2(Qt::red, 2);
    const QPen blue2(Qt::blue, 2);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_shape.rotating) {
        p.setPen(red2);
        p.drawLine(c, c - QPoint(0, h / 2 + 20));
    }
    p.setPen(m_shape.rotating ? red2 : m_shape.spanning ? blue2 : outlinePen());
    p.drawEllipse(r);

    // The square and the disc, turned about the centre.
    p.save();
    p.translate(c);
    p.rotate(A);
    p.translate(-c);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(r.adjusted(-1, -1, 1, 1));
    p.setBrush(QColor(255, 255, 255, 180));
    p.setPen(discPen());
    p.drawEllipse(r);
    p.restore();

    p.save();
    p.translate(c);
    p.rotate(A);
    drawScale(p);
    p.restore();

    p.save();
    p.translate(c);
    p.rotate(A);
    if (m_shape.rotating) {
        p.setPen(red2);
        p.drawLine(0, 0, 0, -h / 2 - 20);
    }
    p.setPen(blue2);
    if (m_shape.spanning)
        p.drawLine(0, 0, 0, -h / 2 - 60);
    p.rotate(S);
    p.drawLine(0, 0, 0, -h / 2 - 60);
    p.restore();

    p.save();
    p.translate(c);
    p.rotate(A);
    drawCentreMarks(p);
    p.restore();

    placeHandles();

    // The angles: A in red above the rotation handle, S in blue by the span arm.
    p.save();
    p.translate(c);
    p.rotate(A);
    p.setFont(QFont(QStringLiteral("Arial"), m_fonts.second));
    p.setPen(red2);
    p.drawText(QRect(-30, -h / 2 - 55, 60, 24), Qt::AlignCenter, QString::number(A));
    p.rotate(S);
    p.setPen(blue2);
    p.drawText(QRect(-30, -h / 2 - 115, 60, 24), Qt::AlignCenter, QString::number(S));
    p.restore();

    // Arcs that mark the turn while a handle is held.
    if (m_shape.rotating || m_shape.spanning) {
        p.save();
        p.translate(c);
        p.rotate(A);
        p.translate(-c);
        p.setBrush(Qt::NoBrush);
        QRect half(0, 0, w / 2, h / 2);
        half.moveCenter(c);
        const QColor colour = m_shape.rotating ? QColor(Qt::red) : QColor(Qt::blue);
        const int sweep = m_shape.rotating ? A * 16 : -S * 16;
        p.setPen(QPen(colour, 6));
        p.drawArc(r, 90 * 16, sweep);
        p.setPen(QPen(colour, 3));
        p.drawArc(half, 90 * 16, sweep);
        p.restore();
    }
}
