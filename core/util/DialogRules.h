#pragma once

#include <QSize>
#include <QString>

// Names and sizes of the standard dialogs: the file a save chooser writes,
// and how large a chooser or a message box is drawn for its font.
namespace dialogrules
{

// The name a save chooser hands on: `path` ending with the kind's `suffix`
// (".qdk"), added when the typed name lacks it, compared without case. A
// trailing dot is the start of the suffix; an empty path stays empty.
QString withSuffix(const QString& path, const QString& suffix);

// The first pattern's suffix of a filter ("PDF Files (*.pdf)" gives ".pdf");
// empty when the filter names none.
QString filterSuffix(const QString& filter);

// A file chooser's size for its text's line height: as many lines and
// columns as at 100 %, inside the screen's free area.
QSize chooserSize(int lineHeight, const QSize& available);

// The least width a message box's text gets, so that the box wraps its text
// at Qt's width of 100 % (500 pixels) grown with the font: `scale` is the
// font's size to its size at 100 %, `textWidth` the text on one line,
// `besideText` what the box needs beside it. Never past the screen's half
// nor Qt's hard limit (where it would break words anywhere). 0 where Qt's
// own sizing stands: a text that fits, or a font of 100 %.
int messageTextMinimum(int textWidth, int besideText, double scale, int screenWidth);

} // namespace dialogrules
