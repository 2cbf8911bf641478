// Construction of the main window and its two start-up steps.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "mainwindow/wiring/LateWireOnline.h"
#include "online/web/OnlineSettings.h"
#include "platform/ferrowen/Ferrowen.h"

#include "core/brand/Brand.h"
#include "core/install/InstallLayout.h"
#include "core/log/Log.h"
#include "core/util/iUtil.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/startup/ScreenLayout.h"
#include "panels/CustomScrollBar.h"
#include "panels/Note_BgWidget_Disp_Rotate.h"
#include "panels/controls/TextFit.h"
#include "platform/devices/AudioEndpointMonitor.h"
#include "platform/devices/DeviceMonitor.h"
#include "platform/kestrum/Kestrum.h"
#include "platform/kestrum/KestrumEngine.h"
#include "platform/talvane/Talvane.h"
#include "platform/windowsystem/WindowSystem.h"
#include "platform/winmsg/WinMsg.h"
#include "online/PenDriverLink.h"
#include "online/account/AccountFlow.h"
#include "online/account/AccountForms.h"
#include "online/notice/NoticeFlow.h"
#include "online/input/InputPopup.h"
#include "online/upload/UploadPanels.h"
#include "online/UsageReportSend.h"
#include "online/crash/CrashLogUpload.h"
#include "online/web/WebForm.h"
#include "online/UpdateFlow.h"
#include "settings/flow/SettingsFlow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopWidget>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

Note_MainDialog* g_dlg = nullptr;
bool is_hook_set = false;

namespace
{
const char* const kStartCover = "startCover";

// What showMaximized() asks, without the show: the window is shown once,
// when it is placed.
void maximiseInStateOnly(QWidget& window)
{
    window.setWindowState((window.windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                          Qt::WindowMaximized);
}

// The window is mapped early, to learn the size the window manager gives it,
// and is built for many seconds on a loaded machine: a plain board-coloured
// cover keeps the form's raw widgets out of sight until all is styled. It
// follows the window's size and stays above what is added meanwhile.
class StartCover : public QWidget
{
public:
    explicit StartCover(QWidget* window) : QWidget(window)
    {
        setObjectName(QLatin1String(kStartCover));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setGeometry(window->rect());
        window->installEventFilter(this);
        raise();
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent()) {
            if (event->type() == QEvent::Resize)
                setGeometry(parentWidget()->rect());
            else if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished ||
                     event->type() == QEvent::Show)
                raise();
        }
        return false;
    }
};
// Calls `follow` once the window's resizes have been handled, and once at
// the start.
class ResizeFollow : public QObject
{
public:
    ResizeFollow(QWidget* window, std::function<void()> follow) : QObject(window), m_follow(std::move(follow))
    {
        window->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { m_follow(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            QTimer::singleShot(0, this, [this] { m_follow(); });
        return false;
    }

private:
    std::function<void()> m_follow;
};

// What the online flows ask of the window: their requests posted to its
// answer slots, and the board's object count.
using M = Note_MainDialog;

class AccountReads final : public AccountFlow::Reads
{
public:
    explicit AccountReads(M& w) : m_w(w) {}
    QNetworkReply* postLogin(const online::WebForm& form) override
    {
        return m_w.PostWebForm(form, &M::onGetLoginReply, &M::onLoginError);
    }
    QNetworkReply* postSocialCheck(const online::WebForm& form) override
    {
        return m_w.PostWebForm(form, &M::onGetSocialLoginReply, &M::onSocialLoginError);
    }
    QNetworkReply* postDeletion(const online::WebForm& form) override
    {
        return m_w.PostWebForm(form, &M::onDeleteAccountReplay, &M::onDeleteAccountReplayError);
    }

private:
    M& m_w;
};

class AccountFormReads final : public AccountForms::Reads
{
public:
    explicit AccountFormReads(M& w) : m_w(w) {}
    QNetworkReply* postSignup(const online::WebForm& form) override
    {
        return m_w.PostWebForm(form, &M::onGetSignupReply, &M::onSignupError);
    }
    QNetworkReply* postMailCheck(const online::WebForm& form) override
    {
        return m_w.PostWebForm(form, &M::onGetEmailCertReply, &M::onEmailCertError);
    }
    QNetworkReply* postPasswordReset(const online::WebForm& form) override
    {
        return m_w.PostWebForm(form, &M::onGetFindPassReply, &M::onFindPassError);
    }

private:
    M& m_w;
};

class NoticeReads final : public NoticeFlow::Reads
{
public:
    explicit NoticeReads(M& w) : m_w(w) {}
    QNetworkReply* post(const online::WebForm& form) override
    {
        return m_w.PostWebForm(form, &M::onGetNoticeCheckReply, &M::onNoticeCheckError);
    }

private:
    M& m_w;
};

class CrashLogReads final : public CrashLogUpload::Reads
{
public:
    explicit CrashLogReads(M& w) : m_w(w) {}
    QNetworkReply* post(const online::WebForm& form) override
    {
        return m_w.PostWebForm(form, &M::onGetCrashLogUploadReply, &M::onCrashLogUploadError);
    }

private:
    M& m_w;
};

class UsageReportReads final : public UsageReportSend::Reads
{
public:
    explicit UsageReportReads(M& w) : m_w(w) {}
    int objectsNow() override { return m_w.GetTotalObjectCount(); }
    QNetworkReply* post(const online::WebForm& form) override
    {
        return m_w.PostWebForm(form, &M::onGetUserLogReply);
    }

private:
    M& m_w;
};

// QWidget::destroy is protected; reached through a member pointer of a subclass.
struct WindowRelease : QWidget {
    static void run(QWidget& w) { (w.*(&WindowRelease::destroy))(true, true); }
};

// A splash that gave way holds its picture and its window's buffer for the
// rest of the run unless they are let go.
void ReleaseSplash(QSplashScreen& splash)
{
    splash.setPixmap(QPixmap());
    WindowRelease::run(splash);
}

} // namespace

// The flows work on members only, so they are there before anything writes
// the record or asks the update server.
void Note_MainDialog::MakeFlows()
{
    SettingsFlow::Parts p;
    p.window = this;
    p.texts = this;
    p.settings = &m_settings;
    p.devices = &m_devices;
    p.recording = &m_recording;
    p.windowMode = &m_windowMode;
    p.tray = &m_tray;
    p.dialog = &m_envset_dlg;
    p.cover = &m_BackGroundWidget;
    p.floatingBar = &FloatingWidgetNew;
    p.windowModeBar = &WindowModeFloatingWidgetNew;
    p.windowModeView = &WindowModeDialog;
    p.laser = &m_laser_widget;
    m_settingsFlow = std::make_unique<SettingsFlow>(p);

    UpdateFlow::Parts u;
    u.window = this;
    u.texts = this;
    u.offer = &m_updateOffer;
    u.bridge = &m_ferrowen;
    m_updateFlow = std::make_unique<UpdateFlow>(u);
    m_penDriver = std::make_unique<PenDriverLink>(m_form, *this);

    AccountForms::Parts a;
    a.window = this;
    a.texts = this;
    a.login = &LoginWidget;
    a.mail = &MailInputWidget;
    a.notify = &NotifyWidget;
    a.cover = &BgWidget2;
    a.settings = &m_settings;
    m_accountForms = std::make_unique<AccountForms>(a, std::make_unique<AccountFormReads>(*this));
    wiring::wire(*this, m_accountForms.get(), wiring::kAccountFormRows);

    NoticeFlow::Parts n;
    n.window = this;
    n.settings = &m_settings;
    n.session = &m_session;
    n.restore = &m_restoreFlow;
    n.shade = &BgWidget3;
    n.view = &m_NoticeDlg;
    n.dpiRatio = &dpiRatio;
    m_notice = std::make_unique<NoticeFlow>(n, std::make_unique<NoticeReads>(*this));
    wiring::wire(*this, m_notice.get(), wiring::kNoticeFlowRows);

    CrashLogUpload::Parts c;
    c.window = this;
    c.texts = this;
    c.settings = &m_settings;
    c.project = &m_project;
    m_crashLogs = std::make_unique<CrashLogUpload>(c, std::make_unique<CrashLogReads>(*this));

    AccountFlow::Parts f;
    f.window = this;
    f.texts = this;
    f.settings = &m_settings;
    f.settingsFlow = m_settingsFlow.get();
    f.session = &m_session;
    f.windowMode = &m_windowMode;
    f.restore = &m_restoreFlow;
    f.notice = m_notice.get();
    f.crashLogs = m_crashLogs.get();
    f.login = &LoginWidget;
    f.mail = &MailInputWidget;
    f.info = &InfoWidget;
    f.cover = &BgWidget2;
    f.shade = &BgWidget3;
    f.progress = &ProgressWidget2;
    f.settingsDialog = &m_envset_dlg;
    f.floatingBar = &FloatingWidgetNew;
    f.menu = &MenuWidget;
    f.metrics = &m_metrics;
    f.windowModeBar = &WindowModeFloatingWidgetNew;
    f.dockedBar = &HorizontalWidget;
    f.dockedBar2 = &HorizontalWidget2;
    f.dpiRatio = &dpiRatio;
    f.font = &m_strFont;
    f.fontSize = &m_nFontSize;
    m_account = std::make_unique<AccountFlow>(f, std::make_unique<AccountReads>(*this));
    wiring::wire(*this, m_account.get(), wiring::kAccountFlowRows);

    InputPopup::Parts i;
    i.pointer = &m_pointer;
    i.input = &InputWidget;
    i.cover = &BgWidget2;
    i.pageExport = &PageExportWidget;
    i.pageSelect = &PageSelectWidget;
    i.login = &LoginWidget;
    i.notify = &NotifyWidget;
    i.mail = &MailInputWidget;
    m_inputPopup = std::make_unique<InputPopup>(i);

    UploadPanels::Parts up;
    up.window = this;
    up.texts = this;
    up.settings = &m_settings;
    up.session = &m_session;
    up.upload = &m_upload;
    up.recording = &m_recording;
    up.hub = &ContentsUploadWidget;
    up.login = &ContentsUploadLoginWidget;
    up.details = &ContentsUploadInfoWidget;
    up.server = &ContentsUploadSetWidget;
    up.menu = &MenuWidget;
    up.config = &ConfigWidget;
    up.metrics = &m_metrics;
    up.dpiRatio = &dpiRatio;
    m_uploadPanels = std::make_unique<UploadPanels>(up);

    UsageReportSend::Parts ur;
    ur.window = this;
    ur.session = &m_session;
    ur.form = &m_form;
    ur.projects = &m_projUsage;
    ur.settings = &m_settings;
    ur.recording = &m_recording;
    m_usageReport = std::make_unique<UsageReportSend>(ur, std::make_unique<UsageReportReads>(*this));
}

Note_MainDialog::Note_MainDialog(QWidget* parent, bool bUpdate) : QDialog(parent)
{
    m_form.offerUpdate(bUpdate);
    qDebug() << "==> call Note_MainDialog::Note_MainDialog() | bUpdate :" << bUpdate;
    MakeFlows();
    // Input may come while the window is still being built.
    MakeWindowInput();

    // The form and the panels name fonts of another desktop.
    windowsystem::installFontSubstitutes();
    // Texts the fixed widths cannot hold get room or are elided.
    textfit::installTextFit(QCoreApplication::instance());
    ui = new Ui::Note_MainDialog;
    ui->setupUi(this);
    new StartCover(this);

    SetUpForm();
    setWindowTitle(brand::info(brand::kCode).windowTitle);

    QCoreApplication::processEvents();

    LoadPdfLibraries();

    LoadConfigInfoData(false, false);
    LoadLanguageFile();

    BindOutsideLibraries();

    setAcceptDrops(true);
    showSplash();

    InitDialog1(true);
    qDebug() << "call InitDialog1 | DONE";
    InitDialog2(Form().state().m_bUpdate);
    qDebug() << "call InitDialog2 | DONE";

    if (Form().state().m_bFlag_dual)
        showNormal();

    qDebug() << "maindialog Config().User_Grade" << Config().User_Grade;

    WatchScreenTurns();

    InstallHook();

    setFocus(Qt::OtherFocusReason);

    ListenToOtherPrograms();
}

// The form's window: maximised, its flags and icon, the scroll bars replaced
// and the form's test widgets hidden.
void Note_MainDialog::SetUpForm()
{
    // Maximised in state only: the window is shown once, placed, later. A
    // window shown here and hidden at once by the flags left the window
    // manager withdrawing it while the real show came, and a loaded one then
    // dropped the show's maximise, or the show itself.
    hide();
    maximiseInStateOnly(*this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/Logo/Logo256")));

    ReplaceScrollBar(ui->horizontalScrollBar, 1);
    ReplaceScrollBar(ui->verticalScrollBar, 2);
    for (QScrollBar* bar : {ui->horizontalScrollBar, ui->verticalScrollBar})
        if (bar)
            bar->setCursor(Qt::ArrowCursor);

    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->listWidget_logwindow, ui->listWidget_logwindow2, ui->btn_test_7,
                                         ui->btn_test_8, ui->btn_test_9, ui->btn_test_10_ListClear,
                                         ui->CK_LogWindow, ui->CK_LogWindow1, ui->CK_LogWindow2})
        w->hide();
    ui->label_CheckColorBtn->clear();
    ui->Btn_Color1->setText(QString());
    ui->Btn_Color2->setText(QString());
    ui->Btn_Color3->setText(QString());
}

void Note_MainDialog::WatchScreenTurns()
{
    // Qt reports turns of the screen only for the orientations asked for.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        primary->setOrientationUpdateMask(Qt::PortraitOrientation | Qt::LandscapeOrientation |
                                          Qt::InvertedPortraitOrientation | Qt::InvertedLandscapeOrientation);
    m_strRotation = GetDisplayOrientation();
    m_form.setPortrait(
        !(m_strRotation == QLatin1String("Rotate_0") || m_strRotation == QLatin1String("Rotate_180")));
}

void Note_MainDialog::ListenToOtherPrograms()
{
    // Other programs find this window by class and title and talk to it over
    // the local channel; their messages arrive in nativeEvent. Only a window
    // that is fully built is findable.
    m_msgReceiver = std::make_unique<winmsg::Receiver>();
    m_msgReceiver->setHandler([this](const winmsg::Message& m, qint64* answer) {
        long result = 0;
        const bool handled =
            nativeEvent(QByteArray(winmsg::kEventType), const_cast<winmsg::Message*>(&m), &result);
        if (handled && answer)
            *answer = result;
        return handled;
    });
    if (!m_msgReceiver->listen(QString::fromLatin1(winmsg::kQtWindowClass),
                               brand::info(brand::kCode).windowTitle))
        qWarning() << "Note_MainDialog | window channel not available";
}

void Note_MainDialog::ReplaceScrollBar(QScrollBar*& formBar, int orientation)
{
    if (!formBar)
        return;
    const QRect geometry = formBar->geometry();
    const QString name = formBar->objectName();
    delete formBar;
    // The form's pointer is kept on the new bar, so every user of it follows.
    auto* bar = new CustomScrollBar(orientation, this);
    bar->setObjectName(name);
    bar->setGeometry(geometry);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setSingleStep(80);
    bar->setPageStep(80);
    bar->setOrientation(orientation == 1 ? Qt::Horizontal : Qt::Vertical);
    formBar = bar;
}

void Note_MainDialog::LoadPdfLibraries()
{
    // A library that is missing is reported and its features stay off.
    PdfLibraryBinding& pdf = PdfLibraryBinding::process();
    if (pdf.LoadModulePdfRenderer(this)) {
        pdf.renderer()->TPR_InitLibrary();
    }
    pdf.LoadModulePdfExporter(this);
}

void Note_MainDialog::BindOutsideLibraries()
{
    // The recording engine drives the system encoder; without it recording and
    // the device scan stay off.
    Recording().setEncoderPath(QStandardPaths::findExecutable(
        QStringLiteral("ffmpeg"), {QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin")}));
    if (!Rec().m_encoderPath.isEmpty())
        // Beside the work folder, which goes at the end of each run.
        Recording().setEngine(kestrum::makeEngine(
            Rec().m_encoderPath, QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                                     QStringLiteral("/%1-probes/hardware-encoder.ini").arg(brand::current().instanceKey)));
    else
        qWarning() << "exe : cannot load Kestrum.dll (no ffmpeg encoder found)";

    g_dlg = this;
    m_updateOffer.beginCheck();
    m_updateOffer.setManagerStarted(false);
    // What the upload requests name, read as each one goes out.
    m_upload.setSources([this]() -> const online::OnlineSettings& { return Online(); },
                        [this] {
                            UploadContext c;
                            c.memberNo = Config().UserIdx;
                            c.language = Config().language;
                            c.contentsPath = Rec().m_strQDC_fullpath;
                            c.videoPath = Rec().m_strMp4_fullpath;
                            return c;
                        });

    // The update bridge is our own layer here; it is always there.
    m_ferrowen = std::make_shared<ferrowen::Bridge>();
    qDebug() << "load update bridge library";
    m_ferrowen->setSslConfigurationSource([online = Online()] { return online.sslConfiguration(); });
    m_ferrowen->setTimeoutMs(Online().requestTimeoutMs);
    m_ferrowen->InitialParameter(brand::current().codeName, brand::current().windowTitle.trimmed(),
                                 QStringLiteral("5.5"), ferrowen::systemName(), Config().quenda_version,
                                 QCoreApplication::applicationDirPath(), ferrowen::programFileName(),
                                 m_strLoadLanguage, &SetEnableUpdate);
}

void Note_MainDialog::InstallHook()
{
    const QString path = QStringLiteral("%1/Talvane.dll").arg(installlayout::libraryFolder());
    if (!talvane::SetHook(winId(), path, 0)) {
        qWarning() << "Talvane | hook not set";
        return;
    }
    if (!talvane::globalHooksAvailable())
        qDebug() << "Talvane | keys and mouse of other programs' windows are not seen";
    talvane::SetMouseHook(0);
    talvane::SetShortKeyStatus(0);
    is_hook_set = true;
    qDebug() << "is_hook_set : " << is_hook_set;
    wiring::wire(*this, talvane::Hook::instance(), wiring::kHookRows);
}

void Note_MainDialog::showSplash()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int count = screens.size();
    const int primary = qMax(0, screens.indexOf(QGuiApplication::primaryScreen()));
    m_settings.setRecordOption(&ConfigInfo::Select_monitor,
                               ScreenLayout::validMonitorIndex(Config().Select_monitor, Config().MonitorCount,
                                                               count, primary));
    if (count == 0)
        return;

    QScreen* screen = screens.at(Config().Select_monitor);
    const QRect rect = screen->geometry();

    // Read past the pixmap cache, which would keep the picture after the splash lets it go.
    m_splash.setPixmap(QPixmap::fromImage(QImage(ScreenLayout::splashImageFor(rect.width()))));
    m_splash.setWindowFlags(m_splash.windowFlags() | Qt::WindowStaysOnTopHint);
    const QSize size = m_splash.size();
    m_splash.setGeometry(rect.x() + rect.width() / 2 - size.width() / 2,
                         rect.y() + rect.height() / 2 - size.height() / 2, size.width(), size.height());
    m_splash.show();

    const double ratio2 = screen->logicalDotsPerInch() / 96.0;
    m_settings.setFloatingPos(ScreenLayout::fixFloatingX(Config().floatingX, rect, ratio2),
                              ScreenLayout::fixFloatingY(Config().floatingY, rect, ratio2));
}

QString Note_MainDialog::GetDisplayOrientation() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QStringLiteral("Rotate_0");
    // X11 reports no native orientation; the desktop's natural one is landscape.
    Qt::ScreenOrientation native = screen->nativeOrientation();
    if (native == Qt::PrimaryOrientation)
        native = Qt::LandscapeOrientation;
    switch (screen->angleBetween(native, screen->orientation())) {
    case 90:
        return QStringLiteral("Rotate_90");
    case 180:
        return QStringLiteral("Rotate_180");
    case 270:
        return QStringLiteral("Rotate_270");
    default:
        return QStringLiteral("Rotate_0");
    }
}

void Note_MainDialog::InitDialog1(bool)
{
    m_form.setAppRunning(true);
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int count = screens.size();
    m_nHScrollLeft = 0;
    m_form.setDual(Config().dual, Form().state().m_bFlag_dual);

    qDebug() << "1. primaryScreenIndex" << Config().Select_monitor;
    qDebug() << "2. Config().Select_monitor" << Config().Select_monitor;
    QVector<QRect> rects;
    for (QScreen* s : screens)
        rects.append(s->geometry());
    if (count >= 1)
        qDebug() << "3. desktop()->screenGeometry(0) = " << rects[0];
    if (count >= 2)
        qDebug() << "4. desktop()->screenGeometry(1) = " << rects[1];
    qDebug() << "isdualmode" << Form().state().m_isdualmode << "screen cnt" << count;

    const QRect selected =
        count > 0 ? rects.value(Config().Select_monitor, rects[0]) : QRect(0, 0, width(), height());
    if (count >= 2) {
        if (Form().state().m_isdualmode) {
            for (int i = 0; i < count; ++i)
                qDebug() << "ScreenRect[" << i << "]" << rects[i];
            m_form.setDual(Form().state().m_isdualmode, ScreenLayout::dualLayoutPossible(rects));
        }
        if (Form().state().m_bFlag_dual) {
            m_view_width = 2 * selected.width();
            m_view_height = height();
            setGeometry(0, y(), m_view_width, height());
            hide();
            qDebug() << "this geometry" << geometry() << "dual size W H" << m_view_width << m_view_height;
        } else {
            m_view_width = selected.width();
            m_view_height = selected.height();
            setGeometry(selected.x(), selected.y(), m_view_width, height());
            // Hidden, as in the form's set-up: maximised in state, shown later.
            maximiseInStateOnly(*this);
        }
    } else {
        m_view_width = selected.width();
        m_view_height = selected.height();
    }
    qDebug() << "Init1 : "
             << QString("VW:%1, VH:%2, RW:%3, RH:%4")
                    .arg(m_view_width)
                    .arg(m_view_height)
                    .arg(width())
                    .arg(height());
}

void Note_MainDialog::InitDialog2(bool bUpdate)
{
    InitScreenMetrics();
    MakeCursors();
    setCursor(m_cursors.drawCursor(Config().cursor));
    // -- encoder and device scan
    SetupDevices();
    // -- panels, tool bars and popups, hidden
    CreatePanels();
    MakeRotationCover();
    StyleScrollBars();
    // -- camera and microphone
    ChooseDevices();
    // -- button table and connections
    SetButtonDatas();
    ConnectPanels();
    StyleRecordLabels();
    ChangeNaviPosition();
    SetMainBtnImages();
    // The tool bars stand in for the window's own bar: its widgets go.
    updateBtnsVisible(false);
    TakeTouchAndPenInput();

    InitNewBoardNote(1);

    m_splash.close();
    ReleaseSplash(m_splash);

    PlaceAndShowWindow();
    delete findChild<StartCover*>(QLatin1String(kStartCover), Qt::FindDirectChildrenOnly);
    // A window manager may maximise later than the start waits for: the
    // board, while nothing is on it, takes the window's size when it comes.
    // A board with anything on it, or an open project, keeps the geometry
    // its ink was placed in.
    if (!Form().state().m_bFlag_dual) {
        new ResizeFollow(this, [this] {
            if (Board().state().m_note_datas.size() != 1)
                return;
            const NoteInfo& board = Board().state().m_note_datas[0];
            const bool untouched = board.type == ntBoard && GetTotalObjectCount() == 0 &&
                                   Draw().stringData.isEmpty() && !m_store.state().m_loadJob && !m_store.state().m_saveJob &&
                                   m_store.state().m_pagebox.RWidth <= 0 && m_project.projName().isEmpty() && !Rec().isRec &&
                                   !Rec().isRecScreen && View().state().m_scale == 1.0;
            const bool maximised = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
            if (!ScreenLayout::boardFollowsWindow(QSize(m_view_width, m_view_height), size(), maximised,
                                                  untouched))
                return;
            qDebug() << "the window was maximised after the board was made: the board takes its size" << size()
                     << "| was" << m_view_width << m_view_height;
            SetViewSize(width(), height());
            NoteInfo note = Board().state().m_note_datas[0];
            SetInitImage(note.path, note.page, note.type, false);
            DrawingEngine& e = Draw();
            note.width = m_view_width;
            note.height = m_view_height;
            if (!m_settings.paths().m_temp_folder.isEmpty() && !e.m_init_image.save(note.curr_image_path))
                qWarning() << "late maximise | page image not written:" << note.curr_image_path;
            Board().replaceNote(0, note);
            Board().setCurrentNote(note);
            e.setBaseImage(e.m_init_image);
            SyncViewToDrawing();
            ChangeNaviPosition();
            update();
        });
    }
    StartUpdateCheck(bUpdate);
    wiring::wire(*this, &m_tasks.m_ThreadRecordFileRestore, wiring::kRestoreTaskRows);
    m_restoreFlow.startUp(bUpdate);

    RegisterDeviceNotifications();

    m_form.setInitDone(true);
    qDebug() << "initDialog2 End~~ | pen colour 1 :" << Config().PenColor1Index;
}

// Font, DPI ratio, view size and layout metrics of the chosen screen.
void Note_MainDialog::InitScreenMetrics()
{
    m_strFont = ScreenLayout::uiFontFor(m_strLoadLanguage);
    qDebug() << "InitDialog2 | m_strLoadLanguage :" << m_strLoadLanguage;
    qDebug() << "InitDialog2 | m_strFont :" << m_strFont;
    ui->Btn_Color1->setToolTip(text(LangGroup::Hint, 992));
    ui->Btn_Color2->setToolTip(text(LangGroup::Hint, 993));
    ui->Btn_Color3->setToolTip(text(LangGroup::Hint, 994));
    qDebug() << QString("%1---%2").arg(m_view_width).arg(m_view_height);

    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* selected = screens.value(Config().Select_monitor, nullptr);
    if (selected) {
        dpiRatio = selected->logicalDotsPerInch() / 96.0;
        qDebug() << "InitDialog2 | QScreen geo : " << selected->geometry();
        qDebug() << "InitDialog2 | QScreen Info : " << selected->availableGeometry();
    }

    // The minimum is given while the window is hidden: set after the map, it
    // resized a window still at its normal size, and on a loaded machine that
    // resize came after the window manager's maximise and undid it.
    m_metrics = ScreenLayout::metricsFor(dpiRatio);
    setMinimumSize(m_metrics.minWidth, m_metrics.minHeight);
    if (!Form().state().m_bFlag_dual) {
        // The window is placed and maximised now, behind the splash, so the
        // panels and the first page are made at the size it really has: a
        // window manager maximises some time after the request, and without
        // one nobody does. The normal geometry, given while the window is
        // hidden, is what it restores to.
        const QRect screen = selected ? selected->geometry() : QRect();
        windowsystem::showMaximizedAndWait(
            this, ScreenLayout::normalGeometry(screen, m_view_width, m_view_height, minimumSize()));
        m_view_width = width();
    }
    m_view_height = height();

    m_nFontSize = 13;
    qDebug() << "dpiRatio" << dpiRatio << " | Config().menu_location : " << Config().menu_location;
    qDebug() << "InitDialog2 | m_view_width : " << m_view_width << " | m_view_height : " << m_view_height;
}

void Note_MainDialog::MakeCursors()
{
    m_cursors.make(dpiRatio);
}

// The cover shown while the display turns, hidden.
void Note_MainDialog::MakeRotationCover()
{
    BgWidget_Disp_Rotate = new Note_BgWidget_Disp_Rotate(this);
    BgWidget_Disp_Rotate->InitWidget(dpiRatio, m_lang_messages, m_strFont, m_nFontSize);
    BgWidget_Disp_Rotate->setGeometry(0, 0, width(), height());
    BgWidget_Disp_Rotate->SetDispRotate(width(), height());
    BgWidget_Disp_Rotate->hide();
}

void Note_MainDialog::StyleScrollBars()
{
    const QString barSheet = QStringLiteral(
        "QScrollBar:vertical{width:%1px;background: transparent;}QScrollBar::handle:vertical {background: "
        "rgba(0,0,0,153);border-radius : %2px;}QScrollBar::sub-line:vertical {background: "
        "none;}QScrollBar::add-line:vertical {background: none;}QScrollBar::sub-page:vertical {background: "
        "rgba(102,102,102,102);border-radius : %2px;}QScrollBar::add-page:vertical {background: "
        "rgba(102,102,102,102);border-radius : %2px;}");
    const int barWidth = m_metrics.barMargin;
    ui->verticalScrollBar->setStyleSheet(barSheet.arg(barWidth).arg(barWidth / 2));
    ui->horizontalScrollBar->setStyleSheet(
        QString(barSheet)
            .replace(QLatin1String("vertical"), QLatin1String("horizontal"))
            .arg(barWidth)
            .arg(barWidth / 2));
}

// The recording time and page list labels of the form.
void Note_MainDialog::StyleRecordLabels()
{
    QFont labelFont = font();
    labelFont.setPointSize(10);
    labelFont.setWeight(75);
    const QString labelSheet = QStringLiteral("QLabel {border-style: solid;border-width: 1px;border-color: "
                                              "rgba(0,0,0,0);background-color:rgba(255,255,255,0);}");
    ui->rectimeLabel->setFont(labelFont);
    ui->rectimeLabel->setStyleSheet(labelSheet);
    ui->rectimeLabel->setAlignment(Qt::AlignCenter);
    labelFont.setPointSize(20);
    ui->notelistLabel->setFont(labelFont);
    ui->notelistLabel->setStyleSheet(labelSheet);
}

// Touch, gestures and the tablet pen reach the window and its filter.
void Note_MainDialog::TakeTouchAndPenInput()
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_StaticContents);
    grabGesture(Qt::PanGesture);
    grabGesture(Qt::PinchGesture);
    grabGesture(Qt::TapAndHoldGesture);
    installEventFilter(this);
    ui->horizontalScrollBar->installEventFilter(this);
    ui->verticalScrollBar->installEventFilter(this);
    setAttribute(Qt::WA_TabletTracking);
}

void Note_MainDialog::PlaceAndShowWindow()
{
    if (Config().menu_location > 2)
        qDebug() << "InitDialog2 | bottom page bar shown";
    qDebug() << "m_bFlag_dual" << Form().state().m_bFlag_dual;
    // A single window was placed and maximised before the panels were made.
    show();
    ChangeNaviPosition();
    qDebug() << QString("VW:%1, VH:%2, RW:%3, RH:%4")
                    .arg(m_view_width)
                    .arg(m_view_height)
                    .arg(width())
                    .arg(height());
}

void Note_MainDialog::SetViewSize(int width, int height)
{
    m_view_width = width;
    m_view_height = height;
}
