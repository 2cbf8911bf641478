#include "popups/widgets/Note_EraseWidgetNew.h"
#include "ui_Note_EraseWidgetNew.h"

#include "popups/PopupScale.h"

#include <QDebug>

namespace
{
const QString kAll = QStringLiteral("EraserAll");
const QString kArea = QStringLiteral("AreaEraser");
const QString kFree = QStringLiteral("FreeEraser");
} // namespace

Note_EraseWidgetNew::Note_EraseWidgetNew(QWidget* parent) : ToolPopup(parent), ui(new Ui::Note_EraseWidgetNew)
{
    ui->setupUi(this);
    keepFormGeometry();
    watchHover(ui->Btn_EraseAll, kAll);
    watchHover(ui->Btn_EraseArea, kArea);
    watchHover(ui->Btn_EraseObject, kFree);
}

Note_EraseWidgetNew::~Note_EraseWidgetNew()
{
    delete ui;
}

void Note_EraseWidgetNew::InitWidget(double ratio, int nInstanceNum)
{
    m_nInstanceNum = nInstanceNum;
    m_ratio = ratio;
    m_nBtnWidth = m_nBtnHeight = PopupScale::px(40, ratio);
    const int b = m_nBtnWidth;
    const int m = PopupScale::px(5, ratio);
    if (m_nInstanceNum == kWindowModeInstance) {
        makeWindowModeWindow();
        const QRect design = formGeometry(this);
        setGeometry(PopupScale::px(design.x(), ratio), PopupScale::px(design.y(), ratio),
                    int(2 * b + ratio * 10), PopupScale::px(design.height(), ratio));
        ui->Btn_EraseArea->setGeometry(m, m, b, b);
        ui->Btn_EraseObject->setGeometry(m + b, m, b, b);
        ui->label_Bar->setGeometry(0, 0, width(), height());
        ui->Btn_EraseAll->hide();
    } else {
        applyFormGeometry(ratio);
    }
    ui->label_Bar->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::Dark, ratio));
    connect(ui->Btn_EraseAll, &QPushButton::clicked, this, &Note_EraseWidgetNew::OptEraseAll);
    connect(ui->Btn_EraseArea, &QPushButton::clicked, this, &Note_EraseWidgetNew::OptEraseArea);
    connect(ui->Btn_EraseObject, &QPushButton::clicked, this, &Note_EraseWidgetNew::OptEraseObject);
}

void Note_EraseWidgetNew::SetButtonDatas(const QVector<QString>& hints)
{
    InsertBtnImageInfo(kAll, QStringLiteral("Eraser"), kAll, hints.value(31));
    InsertBtnImageInfo(kArea, QStringLiteral("Eraser"), kArea, hints.value(33));
    InsertBtnImageInfo(kFree, QStringLiteral("Eraser"), kFree, hints.value(78));
    SetBtnStyle(ui->Btn_EraseAll, m_nBtnWidth, m_nBtnHeight, kAll, PopupButtonTable::Normal);
    SetBtnStyle(ui->Btn_EraseArea, m_nBtnWidth, m_nBtnHeight, kArea, PopupButtonTable::Normal);
    SetBtnStyle(ui->Btn_EraseObject, m_nBtnWidth, m_nBtnHeight, kFree, PopupButtonTable::Normal);
}

void Note_EraseWidgetNew::setEraseBtn_Checked(const QString& kind)
{
    ui->Btn_EraseArea->setChecked(kind == QLatin1String("ekAreaEraser"));
    ui->Btn_EraseObject->setChecked(kind == QLatin1String("ekFreeEraser"));
}

bool Note_EraseWidgetNew::EraseAreaChecked() const
{
    return ui->Btn_EraseArea->isChecked();
}

bool Note_EraseWidgetNew::EraseObjectChecked() const
{
    return ui->Btn_EraseObject->isChecked();
}

void Note_EraseWidgetNew::OptEraseAll()
{
    if (isVisible() && m_nInstanceNum != kWindowModeInstance)
        emit Signal_FunctionLog_Count(1009);
    emit Signal_setEraseKind(QStringLiteral("ekEraseAll"), m_nInstanceNum);
}

void Note_EraseWidgetNew::chooseEraser(bool area)
{
    const bool windowMode = m_nInstanceNum == kWindowModeInstance;
    if (isVisible())
        emit Signal_FunctionLog_Count(area ? (windowMode ? 107 : 1010) : (windowMode ? 108 : 1011));
    const QString kind = area ? QStringLiteral("ekAreaEraser") : QStringLiteral("ekFreeEraser");
    setEraseBtn_Checked(kind);
    SetBtnStyle(ui->Btn_EraseArea, m_nBtnWidth, m_nBtnHeight, kArea,
                area ? PopupButtonTable::Pressed : PopupButtonTable::Normal);
    SetBtnStyle(ui->Btn_EraseObject, m_nBtnWidth, m_nBtnHeight, kFree,
                area ? PopupButtonTable::Normal : PopupButtonTable::Pressed);
    emit Signal_setEraseKind(kind, m_nInstanceNum);
}

void Note_EraseWidgetNew::OptEraseArea()
{
    qDebug() << "call Note_EraseWidgetNew::OptEraseArea() | m_nInstanceNum : " << m_nInstanceNum;
    chooseEraser(true);
}

void Note_EraseWidgetNew::OptEraseObject()
{
    qDebug() << "call Note_EraseWidgetNew::OptEraseObject() | m_nInstanceNum : " << m_nInstanceNum;
    chooseEraser(false);
}
