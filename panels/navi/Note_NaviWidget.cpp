/*
 * Draws a thumbnail of the page with a red rectangle over the part in view, and turns mouse drags
 * into scroll requests or into moves of the widget itself. InitWidget has to come first, since it
 * supplies the ratio, screen size, pen and brush that the later steps use. setNaviSize then sizes
 * the thumbnail label and stores the scale, before setNaviImage fits a picture to that label. The
 * image setters and the drags all end in ShowRect, which paints on a copy of the stored thumbnail.
 */
#include "panels/navi/Note_NaviWidget.h"

#include "panels/navi/NaviGeometry.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <cmath>

Note_NaviWidget::Note_NaviWidget(QWidget* parent) : QWidget(parent)
{
    if (parent)
        qDebug() << "==> Note_NaviWidget parent : " << parent;
    setObjectName(QStringLiteral("Note_NaviWidget"));
    resize(211, 139);
    setAutoFillBackground(true);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(25, 11, 160, 120);
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("Image"));
    labelScale = new QLabel(this);
    labelScale->setObjectName(QStringLiteral("labelScale"));
    labelScale->setGeometry(5, 5, 191, 16);
    QFont f = labelScale->font();
    f.setFamily(QStringLiteral("Arial"));
    labelScale->setFont(f);
    labelScale->setText(QStringLiteral("Scale"));
}

void Note_NaviWidget::InitWidget(double dpi, int screenWidth, int screenHeight)
{
    setCursor(Qt::SizeAllCursor);
    label->setCursor(Qt::PointingHandCursor);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::gray));
    setPalette(pal);
    resize(NaviGeometry::formSize(dpi));
    // Scaled from the present geometry, so a second call would enlarge it again. At dpi 1.5 the
    // constructor's 5, 5, 191, 16 becomes 7, 7, 287, 24: positions are cut, sizes rounded.
    const QRect g = labelScale->geometry();
    labelScale->setGeometry(int(g.x() * dpi), int(g.y() * dpi), int(std::lround(g.width() * dpi)),
                            int(std::lround(g.height() * dpi)));
    m_screenW = screenWidth;
    m_screenH = screenHeight;
    m_dpiRatio = dpi;
    m_pen = QPen(Qt::red);
    m_pen.setWidth(int(std::lround(2 * dpi)));
    m_brush = QBrush(QColor(255, 0, 0, 32), Qt::SolidPattern);
}

void Note_NaviWidget::setNaviSize(int w, int h, float scale)
{
    m_scale = scale;
    const QSize b = NaviGeometry::thumbnailBox(w, h, m_dpiRatio);
    // Centres the box: 160 wide in a 211 wide widget starts at x = 25.
    label->setGeometry((width() - b.width()) / 2, (height() - b.height()) / 2, b.width(), b.height());
    labelScale->setText(QStringLiteral("%1%").arg(NaviGeometry::percent(scale)));
}

void Note_NaviWidget::setViewRects(const QVector<QRect>& rects)
{
    m_viewRects = rects;
}

void Note_NaviWidget::setNaviImage(int x, int y, QImage* pImage, QImage* pShow)
{
    if (!pImage)
        return;
    // The page's own size is kept even when pShow supplies the pixels, because the rectangle is
    // worked out against the page.
    m_imageSize = pImage->size();
    const QImage& shown = pShow ? *pShow : *pImage;
    m_image = shown.isNull() ? QImage()
                             : shown.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    DrawViewRect(x, y);
}

void Note_NaviWidget::setNaviPos(int x, int y, QImage* pImage)
{
    if (!pImage)
        return;
    m_imageSize = pImage->size();
    DrawViewRect(x, y);
}

void Note_NaviWidget::DrawViewRect(int x, int y)
{
    const QRect r =
        NaviGeometry::viewRect(x, y, label->size(), m_imageSize, QSize(m_screenW, m_screenH), m_scale);
    // Kept for MoveViewRect, which receives only a pointer position.
    m_rectW = r.width();
    m_rectH = r.height();
    ShowRect(r);
}

void Note_NaviWidget::ShowRect(const QRect& r)
{
    // Recorded before the image test, so viewRect() answers even without a thumbnail.
    m_lastRect = r;
    if (m_image.isNull())
        return;
    // Painting on m_image itself would leave every earlier rectangle behind.
    QImage copy = m_image.copy();
    QPainter p(&copy);
    p.setPen(m_pen);
    p.setBrush(m_brush);
    p.drawRect(r);
    p.end();
    label->setPixmap(QPixmap::fromImage(copy));
}

void Note_NaviWidget::MoveViewRect(QPoint pointer, bool update)
{
    const NaviGeometry::Drag d =
        NaviGeometry::dragTo(pointer, size(), label->size(), QSize(m_rectW, m_rectH), m_imageSize);
    ShowRect(d.drawn);
    emit CallScrollBarPositionChange(d.reported.x(), d.reported.y(), update);
}

void Note_NaviWidget::mousePressEvent(QMouseEvent* ev)
{
    const QRect g = label->geometry();
    const QPoint p = ev->pos();
    // Edges included.
    if (p.x() >= g.left() && p.x() <= g.left() + g.width() && p.y() >= g.top() &&
        p.y() <= g.top() + g.height()) {
        m_rectDragging = true;
        // A press already jumps the view, with update true; the moves that follow send false.
        MoveViewRect(p, true);
    } else {
        m_rectDragging = false;
        m_pressPos = p;
    }
}

void Note_NaviWidget::mouseMoveEvent(QMouseEvent* ev)
{
    if (m_rectDragging) {
        MoveViewRect(ev->pos(), false);
        return;
    }
    // Global pointer minus the grab offset gives the new top-left corner; move() wants it in the
    // parent's coordinates.
    QPoint to = ev->globalPos() - m_pressPos;
    if (parentWidget())
        to = parentWidget()->mapFromGlobal(to);
    m_movePos = to;
    // A refused position leaves the widget at the last allowed one.
    if (NaviGeometry::allowedMove(QRect(to, size()), m_viewRects))
        move(to);
}

void Note_NaviWidget::mouseReleaseEvent(QMouseEvent*)
{
    emit CallScrollBarPositionChange_Release();
}
