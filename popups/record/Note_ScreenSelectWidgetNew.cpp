#include "popups/record/Note_ScreenSelectWidgetNew.h"

#include "core/language/LanguageTexts.h"
#include "popups/PopupScale.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

static void initScreenPopupResources()
{
    Q_INIT_RESOURCE(popup_record);
}

Note_ScreenSelectWidgetNew::Note_ScreenSelectWidgetNew(QWidget* parent) : ToolPopup(parent)
{
    static const bool resources = (initScreenPopupResources(), true);
    Q_UNUSED(resources)
    setObjectName(QStringLiteral("Note_ScreenSelectWidgetNew"));
    resize(90, 50);
    label_Bar = new QLabel(this);
    label_Bar->setObjectName(QStringLiteral("label_Bar"));
    label_Bar->setGeometry(0, 0, 90, 50);
    label_Bar->setFocusPolicy(Qt::NoFocus);
    label_Bar->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 178);\nborder-radius: 5px;"));
    Btn_ScreenArea = new QPushButton(this);
    Btn_ScreenArea->setObjectName(QStringLiteral("Btn_ScreenArea"));
    Btn_ScreenArea->setGeometry(5, 5, 40, 40);
    Btn_SelectScreen = new QPushButton(this);
    Btn_SelectScreen->setObjectName(QStringLiteral("Btn_SelectScreen"));
    Btn_SelectScreen->setGeometry(45, 5, 40, 40);
    Btn_SelectScreen->setFocusPolicy(Qt::NoFocus);
    keepFormGeometry();
    watchHover(Btn_ScreenArea, QStringLiteral("ScreenArea"));
    watchHover(Btn_SelectScreen, QStringLiteral("Monitor"));
}

void Note_ScreenSelectWidgetNew::InitWidget(double ratio)
{
    // Floats above the desktop overlay of window mode.
    makeWindowModeWindow();
    m_ratio = ratio;
    m_nBtnWidth = m_nBtnHeight = PopupScale::px(40, ratio);
    applyFormGeometry(ratio);
    label_Bar->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::Dark, ratio));
    connect(Btn_ScreenArea, &QPushButton::clicked, this, &Note_ScreenSelectWidgetNew::OptScreenArea);
    connect(Btn_SelectScreen, &QPushButton::clicked, this, &Note_ScreenSelectWidgetNew::OptSelectScreen);
}

void Note_ScreenSelectWidgetNew::SetButtonDatas(const QVector<QString>& hint)
{
    InsertBtnImageInfo(QStringLiteral("ScreenArea"), QStringLiteral("Window"), QStringLiteral("ScreenArea"),
                       hint.value(LanguageTexts::indexOf(LangGroup::Hint, 1003)));
    InsertBtnImageInfo(QStringLiteral("Monitor"), QStringLiteral("Window"), QStringLiteral("Monitor"),
                       hint.value(LanguageTexts::indexOf(LangGroup::Hint, 1005)));
    SetBtnStyle(Btn_ScreenArea, m_nBtnWidth, m_nBtnHeight, QStringLiteral("ScreenArea"),
                PopupButtonTable::Normal);
    SetBtnStyle(Btn_SelectScreen, m_nBtnWidth, m_nBtnHeight, QStringLiteral("Monitor"),
                PopupButtonTable::Normal);
}

void Note_ScreenSelectWidgetNew::OptScreenArea()
{
    qDebug() << "call Note_ScreenSelectWidgetNew::OptScreenArea()";
    if (isVisible())
        emit Signal_FunctionLog_Count(110);
    emit Signal_SelectRecordArea();
}

void Note_ScreenSelectWidgetNew::OptSelectScreen()
{
    qDebug() << "call Note_ScreenSelectWidgetNew::OptSelectScreen()";
    if (isVisible())
        emit Signal_FunctionLog_Count(111);
    emit Signal_SelectScreen();
}
