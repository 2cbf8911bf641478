#include "panels/menu/Note_MenuWidget.h"
#include "ui_Note_MenuWidget.h"

#include "core/brand/Brand.h"
#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "panels/menu/MenuImages.h"
#include "panels/menu/MenuLayout.h"
#include "panels/menu/SidePanelFrame.h"

#include <QDebug>
#include <QEvent>
#include <QScrollBar>
#include <QSvgRenderer>

Note_MenuWidget::Note_MenuWidget(QWidget* parent) : QWidget(parent), ui(new Ui::Note_MenuWidget)
{
    InitMenuImages();
    ui->setupUi(this);
    ui->label_UploadNext->hide();
    ui->line_3->hide();
}

Note_MenuWidget::~Note_MenuWidget()
{
    delete ui;
}

QPushButton* Note_MenuWidget::entry(const QString& objectName) const
{
    return ui->scrollAreaWidgetContents->findChild<QPushButton*>(objectName);
}

void Note_MenuWidget::InitWidget(double dpiRatio, const QVector<QString>& menu,
                                 const QVector<QString>& config, const QVector<QString>& saveNote,
                                 const QVector<QString>& hint, const QString& fontFamily, int fontSize)
{
    Q_UNUSED(saveNote)
    const double u = dpiRatio;
    m_titleFontSize = fontSize + 8;
    m_fontSize = fontSize;
    m_itemFontSize = fontSize - 3;
    m_dpiRatio = dpiRatio;
    m_scrollBarWidth = 3 * u;

    const QString lineStyle =
        QStringLiteral("QFrame {color:rgba(198, 198, 198, 255);margin-left:%1px;margin-right:%1px;}")
            .arg(10 * u);
    const QString arrowStyle =
        QStringLiteral(
            "QLabel {font: 75 bold %1pt Gulim;color:rgba(0,0,0,255);padding-right: %2px;"
            "background-color:rgba(246, 246, 246, 0);}QLabel:disabled {color:rgba(220,220,220,255);"
            "background-color:rgba(255,255,255,0);}")
            .arg(m_itemFontSize)
            .arg(11 * u);
    const QString titleStyle = iUtil::GetBoldLabelStyle(m_titleFontSize, fontFamily);
    const QString plainStyle = iUtil::GetMenuBtnStyle(m_itemFontSize, fontFamily, 11 * u);
    const QString subStyle = iUtil::GetSubMenuBtnStyle(m_itemFontSize, fontFamily, 11 * u);

    SidePanelFrame::placeHeader(this, u, ui->label_backColor, ui->Frame_Logo, ui->Btn_MenuClose,
                                ui->label_Menu);

    const int A = MenuLayout::entryHeight(u);
    const int rowW = SidePanelFrame::contentsWidth(width(), u, m_scrollBarWidth);
    for (const MenuLayout::Row& row : MenuLayout::rows(u)) {
        QWidget* w = ui->scrollAreaWidgetContents->findChild<QWidget*>(row.object);
        if (!w)
            continue;
        const bool separator = row.object.startsWith(QLatin1String("line_"));
        w->setGeometry(0, row.top, rowW, separator ? 2 : A);
    }
    LayOutFrame();

    ui->Btn_ImageLoad->show();
    ui->Btn_IWB->hide();

    for (const MenuLayout::Entry& e : MenuLayout::entries())
        SetButtonIcon(entry(e.button), e.image);
    const int wm = MenuLayout::windowModeIconSize(u, brand::kCode);
    ui->Btn_WindowMode->setIconSize(QSize(wm, wm));

    SidePanelFrame::styleBody(ui->Frame_Logo, ui->Scroll_Area, ui->scrollAreaWidgetContents);

    for (QPushButton* b : {ui->Btn_NewLecture, ui->Btn_Open, ui->Btn_Save, ui->Btn_SaveAs, ui->Btn_WindowMode,
                           ui->Btn_IWB, ui->Btn_Exit})
        b->setStyleSheet(plainStyle);
    for (const QString& name : MenuLayout::subPanelButtons()) {
        if (QPushButton* b = entry(name)) {
            b->setStyleSheet(subStyle);
            b->setCheckable(true);
        }
    }
    ui->label_Menu->setStyleSheet(titleStyle);
    QLabel* arrows[] = {ui->label_OfficeNext,     ui->label_ImageLoadNext, ui->label_PageExportNext,
                        ui->label_MultiWriteNext, ui->label_UploadNext,    ui->label_ConfigNext,
                        ui->label_InfoNext};
    for (QLabel* l : arrows)
        l->setStyleSheet(arrowStyle);
    for (QFrame* l : {ui->line_1, ui->line_2, ui->line_3, ui->line_4, ui->line_5})
        l->setStyleSheet(lineStyle);
    ui->Frame_Logo->hide();
    ui->Btn_MenuClose->hide();
    for (QLabel* l : arrows)
        l->hide();

    using W = Note_MenuWidget;
    const std::pair<QPushButton*, void (W::*)()> wiring[] = {{ui->Btn_NewLecture, &W::BtnNewLecture},
                                                             {ui->Btn_Open, &W::BtnOpenFile},
                                                             {ui->Btn_Save, &W::BtnSaveFile},
                                                             {ui->Btn_SaveAs, &W::BtnSaveAsFile},
                                                             {ui->Btn_Office, &W::BtnPDFLoad},
                                                             {ui->Btn_ImageLoad, &W::BtnImageLoad},
                                                             {ui->Btn_PageExport, &W::BtnPageExport},
                                                             {ui->Btn_WindowMode, &W::BtnWindowMode},
                                                             {ui->Btn_MultiWrite, &W::BtnMultiWrite},
                                                             {ui->Btn_Config, &W::BtnConfig},
                                                             {ui->Btn_Info, &W::BtnInfo},
                                                             {ui->Btn_Exit, &W::BtnExit},
                                                             {ui->Btn_MenuClose, &W::BtnMenuClose},
                                                             {ui->Btn_Upload, &W::BtnUpload},
                                                             {ui->Btn_IWB, &W::BtnIWB}};
    for (const auto& w : wiring)
        connect(w.first, &QPushButton::clicked, this, w.second);

    LanguageTexts texts;
    texts.list(LangGroup::Menu) = menu;
    texts.list(LangGroup::Config) = config;
    texts.list(LangGroup::Hint) = hint;
    for (const MenuLayout::Entry& e : MenuLayout::entries())
        entry(e.button)->setText(texts.text(e.group, e.key));
    ui->label_Menu->setText(texts.text(LangGroup::Menu, 826));

    installEventFilter(this);
}

void Note_MenuWidget::LayOutFrame()
{
    SidePanelFrame::layOut(this, m_dpiRatio, MenuLayout::scrollTop(m_dpiRatio), ui->Btn_Exit->geometry(),
                           m_scrollBarWidth, ui->Scroll_Area, ui->scrollAreaWidgetContents,
                           ui->label_backColor);
}

void Note_MenuWidget::SetButtonIcon(QPushButton* button, const QString& path)
{
    if (!button)
        return;
    // The icon keeps the picture's own pixel size; a missing picture leaves
    // the entry without one.
    const QSize size = QSvgRenderer(path).defaultSize();
    const QPixmap pixmap = size.isEmpty() ? QPixmap(path) : iUtil::GetSvgPixmap(path, size, {0, 0}, size);
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.isNull() ? QSize(0, 0) : pixmap.size());
}

void Note_MenuWidget::SetRecordingLock(bool lock)
{
    for (const QString& name : MenuLayout::recordingLocked(brand::kCode))
        if (QWidget* w = ui->scrollAreaWidgetContents->findChild<QWidget*>(name))
            w->setEnabled(!lock);
}

void Note_MenuWidget::SetCheckedItem(const QString& key)
{
    for (const MenuLayout::Entry& e : MenuLayout::entries())
        if (!e.checkKey.isEmpty())
            entry(e.button)->setChecked(MenuLayout::checkedFor(e.checkKey, key));
}

void Note_MenuWidget::BtnMenuClose()
{
    emit Signal_NoteMenu();
}

void Note_MenuWidget::BtnNewLecture()
{
    emit Signal_NewLecture();
}

void Note_MenuWidget::BtnOpenFile()
{
    emit Signal_OpenFile();
}

void Note_MenuWidget::BtnSaveFile()
{
    emit Signal_SaveFile();
}

void Note_MenuWidget::BtnSaveAsFile()
{
    emit Signal_SaveAsFile();
}

void Note_MenuWidget::BtnWindowMode()
{
    emit Signal_WindowMode();
}

void Note_MenuWidget::BtnUpload()
{
    SetCheckedItem(QStringLiteral("Upload"));
    emit Signal_ContentsUpload();
}

void Note_MenuWidget::BtnIWB()
{
    emit Signal_IWB();
}

void Note_MenuWidget::BtnMultiWrite()
{
    SetCheckedItem(QStringLiteral("MultiWrite"));
    emit Signal_MultiWrite();
}

void Note_MenuWidget::BtnPDFLoad()
{
    SetCheckedItem(QStringLiteral("PDFLoad"));
    emit Signal_PDFLoadWidget();
}

void Note_MenuWidget::BtnImageLoad()
{
    SetCheckedItem(QStringLiteral("ImageLoad"));
    emit Signal_ImageLoadWidget();
}

void Note_MenuWidget::BtnPageExport()
{
    SetCheckedItem(QStringLiteral("PageExport"));
    emit Signal_PageExportWidget();
}

void Note_MenuWidget::BtnConfig()
{
    SetCheckedItem(QStringLiteral("Config"));
    emit Signal_ConfigWidget();
}

void Note_MenuWidget::BtnInfo()
{
    SetCheckedItem(QStringLiteral("Info"));
    emit Signal_InfoWidget();
}

void Note_MenuWidget::BtnExit()
{
    emit Signal_QuendaClose();
}

bool Note_MenuWidget::eventFilter(QObject* watched, QEvent* event)
{
    SidePanelFrame::filterEvent(this, watched, event, [this] { LayOutFrame(); });
    return QWidget::eventFilter(watched, event);
}

void Note_MenuWidget::hideEvent(QHideEvent* event)
{
    ui->Scroll_Area->verticalScrollBar()->setValue(0);
    SetCheckedItem(QString());
    emit Signal_Hide();
    QWidget::hideEvent(event);
}
