/*
 * Builds style sheet text, scaling the slider's measures by dpi and filling in the caption's font.
 * Nothing is stored here, so a caller has to build and set a sheet again when the ratio or the
 * font changes.
 */
#include "panels/spot/CoverStyle.h"

namespace CoverStyle
{

// Each arg() fills every copy of the lowest marker still left, so the calls must stay in marker
// order. At dpi 1.5 the border is 1.5px, the radius 6px, the handle margin -3px, the groove 15px
// high and the handle 19.5px wide. The negative margin lets the handle stand out above and below
// the groove.
QString sliderStyle(double dpi)
{
    return QStringLiteral(
               "QSlider::groove:horizontal {border: %1px solid #bbb;background: white;height: "
               "%4px;border-radius: "
               "%2px;}QSlider::sub-page:horizontal {background: qlineargradient(x1: 0, y1: 0,   x2: 0, y2: "
               "1, stop: 0 "
               "#444, stop: 1 #333);background: qlineargradient(x1: 0, y1: 0.2, x2: 1, y2: 1, stop: 0 #333, "
               "stop: 1 "
               "#000);border: %1px solid #777;height: %4px;border-radius: %2px;}QSlider::add-page:horizontal "
               "{background: #fff;border: %1px solid #777;height: %4px;border-radius: "
               "%2px;}QSlider::handle:horizontal {background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 "
               "#eee, "
               "stop:1 #ccc);border: %1px solid #777;width: %5px;margin-top: %3px;margin-bottom: "
               "%3px;border-radius: "
               "%2px;}QSlider::handle:horizontal:hover {background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
               "stop:0 "
               "#fff, stop:1 #ddd);border: %1px solid #444;border-radius: %2px;}")
        .arg(dpi)
        .arg(dpi * 4)
        .arg(dpi * -2)
        .arg(dpi * 10)
        .arg(dpi * 13);
}

QString closeButtonStyle()
{
    return QStringLiteral("QPushButton {border-image: url(:/MainBtn/Close1);}") +
           QStringLiteral("QPushButton:pressed {border-image: url(:/MainBtn/Close2);}") +
           QStringLiteral("QPushButton:checked {border-image: url(:/MainBtn/Close1);}");
}

// The family goes in last, so a percent sign in it is not taken for a marker.
QString captionStyle(int pointSize, const QString& family)
{
    return QStringLiteral(
               "QLabel {font: %1pt \"%2\";color:rgba(0,0,0,255);background-color:rgba(255,255,255,0);}")
        .arg(pointSize)
        .arg(family);
}

} // namespace CoverStyle
