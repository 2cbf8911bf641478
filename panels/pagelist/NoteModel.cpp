/*
 * Keeps the page list's rows as heap items behind a Qt list model, so the QML page can read them
 * by role name. The model owns the items: append makes them, and removeRowAt, clear or the
 * destructor deletes them. Row numbers are checked before use, so one out of range changes nothing
 * and reads as null or an empty variant. Adding, removing, moving and clearing go between Qt's
 * begin and end calls, which keep attached views in step.
 */
#include "panels/pagelist/NoteModel.h"

NoteModel::NoteModel(QObject* parent) : QAbstractListModel(parent) {}

NoteModel::~NoteModel()
{
    qDeleteAll(m_items);
}

int NoteModel::rowCount(const QModelIndex&) const
{
    return m_items.size();
}

QVariant NoteModel::data(const QModelIndex& index, int role) const
{
    if (!valid(index.row()))
        return QVariant();
    const NoteItem* it = m_items.at(index.row());
    switch (role) {
    case PathRole:
        return it->path;
    case NameRole:
        return it->name;
    case SelectedRole:
        return it->selected;
    case CurSelectedRole:
        return it->curSelected;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> NoteModel::roleNames() const
{
    return {
        {PathRole, "path"}, {NameRole, "name"}, {SelectedRole, "selected"}, {CurSelectedRole, "curSelected"}};
}

const NoteItem* NoteModel::item(int row) const
{
    return valid(row) ? m_items.at(row) : nullptr;
}

void NoteModel::append(const QString& path, const QString& name, bool current)
{
    const int row = m_items.size();
    beginInsertRows(QModelIndex(), row, row);
    auto* it = new NoteItem;
    it->path = path;
    it->name = name;
    it->curSelected = current;
    m_items.append(it);
    endInsertRows();
}

void NoteModel::clear()
{
    beginResetModel();
    qDeleteAll(m_items);
    m_items.clear();
    endResetModel();
}

void NoteModel::notify(int row)
{
    // An empty role list tells views that any role may have changed.
    if (valid(row))
        emit dataChanged(index(row), index(row), {});
}

void NoteModel::setSelected(int row, bool selected)
{
    if (!valid(row))
        return;
    m_items[row]->selected = selected;
    notify(row);
}

void NoteModel::setCurSelected(int row, bool current)
{
    if (!valid(row))
        return;
    m_items[row]->curSelected = current;
    notify(row);
}

void NoteModel::setName(int row, const QString& name)
{
    if (!valid(row))
        return;
    m_items[row]->name = name;
    notify(row);
}

// A -1 from here can go straight to removeRowAt, which refuses it.
int NoteModel::rowOfName(const QString& name) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->name == name)
            return i;
    return -1;
}

bool NoteModel::removeRowAt(int row)
{
    if (!valid(row))
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    delete m_items.takeAt(row);
    endRemoveRows();
    return true;
}

bool NoteModel::moveRowTo(int src, int dst)
{
    // Moving row 1 to 3 passes 4 as Qt's destination, since the row still counts at its old place;
    // moving 3 to 1 passes 1.
    if (!valid(src) || !valid(dst) || src == dst)
        return false;
    // The model API names the row the item goes in front of.
    if (!beginMoveRows(QModelIndex(), src, src, QModelIndex(), src < dst ? dst + 1 : dst))
        return false;
    m_items.move(src, dst);
    endMoveRows();
    return true;
}
