#include "toolbar/docked/Note_HorizontalWidget.h"
#include "ui_Note_HorizontalWidget.h"

#include "core/util/iUtil.h"
#include "toolbar/BarButtonStyle.h"
#include "toolbar/BarButtonTable.h"
#include "toolbar/docked/DockedButtonTable.h"

#include <QDebug>
#include <QEvent>

using namespace DockedLayout;

Note_HorizontalWidget::Note_HorizontalWidget(QWidget* parent)
    : BoardToolBar(parent, Style{QStringLiteral("PrevPage"), QStringLiteral("QuickAddPage"),
                                 QStringLiteral("PageList"), QStringLiteral("AddPage"), 40,
                                 &BarButtons::FillDockedTable, false}),
      ui(new Ui::Note_HorizontalWidget)
{
    ui->setupUi(this);
    Form form = FormOf(ui);
    form.colors[2] = ui->Btn_Col3;
    form.addPage = ui->Btn_AddPage;
    // Key commands by number; 2 to 4 are the bar's own.
    SetUpForm(form, {ui->Btn_Menu, ui->Btn_Select, nullptr, nullptr, nullptr, ui->Btn_Figure, ui->Btn_Undo,
                     ui->Btn_MoveAll, ui->Btn_Prev, ui->Btn_Next, ui->Btn_PageList, ui->Btn_AddPage,
                     ui->Btn_PreviewSH});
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
        ui->Btn_Record,  ui->label_RectimeInfo, ui->progressBar_Mic, ui->Btn_WinMode,
        ui->Btn_Tool,    ui->Btn_Spot,          ui->Btn_Blind};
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

void Note_HorizontalWidget::InitOwnButtons()
{
    using W = Note_HorizontalWidget;
    const std::pair<QPushButton*, void (W::*)()> wiring[] = {
        {ui->Btn_Col3, &W::OptCol3},         {ui->Btn_Prev, &W::OptPrev},
        {ui->Btn_Next, &W::OptNext},         {ui->Btn_PageList, &W::OptPageList},
        {ui->Btn_AddPage, &W::OptAddPage},   {ui->Btn_Tool, &W::OptTool},
        {ui->Btn_Spot, &W::OptSpot},         {ui->Btn_Blind, &W::OptBlind},
        {ui->Btn_WinMode, &W::OptWindowMode}};
    BarButtons::ConnectClicks(this, wiring);
}

void Note_HorizontalWidget::OptSetWidget(QPoint centre, int loc)
{
    qDebug() << "=== Note_HorizontalWidget::OptSetWidget ===";
    SetMenuRelocation(centre, loc);
    StyleColourGroup();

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

void Note_HorizontalWidget::PaintOwnButtons()
{
    Paint(ui->Btn_Tool, QStringLiteral("Tool"), BarButtons::Normal);
    Paint(ui->Btn_Blind, QStringLiteral("Blind"), BarButtons::Normal);
    Paint(ui->Btn_Spot, QStringLiteral("Spot"), BarButtons::Normal);
}

void Note_HorizontalWidget::RatioChanged()
{
    StyleColourGroup();
}

// Whole pixels: a style sheet drops a fractional radius.
void Note_HorizontalWidget::StyleColourGroup()
{
    ui->label_ColGroup->setStyleSheet(
        QStringLiteral("QLabel {background-color:rgba(255, 255, 255, 127);border-radius: %1px;}")
            .arg(int(m_ratio * 20)));
}

// ---- placement and layout ------------------------------------------------------------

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
    for (QWidget* w : {ui->Btn_Menu, ui->Btn_MoveAll})
        w->hide();
    for (int i = 0; i < ItemCount; ++i) {
        QWidget* w = Widget(Item(i));
        const QRect rect = r.rects[i];
        w->setGeometry(rect.isEmpty() ? QRect() : rect);
        w->setVisible(!rect.isEmpty());
    }
    resize(r.barSize);
}

// ---- page and recording labels ------------------------------------------------------------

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

// ---- button slots -------------------------------------------------------------------------

void Note_HorizontalWidget::OptCol3()
{
    OptColor(3);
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

void Note_HorizontalWidget::OptWindowMode()
{
    emit Signal_WindowMode();
}

// ---- hover pictures -------------------------------------------------------------------------

bool Note_HorizontalWidget::OwnHover(QPushButton* b, HoverRule& rule) const
{
    const std::pair<QPushButton*, const char*> own[] = {
        {ui->Btn_Tool, "Tool"}, {ui->Btn_Blind, "Blind"}, {ui->Btn_Spot, "Spot"}};
    for (const auto& o : own) {
        if (b == o.first) {
            rule.key = QLatin1String(o.second);
            rule.width = rule.height = m_nBtnWidth;
            rule.skip = false;
            return true;
        }
    }
    return false;
}
