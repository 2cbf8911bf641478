/*
 * Builds a picture name from type, close and hover, then wraps it in a label style sheet. Type 1,
 * close and hovered gives "MoveClose2"; an unknown type gives an empty name and so an empty sheet.
 */
#include "popups/menus/MoveClosePictures.h"

namespace MoveClosePictures
{

QString picture(int type, bool close, bool hover)
{
    QString name;
    if (type == 0)
        name = close ? QStringLiteral("PTFloatingClose") : QStringLiteral("FloatingMove");
    else if (type == 1 || type == 2)
        name = close ? QStringLiteral("MoveClose") : QStringLiteral("Move");
    else
        return QString();
    return name + (hover ? QLatin1Char('2') : QLatin1Char('1'));
}

QString sheet(const QString& picture)
{
    if (picture.isEmpty())
        return QString();
    return QStringLiteral("QLabel {border-image: url(:/Floating/%1);}").arg(picture);
}

} // namespace MoveClosePictures
