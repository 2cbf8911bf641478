#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

// One row of the page list: thumbnail URL, page number, marks.
struct NoteItem {
    QString path;             // "file:///" URL of the thumbnail
    QString name;             // 1-based page position as text
    bool selected = false;    // marked for deletion
    bool curSelected = false; // the current page
};

// The rows the page list's QML page shows. Every change is reported as a
// dataChanged of that one row with an empty role list.
class NoteModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { PathRole = Qt::UserRole + 1, NameRole, SelectedRole, CurSelectedRole };

    explicit NoteModel(QObject* parent = nullptr);
    ~NoteModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return m_items.size(); }
    const NoteItem* item(int row) const;
    void append(const QString& path, const QString& name, bool current);
    void clear();
    void setSelected(int row, bool selected);
    void setCurSelected(int row, bool current);
    void setName(int row, const QString& name);
    // Re-sends a row unchanged (the page redraws it).
    void notify(int row);
    // The first row showing this page number, -1 when none.
    int rowOfName(const QString& name) const;
    bool removeRowAt(int row);
    // Moves the row at src to dst (the index it has afterwards).
    bool moveRowTo(int src, int dst);

private:
    bool valid(int row) const { return row >= 0 && row < m_items.size(); }
    QList<NoteItem*> m_items;
};
