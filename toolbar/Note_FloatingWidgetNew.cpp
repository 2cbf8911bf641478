#include "toolbar/Note_FloatingWidgetNew.h"
#include "ui_Note_FloatingWidgetNew.h"

#include "core/language/LanguageTexts.h"
#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "toolbar/BarButtonStyle.h"
#include "toolbar/BarButtonTable.h"

#include <QDebug>
#include <QMouseEvent>

using namespace FloatingLayout;

// The pictures live in this static library's own resources.
static void initToolbarResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(toolbar);
        return true;
    }();
    Q_UNUSED(done)
}

Note_FloatingWidgetNew::Note_FloatingWidgetNew(QWidget* parent)
    : QWidget(parent), ui(new Ui::Note_FloatingWidgetNew)
{
    initToolbarResources();
    ui->setupUi(this);
    m_tools.Init(BarToolGroup::FormButtons(ui), [this](QPushButton* button, const QString& key, int state) {
        PaintColumnButton(button, key, state);
    });
    installEventFilter(this);
    // A press on the bar drags the bar; it never draws on the page below it.
    setAttribute(Qt::WA_NoMousePropagation);
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAttribute(Qt::WA_Hover);
        button->installEventFilter(this);
    }
}

Note_FloatingWidgetNew::~Note_FloatingWidgetNew()
{
    delete ui;
}

QPushButton* Note_FloatingWidgetNew::Button(Item item) const
{
    switch (item) {
    case Select:
        return ui->Btn_Select;
    case Pen:
        return ui->Btn_Pen;
    case Col1:
        return ui->Btn_Col1;
    case Col2:
        return ui->Btn_Col2;
    case Erase:
        return ui->Btn_Erase;
    case Undo:
        return ui->Btn_Undo;
    case Figure:
        return ui->Btn_Figure;
    case Zoom:
        return ui->Btn_Zoom;
    case Capture:
        return ui->Btn_Capture;
    case PreviewSH:
        return ui->Btn_PreviewSH;
    case WinMode:
        return ui->Btn_WinMode;
    case RecPause:
        return ui->Btn_RecPause;
    case Record:
        return ui->Btn_Record;
    case Env:
        return ui->Btn_Env;
    case FileEnv:
        return ui->Btn_FileEnv;
    case MinMax:
        return ui->Btn_MinMax;
    case Prev:
        return ui->Btn_Prev;
    case Next:
        return ui->Btn_Next;
    case PageList:
        return ui->Btn_PageList;
    case PageAdd:
        return ui->Btn_PageAdd;
    default:
        return nullptr;
    }
}

// ---- set-up -------------------------------------------------------------------

void Note_FloatingWidgetNew::InitWidget(double ratio, const QVector<QString>&, const QVector<QString>&,
                                        ConfigInfo* config, bool)
{
    m_ratio = ratio;
    m_config = config;
    m_nBtnWidth = int(40 * ratio);
    m_nBtnHeight = int(40 * ratio);

    const QString barStyle = QStringLiteral("background-color: rgba(0, 0, 0, 178);border-radius:%1px;")
                                 .arg(QString::number(5 * ratio));
    ui->label_Bar1->setStyleSheet(barStyle);
    ui->label_Bar2->setStyleSheet(barStyle);

    using W = Note_FloatingWidgetNew;
    const std::pair<QPushButton*, void (W::*)()> wiring[] = {{ui->Btn_Menu, &W::OptMenu},
                                                             {ui->Btn_Select, &W::OptSelect},
                                                             {ui->Btn_Pen, &W::OptPen},
                                                             {ui->Btn_Col1, &W::OptCol1},
                                                             {ui->Btn_Col2, &W::OptCol2},
                                                             {ui->Btn_Erase, &W::OptErase},
                                                             {ui->Btn_Undo, &W::OptUndo},
                                                             {ui->Btn_Capture, &W::OptCapture},
                                                             {ui->Btn_Figure, &W::OptFigure},
                                                             {ui->Btn_Zoom, &W::OptZoom},
                                                             {ui->Btn_MoveAll, &W::OptMoveAll},
                                                             {ui->Btn_Record, &W::OptRecord},
                                                             {ui->Btn_PreviewSH, &W::OptPreviewSH},
                                                             {ui->Btn_RecPause, &W::OptRecordPause},
                                                             {ui->Btn_AddMenu, &W::OptAddMenu},
                                                             {ui->Btn_MinMax, &W::OptExpandMenu},
                                                             {ui->Btn_WinMode, &W::OptWinMode},
                                                             {ui->Btn_Env, &W::opt_env},
                                                             {ui->Btn_FileEnv, &W::opt_file_env},
                                                             {ui->Btn_Prev, &W::opt_prev},
                                                             {ui->Btn_Next, &W::opt_next},
                                                             {ui->Btn_PageList, &W::opt_pagelist},
                                                             {ui->Btn_PageAdd, &W::opt_pageadd}};
    for (const auto& s : wiring)
        connect(s.first, &QPushButton::clicked, this, s.second);

    ui->Btn_Env->setWhatsThis(QStringLiteral("PixmapSize:24"));
    ui->Btn_FileEnv->setWhatsThis(QStringLiteral("PixmapSize:24"));
    for (QPushButton* b : {ui->Btn_Prev, ui->Btn_Next, ui->Btn_PageList, ui->Btn_PageAdd})
        b->setWhatsThis(QStringLiteral("PixmapSize:17"));
}

void Note_FloatingWidgetNew::SetButtonDatas(const QVector<QString>& env, const QVector<QString>&,
                                            const QVector<QString>& menu, const QVector<QString>& hint,
                                            int penType, int eraseType, int figureType, int color1,
                                            int color2, int)
{
    m_tools.SetTypes(penType, eraseType, figureType);

    BarButtons::FillFloatingTable(m_vecBtnData, [&](const QString& group, int key) {
        if (group == QLatin1String("Menu"))
            return menu.value(LanguageTexts::indexOf(LangGroup::Menu, key));
        if (group == QLatin1String("ENV"))
            return env.value(LanguageTexts::indexOf(LangGroup::Env, key));
        return hint.value(LanguageTexts::indexOf(LangGroup::Hint, key));
    });

    const int b = m_nBtnWidth;
    auto paint = [&](QPushButton* button, const QString& key, int w, int h) {
        if (!key.isEmpty())
            SetBtnStyle(button, w, h, key, BarButtons::Normal);
    };
    paint(ui->Btn_Menu, QStringLiteral("Menu"), b, b);
    paint(ui->Btn_Select, QStringLiteral("Select"), b, b);
    paint(ui->Btn_Pen, m_tools.PenKey(), b, b);

    // The third colour has no button here.
    const int colors[3] = {color1, color2, -1};
    m_tools.SetColorKeys(colors);

    paint(ui->Btn_Erase, m_tools.EraseKey(), b, b);
    paint(ui->Btn_Undo, QStringLiteral("Undo"), b, b);
    paint(ui->Btn_Capture, QStringLiteral("Capture"), b, b);
    paint(ui->Btn_Figure, m_tools.FigureKey(), b, b);
    paint(ui->Btn_Zoom, QStringLiteral("Zoom"), b, b);

    m_tools.SetMoveAllKey(QStringLiteral("MoveAll"));
    paint(ui->Btn_MoveAll, m_tools.MoveAllKey(), b, b);
    paint(ui->Btn_WinMode, QStringLiteral("Window"), b, b);
    m_sRecordKey = QStringLiteral("Record");
    paint(ui->Btn_Record, m_sRecordKey, b, b);
    paint(ui->Btn_RecPause, QStringLiteral("RecordPause"), b, b);
    m_sPreviewKey = QStringLiteral("PreviewShow");
    paint(ui->Btn_PreviewSH, m_sPreviewKey, b, b);

    const int arrowHeight = int(28 * m_ratio);
    paint(ui->Btn_AddMenu, QStringLiteral("AddMenu"), b, arrowHeight);
    m_sArrowKey = QStringLiteral("ShowArrow");
    paint(ui->Btn_MinMax, m_sArrowKey, b, arrowHeight);

    const int envSize = int(24 * m_ratio);
    m_sEnvKey = QStringLiteral("BtnEnv");
    paint(ui->Btn_Env, m_sEnvKey, envSize, envSize);
    paint(ui->Btn_FileEnv, QStringLiteral("BtnFileEnv"), envSize, envSize);

    const int pageSize = int(25 * m_ratio);
    paint(ui->Btn_Prev, QStringLiteral("BtnPrev"), pageSize, pageSize);
    ui->Btn_Prev->setEnabled(false);
    SetBtnStyle(ui->Btn_Prev, pageSize, pageSize, QStringLiteral("BtnPrev"), BarButtons::Disabled);
    m_sNextType = QStringLiteral("BtnQuickAddPage");
    paint(ui->Btn_Next, m_sNextType, pageSize, pageSize);
    paint(ui->Btn_PageList, QStringLiteral("BtnPageList"), pageSize, pageSize);
    paint(ui->Btn_PageAdd, QStringLiteral("BtnAddPage"), pageSize, pageSize);
}

// ---- button table ---------------------------------------------------------------

void Note_FloatingWidgetNew::InsertBtnData(const QString& key, const QString& folder, const QString& base,
                                           const QString& toolTip, const QString& suffix)
{
    BarButtons::InsertBtnData(m_vecBtnData, key, folder, base, toolTip, suffix);
}

void Note_FloatingWidgetNew::InsertBtnDataOver(const QString& key, const QString& folder, const QString& base,
                                               const QString& toolTip, const QString& suffix)
{
    BarButtons::InsertBtnDataOver(m_vecBtnData, key, folder, base, toolTip, suffix);
}

QString Note_FloatingWidgetNew::GetBtnImagePath(const QString& key, int state, QString& toolTip) const
{
    return BarButtons::GetBtnImagePath(m_vecBtnData, key, state, toolTip);
}

void Note_FloatingWidgetNew::SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key,
                                         int state)
{
    BarButtons::SetBtnStyle(m_vecBtnData, m_ratio, button, width, height, key, state);
}

void Note_FloatingWidgetNew::PaintColumnButton(QPushButton* button, const QString& key, int state)
{
    SetBtnStyle(button, m_nBtnWidth, m_nBtnHeight, key, state);
}

// ---- tool group -------------------------------------------------------------------

void Note_FloatingWidgetNew::SetBtnChecked(int kind, bool checkSelect)
{
    qDebug() << "Note_FloatingWidgetNew::SetBtnChecked | kind :" << kind << "| checkSelect :" << checkSelect
             << "| m_nEraseType :" << m_tools.EraseType();
    m_tools.SetChecked(kind, checkSelect);
}

void Note_FloatingWidgetNew::ChangeSelectBtn(const QString& kind, bool checkSelect)
{
    emit Signal_OptNewSelectBtn(ui->Btn_Select->x() + x(), kind);
    if (const int tool = m_tools.CheckedSelectTool())
        SetBtnChecked(tool, tool == BarToolGroup::Select ? checkSelect : true);
}

void Note_FloatingWidgetNew::SetPenType(int penType)
{
    qDebug() << "Note_FloatingWidgetNew::SetPenType | penType :" << penType;
    m_tools.SetPenType(penType);
}

void Note_FloatingWidgetNew::SetEraseType(int eraseType)
{
    qDebug() << "Note_FloatingWidgetNew::SetEraseType | eraseType :" << eraseType;
    m_tools.SetEraseType(eraseType);
}

void Note_FloatingWidgetNew::SetFigureType(int figureType)
{
    qDebug() << "Note_FloatingWidgetNew::SetFigureType | figureType :" << figureType;
    m_tools.SetFigureType(figureType);
}

// ---- colours ------------------------------------------------------------------------

void Note_FloatingWidgetNew::SetColorBtnChecked(int which)
{
    m_tools.SetColorChecked(which);
}

void Note_FloatingWidgetNew::SetColorIcon(int which, const QString& key)
{
    m_tools.SetColorIcon(which, key);
}

bool Note_FloatingWidgetNew::isColorBtnChecked(int which) const
{
    return m_tools.IsColorChecked(which);
}

bool Note_FloatingWidgetNew::isPenBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Pen);
}
bool Note_FloatingWidgetNew::isEraseBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Eraser);
}
bool Note_FloatingWidgetNew::isFigureBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Figure);
}
bool Note_FloatingWidgetNew::isSelectBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Select);
}
bool Note_FloatingWidgetNew::isMoveAllBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::MoveAll);
}

// ---- pictures and enabling --------------------------------------------------------

void Note_FloatingWidgetNew::SetBtnChanged(int which, const QString& key)
{
    const int pageSize = int(25 * m_ratio);
    switch (which) {
    case 1:
        m_sNextType = key;
        qDebug() << "Note_FloatingWidgetNew::SetBtnChanged | m_sNextType :" << m_sNextType;
        SetBtnStyle(ui->Btn_Next, pageSize, pageSize, m_sNextType, BarButtons::Normal);
        break;
    case 2:
        m_sRecordKey = key;
        PaintColumnButton(ui->Btn_Record, m_sRecordKey, BarButtons::Normal);
        break;
    case 3:
        m_sPreviewKey = key;
        PaintColumnButton(ui->Btn_PreviewSH, m_sPreviewKey, BarButtons::Normal);
        break;
    case 4:
        m_tools.SetMoveAllKey(key);
        PaintColumnButton(ui->Btn_MoveAll, key, BarButtons::Normal);
        break;
    default:
        break;
    }
}

void Note_FloatingWidgetNew::DisableButton(QPushButton* button, const QString& key, int size, bool disable)
{
    if (disable) {
        button->setEnabled(false);
        SetBtnStyle(button, size, size, key, BarButtons::Disabled);
        return;
    }
    if (button->isEnabled())
        return;
    button->setEnabled(true);
    SetBtnStyle(button, size, size, key, BarButtons::Normal);
}

void Note_FloatingWidgetNew::SetBtnDisable(int which, bool disable)
{
    switch (which) {
    case 1:
        DisableButton(ui->Btn_Undo, QStringLiteral("Undo"), m_nBtnWidth, disable);
        break;
    case 3:
        DisableButton(ui->Btn_MoveAll, m_tools.MoveAllKey(), m_nBtnWidth, disable);
        break;
    case 4:
        DisableButton(ui->Btn_PreviewSH, m_sPreviewKey, m_nBtnWidth, disable);
        break;
    case 5:
        DisableButton(ui->Btn_WinMode, QStringLiteral("Window"), m_nBtnWidth, disable);
        break;
    default:
        break;
    }
}

void Note_FloatingWidgetNew::SetBtnPrevDisable(bool disable)
{
    DisableButton(ui->Btn_Prev, QStringLiteral("BtnPrev"), int(25 * m_ratio), disable);
}

// ---- keyboard commands --------------------------------------------------------------

void Note_FloatingWidgetNew::KeyBtnClick(int command)
{
    switch (command) {
    case 0:
        ui->Btn_Menu->click();
        break;
    case 1:
        ui->Btn_Select->click();
        break;
    case 2:
        SetBtnChecked(1, true);
        emit Signal_Pen(0, 0);
        break;
    case 3:
        if (ui->Btn_Col1->isChecked()) {
            SetColorBtnChecked(2);
            emit Signal_Color2(0, 0);
        } else if (ui->Btn_Col2->isChecked()) {
            SetColorBtnChecked(1);
            emit Signal_Color1(0, 0);
        }
        break;
    case 4:
        SetBtnChecked(2, true);
        emit Signal_Erase(0, 0);
        break;
    case 5:
        ui->Btn_Figure->click();
        break;
    case 6:
        ui->Btn_Undo->click();
        break;
    case 7:
        ui->Btn_MoveAll->click();
        break;
    case 8:
        ui->Btn_Prev->click();
        break;
    case 9:
        ui->Btn_Next->click();
        break;
    case 10:
        ui->Btn_PreviewSH->click();
        break;
    default:
        break;
    }
}

// ---- button slots -------------------------------------------------------------------

QPoint Note_FloatingWidgetNew::ParentPos(QWidget* widget) const
{
    return widget->pos() + pos();
}

void Note_FloatingWidgetNew::OptMenu()
{
    emit Signal_Menu();
}

void Note_FloatingWidgetNew::OptSelect()
{
    if (ui->Btn_Select->isChecked()) {
        SetBtnChecked(3, false);
        ChangeSelectBtn(QStringLiteral("ekSelect"), false);
        qDebug() << "Note_FloatingWidgetNew::OptSelect() | 111";
    } else {
        m_tools.SwitchedOff(BarToolGroup::Select);
        qDebug() << "Note_FloatingWidgetNew::OptSelect() | 222";
    }
}

void Note_FloatingWidgetNew::OptMoveAll()
{
    if (ui->Btn_MoveAll->isChecked()) {
        qDebug() << "Note_FloatingWidgetNew::OptMoveAll() | CHECK ON";
        SetBtnChecked(6, true);
        ChangeSelectBtn(QStringLiteral("ekMoveAll"), false);
    } else {
        qDebug() << "Note_FloatingWidgetNew::OptMoveAll() | CHECK OFF";
        m_tools.SwitchedOff(BarToolGroup::MoveAll);
    }
}

// The tool slots signal first and check afterwards: while the signal runs the
// main window reads the check state Qt gave the press (checked: a first press
// that selects; unchecked: the current tool pressed again, which opens its popup).
void Note_FloatingWidgetNew::OptPen()
{
    const QPoint p = ParentPos(ui->Btn_Pen);
    emit Signal_Pen(p.x(), p.y());
    SetBtnChecked(1, true);
}

void Note_FloatingWidgetNew::OptErase()
{
    const QPoint p = ParentPos(ui->Btn_Erase);
    emit Signal_Erase(p.x(), p.y());
}

void Note_FloatingWidgetNew::OptFigure()
{
    const QPoint p = ParentPos(ui->Btn_Figure);
    emit Signal_Figure(p.x(), p.y());
    SetBtnChecked(5, true);
}

void Note_FloatingWidgetNew::OptZoom()
{
    const QPoint p = ParentPos(ui->Btn_Zoom);
    emit Signal_Zoom(p.x(), p.y());
    SetBtnChecked(4, true);
}

void Note_FloatingWidgetNew::OptCol1()
{
    if (ui->Btn_Col1->isChecked()) {
        m_tools.SetColorChecked(1);
        emit Signal_Color1(0, 0);
    } else {
        qDebug() << "ui->Btn_Col1->isChecked()" << ui->Btn_Col1->isChecked();
        const QPoint p = ParentPos(ui->Btn_Col1);
        emit Signal_Color1(p.x(), p.y());
    }
    ui->Btn_Col1->setChecked(true);
}

void Note_FloatingWidgetNew::OptCol2()
{
    if (ui->Btn_Col2->isChecked()) {
        m_tools.SetColorChecked(2);
        emit Signal_Color2(0, 0);
    } else {
        qDebug() << "ui->Btn_Col2->isChecked()" << ui->Btn_Col2->isChecked();
        const QPoint p = ParentPos(ui->Btn_Col2);
        emit Signal_Color2(p.x(), p.y());
    }
    ui->Btn_Col2->setChecked(true);
}

void Note_FloatingWidgetNew::OptUndo()
{
    const QPoint p = ParentPos(ui->Btn_Undo);
    emit Signal_Undo(p.x(), p.y());
}

void Note_FloatingWidgetNew::OptCapture()
{
    emit Signal_Capture();
}

void Note_FloatingWidgetNew::OptRecord()
{
    qDebug() << "call Note_FloatingWidgetNew::OptRecord()";
    const QPoint p = ParentPos(ui->Btn_Record);
    emit Signal_Record(p.x(), p.y());
}

void Note_FloatingWidgetNew::OptPreviewSH()
{
    emit Signal_PreviewSH(true);
}

void Note_FloatingWidgetNew::OptRecordPause()
{
    qDebug() << "call Note_FloatingWidgetNew::OptRecordPause()";
    emit Signal_RecordPause();
}

void Note_FloatingWidgetNew::OptAddMenu()
{
    qDebug() << "call Note_FloatingWidgetNew::OptAddMenu()";
    const QPoint p = ParentPos(ui->Btn_AddMenu);
    emit Signal_AddMenu(p.x(), p.y());
}

void Note_FloatingWidgetNew::OptWinMode()
{
    emit Signal_WinMode();
}

void Note_FloatingWidgetNew::opt_env()
{
    qDebug() << "call opt_env()";
    emit sig_env();
}

void Note_FloatingWidgetNew::opt_file_env()
{
    qDebug() << "call opt_file_env()";
    emit sig_file_env();
}

void Note_FloatingWidgetNew::opt_prev()
{
    qDebug() << "call opt_prev()";
    emit sig_prev();
}

void Note_FloatingWidgetNew::opt_next()
{
    qDebug() << "call opt_next()";
    emit sig_next();
}

void Note_FloatingWidgetNew::opt_pagelist()
{
    qDebug() << "call opt_pagelist()";
    emit sig_pagelist();
}

void Note_FloatingWidgetNew::opt_pageadd()
{
    qDebug() << "call opt_pageadd()";
    emit sig_pageadd();
}

// ---- layout ----------------------------------------------------------------------------

bool Note_FloatingWidgetNew::CameraFlag() const
{
    return m_config && m_config->use_preview_recScreen;
}

bool Note_FloatingWidgetNew::GlideSwitch() const
{
    return m_config && m_config->floating_move;
}

bool Note_FloatingWidgetNew::IsExpanded() const
{
    return ui->Btn_Capture->isVisibleTo(this);
}

void Note_FloatingWidgetNew::LayOut(bool expanded, bool camera, bool recording)
{
    const Metrics m(m_ratio);
    Options options;
    options.expanded = expanded;
    options.camera = camera;
    options.recording = recording;
    const Result r = Compute(m, options);

    for (QWidget* w : {static_cast<QWidget*>(ui->Btn_Env), static_cast<QWidget*>(ui->Btn_FileEnv),
                       static_cast<QWidget*>(ui->Btn_Prev), static_cast<QWidget*>(ui->Btn_Next),
                       static_cast<QWidget*>(ui->Btn_PageList), static_cast<QWidget*>(ui->Btn_PageAdd),
                       static_cast<QWidget*>(ui->Btn_Menu)})
        w->hide();
    resize(r.barSize);

    const std::pair<Item, QWidget*> placed[] = {{Bar1, ui->label_Bar1},
                                                {Bar2, ui->label_Bar2},
                                                {Env, ui->Btn_Env},
                                                {FileEnv, ui->Btn_FileEnv},
                                                {Select, ui->Btn_Select},
                                                {Pen, ui->Btn_Pen},
                                                {ColGroup, ui->label_ColGroup},
                                                {Col1, ui->Btn_Col1},
                                                {Col2, ui->Btn_Col2},
                                                {Erase, ui->Btn_Erase},
                                                {Undo, ui->Btn_Undo},
                                                {Figure, ui->Btn_Figure},
                                                {Zoom, ui->Btn_Zoom},
                                                {Capture, ui->Btn_Capture},
                                                {PreviewSH, ui->Btn_PreviewSH},
                                                {WinMode, ui->Btn_WinMode},
                                                {RecPause, ui->Btn_RecPause},
                                                {Record, ui->Btn_Record},
                                                {RecTime, ui->label_RectimeInfo},
                                                {Mic, ui->progressBar_Mic},
                                                {MinMax, ui->Btn_MinMax}};
    for (const auto& p : placed) {
        if (r.visible(p.first)) {
            p.second->setGeometry(r[p.first]);
            p.second->show();
        } else {
            p.second->hide();
        }
    }
    ui->Btn_Menu->hide();
    ui->Btn_AddMenu->hide();
    BothBtnPosition(ui->Btn_WinMode->y());
}

void Note_FloatingWidgetNew::BothBtnPosition(int baseY)
{
    qDebug() << "call BothBtnPosition | base_ypos :" << baseY;
    const Metrics m(m_ratio);
    Result r;
    PlacePageButtons(m, ui->label_Bar1->geometry(), baseY, r);
    for (Item item : {Prev, Next, PageList, PageAdd}) {
        Button(item)->setGeometry(r[item]);
        Button(item)->show();
    }
}

void Note_FloatingWidgetNew::AdjustBottomGap(QWidget* label, QWidget* widget, int gap)
{
    widget->setGeometry(BottomGap(label->geometry(), widget->geometry(), gap));
}

void Note_FloatingWidgetNew::SetMenuRelocation(int x, int y, int)
{
    const bool camera = CameraFlag();
    qDebug() << "call SetMenuRelocation | is_camera_available :" << camera;
    LayOut(false, camera, false);
    move(x, y);
    if (camera)
        AdjustBottomGap(ui->label_Bar1, ui->Btn_Record, Metrics(m_ratio).gap4);
    ui->Btn_Figure->hide();
    ui->Btn_Zoom->hide();
    ui->Btn_MoveAll->hide();
    m_sArrowKey = QStringLiteral("ShowArrow");
    SetBtnStyle(ui->Btn_MinMax, m_nBtnWidth, int(28 * m_ratio), m_sArrowKey, BarButtons::Normal);
    qDebug() << "SetMenuRelocation | self geo :" << geometry();
    qDebug() << "SetMenuRelocation | label_Bar1 :" << ui->label_Bar1->geometry()
             << "| label_Bar2 :" << ui->label_Bar2->geometry();
}

void Note_FloatingWidgetNew::OptSetWidget(int x, int y, int location)
{
    qDebug() << "CCC | OptSetWidget |" << location;
    SetMenuRelocation(x, y);
    if (!CameraFlag())
        ui->Btn_PreviewSH->hide();
    for (QWidget* w : {static_cast<QWidget*>(ui->Btn_Capture), static_cast<QWidget*>(ui->Btn_RecPause),
                       static_cast<QWidget*>(ui->label_RectimeInfo),
                       static_cast<QWidget*>(ui->progressBar_Mic), static_cast<QWidget*>(ui->Btn_AddMenu)})
        w->hide();
    ui->label_ColGroup->setStyleSheet(
        QStringLiteral("QLabel {background-color:rgba(255, 255, 255, 127);border-radius: %1px;}")
            .arg(QString::number(20 * m_ratio)));

    QFont timeFont = font();
    timeFont.setPointSize(7);
    timeFont.setWeight(QFont::Bold);
    ui->label_RectimeInfo->setFont(timeFont);
    ui->label_RectimeInfo->setStyleSheet(
        QStringLiteral("QLabel {border-style: solid;border-width: 1px;border-color: rgba(0,0,0,0);color: "
                       "rgba(238,251,207,255);background-color:rgba(255,255,255,0);}"));
    ui->label_RectimeInfo->setAlignment(Qt::AlignCenter);
    ui->progressBar_Mic->setStyleSheet(iUtil::GetProgressBarStyle());
}

void Note_FloatingWidgetNew::OptExpandMenu()
{
    const bool camera = CameraFlag();
    qDebug() << "call OptExpandMenuNew() | is_camera_available :" << camera;
    if (!IsExpanded()) {
        qDebug() << "=== OptExpandMenuNew | VISTREL | BBB | expand === | m_bIsRec :" << m_bIsRec;
        LayOut(true, camera, m_bIsRec);
        m_sArrowKey = QStringLiteral("HideArrow");
    } else {
        qDebug() << "=== OptExpandMenuNew | VISTREL | AAA | shrink === | m_bIsRec: " << m_bIsRec;
        LayOut(false, camera, m_bIsRec);
        m_sArrowKey = QStringLiteral("ShowArrow");
    }
    SetBtnStyle(ui->Btn_MinMax, m_nBtnWidth, int(28 * m_ratio), m_sArrowKey, BarButtons::Normal);
    AdjustPosition();
    emit Signal_WidgetHideAll();
}

void Note_FloatingWidgetNew::EmitUndoPosition()
{
    const QPoint p = ParentPos(ui->Btn_Undo);
    emit Signal_RedoWidgetMove(p.x(), p.y());
}

void Note_FloatingWidgetNew::AdjustPosition()
{
    if (QWidget* parent = parentWidget())
        move(KeepInside(pos(), size(), parent->size()));
    EmitUndoPosition();
}

void Note_FloatingWidgetNew::slot_floatingmenu_apply(int value1, int value2)
{
    qDebug() << "call slot_floatingmenu_apply |" << value1 << value2;
    m_glideDistance = value1;
    m_glideDuration = value2;
}

// ---- hover and dragging -----------------------------------------------------------------

bool Note_FloatingWidgetNew::HoverFor(QPushButton* b, HoverRule& rule) const
{
    const int page = int(25 * m_ratio);
    const int env = int(24 * m_ratio);
    const int arrow = int(28 * m_ratio);
    const bool checked = b->isChecked();
    const bool disabled = !b->isEnabled();
    auto set = [&rule](const QString& key, int w, int h, bool skip) {
        rule.key = key;
        rule.width = w;
        rule.height = h;
        rule.skip = skip || key.isEmpty();
        return true;
    };
    const int bw = m_nBtnWidth, bh = m_nBtnHeight;
    if (b == ui->Btn_Env)
        return set(m_sEnvKey, env, env, disabled);
    if (b == ui->Btn_FileEnv)
        return set(QStringLiteral("BtnFileEnv"), env, env, disabled);
    if (b == ui->Btn_Prev)
        return set(QStringLiteral("BtnPrev"), page, page, disabled);
    if (b == ui->Btn_Next)
        return set(m_sNextType, page, page, false);
    if (b == ui->Btn_PageList)
        return set(QStringLiteral("BtnPageList"), page, page, false);
    if (b == ui->Btn_PageAdd)
        return set(QStringLiteral("BtnAddPage"), page, page, false);
    if (b == ui->Btn_Menu)
        return set(QStringLiteral("Menu"), bw, bh, false);
    if (b == ui->Btn_Capture)
        return set(QStringLiteral("Capture"), bw, bh, false);
    if (b == ui->Btn_Record)
        return set(m_sRecordKey, bw, bh, false);
    if (b == ui->Btn_RecPause)
        return set(QStringLiteral("RecordPause"), bw, bh, false);
    if (b == ui->Btn_PreviewSH)
        return set(m_sPreviewKey, bw, bh, false);
    if (b == ui->Btn_Select)
        return set(QStringLiteral("Select"), bw, bh, checked);
    if (b == ui->Btn_Zoom)
        return set(QStringLiteral("Zoom"), bw, bh, checked);
    if (b == ui->Btn_Pen)
        return set(m_tools.PenKey(), bw, bh, checked);
    if (b == ui->Btn_Erase)
        return set(m_tools.EraseKey(), bw, bh, checked);
    if (b == ui->Btn_Figure)
        return set(m_tools.FigureKey(), bw, bh, checked);
    if (b == ui->Btn_Col1)
        return set(m_tools.ColorKey(1), bw, bh, checked);
    if (b == ui->Btn_Col2)
        return set(m_tools.ColorKey(2), bw, bh, checked);
    if (b == ui->Btn_MoveAll)
        return set(m_tools.MoveAllKey(), bw, bh, checked || disabled);
    if (b == ui->Btn_Undo)
        return set(QStringLiteral("Undo"), bw, bh, disabled);
    if (b == ui->Btn_WinMode)
        return set(QStringLiteral("Window"), bw, bh, disabled);
    if (b == ui->Btn_AddMenu)
        return set(QStringLiteral("AddMenu"), bw, arrow, false);
    if (b == ui->Btn_MinMax)
        return set(m_sArrowKey, bw, arrow, false);
    return false;
}

bool Note_FloatingWidgetNew::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (watched != this && (!button || button->parentWidget() != this))
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave: {
        HoverRule rule;
        if (button && HoverFor(button, rule) && !rule.skip)
            SetBtnStyle(button, rule.width, rule.height, rule.key,
                        event->type() == QEvent::HoverEnter ? BarButtons::Hover : BarButtons::Normal);
        break;
    }
    case QEvent::MouseButtonPress:
        m_drag.press(static_cast<QMouseEvent*>(event)->pos(), pos());
        break;
    case QEvent::MouseMove: {
        const FloatingDrag::Move step = m_drag.move(static_cast<QMouseEvent*>(event)->pos(), pos());
        if (step.started)
            emit Signal_WidgetHideAll();
        if (step.moveBar) {
            move(step.barPos);
            EmitUndoPosition();
        }
        if (step.consume)
            return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_drag.dragging()) {
            m_drag.release(false, m_glideDistance);
            break;
        }
        qDebug() << "eventFilter | MouseButtonRelease |" << m_drag.distance();
        const FloatingDrag::Release end = m_drag.release(GlideSwitch(), m_glideDistance);
        if (end.glide)
            emit Signal_Animation_Move(end.pressBarPos, pos(), end.distance);
        else
            AdjustPosition();
        // The button saw the press but gets no release: it must not stay down.
        if (button)
            button->setDown(false);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
