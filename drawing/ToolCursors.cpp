/*
 * Builds the set of tool cursors for a screen scale and swaps in a coloured pen cursor on request.
 * Since make also resets the pen cursor to the plain picture, setPenCursor has to be called again
 * after it to get the colour back.
 */
#include "drawing/ToolCursors.h"

#include "core/util/iUtil.h"

#include <QPixmap>

void ToolCursors::make(double dpiRatio)
{
    // The fraction is cut off: a ratio of 1.25 gives 40, and 1.1 gives 35.
    const int cursorSize = static_cast<int>(32 * dpiRatio);
    auto svgCursor = [cursorSize](const char* path, QPoint hot) {
        const QPixmap pm = iUtil::GetSvgPixmap(QString::fromLatin1(path), QSize(cursorSize, cursorSize),
                                               QPoint(0, 0), QSize(cursorSize, cursorSize));
        return pm.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(pm, hot.x(), hot.y());
    };
    ToolCursorSet& s = m_set;
    const QPixmap penPixmap(QStringLiteral(":/Cursor/pen"));
    s.m_cursorPen = penPixmap.isNull() ? QCursor(Qt::CrossCursor) : QCursor(penPixmap, 5, 4);
    s.m_cursorEraserFree = svgCursor(":/Cursor/EraserFree", {13, 27});
    s.m_cursorEraserArea = svgCursor(":/Cursor/EraserArea", {13, 20});
    s.m_cursorLasso = svgCursor(":/Cursor/Lasso", {1, 3});
    s.m_cursorZoomRect = svgCursor(":/Cursor/ZoomRect", {13, 20});
    s.m_cursorCross = QCursor(Qt::CrossCursor);
    s.m_cursorArrow = QCursor(Qt::ArrowCursor);
    s.m_cursorSizeAll = QCursor(Qt::SizeAllCursor);
    // A negative hot spot makes Qt use the centre of the pixmap.
    s.m_cursorPenless = svgCursor(":/Cursor/penless", {-1, -1});
    s.m_cursorSizeVer = QCursor(Qt::SizeVerCursor);
    s.m_cursorSizeHor = QCursor(Qt::SizeHorCursor);
    s.m_cursorSizeBDiag = QCursor(Qt::SizeBDiagCursor);
    s.m_cursorSizeFDiag = QCursor(Qt::SizeFDiagCursor);
}

bool ToolCursors::setPenCursor(const QCursor& coloured)
{
    // A cursor made from a standard shape has no pixmap either, so it is refused too.
    if (coloured.pixmap().isNull())
        return false;
    m_set.m_cursorPen = coloured;
    return true;
}
