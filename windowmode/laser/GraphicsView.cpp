#include "windowmode/laser/GraphicsView.h"

#include "core/util/iUtil.h"
#include "drawing/StrokeSmoother.h"
#include "windowmode/laser/LaserFade.h"

#include <QDebug>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTimer>
#include <QTouchEvent>

#include <memory>

namespace
{

constexpr int kLaser = 3;
constexpr int kAreaEraser = 17;
constexpr int kFreeEraser = 36;
constexpr int kMouse = 37;

bool discard(QEvent* e)
{
    e->setAccepted(false);
    return true;
}

} // namespace

GraphicsView::GraphicsView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent) {}

GraphicsView::~GraphicsView()
{
    qDebug() << "call GraphicsView::~GraphicsView())";
    if (m_scene) {
        m_scene->clear();
        delete m_scene;
        m_scene = nullptr;
    }
    qDeleteAll(m_detached);
    m_detached.clear();
}

void GraphicsView::InitGraphicsView(QRect rt, double dpiRatio)
{
    qDebug() << "GraphicsView : Parent : " << parent();
    qDebug() << "GraphicsView : ParentWidget : " << parentWidget();
    m_back_rt = rt;
    qDebug() << "call GraphicsView::InitGraphicsView() | m_back_rt : " << rt;

    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_TabletTracking);
    setAttribute(Qt::WA_TranslucentBackground);
    // A window of its own, placed over its parent in screen coordinates.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    setStyleSheet(QStringLiteral("background: transparent"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setGeometry(rt.x(), rt.y(), rt.width(), rt.height());

    setRenderHint(QPainter::Antialiasing, true);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setInteractive(false);

    m_scene = new QGraphicsScene(this);
    m_scene->setSceneRect(0, 0, rt.width(), rt.height());
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(m_scene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Nearly transparent, so that the whole window still takes pointer input.
    QColor back = palette().color(QPalette::Window);
    back.setAlpha(1);
    m_background = m_scene->addRect(0, 0, rt.width(), rt.height(), Qt::NoPen, QBrush(back, Qt::SolidPattern));

    m_penWidth = 3;
    m_penStyle = Qt::SolidLine;
    m_penCap = Qt::RoundCap;
    m_penJoin = Qt::RoundJoin;
    m_penColor = QColor(0, 0, 0, 255);
    RebuildPen(m_penWidth);

    m_smoother = std::make_unique<StrokeSmoother>();

    const int s = int(32 * dpiRatio);
    const QSize box(s, s);
    const QPixmap laser = iUtil::GetSvgPixmap(QStringLiteral(":/Cursor/Laser"), box, QPoint(0, 0), box);
    m_cursorLaser = laser.isNull() ? QCursor(Qt::CrossCursor) : QCursor(laser, 8, 7);
    const QPixmap penless = iUtil::GetSvgPixmap(QStringLiteral(":/Cursor/penless"), box, QPoint(0, 0), box);
    m_cursorPenless = penless.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(penless);
    m_cursorCross = QCursor(Qt::CrossCursor);
    const QPixmap eraser(QStringLiteral(":/Cursor/EraserFree"));
    m_cursorEraser = eraser.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(eraser);

    m_kind = kMouse;
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->installEventFilter(this);
}

void GraphicsView::RebuildPen(double width)
{
    m_pen = QPen(QBrush(m_penColor, Qt::SolidPattern), width, m_penStyle, m_penCap, m_penJoin);
}

void GraphicsView::SetPenColor(QColor color)
{
    qDebug() << "call GraphicsView::SetPenColor";
    m_penColor = color;
    RebuildPen(m_penWidth);
}

void GraphicsView::SetPenWidth(int thick)
{
    qDebug() << "call GraphicsView::SetPenWidth";
    m_penWidth = thick;
    RebuildPen(m_penWidth);
}

void GraphicsView::SetInvisibleTime(int time)
{
    m_invisibleTime = time;
}

void GraphicsView::SetCursorView(bool bView)
{
    viewport()->setCursor(bView ? m_cursorLaser : m_cursorPenless);
}

void GraphicsView::SetEvent_Kind(int kind)
{
    m_kind = kind;
    switch (kind) {
    case kLaser:
        viewport()->setCursor(m_cursorLaser);
        break;
    case kAreaEraser:
        viewport()->setCursor(m_cursorCross);
        break;
    case kFreeEraser:
        viewport()->setCursor(m_cursorEraser);
        break;
    case kMouse:
        viewport()->setCursor(Qt::ArrowCursor);
        break;
    default:
        break;
    }
}

void GraphicsView::setTabletEnter()
{
    qDebug() << "call GraphicsView::setTabletEnter()";
    m_tablet = true;
}

void GraphicsView::setTabletLeave()
{
    qDebug() << "call GraphicsView::setTabletLeave()";
    m_tablet = false;
}

void GraphicsView::TimerTestFunction(QList<QGraphicsItem*>& items)
{
    qDebug() << "call TimerTestFunction() | items size : " << items.size();
}

void GraphicsView::DeleteAllItems()
{
    if (!m_scene)
        return;
    for (QGraphicsItem* item : m_scene->items(Qt::DescendingOrder)) {
        if (item == m_background)
            continue;
        m_scene->removeItem(item);
        m_detached.insert(item);
    }
}

void GraphicsView::MousePressOpt(int x, int y)
{
    emit Sig_OpenWidgetHide();
    // A second touch pressing while a stroke is open joins that stroke, so
    // that every piece drawn fades with it.
    const bool joinOpenStroke = m_pressed;
    m_pressed = true;
    m_lastX = x;
    m_lastY = y;
    m_smoother->ResetWeights();
    m_smoother->Begin(x, y);
    if (!joinOpenStroke)
        m_items = QList<QGraphicsItem*>();
}

void GraphicsView::MouseMoveOpt(int x, int y)
{
    if (!m_pressed || !m_scene)
        return;
    m_path.moveTo(m_lastX, m_lastY);
    const StrokeSmoother::Sample* smp = m_smoother->AddPoint(x, y);
    const int n = m_smoother->GetCount();
    if (n <= 0)
        return;
    float start = 0.f, step = 0.f;
    if (m_tablet) {
        const float end = float(m_tabletPressure * m_penWidth);
        start = m_lastTabletPressure == 0.0 ? end : float(m_lastTabletPressure * m_penWidth);
        step = (end - start) / n;
    }
    QPointF prev(m_lastX, m_lastY);
    for (int i = 0; i < n; ++i) {
        const QPointF p(smp[i].x, smp[i].y);
        if (m_tablet)
            RebuildPen(LaserFade::PieceWidth(start, step, i));
        QGraphicsItem* item = m_scene->addLine(QLineF(prev, p), m_pen);
        m_path.lineTo(p);
        m_items.append(item);
        const QPoint r = p.toPoint();
        m_lastX = r.x();
        m_lastY = r.y();
        prev = p;
    }
    viewport()->update(m_path.boundingRect().toRect().normalized().adjusted(-10, -10, 10, 10));
}

void GraphicsView::MouseReleaseOpt(int, int)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    const QList<QGraphicsItem*> items = m_items;
    // The fade owns the stroke from here; the list is not kept dangling.
    m_items.clear();
    QTimer::singleShot(LaserFade::FadeDelay(m_invisibleTime), Qt::PreciseTimer, this,
                       [this, items] { StartFade(items); });
}

void GraphicsView::StartFade(const QList<QGraphicsItem*>& items)
{
    // Precise timers keep the steps in order (a coarse one of 2000 ms may
    // fire early); a step that still comes after the removal finds the flag.
    auto dropped = std::make_shared<bool>(false);
    for (const LaserFade::Step& s : LaserFade::Steps()) {
        const double opacity = s.opacity;
        QTimer::singleShot(s.atMs, Qt::PreciseTimer, this, [items, opacity, dropped] {
            if (*dropped)
                return;
            for (QGraphicsItem* item : items)
                item->setOpacity(opacity);
        });
    }
    QTimer::singleShot(LaserFade::kFadeLength, Qt::PreciseTimer, this, [this, items, dropped] {
        *dropped = true;
        DropItems(items);
    });
}

void GraphicsView::DropItems(const QList<QGraphicsItem*>& items)
{
    for (QGraphicsItem* item : items) {
        if (item->scene())
            item->scene()->removeItem(item);
        m_detached.remove(item);
        delete item;
    }
}

bool GraphicsView::event(QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t != QEvent::TouchBegin && t != QEvent::TouchUpdate && t != QEvent::TouchEnd)
        return QGraphicsView::event(e);
    const auto* te = static_cast<QTouchEvent*>(e);
    for (const QTouchEvent::TouchPoint& tp : te->touchPoints()) {
        const int x = int(tp.pos().x()), y = int(tp.pos().y());
        switch (tp.state()) {
        case Qt::TouchPointPressed:
            MousePressOpt(x, y);
            break;
        case Qt::TouchPointMoved:
            MouseMoveOpt(x, y);
            break;
        case Qt::TouchPointReleased:
            MouseReleaseOpt(x, y);
            break;
        default:
            break;
        }
    }
    return true;
}

bool GraphicsView::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::TouchBegin && !m_tablet)
        m_touchActive = true;
    else if (t == QEvent::TouchEnd)
        m_touchActive = false;
    const bool tabletEv = t == QEvent::TabletPress || t == QEvent::TabletMove || t == QEvent::TabletRelease;
    const bool touchEv = t == QEvent::TouchBegin || t == QEvent::TouchUpdate || t == QEvent::TouchEnd;
    const bool mouseEv = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                         t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove;
    if (tabletEv && m_touchActive)
        return discard(e);
    if (touchEv && m_tablet)
        return discard(e);
    if (mouseEv && m_touchActive)
        return discard(e);
    if (mouseEv) {
        const auto* me = static_cast<QMouseEvent*>(e);
        if (me->source() == Qt::MouseEventSynthesizedBySystem && me->button() != Qt::RightButton)
            return discard(e);
    }
    if (touchEv || mouseEv)
        e->accept();
    return QGraphicsView::eventFilter(watched, e);
}

void GraphicsView::mousePressEvent(QMouseEvent* event)
{
    if (!m_tablet)
        MousePressOpt(event->pos().x(), event->pos().y());
}

void GraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tablet) {
        MouseMoveOpt(event->pos().x(), event->pos().y());
        return;
    }
    m_lastTabletPos = event->pos();
}

void GraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tablet || event->button() == Qt::RightButton)
        MouseReleaseOpt(event->pos().x(), event->pos().y());
}

void GraphicsView::tabletEvent(QTabletEvent* event)
{
    switch (event->type()) {
    case QEvent::TabletMove:
        if (m_tablet) {
            const QPoint rounded = event->posF().toPoint();
            const QPoint last = m_lastTabletPos.toPoint();
            if (rounded == last || event->pos() == last)
                return;
            if (event->pressure() >= 0.1) {
                m_tabletPos = event->posF();
                m_tabletPressure = event->pressure();
                MouseMoveOpt(rounded.x(), rounded.y());
                m_lastTabletPos = m_tabletPos;
                m_lastTabletPressure = m_tabletPressure;
            }
        }
        break;
    case QEvent::TabletPress:
        if (m_tablet) {
            if (event->button() == Qt::LeftButton) {
                m_lastTabletPos = QPointF();
                m_lastTabletPressure = 0.0;
                MousePressOpt(event->pos().x(), event->pos().y());
            }
        } else if (event->button() == Qt::MiddleButton) {
            m_tablet = true;
        }
        break;
    case QEvent::TabletRelease:
        if (m_tablet && (event->buttons() == Qt::NoButton || event->buttons() == Qt::MiddleButton)) {
            if (event->button() == Qt::LeftButton)
                MouseReleaseOpt(event->pos().x(), event->pos().y());
            else if (event->button() == Qt::RightButton)
                qDebug() << "TabletRelease | Qt::RightButton";
        }
        break;
    default:
        break;
    }
    event->accept();
}
