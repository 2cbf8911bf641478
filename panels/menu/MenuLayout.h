#pragma once

// The side menu's entries and where they go, without any widget: the tables
// the menu widget is built from.

#include "core/brand/Brand.h"
#include "core/language/LanguageTexts.h"

#include <QString>
#include <QStringList>
#include <QVector>

class MenuLayout
{
public:
    struct Entry {
        QString button;  // form object
        QString image;   // ":/MainMenu/..."
        LangGroup group; // caption
        int key;
        QString checkKey; // SetCheckedItem key; empty for plain entries
    };
    // The twelve shown entries, top to bottom.
    static const QVector<Entry>& entries();
    // Entries styled as opening a sub-panel (arrow at the right, checkable);
    // the hidden upload entry among them.
    static const QStringList& subPanelButtons();

    // One entry or separator of the list and its top edge in scroll-content
    // pixels; every row is computed in doubles and truncated once.
    struct Row {
        QString object;
        int top;
    };
    static QVector<Row> rows(double ratio);
    static int entryHeight(double ratio) { return int(40 * ratio); }
    // Top of the scroll area below the title.
    static int scrollTop(double ratio) { return int(57 * ratio + 18 * ratio); }
    // Height of the scroll contents: bottom of the last entry plus 20.
    static int contentsHeight(double ratio);

    // Entries disabled while a recording runs, in the order they are locked.
    static QStringList recordingLocked(brand::Code code);
    // Edge of the square window-mode icon.
    static int windowModeIconSize(double ratio, brand::Code code);

    // Check state of every checkable entry after SetCheckedItem(key).
    static bool checkedFor(const QString& entryKey, const QString& key)
    {
        return !entryKey.isEmpty() && entryKey == key;
    }
};
