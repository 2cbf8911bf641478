/*
 * Builds the settings hub's list of buttons and turns a click into a signal; opening a panel is
 * left to the receiver. The constructor creates the form, then InitWidget gives it sizes, styles,
 * texts and connections. ConfigLayout's entry table drives placement, style, text and the checked
 * mark, so these stay in step. The slots that lead to a panel mark their entry through
 * SetCheckedItem and then emit, while the reset asks for confirmation first. Hiding the hub clears
 * the mark and scrolls back to the top.
 */
#include "panels/config/Note_ConfigWidget.h"
#include "ui_Note_ConfigWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "panels/config/ConfigLayout.h"
#include "panels/menu/MenuImages.h"
#include "panels/menu/SidePanelFrame.h"

#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollBar>

Note_ConfigWidget::Note_ConfigWidget(QWidget* parent) : QWidget(parent), ui(new Ui::Note_ConfigWidget)
{
    InitMenuImages();
    ui->setupUi(this);
    // The upload entry starts hidden and InitWidget does not show it again, though it still
    // connects the button.
    ui->Btn_UploadContents->hide();
    ui->label_UploadContentsNext->hide();
}

Note_ConfigWidget::~Note_ConfigWidget()
{
    // Frees the struct of pointers; the widgets it points to are children of this widget and go
    // with it.
    delete ui;
}

// Null when the scroll contents hold no button of that name. The loops below use the result
// unchecked, so a button name in the ConfigLayout table must match an object name in the form.
QPushButton* Note_ConfigWidget::entry(const QString& objectName) const
{
    return ui->scrollAreaWidgetContents->findChild<QPushButton*>(objectName);
}

// Call once, with the widget's width already set: the rows are sized from width() here, and a
// second call would connect the buttons again, so that one click ran its slot twice.
void Note_ConfigWidget::InitWidget(double dpiRatio, const QVector<QString>& menu,
                                   const QVector<QString>& config, const QString& fontFamily, int fontSize)
{
    const double u = dpiRatio;
    m_titleFontSize = fontSize + 3;
    m_fontSize = fontSize;
    m_itemFontSize = fontSize - 3;
    m_scrollBarWidth = 3 * u;
    m_configTexts = config;
    m_dpiRatio = dpiRatio;

    const QString titleStyle = iUtil::GetBoldLabelStyle(m_titleFontSize, fontFamily);
    const QString plainStyle = iUtil::GetMenuBtnStyle(m_itemFontSize, fontFamily, 18 * u);
    const QString subStyle = iUtil::GetSubMenuBtnStyle(m_itemFontSize, fontFamily, 18 * u);

    SidePanelFrame::placeHeader(this, u, ui->label_backColor, ui->Frame_Logo, ui->Btn_MenuClose,
                                ui->label_Menu);
    ui->Frame_Logo->hide();

    ui->Btn_UseEnv->hide();
    ui->Btn_shotcut->hide();
    const int A = ConfigLayout::entryHeight(u);
    const int rowW = SidePanelFrame::contentsWidth(width(), u, m_scrollBarWidth);
    for (const ConfigLayout::Entry& e : ConfigLayout::entries(u))
        entry(e.button)->setGeometry(0, e.top, rowW, A);
    // Comes after the entries are placed, because LayOutFrame reads the geometry of Btn_Init.
    LayOutFrame();

    // An entry without a check key gets the plain style; those with one get the sub-entry style
    // and are the ones SetCheckedItem can mark.
    for (const ConfigLayout::Entry& e : ConfigLayout::entries(u))
        entry(e.button)->setStyleSheet(e.checkKey.isEmpty() ? plainStyle : subStyle);
    ui->label_Menu->setStyleSheet(titleStyle);
    SidePanelFrame::styleBody(ui->Frame_Logo, ui->Scroll_Area, ui->scrollAreaWidgetContents);
    ui->Btn_MenuClose->hide();
    for (QLabel* l : {ui->label_FolderNext, ui->label_SetContentsNext, ui->label_UploadContentsNext,
                      ui->label_OptionNext, ui->label_LanguageNext})
        l->hide();

    using W = Note_ConfigWidget;
    // The usage-environment entry stays hidden; its panel is reached only this way.
    connect(ui->Btn_UseEnv, &QPushButton::clicked, this, &W::OptUseEnvSet);
    connect(ui->Btn_Folder, &QPushButton::clicked, this, &W::OptFolderSet);
    connect(ui->Btn_SetContents, &QPushButton::clicked, this, &W::OptContentsSet);
    connect(ui->Btn_Option, &QPushButton::clicked, this, &W::OptOption);
    connect(ui->Btn_Language, &QPushButton::clicked, this, &W::OptLanguage);
    connect(ui->Btn_Init, &QPushButton::clicked, this, &W::OptInitConfig);
    connect(ui->Btn_MenuClose, &QPushButton::clicked, this, &W::BtnMenuClose);
    connect(ui->Btn_UploadContents, &QPushButton::clicked, this, &W::OptContentsUploadWidgetSet);

    LanguageTexts texts;
    texts.list(LangGroup::Menu) = menu;
    texts.list(LangGroup::Config) = config;
    for (const ConfigLayout::Entry& e : ConfigLayout::entries(u))
        entry(e.button)->setText(texts.text(LangGroup::Config, e.configKey));
    ui->label_Menu->setText(texts.text(LangGroup::Menu, 810));

    installEventFilter(this);
}

void Note_ConfigWidget::LayOutFrame()
{
    SidePanelFrame::layOut(this, m_dpiRatio, ConfigLayout::scrollTop(m_dpiRatio), ui->Btn_Init->geometry(),
                           m_scrollBarWidth, ui->Scroll_Area, ui->scrollAreaWidgetContents,
                           ui->label_backColor);
}

// Checks the entry whose key matches and unchecks the others that have a key. An empty or unknown
// key therefore clears the whole list.
void Note_ConfigWidget::SetCheckedItem(const QString& key)
{
    for (const ConfigLayout::Entry& e : ConfigLayout::entries(m_dpiRatio))
        if (!e.checkKey.isEmpty())
            entry(e.button)->setChecked(e.checkKey == key);
}

void Note_ConfigWidget::OptUseEnvSet()
{
    // Marked before the signal goes out: if a receiver hides the hub at once, hideEvent clears the
    // mark, and marking afterwards would set it again.
    SetCheckedItem(QStringLiteral("UseEnv"));
    emit Signal_UseEnvSet();
}

void Note_ConfigWidget::OptFolderSet()
{
    SetCheckedItem(QStringLiteral("Folder"));
    emit Signal_FolderSet();
}

void Note_ConfigWidget::OptContentsUploadWidgetSet()
{
    SetCheckedItem(QStringLiteral("UploadContents"));
    emit Signal_ContentsUploadSet();
}

void Note_ConfigWidget::OptContentsSet()
{
    SetCheckedItem(QStringLiteral("SetContents"));
    emit Signal_ContentsSet();
}

void Note_ConfigWidget::OptOption()
{
    SetCheckedItem(QStringLiteral("Option"));
    emit Signal_Option();
}

void Note_ConfigWidget::OptLanguage()
{
    SetCheckedItem(QStringLiteral("Language"));
    emit Signal_Language();
}

void Note_ConfigWidget::OptInitConfig()
{
    // The text comes from the list InitWidget stored; an index outside that list gives an empty
    // question, not a crash.
    const QString text = m_configTexts.value(LanguageTexts::indexOf(LangGroup::Config, 388));
    if (ConfirmReset(text))
        emit Signal_InitConfig();
}

bool Note_ConfigWidget::ConfirmReset(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(static_cast<QPushButton*>(nullptr));
    // Blocks until the box is answered; closing it without Yes counts as a refusal.
    return box.exec() == QMessageBox::Yes;
}

void Note_ConfigWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

bool Note_ConfigWidget::eventFilter(QObject* watched, QEvent* event)
{
    SidePanelFrame::filterEvent(this, watched, event, [this] {
        m_scrollBarWidth = ConfigLayout::scrollBarAllowance(m_scrollBarWidth, true);
        LayOutFrame();
    });
    // The base filter lets the event through, so the hub still handles its own resize, key and
    // hide events.
    return QWidget::eventFilter(watched, event);
}

void Note_ConfigWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit Signal_ConfigMenuHide();
        // Returning without the base call keeps the key event accepted, so Escape does not travel
        // on to the parent widget.
        return;
    }
    QWidget::keyPressEvent(event);
}

void Note_ConfigWidget::hideEvent(QHideEvent* event)
{
    ui->Scroll_Area->verticalScrollBar()->setValue(0);
    SetCheckedItem(QString());
    QWidget::hideEvent(event);
}
