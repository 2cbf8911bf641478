#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// Geometry of the docked tool bars and the bottom page bar. A docked bar is one
// row along the top or bottom edge or one column along a side; its groups sit
// on dark labels, the two settings buttons at its start. Every scaled size is
// truncated on its own before it is added to anything.
namespace DockedLayout
{

// Location codes a docked bar is placed with; anything else places nothing.
enum Code { Top = 0, Bottom = 1, Left = 2, Right = 3 };

struct Metrics {
    explicit Metrics(double ratio);
    double ratio;
    int B;  // tool button side
    int S;  // settings button side
    int M;  // margin inside a group and from the window edge
    int D;  // gap between the settings buttons
    int G;  // gap between two groups
    int C;  // length of the colour group
    int P;  // length of the page-number label
    int T;  // width of the recording-time column
    int H;  // thickness of a group
    int E;  // thickness of the whole bar
    int L;  // extra length of the first group
    int h1; // recording-time label height
    int h2; // microphone level bar height
};

// Widgets the layouts place. Menu and move-all are never shown by a layout
// and have no entry; the geometry-tool, spotlight and blind buttons close the
// capture group, so that every bar reaches them.
enum Item {
    Env,
    FileEnv,
    Bar1,
    Bar2,
    Bar3,
    Bar4,
    Bar5,
    Select,
    Pen,
    ColGroup,
    Col1,
    Col2,
    Col3,
    Erase,
    Undo,
    Prev,
    PageInfo,
    Next,
    PageList,
    AddPage,
    Capture,
    Figure,
    Zoom,
    PreviewSH,
    RecPause,
    Record,
    RecTime,
    Mic,
    WinMode,
    Tool,
    Spot,
    Blind,
    ItemCount
};

// Where every widget goes; an empty rectangle means the widget is hidden.
struct Result {
    QSize barSize;
    QVector<QRect> rects = QVector<QRect>(ItemCount);
    QRect operator[](Item item) const { return rects[item]; }
    bool visible(Item item) const { return !rects[item].isEmpty(); }
};

// The single row (codes 0 and 1) and the single column (codes 2 and 3).
Result Row(const Metrics& m, bool isRec, bool isCamera);
Result Column(const Metrics& m, bool isRec, bool isCamera);

// Depth of the strip along its window edge that a docked bar covers at
// `ratio`, with the margin it keeps from the edge and as much again beyond it:
// what a page fitted to the view leaves free so that the bar never covers it.
int CoveredDepth(double ratio);

// Top-left corner of a bar of `size` placed with `code` around `centre`; the
// centre is half the window, so 2 x centre is the far edge.
QPoint Place(int code, QPoint centre, QSize size, double ratio);

// The bottom page bar: previous, counter, next, page list, add page; or the
// counter alone in its simple form.
struct PageBar {
    QSize barSize;
    int button = 0;                                // side of its buttons
    QRect prev, pageInfo, next, pageList, addPage; // empty when hidden
};
PageBar PageBarLayout(double ratio, bool simple);

// Top-left corner of the page bar centred at the bottom of a window of
// `window`: `bottomGap` is the distance kept from the bottom edge, a real
// number subtracted before truncation.
QPoint PageBarPos(QSize window, QSize bar, double bottomGap);

// What the main window shows for a menu location value.
struct MenuPlan {
    bool barsKnown = false; // 1..6: the tool bars are changed at all
    bool floating = false;
    bool docked1 = false;
    bool docked2 = false;
    int code1 = -1; // location code of the first docked bar
    int code2 = -1; // location code of the second docked bar
    bool pageBar = false;
    bool pageBarSimple = false;
};
MenuPlan PlanFor(int menuLocation);

// The scale at which the docked bars of `menuLocation` fit along a window of
// `window`, their longest form (recording, camera shown) and the gaps at both
// ends included: `ratio` where that fits or no docked bar is shown, else the
// largest smaller one that does. At 200 % a bar longer than the screen would
// lose both ends.
double FitRatio(double ratio, QSize window, int menuLocation);
// The scale the docked bars are built at in a window of `window`: the
// screen's, fitted to the window at every scale (at 100 % a side bar while
// recording with the camera is 799 pixels long, more than a 768-pixel
// screen holds).
double BarRatio(double screenRatio, QSize window, int menuLocation);

// The bars that take up a select or move-all pressed on a bar at x `px` of a
// window `windowWidth` wide, so that no bar goes on showing the old tool. With
// both docked bars, the one on the other half of the window follows.
struct Followers {
    bool floating = false;
    bool docked1 = false;
    bool docked2 = false;
};
Followers SelectFollowers(int menuLocation, int px, int windowWidth);

} // namespace DockedLayout
