// The settings window's frame: building, page groups and tabs, opening,
// closing, dragging and the event filter every page shares.

#include "settings/dialog/EnvSetDlg.h"

#include "core/language/LanguageTexts.h"
#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "panels/controls/CustomControls.h"
#include "platform/camera/FrameSource.h"
#include "platform/windowsystem/WindowSystem.h"
#include "settings/SettingsController.h"
#include "settings/audio/MicSample.h"
#include "settings/rules/SettingsRules.h"
#include "toolbar/controls/Switch.h"
#include "ui_EnvSetDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

// Builds a frameless settings window in code and steers everything the user does in it. InitEnvSet
// must run once before ShowDlg: it stores the texts and settings, places the controls, builds the
// pages and makes the connections. From then on a group button sets m_curr_env, the tab slots read
// that value to pick a page number, and Show_ScrollArea shows the one matching scroll area. Mouse
// events reach eventFilter before the control they are meant for, so it can block a press, measure
// a drag for mouseMoveEvent, and save or hold back the shortcut page before a button's click slot
// runs.
EffectLabel::EffectLabel(QWidget* parent) : QLabel(parent) {}
EffectLabel::~EffectLabel() = default;

// Draws one filled circle in m_color and nothing else. QLabel's own painting is not called, so a
// text or pixmap set on the label would not appear.
void EffectLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QBrush(m_color, Qt::SolidPattern));
    p.setPen(Qt::NoPen);
    // QRect::center() gives a whole pixel index, and the added 0.5 moves it to the middle of that
    // pixel. In a label 21 pixels wide the centre is 10, so the circle is drawn round 10.5,
    // exactly half the width.
    p.drawEllipse(QPointF(rect().center()) + QPointF(0.5, 0.5), m_radius, m_radius);
}

EnvSetDlg::EnvSetDlg(QWidget* parent) : QWidget(parent), ui(new Ui::EnvSetDlg)
{
    ui->setupUi(this);
}

// Ends the camera run first, then deletes the helpers, and frees the form's struct last. Deleting
// a QObject by hand takes it off its parent, so the child cleanup in the base destructor does not
// meet it again.
EnvSetDlg::~EnvSetDlg()
{
    m_is_cam_test_running = false;
    // Blocks the GUI thread until the watched camera run has returned. The flag goes down before
    // the wait, and the wait comes before any delete, so the run ends while the members are still
    // there.
    m_cam_test_watcher.waitForFinished();
    // The loop holds the addresses of the member pointers, so each one can be set to null after
    // its delete. A switch that was never made is null, and deleting null does nothing.
    for (Switch** sw : {&m_switch_pcsound_rec, &m_switch_input_filename_before_rec, &m_switch_watermark,
                        &m_switch_cursor}) {
        delete *sw;
        *sw = nullptr;
    }
    delete m_effect_label;
    m_effect_label = nullptr;
    for (Switch** sw :
         {&m_switch_pressure, &m_switch_delete_confirm, &m_switch_cursor_view, &m_switch_auto_total_remover,
          &m_switch_auto_pen_swap, &m_switch_auto_pen_thick, &m_switch_dclick_toolbar, &m_switch_autoexit}) {
        delete *sw;
        *sw = nullptr;
    }
    for (QTimer** t : {&m_mic_test_timer, &m_blink_timer}) {
        // Both timers are created in InitEnvSet, so they may still be null here if the dialog was
        // constructed but never initialised.
        if (*t) {
            (*t)->stop();
            delete *t;
            *t = nullptr;
        }
    }
    if (m_mic_recorder) {
        // Stopped before the delete because stop() is what ends the sample file. Its result does
        // not matter here.
        m_mic_recorder->stop();
        delete m_mic_recorder;
        m_mic_recorder = nullptr;
    }
    if (m_mic_player) {
        m_mic_player->stop();
        delete m_mic_player;
        m_mic_player = nullptr;
    }
    // Frees only the struct of pointers made in the constructor. The widgets themselves are
    // children of this window and go with the QWidget destructor, so this must follow the last use
    // of the struct.
    delete ui;
}

// Maps a text key to its place in m_config_texts, where the three key ranges are packed one after
// another without the gaps. 303 gives 3, 312 gives 4, 369 gives 61, 373 gives 62 and 439 gives
// 128, so a complete list has 129 texts.
QString EnvSetDlg::cfg(int key) const
{
    // Config texts are read as 300..303, 312..369, 373..439.
    int index = -1;
    if (key >= 300 && key <= 303)
        index = key - 300;
    else if (key >= 312 && key <= 369)
        index = 4 + key - 312;
    else if (key >= 373 && key <= 439)
        index = 4 + 58 + key - 373;
    // A key in a gap, such as 305, keeps the index -1. QVector::value() answers an index outside
    // the list with an empty string, so an unknown key or a short list shows no text instead of
    // failing.
    return m_config_texts.value(index);
}

// To be called once: a second call would repeat every connection, so each click would run its slot
// twice, and it would replace the timers and the recorder. The members are filled before any
// control is touched because the layout code below works from them.
void EnvSetDlg::InitEnvSet(QString font_family, SettingsController* settings, double dpi_ratio,
                           QVector<QString> config_texts, QVector<QString> selrectype_texts,
                           QVector<QString> env_texts, QVector<QString> device_mic,
                           QVector<QString> device_cam, QMap<QString, CamDeviceInfo> cam_map,
                           QString temp_path)
{
    m_user_dir_path = QCoreApplication::applicationDirPath();
    m_language_dir = LanguageTexts::languageFolder();
    m_temp_path = temp_path;
    qDebug() << "InitEnvSet | m_user_dir_path : " << m_user_dir_path << " | m_temp_path : " << m_temp_path
             << " | dpi_ratio : " << dpi_ratio;
    m_font_family = font_family;
    m_settings = settings;
    // Points into the settings controller's own config object. The controller must therefore not
    // be null and has to stay alive for as long as the dialog uses this pointer.
    m_config_info = &settings->config();
    m_dpi_ratio = dpi_ratio;
    m_config_texts = config_texts;
    m_selrectype_texts = selrectype_texts;
    m_env_texts = env_texts;
    m_device_mic = device_mic;
    m_device_cam = device_cam;
    m_device_cam_map = cam_map;
    qDebug() << "InitEnvSet | device_mic : " << m_device_mic << " | device_cam : " << m_device_cam
             << " | cam_map size : " << m_device_cam_map.size();

    const double R = m_dpi_ratio;
    // Without a frame there is no title bar to drag, which is why the mouse handlers further down
    // move the window themselves.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Rounded corners and the shadow need a compositor to blend them; without
    // one a translucent window loses what it does not repaint, so it is an
    // opaque window of the panel's own size there.
    windowsystem::setTranslucentIfComposited(this);
    QPalette frame = palette();
    frame.setColor(QPalette::Window, QColor(43, 43, 43)); // the border's colour, round the corners
    setPalette(frame);
    // Reads back what the compositor call decided, so it has to come after it. With the attribute
    // set, the window gets a margin for the shadow; without it the margin is 0 and the window is
    // exactly as large as the panel.
    const int shadowMargin = testAttribute(Qt::WA_TranslucentBackground) ? k(15) : 0;
    // Taller than the screen (200 % on a 1080-line screen) it gets the
    // screen's height; its pages scroll what no longer fits.
    int H = k(600);
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // Judges the screen by the middle of the owner window. With no parent, or with that middle
    // outside every screen, the primary screen is used; if there is none either, H keeps its full
    // value.
    QScreen* screen = owner ? QGuiApplication::screenAt(owner->geometry().center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        H = qMin(H, screen->availableGeometry().height() - shadowMargin);
    const int W = k(940);
    // The panel itself starts at 0,0, so the margin lies only at the right and the bottom. H was
    // limited to the available height less the margin: with 1040 available and a margin of 30, H
    // is at most 1010 and the whole window still fits.
    setGeometry(0, 0, W + shadowMargin, H + shadowMargin);
    // The window filters its own events too. Presses on plain labels are passed up to it by Qt, so
    // the filter measures those drags before mouseMoveEvent asks for the distance.
    installEventFilter(this);

    // The rows are numbered from 1 in the object names, for example m_info_shortcut_lineEdit1.
    // findChild returns null for a name the form does not have, and that name is skipped. The
    // filter relies on this naming to find out which key field was clicked.
    for (int n = 1; n <= envrules::kShortcutRows; ++n) {
        for (const char* base :
             {"m_info_shortcut_lineEdit", "m_info_shortcut_chb", "m_info_shortcut_btn_default"})
            if (QWidget* w = findChild<QWidget*>(QStringLiteral("%1%2").arg(QLatin1String(base)).arg(n)))
                w->installEventFilter(this);
    }
    for (QWidget* w : {static_cast<QWidget*>(ui->m_info_shortcut_btn_total_check),
                       static_cast<QWidget*>(ui->m_info_shortcut_btn_total_uncheck),
                       static_cast<QWidget*>(ui->m_info_shortcut_init_btn),
                       static_cast<QWidget*>(ui->m_info_shortcut_btn_help1),
                       static_cast<QWidget*>(ui->m_info_shortcut_btn_help2),
                       static_cast<QWidget*>(ui->m_info_shortcut_btn_help3),
                       static_cast<QWidget*>(ui->m_info_shortcut_btn_help4),
                       static_cast<QWidget*>(ui->m_info_shortcut_btn_help5),
                       static_cast<QWidget*>(ui->m_btn_total_init), static_cast<QWidget*>(ui->m_btn_help)})
        w->installEventFilter(this);

    // Close button.
    ui->m_btn_close->setStyleSheet(
        QStringLiteral("QPushButton {background: transparent;color: rgb(255,255,255);"
                       "border-radius: %1px;font: %2pt \"%3\";}")
            .arg(k(5))
            .arg(15)
            .arg(m_font_family));
    ui->m_btn_close->setGeometry(W - k(35) - k(10), k(10), k(35), k(35));
    ui->m_btn_close->setText(QString());
    {
        const QPixmap pm = iUtil::GetSvgPixmap(QStringLiteral(":/Env/close_btn"), QSize(k(35), k(35)),
                                               QPoint(0, 0), QSize(k(35), k(35)));
        ui->m_btn_close->setIcon(pm);
        ui->m_btn_close->setIconSize(pm.size());
    }
    ui->m_btn_close->installEventFilter(this);

    // Background with its shadow.
    ui->m_back_lbl->setGeometry(0, 0, W, H);
    ui->m_back_lbl->setText(QString());
    ui->m_back_lbl->setStyleSheet(
        QStringLiteral(
            "QLabel {border-color: #2b2b2b;border-width: 2px;border-style: solid;background-color: "
            "rgb(68,67,67);border-top-left-radius: %1px;border-top-right-radius: "
            "%1px;border-bottom-left-radius: %1px;border-bottom-right-radius: %1px;}")
            .arg(k(10)));
    ui->m_back_lbl->lower();

    // Column separators.
    const int line = int(std::floor(R));
    ui->m_mid_lbl1->setText(QString());
    ui->m_mid_lbl1->setGeometry(int(254 * R + 1), 0, line, H);
    ui->m_mid_lbl1->setStyleSheet(QStringLiteral("QLabel {background-color: rgb(1,1,1);}"));
    ui->m_mid_lbl2->setText(QString());
    // QRect::right() is the last pixel inside the rectangle, so the neighbour starts one further.
    // With R at 1.5 the line width is 1, the first separator lies at 382 and the second at 383.
    ui->m_mid_lbl2->setGeometry(ui->m_mid_lbl1->geometry().right() + 1, 0, line, H);
    ui->m_mid_lbl2->setStyleSheet(QStringLiteral("QLabel {background-color: rgb(25,25,25);}"));
    ui->m_mid_lbl1->raise();
    ui->m_mid_lbl2->raise();

    // Right panel.
    const int rightX = ui->m_mid_lbl2->geometry().right();
    ui->m_back_right_lbl->setGeometry(rightX, 0, W - rightX, H);
    ui->m_back_right_lbl->setStyleSheet(
        QStringLiteral(
            "QLabel {border-color: #2b2b2b;border-style: solid;border-top-width: 2px;border-right-width: "
            "2px;border-bottom-width: 2px;background-color: rgb(77,77,77);border-top-right-radius: "
            "%1px;border-bottom-right-radius: %1px;}")
            .arg(k(10)));
    ui->m_back_right_lbl->setText(QString());
    // Both backgrounds lie under every control; the form made the right one
    // after the title, the tabs and the recording pages, which it hid.
    ui->m_back_right_lbl->lower();
    // Lowered after the right panel, so it ends up beneath it. In the opposite order this
    // background would cover the right panel.
    ui->m_back_lbl->lower();
    // The shadow lies in the window's margin, which only a compositor shows.
    if (shadowMargin > 0)
        AddPanelShadow(ui->m_back_lbl, QPoint(8, 8), k(10), 7, QColor(63, 63, 63, 120));

    // Left title.
    ui->m_left_title_lbl->setStyleSheet(
        QStringLiteral("QLabel {background: transparent; color: rgb(237,255,126);font: %1pt \"%2\";"
                       "border-top-left-radius: 0px;border-top-right-radius: 0px;border-bottom-left-radius: "
                       "0px;border-bottom-right-radius: 0px;}")
            .arg(18)
            .arg(m_font_family));
    ui->m_left_title_lbl->setGeometry(k(18), k(5), k(230), k(45));
    ui->m_left_title_lbl->setText(env(9000));

    // Page-group buttons.
    const QString groupStyle =
        QStringLiteral(
            "QPushButton {background: transparent;color: rgba(255,255,255,255);font: %1pt \"%2\";"
            "border-top-left-radius: %3px;border-top-right-radius: %3px;border-bottom-left-radius: "
            "%3px;border-bottom-right-radius: %3px;text-align:left;padding-left: %4px;}QPushButton:hover "
            "{background-color: rgba(102,102,102,255);border-top-left-radius: %3px;border-top-right-radius: "
            "%3px;border-bottom-left-radius: %3px;border-bottom-right-radius: %3px;}QPushButton:checked "
            "{background-color: rgba(0,81,209,255);border-top-left-radius: %3px;border-top-right-radius: "
            "%3px;border-bottom-left-radius: %3px;border-bottom-right-radius: %3px;}")
            .arg(16)
            .arg(m_font_family)
            .arg(k(5))
            .arg(k(10));
    // One row for each group button, with its icon resource and the key of its caption in env().
    // The loop below stacks the buttons from top to bottom in array order, so the order of the
    // rows is the order on screen.
    struct Group {
        QPushButton* button;
        const char* icon;
        int caption;
    };
    const Group groups[] = {{ui->m_btn_rec_set, ":/Env/rec_setting", 9001},
                            {ui->m_btn_env_set, ":/Env/env_setting", 9002},
                            {ui->m_btn_shortkey, ":/Env/shortkey_setting", 9012},
                            {ui->m_btn_info, ":/Env/info_setting", 9003}};
    int groupY = ui->m_left_title_lbl->geometry().bottom() + k(35);
    for (const Group& g : groups) {
        g.button->setCheckable(true);
        g.button->installEventFilter(this);
        const QPixmap pm = iUtil::GetSvgPixmap(QLatin1String(g.icon), QSize(k(38), k(38)), QPoint(0, 0),
                                               QSize(k(38), k(38)));
        g.button->setIcon(pm);
        g.button->setIconSize(pm.size());
        g.button->setStyleSheet(groupStyle);
        g.button->setGeometry(k(28), groupY, k(190), k(55));
        g.button->setText(env(g.caption));
        // bottom() is the last row of the button, so the free space is one pixel less than k(10).
        // If that were 10, a button ending at row 154 puts the next one at 164, with rows 155 to
        // 163 empty.
        groupY = g.button->geometry().bottom() + k(10);
    }

    // Total reset and help.
    ui->m_btn_total_init->setGeometry(k(20), H - k(22) - k(20), k(160), k(22));
    ui->m_btn_total_init->setStyleSheet(GetStyle_InitButton(m_font_family, 11, k(5)));
    ui->m_btn_total_init->setText(env(9013));
    ui->m_btn_help->setGeometry(ui->m_btn_total_init->geometry().right() + k(5), ui->m_btn_total_init->y(),
                                k(22), k(22));
    // The radius is half of the side, which makes the square button round. A side of 33 gives 16.
    ui->m_btn_help->setStyleSheet(GetStyle_GrayButton(m_font_family, 11, int(std::floor(k(22) * 0.5))));
    ui->m_btn_help->setText(QString());
    {
        const QPixmap pm = iUtil::GetSvgPixmap(QStringLiteral(":/Env/help_btn"), QSize(k(22), k(22)),
                                               QPoint(0, 0), QSize(k(22), k(22)));
        ui->m_btn_help->setIcon(pm);
        ui->m_btn_help->setIconSize(pm.size());
    }
    ui->m_btn_help->setToolTip(env(9014));

    // Right title and tabs.
    ui->m_right_title->setStyleSheet(
        QStringLiteral("QLabel {background: transparent; color: rgb(255,255,255);font: bold %1pt \"%2\";"
                       "border-top-left-radius: 0px;border-top-right-radius: 0px;border-bottom-left-radius: "
                       "0px;border-bottom-right-radius: 0px;}")
            .arg(18)
            .arg(m_font_family));
    ui->m_right_title->setGeometry(ui->m_back_right_lbl->x() + k(20), k(10), k(230), k(45));
    // Holds the place until a group is opened; each of the four group openers sets its own title.
    ui->m_right_title->setText(QStringLiteral("???"));
    const QString tabStyle =
        QStringLiteral(
            "QPushButton {background-color: rgb(51,51,51);font: %1pt \"%2\";color: "
            "rgb(255,255,255);border-top-left-radius: %3px;border-top-right-radius: "
            "%3px;border-bottom-left-radius: "
            "%3px;border-bottom-right-radius: "
            "%3px;border-style:solid;border-color:rgba(38,37,37,255);border-width: "
            "%4px}QPushButton:checked {background-color: rgb(102,102,102);font: %1pt \"%2\";color: "
            "rgb(255,255,255);border-top-left-radius: %3px;border-top-right-radius: "
            "%3px;border-bottom-left-radius: "
            "%3px;border-bottom-right-radius: "
            "%3px;border-style:solid;border-color:rgba(38,37,37,255);border-width: "
            "%4px}")
            .arg(14)
            .arg(m_font_family)
            .arg(k(5))
            .arg(line);
    // All four tabs get the same rectangle here. MakeTabButtonRePosition spreads them out once a
    // group is chosen, and starts from the first tab, whose corner also fixes where the pages
    // begin.
    for (QPushButton* tab : {ui->m_btn_tab1, ui->m_btn_tab2, ui->m_btn_tab3, ui->m_btn_tab4}) {
        tab->setCheckable(true);
        tab->installEventFilter(this);
        tab->setStyleSheet(tabStyle);
        tab->setGeometry(ui->m_back_right_lbl->x() + k(20), ui->m_right_title->geometry().bottom() + k(20),
                         k(208), k(34));
        tab->setText(QString());
    }

    // Pages.
    const int px = ui->m_back_right_lbl->x() + k(5);
    const int py = ui->m_btn_tab1->geometry().bottom() + k(5);
    const int pw = ui->m_back_right_lbl->width() - 2 * k(5);
    // The right panel starts at y 0, so py is also the height already used inside it. What
    // remains, less k(5) at the bottom, is the page height.
    const int ph = ui->m_back_right_lbl->height() - py - k(5);
    Set_Rec_Device_Scrollarea(px, py, pw, ph);
    Set_Rec_Option_Scrollarea(px, py, pw, ph);
    Set_Base_Common_Scrollarea(px, py, pw, ph);
    Set_Base_WindowMode_Scrollarea(px, py, pw, ph);
    Set_Base_PansorMode_Scrollarea(px, py, pw, ph);
    Set_Base_Lang_Scrollarea(px, py, pw, ph);
    // The program and shortcut pages have no tabs, so they start at the top of the tab row and are
    // taller by the tab height, k(34).
    Set_Info_Program_Scrollarea(px, ui->m_btn_tab1->y(), pw, ph + k(34));
    Set_Info_ShortCut_Scrollarea(px, ui->m_btn_tab1->y(), pw, ph + k(34));
    HideAllScrollArea();

    connect(ui->m_btn_close, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_close);
    connect(ui->m_btn_rec_set, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_rec_set);
    connect(ui->m_btn_env_set, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_env_set);
    connect(ui->m_btn_shortkey, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_shortkey);
    connect(ui->m_btn_info, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_info);
    connect(ui->m_btn_total_init, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_total_init);
    connect(ui->m_btn_help, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_help);
    connect(ui->m_btn_tab1, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_tab1);
    connect(ui->m_btn_tab2, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_tab2);
    connect(ui->m_btn_tab3, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_tab3);
    connect(ui->m_btn_tab4, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_tab4);

    // Connected before a future is given to either watcher, so the started signal of the first run
    // cannot be missed.
    connect(&m_mic_test_watcher, &QFutureWatcher<void>::started, this, &EnvSetDlg::slot_test_thread_started);
    connect(&m_mic_test_watcher, &QFutureWatcher<void>::finished, this,
            &EnvSetDlg::slot_test_thread_finished);
    connect(&m_cam_test_watcher, &QFutureWatcher<void>::started, this,
            &EnvSetDlg::slot_cam_test_thread_started);
    connect(&m_cam_test_watcher, &QFutureWatcher<void>::finished, this,
            &EnvSetDlg::slot_cam_test_thread_finished);
    m_mic_test_timer = new QTimer(this);
    connect(m_mic_test_timer, &QTimer::timeout, this, &EnvSetDlg::slot_timer_update);
    m_blink_timer = new QTimer(this);
    connect(m_blink_timer, &QTimer::timeout, this, &EnvSetDlg::slot_timer_blink_update);
    m_mic_recorder = new micsample::Recorder(this);
    ConnectRecorder();
    // Queued, so the slot runs from this window's event loop even when the signal is emitted on
    // another thread; widgets may only be touched on the GUI thread. Qt has to know the signal's
    // argument types as meta types to store them until then.
    connect(this, &EnvSetDlg::sig_CamTestFrame, this, &EnvSetDlg::ShowCamFrame, Qt::QueuedConnection);

    // Done last, so the close button lies above all the siblings that were stacked before it.
    ui->m_btn_close->raise();
}

// Opens the recording group unless it is already the current one. A dialog closed in another group
// therefore comes back at the recording page, while one closed in the recording group is not sent
// back to its first tab here.
void EnvSetDlg::ShowDlg(QRect parent_rt)
{
    ResetControl();
    if (m_curr_env != 1)
        RunRecordSetting();
    qDebug() << "ShowDlg | parent_rt : " << parent_rt;
    // Centres the window on the parent rectangle. For a parent of 1920 by 1080 at 0,0 the centre
    // is 959,539, so a window of 940 by 600 goes to 489,239.
    QPoint at(parent_rt.center().x() - width() / 2, parent_rt.center().y() - height() / 2);
    // Taller than the screen (200 % on a 1080-line screen): its top, with the
    // close button, stays on the screen.
    if (QScreen* screen = QGuiApplication::screenAt(parent_rt.center())) {
        const QRect area = screen->availableGeometry();
        // The inner qMin pulls the far edge onto the screen and the outer qMax then has the last
        // word, so the near edge wins when both cannot fit. With an area of 0 to 1039 and a window
        // 1200 tall, qMin gives at most -160 and qMax makes it 0.
        at.setX(qMax(area.left(), qMin(at.x(), area.right() + 1 - width())));
        at.setY(qMax(area.top(), qMin(at.y(), area.bottom() + 1 - height())));
    }
    move(at);
    // Shown once: a show, hide and show in a row can leave the window
    // unmapped on X11 while its cover stays up.
    show();
    raise();
    activateWindow();
}

namespace
{
// The button to check has to be in the list, otherwise all of them end up unchecked. setChecked()
// emits toggled but not clicked, so the group slots are not run again from here.
void checkOnly(QPushButton* on, std::initializer_list<QPushButton*> all)
{
    for (QPushButton* b : all)
        b->setChecked(b == on);
}
} // namespace

void EnvSetDlg::RunRecordSetting()
{
    // Set before the calls below, because both MakeTabButtonRePosition and slot_btn_tab1 choose
    // what to do by this value.
    m_curr_env = 1;
    ui->m_right_title->setText(env(9001));
    MakeTabButtonRePosition();
    HideAllScrollArea();
    checkOnly(ui->m_btn_rec_set, {ui->m_btn_rec_set, ui->m_btn_env_set, ui->m_btn_shortkey, ui->m_btn_info});
    // slot_btn_tab1 clears only the other three tabs, and a direct call does not go through the
    // button, so the first tab has to be checked here.
    ui->m_btn_tab1->setChecked(true);
    slot_btn_tab1();
}

void EnvSetDlg::RunShortKeySetting()
{
    m_curr_env = 3;
    ui->m_right_title->setText(env(9012));
    // This group has one page and no tabs, so it asks for its page number directly. The tabs stay
    // hidden until a group that has them calls MakeTabButtonRePosition.
    for (QPushButton* tab : {ui->m_btn_tab1, ui->m_btn_tab2, ui->m_btn_tab3, ui->m_btn_tab4})
        tab->hide();
    HideAllScrollArea();
    checkOnly(ui->m_btn_shortkey, {ui->m_btn_rec_set, ui->m_btn_env_set, ui->m_btn_shortkey, ui->m_btn_info});
    Show_ScrollArea(10);
}

void EnvSetDlg::RunInfoSetting()
{
    // Neither this value nor the 3 of the shortcut group matches a branch in the tab slots, which
    // open pages only for 1 and 2.
    m_curr_env = 6;
    ui->m_right_title->setText(env(9003));
    for (QPushButton* tab : {ui->m_btn_tab1, ui->m_btn_tab2, ui->m_btn_tab3, ui->m_btn_tab4})
        tab->hide();
    HideAllScrollArea();
    checkOnly(ui->m_btn_info, {ui->m_btn_rec_set, ui->m_btn_env_set, ui->m_btn_shortkey, ui->m_btn_info});
    Show_ScrollArea(9);
}

void EnvSetDlg::slot_btn_rec_set()
{
    qDebug() << "call slot_btn_rec_set | checked : " << ui->m_btn_rec_set->isChecked();
    RunRecordSetting();
}

void EnvSetDlg::slot_btn_env_set()
{
    qDebug() << "call slot_btn_env_set | checked : " << ui->m_btn_env_set->isChecked();
    // The same order as in RunRecordSetting: the value comes first, and the first tab's slot then
    // turns 2 into page 3.
    m_curr_env = 2;
    ui->m_right_title->setText(env(9002));
    MakeTabButtonRePosition();
    HideAllScrollArea();
    checkOnly(ui->m_btn_env_set, {ui->m_btn_rec_set, ui->m_btn_env_set, ui->m_btn_shortkey, ui->m_btn_info});
    ui->m_btn_tab1->setChecked(true);
    slot_btn_tab1();
}

// A click on the button while it is checked toggles it off before this slot runs. checkOnly,
// reached through RunShortKeySetting, turns it on again.
void EnvSetDlg::slot_btn_shortkey()
{
    qDebug() << "call slot_btn_shortkey | checked : " << ui->m_btn_shortkey->isChecked();
    RunShortKeySetting();
}

void EnvSetDlg::slot_btn_info()
{
    qDebug() << "call slot_btn_info | checked : " << ui->m_btn_info->isChecked();
    RunInfoSetting();
}

void EnvSetDlg::MakeTabButtonRePosition()
{
    // The first tab keeps this corner in both layouts, so switching between groups any number of
    // times does not shift the row.
    const QPoint base = ui->m_btn_tab1->pos();
    const int gap = k(10);
    QPushButton* tabs[] = {ui->m_btn_tab1, ui->m_btn_tab2, ui->m_btn_tab3, ui->m_btn_tab4};
    // Two wide tabs fill about the same row as four narrow ones. If k returned its argument
    // unchanged, the steps would leave 9 free pixels between tabs: 2 * 316 + 9 is 641 and 4 * 153
    // + 27 is 639.
    if (m_curr_env == 1) {
        const int captions[] = {9004, 9005};
        for (int i = 0; i < 4; ++i)
            tabs[i]->setText(i < 2 ? env(captions[i]) : QString());
        tabs[0]->setGeometry(base.x(), base.y(), k(316), k(34));
        tabs[0]->show();
        tabs[1]->setGeometry(tabs[0]->geometry().right() + gap, base.y(), k(316), k(34));
        tabs[1]->show();
        tabs[2]->hide();
        tabs[3]->hide();
    } else if (m_curr_env == 2) {
        const int captions[] = {9007, 9008, 9009, 9010};
        int x = base.x();
        for (int i = 0; i < 4; ++i) {
            tabs[i]->setText(env(captions[i]));
            tabs[i]->setGeometry(x, base.y(), k(153), k(34));
            tabs[i]->show();
            x = tabs[i]->geometry().right() + gap;
        }
    }
}

// Runs both for a click and as the last step of opening a group. The page depends on the group: 1
// leads to page 1 and 2 leads to page 3.
void EnvSetDlg::slot_btn_tab1()
{
    for (QPushButton* b : {ui->m_btn_tab2, ui->m_btn_tab3, ui->m_btn_tab4})
        b->setChecked(false);
    ChangeStyle_CameraShape();
    if (m_curr_env == 1)
        Show_ScrollArea(1);
    else if (m_curr_env == 2)
        Show_ScrollArea(3);
}

void EnvSetDlg::slot_btn_tab2()
{
    for (QPushButton* b : {ui->m_btn_tab1, ui->m_btn_tab3, ui->m_btn_tab4})
        b->setChecked(false);
    // The second tab leads to page 2 in the recording group and to page 4 in the other group with
    // tabs.
    if (m_curr_env == 1)
        Show_ScrollArea(2);
    else if (m_curr_env == 2)
        Show_ScrollArea(4);
}

void EnvSetDlg::slot_btn_tab3()
{
    for (QPushButton* b : {ui->m_btn_tab1, ui->m_btn_tab2, ui->m_btn_tab4})
        b->setChecked(false);
    // Only group 2 shows a third and a fourth tab, so no other value needs a page here.
    if (m_curr_env == 2)
        Show_ScrollArea(5);
}

void EnvSetDlg::slot_btn_tab4()
{
    for (QPushButton* b : {ui->m_btn_tab1, ui->m_btn_tab2, ui->m_btn_tab3})
        b->setChecked(false);
    if (m_curr_env == 2)
        Show_ScrollArea(6);
}

// Hides every page before showing one, so two pages never lie on top of each other in the shared
// space.
void EnvSetDlg::Show_ScrollArea(int sa_tab)
{
    qDebug() << "call Show_ScrollArea | sa_tab : " << sa_tab;
    HideAllScrollArea();
    QScrollArea* area = nullptr;
    switch (sa_tab) {
    case 1:
        area = ui->m_rec_device_sa;
        break;
    case 2:
        area = ui->m_rec_option_sa;
        break;
    case 3:
        area = ui->m_base_common_sa;
        break;
    case 4:
        area = ui->m_base_windowmode_sa;
        break;
    case 5:
        area = ui->m_base_pansor_sa;
        break;
    case 6:
        area = ui->m_base_lang_sa;
        break;
    case 9:
        area = ui->m_info_program_sa;
        break;
    case 10:
        area = ui->m_info_shortcut_sa;
        break;
    default:
        // An unknown number leaves all the pages hidden. Returning here also means that area is
        // never null after the switch.
        return;
    }
    area->show();
    // The recording options start at the top each time they are opened, while the other pages keep
    // the position they were scrolled to. A bar that is not visible has nothing to reset.
    if (sa_tab == 2) {
        QScrollBar* bar = area->verticalScrollBar();
        if (bar && bar->isVisible())
            bar->setValue(0);
    }
}

void EnvSetDlg::HideAllScrollArea()
{
    for (QScrollArea* a :
         {ui->m_rec_device_sa, ui->m_rec_option_sa, ui->m_base_common_sa, ui->m_base_windowmode_sa,
          ui->m_base_pansor_sa, ui->m_base_lang_sa, ui->m_info_program_sa, ui->m_info_shortcut_sa})
        a->hide();
}

// Does not hide the window itself: it lowers the camera test flag and announces the close through
// the signal. It saves no shortcuts either, so its callers have to do that first.
void EnvSetDlg::slot_btn_close()
{
    m_is_cam_test_running = false;
    emit sig_EnvSet_Close();
}

void EnvSetDlg::slot_btn_help()
{
    qDebug() << "call slot_btn_help()";
}

void EnvSetDlg::slot_btn_display()
{
    // Hidden before the signals go out, so the dialog is already closed when the screen selection
    // is asked for. The hide also runs hideEvent, which lowers the camera test flag.
    hide();
    emit sig_FunctionLog_Count(9);
    emit sig_SelectScreen();
}

void EnvSetDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_is_mouse_press = true;
        m_press_pos = event->pos();
    }
}

void EnvSetDlg::mouseMoveEvent(QMouseEvent* event)
{
    // Moves the window so that the grabbed point stays under the cursor: with the window at x 100,
    // the press at 30 and the cursor now at 80, x becomes 150. The distance comes from eventFilter
    // and must exceed 40, so a click with a shaky hand does not move the window.
    if (m_is_mouse_press && m_press_move_length > 40)
        setGeometry(x() + event->pos().x() - m_press_pos.x(), y() + event->pos().y() - m_press_pos.y(),
                    width(), height());
}

void EnvSetDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_is_mouse_press) {
        const QPoint global = mapToGlobal(event->pos());
        const QList<QScreen*> screens = QGuiApplication::screens();
        const int index = iUtil::GetScreenIndexAt(global);
        // The screen under the cursor decides where the window has to fit. If the index is not in
        // the list, the window stays where it was dropped.
        if (index >= 0 && index < screens.size()) {
            const QRect s = screens[index]->geometry();
            QRect g = geometry();
            if (g.x() <= s.x())
                g.moveLeft(s.x());
            if (g.y() <= s.y())
                g.moveTop(s.y());
            // right() is the last pixel column, hence the two corrections by 1. On a screen of
            // columns 0 to 1919, a window 940 wide at x 1200 would end at 2140, so it moves to
            // 980, flush with the edge.
            if (g.x() + g.width() > s.right() + 1)
                g.moveLeft(s.right() - g.width() + 1);
            if (g.y() + g.height() > s.bottom() + 1)
                g.moveTop(s.bottom() - g.height() + 1);
            if (g != geometry())
                move(g.topLeft());
        }
    }
    m_is_mouse_press = false;
}

// Blocks in its own event loop until the box is answered. The callers read Yes as staying on the
// shortcut page. As it is the only button, Qt also takes Escape as pressing it.
int EnvSetDlg::ShowDuplicateWarning()
{
    QMessageBox box(QMessageBox::NoIcon, env(9157), env(9156), QMessageBox::Yes, this);
    box.button(QMessageBox::Yes)->setText(env(9158));
    box.setIconPixmap(QPixmap(QStringLiteral(":/Logo/Logo64")));
    // Keeps the title but leaves out the close button, so the box is answered through its own
    // button.
    box.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    return box.exec();
}

// Returning true stops an event before its control sees it. The order of the steps matters: the
// drag tracking comes before the blocking rules, so a press on a blocked button is still recorded.
bool EnvSetDlg::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    auto* mouse = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                   type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove)
                      ? static_cast<QMouseEvent*>(event)
                      : nullptr;

    // 1. The wheel never moves the cursor sliders.
    if (type == QEvent::Wheel &&
        (watched == ui->m_rec_option_cursor_slider1 || watched == ui->m_rec_option_cursor_slider2) &&
        static_cast<QWidget*>(watched)->isVisible()) {
        qDebug() << "call eventFilter | ui->" << watched->objectName() << " | QEvent::Wheel | Ignore~";
        return true;
    }
    // 2. The camera test starts on a click and stops on a right press.
    if (watched == ui->m_rec_device_real_cam_lbl && mouse) {
        // A left release starts a run only while none is going, so clicking on the live picture
        // does not start a second one. The event is not stopped here and goes on through the steps
        // below.
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
            !m_is_cam_test_running) {
            qDebug() << "call eventFilter | ui->m_rec_device_real_cam_lbl | MouseButtonRelease";
            emit sig_FunctionLog_Count(302);
            RunCamWorking();
        } else if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
            qDebug() << "call eventFilter | ui->m_rec_device_real_cam_lbl | RightButton";
            CamThreadStop();
        }
    }
    // 3. Press tracking for the drag threshold.
    if (mouse) {
        if (type == QEvent::MouseButtonPress) {
            // Kept in screen coordinates because the window moves during a drag; a position
            // relative to the window would not show how far the cursor has travelled.
            m_press_global_pos = mouse->globalPos();
            m_press_move_length = 0;
            m_is_button_down = true;
        } else if (type == QEvent::MouseMove && m_is_button_down) {
            m_press_move_length = (mouse->globalPos() - m_press_global_pos).manhattanLength();
        } else if (type == QEvent::MouseButtonRelease) {
            m_is_button_down = false;
        }
    }
    // Qt delivers the second press of a double click as MouseButtonDblClick. If only plain presses
    // were blocked, a fast second click would still get through.
    const bool leftPressOrDbl = mouse && mouse->button() == Qt::LeftButton &&
                                (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick);
    // 4. The follow-pen check cannot change while the highlight is off.
    if (watched == ui->m_rec_option_color_chk_btn && m_switch_cursor && !m_switch_cursor->isChecked() &&
        leftPressOrDbl) {
        qDebug() << "eventFilter | ui->m_rec_option_color_chk_btn | "
                 << (type == QEvent::MouseButtonPress ? "MouseButtonPress" : "MouseButtonDblClick");
        // The button never goes down, so the release that follows toggles nothing. As long as the
        // highlight switch has not been created, the check is not blocked.
        return true;
    }
    // 5. A checked group or tab cannot be pressed again.
    for (QPushButton* b : {ui->m_btn_rec_set, ui->m_btn_env_set, ui->m_btn_info, ui->m_btn_tab1,
                           ui->m_btn_tab2, ui->m_btn_tab3, ui->m_btn_tab4}) {
        // A click on a checked button would toggle it off. The tab slots clear only the other tabs
        // and never check their own, so without this the current tab would lose its mark while its
        // page stayed open.
        if (watched == b && b->isChecked() && leftPressOrDbl) {
            qDebug() << "eventFilter | ui->" << b->objectName() << " | "
                     << (type == QEvent::MouseButtonPress ? "MouseButtonPress" : "MouseButtonDblClick")
                     << " | button already checked !";
            return true;
        }
    }
    // Acts on the release because that is when a button emits clicked. The filter runs first, so
    // everything below happens before the group or close slot.
    if (mouse && type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        // 6. A key field starts capturing.
        const QString name = watched->objectName();
        static const QLatin1String kField("m_info_shortcut_lineEdit");
        if (name.startsWith(kField)) {
            auto* edit = qobject_cast<QLineEdit*>(watched);
            if (edit && edit->isEnabled()) {
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
                // The digits after the prefix are the row number, so m_info_shortcut_lineEdit7
                // gives 7. A suffix that is not a number gives 0, the value that stands for no
                // field.
                m_nKeyInputEditIndex = name.mid(kField.size()).toInt();
                emit sig_keyInputStatus(true);
            }
            // Leaves before step 7, which would end the capture that has just begun. A disabled
            // field also stops here and changes nothing.
            return QWidget::eventFilter(watched, event);
        }
        // 7. Anything else ends capturing; leaving the shortcut page saves it.
        m_nKeyInputEditIndex = 0;
        emit sig_keyInputStatus(false);
        // The shortcut button is still checked at this point even when another group was clicked,
        // because that group's slot has not run yet. This is how leaving the page is recognised.
        if (ui->m_btn_shortkey->isChecked() &&
            (watched == ui->m_btn_rec_set || watched == ui->m_btn_env_set || watched == ui->m_btn_info ||
             watched == ui->m_btn_close)) {
            if (m_bShortKeyDuplicate) {
                if (ShowDuplicateWarning() == QMessageBox::Yes) {
                    event->ignore();
                    // The press already went down: let the button forget it.
                    if (auto* b = qobject_cast<QAbstractButton*>(watched))
                        b->setDown(false);
                    // The button never receives the release, so it emits no click and the shortcut
                    // page stays open until the duplicate is resolved.
                    return true;
                }
            } else {
                // Saved before the button handles the release, so the shortcuts are stored by the
                // time another group opens or the close signal goes out.
                SaveShortKey();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EnvSetDlg::keyPressEvent(QKeyEvent* event)
{
    // Only Escape does anything here; other keys end at this window without an effect.
    if (!isVisible() || event->key() != Qt::Key_Escape)
        return;
    // Escape never passes the mouse steps of the filter, so the duplicate check and the saving are
    // done again here, before slot_btn_close.
    if (ui->m_btn_shortkey->isChecked() && m_bShortKeyDuplicate) {
        if (ShowDuplicateWarning() == QMessageBox::Yes)
            return;
        slot_btn_close();
    } else if (ui->m_btn_shortkey->isChecked()) {
        SaveShortKey();
        slot_btn_close();
    } else {
        slot_btn_close();
    }
}

void EnvSetDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Sent on every show and matched by a false in hideEvent, so it also covers hiding for the
    // screen selection and coming back, not just ShowDlg and the close button.
    emit sig_Progress_Mic(true);
}

void EnvSetDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Lowered on every hide, whatever caused it, so the camera test does not depend on the close
    // button to be ended.
    m_is_cam_test_running = false;
    emit sig_Progress_Mic(false);
}

void EnvSetDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The flag is the one eventFilter keeps for the drag. A resize that comes while a button is
    // held is answered by fitting the window to its content again; any other resize is only
    // logged.
    if (m_is_button_down)
        adjustSize();
    else
        qDebug() << "EnvSetDlg::resizeEvent | " << size();
}
