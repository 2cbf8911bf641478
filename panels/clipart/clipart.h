#pragma once

#include <QListWidget>
#include <QString>
#include <QVector>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

// The picture list of the clip-art browser. A picture dragged out of it
// carries, in the "listwidget" format, its icon and "folder/name".
class ClipartList : public QListWidget
{
    Q_OBJECT

public:
    explicit ClipartList(QWidget* parent = nullptr);

    void setFolder(const QString& folder) { m_folder = folder; }
    const QString& folder() const { return m_folder; }
    // The drag payload of one item.
    QMimeData* dragData(const QListWidgetItem* item) const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QString m_folder;
};

// The clip-art browser: the folders below the clip-art folder, the pictures
// of the chosen one, and buttons that put the chosen picture on the page or
// behind it.
class clipart : public QWidget
{
    Q_OBJECT

public:
    explicit clipart(QWidget* parent = nullptr);

    // Centred on (cx, cy); lists the clip-art folder and opens on the first
    // of its folders that holds pictures.
    void InitWidget(double dpiRatio, int cx, int cy, const QString& folder);
    void SetLangText(const QVector<QString>* commonTexts, const QVector<QString>* clipartTexts);
    // Fills the picture list with the pictures of one folder.
    void ShowFolder(const QString& folder);
    ClipartList* pictureList() const { return m_list; }

signals:
    void InsertImage(QString path);
    void InsertBackGroundImage(QString path);

private:
    QString chosenPath() const;

    double m_ratio = 1.0;
    QString m_root;
    QTreeWidget* m_tree = nullptr;
    ClipartList* m_list = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_background = nullptr;
    QPushButton* m_close = nullptr;
};
