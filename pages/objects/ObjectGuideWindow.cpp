/*
 * Shows four buttons at the corners of the selection frame and feeds drags on two of them into the
 * pointer pipeline. place() lays the buttons out, turns them with the frame and records the areas
 * that hits() tests, so it has to run again whenever the frame or angle changes. eventFilter()
 * starts a resize or rotation in the select tool and passes the mouse on as signals in view
 * coordinates. toggleMenuBar() uses the button position and the inside or outside choice that
 * place() left behind.
 */
#include "pages/objects/ObjectGuideWindow.h"

#include "core/util/iUtil.h"
#include "mainwindow/startup/LazyPanel.h"
#include "pages/objects/ObjectGeometry.h"
#include "pages/objects/SelectTool.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"

#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTransform>
#include <QWidget>

#include <cmath>

// The base takes the view before parts is moved away; m_view and m_ratio then read m, which is
// declared ahead of them.
ObjectGuideWindow::ObjectGuideWindow(Parts parts, std::unique_ptr<Reads> reads)
    : QObject(parts.view), m(std::move(parts)), m_reads(std::move(reads)), m_view(m.view), m_ratio(m.ratio)
{
    QWidget* view = m_view;
    // Set before the loop because icon() sizes its picture from it; a ratio of 1.5 gives 39
    // pixels.
    m_size = int(m_ratio * 26);
    // Names and images follow the order of Which, since both are indexed by it.
    static const char* const names[Count] = {"OBJ_SEL_DELETE_BTN", "OBJ_SEL_MENU_BTN", "OBJ_SEL_ROTATE_BTN",
                                             "OBJ_SEL_RESIZE_BTN"};
    static const char* const images[Count] = {":/Etc/Object_Guide_Delete", ":/Etc/Object_Guide_Menu",
                                              ":/Etc/Object_Guide_Rotate", ":/Etc/Object_Guide_Right"};
    const QPoint c = view->rect().center();
    for (int k = 0; k < Count; ++k) {
        auto* b = new QPushButton(view);
        b->setObjectName(QString::fromLatin1(names[k]));
        b->setGeometry(c.x() + 100 * k, c.y(), m_size, m_size);
        b->setStyleSheet(QStringLiteral("QPushButton { background: transparent;}"));
        b->setFocusPolicy(Qt::NoFocus);
        m_paths[k] = QString::fromLatin1(images[k]);
        m_icons[k] = icon(k, m_paths[k]);
        b->setIcon(m_icons[k]);
        b->setIconSize(m_icons[k].size());
        b->hide();
        b->installEventFilter(this);
        m_btn[k] = b;
    }
}

QVector<QWidget*> ObjectGuideWindow::buttons() const
{
    return {m_btn[Delete], m_btn[Menu], m_btn[Rotate], m_btn[Resize]};
}

void ObjectGuideWindow::place(bool show, const QRect& frame, double angle)
{
    // Hiding comes first so that a call with show false leaves no button up; old hit areas then do
    // not count, as hits() also asks for visibility.
    for (QPushButton* b : m_btn)
        b->hide();
    if (!show)
        return;
    const int a = int(m_ratio * 4), d = int(m_ratio * 4), gap = int(m_ratio * 25);
    const int w = m_size, h = m_size;
    // At ratio 1 this is 25 + 2 * (26 + 4) = 85, so a frame 85 or less in either direction gets
    // its buttons outside.
    const int minW = gap + 2 * (w + a), minH = gap + 2 * (a + h);
    m_outside = frame.width() <= minW || frame.height() <= minH;
    const QPoint tl = frame.topLeft(), tr = frame.topRight(), bl = frame.bottomLeft(),
                 br = frame.bottomRight();
    const QPoint pos[Count] = {
        m_outside ? QPoint(tl.x() - (d + w), tl.y() - (d + h)) : QPoint(tl.x() + a, tl.y() + a),
        m_outside ? QPoint(tr.x() + d, tr.y() - (d + h)) : QPoint(tr.x() - (a + w), tr.y() + a),
        m_outside ? QPoint(bl.x() - (d + w), bl.y() + d) : QPoint(bl.x() + a, bl.y() - (a + h)),
        m_outside ? QPoint(br.x() + d, br.y() + d) : QPoint(br.x() - (a + w), br.y() - (a + h)),
    };
    for (int k = 0; k < Count; ++k) {
        QPushButton* b = m_btn[k];
        b->setGeometry(QRect(pos[k], QSize(w, h)));
        // Needs the unturned geometry set just above, because it turns that button's centre about
        // the frame's.
        turnWithFrame(k, angle, frame.center());
        b->show();
        b->raise();
        // A turned button grew to hold its turned icon; it is hit about
        // where the unturned one would be.
        const QRect g = b->geometry();
        // At 45 degrees a 26 pixel button grows to about 36, so 5 pixels come off each side.
        const int shrink = g.width() > w ? (g.width() - w) / 2 : 0;
        m_hit[k] = g.adjusted(shrink, shrink, -shrink, -shrink);
    }
}

bool ObjectGuideWindow::hits(QPoint p) const
{
    for (int k = 0; k < Count; ++k)
        if (m_btn[k]->isVisible() && m_hit[k].contains(p))
            return true;
    return false;
}

bool ObjectGuideWindow::rotateShown() const
{
    return m_btn[Rotate]->isVisible();
}

// Returns false on every path, so the buttons still handle the events themselves and their clicks
// keep working.
bool ObjectGuideWindow::eventFilter(QObject* watched, QEvent* ev)
{
    auto* b = qobject_cast<QPushButton*>(watched);
    if (!b)
        return false;
    if (ev->type() == QEvent::Enter)
        m_view->setCursor(Qt::PointingHandCursor);
    else if (ev->type() == QEvent::Leave)
        emit cursorLeft();
    const bool drag = b == m_btn[Resize] || b == m_btn[Rotate];
    if (!drag || !b->isVisible())
        return false;
    const QEvent::Type t = ev->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(ev);
    // A move reports no button of its own, so the held buttons are checked; on release the left
    // button is no longer among those held, but button() names it.
    if (me->button() != Qt::LeftButton && !(me->buttons() & Qt::LeftButton))
        return false;
    const QPoint p = b->mapTo(m_view, me->pos());
    // The guide buttons are worked by the mouse or the tablet pen, pointer 0.
    if (t == QEvent::MouseButtonPress) {
        // The select tool enters its drag before the press is sent on, so the pipeline's press
        // finds it begun. The rotate button's centre is already in view coordinates, as the view
        // is its parent.
        if (b == m_btn[Resize])
            m_reads->select().beginResize(p);
        else
            m_reads->select().beginRotate(p, b->geometry().center());
        emit pointerPressed(0, p.x(), p.y(), false, false);
    } else if (t == QEvent::MouseMove) {
        emit pointerMoved(0, p.x(), p.y(), false, false);
    } else {
        emit pointerReleased(0, p.x(), p.y(), false);
    }
    return false;
}

void ObjectGuideWindow::turnWithFrame(int k, double angle, QPoint centre)
{
    QPushButton* b = m_btn[k];
    // An earlier turn replaced the icon, so the upright one is put back.
    if (angle == 0) {
        b->setIcon(m_icons[k]);
        b->setIconSize(m_icons[k].size());
        return;
    }
    const QPoint c = iUtil::RotatePoint(b->geometry().center(), angle, centre);
    // Drawn at ten times the size and turned, so the small icon stays sharp.
    const QPixmap big = icon(k, m_paths[k], 10);
    const QPixmap turned = big.transformed(QTransform().rotate(angle, Qt::ZAxis), Qt::FastTransformation);
    const int W = turned.width(), H = turned.height();
    // The picture is ten times too large, so W / 10 is the button's width and W / 20 half of it,
    // which keeps the button centred on c.
    b->setGeometry(c.x() - W / 20, c.y() - H / 20, W / 10, H / 10);
    b->setIcon(turned);
    b->setIconSize(b->size());
}

QPixmap ObjectGuideWindow::icon(int which, const QString& path, int times) const
{
    const int n = m_size * times;
    if (QFile::exists(path))
        return iUtil::GetSvgPixmap(path, QSize(n, n), QPoint(0, 0), QSize(n, n));
    QPixmap pm(n, n);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(60, 60, 60, 220));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(times, times, n - 2 * times, n - 2 * times));
    // The line width grows with the picture, 26 pixels giving about 2.2, but stays at 1.5 or more.
    p.setPen(QPen(Qt::white, std::max(1.5, n / 12.0), Qt::SolidLine, Qt::RoundCap));
    const double s = n, q = s / 3.2;
    switch (which) {
    case Delete:
        p.drawLine(QPointF(q, q), QPointF(s - q, s - q));
        p.drawLine(QPointF(s - q, q), QPointF(q, s - q));
        break;
    case Menu:
        for (int k = -1; k <= 1; ++k)
            p.drawLine(QPointF(q, s / 2 + k * s / 6), QPointF(s - q, s / 2 + k * s / 6));
        break;
    case Rotate:
        p.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock: this
        // runs from the top for 270 degrees and leaves the upper right quarter open.
        p.drawArc(QRectF(q, q, s - 2 * q, s - 2 * q), 90 * 16, 270 * 16);
        break;
    default:
        p.drawLine(QPointF(q, q), QPointF(s - q, s - q));
        p.drawLine(QPointF(s - q, s - q), QPointF(s - q, s / 2));
        p.drawLine(QPointF(s - q, s - q), QPointF(s / 2, s - q));
        break;
    }
    return pm;
}

void ObjectGuideWindow::toggleMenuBar()
{
    qDebug() << "call Slot_ObjSelect_Menu";
    // The context bar is closed even when the menu bar then cannot open, so the two do not stand
    // open together.
    if (m.contextBar->isShown())
        (*m.contextBar)->hide();
    Note_RightMenuWidgetNew* bar = *m.menuBar;
    if (!bar)
        return;
    if (bar->isVisible()) {
        bar->hide();
        return;
    }
    const ObjectSelection& sel = m_reads->select().sel;
    const QPushButton* menu = m_btn[Menu];
    if (!menu->isVisible() || sel.isEmpty())
        return;
    // Only a single object counts as turned here; a group is placed by its frame whatever its
    // angle.
    const bool turned = sel.size() == 1 && sel.m_sel_angle != 0;
    bar->SetEnableInvert(false);
    bar->SetEnablePaste(false);
    bar->SetEnableAll(false);
    bar->SetEnableReset(false);
    bar->SetEnableCut(true);
    bar->SetEnableCopy(true);
    bar->SetEnableDelete(true);
    // The view width is read through its pointer at each opening, so a resized view is taken into
    // account.
    bar->move(ObjectGeometry::guideMenuBarPlace(menu->geometry(), sel.m_selected_boundary, turned, m_outside,
                                                bar->width(), *m.viewWidth));
    bar->SetButtonDatas();
    bar->show();
    bar->raise();
}
