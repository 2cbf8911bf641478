#include "popups/record/Note_RecordSelectWidgetNew.h"

#include "popups/PopupScale.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QThread>

static void initRecordPopupResources()
{
    Q_INIT_RESOURCE(popup_record);
}

namespace
{
const char* const kKeys[3] = {"Video", "Audio", "Screen"};
}

Note_RecordSelectWidgetNew::Note_RecordSelectWidgetNew(QWidget* parent) : ToolPopup(parent)
{
    static const bool resources = (initRecordPopupResources(), true);
    Q_UNUSED(resources)
    setObjectName(QStringLiteral("Note_RecordSelectWidgetNew"));
    resize(130, 50);
    label_Bar = new QLabel(this);
    label_Bar->setObjectName(QStringLiteral("label_Bar"));
    label_Bar->setGeometry(0, 0, 130, 50);
    label_Bar->setFocusPolicy(Qt::NoFocus);
    label_Bar->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 178);\nborder-radius: 5px;"));
    const char* const names[3] = {"Btn_CamRecord", "Btn_MicRecord", "Btn_ScreenRecord"};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QPushButton(this);
        m_buttons[i]->setObjectName(QLatin1String(names[i]));
        m_buttons[i]->setGeometry(5 + 40 * i, 5, 40, 40);
        // Rows of our own, so the buttons show the record pictures.
        InsertBtnImageInfo(QLatin1String(kKeys[i]), QStringLiteral("Record"), QLatin1String(kKeys[i]),
                           QString());
        watchHover(m_buttons[i], QLatin1String(kKeys[i]));
    }
    keepFormGeometry();
}

void Note_RecordSelectWidgetNew::InitWidget(double ratio)
{
    m_ratio = ratio;
    m_nBtnWidth = m_nBtnHeight = PopupScale::px(40, ratio);
    applyFormGeometry(ratio);
    label_Bar->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::Dark, ratio));
    connect(m_buttons[0], &QPushButton::clicked, this, &Note_RecordSelectWidgetNew::BtnCamRecord);
    connect(m_buttons[1], &QPushButton::clicked, this, &Note_RecordSelectWidgetNew::BtnMicRecord);
    connect(m_buttons[2], &QPushButton::clicked, this, &Note_RecordSelectWidgetNew::BtnScreenRecord);
    SetEnableBtn(true, true, true);
}

void Note_RecordSelectWidgetNew::SetEnableBtn(bool camera, bool microphone, bool screen)
{
    const bool on[3] = {camera, microphone, screen};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i]->setEnabled(on[i]);
        SetBtnStyle(m_buttons[i], m_nBtnWidth, m_nBtnHeight, QLatin1String(kKeys[i]),
                    on[i] ? PopupButtonTable::Normal : PopupButtonTable::Disabled);
    }
}

QPushButton* Note_RecordSelectWidgetNew::button(int kind) const
{
    return kind >= 0 && kind < 3 ? m_buttons[kind] : nullptr;
}

bool Note_RecordSelectWidgetNew::keepsPressedImage(const QPushButton* button) const
{
    // A disabled button keeps its plain picture under the pointer.
    return !button->isEnabled();
}

void Note_RecordSelectWidgetNew::RunRecordAction(int kind, int usageCode, bool countAlways)
{
    if (countAlways || isVisible())
        emit Signal_FunctionLog_Count(usageCode);
    hide();
    // The screen repaints without the popup before anything is recorded.
    for (int i = 0; i < 5; ++i) {
        QThread::msleep(10);
        QCoreApplication::processEvents();
    }
    emit Signal_RecStartWithCountDown(kind);
}

void Note_RecordSelectWidgetNew::BtnCamRecord()
{
    qDebug() << "call Note_RecordSelectWidgetNew::BtnCamRecord()";
    RunRecordAction(0, 1037, false);
}

void Note_RecordSelectWidgetNew::BtnMicRecord()
{
    qDebug() << "call Note_RecordSelectWidgetNew::BtnMicRecord()";
    RunRecordAction(1, 1038, false);
}

void Note_RecordSelectWidgetNew::BtnScreenRecord()
{
    qDebug() << "call Note_RecordSelectWidgetNew::BtnScreenRecord()";
    RunRecordAction(2, 1039, true);
}
