#pragma once

#include <QString>
#include <QVector>

#include <functional>

// One row of a button table: the key it is found by, the resource folder of its
// pictures, one picture per state, its tooltip and one free field.
struct ButtonData {
    QString name;
    QString folder;
    QString imageNormal;
    QString imageHover;
    QString imagePressed;
    QString imageDisabled;
    QString toolTip;
    QString extra;
};

using ButtonTable = QVector<ButtonData>;

namespace ButtonSkins
{

// Appends one row; the state pictures are the image base followed by 1, 2 and 3,
// and `extra` (the main window's disabled picture) is the base plus the suffix.
void insertRow(ButtonTable& table, const QString& key, const QString& folder, const QString& image,
               const QString& toolTip, const QString& suffix = QString());

// The style sheet of the first row named `key`, its tooltip copied to `toolTip`.
// An empty string, with `toolTip` untouched, when no row has that key.
QString styleSheet(const ButtonTable& table, const QString& key, QString& toolTip);

// Text of a language group by key ("Hint", 936).
using TextLookup = std::function<QString(const QString& group, int key)>;

// The 92 rows of the main window's own table.
void fillMainTable(ButtonTable& table, const TextLookup& text);

} // namespace ButtonSkins
