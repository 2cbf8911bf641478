/*
 * Turns screen rectangles, view sizes and the DPI ratio into the sizes and positions of the
 * start-up window and its parts, and picks fonts, splash pictures and yes-or-no answers by
 * comparing values. Each function works from its arguments alone and keeps no state, so the order
 * of calls does not matter. A saved value that no longer fits the screens is replaced without an
 * error being reported.
 */
#include "mainwindow/startup/ScreenLayout.h"

#include <algorithm>

namespace ScreenLayout
{

namespace
{
// The cast drops the fraction instead of rounding: 335 at a ratio of 1.25 is 418.75 and becomes
// 418.
int scaled(double ratio, int base)
{
    return static_cast<int>(ratio * base);
}
} // namespace

Metrics metricsFor(double r)
{
    Metrics m;
    m.btnWidth = scaled(r, 40);
    m.btnHeight = scaled(r, 40);
    m.colorBtnWidth = scaled(r, 32);
    m.colorBtnHeight = scaled(r, 32);
    m.gapX = scaled(r, 10);
    m.gapY = scaled(r, 10);
    m.topBarWidth = scaled(r, 215);
    m.menuWidth = scaled(r, 245);
    m.recSetPanelWidth = scaled(r, 340);
    m.popupWidth = scaled(r, 480);
    m.popupHeight = scaled(r, 260);
    m.subPopupWidth = scaled(r, 255);
    m.sidePanelWidth = scaled(r, 240);
    m.subPanelWidth = scaled(r, 335);
    m.listPanelWidth = scaled(r, 314);
    m.edgeGap = scaled(r, 10);
    m.barMargin = scaled(r, 20);
    m.minWidth = scaled(r, 705);
    m.minHeight = scaled(r, 400);
    return m;
}

QString uiFontFor(const QString& code)
{
    if (code == QLatin1String("KOR"))
        return QStringLiteral("Malgun Gothic");
    if (code == QLatin1String("JPN"))
        return QStringLiteral("Meiryo UI");
    if (code == QLatin1String("CHT"))
        return QStringLiteral("Microsoft JhengHei UI");
    if (code == QLatin1String("CHS"))
        return QStringLiteral("Microsoft YaHei UI");
    return QStringLiteral("Segoe UI");
}

bool dualLayoutPossible(const QVector<QRect>& screens)
{
    // Also keeps an empty list from reaching first() below.
    if (screens.size() < 2)
        return false;
    const QRect& first = screens.first();
    for (const QRect& s : screens) {
        if (s.left() < 0 || s.width() != first.width() || s.height() != first.height() ||
            s.top() != first.top() || s.bottom() != first.bottom())
            return false;
    }
    return true;
}

QRect normalGeometry(const QRect& screen, int viewWidth, int viewHeight, const QSize& minimum)
{
    int w = 1340;
    int h = 680;
    // A narrow view gets half its width but at least 710: 1280 halves to 640 and is raised to 710.
    // A height of 600 likewise halves to 300 and is raised to 400.
    if (viewWidth < w)
        w = std::max(viewWidth / 2, 710);
    if (viewHeight < h)
        h = std::max(viewHeight / 2, 400);
    // Runs after the halving so that the minimum has the last word; a default QSize is -1 by -1
    // and changes nothing.
    w = std::max(w, minimum.width());
    h = std::max(h, minimum.height());
    return QRect(screen.x() + (viewWidth / 2 - w / 2), screen.y() + (viewHeight / 2 - h / 2), w, h);
}

int validMonitorIndex(int savedIndex, int savedCount, int screenCount, int primaryIndex)
{
    // With a different number of screens the same index may name another monitor, so even an index
    // still in range is dropped.
    if (savedCount != screenCount || savedIndex >= screenCount || savedIndex < 0)
        return primaryIndex;
    return savedIndex;
}

QString splashImageFor(int screenWidth)
{
    // 2880 gives 1.5 and splash3, exactly 1920 gives splash2, and other widths below 2880, such as
    // 2560, give splash1.
    const float ratio = static_cast<float>(screenWidth) / 1920.0f;
    if (ratio >= 1.5f)
        return QStringLiteral(":/Etc/splash3");
    if (ratio == 1.0f)
        return QStringLiteral(":/Etc/splash2");
    return QStringLiteral(":/Etc/splash1");
}

int fixFloatingX(int x, const QRect& screen, double r)
{
    // Both ends of the range are kept. At 1920 wide and ratio 1, -5 becomes 960 - 25 = 935.
    if (x < 0 || x > screen.width())
        return static_cast<int>(screen.width() / 2 - r * 25);
    return x;
}

int fixFloatingY(int y, const QRect& screen, double r)
{
    if (y < 0 || y > screen.height())
        return static_cast<int>(screen.height() / 2 - r * 200);
    return y;
}

QRect overlayGeometry(const QVector<QRect>& screens)
{
    // Starts as a null rectangle, which united() ignores, so an empty list returns a null one.
    QRect all;
    for (const QRect& s : screens)
        all = all.united(s);
    return all;
}

QPoint windowModeBarPos(const QRect& s)
{
    return QPoint(static_cast<int>(s.x() + 0.9 * s.width()), static_cast<int>(s.y() + 0.3 * s.height()));
}

QRect navigatorGeometry(int viewWidth, int viewHeight, double r)
{
    // Kept as doubles until the final cast. A 1920 x 1080 view at ratio 1 puts the corner at 1689,
    // 921.
    const double w = 211 * r;
    const double h = 139 * r;
    const int margin = scaled(r, 20);
    return QRect(static_cast<int>(viewWidth - margin - w), static_cast<int>(viewHeight - margin - h),
                 static_cast<int>(w), static_cast<int>(h));
}

QRect followWindow(const QRect& child, const QSize& from, const QSize& to)
{
    QRect r = child;
    if (from.isEmpty() || to.isEmpty())
        return r;
    // Height and width are tested separately, so a cover that filled the whole window grows both
    // ways.
    if (child.top() == 0 && child.height() == from.height())
        r.setHeight(to.height());
    if (child.left() == 0 && child.width() == from.width())
        r.setWidth(to.width());
    return r;
}

bool boardFollowsWindow(const QSize& view, const QSize& window, bool maximised, bool boardUntouched)
{
    return boardUntouched && maximised && !window.isEmpty() && window != view;
}

bool rotationNoticeVisible(bool portraitAtStart, const QString& orientation)
{
    // Any other text, even an empty one, counts as portrait.
    const bool landscape =
        orientation == QLatin1String("Rotate_0") || orientation == QLatin1String("Rotate_180");
    return portraitAtStart ? landscape : !landscape;
}

} // namespace ScreenLayout
