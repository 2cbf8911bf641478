/*
 * Stores the picture names of a popup's buttons and builds resource paths or style sheets from
 * them. Rows are appended first, and both getters then go through find(), so a key inserted twice
 * keeps answering with its first row.
 */
#include "popups/PopupButtonTable.h"

void PopupButtonTable::InsertBtnImageInfo(const QString& key, const QString& folder, const QString& image,
                                          const QString& toolTip, const QString& extra)
{
    ButtonData row;
    row.name = key;
    row.folder = folder;
    row.imageNormal = image + QLatin1Char('1');
    row.imageHover = image + QLatin1Char('2');
    row.imagePressed = image + QLatin1Char('3');
    row.imageDisabled = m_generation == Newer ? image : QString();
    row.toolTip = toolTip;
    row.extra = extra;
    m_rows.append(row);
}

const ButtonData* PopupButtonTable::find(const QString& key) const
{
    // The result points into m_rows, so use it before another row is appended.
    for (const ButtonData& row : m_rows)
        if (row.name == key)
            return &row;
    return nullptr;
}

QString PopupButtonTable::GetBtnImagePath(const QString& key, int state, QString& toolTip) const
{
    const ButtonData* row = find(key);
    if (!row)
        return QString();
    // Written before the state is checked, so an unknown state returns an empty path but still
    // changes the caller's tooltip.
    toolTip = row->toolTip;
    const QString* image = nullptr;
    switch (state) {
    case Disabled:
        image = &row->imageDisabled;
        break;
    case Normal:
        image = &row->imageNormal;
        break;
    case Hover:
        image = &row->imageHover;
        break;
    case Pressed:
        image = &row->imagePressed;
        break;
    default:
        return QString();
    }
    return QStringLiteral(":/%1/%2").arg(row->folder, *image);
}

QString PopupButtonTable::GetBtnStyleSheet(const QString& key, QString& toolTip) const
{
    const ButtonData* row = find(key);
    if (!row)
        return QString();
    toolTip = row->toolTip;
    const auto rule = [row](const char* selector, const QString& image) {
        return QStringLiteral("%1 {border-image: url(:/%2/%3);}")
            .arg(QLatin1String(selector), row->folder, image);
    };
    // Rules of equal weight are settled by order, the last one winning. Checked therefore stands
    // after hover, so a checked button keeps its pressed picture under the mouse.
    return rule("QPushButton", row->imageNormal) + rule("QPushButton:hover", row->imageHover) +
           rule("QPushButton:pressed", row->imagePressed) + rule("QPushButton:checked", row->imagePressed);
}
