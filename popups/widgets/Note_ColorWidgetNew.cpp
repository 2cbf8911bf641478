#include "popups/widgets/Note_ColorWidgetNew.h"
#include "ui_Note_ColorWidgetNew.h"

#include "popups/PenColorTable.h"
#include "popups/PopupScale.h"

#include <QDebug>

Note_ColorWidgetNew::Note_ColorWidgetNew(QWidget* parent) : ToolPopup(parent), ui(new Ui::Note_ColorWidgetNew)
{
    ui->setupUi(this);
    keepFormGeometry();
    QPushButton* const buttons[PenColorTable::kCount] = {
        ui->Btn_SubColor1,  ui->Btn_SubColor2,  ui->Btn_SubColor3,  ui->Btn_SubColor4,  ui->Btn_SubColor5,
        ui->Btn_SubColor6,  ui->Btn_SubColor7,  ui->Btn_SubColor8,  ui->Btn_SubColor9,  ui->Btn_SubColor10,
        ui->Btn_SubColor11, ui->Btn_SubColor12, ui->Btn_SubColor13, ui->Btn_SubColor14, ui->Btn_SubColor15};
    for (int i = 0; i < PenColorTable::kCount; ++i) {
        m_buttons[i] = buttons[i];
        watchHover(buttons[i], PenColorTable::key(i));
    }
}

Note_ColorWidgetNew::~Note_ColorWidgetNew()
{
    delete ui;
}

void Note_ColorWidgetNew::InitWidget(double ratio, int nInstanceNum)
{
    m_nInstanceNum = nInstanceNum;
    m_ratio = ratio;
    m_nBtnWidth = m_nBtnHeight = PopupScale::px(40, ratio);
    if (m_nInstanceNum == kWindowModeInstance)
        makeWindowModeWindow();
    applyFormGeometry(ratio);
    ui->label_Bar->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::White, ratio));

    using Slot = void (Note_ColorWidgetNew::*)();
    static const Slot handlers[PenColorTable::kCount] = {
        &Note_ColorWidgetNew::OptColor1,  &Note_ColorWidgetNew::OptColor2,  &Note_ColorWidgetNew::OptColor3,
        &Note_ColorWidgetNew::OptColor4,  &Note_ColorWidgetNew::OptColor5,  &Note_ColorWidgetNew::OptColor6,
        &Note_ColorWidgetNew::OptColor7,  &Note_ColorWidgetNew::OptColor8,  &Note_ColorWidgetNew::OptColor9,
        &Note_ColorWidgetNew::OptColor10, &Note_ColorWidgetNew::OptColor11, &Note_ColorWidgetNew::OptColor12,
        &Note_ColorWidgetNew::OptColor13, &Note_ColorWidgetNew::OptColor14, &Note_ColorWidgetNew::OptColor15};
    for (int i = 0; i < PenColorTable::kCount; ++i)
        connect(m_buttons[i], &QPushButton::clicked, this, handlers[i]);
}

void Note_ColorWidgetNew::SetButtonDatas(const QVector<QString>&)
{
    for (int i = 0; i < PenColorTable::kCount; ++i)
        InsertBtnImageInfo(PenColorTable::key(i), QStringLiteral("Color"), PenColorTable::key(i), QString());
    for (int i = 0; i < PenColorTable::kCount; ++i)
        SetBtnStyle(m_buttons[i], m_nBtnWidth, m_nBtnHeight, PenColorTable::key(i), PopupButtonTable::Normal);
}

void Note_ColorWidgetNew::SetBtnImageChecked(int colorIdx)
{
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setChecked(false);
    for (int i = 0; i < PenColorTable::kCount; ++i)
        SetBtnStyle(m_buttons[i], m_nBtnWidth, m_nBtnHeight, PenColorTable::key(i), PopupButtonTable::Normal);
    if (!PenColorTable::isValid(colorIdx))
        return;
    m_buttons[colorIdx]->setChecked(true);
    SetBtnStyle(m_buttons[colorIdx], m_nBtnWidth, m_nBtnHeight, PenColorTable::key(colorIdx),
                PopupButtonTable::Pressed);
}

void Note_ColorWidgetNew::SetBtnChecked(int colorIdx)
{
    SetBtnImageChecked(colorIdx);
}

int Note_ColorWidgetNew::CheckedColorIdx() const
{
    for (int i = 0; i < PenColorTable::kCount; ++i)
        if (m_buttons[i]->isChecked())
            return i;
    return -1;
}

QPushButton* Note_ColorWidgetNew::colorButton(int colorIdx) const
{
    return PenColorTable::isValid(colorIdx) ? m_buttons[colorIdx] : nullptr;
}

void Note_ColorWidgetNew::choose(int colorIdx)
{
    SetBtnImageChecked(colorIdx);
    emit Signal_setColor(colorIdx);
    if (colorIdx == 0)
        qDebug() << "m_nInstanceNum :" << m_nInstanceNum;
    if (m_nInstanceNum == kWindowModeInstance) {
        emit Signal_WindowModeColorSet();
        emit Signal_WindowModeColorLog();
    }
}

void Note_ColorWidgetNew::OptColor1()
{
    choose(0);
}
void Note_ColorWidgetNew::OptColor2()
{
    choose(1);
}
void Note_ColorWidgetNew::OptColor3()
{
    choose(2);
}
void Note_ColorWidgetNew::OptColor4()
{
    choose(3);
}
void Note_ColorWidgetNew::OptColor5()
{
    choose(4);
}
void Note_ColorWidgetNew::OptColor6()
{
    choose(5);
}
void Note_ColorWidgetNew::OptColor7()
{
    choose(6);
}
void Note_ColorWidgetNew::OptColor8()
{
    choose(7);
}
void Note_ColorWidgetNew::OptColor9()
{
    choose(8);
}
void Note_ColorWidgetNew::OptColor10()
{
    choose(9);
}
void Note_ColorWidgetNew::OptColor11()
{
    choose(10);
}
void Note_ColorWidgetNew::OptColor12()
{
    choose(11);
}
void Note_ColorWidgetNew::OptColor13()
{
    choose(12);
}
void Note_ColorWidgetNew::OptColor14()
{
    choose(13);
}
void Note_ColorWidgetNew::OptColor15()
{
    choose(14);
}
