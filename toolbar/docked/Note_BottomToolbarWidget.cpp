#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "ui_Note_BottomToolbarWidget.h"

#include "core/util/iUtil.h"
#include "toolbar/BarButtonTable.h"
#include "toolbar/docked/DockedButtonTable.h"
#include "toolbar/docked/DockedLayout.h"

#include <QDebug>
#include <QEvent>
#include <QIcon>
#include <QImageReader>

Note_BottomToolbarWidget::Note_BottomToolbarWidget(QWidget* parent)
    : QWidget(parent), ui(new Ui::Note_BottomToolbarWidget)
{
    ui->setupUi(this);
    // A press on the bar never draws on the page below it.
    setAttribute(Qt::WA_NoMousePropagation);
    for (QPushButton* b : {ui->Btn_Prev, ui->Btn_Next, ui->Btn_PageList, ui->Btn_AddPage}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAttribute(Qt::WA_Hover);
        b->installEventFilter(this);
    }
}

Note_BottomToolbarWidget::~Note_BottomToolbarWidget()
{
    delete ui;
}

QAbstractButton* Note_BottomToolbarWidget::PrevButton() const
{
    return ui->Btn_Prev;
}
QAbstractButton* Note_BottomToolbarWidget::NextButton() const
{
    return ui->Btn_Next;
}
QAbstractButton* Note_BottomToolbarWidget::PageListButton() const
{
    return ui->Btn_PageList;
}
QAbstractButton* Note_BottomToolbarWidget::AddPageButton() const
{
    return ui->Btn_AddPage;
}
QWidget* Note_BottomToolbarWidget::PageInfoLabel() const
{
    return ui->label_PageInfo;
}

void Note_BottomToolbarWidget::InitWidget(double ratio)
{
    m_ratio = ratio;
    using W = Note_BottomToolbarWidget;
    connect(ui->Btn_Prev, &QPushButton::clicked, this, &W::OptPrev);
    connect(ui->Btn_Next, &QPushButton::clicked, this, &W::OptNext);
    connect(ui->Btn_PageList, &QPushButton::clicked, this, &W::OptPageList);
    connect(ui->Btn_AddPage, &QPushButton::clicked, this, &W::OptAddPage);

    QFont labelFont = font();
    labelFont.setWeight(QFont::Bold);
    labelFont.setPointSize(14);
    ui->label_PageInfo->setFont(labelFont);
    ui->label_PageInfo->setStyleSheet(
        QStringLiteral("QLabel {border-style: solid;border-width: 1px;border-color: rgba(0,0,0,0);color: "
                       "rgba(238,251,207,255);background-color:rgba(255,255,255,0);}"));
    ui->label_PageInfo->setAlignment(Qt::AlignCenter);
    SetSimpleMode(false);
}

void Note_BottomToolbarWidget::SetButtonDatas(const QVector<QString>& hint)
{
    BarButtons::FillPageBarTable(m_vecBtnData, hint);
    const int w = m_nBtnWidth, h = m_nBtnHeight;
    SetBtnStyle(ui->Btn_Prev, w, h, QStringLiteral("PrevPage"), BarButtons::Normal);
    m_sNextKey = QStringLiteral("QuickAddPage");
    SetBtnStyle(ui->Btn_Next, w, h, m_sNextKey, BarButtons::Normal);
    SetBtnStyle(ui->Btn_PageList, w, h, QStringLiteral("PageList"), BarButtons::Normal);
    SetBtnStyle(ui->Btn_AddPage, w, h, QStringLiteral("AddPage"), BarButtons::Normal);
}

void Note_BottomToolbarWidget::SetSimpleMode(bool simple)
{
    qDebug() << "call Note_BottomToolbarWidget::SetSimpleMode | is_simple : " << simple;
    m_bSimple = simple;
    const DockedLayout::PageBar p = DockedLayout::PageBarLayout(m_ratio, simple);
    m_nBtnWidth = p.button;
    m_nBtnHeight = p.button;
    const QRect bar(QPoint(0, 0), p.barSize);
    setGeometry(QRect(pos(), p.barSize));
    ui->label_Bar->setGeometry(bar);
    const std::pair<QWidget*, QRect> items[] = {{ui->Btn_Prev, p.prev},
                                                {ui->label_PageInfo, p.pageInfo},
                                                {ui->Btn_Next, p.next},
                                                {ui->Btn_PageList, p.pageList},
                                                {ui->Btn_AddPage, p.addPage}};
    for (const auto& item : items) {
        if (!item.second.isEmpty())
            item.first->setGeometry(item.second);
        item.first->setVisible(!item.second.isEmpty());
    }
}

void Note_BottomToolbarWidget::SetPageInfo(const QString& text)
{
    ui->label_PageInfo->setText(text);
}

void Note_BottomToolbarWidget::SetBtnChanged(const QString& key)
{
    m_sNextKey = key;
    SetBtnStyle(ui->Btn_Next, m_nBtnWidth, m_nBtnHeight, m_sNextKey, BarButtons::Normal);
}

void Note_BottomToolbarWidget::SetBtnPrevDisable(bool disable)
{
    if (disable) {
        ui->Btn_Prev->setEnabled(false);
        SetBtnStyle(ui->Btn_Prev, m_nBtnWidth, m_nBtnHeight, QStringLiteral("PrevPage"),
                    BarButtons::Disabled);
        return;
    }
    if (ui->Btn_Prev->isEnabled())
        return;
    ui->Btn_Prev->setEnabled(true);
    SetBtnStyle(ui->Btn_Prev, m_nBtnWidth, m_nBtnHeight, QStringLiteral("PrevPage"), BarButtons::Normal);
}

QRect Note_BottomToolbarWidget::GetPageListBtnRect() const
{
    return ui->Btn_PageList->geometry();
}

void Note_BottomToolbarWidget::InsertBtnData(const QString& key, const QString& folder, const QString& base,
                                             const QString& toolTip, const QString& suffix)
{
    BarButtons::InsertBtnData(m_vecBtnData, key, folder, base, toolTip, suffix);
}

QString Note_BottomToolbarWidget::GetBtnImagePath(const QString& key, int state, QString& toolTip) const
{
    return BarButtons::GetBtnImagePath(m_vecBtnData, key, state, toolTip);
}

// The plain variant of the popups: always the transparent style, the picture
// rendered at the size passed; no size marker applies here.
void Note_BottomToolbarWidget::SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key,
                                           int state)
{
    QString toolTip;
    const QString path = GetBtnImagePath(key, state, toolTip);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: transparent; border: none; border-radius: 0px; }"));
    const QSize size(width, height);
    QPixmap pixmap = iUtil::GetSvgPixmap(path, size, QPoint(0, 0), size);
    if (pixmap.isNull() && !path.isEmpty()) {
        // The main window's picture set holds raster pictures under these names.
        QImageReader reader(path);
        reader.setScaledSize(size);
        const QImage image = reader.read();
        if (!image.isNull())
            pixmap = QPixmap::fromImage(image);
    }
    button->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
    button->setIconSize(size);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
}

void Note_BottomToolbarWidget::OptPrev()
{
    qDebug() << "call Note_BottomToolbarWidget::OptPrev()";
    emit Signal_Prev();
}

void Note_BottomToolbarWidget::OptNext()
{
    qDebug() << "call Note_BottomToolbarWidget::OptNext()";
    emit Signal_Next();
}

void Note_BottomToolbarWidget::OptPageList()
{
    emit Signal_PageList();
}

void Note_BottomToolbarWidget::OptAddPage()
{
    qDebug() << "call Note_BottomToolbarWidget::OptAddPage()";
    emit Signal_AddPage(ui->Btn_AddPage->x() + x(), ui->Btn_AddPage->y() + y());
}

bool Note_BottomToolbarWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::HoverEnter || t == QEvent::HoverLeave) {
        const int state = t == QEvent::HoverEnter ? BarButtons::Hover : BarButtons::Normal;
        const std::pair<QAbstractButton*, QString> keys[] = {{ui->Btn_Prev, QStringLiteral("PrevPage")},
                                                             {ui->Btn_Next, m_sNextKey},
                                                             {ui->Btn_PageList, QStringLiteral("PageList")},
                                                             {ui->Btn_AddPage, QStringLiteral("AddPage")}};
        for (const auto& k : keys) {
            if (watched != k.first)
                continue;
            // A disabled previous-page button keeps its disabled picture.
            if (k.first != ui->Btn_Prev || ui->Btn_Prev->isEnabled())
                SetBtnStyle(k.first, m_nBtnWidth, m_nBtnHeight, k.second, state);
        }
    }
    return QWidget::eventFilter(watched, event);
}
