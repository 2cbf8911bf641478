#pragma once

#include "drawing/ToolState.h"

#include <QObject>

struct ConfigInfo;

// The tools of the pen instances. ToolState is kept here privately and changes
// only through the methods below; each says what it changed with a signal.
// The three colour slots and instance 0's widths are loaded from and stored
// into the settings here, once.
class ToolsController : public QObject
{
    Q_OBJECT

public:
    const ToolState& state() const { return m_state; }

    // Widths of the board's pens and the colour slots from the settings; the
    // pens start as free pens.
    void load(const ConfigInfo& config);
    void store(ConfigInfo& config) const;
    // The same from the values themselves (ToolState::init).
    void init(int freeWidth, int brushWidth, int transWidth, const int colorIndex[3]);

    // The choices of ToolState, told.
    ToolState::Choice clickDraw(const QString& name, int inst);
    void applyDrawNames();
    bool setColorIndex(int index, int penIdx = -1);
    void setColor(const QColor& c, int penIdx = -1);
    void applyColor(int penIdx = -1);
    void setHighlight(bool on);
    void changePenWidth(int val, int inst, bool penBtnChecked, ToolState::PenType popupType);
    void applyPenWidth();
    void setDisplayData(int idx);

    // The tool kind of pen instance `pen` (object tools, pictures, a kind
    // taken back after a temporary one).
    void setKind(int pen, int kind);
    // A zoom command's kind for pens 0..9; the tool they had is what the
    // pens go back to after it (toolAfterZoom).
    void startZoom(int kind);
    // Instance 0's kind and draw name together, for a stroke drawn by a tool.
    void setDrawTool(int kind, const QString& name);
    void setPreCheckButton(const QString& key);
    // The eraser the bars' eraser button stands for.
    void setEraser(const QString& name);
    // Which colour slot (0..2) the bars' colour buttons have chosen, and a
    // slot's colour.
    void chooseColorSlot(int slot);
    void setSlotColor(int slot, const QColor& color);
    void setSlotColor(int slot, const QColor& color, int index);
    // Multi-writer mode: the writers start without highlighter, their count
    // is set (0 ends the mode), a writer's pen takes its strip's width, and
    // the board pens get their widths back.
    void startWriters();
    void setWriterCount(int count);
    void setWriterWidth(int pen, int width);
    // One pen's drawing width (a highlighter painted once at its width).
    void setPenWidth(int pen, int width);
    void restoreBoardWidths();

signals:
    void kindsChanged();
    void colorChanged();
    void widthsChanged();

private:
    ToolState m_state;
};
