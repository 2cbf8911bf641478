/*
 * Paints the latest camera picture and turns left-button drags into window moves. setFrame stores
 * a picture and asks for a repaint, which paintEvent serves, filling with grey while there is
 * none. Press, move and release work on the shared static drag state and report through signals,
 * so rules about screens and shapes stay with the receiver.
 */
#include "camera/preview/PreviewWindow.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>

bool PreviewWindow::s_dragging = false;
QPoint PreviewWindow::s_lastPos;

PreviewWindow::PreviewWindow(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Screen_Preview"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt does not clear the background then, so paintEvent has to cover the whole rectangle in
    // both branches.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Makes moved() fire on hover too, with no button held.
    setMouseTracking(true);
}

void PreviewWindow::setFrame(const QImage& frame)
{
    m_frame = frame;
    ++m_framesShown;
    update();
}

void PreviewWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_frame.isNull())
        p.fillRect(rect(), QColor(127, 127, 127));
    else
        p.drawImage(rect(), m_frame);
}

void PreviewWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    qDebug() << "Left button of the mouse is clicked - position (" << event->x() << ", " << event->y() << ")";
    s_dragging = true;
    s_lastPos = event->globalPos();
    emit pressed();
}

void PreviewWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (s_dragging) {
        // Global positions are needed, since local ones shift as the window moves under the
        // pointer.
        move(pos() + event->globalPos() - s_lastPos);
        s_lastPos = event->globalPos();
    }
    emit moved();
}

void PreviewWindow::mouseReleaseEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        qDebug() << "Left button of the mouse is released - position (" << event->pos() << ")";
        // Emitted before the flag is cleared, so a directly connected slot still sees the drag as
        // running.
        emit released();
        s_dragging = false;
        s_lastPos = QPoint();
        break;
    case Qt::RightButton:
        qDebug() << "Right button of the mouse is released - position (" << event->pos() << ")";
        break;
    case Qt::MiddleButton:
        qDebug() << "Middle button of the mouse is released - position (" << event->pos() << ")";
        break;
    default:
        break;
    }
}

void PreviewWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    qDebug() << "=== OEM_VISTREL | Double Click Not Support ===";
}

void PreviewWindow::wheelEvent(QWheelEvent* event)
{
    qDebug() << "mouseWheel~~" << event->position() << event->angleDelta();
}
