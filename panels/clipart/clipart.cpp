/*
 * Browses a folder tree of pictures and reports the chosen one as a path. Selecting a folder in
 * the tree runs ShowFolder, which refills the list; a double click or a button then joins the
 * list's folder with the item's text and emits the result. The same join goes into the drag data,
 * so item texts must stay plain file names and the list's folder must match its items. InitWidget
 * places everything and builds the tree, and it may be called again with another folder.
 */
#include "panels/clipart/clipart.h"

#include <QDataStream>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>

namespace
{

const QStringList& pictureFilters()
{
    // QDir matches name filters without regard to case unless told otherwise, so these cover .PNG
    // as well.
    static const QStringList filters{"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif", "*.svg"};
    return filters;
}

// The first call has depth 0 and adds the folders directly below the top one; depth 4 still adds,
// so the tree reaches five levels below the top.
void addFolders(QTreeWidgetItem* parent, const QString& path, int depth)
{
    // Clip-art folders are shallow; a deep or looping tree is cut off.
    if (depth > 4)
        return;
    const QFileInfoList dirs =
        QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& d : dirs) {
        auto* item = new QTreeWidgetItem(parent, QStringList(d.fileName()));
        // The item's text is the bare folder name, so the full path travels in the user data,
        // where ShowFolder's callers read it.
        item->setData(0, Qt::UserRole, d.absoluteFilePath());
        addFolders(item, d.absoluteFilePath(), depth + 1);
    }
}

bool holdsPictures(const QString& path)
{
    return !QDir(path).entryList(pictureFilters(), QDir::Files | QDir::NoSymLinks).isEmpty();
}

// The first folder of the tree, top down, that holds a picture; null when
// none does.
QTreeWidgetItem* firstWithPictures(QTreeWidgetItem* item)
{
    if (holdsPictures(item->data(0, Qt::UserRole).toString()))
        return item;
    // Searches a whole branch before the next sibling, so a picture deep in the first folder comes
    // before one directly in the second.
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* found = firstWithPictures(item->child(i)))
            return found;
    return nullptr;
}

} // namespace

ClipartList::ClipartList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("notelist"));
    setViewMode(QListView::IconMode);
    setDragEnabled(true);
    setIconSize(QSize(64, 64));
    setResizeMode(QListView::Adjust);
}

QMimeData* ClipartList::dragData(const QListWidgetItem* item) const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // A reader must take the pixmap first and the path second, in the order they are streamed
    // here.
    out << item->icon().pixmap(iconSize()) << QStringLiteral("%1/%2").arg(m_folder, item->text());
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("listwidget"), data);
    return mime;
}

void ClipartList::startDrag(Qt::DropActions)
{
    QListWidgetItem* item = currentItem();
    if (!item)
        return;
    const QPixmap icon = item->icon().pixmap(iconSize());
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the mime data.
    drag->setMimeData(dragData(item));
    drag->setPixmap(icon);
    drag->setHotSpot(QPoint(icon.width() / 2, icon.height() / 2));
    // The base class may remove the dragged rows after a move. This override does not, so the
    // picture stays in the list.
    drag->exec(Qt::MoveAction);
}

clipart::clipart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClipartWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QWidget#ClipartWidget {background-color: white; border: 1px solid #909090;}"));
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_list = new ClipartList(this);
    m_insert = new QPushButton(this);
    m_background = new QPushButton(this);
    m_close = new QPushButton(QStringLiteral("X"), this);
    // The new current item can be null, for instance when the tree is emptied.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            ShowFolder(item->data(0, Qt::UserRole).toString());
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (!chosenPath().isEmpty())
            emit InsertImage(chosenPath());
    });
    connect(m_insert, &QPushButton::clicked, this, [this] {
        if (!chosenPath().isEmpty())
            emit InsertImage(chosenPath());
    });
    connect(m_background, &QPushButton::clicked, this, [this] {
        if (!chosenPath().isEmpty())
            emit InsertBackGroundImage(chosenPath());
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
}

void clipart::InitWidget(double dpiRatio, int cx, int cy, const QString& folder)
{
    m_ratio = dpiRatio;
    const double r = dpiRatio;
    const int w = int(600 * r);
    const int h = int(420 * r);
    // At ratio 1 the panel is 600 by 420 with margin 10 and buttons of 36. The list starts at x =
    // 20 + 170 = 190 and y = 56, is 420 - 40 - 72 = 308 high and ends at 364, which leaves one
    // margin above the lower buttons at 374.
    setGeometry(cx - w / 2, cy - h / 2, w, h);
    const int m = int(10 * r);
    const int button = int(36 * r);
    m_close->setGeometry(w - m - button, m, button, button);
    m_tree->setGeometry(m, m + button + m, int(170 * r), h - 3 * m - button);
    const int listX = 2 * m + int(170 * r);
    m_list->setGeometry(listX, m + button + m, w - listX - m, h - 4 * m - 2 * button);
    m_insert->setGeometry(listX, h - m - button, int(120 * r), button);
    m_background->setGeometry(listX + int(130 * r), h - m - button, int(120 * r), button);
    m_list->setIconSize(QSize(int(64 * r), int(64 * r)));

    m_root = folder;
    m_tree->clear();
    auto* top = new QTreeWidgetItem(m_tree, QStringList(QDir(folder).dirName()));
    top->setData(0, Qt::UserRole, QDir(folder).absolutePath());
    addFolders(top, folder, 0);
    m_tree->expandAll();
    // A set sorted into folders keeps none in its top one: open where the pictures are.
    QTreeWidgetItem* start = firstWithPictures(top);
    m_tree->setCurrentItem(start ? start : top);
    // Fills the list even if setCurrentItem changed nothing and so sent no signal.
    ShowFolder(m_tree->currentItem()->data(0, Qt::UserRole).toString());
}

void clipart::SetLangText(const QVector<QString>*, const QVector<QString>*)
{
    // The constructor leaves these two buttons without captions, so they stay blank until this
    // runs.
    m_insert->setText(tr("Insert"));
    m_background->setText(tr("Background"));
}

void clipart::ShowFolder(const QString& folder)
{
    m_list->clear();
    // chosenPath and dragData build paths from this folder, so it has to change together with the
    // items.
    m_list->setFolder(folder);
    const QFileInfoList files =
        QDir(folder).entryInfoList(pictureFilters(), QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& f : files)
        new QListWidgetItem(QIcon(f.absoluteFilePath()), f.fileName(), m_list);
}

// An empty result means that no item is current; the buttons then emit nothing.
QString clipart::chosenPath() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? QStringLiteral("%1/%2").arg(m_list->folder(), item->text()) : QString();
}
