/*
 * Sets up, paints and places the floating bar's buttons, follows drags and hovers, and turns a
 * close into a signal instead of closing. InitWidget must run first because it stores the scale
 * and button sizes. SetButtonDatas then fills the picture table and paints from it, and
 * OptSetWidget styles and places the widgets. The picture keys remembered while painting are read
 * again by the hover code, so a button whose picture changes must have its key member changed with
 * it. Mouse and hover events of the buttons and of the bar itself all pass through eventFilter.
 */
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "ui_Note_WindowModeFloatingWidgetNew.h"

#include "core/language/LanguageTexts.h"
#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "toolbar/BarButtonStyle.h"
#include "toolbar/BarButtonTable.h"
#include "windowmode/bar/WindowModeBarTable.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

using namespace WindowModeBarLayout;

// The bar's own pictures live in this static library, the ones it shares
// with the floating bar in that bar's library.
static void initWindowModeBarResources()
{
    // The static initialiser runs the registration once per process, however many bars are built.
    // Resources in a static library need this explicit call, since the linker may otherwise drop
    // their registration code. Q_INIT_RESOURCE must not be used inside a namespace, so this
    // function has to stay at global scope.
    static const bool done = [] {
        Q_INIT_RESOURCE(windowmode_bar);
        Q_INIT_RESOURCE(toolbar);
        return true;
    }();
    Q_UNUSED(done)
}

Note_WindowModeFloatingWidgetNew::Note_WindowModeFloatingWidgetNew(QWidget* parent)
    : QWidget(parent), ui(new Ui::Note_WindowModeFloatingWidgetNew)
{
    // Registered before setupUi, so that any picture the form names can already be found when its
    // widgets are created.
    initWindowModeBarResources();
    ui->setupUi(this);
    // m_penColors has 15 entries, so kColorCount must not grow beyond that without the array
    // growing too.
    for (int i = 0; i < WindowModeBarTable::kColorCount; ++i)
        m_penColors[i] = WindowModeBarTable::PaletteColor(i);

    setAttribute(Qt::WA_TranslucentBackground);
    // setWindowFlags replaces all earlier flags and hides a widget that is already showing, so it
    // belongs here, before the bar is first shown.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    for (QPushButton* b : {ui->Btn_Env, ui->Btn_Exit, ui->Btn_Mouse, ui->Btn_Pen, ui->Btn_Col1, ui->Btn_Col2,
                           ui->Btn_EraseAll, ui->Btn_Erase, ui->Btn_Screen, ui->Btn_Record, ui->Btn_RecPause,
                           ui->Btn_Preview, ui->Btn_Back, ui->Btn_Shrink, ui->Btn_Tray}) {
        // Without WA_Hover Qt sends no HoverEnter or HoverLeave to the button, and eventFilter
        // would never swap its picture.
        b->setAttribute(Qt::WA_Hover);
        b->installEventFilter(this);
    }
    m_captureBadge = new QLabel(this);
    m_captureBadge->setObjectName(QStringLiteral("m_captureBadge"));
    // Presses on the labels reach the bar itself, so they start a drag too.
    installEventFilter(this);
}

// Buttons without a parent are not reached by QWidget's own clean-up, so they are deleted by hand.
// This has to come before the form object goes, because the pointers are read through it.
Note_WindowModeFloatingWidgetNew::~Note_WindowModeFloatingWidgetNew()
{
    // A relayout may have taken these two off the bar; they are ours still.
    for (QPushButton* b : {ui->Btn_Shrink, ui->Btn_Tray})
        if (!b->parent())
            delete b;
    // This frees only the struct of pointers; the widgets still on the bar are destroyed
    // afterwards by the QWidget destructor.
    delete ui;
}

// Ties the layout's item numbers to the form's widgets, so that a computed layout can be applied
// in a loop over the items. A new Item needs a case here, otherwise it yields null and
// OptSetWidgetBtnLocationNew passes over it.
QWidget* Note_WindowModeFloatingWidgetNew::FormWidget(Item item) const
{
    switch (item) {
    case Mouse:
        return ui->Btn_Mouse;
    case Pen:
        return ui->Btn_Pen;
    case ColGroup:
        return ui->label_ColGroup;
    case Col1:
        return ui->Btn_Col1;
    case Col2:
        return ui->Btn_Col2;
    case EraseAll:
        return ui->Btn_EraseAll;
    case Erase:
        return ui->Btn_Erase;
    case Capture:
        return ui->Btn_Capture;
    case Preview:
        return ui->Btn_Preview;
    case Screen:
        return ui->Btn_Screen;
    case Record:
        return ui->Btn_Record;
    case RecPause:
        return ui->Btn_RecPause;
    case RecTime:
        return ui->label_RectimeInfo;
    case Mic:
        return ui->progressBar_Mic;
    case Back:
        return ui->Btn_Back;
    case Env:
        return ui->Btn_Env;
    case Exit:
        return ui->Btn_Exit;
    case Tray:
        return ui->Btn_Tray;
    case Shrink:
        return ui->Btn_Shrink;
    case Bar1:
        return ui->label_Bar1;
    case Bar2:
        return ui->label_Bar2;
    case ItemCount:
        break;
    }
    return nullptr;
}

// ---- set-up ---------------------------------------------------------------------

void Note_WindowModeFloatingWidgetNew::InitWidget(const ConfigInfo* config, double dpiRatio, QVector<QString>,
                                                  QVector<QString>, bool flag)
{
    // Only the pointer is kept, so the configuration must outlive its use by the bar. Null is
    // accepted: the pen type then keeps the value it had, which is 1 on a new bar.
    m_config = config;
    m_dpiRatio = dpiRatio;
    m_flag = flag;
    if (m_config)
        m_nPenType = m_config->winmode_pen_type;
    // PaintColumn uses these sizes, so they must be set before SetButtonDatas paints; until then
    // the unscaled 40 from the header applies.
    m_btnWidth = U(40, dpiRatio);
    m_btnHeight = U(40, dpiRatio);

    using W = Note_WindowModeFloatingWidgetNew;
    const std::pair<QPushButton*, void (W::*)()> wiring[] = {{ui->Btn_Mouse, &W::OptMouse},
                                                             {ui->Btn_Pen, &W::OptPen},
                                                             {ui->Btn_Col1, &W::OptCol1},
                                                             {ui->Btn_Col2, &W::OptCol2},
                                                             {ui->Btn_EraseAll, &W::OptEraseAll},
                                                             {ui->Btn_Erase, &W::OptErase},
                                                             {ui->Btn_Capture, &W::OptCapture},
                                                             {ui->Btn_Preview, &W::OptPreviewSH},
                                                             {ui->Btn_Screen, &W::OptScreen},
                                                             {ui->Btn_Record, &W::OptRecordScreen},
                                                             {ui->Btn_RecPause, &W::OptRecordPause},
                                                             {ui->Btn_Back, &W::OptClose},
                                                             {ui->Btn_Env, &W::Slot_Env},
                                                             {ui->Btn_Exit, &W::OptExit},
                                                             {ui->Btn_Tray, &W::OptTray},
                                                             {ui->Btn_Shrink, &W::OptShrinkExpand}};
    BarButtons::ConnectClicks(this, wiring);
    BarButtons::FixIconSize({ui->Btn_Env, ui->Btn_Exit, ui->Btn_Shrink, ui->Btn_Tray}, 24);
}

void Note_WindowModeFloatingWidgetNew::SetButtonDatas(const QVector<QString>& env,
                                                      const QVector<QString>& menu,
                                                      const QVector<QString>& hint,
                                                      const QVector<QString>& trayIcon)
{
    // The callback finds a text by group and key: indexOf turns the key into a position in that
    // group's list. value() gives an empty string for a position outside the list, so a short or
    // empty list costs a text but does not crash. Any group other than the three tested is looked
    // up in the hints.
    WindowModeBarTable::Fill(m_btnDatas, [&](const QString& group, int key) {
        if (group == QLatin1String("ENV"))
            return env.value(LanguageTexts::indexOf(LangGroup::Env, key));
        if (group == QLatin1String("Menu"))
            return menu.value(LanguageTexts::indexOf(LangGroup::Menu, key));
        if (group == QLatin1String("TrayIcon"))
            return trayIcon.value(LanguageTexts::indexOf(LangGroup::TrayIcon, key));
        return hint.value(LanguageTexts::indexOf(LangGroup::Hint, key));
    });

    const int n = BarButtons::Normal;
    PaintColumn(ui->Btn_Mouse, QStringLiteral("MouseMode"), n);
    // The column's key is replaced only when the index has a colour key. Otherwise the old key and
    // the old picture both stay, so the hover code keeps matching what is on the button.
    const QString key1 = WindowModeBarTable::ColorKey(m_color1_idx);
    if (!key1.isEmpty()) {
        m_color1_key = key1;
        PaintColumn(ui->Btn_Col1, key1, n);
    }
    const QString key2 = WindowModeBarTable::ColorKey(m_color2_idx);
    if (!key2.isEmpty()) {
        m_color2_key = key2;
        PaintColumn(ui->Btn_Col2, key2, n);
    }
    PaintColumn(ui->Btn_EraseAll, QStringLiteral("EraserAll"), n);
    PaintColumn(ui->Btn_Erase, WindowModeBarTable::EraseKey(m_nEraseType), n);
    PaintColumn(ui->Btn_Capture, QStringLiteral("Capture"), n);
    PaintColumn(ui->Btn_Back, QStringLiteral("WriteMode"), n);
    // From here on, the keys of buttons whose picture can change are stored as well as painted,
    // because HoverKey reads them back. Calling SetButtonDatas again therefore resets the record,
    // pause, preview, settings and arrow buttons to these starting pictures.
    m_record_key = QStringLiteral("RecScreenW");
    PaintColumn(ui->Btn_Record, m_record_key, n);
    m_pause_key = QStringLiteral("RecordPause");
    PaintColumn(ui->Btn_RecPause, m_pause_key, n);
    m_preview_key = QStringLiteral("PreviewHide");
    PaintColumn(ui->Btn_Preview, m_preview_key, n);
    PaintColumn(ui->Btn_Screen, QStringLiteral("Screen"), n);
    m_env_key = QStringLiteral("BtnEnv");
    PaintSmall(ui->Btn_Env, m_env_key, n);
    PaintSmall(ui->Btn_Exit, QStringLiteral("FloatingClose"), n);
    m_shrink_key = QStringLiteral("HideArrow");
    PaintSmall(ui->Btn_Shrink, m_shrink_key, n);
    PaintSmall(ui->Btn_Tray, QStringLiteral("TrayMode"), n);
}

// ---- button table and painting ------------------------------------------------------

void Note_WindowModeFloatingWidgetNew::InsertBtnData(const QString& key, const QString& folder,
                                                     const QString& base, const QString& toolTip,
                                                     const QString& suffix)
{
    BarButtons::InsertBtnData(m_btnDatas, key, folder, base, toolTip, suffix);
}

void Note_WindowModeFloatingWidgetNew::InsertBtnDataOver(const QString& key, const QString& folder,
                                                         const QString& base, const QString& toolTip,
                                                         const QString& suffix)
{
    BarButtons::InsertBtnDataOver(m_btnDatas, key, folder, base, toolTip, suffix);
}

QString Note_WindowModeFloatingWidgetNew::GetBtnImagePath(const QString& key, int state,
                                                          QString& toolTip) const
{
    return BarButtons::GetBtnImagePath(m_btnDatas, key, state, toolTip);
}

void Note_WindowModeFloatingWidgetNew::SetBtnStyle(QAbstractButton* button, int width, int height,
                                                   const QString& key, int state)
{
    BarButtons::SetBtnStyle(m_btnDatas, m_dpiRatio, button, width, height, key, state);
}

// An empty key leaves the button's present picture alone. PaintSmall has no such test, so its
// callers must pass a key that is set.
void Note_WindowModeFloatingWidgetNew::PaintColumn(QPushButton* button, const QString& key, int state)
{
    if (!key.isEmpty())
        SetBtnStyle(button, m_btnWidth, m_btnHeight, key, state);
}

void Note_WindowModeFloatingWidgetNew::PaintSmall(QPushButton* button, const QString& key, int state)
{
    const int s = U(24, m_dpiRatio);
    SetBtnStyle(button, s, s, key, state);
}

QString Note_WindowModeFloatingWidgetNew::GetColorFromColorIdx(int color_idx) const
{
    return WindowModeBarTable::ColorKey(color_idx);
}

// ---- style and static layout -----------------------------------------------------------

void Note_WindowModeFloatingWidgetNew::OptSetWidget(int nRecType, bool bPreviewVisible)
{
    // The radius follows the scale: 20 * 1.25 is written as "25px" and 20 * 1.33 as "26.6px".
    // QString::number always uses a decimal point, whatever the system language, which the style
    // sheet syntax requires.
    ui->label_ColGroup->setStyleSheet(
        QStringLiteral("QLabel {background-color:rgba(255, 255, 255, 127);border-radius: %1px;}")
            .arg(QString::number(20 * m_dpiRatio, 'g', 6)));

    QFont timeFont = font();
    timeFont.setPointSize(7);
    timeFont.setWeight(75);
    ui->label_RectimeInfo->setFont(timeFont);
    ui->label_RectimeInfo->setStyleSheet(
        QStringLiteral("QLabel {border-style: solid;border-width: 1px;border-color: rgba(0,0,0,0);color: "
                       "rgba(238,251,207,255);background-color:rgba(255,255,255,0);}"));
    ui->label_RectimeInfo->setAlignment(Qt::AlignCenter);
    ui->progressBar_Mic->setStyleSheet(iUtil::GetProgressBarStyle());

    m_preview_visible = bPreviewVisible;
    // Must come before the badge is placed below, since that reads the capture button's new
    // geometry.
    OptSetWidgetBtnLocationNew(nRecType, bPreviewVisible);

    m_capture_count = 0;
    m_captureBadge->setStyleSheet(QStringLiteral(
        "QLabel{margin-left: 5px; border-radius: 12px; background: red; color: #ffffff; font: 75 bold}"));
    m_captureBadge->setText(QStringLiteral("%1").arg(m_capture_count));
    // The badge's top left corner sits on the button's centre, so it covers the lower right part.
    // A 40 by 40 button at (0, 0) has its centre at (19, 19), and the badge starts there.
    m_captureBadge->setGeometry(
        QRect(ui->Btn_Capture->geometry().center(), QSize(U(20, m_dpiRatio), U(18, m_dpiRatio))));
    // Hidden explicitly because the count starts at zero; a child hidden this way also stays
    // hidden when the bar itself is shown.
    m_captureBadge->hide();
}

void Note_WindowModeFloatingWidgetNew::OptSetWidgetBtnLocationNew(int nRecType, bool bPreviewVisible)
{
    qDebug() << "call OptSetWidgetBtnLocationNew | nRecType : " << nRecType
             << " | bPreviewVisible : " << bPreviewVisible;
    // Only 2 selects the recording layout; every other value gives the one without recording.
    const StaticLayout layout = ComputeStatic(m_dpiRatio, nRecType == 2, bPreviewVisible);
    for (int i = 0; i < ItemCount; ++i) {
        QWidget* w = FormWidget(Item(i));
        const Placement& p = layout.items[i];
        if (!w)
            continue;
        // An item that is not placed keeps its current geometry, so whatever an earlier layout
        // gave it remains.
        if (p.placed)
            w->setGeometry(p.rect);
        // show has three meanings: negative leaves the visibility as it is, 1 shows the widget,
        // and 0 hides it.
        if (p.show >= 0)
            w->setVisible(p.show == 1);
    }
    resize(layout.bar);
}

// ---- dragging, hover, closing ------------------------------------------------------------

bool Note_WindowModeFloatingWidgetNew::HoverKey(QPushButton* button, QString& key, int& size) const
{
    // One number serves as both width and height when the hover picture is painted, which works
    // because the column buttons are square. The small buttons override it below.
    size = m_btnWidth;
    const int small = U(24, m_dpiRatio);
    if (button == ui->Btn_Env) {
        key = m_env_key;
        size = small;
    } else if (button == ui->Btn_Exit) {
        key = QStringLiteral("FloatingClose");
        size = small;
    } else if (button == ui->Btn_Shrink) {
        key = m_shrink_key;
        size = small;
    } else if (button == ui->Btn_Tray) {
        key = QStringLiteral("TrayMode");
        size = small;
    } else if (button == ui->Btn_Mouse || button == ui->Btn_Pen || button == ui->Btn_Col1 ||
               button == ui->Btn_Col2 || button == ui->Btn_Erase) {
        // A checked tool keeps its pressed picture.
        if (button->isChecked())
            return false;
        // The pen and eraser keys are worked out from the current mode and type instead of being
        // stored. Those members are public, so a change made from outside shows at the next hover
        // without further steps.
        if (button == ui->Btn_Mouse)
            key = QStringLiteral("MouseMode");
        else if (button == ui->Btn_Pen)
            key = WindowModeBarTable::PenKey(m_laser_mode, m_nPenType);
        else if (button == ui->Btn_Col1)
            key = m_color1_key;
        else if (button == ui->Btn_Col2)
            key = m_color2_key;
        else
            key = WindowModeBarTable::EraseKey(m_nEraseType);
    } else if (button == ui->Btn_EraseAll) {
        key = QStringLiteral("EraserAll");
    } else if (button == ui->Btn_Screen) {
        key = QStringLiteral("Screen");
    } else if (button == ui->Btn_Back) {
        key = QStringLiteral("WriteMode");
    } else if (button == ui->Btn_Record) {
        key = m_record_key;
    } else if (button == ui->Btn_RecPause) {
        key = m_pause_key;
    } else if (button == ui->Btn_Preview) {
        key = m_preview_key;
    } else {
        return false;
    }
    // The colour keys are empty until SetButtonDatas has set them, and a hover before that must
    // not repaint. The caller may use key and size only when the result is true.
    return !key.isEmpty();
}

// Sees the events of the bar and of the buttons it was installed on, so a drag can begin on a
// button too. Returning true swallows the event; everything else goes on to its target.
bool Note_WindowModeFloatingWidgetNew::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (m_drag.dragging())
            adjustSize();
        break;
    case QEvent::MouseButtonPress:
        // Global positions are used because the bar moves under the cursor, which would shift
        // local ones. The press is not swallowed, so a plain click still reaches the button.
        m_drag.press(static_cast<QMouseEvent*>(event)->globalPos());
        break;
    case QEvent::MouseMove: {
        const WindowModeBarDrag::Move m =
            m_drag.move(static_cast<QMouseEvent*>(event)->globalPos(), isEnabled());
        // Emitted when the drag starts, not on each move, with an empty name as the one to leave
        // open.
        if (m.started)
            emit Signal_WidgetHideAll(QString(), 0, WindowModeBarTable::kToolInstance);
        if (m.moveBar)
            move(pos() + m.delta);
        if (m.consume)
            return true;
        break;
    }
    case QEvent::MouseButtonRelease:
        // A true result means the release ended a drag. Swallowing it keeps the button under the
        // cursor from reporting a click.
        if (m_drag.release()) {
            const QList<QScreen*> screens = QGuiApplication::screens();
            // The screen is chosen by the cursor, not by the bar, which may lie across two
            // screens. If no valid index comes back, the bar stays where it was dropped.
            const int index = iUtil::GetScreenIndexAt(QCursor::pos());
            if (index >= 0 && index < screens.size())
                move(PushInside(geometry(), screens.at(index)->geometry()));
            return true;
        }
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave: {
        // The cast gives null when the event belongs to the bar itself, and the test below then
        // stops before HoverKey is called.
        auto* button = qobject_cast<QPushButton*>(watched);
        QString key;
        int size = 0;
        // The key is looked up afresh on leaving as well. If a tool was hovered and then clicked
        // so that it became checked, HoverKey returns false on leaving and the pressed picture is
        // not overwritten.
        if (button && button->isEnabled() && HoverKey(button, key, size))
            SetBtnStyle(button, size, size, key,
                        event->type() == QEvent::HoverEnter ? BarButtons::Hover : BarButtons::Normal);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The bar's centre decides which screen is reported. With a second screen starting at x = 1920, a
// bar 60 wide at x = 1900 has its centre at 1929 and counts as being on the second. Exactly one
// signal goes out per call; a centre outside every screen sends an empty rectangle, which
// receivers must expect.
void Note_WindowModeFloatingWidgetNew::EmitClose()
{
    const QPoint centre = geometry().center();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().contains(centre)) {
            emit Signal_CloseFromWindowMode(screen->geometry());
            return;
        }
    }
    emit Signal_CloseFromWindowMode(QRect());
}

// Closes nothing here: it sends the same request as a refused close event and leaves the bar open.
void Note_WindowModeFloatingWidgetNew::OptExit()
{
    qDebug() << "call OptExit()";
    EmitClose();
}

void Note_WindowModeFloatingWidgetNew::closeEvent(QCloseEvent* event)
{
    qDebug() << "Note_WindowModeFloatingWidgetNew close | program ending :" << m_bProgramEnding;
    // SetProgramEnding must have been called before the application closes its windows. Otherwise
    // the bar refuses the event and asks the main window again.
    if (m_bProgramEnding) {
        event->accept();
        return;
    }
    EmitClose();
    // The main window decides about closing; the bar never goes on its own.
    event->ignore();
}

void Note_WindowModeFloatingWidgetNew::Slot_ActivateWinModeFloating()
{
    // The bar is activated before the signal goes out, so a receiver that activates a window of
    // its own has the last word.
    activateWindow();
    emit Signal_ActivateAreaWidget();
}

// Changes only whether the two erase buttons can be used, not which tool is checked. While
// disabled they also get no hover picture, as eventFilter tests isEnabled.
void Note_WindowModeFloatingWidgetNew::EraserBtnOnOff(bool flag)
{
    qDebug() << "call EraserBtnOnOff | flag : " << flag;
    ui->Btn_EraseAll->setEnabled(flag);
    ui->Btn_Erase->setEnabled(flag);
}
