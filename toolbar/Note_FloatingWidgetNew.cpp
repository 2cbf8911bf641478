/*
 * Shows the floating tool bar and turns mouse input on it into layouts, moves and signals. LayOut
 * is the common path for set-up, expanding and recording: it asks FloatingLayout::Compute for
 * rectangles, applies them and then places the page buttons. Btn_Capture's visibility holds the
 * expanded state, m_bIsRec the recording state and m_sArrowKey the arrow picture, and these must
 * stay in step. Mouse events pass through eventFilter to m_drag, which decides whether a press
 * ends as a click, a drop or a glide. The bar signals its position and requests and leaves acting
 * on them to the listeners.
 */
#include "toolbar/Note_FloatingWidgetNew.h"
#include "ui_Note_FloatingWidgetNew.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "toolbar/BarButtonStyle.h"
#include "toolbar/BarButtonTable.h"

#include <QDebug>
#include <QMouseEvent>

using namespace FloatingLayout;

// Small page buttons; a press that switches colour sends (0, 0).
Note_FloatingWidgetNew::Note_FloatingWidgetNew(QWidget* parent)
    : BoardToolBar(parent, Style{QStringLiteral("BtnPrev"), QStringLiteral("BtnQuickAddPage"),
                                 QStringLiteral("BtnPageList"), QStringLiteral("BtnAddPage"), 25,
                                 &BarButtons::FillFloatingTable, true}),
      ui(new Ui::Note_FloatingWidgetNew)
{
    // setupUi creates the widgets, so it must run before FormOf and the ui pointers below are
    // used.
    ui->setupUi(this);
    Form form = FormOf(ui);
    form.addPage = ui->Btn_PageAdd;
    // Key commands by number; 2 to 4 are the bar's own.
    SetUpForm(form, {ui->Btn_Menu, ui->Btn_Select, nullptr, nullptr, nullptr, ui->Btn_Figure, ui->Btn_Undo,
                     ui->Btn_MoveAll, ui->Btn_Prev, ui->Btn_Next, ui->Btn_PreviewSH});
    // Presses on the bar itself drag it.
    installEventFilter(this);
}

// The Ui object holds just pointers; the widgets are children of the bar and are destroyed with it
// by QWidget.
Note_FloatingWidgetNew::~Note_FloatingWidgetNew()
{
    delete ui;
}

// Items that are not buttons, such as ColGroup, RecTime or Mic, give nullptr, so callers that use
// the result unchecked must pass button items.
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
    case AddMenu:
        return ui->Btn_AddMenu;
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

void Note_FloatingWidgetNew::InitOwnButtons()
{
    const QString barStyle = QStringLiteral("background-color: rgba(0, 0, 0, 178);border-radius:%1px;")
                                 .arg(QString::number(5 * m_ratio));
    ui->label_Bar1->setStyleSheet(barStyle);
    ui->label_Bar2->setStyleSheet(barStyle);

    using W = Note_FloatingWidgetNew;
    // Pairs a button with the member that answers its click; a new button of the bar's own needs a
    // row here.
    const std::pair<QPushButton*, void (W::*)()> wiring[] = {
        {ui->Btn_AddMenu, &W::OptAddMenu}, {ui->Btn_MinMax, &W::OptExpandMenu},
        {ui->Btn_WinMode, &W::OptWinMode}, {ui->Btn_Prev, &W::opt_prev},
        {ui->Btn_Next, &W::opt_next},      {ui->Btn_PageList, &W::opt_pagelist},
        {ui->Btn_PageAdd, &W::opt_pageadd}};
    BarButtons::ConnectClicks(this, wiring);
    BarButtons::FixIconSize({ui->Btn_Prev, ui->Btn_Next, ui->Btn_PageList, ui->Btn_PageAdd}, 17);
}

// Paints the collapsed look. m_sArrowKey is set along with the picture because OwnHover later
// repaints Btn_MinMax from that key.
void Note_FloatingWidgetNew::PaintOwnButtons()
{
    const int arrowHeight = int(28 * m_ratio);
    SetBtnStyle(ui->Btn_AddMenu, m_nBtnWidth, arrowHeight, QStringLiteral("AddMenu"), BarButtons::Normal);
    m_sArrowKey = QStringLiteral("ShowArrow");
    SetBtnStyle(ui->Btn_MinMax, m_nBtnWidth, arrowHeight, m_sArrowKey, BarButtons::Normal);
    // No page before the first.
    SetBtnPrevDisable(true);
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

// ---- pictures and enabling --------------------------------------------------------

void Note_FloatingWidgetNew::SetBtnPrevDisable(bool disable)
{
    SetBtnDisable(2, disable);
}

// ---- button slots -------------------------------------------------------------------

void Note_FloatingWidgetNew::OptAddMenu()
{
    qDebug() << "call Note_FloatingWidgetNew::OptAddMenu()";
    // The button's own pos() is relative to this bar, so the position goes through ParentPos
    // before it is sent out.
    const QPoint p = ParentPos(ui->Btn_AddMenu);
    emit Signal_AddMenu(p.x(), p.y());
}

void Note_FloatingWidgetNew::OptWinMode()
{
    emit Signal_WinMode();
}

// This slot and the three after it just log and pass the click on as a signal; the bar keeps no
// page number.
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

bool Note_FloatingWidgetNew::GlideSwitch() const
{
    // Without a config the switch counts as off, so a dragged bar stays where it is dropped, apart
    // from being pulled inside its parent.
    return m_config && m_config->floating_move;
}

// Switches the bar between its recording and idle forms while keeping its expanded state and
// top-left corner. The type goes only to the log.
void Note_FloatingWidgetNew::RecBtnRelocation(int type, bool previewSet, bool isRec)
{
    qDebug() << "call RecBtnRelocation | type : " << type << " | previewSet : " << previewSet
             << " | isRec : " << isRec;
    // Stored so that a later SetMenuRelocation or OptExpandMenu lays the bar out with the
    // recording items still in place.
    m_bIsRec = isRec;
    // Read before LayOut, which shows or hides the button this answer comes from.
    const bool expanded = IsExpanded();
    const int s = int(24 * m_ratio);
    if (isRec) {
        SetBtnStyle(ui->Btn_Env, s, s, m_sEnvKey, BarButtons::Disabled);
        // LayOut hides and shows this button again, but that does not touch its enabled flag, so
        // the setting lasts until the next call.
        ui->Btn_Env->setEnabled(false);
    } else {
        SetBtnStyle(ui->Btn_Env, s, s, m_sEnvKey, BarButtons::Normal);
        ui->Btn_Env->setEnabled(true);
    }
    const QPoint topLeft = pos();
    if (!isRec)
        qDebug() << "=== Note_FloatingWidgetNew | RecBtnRelocation | VISTREL | REC OFF ===";
    else
        qDebug() << "RecBtnRelocation | VISTREL | is_expanded : " << expanded << " | previewSet : " << previewSet;
    LayOut(expanded, previewSet, isRec);
    move(topLeft);
    if (!isRec)
        for (QWidget* w : {static_cast<QWidget*>(ui->Btn_RecPause), static_cast<QWidget*>(ui->label_RectimeInfo),
                           static_cast<QWidget*>(ui->progressBar_Mic)})
            w->hide();
    qDebug() << "parent | font :" << font() << "ui->label_RectimeInfo | font :" << ui->label_RectimeInfo->font();
}

void Note_FloatingWidgetNew::SetRecTimeInfo(const QString& text)
{
    ui->label_RectimeInfo->setText(text);
}

void Note_FloatingWidgetNew::SetRecordMicLevel(int value)
{
    ui->progressBar_Mic->setValue(value);
}

// isVisibleTo answers as if the bar itself were shown, so the state can be read while the bar is
// hidden. Hiding Btn_Capture by any route therefore makes the bar count as collapsed.
bool Note_FloatingWidgetNew::IsExpanded() const
{
    return ui->Btn_Capture->isVisibleTo(this);
}

// Applies one complete form of the bar, so callers never patch the previous one. It changes the
// size but not the position; callers move or clamp the bar afterwards.
void Note_FloatingWidgetNew::LayOut(bool expanded, bool camera, bool recording)
{
    const Metrics m(m_ratio);
    Options options;
    options.expanded = expanded;
    options.camera = camera;
    options.recording = recording;
    const Result r = Compute(m, options);

    // The settings buttons come back in the loop below and the page buttons in BothBtnPosition,
    // while Btn_Menu stays hidden.
    for (QWidget* w : {static_cast<QWidget*>(ui->Btn_Env), static_cast<QWidget*>(ui->Btn_FileEnv),
                       static_cast<QWidget*>(ui->Btn_Prev), static_cast<QWidget*>(ui->Btn_Next),
                       static_cast<QWidget*>(ui->Btn_PageList), static_cast<QWidget*>(ui->Btn_PageAdd),
                       static_cast<QWidget*>(ui->Btn_Menu)})
        w->hide();
    resize(r.barSize);

    // A widget missing from this table keeps its old geometry and visibility. The page buttons are
    // left out because BothBtnPosition places them.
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
                                                {AddMenu, ui->Btn_AddMenu},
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
        // Compute leaves the rectangle empty for items not in this form, such as Figure when
        // collapsed, and that alone hides them.
        if (r.visible(p.first)) {
            p.second->setGeometry(r[p.first]);
            p.second->show();
        } else {
            p.second->hide();
        }
    }
    ui->Btn_Menu->hide();
    // Needs the label's new size, so it must come after the loop.
    StyleColourGroup();
    // Reads the new geometry of label_Bar1 and the new y of Btn_WinMode, so this too has to follow
    // the loop.
    BothBtnPosition(ui->Btn_WinMode->y());
}

void Note_FloatingWidgetNew::StyleColourGroup()
{
    ui->label_ColGroup->setStyleSheet(
        QStringLiteral("QLabel {background-color:rgba(255, 255, 255, 127);border-radius: %1px;}")
            .arg(ColourGroupRadius(ui->label_ColGroup->size(), m_ratio)));
}

// Works from the live geometry of label_Bar1, which must already be laid out. The local Result
// starts with empty rectangles and gets just the four page entries that the loop reads.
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

// Changes the widget's y alone; both widgets must share a parent for the sum to make sense.
void Note_FloatingWidgetNew::AdjustBottomGap(QWidget* label, QWidget* widget, int gap)
{
    widget->setGeometry(BottomGap(label->geometry(), widget->geometry(), gap));
}

// Puts the bar at (x, y) in its collapsed form, whatever form it had before. The third argument is
// ignored.
void Note_FloatingWidgetNew::SetMenuRelocation(int x, int y, int)
{
    const bool camera = CameraFlag();
    qDebug() << "call SetMenuRelocation | is_camera_available :" << camera;
    // A relayout during a recording (a device change) keeps its items.
    LayOut(false, camera, m_bIsRec);
    move(x, y);
    // Truncated sizes can leave the walk in Compute slightly off the bottom gap. With a camera and
    // no recording at ratio 1.5, Compute puts Record at y = 582; label_Bar1 ends at row 649, so
    // this moves it to 649 - 6 - 60 = 583.
    if (camera)
        AdjustBottomGap(ui->label_Bar1, ui->Btn_Record, Metrics(m_ratio).gap4);
    ui->Btn_Figure->hide();
    ui->Btn_Zoom->hide();
    // LayOut does not handle Btn_MoveAll, so this line is what hides it.
    ui->Btn_MoveAll->hide();
    // The layout is now collapsed, so the arrow must offer to show more; a stale key would also
    // come back on the next hover.
    m_sArrowKey = QStringLiteral("ShowArrow");
    SetBtnStyle(ui->Btn_MinMax, m_nBtnWidth, int(28 * m_ratio), m_sArrowKey, BarButtons::Normal);
    qDebug() << "SetMenuRelocation | self geo :" << geometry();
    qDebug() << "SetMenuRelocation | label_Bar1 :" << ui->label_Bar1->geometry()
             << "| label_Bar2 :" << ui->label_Bar2->geometry();
}

// Sets up the bar at (x, y) and then styles the recording widgets. The location is only logged.
void Note_FloatingWidgetNew::OptSetWidget(int x, int y, int location)
{
    qDebug() << "CCC | OptSetWidget |" << location;
    SetMenuRelocation(x, y);
    if (!CameraFlag())
        ui->Btn_PreviewSH->hide();
    // Runs after SetMenuRelocation, since the LayOut in there could show these widgets again.
    for (QWidget* w : {static_cast<QWidget*>(ui->Btn_Capture), static_cast<QWidget*>(ui->Btn_RecPause),
                       static_cast<QWidget*>(ui->label_RectimeInfo),
                       static_cast<QWidget*>(ui->progressBar_Mic)})
        w->hide();

    // Starts from the bar's font, so the time label keeps its family and changes just size and
    // weight.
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

// Toggles between the two forms, keeping the camera and recording items. The arrow key names the
// next action: HideArrow while expanded, ShowArrow while collapsed.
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
    // Expanding adds three buttons, 120 pixels at ratio 1, so a bar near the bottom may now stick
    // out and has to be pulled back. This must follow LayOut, as it uses the new size.
    AdjustPosition();
    emit Signal_WidgetHideAll();
}

// Sent after each drag step and each AdjustPosition, so a listener can keep a widget beside the
// undo button as the bar moves.
void Note_FloatingWidgetNew::EmitUndoPosition()
{
    const QPoint p = ParentPos(ui->Btn_Undo);
    emit Signal_RedoWidgetMove(p.x(), p.y());
}

// Without a parent there is nothing to clamp against, but the undo position is still sent. The
// window's glide slots call this too, so the signal keeps up with an animated bar.
void Note_FloatingWidgetNew::AdjustPosition()
{
    if (QWidget* parent = parentWidget())
        move(KeepInside(pos(), size(), parent->size()));
    EmitUndoPosition();
}

// The first value is the shortest last step that glides, the second the duration. With the switch
// on, a distance of 0 makes every finished drag glide.
void Note_FloatingWidgetNew::slot_floatingmenu_apply(int value1, int value2)
{
    qDebug() << "call slot_floatingmenu_apply |" << value1 << value2;
    m_glideDistance = value1;
    m_glideDuration = value2;
}

// ---- hover and dragging -----------------------------------------------------------------

bool Note_FloatingWidgetNew::OwnHover(QPushButton* b, HoverRule& rule) const
{
    // Answers for the two arrow-high buttons and returns false for others, leaving rule untouched.
    if (b != ui->Btn_AddMenu && b != ui->Btn_MinMax)
        return false;
    // Btn_MinMax changes its picture with the bar's form, so its key comes from m_sArrowKey
    // instead of a fixed name.
    rule.key = b == ui->Btn_AddMenu ? QStringLiteral("AddMenu") : m_sArrowKey;
    rule.width = m_nBtnWidth;
    rule.height = int(28 * m_ratio);
    rule.skip = rule.key.isEmpty();
    return true;
}

// Handles the bar and its direct child buttons alike, so a drag can start on a button. Returning
// true keeps an event from the widget; breaking out lets it through.
bool Note_FloatingWidgetNew::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (watched != this && (!button || button->parentWidget() != this))
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        if (button)
            PaintHover(button, event);
        break;
    case QEvent::MouseButtonPress:
        // The press is not consumed, so a button still goes down and can be clicked if no drag
        // follows.
        m_drag.press(static_cast<QMouseEvent*>(event)->pos(), pos());
        break;
    case QEvent::MouseMove: {
        const FloatingDrag::Move step = m_drag.move(static_cast<QMouseEvent*>(event)->pos(), pos());
        // True once per drag, so popups are asked to close when it begins and not at each step.
        if (step.started)
            emit Signal_WidgetHideAll();
        if (step.moveBar) {
            // No clamping here: the bar may be pulled past its parent's edge until the release.
            move(step.barPos);
            EmitUndoPosition();
        }
        // Applies below the drag threshold too, so a pressed button does not see these small
        // moves.
        if (step.consume)
            return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        // A plain click: the drag state is reset and the release goes on to the button, which then
        // emits its click.
        if (!m_drag.dragging()) {
            m_drag.release(false, m_glideDistance);
            break;
        }
        qDebug() << "eventFilter | MouseButtonRelease |" << m_drag.distance();
        const FloatingDrag::Release end = m_drag.release(GlideSwitch(), m_glideDistance);
        if (end.glide) {
            // Sends the bar's position at the press and at the drop, whose x values give the
            // direction: from 600 to 500 is a glide left. AdjustPosition is skipped here because
            // the glide sets the final place.
            emit Signal_Animation_Move(end.pressBarPos, pos(), end.distance);
            emit Signal_ShowDeltaTitle(end.distance);
        }
        else
            AdjustPosition();
        // The button saw the press but gets no release: it must not stay down.
        if (button)
            button->setDown(false);
        // Consumed so that the end of a drag does not also click the button under the pointer.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
