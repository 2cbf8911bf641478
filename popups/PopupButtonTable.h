#pragma once

#include "mainwindow/buttons/ButtonData.h"

#include <QString>

// The picture table of one tool popup: one row per button, appended once and
// looked up by key (first match). The newer popups ask for a state's SVG path,
// the older ones for a border-image style sheet.
class PopupButtonTable
{
public:
    enum State { Disabled = 0, Normal = 1, Hover = 2, Pressed = 3 };
    enum Generation { Older, Newer };

    explicit PopupButtonTable(Generation generation = Newer) : m_generation(generation) {}

    // Normal, hover and pressed pictures are image + "1", "2", "3"; the disabled
    // picture is the bare image in the newer generation and empty in the older.
    void InsertBtnImageInfo(const QString& key, const QString& folder, const QString& image,
                            const QString& toolTip, const QString& extra = QString());

    // ":/folder/picture" of the key's row for a state; empty for an unknown key
    // or state. The row's tooltip is copied out only when a row matched.
    QString GetBtnImagePath(const QString& key, int state, QString& toolTip) const;

    // The four border-image rules (normal, hover, pressed, checked) of the
    // key's row; empty for an unknown key.
    QString GetBtnStyleSheet(const QString& key, QString& toolTip) const;

    const ButtonData* find(const QString& key) const;
    const ButtonTable& rows() const { return m_rows; }

private:
    Generation m_generation;
    ButtonTable m_rows;
};
