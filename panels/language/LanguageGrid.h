#pragma once

// The language panel's table and grid, without any widget.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class LanguageGrid
{
public:
    static constexpr int kCount = 25;
    // Codes in table order: the index is the settings' language number.
    static const QStringList& codes();
    static QString buttonName(int index) { return QStringLiteral("Btn_") + codes().value(index); }
    // "LangIndex.lng" key of a language: its index + 1.
    static QString indexKey(int index) { return QString::number(index + 1); }

    struct Grid {
        int columns = 0;
        int rows = 0;
        int remainder = 0;
        QVector<QRect> cells; // one per language, scroll-content pixels
    };
    static Grid grid(double ratio, int width);
    static int scrollTop(double ratio) { return int(57 * ratio + 30 * ratio); }
};
