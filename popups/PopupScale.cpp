/*
 * Scales popup sizes by the DPI ratio and writes the style of a popup's background label.
 */
#include "popups/PopupScale.h"

namespace PopupScale
{

int px(int design, double ratio)
{
    return int(design * ratio);
}

QRect rect(const QRect& design, double ratio)
{
    // Position and size are truncated separately, so parts that touch in the design can end up a
    // pixel apart: at 1.5, x 3 with width 3 ends at 8, while x 6 starts at 9.
    return QRect(px(design.x(), ratio), px(design.y(), ratio), px(design.width(), ratio),
                 px(design.height(), ratio));
}

QString labelBarStyle(Panel panel, double ratio)
{
    switch (panel) {
    case Panel::Older:
        return QStringLiteral("background-color: rgba(255, 255, 255, 180);border-radius:%1;")
            .arg(QString::number(ratio * 10, 'g', 6));
    case Panel::Dark:
        return QStringLiteral("background-color: rgba(0, 0, 0, 178);border-radius:%1;")
            .arg(QString::number(ratio * 5, 'g', 6));
    case Panel::White:
        break;
    }
    return QStringLiteral("background-color: rgba(255, 255, 255, 255);border-radius:%1;")
        .arg(QString::number(ratio * 5, 'g', 6));
}

} // namespace PopupScale
