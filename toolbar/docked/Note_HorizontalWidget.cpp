#include "toolbar/docked/Note_HorizontalWidget.h"
#include "ui_Note_HorizontalWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "toolbar/BarButtonStyle.h"
#include "toolbar/BarButtonTable.h"
#include "toolbar/docked/DockedButtonTable.h"

#include <QDebug>
#include <QEvent>

using namespace DockedLayout;

// The tool pictures live in the tool bar library's resources.
static void initDockedResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(toolbar);
        return true;
    }();
    Q_UNUSED(done)
}

Note_HorizontalWidget::Note_HorizontalWidget(QWidget* parent)
    : QWidget(parent), ui(new Ui::Note_HorizontalWidget)
{
    initDockedResources();
    ui->setupUi(this);
    BarToolGroup::Buttons tools = BarToolGroup::FormButtons(ui);
    tools.colors[2] = ui->Btn_Col3;
    m_tools.Init(tools,
                 [this](QPushButton* button, const QString& key, int state) { Paint(button, key, state); });
    // A press on the bar, its gaps and backgrounds included, never draws on
    // the page below it.
    setAttribute(Qt::WA_NoMousePropagation);
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAttribute(Qt::WA_Hover);
        button->installEventFilter(this);
    }
}

Note_HorizontalWidget::~Note_HorizontalWidget()
{
    delete ui;
}

QWidget* Note_HorizontalWidget::Widget(Item item) const
{
    QWidget* const widgets[ItemCount] = {
        ui->Btn_Env,     ui->Btn_FileEnv,       ui->label_Bar1,      ui->label_Bar2,    ui->label_Bar3,
        ui->label_Bar4,  ui->label_Bar5,        ui->Btn_Select,      ui->Btn_Pen,       ui->label_ColGroup,
        ui->Btn_Col1,    ui->Btn_Col2,          ui->Btn_Col3,        ui->Btn_Erase,     ui->Btn_Undo,
        ui->Btn_Prev,    ui->label_PageInfo,    ui->Btn_Next,        ui->Btn_PageList,  ui->Btn_AddPage,
        ui->Btn_Capture, ui->Btn_Figure,        ui->Btn_Zoom,        ui->Btn_PreviewSH, ui->Btn_RecPause,
        ui->Btn_Record,  ui->label_RectimeInfo, ui->progressBar_Mic, ui->Btn_WinMode};
    return item >= 0 && item < ItemCount ? widgets[item] : nullptr;
}

QPushButton* Note_HorizontalWidget::MenuButton() const
{
    return ui->Btn_Menu;
}
QPushButton* Note_HorizontalWidget::MoveAllButton() const
{
    return ui->Btn_MoveAll;
}
QPushButton* Note_HorizontalWidget::ToolButton() const
{
    return ui->Btn_Tool;
}
QPushButton* Note_HorizontalWidget::SpotButton() const
{
    return ui->Btn_Spot;
}
QPushButton* Note_HorizontalWidget::BlindButton() const
{
    return ui->Btn_Blind;
}

// ---- set-up ---------------------------------------------------------------------

void Note_HorizontalWidget::InitWidget(double ratio, const QVector<QString>&, const QVector<QString>&,
                                       ConfigInfo* config, bool)
{
    m_ratio = ratio;
    m_config = config;
    m_nBtnWidth = int(40 * ratio);
    m_nBtnHeight = int(40 * ratio);

    using W = Note_HorizontalWidget;
    const std::pair<QPushButton*, void (W::*)()> wiring[] = {{ui->Btn_Menu, &W::OptMenu},
                                                             {ui->Btn_Select, &W::OptSelect},
                                                             {ui->Btn_Pen, &W::OptPen},
                                                             {ui->Btn_Col1, &W::OptCol1},
                                                             {ui->Btn_Col2, &W::OptCol2},
                                                             {ui->Btn_Col3, &W::OptCol3},
                                                             {ui->Btn_Erase, &W::OptErase},
                                                             {ui->Btn_Undo, &W::OptUndo},
                                                             {ui->Btn_Prev, &W::OptPrev},
                                                             {ui->Btn_Next, &W::OptNext},
                                                             {ui->Btn_PageList, &W::OptPageList},
                                                             {ui->Btn_AddPage, &W::OptAddPage},
                                                             {ui->Btn_Capture, &W::OptCapture},
                                                             {ui->Btn_Figure, &W::OptFigure},
                                                             {ui->Btn_Zoom, &W::OptZoom},
                                                             {ui->Btn_MoveAll, &W::OptMoveAll},
                                                             {ui->Btn_Tool, &W::OptTool},
                                                             {ui->Btn_Spot, &W::OptSpot},
                                                             {ui->Btn_Blind, &W::OptBlind},
                                                             {ui->Btn_Record, &W::OptRecord},
                                                             {ui->Btn_PreviewSH, &W::OptPreviewSH},
                                                             {ui->Btn_RecPause, &W::OptRecordPause},
                                                             {ui->Btn_WinMode, &W::OptWindowMode},
                                                             {ui->Btn_Env, &W::OptEnv},
                                                             {ui->Btn_FileEnv, &W::OptFileEnv}};
    for (const auto& s : wiring)
        connect(s.first, &QPushButton::clicked, this, s.second);

    ui->Btn_Env->setWhatsThis(QStringLiteral("PixmapSize:24"));
    ui->Btn_FileEnv->setWhatsThis(QStringLiteral("PixmapSize:24"));
}

void Note_HorizontalWidget::OptSetWidget(QPoint centre, int loc)
{
    qDebug() << "=== Note_HorizontalWidget::OptSetWidget ===";
    SetMenuRelocation(centre, loc);
    ui->label_ColGroup->setStyleSheet(
        QStringLiteral("QLabel {background-color:rgba(255, 255, 255, 127);border-radius: %1px;}")
            .arg(QString::number(m_ratio * 20)));

    const QString labelStyle =
        QStringLiteral("QLabel {border-style: solid;border-width: 1px;border-color: rgba(0,0,0,0);color: "
                       "rgba(238,251,207,255);background-color:rgba(255,255,255,0);}");
    QFont labelFont = font();
    labelFont.setPointSize(7);
    labelFont.setWeight(QFont::Bold);
    ui->label_RectimeInfo->setFont(labelFont);
    ui->label_RectimeInfo->setStyleSheet(labelStyle);
    ui->label_RectimeInfo->setAlignment(Qt::AlignCenter);
    labelFont.setPointSize(13);
    ui->label_PageInfo->setFont(labelFont);
    ui->label_PageInfo->setStyleSheet(labelStyle);
    ui->label_PageInfo->setAlignment(Qt::AlignCenter);
    ui->progressBar_Mic->setStyleSheet(iUtil::GetProgressBarStyle());
}

void Note_HorizontalWidget::SetButtonDatas(const QVector<QString>& env, const QVector<QString>&,
                                           const QVector<QString>& menu, const QVector<QString>& hint,
                                           int penType, int eraseType, int figureType, int color1, int color2,
                                           int color3)
{
    m_tools.SetTypes(penType, eraseType, figureType);

    BarButtons::FillDockedTable(m_vecBtnData, [&](const QString& group, int key) {
        if (group == QLatin1String("Menu"))
            return menu.value(LanguageTexts::indexOf(LangGroup::Menu, key));
        if (group == QLatin1String("ENV"))
            return env.value(LanguageTexts::indexOf(LangGroup::Env, key));
        return hint.value(LanguageTexts::indexOf(LangGroup::Hint, key));
    });

    Paint(ui->Btn_Menu, QStringLiteral("Menu"), BarButtons::Normal);
    Paint(ui->Btn_Select, QStringLiteral("Select"), BarButtons::Normal);
    Paint(ui->Btn_Pen, m_tools.PenKey(), BarButtons::Normal);

    qDebug() << "Note_HorizontalWidget::SetButtonDatas | colours :" << color1 << color2 << color3;
    const int colors[3] = {color1, color2, color3};
    m_tools.SetColorKeys(colors);

    Paint(ui->Btn_Erase, m_tools.EraseKey(), BarButtons::Normal);
    Paint(ui->Btn_Undo, QStringLiteral("Undo"), BarButtons::Normal);
    Paint(ui->Btn_Prev, QStringLiteral("PrevPage"), BarButtons::Normal);
    m_sNextKey = QStringLiteral("QuickAddPage");
    Paint(ui->Btn_Next, m_sNextKey, BarButtons::Normal);
    Paint(ui->Btn_PageList, QStringLiteral("PageList"), BarButtons::Normal);
    Paint(ui->Btn_AddPage, QStringLiteral("AddPage"), BarButtons::Normal);
    Paint(ui->Btn_Capture, QStringLiteral("Capture"), BarButtons::Normal);
    Paint(ui->Btn_Figure, m_tools.FigureKey(), BarButtons::Normal);
    Paint(ui->Btn_Zoom, QStringLiteral("Zoom"), BarButtons::Normal);
    m_tools.SetMoveAllKey(QStringLiteral("MoveAll"));
    Paint(ui->Btn_MoveAll, m_tools.MoveAllKey(), BarButtons::Normal);
    Paint(ui->Btn_Tool, QStringLiteral("Tool"), BarButtons::Normal);
    Paint(ui->Btn_Blind, QStringLiteral("Blind"), BarButtons::Normal);
    Paint(ui->Btn_Spot, QStringLiteral("Spot"), BarButtons::Normal);
    Paint(ui->Btn_WinMode, QStringLiteral("Window"), BarButtons::Normal);
    m_sRecordKey = QStringLiteral("Record");
    Paint(ui->Btn_Record, m_sRecordKey, BarButtons::Normal);
    Paint(ui->Btn_RecPause, QStringLiteral("RecordPause"), BarButtons::Normal);
    m_sPreviewKey = QStringLiteral("PreviewShow");
    Paint(ui->Btn_PreviewSH, m_sPreviewKey, BarButtons::Normal);

    const int env24 = int(24 * m_ratio);
    m_sEnvKey = QStringLiteral("BtnEnv");
    SetBtnStyle(ui->Btn_Env, env24, env24, m_sEnvKey, BarButtons::Normal);
    SetBtnStyle(ui->Btn_FileEnv, env24, env24, QStringLiteral("BtnFileEnv"), BarButtons::Normal);
}

// ---- button table -----------------------------------------------------------------

QString Note_HorizontalWidget::GetBtnImagePath(const QString& key, int state, QString& toolTip) const
{
    return BarButtons::GetBtnImagePath(m_vecBtnData, key, state, toolTip);
}

void Note_HorizontalWidget::SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key,
                                        int state)
{
    BarButtons::SetBtnStyle(m_vecBtnData, m_ratio, button, width, height, key, state);
}

// A pen, eraser, figure or colour outside its range has no key; its button
// keeps the picture it has.
void Note_HorizontalWidget::Paint(QPushButton* button, const QString& key, int state)
{
    if (!key.isEmpty())
        SetBtnStyle(button, m_nBtnWidth, m_nBtnHeight, key, state);
}

// ---- placement and layout ------------------------------------------------------------

bool Note_HorizontalWidget::CameraFlag() const
{
    return m_config && m_config->use_preview_recScreen;
}

void Note_HorizontalWidget::SetMenuRelocation(QPoint centre, int loc)
{
    qDebug() << "call SetMenuRelocation | " << centre << loc;
    if (parentWidget())
        qDebug() << "call SetMenuRelocation | parent RT : " << parentWidget()->rect();
    m_nLocation = loc;
    if (loc == Top || loc == Bottom)
        Reposition_Control_Horizontal_Vistrel(loc, false, CameraFlag());
    else if (loc == Left || loc == Right)
        Reposition_Control_Vertical_Vistrel(loc, false, CameraFlag());
    else
        return;
    move(Place(loc, centre, size(), m_ratio));
}

void Note_HorizontalWidget::RecBtnRelocation(int type, bool is_camera, bool is_rec)
{
    qDebug() << "call RecBtnRelocation | " << type << is_camera << is_rec;
    m_bIsCamera = is_camera;
    m_bIsRec = is_rec;
    const int s = int(24 * m_ratio);
    ui->Btn_Env->setEnabled(!is_rec);
    ui->Btn_FileEnv->setEnabled(!is_rec);
    const int state = is_rec ? BarButtons::Disabled : BarButtons::Normal;
    SetBtnStyle(ui->Btn_Env, s, s, QStringLiteral("BtnEnv"), state);
    SetBtnStyle(ui->Btn_FileEnv, s, s, QStringLiteral("BtnFileEnv"), state);
    if (m_nLocation == Top || m_nLocation == Bottom)
        Reposition_Control_Horizontal_Vistrel(m_nLocation, is_rec, is_camera);
    else if (m_nLocation == Left || m_nLocation == Right)
        Reposition_Control_Vertical_Vistrel(m_nLocation, is_rec, is_camera);
}

void Note_HorizontalWidget::Reposition_Control_Horizontal_Vistrel(int loc, bool is_rec, bool is_camera)
{
    qDebug() << "call Reposition_Control_Horizontal_Vistrel | loc : " << loc << " | is_rec : " << is_rec
             << " | is_camera : " << is_camera;
    LayOut(Row(Metrics(m_ratio), is_rec, is_camera));
}

void Note_HorizontalWidget::Reposition_Control_Vertical_Vistrel(int loc, bool is_rec, bool is_camera)
{
    qDebug() << "call Reposition_Control_Vertical_Vistrel | loc : " << loc << " | is_rec : " << is_rec
             << " | is_camera : " << is_camera;
    LayOut(Column(Metrics(m_ratio), is_rec, is_camera));
}

void Note_HorizontalWidget::LayOut(const Result& r)
{
    for (QWidget* w : {ui->Btn_Menu, ui->Btn_MoveAll, ui->Btn_Tool, ui->Btn_Blind, ui->Btn_Spot})
        w->hide();
    for (int i = 0; i < ItemCount; ++i) {
        QWidget* w = Widget(Item(i));
        const QRect rect = r.rects[i];
        w->setGeometry(rect.isEmpty() ? QRect() : rect);
        w->setVisible(!rect.isEmpty());
    }
    resize(r.barSize);
}

// ---- tool group ------------------------------------------------------------------------

void Note_HorizontalWidget::SetBtnChecked(int kind, bool checkSelect)
{
    qDebug() << "[HorizontalWidget]SetBtnChecked" << kind << checkSelect;
    m_tools.SetChecked(kind, checkSelect);
}

void Note_HorizontalWidget::ChangeSelectBtn(const QString& kind, bool checkSelect)
{
    emit Signal_OptNewSelectBtn(ui->Btn_Select->x() + x(), kind);
    if (const int tool = m_tools.CheckedSelectTool())
        SetBtnChecked(tool, tool == BarToolGroup::Select ? checkSelect : true);
}

void Note_HorizontalWidget::SetPenType(int penType)
{
    qDebug() << "penType" << penType;
    m_tools.SetPenType(penType);
}

void Note_HorizontalWidget::SetEraseType(int eraseType)
{
    qDebug() << "eraseType" << eraseType;
    m_tools.SetEraseType(eraseType);
}

void Note_HorizontalWidget::SetFigureType(int figureType)
{
    qDebug() << "figureType" << figureType;
    m_tools.SetFigureType(figureType);
}

// ---- colours ------------------------------------------------------------------------------

QPushButton* Note_HorizontalWidget::ColorButton(int n) const
{
    switch (n) {
    case 1:
        return ui->Btn_Col1;
    case 2:
        return ui->Btn_Col2;
    case 3:
        return ui->Btn_Col3;
    default:
        return nullptr;
    }
}

void Note_HorizontalWidget::SetColorBtnChecked(int which)
{
    m_tools.SetColorChecked(which);
}

void Note_HorizontalWidget::SetColorIcon(int which, const QString& key)
{
    m_tools.SetColorIcon(which, key);
}

bool Note_HorizontalWidget::isColorBtnChecked(int which) const
{
    return m_tools.IsColorChecked(which);
}

bool Note_HorizontalWidget::isPenBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Pen);
}
bool Note_HorizontalWidget::isEraseBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Eraser);
}
bool Note_HorizontalWidget::isFigureBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Figure);
}
bool Note_HorizontalWidget::isSelectBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Select);
}
bool Note_HorizontalWidget::isMoveAllBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::MoveAll);
}

// Qt has toggled the button when the slot runs: checked means another colour
// was pressed, unchecked the active one again. The main window reads that
// state while it handles the signal; the button ends checked either way.
void Note_HorizontalWidget::OptColor(int n)
{
    QPushButton* button = ColorButton(n);
    if (button->isChecked())
        m_tools.SetColorChecked(n);
    qDebug().noquote() << QStringLiteral("ui->Btn_Col%1->isChecked()").arg(n) << button->isChecked();
    const QPoint p = ParentPos(button);
    if (n == 1)
        emit Signal_Color1(p.x(), p.y());
    else if (n == 2)
        emit Signal_Color2(p.x(), p.y());
    else
        emit Signal_Color3(p.x(), p.y());
    button->setChecked(true);
}

void Note_HorizontalWidget::OptCol1()
{
    OptColor(1);
}
void Note_HorizontalWidget::OptCol2()
{
    OptColor(2);
}
void Note_HorizontalWidget::OptCol3()
{
    OptColor(3);
}

// ---- pictures and enabling --------------------------------------------------------------

void Note_HorizontalWidget::SetBtnChanged(int which, const QString& key)
{
    switch (which) {
    case 1:
        m_sNextKey = key;
        Paint(ui->Btn_Next, m_sNextKey, BarButtons::Normal);
        break;
    case 2:
        m_sRecordKey = key;
        Paint(ui->Btn_Record, m_sRecordKey, BarButtons::Normal);
        break;
    case 3:
        m_sPreviewKey = key;
        Paint(ui->Btn_PreviewSH, m_sPreviewKey, BarButtons::Normal);
        break;
    case 4:
        m_tools.SetMoveAllKey(key);
        Paint(ui->Btn_MoveAll, key, BarButtons::Normal);
        break;
    default:
        break;
    }
}

void Note_HorizontalWidget::DisableButton(QPushButton* button, const QString& key, bool disable)
{
    if (disable) {
        button->setEnabled(false);
        Paint(button, key, BarButtons::Disabled);
        return;
    }
    if (button->isEnabled())
        return;
    button->setEnabled(true);
    Paint(button, key, BarButtons::Normal);
}

void Note_HorizontalWidget::SetBtnDisable(int which, bool disable)
{
    switch (which) {
    case 1:
        DisableButton(ui->Btn_Undo, QStringLiteral("Undo"), disable);
        break;
    case 2:
        DisableButton(ui->Btn_Prev, QStringLiteral("PrevPage"), disable);
        break;
    case 3:
        DisableButton(ui->Btn_MoveAll, m_tools.MoveAllKey(), disable);
        break;
    case 4:
        DisableButton(ui->Btn_PreviewSH, m_sPreviewKey, disable);
        break;
    case 5:
        DisableButton(ui->Btn_WinMode, QStringLiteral("Window"), disable);
        break;
    default:
        break;
    }
}

void Note_HorizontalWidget::SetPageInfo(const QString& text)
{
    ui->label_PageInfo->setText(text);
}

void Note_HorizontalWidget::SetRecTimeInfo(const QString& text)
{
    ui->label_RectimeInfo->setText(text);
}

void Note_HorizontalWidget::SetRecordMicLevel(int level)
{
    ui->progressBar_Mic->setValue(level);
}

// ---- keyboard and pen-button commands -----------------------------------------------------

void Note_HorizontalWidget::KeyBtnClick(int command)
{
    QPushButton* const clicks[] = {ui->Btn_Menu,     ui->Btn_Select, nullptr,          nullptr,
                                   nullptr,          ui->Btn_Figure, ui->Btn_Undo,     ui->Btn_MoveAll,
                                   ui->Btn_Prev,     ui->Btn_Next,   ui->Btn_PageList, ui->Btn_AddPage,
                                   ui->Btn_PreviewSH};
    switch (command) {
    case 2:
        SetBtnChecked(1, true);
        emit Signal_Pen(0, 0);
        break;
    case 3:
        if (ui->Btn_Col1->isChecked()) {
            SetColorBtnChecked(2);
            emit Signal_Color2(0, 0);
        } else if (ui->Btn_Col2->isChecked()) {
            SetColorBtnChecked(3);
            emit Signal_Color3(0, 0);
        } else if (ui->Btn_Col3->isChecked()) {
            SetColorBtnChecked(1);
            emit Signal_Color1(0, 0);
        }
        break;
    case 4:
        SetBtnChecked(2, true);
        emit Signal_Erase(0, 0);
        break;
    default:
        // QAbstractButton::click() does nothing on a disabled button.
        if (command >= 0 && command < int(sizeof clicks / sizeof clicks[0]) && clicks[command])
            clicks[command]->click();
        break;
    }
}

// ---- button slots -------------------------------------------------------------------------

QPoint Note_HorizontalWidget::ParentPos(QWidget* widget) const
{
    return widget->pos() + pos();
}

void Note_HorizontalWidget::OptMenu()
{
    emit Signal_Menu();
}

void Note_HorizontalWidget::OptSelect()
{
    qDebug() << "Note_HorizontalWidget::OptSelect |" << ui->Btn_Select->isChecked();
    if (ui->Btn_Select->isChecked()) {
        SetBtnChecked(3, false);
        ChangeSelectBtn(QStringLiteral("ekSelect"), false);
    } else {
        m_tools.SwitchedOff(BarToolGroup::Select);
    }
}

void Note_HorizontalWidget::OptMoveAll()
{
    if (ui->Btn_MoveAll->isChecked()) {
        SetBtnChecked(6, true);
        ChangeSelectBtn(QStringLiteral("ekMoveAll"), false);
    } else {
        m_tools.SwitchedOff(BarToolGroup::MoveAll);
    }
}

// The tool slots signal first and check afterwards: while the signal runs the
// main window reads the check state Qt gave the press.
void Note_HorizontalWidget::OptPen()
{
    const QPoint p = ParentPos(ui->Btn_Pen);
    emit Signal_Pen(p.x(), p.y());
    SetBtnChecked(1, true);
}

void Note_HorizontalWidget::OptErase()
{
    const QPoint p = ParentPos(ui->Btn_Erase);
    emit Signal_Erase(p.x(), p.y());
}

void Note_HorizontalWidget::OptFigure()
{
    const QPoint p = ParentPos(ui->Btn_Figure);
    emit Signal_Figure(p.x(), p.y());
    SetBtnChecked(5, true);
}

void Note_HorizontalWidget::OptZoom()
{
    const QPoint p = ParentPos(ui->Btn_Zoom);
    emit Signal_Zoom(p.x(), p.y());
    SetBtnChecked(4, true);
}

void Note_HorizontalWidget::OptUndo()
{
    const QPoint p = ParentPos(ui->Btn_Undo);
    emit Signal_Undo(p.x(), p.y());
}

void Note_HorizontalWidget::OptPrev()
{
    emit Signal_Prev();
}

void Note_HorizontalWidget::OptNext()
{
    emit Signal_Next();
}

void Note_HorizontalWidget::OptPageList()
{
    emit Signal_PageList();
}

void Note_HorizontalWidget::OptAddPage()
{
    const QPoint p = ParentPos(ui->Btn_AddPage);
    emit Signal_AddPage(p.x(), p.y());
}

void Note_HorizontalWidget::OptCapture()
{
    emit Signal_Capture();
}

void Note_HorizontalWidget::OptTool()
{
    const QPoint p = ParentPos(ui->Btn_Tool);
    emit Signal_Tool(p.x(), p.y());
}

void Note_HorizontalWidget::OptSpot()
{
    emit Signal_Spot();
}

void Note_HorizontalWidget::OptBlind()
{
    emit Signal_Blind();
}

void Note_HorizontalWidget::OptRecord()
{
    qDebug() << "call Note_HorizontalWidget::OptRecord()";
    const QPoint p = ParentPos(ui->Btn_Record);
    emit Signal_Record(p.x(), p.y());
}

void Note_HorizontalWidget::OptPreviewSH()
{
    emit Signal_PreviewSH(true);
}

void Note_HorizontalWidget::OptRecordPause()
{
    emit Signal_RecordPause();
}

void Note_HorizontalWidget::OptWindowMode()
{
    emit Signal_WindowMode();
}

void Note_HorizontalWidget::OptEnv()
{
    qDebug() << "call OptEnv()";
    emit sig_env();
}

void Note_HorizontalWidget::OptFileEnv()
{
    qDebug() << "call OptFileEnv()";
    emit sig_file_env();
}

// ---- hover pictures -------------------------------------------------------------------------

bool Note_HorizontalWidget::HoverFor(QPushButton* b, HoverRule& rule) const
{
    const bool checked = b->isChecked();
    const bool disabled = !b->isEnabled();
    auto set = [&rule](const QString& key, int size, bool skip) {
        rule.key = key;
        rule.size = size;
        rule.skip = skip || key.isEmpty();
        return true;
    };
    const int env = int(24 * m_ratio);
    const int bw = m_nBtnWidth;
    if (b == ui->Btn_Env)
        return set(m_sEnvKey, env, disabled);
    if (b == ui->Btn_FileEnv)
        return set(QStringLiteral("BtnFileEnv"), env, disabled);

    const std::pair<QPushButton*, QString> always[] = {{ui->Btn_Menu, QStringLiteral("Menu")},
                                                       {ui->Btn_Next, m_sNextKey},
                                                       {ui->Btn_PageList, QStringLiteral("PageList")},
                                                       {ui->Btn_AddPage, QStringLiteral("AddPage")},
                                                       {ui->Btn_Capture, QStringLiteral("Capture")},
                                                       {ui->Btn_Tool, QStringLiteral("Tool")},
                                                       {ui->Btn_Blind, QStringLiteral("Blind")},
                                                       {ui->Btn_Spot, QStringLiteral("Spot")},
                                                       {ui->Btn_Record, m_sRecordKey},
                                                       {ui->Btn_RecPause, QStringLiteral("RecordPause")},
                                                       {ui->Btn_PreviewSH, m_sPreviewKey}};
    for (const auto& a : always)
        if (b == a.first)
            return set(a.second, bw, false);

    const std::pair<QPushButton*, QString> unlessChecked[] = {
        {ui->Btn_Select, QStringLiteral("Select")},
        {ui->Btn_Zoom, QStringLiteral("Zoom")},
        {ui->Btn_Pen, m_tools.PenKey()},
        {ui->Btn_Erase, m_tools.EraseKey()},
        {ui->Btn_Figure, m_tools.FigureKey()},
        {ui->Btn_Col1, m_tools.ColorKey(1)},
        {ui->Btn_Col2, m_tools.ColorKey(2)},
        {ui->Btn_Col3, m_tools.ColorKey(3)}};
    for (const auto& a : unlessChecked)
        if (b == a.first)
            return set(a.second, bw, checked);

    if (b == ui->Btn_MoveAll)
        return set(m_tools.MoveAllKey(), bw, checked || disabled);

    const std::pair<QPushButton*, QString> unlessDisabled[] = {{ui->Btn_Undo, QStringLiteral("Undo")},
                                                               {ui->Btn_Prev, QStringLiteral("PrevPage")},
                                                               {ui->Btn_WinMode, QStringLiteral("Window")}};
    for (const auto& a : unlessDisabled)
        if (b == a.first)
            return set(a.second, bw, disabled);
    return false;
}

bool Note_HorizontalWidget::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button && button->parentWidget() == this &&
        (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)) {
        HoverRule rule;
        if (HoverFor(button, rule) && !rule.skip)
            SetBtnStyle(button, rule.size, rule.size, rule.key,
                        event->type() == QEvent::HoverEnter ? BarButtons::Hover : BarButtons::Normal);
    }
    return QWidget::eventFilter(watched, event);
}
