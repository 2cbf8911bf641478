/*
 * Runs the panel on which the user picks three folders. The constructor lines up each folder's
 * button, text box and label under one index; InitWidget, which has to run before the panel is
 * used, styles, places, captions and connects them. A button's click, or a left press on a path
 * box turned into such a click, ends in ChooseFor, which asks for a folder, shows it and emits
 * that folder's signal. Nothing is stored here: paths from outside come in through the three path
 * setters, which emit no folder signal.
 */
#include "panels/folder/Note_FolderWidget.h"
#include "ui_Note_FolderWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "panels/folder/FolderLayout.h"
#include "panels/menu/MenuImages.h"
#include "panels/menu/SidePanelFrame.h"

#include <QDebug>
#include <QEvent>
#include <QFileDialog>
#include <QMouseEvent>
#include <QScrollBar>

Note_FolderWidget::Note_FolderWidget(QWidget* parent) : QWidget(parent), ui(new Ui::Note_FolderWidget)
{
    InitMenuImages();
    ui->setupUi(this);
    // The order has to match FolderLayout::Folder, since the same index picks the button, its box,
    // its label and its place from here on.
    m_buttons[0] = ui->Btn_ProjectFolder;
    m_buttons[1] = ui->Btn_ContentsFolder;
    m_buttons[2] = ui->Btn_NoteFolder;
    m_boxes[0] = ui->textEdit_SaveProjectPath;
    m_boxes[1] = ui->textEdit_SaveContentsPath;
    m_boxes[2] = ui->textEdit_SaveNotePath;
    m_labels[0] = ui->label_SaveProjectPath;
    m_labels[1] = ui->label_SaveContentsPath;
    m_labels[2] = ui->label_SaveNotePath;
}

Note_FolderWidget::~Note_FolderWidget()
{
    delete ui;
}

void Note_FolderWidget::InitWidget(double dpiRatio, const QVector<QString>& config, const QString& fontFamily,
                                   int fontSize)
{
    const double u = dpiRatio;
    m_titleFontSize = fontSize + 3;
    m_fontSize = fontSize;
    m_itemFontSize = fontSize - 3;
    m_scrollBarWidth = 3 * u;

    const QString pathStyle =
        QStringLiteral(
            "QLabel {font: %1pt \"%2\";qproperty-alignment: 'AlignLeft | AlignTop';"
            "qproperty-wordWrap: true;color:rgba(119,119,119,255);background-color:rgba(255,255,255,0);}")
            .arg(m_itemFontSize)
            .arg(fontFamily);
    const QString titleStyle = iUtil::GetBoldLabelStyle(m_titleFontSize, fontFamily);
    const QString entryStyle = iUtil::GetSubMenuBtnStyle(m_itemFontSize, fontFamily, 18 * u);
    const QString resetStyle = iUtil::GetOutlineBtnStyle(m_itemFontSize, fontFamily);

    SidePanelFrame::placeHeader(this, u, ui->label_backColor, ui->Frame_Logo, ui->Btn_MenuClose,
                                ui->label_Menu);
    ui->Frame_Logo->hide();
    // The labels stay hidden yet in use: ChooseFor reads their text as the folder in which the
    // chooser starts.
    for (QLabel* l : m_labels)
        l->hide();

    // The places depend on the panel's width at this moment, so it must have its size before
    // InitWidget is called.
    const FolderLayout::Places p = FolderLayout::places(u, width());
    for (int i = 0; i < 3; ++i) {
        m_buttons[i]->setGeometry(p.button[i]);
        m_boxes[i]->setGeometry(p.pathBox[i]);
    }
    ui->Btn_Init->setText(config.value(LanguageTexts::indexOf(LangGroup::Config, 422)));
    ui->Btn_Init->setStyleSheet(resetStyle);
    ui->Btn_Init->setGeometry(p.reset);
    // LayOutFrame reads both m_dpiRatio and the reset button's geometry, so these are set first.
    m_dpiRatio = dpiRatio;
    LayOutFrame();

    ui->label_Menu->setStyleSheet(titleStyle);
    for (int i = 0; i < 3; ++i) {
        m_buttons[i]->setStyleSheet(entryStyle);
        m_labels[i]->setStyleSheet(pathStyle);
        m_boxes[i]->setStyleSheet(iUtil::GetTextEditStyle(m_itemFontSize, fontFamily));
    }
    SidePanelFrame::styleBody(ui->Frame_Logo, ui->Scroll_Area, ui->scrollAreaWidgetContents);
    ui->Btn_MenuClose->hide();
    for (QLabel* l : {ui->label_ProjectNext, ui->label_ContentsNext, ui->label_NoteNext})
        l->hide();

    auto text = [&config](int key) { return config.value(LanguageTexts::indexOf(LangGroup::Config, key)); };
    ui->label_Menu->setText(text(301));
    ui->Btn_ProjectFolder->setText(text(302));
    ui->Btn_ContentsFolder->setText(text(404));
    ui->Btn_NoteFolder->setText(text(403));

    using W = Note_FolderWidget;
    // A second InitWidget call would connect each of these again, and one click would then run its
    // slot twice.
    connect(ui->Btn_MenuClose, &QPushButton::clicked, this, &W::BtnMenuClose);
    connect(ui->Btn_ProjectFolder, &QPushButton::clicked, this, &W::BtnProjectFolder);
    connect(ui->Btn_ContentsFolder, &QPushButton::clicked, this, &W::BtnContentsFolder);
    connect(ui->Btn_NoteFolder, &QPushButton::clicked, this, &W::BtnNoteFolder);
    connect(ui->Btn_Init, &QPushButton::clicked, this, &W::BtnInit);
    installEventFilter(this);
}

void Note_FolderWidget::LayOutFrame()
{
    SidePanelFrame::layOut(this, m_dpiRatio, FolderLayout::scrollTop(m_dpiRatio), ui->Btn_Init->geometry(),
                           m_scrollBarWidth, ui->Scroll_Area, ui->scrollAreaWidgetContents,
                           ui->label_backColor);
}

// Label and box must change together: the box is what the user sees, the label is where the next
// chooser starts. No folder signal is emitted, so filling in a stored path does not report a new
// choice.
void Note_FolderWidget::SetPath(int folder, const QString& path)
{
    m_labels[folder]->setText(path);
    m_boxes[folder]->setPlainText(path);
}

void Note_FolderWidget::SetProjectPath(const QString& path)
{
    SetPath(FolderLayout::Project, path);
}

void Note_FolderWidget::SetContentsPath(const QString& path)
{
    SetPath(FolderLayout::Contents, path);
}

void Note_FolderWidget::SetNotePath(const QString& path)
{
    SetPath(FolderLayout::Note, path);
}

QString Note_FolderWidget::ChooseFolder(const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(this, title, iUtil::FileDialogStart(start),
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

// A cancel leaves the path as it was and reports nothing. Otherwise the panel is updated before
// the signal goes out, so a slot that runs directly already finds the new path shown. An index
// other than Project or Contents reports as the note folder.
void Note_FolderWidget::ChooseFor(int folder)
{
    const QString chosen = ChooseFolder(m_buttons[folder]->text(), m_labels[folder]->text());
    if (chosen.isEmpty())
        return;
    SetPath(folder, chosen);
    switch (folder) {
    case FolderLayout::Project:
        emit Signal_SetConfigProjectFolder(chosen);
        break;
    case FolderLayout::Contents:
        emit Signal_SetConfigContentsFolder(chosen);
        break;
    default:
        emit Signal_SetConfigNoteFolder(chosen);
        break;
    }
}

void Note_FolderWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

void Note_FolderWidget::BtnProjectFolder()
{
    ChooseFor(FolderLayout::Project);
}

void Note_FolderWidget::BtnContentsFolder()
{
    ChooseFor(FolderLayout::Contents);
}

void Note_FolderWidget::BtnNoteFolder()
{
    ChooseFor(FolderLayout::Note);
}

// Only asks for the reset; the boxes keep their text until a path setter is called.
void Note_FolderWidget::BtnInit()
{
    qDebug() << "call Note_FolderWidget::BtnInit()";
    emit Signal_InitFolder();
}

void Note_FolderWidget::mousePressEvent(QMouseEvent* event)
{
    // The path boxes are disabled, so presses on them arrive here; every
    // press stays with the panel.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    FolderLayout::Places p = FolderLayout::places(m_dpiRatio, width());
    // The boxes' real geometry replaces the computed one, so the hit test follows the widgets
    // wherever they have been put.
    for (int i = 0; i < 3; ++i)
        p.pathBox[i] = m_boxes[i]->geometry();
    const int folder = FolderLayout::pathBoxAt(p, event->pos(), ui->Scroll_Area->pos(),
                                               ui->Scroll_Area->horizontalScrollBar()->value(),
                                               ui->Scroll_Area->verticalScrollBar()->value());
    // click() sends the press through the same slot as the button itself; on a disabled button it
    // does nothing.
    if (folder >= 0)
        m_buttons[folder]->click();
}

bool Note_FolderWidget::eventFilter(QObject* watched, QEvent* event)
{
    SidePanelFrame::filterEvent(this, watched, event, [this] {
        // A ratio of 0.5 gives 1.5 pixels at set-up; from here on it counts as 2.
        if (m_scrollBarWidth < 2)
            m_scrollBarWidth = 2;
        LayOutFrame();
    });
    return QWidget::eventFilter(watched, event);
}

void Note_FolderWidget::hideEvent(QHideEvent* event)
{
    // Back to the top, so the next showing does not open on a scrolled list.
    ui->Scroll_Area->verticalScrollBar()->setValue(0);
    QWidget::hideEvent(event);
}
