/*
 * Shows the pages as one horizontal strip of pictures and turns clicks into signals that carry a
 * page's creation stamp. Initialisation sets the scale and work folder, SetNotes stores the pages,
 * and NoteSetting then builds the items from both, so it must come last. A loading label covers
 * the whole widget until the items are built.
 */
#include "panels/pagelistani/PageListAniWidget.h"

#include <QDir>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace
{
// Holds the creation stamp on each item, so clicks identify a page by its stamp and not by its
// row.
constexpr int kCreateRole = Qt::UserRole + 1;
} // namespace

PageListAniWidget::PageListAniWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PageListAniWidget"));
    // A QWidget subclass needs this attribute to paint a style sheet background; the id selector
    // keeps that colour off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#PageListAniWidget {background-color: rgba(240,240,240,255);}"));
    m_list = new QListWidget(this);
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(false);
    m_list->setMovement(QListView::Static);
    m_loading = new QLabel(this);
    m_loading->setAlignment(Qt::AlignCenter);
    m_loading->hide();
    m_close = new QPushButton(QStringLiteral("X"), this);
    m_delete = new QPushButton(this);
    connect(m_close, &QPushButton::clicked, this, &PageListAniWidget::sig_close_ani);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        emit sig_change_note(item->data(kCreateRole).toString());
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        // Without a current item there is nothing to delete and no signal goes out.
        if (QListWidgetItem* item = m_list->currentItem())
            emit sig_DeleteItem(item->data(kCreateRole).toString(), true);
    });
}

void PageListAniWidget::InitPageListAniWidgetNew(double dpiRatio, const QString& workFolder,
                                                 const QVector<QString>*, const QVector<QString>* commonTexts,
                                                 const QVector<QString>*)
{
    m_ratio = dpiRatio;
    m_workFolder = workFolder;
    const double r = dpiRatio;
    resize(int(800 * r), int(200 * r));
    const int m = int(10 * r);
    // At ratio 1 the close button starts at x 754 and the delete button at 708, both 36 wide. The
    // list below them is 780x134 at (10, 56), which leaves a margin of 10 at the bottom.
    const int b = int(36 * r);
    m_close->setGeometry(width() - m - b, m, b, b);
    m_delete->setGeometry(width() - 2 * (m + b), m, b, b);
    m_delete->setText(QStringLiteral("-"));
    Q_UNUSED(commonTexts)
    m_list->setGeometry(m, 2 * m + b, width() - 2 * m, height() - 3 * m - b);
    m_list->setIconSize(QSize(int(160 * r), int(120 * r)));
    m_loading->setGeometry(rect());
    m_loading->setText(tr("Loading..."));
}

void PageListAniWidget::SetNotes(const QVector<NoteInfo>& notes, const QString& current)
{
    m_notes = notes;
    m_current = current;
}

void PageListAniWidget::NoteSetting()
{
    // Clearing deletes the old items, so the new ones start visible even after HideAllItems.
    m_list->clear();
    for (int i = 0; i < m_notes.size(); ++i) {
        const NoteInfo& n = m_notes.at(i);
        // A relative image path is resolved against the work folder; an absolute one is used
        // unchanged.
        const QString picture = QDir(m_workFolder).filePath(n.curr_image_path);
        auto* item = new QListWidgetItem(QIcon(picture), QString::number(i + 1), m_list);
        item->setData(kCreateRole, n.create_data);
        if (n.create_data == m_current)
            m_list->setCurrentItem(item);
    }
    ShowHide_Loading(false);
}

void PageListAniWidget::HideAllItems()
{
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setHidden(true);
}

void PageListAniWidget::ShowShadowEffect(bool on)
{
    if (!on) {
        // The widget owns its effect: passing null deletes the installed shadow, and setting a new
        // one replaces the old.
        setGraphicsEffect(nullptr);
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(15);
    shadow->setOffset(9, 9);
    shadow->setColor(QColor(63, 63, 63, 180));
    setGraphicsEffect(shadow);
}

void PageListAniWidget::ShowHide_Loading(bool on)
{
    m_loading->setVisible(on);
    if (on)
        m_loading->raise();
}

int PageListAniWidget::itemCount() const
{
    return m_list->count();
}

bool PageListAniWidget::isLoadingShown() const
{
    // Asks for the label's own hidden flag, because isVisible() would also be false while the list
    // itself is not on screen.
    return !m_loading->isHidden();
}
