/*
 * Lays out a panel with two checkable rows, login and info, and turns their clicks into signals
 * for whoever owns the panel. The constructor makes the widgets; InitWidget then scales, styles,
 * labels and connects them, so it has to run before the panel is of use. The info row stays
 * disabled until SetInfoBtnEnabled(true), and SetBtnChecked decides which row looks selected.
 */
#include "online/upload/Note_ContentsUploadWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"

#include <QLabel>
#include <QPushButton>

Note_ContentsUploadWidget::Note_ContentsUploadWidget(QWidget* parent)
    : UploadPanelFrame(parent, QSize(320, 660))
{
    Btn_Login = makeRow("Btn_Login");
    Btn_Login->setCheckable(true);
    label_loginID = makeValue("label_loginID");
    Btn_Info = makeRow("Btn_Info");
    Btn_Info->setCheckable(true);
    label_LoginNext = makeLabel("label_LoginNext");
    label_InfoNext = makeLabel("label_InfoNext");
}

void Note_ContentsUploadWidget::InitWidget(double ratio, const QVector<QString>& menuTexts,
                                           const QVector<QString>& uploadTexts, const QString& fontFamily,
                                           int fontSize)
{
    initFrame(ratio, fontFamily, fontSize);
    const int w = width();
    const QString rowStyle = iUtil::GetSubMenuBtnStyle(m_nSmallFontSize, fontFamily, 18 * ratio);
    const QString valueStyle = iUtil::GetGrayLabelStyle(m_nSmallFontSize, fontFamily);
    Btn_Login->setGeometry(0, 0, contentsWidth(), px(40));
    label_loginID->setGeometry(px(30), px(40), w, px(18));
    // Below the login row (40), its value line (18) and a gap (30), scaled as one sum: at ratio
    // 1.5 the row starts at 132.
    Btn_Info->setGeometry(0, int(40 * ratio + 30 * ratio + 18 * ratio), contentsWidth(), px(40));
    label_InfoNext->setGeometry(px(30), int(80 * ratio + 30 * ratio + 18 * ratio), w, px(18));
    // Shares its place with label_loginID, so the two texts would overlap if this label were not
    // hidden below.
    label_LoginNext->setGeometry(px(30), int(40 * ratio), w, px(18));
    for (QPushButton* b : {Btn_Login, Btn_Info})
        b->setStyleSheet(rowStyle);
    for (QLabel* l : {label_loginID, label_LoginNext, label_InfoNext})
        l->setStyleSheet(valueStyle);
    layOutFrame();
    label_LoginNext->hide();
    label_InfoNext->hide();

    LanguageTexts texts;
    texts.list(LangGroup::Menu) = menuTexts;
    texts.list(LangGroup::Upload) = uploadTexts;
    label_Menu->setText(texts.text(LangGroup::Menu, 812));
    Btn_Login->setText(texts.text(LangGroup::Upload, 2201));
    Btn_Info->setText(texts.text(LangGroup::Upload, 2206));
    label_loginID->clear();
    Btn_Info->setEnabled(false);

    // These connections are not unique ones: a second InitWidget on the same panel would make one
    // click emit its signal twice.
    connect(Btn_Login, &QPushButton::clicked, this, &Note_ContentsUploadWidget::BtnLoginSet);
    connect(Btn_Info, &QPushButton::clicked, this, &Note_ContentsUploadWidget::BtnInfoSet);
    connect(Btn_MenuClose, &QPushButton::clicked, this, &Note_ContentsUploadWidget::BtnMenuClose);
    installEventFilter(this);
}

void Note_ContentsUploadWidget::SetLoginID(const QString& id)
{
    label_loginID->setText(id);
}

void Note_ContentsUploadWidget::SetInfoBtnEnabled(bool enabled)
{
    Btn_Info->setEnabled(enabled);
}

void Note_ContentsUploadWidget::SetBtnChecked(const QString& name)
{
    // Both rows are set from one name, so at most one ends up checked. setChecked does not emit
    // clicked, so the slots below are not entered again.
    Btn_Login->setChecked(name == QLatin1String("Login"));
    Btn_Info->setChecked(name == QLatin1String("Info"));
}

void Note_ContentsUploadWidget::BtnLoginSet()
{
    // A click on a checked row has just unchecked it; this checks it again.
    SetBtnChecked(QStringLiteral("Login"));
    emit Signal_ContentsUploadLogin();
}

void Note_ContentsUploadWidget::BtnInfoSet()
{
    SetBtnChecked(QStringLiteral("Info"));
    emit Signal_ContentsUploadInfo();
}

void Note_ContentsUploadWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

void Note_ContentsUploadWidget::hideEvent(QHideEvent* event)
{
    UploadPanelFrame::hideEvent(event);
    // Matches neither row, so the panel opens next time with nothing selected.
    SetBtnChecked(QString());
}
