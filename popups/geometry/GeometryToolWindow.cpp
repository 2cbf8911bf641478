/*
 * Turns mouse input into moves, turns and length changes of a tool whose shape the subclass
 * supplies through virtual methods. A press stores the starting rectangle and each later move is
 * worked out from that one, so rounding does not add up during a drag. After a change the window
 * is repainted and its mask rebuilt from the new shape. The handle labels send their events to
 * this window's event filter, from which a subclass passes them to filterCommonHandles.
 */
#include "popups/geometry/GeometryToolWindow.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QTransform>

#include "core/language/LanguageTexts.h"

// The tool pictures live in this static library's resources.
static void initGeometryResources()
{
    // The static makes this run once, however many tools are created. Q_INIT_RESOURCE cannot be
    // used inside a namespace, so the function stays at file scope.
    static const bool done = [] {
        Q_INIT_RESOURCE(geometry);
        return true;
    }();
    Q_UNUSED(done)
}

namespace
{
const char* const kHandleStyle =
    "QLabel {background-color: %1;border-style: solid;border-width: 1px;border-radius: 12px 12px;"
    "border-color: black;font: bold 14px;padding: 6px;}QPushButton:pressed {background-color: rgb(224, 0, "
    "0);}";
} // namespace

GeometryToolWindow::GeometryToolWindow(QWidget* parent) : QWidget(parent)
{
    initGeometryResources();
    // With no primary screen the rectangle stays null and the DPI keeps its default of 96.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        m_screenRect = screen->geometry();
        m_logicalDpi = screen->logicalDotsPerInchX();
    }
    m_menuIcon = QPixmap(QStringLiteral(":/Tool/Menu"));
    // Moves now arrive with no button held too, so mouseMoveEvent has to check the buttons itself.
    setMouseTracking(true);
}

QPoint GeometryToolWindow::GetRotatePoint(int x, int y, double angle, int cx, int cy)
{
    return ToolGeometry::GetRotatePoint(x, y, angle, cx, cy);
}

void GeometryToolWindow::styleHandle(QLabel* label, const char* background)
{
    // At 24 pixels the 12-pixel corner radius of kHandleStyle makes the label a disc; placeHandle
    // subtracts half of this size, so the three numbers belong together.
    label->setFixedSize(24, 24);
    label->setText(QString());
    label->setStyleSheet(QString::fromLatin1(kHandleStyle).arg(QLatin1String(background)));
    label->installEventFilter(this);
}

void GeometryToolWindow::setupMenuHandle(QLabel* label)
{
    label->setFixedSize(44, 44);
    label->setText(QString());
    label->setPixmap(m_menuIcon);
    // This records that the picture just set is unturned; placeMenuHandle compares against it.
    m_menuIconAngle = 0;
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->installEventFilter(this);
}

void GeometryToolWindow::placeHandle(QLabel* label, QPoint centre)
{
    // Half of the 24-pixel label: a centre of (100, 80) puts its corner at (88, 68).
    label->move(centre - QPoint(12, 12));
}

void GeometryToolWindow::placeMenuHandle(QLabel* label, QPoint centre, int angle)
{
    label->move(centre - QPoint(22, 22));
    // Called from the tool's paint: a new picture repaints the label and so
    // the tool beneath it, which would paint again without end.
    if (!m_menuIcon.isNull() && angle != m_menuIconAngle) {
        m_menuIconAngle = angle;
        QTransform m;
        m.rotate(angle);
        // The turn starts from the stored upright picture each time, not from the one on the
        // label, so repeated turning does not blur it.
        label->setPixmap(m_menuIcon.transformed(m, Qt::SmoothTransformation));
    }
}

// The menu is built here and not in the constructor because menuEntries is virtual and pure there.
// Until this has run m_menu is null and ShowRightMenu does nothing.
void GeometryToolWindow::InitWidget(const QVector<QString>& menuTexts, const QVector<QString>& commonTexts,
                                    double ratio)
{
    m_ratio = ratio;
    m_fonts = ToolGeometry::fontSizes(ratio);
    m_menu = new QMenu(this);
    m_menu->addSeparator();
    for (const MenuEntry& e : menuEntries()) {
        QAction* a = m_menu->addAction(menuTexts.value(LanguageTexts::indexOf(LangGroup::Menu, e.menuKey)));
        connect(a, &QAction::triggered, this, e.slot);
    }
    m_menu->addSeparator();
    QAction* close = m_menu->addAction(commonTexts.value(LanguageTexts::indexOf(LangGroup::Common, 4)));
    connect(close, &QAction::triggered, this, &GeometryToolWindow::OptMenu_Close);
    m_menu->addSeparator();
    afterInit();
}

void GeometryToolWindow::OptMenu_Close()
{
    hide();
}

void GeometryToolWindow::ShowRightMenu()
{
    if (!m_menu)
        return;
    m_menu->move(QCursor::pos());
    m_menu->show();
}

void GeometryToolWindow::UpdateMask()
{
    m_maskPolygon = buildMaskPolygon();
    // A mask limits mouse input as well as painting, so the polygon has to cover the handles too.
    // With odd-even filling, an area that the outline encloses twice becomes a hole.
    setMask(QRegion(m_maskPolygon, Qt::OddEvenFill));
}

bool GeometryToolWindow::containsGlobalMask(QPoint mainWindowPos) const
{
    if (!isVisible())
        return false;
    // The mask is in this window's own coordinates, so its position in the parent is taken off
    // first: with the window at (100, 50), the point (130, 90) is tested as (30, 40).
    return mask().contains(mainWindowPos - geometry().topLeft());
}

// True means the event was used and stops there. Other events of the two labels, such as painting,
// return false so that the labels still handle them.
bool GeometryToolWindow::filterCommonHandles(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (watched == m_angleLabel) {
        if (t == QEvent::MouseButtonPress) {
            setRotating(true);
            m_rotating = true;
            update();
        } else if (t == QEvent::MouseMove && m_rotating) {
            // The cursor is mapped to this window because a position in the event would be
            // relative to the label, which itself moves as the tool turns.
            rotateTo(mapFromGlobal(QCursor::pos()));
            UpdateMask();
            update();
        } else if (t == QEvent::MouseButtonRelease) {
            setRotating(false);
            m_rotating = false;
            update();
            // The mask is rebuilt after setRotating(false), so a shape that is wider while turning
            // shrinks back.
            UpdateMask();
        } else {
            return false;
        }
        return true;
    }
    if (watched == m_menuLabel) {
        if (t == QEvent::MouseButtonPress) {
            m_menuHeld = true;
        } else if (t == QEvent::MouseButtonRelease) {
            m_menuHeld = false;
            ShowRightMenu();
        } else {
            return false;
        }
        return true;
    }
    return false;
}

void GeometryToolWindow::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->pos();
    m_pressRect = m_workRect = toolRect();
}

void GeometryToolWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A held handle has the pointer, so the body must not be dragged along with it.
    if (m_rotating || spanHeld() || m_menuHeld)
        return;
    // The rectangle is null until a press reaches this window, and again after the release, so a
    // drag that began elsewhere moves nothing.
    if (!(event->buttons() & Qt::LeftButton) || m_pressRect.isNull())
        return;
    if (!resizeActive()) {
        setCursor(Qt::SizeAllCursor);
        setToolRect(ToolGeometry::moved(m_pressRect, m_pressPos, event->pos()));
        update();
        UpdateMask();
        return;
    }
    // The pointer's path is turned back by the tool's angle, so dx runs along the tool's own
    // length even when it stands upright on the screen.
    const QPoint d = ToolGeometry::unturnedDelta(m_pressRect, m_pressPos, event->pos(), rotation());
    const QRect before = toolRect();
    resizeStep(m_pressRect, d.x(), d.y());
    // A step may be refused, as RulerShape does for an odd width; the mask is then left alone.
    if (toolRect() != before) {
        update();
        UpdateMask();
    }
}

void GeometryToolWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressPos = QPoint(0, 0);
    m_pressRect = QRect();
    releaseExtra();
    setCursor(Qt::ArrowCursor);
    if (event->button() == Qt::RightButton)
        ShowRightMenu();
}
