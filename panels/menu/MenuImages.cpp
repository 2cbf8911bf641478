/*
 * Registers the menu pictures once and builds the side panels' cursor from one of them.
 */
#include "panels/menu/MenuImages.h"

#include "core/util/iUtil.h"

#include <QCursor>
#include <QPixmap>
#include <QSvgRenderer>

void InitMenuImages()
{
    // A static library's resources stay out of the program unless named here.
    static const bool done = [] {
        Q_INIT_RESOURCE(menu);
        return true;
    }();
    Q_UNUSED(done)
}

QCursor MenuCursor()
{
    InitMenuImages();
    const QString path = QStringLiteral(":/Cursor/Menu");
    const QSize size = QSvgRenderer(path).defaultSize();
    // An SVG that cannot be read has an empty default size; the plain loader is then tried, and
    // after it the arrow.
    const QPixmap pixmap = size.isEmpty() ? QPixmap(path) : iUtil::GetSvgPixmap(path, size, {0, 0}, size);
    return pixmap.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(pixmap, 0, 0);
}
