#pragma once

#include <QRect>
#include <QString>

// Design sizes of the popups turned into pixels for a DPI ratio: every value is
// multiplied and truncated toward zero on its own.
namespace PopupScale
{

int px(int design, double ratio);
QRect rect(const QRect& design, double ratio);

enum class Panel { Older, Dark, White };

// Style of a popup's background label; the corner radius is ratio x 10 for the
// older panel and ratio x 5 for the others, written as a plain number.
QString labelBarStyle(Panel panel, double ratio);

} // namespace PopupScale
