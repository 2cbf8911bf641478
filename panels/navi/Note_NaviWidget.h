#pragma once

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>
#include <QWidget>

class QLabel;

// The navigator over a zoomed page: a thumbnail of the whole page with the
// part the view shows marked, and the zoom in percent. Dragging inside the
// thumbnail scrolls the view; dragging elsewhere moves the navigator within
// the areas the main window allows.
class Note_NaviWidget : public QWidget
{
    Q_OBJECT
public:
    explicit Note_NaviWidget(QWidget* parent = nullptr);

    void InitWidget(double dpiRatio, int screenWidth, int screenHeight);
    void setNaviSize(int width, int height, float scale);
    void setViewRects(const QVector<QRect>& rects);
    // pShow: the picture to show; the full page when null.
    void setNaviImage(int x, int y, QImage* pImage, QImage* pShow = nullptr);
    void setNaviPos(int x, int y, QImage* pImage);

    QLabel* label = nullptr;      // the thumbnail
    QLabel* labelScale = nullptr; // the zoom text

    QRect viewRect() const { return m_lastRect; }
    QVector<QRect> viewRects() const { return m_viewRects; }

signals:
    void CallScrollBarPositionChange(int width_Value, int height_Value, bool bUpdateNaviImg);
    void CallScrollBarPositionChange_Release();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawViewRect(int x, int y);
    void MoveViewRect(QPoint pointer, bool update);
    void ShowRect(const QRect& r);

    QPoint m_pressPos;
    QPoint m_movePos;
    QSize m_imageSize;
    bool m_rectDragging = false;
    int m_rectW = 0;
    int m_rectH = 0;
    int m_screenW = 0;
    int m_screenH = 0;
    float m_scale = 1.0f;
    double m_dpiRatio = 1.0;
    QVector<QRect> m_viewRects;
    QPen m_pen;
    QBrush m_brush;
    QImage m_image;
    QRect m_lastRect;
};
