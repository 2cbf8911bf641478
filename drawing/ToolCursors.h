#pragma once

#include <QCursor>

// The cursors of the board's tools, made for the screen's scale.
struct ToolCursorSet {
    QCursor m_cursorPen; // takes the pen's colour
    QCursor m_cursorEraserFree;
    QCursor m_cursorEraserArea;
    QCursor m_cursorLasso;
    QCursor m_cursorZoomRect;
    QCursor m_cursorCross;
    QCursor m_cursorArrow;
    QCursor m_cursorSizeAll;
    QCursor m_cursorPenless;
    QCursor m_cursorSizeVer;
    QCursor m_cursorSizeHor;
    QCursor m_cursorSizeBDiag;
    QCursor m_cursorSizeFDiag;
};

class ToolCursors
{
public:
    const ToolCursorSet& set() const { return m_set; }

    // All cursors for a screen of this scale; the pen cursor uncoloured.
    void make(double dpiRatio);
    // The pen cursor in a colour; a cursor without a picture keeps the old one.
    // False when it was kept.
    bool setPenCursor(const QCursor& coloured);
    // The free pen's and the brush's cursor: the pen, or the tip-less one.
    const QCursor& drawCursor(bool showPen) const
    {
        return showPen ? m_set.m_cursorPen : m_set.m_cursorPenless;
    }

private:
    ToolCursorSet m_set;
};
