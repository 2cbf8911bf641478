#pragma once

#include "core/settings/ConfigInfo.h"
#include "mainwindow/buttons/ButtonData.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

// What the options panel's controls mean, where they stand, and which
// settings they show. Window-free, so the panel and the main window share it.
namespace OptionRules
{

// Pen-tip shapes 0..4, also their picture keys.
const QStringList& PenTipNames();
// The page button (0 white, 1 black, 2 chalk board) and pen-tip button for a
// value, or -1 for a value no button shows.
int PageButton(int page);
int PenTipButton(int type);
// Board button looks: normal (with hover and press) and selected.
QString BoardStyle(int page);
QString BoardSelectedStyle(int page);
// Image buttons the board styles serve instead of pictures.
bool IsBoardStyleName(const QString& name);

// Menu location 1..6 and the combo's index 0..5; -1 for an unknown location.
int ComboIndex(int menuLocation);
int MenuLocation(int comboIndex);
// Floating move only means something while the bar floats.
bool FloatingMoveEnabled(int comboIndex);

// The picture rows of the pen-tip buttons: {key, folder, image+1, +2, +3,
// image, tooltip, extra}.
void InsertBtnImageInfo(ButtonTable& table, const QString& key, const QString& folder, const QString& image,
                        const QString& tooltip, const QString& extra);
// ":/folder/image" of the first row named key for state 0..3; empty when none.
QString BtnImagePath(const ButtonTable& table, const QString& key, int state);

// Geometry of the visible widgets, by object name: the header in panel
// coordinates, the rows in scroll-contents coordinates. w is the panel width,
// r the DPI ratio, f the base font size (also a pixel inset).
QHash<QString, QRect> Layout(int w, double r, int f);
// Scroll area below the header, and the scroll contents down to the reset button.
QRect ScrollAreaRect(int w, int h, double r);
QRect ScrollContentsRect(int w, double scrollBarWidth, double r, const QRect& initButton);

// The values the panel shows, taken from the settings record.
struct Values {
    int basePage = 0;
    int penTip = 0;
    int menuLocation = 1;
    bool floatingMove = false;
    bool autoAllClear = false;
    bool clearCheck = false;
    bool zoomPenThickFix = false;
    bool cursor = true;
    bool dual = false;
    bool multiWrite = true;
};
Values FromConfig(const ConfigInfo& c);

// Where a changed cursor setting shows at once: on window mode's laser view
// or its overlay while the first pen draws freehand or with the brush there;
// elsewhere the next tool change shows it.
enum class CursorView { None, Laser, Overlay };
CursorView CursorViewFor(bool windowMode, bool laser, int penKind);

} // namespace OptionRules
