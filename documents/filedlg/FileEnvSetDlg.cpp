/*
 * Builds and runs the file dialog, a child widget with three tabs (open, export, project) whose
 * scroll areas share one place, with one shown at a time. The constructor makes the widgets,
 * InitFileEnvSet then places, styles and connects them, and ShowDlg prepares and shows the dialog
 * at each opening. InitFileEnvSet must run before ShowDlg, which picks the first tab by clicking
 * its button and so needs the connections. Each tab slot sets the three check marks and the tab
 * number, then has Show_ScrollArea swap the areas. Dragging is shared between eventFilter, which
 * measures how far the mouse has gone, and the mouse handlers, which move the dialog.
 */
#include "documents/filedlg/FileEnvSetDlg.h"

#include "core/language/LanguageTexts.h"
#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "documents/ImportPlan.h"
#include "panels/controls/CustomControls.h"
#include "settings/SettingsController.h"
#include "toolbar/controls/Switch.h"

#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyledItemDelegate>

#include <cmath>

namespace filedlg
{

// Creates the widgets and names them; InitFileEnvSet gives the main ones their places and texts
// later. Each widget gets a parent, so Qt deletes it with the dialog and the Form holds plain
// pointers that own nothing. The object names matter beyond debugging: Set_ScrollArea_Style builds
// a style selector from the name of a content widget.
void Form::setupUi(QWidget* dialog)
{
    dialog->setObjectName(QStringLiteral("FileEnvSetDlg"));
    dialog->resize(863, 567);
    auto label = [](QWidget* parent, const char* name) {
        auto* l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto button = [](QWidget* parent, const char* name) {
        auto* b = new QPushButton(parent);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto combo = [](QWidget* parent, const char* name) {
        auto* c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto area = [dialog](const char* name, const char* contentName, QWidget** content) {
        auto* a = new QScrollArea(dialog);
        a->setObjectName(QLatin1String(name));
        a->setWidgetResizable(true);
        *content = new QWidget();
        (*content)->setObjectName(QLatin1String(contentName));
        // The content was created without a parent; setWidget makes the scroll area its owner.
        a->setWidget(*content);
        return a;
    };
    m_back_lbl = label(dialog, "m_back_lbl");
    m_back_right_lbl = label(dialog, "m_back_right_lbl");
    m_mid_lbl1 = label(dialog, "m_mid_lbl1");
    m_mid_lbl2 = label(dialog, "m_mid_lbl2");
    m_left_title_lbl = label(dialog, "m_left_title_lbl");
    m_right_title_lbl = label(dialog, "m_right_title_lbl");
    m_btn_open = button(dialog, "m_btn_open");
    m_btn_export = button(dialog, "m_btn_export");
    m_btn_project = button(dialog, "m_btn_project");
    m_file_open_sa = area("m_file_open_sa", "m_file_open_sa_content", &m_file_open_sa_content);
    m_file_export_sa = area("m_file_export_sa", "m_file_export_sa_content", &m_file_export_sa_content);
    m_file_project_sa = area("m_file_project_sa", "m_file_project_sa_content", &m_file_project_sa_content);
    m_btn_close = button(dialog, "m_btn_close");

    QWidget* o = m_file_open_sa_content;
    m_file_open_lbl1 = label(o, "m_file_open_lbl1");
    m_file_open_path_btn = button(o, "m_file_open_path_btn");
    m_file_open_lbl1_sub1 = label(o, "m_file_open_lbl1_sub1");
    m_file_open_lbl2 = label(o, "m_file_open_lbl2");
    m_file_open_page1_cbx = combo(o, "m_file_open_page1_cbx");
    m_file_open_page_lbl = label(o, "m_file_open_page_lbl");
    m_file_open_page_lbl->setAlignment(Qt::AlignCenter);
    m_file_open_page2_cbx = combo(o, "m_file_open_page2_cbx");
    m_file_open_lbl3 = label(o, "m_file_open_lbl3");
    m_file_open_pagefit_cbx = combo(o, "m_file_open_pagefit_cbx");
    m_file_open_lbl4 = label(o, "m_file_open_lbl4");
    m_file_open_pagebatch_cbx = combo(o, "m_file_open_pagebatch_cbx");
    m_file_open_lbl5 = label(o, "m_file_open_lbl5");
    m_file_open_lbl5_sub1 = label(o, "m_file_open_lbl5_sub1");
    m_file_open_lbl6 = label(o, "m_file_open_lbl6");
    m_file_open_preview_lbl = label(o, "m_file_open_preview_lbl");
    m_file_open_preview_lbl->setAlignment(Qt::AlignCenter);
    m_file_open_load_btn = button(o, "m_file_open_load_btn");

    QWidget* e = m_file_export_sa_content;
    m_file_export_radio_current = new QRadioButton(e);
    m_file_export_radio_current->setObjectName(QStringLiteral("m_file_export_radio_current"));
    m_file_export_radio_total = new QRadioButton(e);
    m_file_export_radio_total->setObjectName(QStringLiteral("m_file_export_radio_total"));
    // The three radio buttons share the parent `e`, so Qt keeps them exclusive, and checking
    // another one clears this default.
    m_file_export_radio_total->setChecked(true);
    m_file_export_radio_range = new QRadioButton(e);
    m_file_export_radio_range->setObjectName(QStringLiteral("m_file_export_radio_range"));
    m_file_export_page1_cbx = combo(e, "m_file_export_page1_cbx");
    m_file_export_page_lbl = label(e, "m_file_export_page_lbl");
    m_file_export_page_lbl->setAlignment(Qt::AlignCenter);
    m_file_export_page2_cbx = combo(e, "m_file_export_page2_cbx");
    m_file_export_pdf_btn = button(e, "m_file_export_pdf_btn");
    m_file_export_image_btn = button(e, "m_file_export_image_btn");

    QWidget* p = m_file_project_sa_content;
    m_file_project_new_btn = button(p, "m_file_project_new_btn");
    m_file_project_open_btn = button(p, "m_file_project_open_btn");
    m_file_project_save_btn = button(p, "m_file_project_save_btn");
    m_file_project_save_as_btn = button(p, "m_file_project_save_as_btn");
}

// Turns the row of a layout list into a page batch value: row 0 gives 1, row 2 gives 2, and
// everything else gives 0, including row 1 and the -1 of a list without a selection.
int pageBatchOfLayoutIndex(int index)
{
    return index == 0 ? 1 : index == 2 ? 2 : 0;
}

// The largest size with the screen's proportions whose longer side is `side`. With side 300, a
// 1920 x 1080 screen gives 300 x 168 (168.75 cut to a whole number) and a 1080 x 1920 screen gives
// 168 x 300. An unknown screen size gives a square, which also avoids dividing by zero.
QSize maxPreviewSize(int side, int screenWidth, int screenHeight)
{
    if (screenWidth <= 0 || screenHeight <= 0)
        return QSize(side, side);
    if (screenWidth > screenHeight)
        return QSize(side, side * screenHeight / screenWidth);
    return QSize(side * screenWidth / screenHeight, side);
}

// Moves a rectangle back into a parent whose origin is (0, 0). The right and bottom edges may pass
// the parent's by one pixel: at width 955 in a parent 1920 wide, x = 1000 reaches 1955, more than
// 1921, and becomes 966.
QPoint pullInside(QPoint pos, QSize size, QSize parent)
{
    if (pos.x() <= 0)
        pos.setX(0);
    if (pos.y() <= 0)
        pos.setY(0);
    if (pos.x() + size.width() > parent.width() + 1)
        pos.setX(parent.width() + 1 - size.width());
    if (pos.y() + size.height() > parent.height() + 1)
        pos.setY(parent.height() + 1 - size.height());
    return pos;
}

} // namespace filedlg

// The dialog's pictures live in its static library.
static void initFileDialogResources()
{
    // The static initialiser runs once, however many dialogs are made. Q_INIT_RESOURCE must not be
    // used inside a namespace, so this function stands outside filedlg.
    static const bool done = [] {
        Q_INIT_RESOURCE(filedlg);
        return true;
    }();
    Q_UNUSED(done)
}

// The order counts: the resources are registered before anything can ask for a picture, and
// setupUi has to create the content of the open tab before the switch can become its child.
FileEnvSetDlg::FileEnvSetDlg(QWidget* parent) : QWidget(parent), ui(new filedlg::Form)
{
    initFileDialogResources();
    ui->setupUi(this);
    m_switchInvert = new Switch(ui->m_file_open_sa_content);
    m_switchInvert->setObjectName(QStringLiteral("m_switchInvert"));
    InitFileOpen();
}

FileEnvSetDlg::~FileEnvSetDlg()
{
    // A running import ends before the widgets it reports to go.
    m_bLoadRun = false;
    m_handOver.added();
    // Blocks until the watched work is done. The flag is cleared before the wait, and `ui` is
    // deleted only after it, so the work cannot meet a deleted Form.
    m_watcher.waitForFinished();
    // Frees only the struct of pointers; the widgets are children of the dialog and go later, in
    // the QWidget destructor.
    delete ui;
}

static QPixmap svgIcon(const char* path, QSize size)
{
    return iUtil::GetSvgPixmap(QLatin1String(path), size, QPoint(0, 0), size);
}

// Lays out the dialog from top to bottom, each part placed from the geometry of parts set before
// it, so blocks cannot be reordered freely. To be called once: a second call would connect the
// buttons again, and every click would then run its slot twice.
void FileEnvSetDlg::InitFileEnvSet(QString fontName, SettingsController* settings, double ratio,
                                   const QVector<QString>& importTexts, const QVector<QString>& saveNoteTexts,
                                   const QVector<QString>& menuTexts, int screenWidth, int screenHeight)
{
    qDebug() << "call InitFileEnvSet | main_fontName : " << fontName << " | dpiRatio : " << ratio;
    main_fontName = fontName;
    m_settings = settings;
    // Stays null without settings; ShowDlg then works as if the page option were 0.
    m_config = settings ? &settings->config() : nullptr;
    // Set before the first geometry is computed; a ratio of zero or less counts as 1.
    dpiRatio = ratio > 0 ? ratio : 1.0;
    // Menu texts are found through the key's index in the Menu group, and value() gives an empty
    // text instead of failing when the index is outside the vector.
    auto menu = [&menuTexts](int key) { return menuTexts.value(LanguageTexts::indexOf(LangGroup::Menu, key)); };
    // Import texts are indexed by their key less 1400, so key 1412 is entry 12. The save texts
    // below work the same way from 700: key 713 is entry 13.
    const QString importTitle = importTexts.value(1412 - 1400);

    // Larger than m_back_lbl by d(15) in both directions, which leaves a margin to the right and
    // below, the sides the panel shadow is offset to.
    setGeometry(0, 0, d(940) + d(15), d(15) + d(600));
    // The dialog filters its own events as well, so eventFilter sees each mouse event before the
    // mouse handlers do and has the drag distance ready for them.
    installEventFilter(this);

    ui->m_btn_close->setStyleSheet(QStringLiteral("QPushButton {background: transparent; color: white; "
                                                  "border-radius: %1px; font: 15pt \"%2\";}")
                                       .arg(d(5))
                                       .arg(main_fontName));
    ui->m_btn_close->setGeometry(d(940) - d(35) - d(10), d(10), d(35), d(35));
    ui->m_btn_close->setText(QString());
    const QPixmap closeIcon = svgIcon(":/Env/close_btn2", QSize(d(35), d(35)));
    ui->m_btn_close->setIcon(closeIcon);
    ui->m_btn_close->setIconSize(closeIcon.size());

    ui->m_back_lbl->setGeometry(0, 0, d(940), d(600));
    ui->m_back_lbl->setText(QString());
    ui->m_back_lbl->setStyleSheet(
        QStringLiteral("QLabel {border: 2px solid #2b2b2b; background-color: rgb(82,82,82); border-radius: %1px;}")
            .arg(d(10)));
    ui->m_back_lbl->lower();
    AddPanelShadow(ui->m_back_lbl, QPoint(8, 8), d(10), 7, QColor(63, 63, 63, 120));

    const int line = int(std::floor(dpiRatio));
    ui->m_mid_lbl1->setStyleSheet(QStringLiteral("QLabel {background-color: rgb(1,1,1);}"));
    ui->m_mid_lbl1->setGeometry(int(254 * dpiRatio + 1), 0, line, d(600));
    ui->m_mid_lbl1->setText(QString());
    ui->m_mid_lbl1->raise();
    ui->m_mid_lbl2->setStyleSheet(QStringLiteral("QLabel {background-color: rgb(25,25,25);}"));
    ui->m_mid_lbl2->setGeometry(ui->m_mid_lbl1->geometry().right() + 1, 0, line, d(600));
    ui->m_mid_lbl2->setText(QString());
    ui->m_mid_lbl2->raise();

    // QRect::right() is the last column inside the rectangle, so the right part begins under the
    // last column of the second line. The line was raised above it and stays visible.
    const int rightLeft = ui->m_mid_lbl2->geometry().right();
    ui->m_back_right_lbl->setGeometry(rightLeft, 0, d(940) - rightLeft, d(600));
    ui->m_back_right_lbl->setText(QString());
    ui->m_back_right_lbl->setStyleSheet(
        QStringLiteral("QLabel {border: solid #2b2b2b; border-top-width: 2px; border-right-width: 2px; "
                       "border-bottom-width: 2px; border-left-width: 0px; background-color: rgb(122,122,122); "
                       "border-top-right-radius: %1px; border-bottom-right-radius: %1px;}")
            .arg(d(10)));

    ui->m_left_title_lbl->setStyleSheet(
        QStringLiteral("QLabel {background: transparent; color: rgb(237,255,126); font: 18pt \"%1\"; "
                       "border-radius: 0px;}")
            .arg(main_fontName));
    ui->m_left_title_lbl->setGeometry(d(18), d(5), d(230), d(45));
    ui->m_left_title_lbl->setText(menu(835));

    const QString tabStyle =
        QStringLiteral("QPushButton {background: transparent; color: white; font: 16pt \"%1\"; "
                       "border-radius: %2px; text-align: left; padding-left: %3px;}"
                       "QPushButton:hover {background-color: rgba(102,102,102,255); border-radius: %2px;}"
                       "QPushButton:checked {background-color: rgba(12,185,70,255); border-radius: %2px;}")
            .arg(main_fontName)
            .arg(d(5))
            .arg(d(10));
    struct Tab {
        QPushButton* button;
        const char* icon;
        QString text;
    };
    const Tab tabs[3] = {{ui->m_btn_open, ":/Env/file_btn_open", importTitle},
                         {ui->m_btn_export, ":/Env/file_btn_export", saveNoteTexts.value(713 - 700)},
                         {ui->m_btn_project, ":/Env/file_btn_project", menu(836)}};
    int top = ui->m_left_title_lbl->geometry().bottom() + d(20);
    for (const Tab& t : tabs) {
        t.button->setCheckable(true);
        t.button->installEventFilter(this);
        const QPixmap icon = svgIcon(t.icon, QSize(d(38), d(38)));
        t.button->setIcon(icon);
        t.button->setIconSize(icon.size());
        t.button->setStyleSheet(tabStyle);
        t.button->setGeometry(d(28), top, d(190), d(55));
        // The leading space keeps the text off the icon. Show_ScrollArea removes it again when it
        // uses the button's text as the title.
        t.button->setText(QStringLiteral(" ") + t.text);
        // Each button starts below the one before it, so a change of height or order in `tabs`
        // moves the rest along.
        top = t.button->geometry().bottom() + d(10);
    }

    ui->m_right_title_lbl->setStyleSheet(
        QStringLiteral("QLabel {background: transparent; color: white; font: bold 18pt \"%1\"; border-radius: 0px;}")
            .arg(main_fontName));
    ui->m_right_title_lbl->setGeometry(ui->m_back_right_lbl->geometry().left() + d(20), d(10), d(230), d(45));
    ui->m_right_title_lbl->setText(importTitle);

    const QRect back = ui->m_back_right_lbl->geometry();
    const int areaLeft = back.left() + d(5);
    const int areaTop = ui->m_right_title_lbl->geometry().bottom() + d(5);
    const int areaWidth = back.width() - 2 * d(5);
    // areaTop is counted from the top of the dialog; it can be subtracted from the panel's height
    // only because the panel starts at y = 0.
    const int areaHeight = back.height() - (areaTop + d(5));
    Set_File_Open_ScrollArea(areaLeft, areaTop, areaWidth, areaHeight, importTexts);
    Set_File_Export_ScrollArea(areaLeft, areaTop, areaWidth, areaHeight, saveNoteTexts);
    Set_File_Project_ScrollArea(areaLeft, areaTop, areaWidth, areaHeight, menuTexts);
    // No area is visible until a tab slot shows one.
    Hide_All_ScrollArea();

    connect(ui->m_btn_close, &QPushButton::clicked, this, &FileEnvSetDlg::slot_btn_close);
    connect(ui->m_btn_open, &QPushButton::clicked, this, &FileEnvSetDlg::slot_btn_open);
    connect(ui->m_btn_export, &QPushButton::clicked, this, &FileEnvSetDlg::slot_btn_export);
    connect(ui->m_btn_project, &QPushButton::clicked, this, &FileEnvSetDlg::slot_btn_project);
    // Raised after the panels and areas are laid out, so that none of them can cover the button
    // and take its clicks.
    ui->m_btn_close->raise();

    // Must follow Set_File_Open_ScrollArea, as it reads the width of a label inside that area.
    maxSizePreview = filedlg::maxPreviewSize(ui->m_file_open_preview_lbl->width(), screenWidth, screenHeight);
}

// Gives a scroll area and its content the dialog's look. The horizontal bar is always off; the
// vertical one appears when needed if `verticalBar` is set, and otherwise never. A null area or
// content is logged and left alone.
void FileEnvSetDlg::Set_ScrollArea_Style(QScrollArea* area, QWidget* content, bool verticalBar)
{
    qDebug() << "call Set_ScrollArea_Style()";
    if (!area || !content) {
        qDebug() << "ERROR - Set_ScrollArea_Style | parameter is invalid~";
        return;
    }
    area->setStyleSheet(
        QStringLiteral("QScrollArea {background: transparent; border: none;}"
                       "QScrollBar:vertical {width: %1px; background: rgba(152,152,152,255); border: none;}"
                       "QScrollBar::handle:vertical {background: none;}"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {height: 0px;}"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical "
                       "{background: rgba(122,122,122,255);}")
            .arg(d(3)));
    // Selecting by object name keeps this rule to the content widget itself; a plain QWidget rule
    // would also reach its children. The content therefore needs its name before this call.
    content->setStyleSheet(QStringLiteral("QWidget#%1 {background: transparent; border-radius: 0px;}")
                               .arg(content->objectName()));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(verticalBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// The style text for a combo box. Each arg() fills the lowest number left, so the calls must stay
// in the order size, family, arrow; the arrow size fills both width and height. The arrow picture
// comes from the resources the constructor registers.
QString FileEnvSetDlg::GetStyle_ComboBox(QString family, int pointSize, int arrowSize) const
{
    return QStringLiteral("QComboBox {color: #3A3A3A; border: 1px solid #3A3A3A; border-radius: 0px; "
                          "background: #7A7A7A; padding-left: 5px; font: %1pt \"%2\";}"
                          "QComboBox:on {background: #5C5C5C;}"
                          "QComboBox::drop-down {width: 17px; border: none; padding-right: 1px;}"
                          "QComboBox::down-arrow {width: %3px; height: %3px; image: url(:/Env/cbx_arrow);}"
                          "QComboBox QAbstractItemView {border: 2px solid #666666; outline: none;}"
                          "QComboBox QAbstractItemView::item {color: #C7C7C7; background: #727272;}"
                          "QComboBox QAbstractItemView::item:selected, "
                          "QComboBox QAbstractItemView::item:hover:selected {background: #000000;}")
        .arg(pointSize)
        .arg(family)
        .arg(arrowSize);
}

QString FileEnvSetDlg::GetStyle_GrayLabel(QString family, int pointSize) const
{
    return QStringLiteral("QLabel {background: transparent; color: rgba(58,58,58,255);font: %1pt \"%2\";}")
        .arg(pointSize)
        .arg(family);
}

// Prepares the dialog for one opening and shows it in the middle of the window. Only the size of
// `parentRect` is used for placing, as a child's position counts from its parent's corner: a
// dialog 955 wide in a window 1920 wide lands at x = 960 - 477 = 483.
void FileEnvSetDlg::ShowDlg(QRect parentRect, bool busy, int noteCount)
{
    qDebug() << "call ShowDlg | parent_rt : " << parentRect;
    m_parentRT = parentRect;
    const int option = m_config ? m_config->page_option : 0;
    ui->m_file_open_pagefit_cbx->setCurrentIndex(option == 1 ? 1 : 0);
    // Row 1 is the one pageBatchOfLayoutIndex turns into 0.
    ui->m_file_open_pagebatch_cbx->setCurrentIndex(1);
    if (option == 1)
        ui->m_file_open_pagebatch_cbx->setEnabled(false);
    // While busy, export and project cannot be chosen; the open tab is not disabled here, so the
    // click below still works.
    ui->m_btn_export->setEnabled(!busy);
    ui->m_btn_project->setEnabled(!busy);
    // Stored before refillExportRange, which takes no argument, so that the count of this opening
    // is in place when it runs.
    m_nNoteCount = noteCount;
    refillExportRange();
    // A click from code sends no mouse event, so the check in eventFilter for an already chosen
    // tab does not stop it. If the button was still checked from the last opening, the click
    // unchecks it first and slot_btn_open checks it again.
    ui->m_btn_open->click();
    // Taller than the window (200 % on a 1080-line screen): its top stays in it.
    move(qMax(0, parentRect.width() / 2 - width() / 2), qMax(0, parentRect.height() / 2 - height() / 2));
    show();
    raise();
    // Without the focus keyPressEvent would not get Escape.
    setFocus(Qt::OtherFocusReason);
}

// Shows the area of tab 1, 2 or 3 and takes the title from that tab's button. Both arrays must
// keep the order of the tab numbers. Any other number leaves all areas hidden and the title as it
// was.
void FileEnvSetDlg::Show_ScrollArea(int sa_tab)
{
    qDebug() << "FileEnvSetDlg call Show_ScrollArea | sa_tab : " << sa_tab;
    Hide_All_ScrollArea();
    QPushButton* const buttons[3] = {ui->m_btn_open, ui->m_btn_export, ui->m_btn_project};
    QScrollArea* const areas[3] = {ui->m_file_open_sa, ui->m_file_export_sa, ui->m_file_project_sa};
    if (sa_tab < 1 || sa_tab > 3)
        return;
    ui->m_right_title_lbl->setText(buttons[sa_tab - 1]->text().simplified());
    areas[sa_tab - 1]->show();
}

void FileEnvSetDlg::Hide_All_ScrollArea()
{
    qDebug() << "call Hide_All_ScrollArea()";
    ui->m_file_open_sa->hide();
    ui->m_file_export_sa->hide();
    ui->m_file_project_sa->hide();
}

// The common end for the close button and Escape. The dialog is hidden before the signal goes out,
// so receivers find it already gone from view.
void FileEnvSetDlg::slot_btn_close()
{
    qDebug() << "call FileEnvSetDlg | slot_btn_close()";
    hide();
    emit Signal_Close();
}

// The tab buttons are checkable and toggle on each click, and no button group ties them together,
// so each tab slot sets all three marks itself to leave exactly one checked.
void FileEnvSetDlg::slot_btn_open()
{
    qDebug() << "call FileEnvSetDlg | slot_btn_open()";
    ui->m_btn_open->setChecked(true);
    ui->m_btn_export->setChecked(false);
    ui->m_btn_project->setChecked(false);
    qDebug() << "call MakeFileOpen()";
    m_nCurTab = 1;
    Show_ScrollArea(1);
}

void FileEnvSetDlg::slot_btn_export()
{
    qDebug() << "call FileEnvSetDlg | slot_btn_export()";
    ui->m_btn_open->setChecked(false);
    ui->m_btn_export->setChecked(true);
    ui->m_btn_project->setChecked(false);
    qDebug() << "call MakeFileExport()";
    // The same number goes to m_nCurTab and Show_ScrollArea; the two must agree in each slot.
    m_nCurTab = 2;
    Show_ScrollArea(2);
}

void FileEnvSetDlg::slot_btn_project()
{
    qDebug() << "call FileEnvSetDlg | slot_btn_project()";
    ui->m_btn_open->setChecked(false);
    ui->m_btn_export->setChecked(false);
    ui->m_btn_project->setChecked(true);
    qDebug() << "call MakeFileProject()";
    m_nCurTab = 3;
    Show_ScrollArea(3);
}

// Sees the events of the dialog and of the three tab buttons. It records the press and the
// distance from it, and swallows presses on the tab already chosen; other events go on to their
// widget.
bool FileEnvSetDlg::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Global coordinates, since the dialog moves under the mouse during a drag and local ones
        // would shift with it.
        m_pressGlobalPos = static_cast<QMouseEvent*>(event)->globalPos();
        m_nDragDistance = 0;
        m_bPressed = true;
        break;
    }
    case QEvent::MouseMove:
        // The distance is horizontal plus vertical: 25 right and 16 down make 41, just enough for
        // mouseMoveEvent to start moving the dialog.
        if (m_bPressed)
            m_nDragDistance = (static_cast<QMouseEvent*>(event)->globalPos() - m_pressGlobalPos).manhattanLength();
        break;
    case QEvent::MouseButtonRelease:
        m_bPressed = false;
        break;
    default:
        break;
    }
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    if ((press || dbl) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const struct {
            QPushButton* button;
            const char* name;
        } tabs[3] = {{ui->m_btn_open, "ui->m_btn_open"},
                     {ui->m_btn_export, "ui->m_btn_export"},
                     {ui->m_btn_project, "ui->m_btn_project"}};
        for (const auto& t : tabs) {
            // A click on the checked tab would uncheck it and run its slot again. Without the
            // press the button never goes down, so the release that follows makes no click either.
            // A double click arrives as an event of its own and needs the same treatment.
            if (watched == t.button && t.button->isChecked()) {
                qDebug().noquote() << QStringLiteral("eventFilter | %1 | %2 | button already checked !")
                                          .arg(QLatin1String(t.name),
                                               press ? QStringLiteral("MouseButtonPress")
                                                     : QStringLiteral("MouseButtonDblClick"));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FileEnvSetDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDrag = true;
        // The grabbed point in the dialog's own coordinates, which mouseMoveEvent keeps under the
        // mouse.
        m_pressPos = event->pos();
    }
}

// Moves the dialog by as much as the mouse has left the grabbed point: grabbed at (100, 20) and
// now at (130, 35), it goes 30 right and 15 down. Small movements, up to a distance of 40, do not
// move it, so an unsteady click leaves it in place.
void FileEnvSetDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDrag && m_nDragDistance > 40)
        move(pos() + event->pos() - m_pressPos);
}

// The dialog may be dragged past the window's edges and is pulled back only here, against the
// window size stored by ShowDlg.
void FileEnvSetDlg::mouseReleaseEvent(QMouseEvent*)
{
    if (m_bDrag) {
        qDebug() << "m_parentRT :" << m_parentRT;
        move(filedlg::pullInside(pos(), size(), m_parentRT.size()));
    }
    m_bDrag = false;
}

// The base handler is not called: it would ignore the event and so pass the key on to the parent
// window.
void FileEnvSetDlg::keyPressEvent(QKeyEvent* event)
{
    if (!isVisible())
        return;
    if (event->key() == Qt::Key_Escape) {
        qDebug() << "key ESC~";
        slot_btn_close();
    }
    // Other keys stay with the dialog.
}

// Only logs; places are computed once in InitFileEnvSet, so a new size does not lay out the
// contents again.
void FileEnvSetDlg::resizeEvent(QResizeEvent*)
{
    qDebug() << "call FileEnvSetDlg | resizeEvent()";
}

void FileEnvSetDlg::showEvent(QShowEvent*)
{
    qDebug() << "call FileEnvSetDlg | showEvent()";
}

// Hiding changes no state of the dialog here; the wait for running work is in the destructor.
void FileEnvSetDlg::hideEvent(QHideEvent*)
{
    qDebug() << "call FileEnvSetDlg | hideEvent()";
}
