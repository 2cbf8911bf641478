#pragma once

#include <QString>

// Style sheets shared by the spotlight and the blind.
namespace CoverStyle
{
QString sliderStyle(double dpi);
QString closeButtonStyle();
QString captionStyle(int pointSize, const QString& family);
} // namespace CoverStyle
