#pragma once

#include "popups/geometry/ToolGeometry.h"

#include <QPixmap>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QVector>
#include <QWidget>

class QLabel;
class QMenu;

// What the ruler, protractor and compass share: an overlay child of the main
// window as large as the primary screen, masked to the tool's shape so the
// page around it stays usable; the rotation and menu handles; moving the body
// by dragging it; the context menu; and the mask. The tool only asks the main
// window to draw, by its signals.
class GeometryToolWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GeometryToolWindow(QWidget* parent);

    void InitWidget(const QVector<QString>& menuTexts, const QVector<QString>& commonTexts, double ratio);
    void ShowRightMenu();
    void UpdateMask();
    static QPoint GetRotatePoint(int x, int y, double angle, int cx, int cy);

    // Whether a point of the main window lies on the visible tool; the main
    // window keeps tablet presses and touches there off the page.
    bool containsGlobalMask(QPoint mainWindowPos) const;

    QMenu* contextMenu() const { return m_menu; }
    const QPolygon& maskPolygon() const { return m_maskPolygon; }
    const ToolGeometry::FontSizes& fontSizes() const { return m_fonts; }
    double logicalDpi() const { return m_logicalDpi; }

public slots:
    void OptMenu_Close();

protected:
    struct MenuEntry {
        int menuKey;
        void (GeometryToolWindow::*slot)();
    };
    // The tool's drawing entries, in menu order.
    virtual QVector<MenuEntry> menuEntries() const = 0;
    virtual QPolygon buildMaskPolygon() const = 0;
    // The tool body and where it turns.
    virtual QRect toolRect() const = 0;
    virtual void setToolRect(const QRect& r) = 0;
    virtual int rotation() const = 0;
    // A handle other than rotation and menu holds the pointer.
    virtual bool spanHeld() const { return false; }
    virtual bool resizeActive() const = 0;
    // One resize step from the rectangle at press by the unturned (dx, dy).
    virtual void resizeStep(const QRect& atPress, int dx, int dy) = 0;
    virtual void afterInit() {}
    virtual void releaseExtra() {}

    // Form labels the tools style and place.
    void styleHandle(QLabel* label, const char* background);
    void setupMenuHandle(QLabel* label);
    void placeHandle(QLabel* label, QPoint centre);
    void placeMenuHandle(QLabel* label, QPoint centre, int angle);
    // Press, move and release of the rotation and menu handles.
    bool filterCommonHandles(QObject* watched, QEvent* event);
    virtual void rotateTo(QPoint pointer) = 0;
    virtual void setRotating(bool on) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QLabel* m_angleLabel = nullptr;
    QLabel* m_menuLabel = nullptr;
    QRect m_screenRect;
    QPoint m_pressPos;
    QRect m_pressRect;
    QRect m_workRect;
    bool m_rotating = false;
    bool m_menuHeld = false;
    double m_logicalDpi = 96.0;
    double m_ratio = 1.0;
    ToolGeometry::FontSizes m_fonts = ToolGeometry::fontSizes(1.0);
    QMenu* m_menu = nullptr;
    QPixmap m_menuIcon;
    int m_menuIconAngle = 0; // the turn the menu handle's picture shows
    QPolygon m_maskPolygon;
};
