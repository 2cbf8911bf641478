#pragma once

#include <QColor>
#include <QRect>
#include <QString>

// Placement and texts of the debug overlay's labels and lists. r is the
// window's DPI ratio; every product is truncated to an integer.
namespace debugoverlay
{

constexpr int kPointers = 11;   // pointer labels 0 to 10
constexpr int kMaxLogLines = 99; // a list keeps at most this many lines

// Text colour of pointer i's label.
QColor pointerColor(int pointer);

// The two translucent log lists over a W x H window.
QRect logList1Rect(int W, int H, double r);
QRect logList2Rect(int W, int H, double r);

// "%1, %2": an event's text and its value.
QString logLine(const QString& text, int value);

// Where pointer `pointer`'s label goes for a press (action 1) or move
// (action 2) at (x, y); Ws and Hs are the window's screen size. A press scales
// by r, a move does not. An invalid rectangle for any other pointer or action.
QRect pointerLabelRect(int action, int pointer, int x, int y, int Ws, int Hs, double r);

// The label texts: every pointer's short one, and pointer 0's long one with a
// time in ms and a move count.
QString shortText(int pointer, int x, int y);
QString longText(int x, int y, double msec, int count);

} // namespace debugoverlay
