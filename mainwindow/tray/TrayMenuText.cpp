/*
 * Builds the tray menu's strings and entry order from plain values, without touching a menu or
 * keeping state.
 */
#include "mainwindow/tray/TrayMenuText.h"

namespace TrayMenuText
{

QString entry(const QString& text, bool shortcutUsed, const QString& shortcut)
{
    // Both texts go into one arg() call, so a percent sign and digit inside the entry's text are
    // not taken for a placeholder.
    const QString suffix = shortcutUsed ? QStringLiteral("(%1)").arg(shortcut) : QString();
    return QStringLiteral("%1%2").arg(text, suffix);
}

QString clock(qint64 ms)
{
    // Hours are not wrapped at 24. 3725000 ms gives 1, 62 % 60 = 2 and 3725 % 60 = 5, so 1:02:05.
    const qint64 h = ms / 3600000;
    const qint64 m = ms / 60000 % 60;
    const qint64 s = ms / 1000 % 60;
    return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

QString styleSheet(double dpiRatio)
{
    // Only the font size follows the ratio, 18px at 1.5; the widths and paddings stay fixed.
    return QStringLiteral(
               "QMenu {   padding: 5px;   margin: 0px;   min-width: 360px;   max-width: 500px;   border: 1px "
               "solid #000;   border-radius: 8px;   background-color: #ffffff;}QMenu::item {   padding: 10px "
               "20px;   margin: 0px;   font-size: %1px;   min-width: 360px;   max-width: 500px;}"
               "QMenu::item:selected {   background-color: #dddddd;}QMenu::item:hover {   background-color: "
               "#bbbbbb;   color: #ffffff;}")
        .arg(dpiRatio * 12, 0, 'g');
}

QVector<Item> layout(bool recording)
{
    if (recording)
        return {Show, Separator, Pause, Stop, Time, Separator, Panser, Separator, Setting, Close};
    return {Show, Separator, Start, Separator, Panser, Separator, Setting, Close};
}

} // namespace TrayMenuText
