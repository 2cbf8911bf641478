/*
 * Works out pixel positions for the bars from the window width, the sizes and the recording state,
 * without touching a widget or keeping anything between calls. slotCount turns the recording state
 * into a kind and shortens the row until it fits. Its result is the input of inSecondRow and
 * slideIn, which should be given the same one so that both rows agree. recordingCorner and
 * bottomSlideIn do not depend on the slot count.
 */
#include "mainwindow/buttons/TopBar.h"

namespace topbar
{

Sizes sizesOf(const ScreenLayout::Metrics& m)
{
    return {m.btnWidth, m.gapX, m.barMargin, m.colorBtnWidth};
}

int barKind(const RecState& rec)
{
    // The order settles mixed cases: camera with sound is kind 1. A set previewOnScreen without
    // screen changes nothing.
    if (rec.camera || (rec.screen && rec.previewOnScreen))
        return 1;
    if (rec.sound || rec.screen)
        return 2;
    return 3;
}

int fullCount(int kind)
{
    return 26 - kind;
}

SlotCount slotCount(const RecState& rec, int windowWidth, const Sizes& z)
{
    SlotCount r;
    r.kind = barKind(rec);
    r.count = fullCount(r.kind);
    const int available = windowWidth - 2 * (z.b + z.s + z.m);
    auto span = [&z](int n) { return n * z.b + (n - 1) * z.s; };
    // A row exactly as wide as the space counts as too wide. With sizes 40, 10 and 20 and nothing
    // recorded, width 1200 leaves 1060: 23 slots need 1140, 22 need 1090 and 21 need 1040, so the
    // loop stops at 21 and the step after it makes 20.
    if (span(r.count) >= available) {
        while (r.count > 12) {
            --r.count;
            if (span(r.count) < available)
                break;
        }
    }
    // A bar that had to give up slots keeps one more free for the more button.
    if (r.count < fullCount(r.kind) - 1)
        --r.count;
    return r;
}

bool inSecondRow(int k, const SlotCount& offered)
{
    // With kind 3 and 18 slots, k = 1 and k = 2 pass (18 < 20, 18 < 19) and k = 3 does not (18 <
    // 18), so two buttons move down.
    return offered.count < 24 - k - offered.kind;
}

QRect secondRowPlate(int k, int windowWidth, int y, int buttonHeight, const Sizes& z)
{
    return QRect(windowWidth - (k + 2) * z.s - z.m - (k + 1) * z.b, y - z.s / 2,
                 (k + 2) * z.s + (k + 1) * z.b, buttonHeight + z.s);
}

namespace
{

int recTimeWidth(const Sizes& z, double ratio)
{
    return int(z.b + 2 * (z.s * ratio));
}

} // namespace

SlideIn slideIn(int windowWidth, const Sizes& z, double ratio, const SlotCount& offered,
                const QVector<bool>& hidden, int checkedColour)
{
    SlideIn r;
    const int n = offered.count;
    const int x0 = windowWidth / 2 - (n * z.b + (n - 1) * z.s) / 2;
    int skip = 0;
    int gap = 0;
    // Reads gap and skip as they stand at the call, so the lines below must stay in bar order: an
    // empty slot moves the later widgets right, a hidden button moves them left.
    auto slotX = [&](int nominal) { return x0 + (nominal + gap - skip) * (z.b + z.s); };
    auto isHidden = [&hidden](Widget w) { return w < hidden.size() && hidden[w]; };
    // A button of the yielding kind: its slot, then its slot is given up when hidden.
    auto yielding = [&](Widget w, int nominal) {
        r.x[w] = slotX(nominal);
        if (isHidden(w))
            ++skip;
    };

    r.x[Plate] = z.m;
    r.x[Menu] = z.m + z.s;
    yielding(Capture, 0);
    yielding(LoadImg, 1);
    yielding(ClipArt, 2);
    yielding(Object, 3);
    // Spare slots become empty gaps: a full row gets three, a row one slot shorter gets two, and
    // anything less gets none. With kind 1, 25 slots and nothing hidden, Rec lands on 21 + 3 = 24,
    // the last slot counted from 0.
    if (n > 24 - offered.kind)
        gap = 1;
    r.x[Pen] = slotX(4);
    r.x[Eraser] = slotX(5);
    const int colourInset = (z.b - z.c) / 2;
    r.x[Color1] = slotX(6) + colourInset;
    r.x[Color2] = slotX(7) + colourInset;
    r.x[Color3] = slotX(8) + colourInset;
    r.x[CheckColor] = checkedColour >= 1 && checkedColour <= 3 ? slotX(5 + checkedColour) : slotX(0);
    r.x[Undo] = slotX(9);
    r.x[Redo] = slotX(10);
    if (n > 25 - offered.kind)
        ++gap;
    yielding(Figure, 11);
    yielding(Tool, 12);
    yielding(Zoom, 13);
    yielding(MoveAll, 14);
    yielding(Spot, 15);
    r.x[Blind] = slotX(16);
    if (n > 24 - offered.kind)
        ++gap;
    if (isHidden(Blind))
        ++skip;
    yielding(WindowMode, 17);
    yielding(PTMode, 18);
    yielding(PreviewSH, 19);
    yielding(RecPause, 20);
    r.x[Rec] = slotX(21);
    r.x[Mic] = r.x[Rec] + z.b;
    r.x[RecTime] = r.x[Rec] - z.s;
    r.recTimeWidth = recTimeWidth(z, ratio);
    r.x[TopHide] = windowWidth - z.m - z.b - z.s;
    return r;
}

CornerX recordingCorner(int windowWidth, const Sizes& z, double ratio)
{
    CornerX r;
    const int W = windowWidth;
    r.recPause = W - 3 * (z.b + z.s) - z.m;
    r.rec = W - 2 * (z.b + z.s) - z.m;
    r.mic = W - 2 * z.s - z.m - z.b;
    const double width = z.b + 2 * (z.s * ratio);
    r.recTimeWidth = int(width);
    // Centred on the record button's place.
    r.recTime = int(W + z.b / 2 - 2 * z.b - 2 * z.s - z.m - width / 2);
    return r;
}

BottomX bottomSlideIn(int windowWidth, const Sizes& z)
{
    BottomX r;
    const int u = z.b + z.s;
    const int C = windowWidth / 2;
    // With button 40 and spacing 10 the four page buttons start at C - 170, C - 120, C + 70 and C
    // + 120, which leaves the middle from C - 80 to C + 70 free.
    r.prev = C - z.b / 2 - 3 * u;
    r.pageList = C - z.b / 2 - 2 * u;
    r.addPage = C + z.b + z.b / 2 + z.s;
    r.post = C + z.b / 2 + 2 * u;
    r.hide = windowWidth - z.m - z.b - z.s;
    r.show = windowWidth - z.s - z.b;
    return r;
}

} // namespace topbar
