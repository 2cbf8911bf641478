#pragma once

// The laser pen's drawing view: each smoothed piece of the pointer path
// becomes a line item of its own scene, and every finished stroke fades out
// on its own timers.

#include <QCursor>
#include <QGraphicsView>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QSet>

#include <memory>

class QGraphicsItem;
class QGraphicsRectItem;
class QGraphicsScene;
class StrokeSmoother;

class GraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit GraphicsView(QGraphicsScene* scene = nullptr, QWidget* parent = nullptr);
    ~GraphicsView() override;

    void InitGraphicsView(QRect rt, double dpiRatio);
    void SetEvent_Kind(int kind);
    int GetEvent_Kind() const { return m_kind; }
    void setTabletEnter();
    void setTabletLeave();
    bool TabletInProximity() const { return m_tablet; }

    void MousePressOpt(int x, int y);
    void MouseMoveOpt(int x, int y);
    void MouseReleaseOpt(int x, int y);

    QGraphicsScene* Scene() const { return m_scene; }
    QGraphicsRectItem* BackgroundItem() const { return m_background; }
    const QList<QGraphicsItem*>& StrokeItems() const { return m_items; }
    QPen Pen() const { return m_pen; }
    int InvisibleTime() const { return m_invisibleTime; }

public slots:
    void SetPenColor(QColor color);
    void SetPenWidth(int thick);
    void SetInvisibleTime(int time);
    void SetCursorView(bool bView);
    void DeleteAllItems();
    void TimerTestFunction(QList<QGraphicsItem*>& items);

signals:
    void Sig_OpenWidgetHide();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    void RebuildPen(double width);
    void StartFade(const QList<QGraphicsItem*>& items);
    // Takes faded items out of the scene and frees them.
    void DropItems(const QList<QGraphicsItem*>& items);

    QGraphicsScene* m_scene = nullptr;
    QGraphicsRectItem* m_background = nullptr;
    QPointF m_tabletPos;
    double m_tabletPressure = 0.0;
    QPointF m_lastTabletPos;
    double m_lastTabletPressure = 0.0;
    bool m_tablet = false;
    bool m_touchActive = false;
    int m_kind = 37;
    QPen m_pen;
    int m_penWidth = 3;
    QColor m_penColor{0, 0, 0, 255};
    Qt::PenStyle m_penStyle = Qt::SolidLine;
    Qt::PenCapStyle m_penCap = Qt::RoundCap;
    Qt::PenJoinStyle m_penJoin = Qt::RoundJoin;
    bool m_pressed = false;
    int m_lastX = 0;
    int m_lastY = 0;
    QPainterPath m_path;
    QList<QGraphicsItem*> m_items;
    // Items taken out of the scene by DeleteAllItems; their fades still hold
    // them, so they are freed when those end or with the view.
    QSet<QGraphicsItem*> m_detached;
    std::unique_ptr<StrokeSmoother> m_smoother;
    QCursor m_cursorLaser;
    QCursor m_cursorCross;
    QCursor m_cursorEraser;
    QCursor m_cursorPenless;
    int m_invisibleTime = 3000;
    QRect m_back_rt;
};
