/*
 * Wraps ToolState so that changes to it are announced. Methods forward to m_state or write its
 * fields directly, and emit only after the change is complete, so a directly connected slot reads
 * the new values through state(). The signals carry no values and may fire when nothing differs;
 * calls rejected for a bad index emit nothing. Settings enter through load and init and leave
 * through store.
 */
#include "drawing/ToolsController.h"

#include "core/settings/ConfigInfo.h"

void ToolsController::load(const ConfigInfo& c)
{
    // Only the indices are read; ToolState::init derives the slot colours from the palette.
    const int colorIndex[3] = {c.PenColor1Index, c.PenColor2Index, c.PenColor3Index};
    init(c.FreePenWidth, c.BrushPenWidth, c.TransPenWidth, colorIndex);
}

void ToolsController::init(int freeWidth, int brushWidth, int transWidth, const int colorIndex[3])
{
    m_state.init(freeWidth, brushWidth, transWidth, colorIndex);
    emit kindsChanged();
    emit colorChanged();
    emit widthsChanged();
}

void ToolsController::store(ConfigInfo& c) const
{
    const QColor* colors = m_state.m_colorBtnColor;
    c.PenColor1R = colors[0].red();
    c.PenColor1G = colors[0].green();
    c.PenColor1B = colors[0].blue();
    c.PenColor2R = colors[1].red();
    c.PenColor2G = colors[1].green();
    c.PenColor2B = colors[1].blue();
    c.PenColor3R = colors[2].red();
    c.PenColor3G = colors[2].green();
    c.PenColor3B = colors[2].blue();
    c.PenColor1Index = m_state.m_colorBtnIndex[0];
    c.PenColor2Index = m_state.m_colorBtnIndex[1];
    c.PenColor3Index = m_state.m_colorBtnIndex[2];
    // These are the settings without the 1 or 6 added for drawing, so storing and loading again
    // does not make the pens grow.
    c.FreePenWidth = m_state.m_inst_pen_width[0][ToolState::ptFree];
    c.BrushPenWidth = m_state.m_inst_pen_width[0][ToolState::ptBrush];
    c.TransPenWidth = m_state.m_inst_pen_width[0][ToolState::ptTrans];
}

ToolState::Choice ToolsController::clickDraw(const QString& name, int inst)
{
    const ToolState::Choice c = m_state.clickDraw(name, inst);
    // All three signals are needed for any choice, because ToolState::clickDraw resets highlight,
    // colour and width along with the kind.
    emit kindsChanged();
    emit colorChanged(); // the highlighter's transparency
    emit widthsChanged();
    return c;
}

void ToolsController::applyDrawNames()
{
    m_state.applyDrawNames();
    emit kindsChanged();
}

bool ToolsController::setColorIndex(int index, int penIdx)
{
    if (!m_state.setColorIndex(index, penIdx))
        return false;
    emit colorChanged();
    return true;
}

void ToolsController::setColor(const QColor& c, int penIdx)
{
    m_state.setColor(c, penIdx);
    emit colorChanged();
}

void ToolsController::applyColor(int penIdx)
{
    m_state.applyColor(penIdx);
    emit colorChanged();
}

void ToolsController::setHighlight(bool on)
{
    m_state.setHighlight(on);
    emit colorChanged();
    emit widthsChanged();
}

void ToolsController::changePenWidth(int val, int inst, bool penBtnChecked, ToolState::PenType popupType)
{
    m_state.changePenWidth(val, inst, penBtnChecked, popupType);
    emit widthsChanged();
}

void ToolsController::applyPenWidth()
{
    m_state.applyPenWidth();
    emit widthsChanged();
}

void ToolsController::setDisplayData(int idx)
{
    m_state.setDisplayData(idx);
    emit colorChanged();
    emit widthsChanged();
}

void ToolsController::setKind(int pen, int kind)
{
    if (pen < 0 || pen >= ToolState::kPens)
        return;
    // The draw name is left as it was, so for pens 0 to 9 a later applyDrawNames replaces this
    // kind with the one of the name.
    m_state.event_kind[pen] = kind;
    emit kindsChanged();
}

void ToolsController::startZoom(int kind)
{
    // Must come before the loop, which overwrites the kind it is read from. If a second zoom
    // command follows the first, toolAfterZoom returns the tool already saved, so the pens still
    // go back to, say, Pen and not to a zoom.
    m_state.m_zoomReturnTool = m_state.toolAfterZoom();
    for (int pen = 0; pen < 10; ++pen)
        m_state.event_kind[pen] = kind;
    emit kindsChanged();
}

void ToolsController::setDrawTool(int kind, const QString& name)
{
    // Kind and name are set as a pair so that applyDrawNames does not bring back an earlier tool
    // on pen 0. Pens 1 to 9 keep theirs.
    m_state.event_kind[0] = kind;
    m_state.m_draw_name[0] = name;
    emit kindsChanged();
}

void ToolsController::setPreCheckButton(const QString& key)
{
    m_state.m_pre_check_btn = key;
    emit kindsChanged();
}

void ToolsController::setEraser(const QString& name)
{
    m_state.m_erase_name = name;
    emit kindsChanged();
}

void ToolsController::chooseColorSlot(int slot)
{
    if (slot < 0 || slot > 2)
        return;
    // The drawing colour stays the same; the slot matters to the next setColorIndex with penIdx
    // -1, which stores its colour there.
    m_state.m_checkedColorBtn = slot;
    emit colorChanged();
}

void ToolsController::setSlotColor(int slot, const QColor& color)
{
    if (slot < 0 || slot > 2)
        return;
    // The slot's palette index keeps its old value; the overload below replaces both. Neither one
    // recolours the pens.
    m_state.m_colorBtnColor[slot] = color;
    emit colorChanged();
}

void ToolsController::setSlotColor(int slot, const QColor& color, int index)
{
    if (slot < 0 || slot > 2)
        return;
    m_state.m_colorBtnColor[slot] = color;
    m_state.m_colorBtnIndex[slot] = index;
    emit colorChanged();
}

void ToolsController::startWriters()
{
    ToolState& t = m_state;
    // Unlike setHighlight(false), this leaves the pen widths alone. It does not start the mode
    // either: that takes a nonzero setWriterCount.
    for (int i = 0; i < 10; ++i)
        t.m_is_highlight[i] = false;
    t.m_pencolor.setAlpha(255);
    for (int i = 0; i < 10; ++i)
        t.m_pen[i].setColor(t.m_pencolor);
    emit colorChanged();
}

void ToolsController::setWriterWidth(int pen, int width)
{
    if (pen < 0 || pen >= ToolState::kPens)
        return;
    // The margin is shared by all pens, so the writer set last decides it. setPenWidth changes a
    // pen without touching it.
    m_state.m_figure_margin = width / 2 + 2;
    m_state.m_pen[pen].setWidth(width);
    emit widthsChanged();
}

void ToolsController::setPenWidth(int pen, int width)
{
    if (pen < 0 || pen >= ToolState::kPens)
        return;
    m_state.m_pen[pen].setWidth(width);
    emit widthsChanged();
}

void ToolsController::setWriterCount(int count)
{
    // A nonzero count stops applyDrawNames and applyPenWidth from changing the pens. Setting it
    // back to 0 applies nothing by itself; applyDrawNames and restoreBoardWidths do that.
    m_state.m_writerCount = count;
    emit kindsChanged();
}

void ToolsController::restoreBoardWidths()
{
    ToolState& t = m_state;
    // Taken from instance 0's own setting and not from m_penwidth, which a writer bar may have
    // overwritten through changePenWidth. A free width of 5 gives 6. Unlike applyPenWidth, this
    // works whatever the writer count is.
    const int v = t.m_is_highlight[0] ? t.m_trans_penwidth : t.m_inst_pen_width[0][ToolState::ptFree] + 1;
    t.m_figure_margin =
        t.m_is_highlight[0] ? t.m_trans_penwidth / 2 + 2 : t.m_inst_pen_width[0][ToolState::ptFree] / 2 + 2;
    for (int i = 0; i < 10; ++i)
        t.m_pen[i].setWidth(v);
    emit widthsChanged();
}
