#pragma once

#include "mainwindow/startup/ScreenLayout.h"

#include <QRect>
#include <QVector>

// The arithmetic of the window's own top and bottom bars: how many button
// slots the width offers, where the second row lies, and where each widget
// ends when a bar slides in.
namespace topbar
{

// Sizes at the window's DPI ratio: button b, spacing s, bar margin m,
// colour button c.
struct Sizes {
    int b = 40;
    int s = 10;
    int m = 20;
    int c = 32;
};
Sizes sizesOf(const ScreenLayout::Metrics& m);

// What is being recorded decides how many slots the bar needs.
struct RecState {
    bool camera = false;          // isRec
    bool screen = false;          // isRecScreen
    bool sound = false;           // isRecSound
    bool previewOnScreen = false; // use_preview_recScreen
};

// Kind 1: camera, or screen with its camera preview (25 slots); kind 2:
// sound, or screen without preview (24); kind 3: nothing recorded (23).
int barKind(const RecState& rec);
int fullCount(int kind);

struct SlotCount {
    int kind = 3;
    int count = 23;
};
// The slots a window `windowWidth` wide offers; never fewer than 11.
SlotCount slotCount(const RecState& rec, int windowWidth, const Sizes& z);

// Button k (1 to 11, from the right) goes to the second row.
bool inSecondRow(int k, const SlotCount& offered);
// The second row's plate behind k buttons, its buttons at height y.
QRect secondRowPlate(int k, int windowWidth, int y, int buttonHeight, const Sizes& z);

// The widgets of the top bar in the order the bar lays them out.
enum Widget {
    Plate,
    Menu,
    Capture,
    LoadImg,
    ClipArt,
    Object,
    Pen,
    Eraser,
    Color1,
    Color2,
    Color3,
    CheckColor,
    Undo,
    Redo,
    Figure,
    Tool,
    Zoom,
    MoveAll,
    Spot,
    Blind,
    WindowMode,
    PTMode,
    PreviewSH,
    RecPause,
    Rec,
    Mic,
    RecTime,
    TopHide,
    WidgetCount
};

// End x of every top-bar widget when the bar slides in, with the slots of
// the hidden buttons given up. checkedColour is 1 to 3, 0 for none.
struct SlideIn {
    QVector<int> x = QVector<int>(WidgetCount, 0);
    int recTimeWidth = 0;
};
SlideIn slideIn(int windowWidth, const Sizes& z, double ratio, const SlotCount& offered,
                const QVector<bool>& hidden, int checkedColour);

// End x of the recording widgets when the bar slides out while recording.
struct CornerX {
    int recPause = 0;
    int rec = 0;
    int mic = 0;
    int recTime = 0;
    int recTimeWidth = 0;
};
CornerX recordingCorner(int windowWidth, const Sizes& z, double ratio);

// End x of the bottom bar's buttons when it slides in.
struct BottomX {
    int prev = 0;
    int pageList = 0;
    int addPage = 0;
    int post = 0;
    int hide = 0;
    int show = 0;
};
BottomX bottomSlideIn(int windowWidth, const Sizes& z);

} // namespace topbar
