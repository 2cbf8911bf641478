#pragma once

#include <QImage>
#include <QWidget>

// The picture-in-picture of a screen recording: a frameless, top-most window
// without a task-bar entry, clipped to its shape by a mask, that shows the
// camera's frames stretched to its size and is dragged with the left button.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    void setFrame(const QImage& frame);
    const QImage& frame() const { return m_frame; }
    int framesShown() const { return m_framesShown; }

    // One drag at a time in the whole program.
    static bool s_dragging;
    static QPoint s_lastPos;

signals:
    void pressed();
    void moved();
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QImage m_frame;
    int m_framesShown = 0;
};
