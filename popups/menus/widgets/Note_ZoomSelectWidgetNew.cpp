#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "ui_Note_ZoomSelectWidgetNew.h"

#include "popups/PopupScale.h"
#include "popups/menus/ZoomFixCap.h"
#include "popups/menus/widgets/MenuResources.h"

namespace
{
struct ZoomRow {
    const char* kind;
    const char* image;
    int hint;
    int usage;
};
// In the order the popup registers its pictures and restyles its buttons.
const ZoomRow kRows[] = {{"ekZoomFix1", "Zoom100", 42, 1023}, {"ekZoomFix2", "Zoom200", 43, 1024},
                         {"ekZoomFix3", "Zoom300", 44, 1025}, {"ekZoomFix4", "Zoom400", 45, 1026},
                         {"ekZoomIn", "ZoomIn", 55, 1027},    {"ekZoomOut", "ZoomOut", 56, 1028},
                         {"ekZoomRect", "ZoomRect", 52, 1029}};
constexpr int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));
} // namespace

Note_ZoomSelectWidgetNew::Note_ZoomSelectWidgetNew(QWidget* parent)
    : ToolPopup(parent), ui(new Ui::Note_ZoomSelectWidgetNew)
{
    initPopupMenuResources();
    ui->setupUi(this);
    keepFormGeometry();
    for (int i = 0; i < kRowCount; ++i)
        watchHover(button(i), QString::fromLatin1(kRows[i].image));
}

Note_ZoomSelectWidgetNew::~Note_ZoomSelectWidgetNew()
{
    delete ui;
}

QPushButton* Note_ZoomSelectWidgetNew::button(int row) const
{
    QPushButton* const buttons[kRowCount] = {ui->Btn_ZoomFix1, ui->Btn_ZoomFix2, ui->Btn_ZoomFix3,
                                             ui->Btn_ZoomFix4, ui->Btn_ZoomIn,   ui->Btn_ZoomOut,
                                             ui->Btn_ZoomRect};
    return buttons[row];
}

void Note_ZoomSelectWidgetNew::InitWidget(double ratio)
{
    m_ratio = ratio;
    m_nBtnWidth = m_nBtnHeight = PopupScale::px(40, ratio);
    // The opener places the popup; only its size follows the ratio.
    const QPoint at = pos();
    applyFormGeometry(ratio);
    move(at);
    ui->label_Bar->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::Dark, ratio));
    connect(ui->Btn_ZoomFix1, &QPushButton::clicked, this, &Note_ZoomSelectWidgetNew::BtnZoomFix1);
    connect(ui->Btn_ZoomFix2, &QPushButton::clicked, this, &Note_ZoomSelectWidgetNew::BtnZoomFix2);
    connect(ui->Btn_ZoomFix3, &QPushButton::clicked, this, &Note_ZoomSelectWidgetNew::BtnZoomFix3);
    connect(ui->Btn_ZoomFix4, &QPushButton::clicked, this, &Note_ZoomSelectWidgetNew::BtnZoomFix4);
    connect(ui->Btn_ZoomIn, &QPushButton::clicked, this, &Note_ZoomSelectWidgetNew::BtnZoomIn);
    connect(ui->Btn_ZoomOut, &QPushButton::clicked, this, &Note_ZoomSelectWidgetNew::BtnZoomOut);
    connect(ui->Btn_ZoomRect, &QPushButton::clicked, this, &Note_ZoomSelectWidgetNew::BtnZoomRect);
}

void Note_ZoomSelectWidgetNew::SetButtonDatas(const QVector<QString>& hints)
{
    // The frame's table cannot be emptied, so the rows are added at the first
    // opening; later openings paint the same pictures again.
    if (buttonTable().rows().isEmpty())
        for (const ZoomRow& row : kRows)
            InsertBtnImageInfo(QString::fromLatin1(row.image), QStringLiteral("Zoom"),
                               QString::fromLatin1(row.image), hints.value(row.hint));
    for (int i = 0; i < kRowCount; ++i)
        SetBtnStyle(button(i), m_nBtnWidth, m_nBtnHeight, QString::fromLatin1(kRows[i].image),
                    PopupButtonTable::Normal);
}

void Note_ZoomSelectWidgetNew::setZoomFixEnable(int level)
{
    const ZoomFixCap::Enabled e = ZoomFixCap::enabledFor(level);
    ui->Btn_ZoomFix2->setEnabled(e.fix2);
    ui->Btn_ZoomFix3->setEnabled(e.fix3);
    ui->Btn_ZoomFix4->setEnabled(e.fix4);
}

void Note_ZoomSelectWidgetNew::choose(int row)
{
    if (isVisible())
        emit Signal_FunctionLog_Count(kRows[row].usage);
    emit Signal_setZoomKind(QString::fromLatin1(kRows[row].kind), true);
}

void Note_ZoomSelectWidgetNew::BtnZoomFix1()
{
    choose(0);
}

void Note_ZoomSelectWidgetNew::BtnZoomFix2()
{
    choose(1);
}

void Note_ZoomSelectWidgetNew::BtnZoomFix3()
{
    choose(2);
}

void Note_ZoomSelectWidgetNew::BtnZoomFix4()
{
    choose(3);
}

void Note_ZoomSelectWidgetNew::BtnZoomIn()
{
    choose(4);
}

void Note_ZoomSelectWidgetNew::BtnZoomOut()
{
    choose(5);
}

void Note_ZoomSelectWidgetNew::BtnZoomRect()
{
    choose(6);
}
