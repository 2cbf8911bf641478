/*
 * Works out the small decisions of a capture from its arguments alone: the file paths, the
 * rectangle to grab, the import order and the newest capture. No state is kept, so the functions
 * can be called in any order.
 */
#include "pages/capture/CaptureRules.h"

namespace capture
{

bool tooSmall(const QRect& area)
{
    return area.width() <= 10 && area.height() <= 10;
}

QString pageCaptureFile(const QString& workFolder, const QString& stamp)
{
    return QStringLiteral("%1/capture_%2.png").arg(workFolder, stamp);
}

QString screenCaptureFile(const QString& workFolder, const QString& stamp)
{
    return QStringLiteral("%1%2").arg(workFolder, QStringLiteral("screen_") + stamp + QStringLiteral(".png"));
}

QString camStillFile(const QString& workFolder, const QString& stamp)
{
    return QStringLiteral("%1%2.png").arg(workFolder, QStringLiteral("CamCapture_") + stamp);
}

QString basePageKind(int basePage)
{
    switch (basePage) {
    case 0:
        return QStringLiteral("WhiteBoard");
    case 1:
        return QStringLiteral("BlackBoard");
    case 2:
        return QStringLiteral("ChalkBoard");
    default:
        return QString();
    }
}

QRect wholeScreenRect(bool dual, int viewWidth, int viewHeight, const QVector<QRect>& screens,
                      int selectMonitor, int primary)
{
    if (screens.isEmpty())
        return QRect();
    if (dual)
        return QRect(0, 0, viewWidth, viewHeight);
    if (selectMonitor >= 0 && selectMonitor < screens.size())
        return screens[selectMonitor];
    // The empty list was turned away above, so first() is valid here, though it is evaluated even
    // when primary is in range. With two screens, selectMonitor 2 and primary -1, the result is
    // the first screen.
    return screens.value(primary, screens.first());
}

QStringList importOrder(const QStringList& wholeScreens, const QStringList& areas)
{
    return wholeScreens + areas;
}

int newestIndex(const QVector<QDateTime>& taken)
{
    int newest = -1;
    // Times of 10:00, 10:05 and 10:05 move newest through 0, 1 and 2.
    for (int i = 0; i < taken.size(); ++i)
        if (newest < 0 || taken[i] >= taken[newest])
            newest = i;
    return newest;
}

bool hidesPageBar(int menuLocation)
{
    return menuLocation >= 5;
}

} // namespace capture
