/*
 * Keeps the tool kind, colour and width of the pens and carries each change into the QPen objects.
 * A tool choice goes from name to kind through clickDraw and applyDrawNames, while colours and
 * widths pass through applyColor and applyPenWidth. Group changes mostly cover pens 0 to 9 and
 * leave the last pen alone. Pen 0's highlight flag decides transparency and width for the whole
 * group, and a nonzero m_writerCount holds back kinds and shared widths.
 */
#include "drawing/ToolState.h"

#include "core/records/EventKind.h"

namespace
{

const QColor kPalette[15] = {
    QColor(255, 255, 255), QColor(238, 251, 207), QColor(151, 219, 63), QColor(187, 222, 255),
    QColor(138, 138, 252), QColor(130, 130, 130), QColor(255, 127, 39), QColor(255, 255, 0),
    QColor(0, 129, 255),   QColor(0, 85, 158),    QColor(0, 0, 0),      QColor(226, 76, 76),
    QColor(255, 0, 0),     QColor(0, 0, 255),     QColor(50, 1, 95),
};

// The position decides the figure type, which is the index plus 1: "ekRect" is 4 and
// "ekSmartFigure" is 13. Reordering the list renumbers the types.
const char* const kFigureNames[13] = {
    "ekLine",        "ekEArrow",  "ekBArrow",   "ekRect",         "ekFillRect",      "ekEllipse",
    "ekFillEllipse", "ekDotLine", "ekTriangle", "ekFillTriangle", "ekRightTriangle", "ekFillRightTriangle",
    "ekSmartFigure"};

} // namespace

ToolState::ToolState()
{
    for (int i = 0; i < kPens; ++i) {
        event_kind[i] = ekFree;
        m_pen[i] = QPen(m_pencolor, m_penwidth, m_pen_style, m_pen_cap, m_pen_join);
    }
    for (int b = 0; b < kBars; ++b)
        for (int t = 0; t < 3; ++t)
            m_inst_pen_width[b][t] = b == 0 ? 5 : (b == 5 ? 1 : 3);
    for (int k = 0; k < 3; ++k)
        m_colorBtnColor[k] = paletteColor(m_colorBtnIndex[k]);
}

QColor ToolState::paletteColor(int index)
{
    return index >= 0 && index < 15 ? kPalette[index] : QColor();
}

bool ToolState::isDrawKind(int kind)
{
    // The range tests rely on the numeric order of the kind constants, so a constant added inside
    // a range becomes a draw kind, and barToolOf then files it under Figure by default.
    return (kind >= ekFree && kind <= ekEArrow) || kind == ekDotLine ||
           (kind >= ekTriangle && kind <= ekFillRightTriangle);
}

ToolState::BarTool ToolState::barToolOf(int kind, bool smartShape)
{
    switch (kind) {
    case ekFree:
        return smartShape ? BarTool::Figure : BarTool::Pen;
    case ekBrush:
        return BarTool::Pen;
    case ekFreeEraser:
    case ekAreaEraser:
        return BarTool::Eraser;
    case ekMoveAll:
        return BarTool::MoveAll;
    default:
        return isDrawKind(kind) ? BarTool::Figure : BarTool::Other;
    }
}

bool ToolState::isZoomKind(int kind)
{
    return kind >= ekZoomFix1 && kind <= ekZoomOut;
}

void ToolState::init(int freeWidth, int brushWidth, int transWidth, const int colorIndex[3])
{
    m_inst_pen_width[0][ptFree] = freeWidth;
    m_inst_pen_width[0][ptBrush] = brushWidth;
    m_inst_pen_width[0][ptTrans] = transWidth;
    for (int k = 0; k < 3; ++k) {
        // An index outside the palette falls back to entry 0.
        m_colorBtnIndex[k] = (colorIndex[k] >= 0 && colorIndex[k] < 15) ? colorIndex[k] : 0;
        m_colorBtnColor[k] = paletteColor(m_colorBtnIndex[k]);
    }
    // Drawn widths are larger than the settings: a free width of 5 draws at 6, a highlighter width
    // of 5 at 11. The QPen objects are not touched here; applyPenWidth or setDisplayData brings
    // the widths to them.
    m_penwidth = freeWidth + 1;
    m_trans_penwidth = transWidth + 6;
    for (int i = 0; i < kPens; ++i) {
        event_kind[i] = ekFree;
        m_is_highlight[i] = false;
    }
}

int ToolState::figureTypeOf(const QString& name)
{
    for (int k = 0; k < 13; ++k)
        if (name == QLatin1String(kFigureNames[k]))
            return k + 1;
    return 0;
}

ToolState::Choice ToolState::clickDraw(const QString& drawName, int inst)
{
    Choice c;
    QString name = drawName;
    c.kind = EventKinds::fromName(name);
    // Runs for every choice, so picking any tool other than "ekTrans" also switches the
    // highlighter off and restores the normal width.
    setHighlight(name == QLatin1String("ekTrans"));
    m_bSmartShape = name == QLatin1String("ekSmartFigure");
    const bool validInst = inst >= 0 && inst < kBars;
    if (name == QLatin1String("ekFree")) {
        c.penType = 1;
        if (validInst)
            c.popupWidth = m_inst_pen_width[inst][ptFree];
    } else if (name == QLatin1String("ekBrush")) {
        c.penType = 2;
        if (validInst)
            c.popupWidth = m_inst_pen_width[inst][ptBrush];
    } else if (name == QLatin1String("ekTrans")) {
        c.penType = 3;
        if (validInst)
            c.popupWidth = m_inst_pen_width[inst][ptTrans];
        // The highlighter is stored as a free pen and differs only by the highlight flags. c.kind
        // was already taken from the name as passed.
        name = QStringLiteral("ekFree");
    } else if (inst != 5) {
        c.figureType = figureTypeOf(name);
    }
    if (inst == 0) {
        for (int i = 0; i < 10; ++i)
            m_draw_name[i] = name;
        applyDrawNames();
        c.applied = m_writerCount == 0;
    }
    return c;
}

void ToolState::applyDrawNames()
{
    // The names stay in m_draw_name meanwhile, so a call made once the count is 0 again puts them
    // into force.
    if (m_writerCount != 0)
        return;
    for (int i = 0; i < 10; ++i)
        event_kind[i] = EventKinds::fromName(m_draw_name[i]);
}

bool ToolState::setColorIndex(int index, int penIdx)
{
    if (index < 0 || index >= 15)
        return false;
    m_pencolor = paletteColor(index);
    if (penIdx == -1) {
        // Stored before applyColor changes the alpha, so the slot keeps the opaque palette colour
        // even while the highlighter is on.
        m_colorBtnColor[m_checkedColorBtn] = m_pencolor;
        m_colorBtnIndex[m_checkedColorBtn] = index;
    }
    applyColor(penIdx);
    return true;
}

void ToolState::setColor(const QColor& c, int penIdx)
{
    m_pencolor = c;
    applyColor(penIdx);
}

void ToolState::applyColor(int penIdx)
{
    // Pen 0's flag sets the alpha even when penIdx names another pen.
    m_pencolor.setAlpha(m_is_highlight[0] ? 127 : 255);
    if (penIdx == -1) {
        for (int i = 0; i < 10; ++i)
            m_pen[i].setColor(m_pencolor);
    } else if (penIdx >= 0 && penIdx < kPens) {
        m_pen[penIdx].setColor(m_pencolor);
    }
}

void ToolState::setHighlight(bool on)
{
    // The flags must be set before applyPenWidth, which reads the first one to choose between the
    // two widths.
    for (int i = 0; i < 10; ++i)
        m_is_highlight[i] = on;
    m_pencolor.setAlpha(on ? 127 : 255);
    for (int i = 0; i < 10; ++i)
        m_pen[i].setColor(m_pencolor);
    applyPenWidth();
}

void ToolState::changePenWidth(int val, int inst, bool penBtnChecked, PenType popupType)
{
    if (inst == 0) {
        if (penBtnChecked)
            m_inst_pen_width[0][popupType] = val;
        // The highlighter's setting does not enter m_penwidth: with ptTrans and val 10, this line
        // uses the free width, and m_trans_penwidth becomes 16 below.
        m_penwidth = (popupType == ptBrush ? m_inst_pen_width[0][ptBrush] : m_inst_pen_width[0][ptFree]) + 1;
    } else if (inst >= 1 && inst <= 4) {
        m_inst_pen_width[inst][ptFree] = val;
        m_penwidth = val + 1;
    } else if (inst == 5) {
        return; // the window-mode overlay keeps its own width
    } else {
        // Any other instance number changes the drawn width without storing a setting.
        m_penwidth = val + 1;
    }
    m_trans_penwidth = m_inst_pen_width[0][ptTrans] + 6;
    applyPenWidth();
}

void ToolState::applyPenWidth()
{
    if (m_writerCount != 0)
        return;
    const int w = m_is_highlight[0] ? m_trans_penwidth : m_penwidth;
    // Integer division: a width of 6 gives a margin of 5, a width of 11 gives 7.
    m_figure_margin = w / 2 + 2;
    for (int i = 0; i < 10; ++i)
        m_pen[i].setWidth(w);
}

void ToolState::setDisplayData(int idx)
{
    m_checkedColorBtn = 0;
    // Recolours pens 0 to 9 even when idx names a single pen; only the rebuild below is limited to
    // idx.
    setColorIndex(m_colorBtnIndex[0], -1);
    m_pen_style = Qt::SolidLine;
    m_pen_cap = Qt::RoundCap;
    m_pen_join = Qt::RoundJoin;
    const QPen pen(m_pencolor, m_penwidth, m_pen_style, m_pen_cap, m_pen_join);
    if (idx == -1) {
        for (int i = 0; i < kPens; ++i)
            m_pen[i] = pen;
    } else if (idx >= 0 && idx < kPens) {
        m_pen[idx] = pen;
    }
}
