#pragma once

#include <QString>
#include <QVector>

// Texts and layouts of the tray icon's menu in window mode.
namespace TrayMenuText
{

// "%1%2": the entry's text followed directly by "(shortcut)" when the
// shortcut is in use.
QString entry(const QString& text, bool shortcutUsed, const QString& shortcut);

// A recording time in milliseconds as "h:mm:ss", hours without a leading zero.
QString clock(qint64 ms);

// The menu's style sheet at a DPI ratio.
QString styleSheet(double dpiRatio);

enum Item { Show, Separator, Start, Pause, Stop, Time, Panser, Setting, Close };

// The entries of the menu, in order, while a screen recording runs or not.
QVector<Item> layout(bool recording);

} // namespace TrayMenuText
