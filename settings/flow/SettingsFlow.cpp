#include "settings/flow/SettingsFlow.h"

#include "camera/devices/DeviceRefresh.h"
#include "camera/devices/DevicesController.h"
#include "core/language/LanguageTexts.h"
#include "core/settings/ConfigFile.h"
#include "mainwindow/tray/TrayEntries.h"
#include "online/web/WebReply.h"
#include "panels/backdrops/Backdrops.h"
#include "platform/talvane/Talvane.h"
#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"
#include "settings/dialog/EnvSetDlg.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace
{

// Index of Config key 428 (the "no microphone" entry) in m_lang_config.
constexpr int kNoMicTextIndex = 117;

} // namespace

SettingsFlow::SettingsFlow(const Parts& parts, QObject* parent) : QObject(parent), m_parts(parts) {}

// A camera preview open outside a screen recording is closed for the
// window, when the user agrees.
bool SettingsFlow::askPreviewOff()
{
    QWidget* window = m_parts.window;
    const LanguageTexts& t = *m_parts.texts;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), t.text(LangGroup::Env, 9096),
                    QMessageBox::NoButton, window);
    QPushButton* yes = box.addButton(t.text(LangGroup::Common, 1), QMessageBox::YesRole);
    box.addButton(t.text(LangGroup::Common, 2), QMessageBox::NoRole);
    box.setWindowFlags((box.windowFlags() | Qt::WindowStaysOnTopHint) &
                       ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    box.exec();
    const bool openIt = box.clickedButton() == static_cast<QAbstractButton*>(yes);
    qDebug() << (openIt ? "call Slot_Env() | YES" : "call Slot_Env() | NO");
    if (openIt) {
        emit previewShown(false);
    } else if (!window->isVisible()) {
        // Asked from the tray: the window comes back, minimised.
        window->show();
        QTimer::singleShot(200, window, [window] { window->showMinimized(); });
    }
    return openIt;
}

void SettingsFlow::open()
{
    qDebug() << "call Slot_Env()";
    LazyPanel<EnvSetDlg>& dialog = *m_parts.dialog;
    if (!dialog) {
        qDebug() << "ERROR - m_envset_dlg is invalid~";
        return;
    }
    if (dialog.isShown()) {
        qDebug() << "Already EnvSet Show~";
        raiseOpen();
        return;
    }
    const RecordingState& rec = m_parts.recording->state();
    const bool openIt = rec.isRecScreen || !rec.is_cam_preview_show || askPreviewOff();
    qDebug() << "Slot_Env() | is_env_show :  " << openIt;
    if (!openIt)
        return;
    emit functionUsed(300);
    Note_WindowModeFloatingWidgetNew* bar = *m_parts.windowModeBar;
    if (bar)
        dialog->SetHighlightPenColor(bar->CheckedPenColor());
    // The account row shows who is signed in now, kept for the next start or not.
    const ConfigInfo& c = m_parts.settings->config();
    dialog->Set_UserInfo_WithAutosize(online::signedInName(c.User_Grade, c.User_ID, c.UserNickName));
    LazyPanel<BackGroundWidget>& cover = *m_parts.cover;
    QWidget* window = m_parts.window;
    if (m_parts.windowMode->state().m_bWindowModeActive) {
        qDebug() << "Slot_Env | bWinMode";
        if (!bar)
            return;
        emit panelsCleared(QString(), 5);
        bar->setEnabled(false);
        bar->hide();
        QScreen* screen = QGuiApplication::screenAt(bar->geometry().center());
        // No screen under the bar: the primary one, so the bar does not stay
        // hidden with nothing shown.
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        Note_WindowModeDialog* view = *m_parts.windowModeView;
        if (view && cover) {
            cover->ResizeBackWidget(true, view->geometry());
            cover->show();
        }
        dialog->slot_btn_rec_set();
        dialog->ShowDlg(screen->geometry());
        return;
    }
    qDebug() << "Slot_Env | PansorMode";
    if (cover) {
        cover->ResizeBackWidget(true, QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
        cover->show();
    }
    dialog->slot_btn_rec_set();
    dialog->ShowDlg(window->geometry());
}

void SettingsFlow::close()
{
    qDebug() << "call Note_MainDialog::Slot_EnvClose()";
    if (BackGroundWidget* cover = m_parts.cover->get())
        cover->hide();
    Note_WindowModeFloatingWidgetNew* bar = *m_parts.windowModeBar;
    if (m_parts.windowMode->state().m_bWindowModeActive && bar) {
        bar->setEnabled(true);
        if (!m_parts.tray->m_trayIcon)
            bar->show();
    }
    save();
    talvane::SetShortKeyStatus(0);
    emit closedAndSaved();
    if (EnvSetDlg* dialog = m_parts.dialog->get())
        dialog->hide();
}

void SettingsFlow::bringForward()
{
    qDebug() << "call Note_MainDialog::Slot_Show_EnvSet()";
    if (m_parts.cover->isShown() && m_parts.dialog->get())
        raiseOpen();
}

void SettingsFlow::coverEscape()
{
    qDebug() << "call Note_MainDialog::Slot_EnvCoverEscape()";
    if (m_parts.dialog->isShown())
        (*m_parts.dialog)->slot_btn_close();
    else
        close();
}

// Raises the open window; one that Qt counts as shown while the window
// system has it unmapped is shown anew, so it lies over its cover again.
void SettingsFlow::raiseOpen()
{
    EnvSetDlg* dialog = m_parts.dialog->get();
    QWindow* handle = dialog->windowHandle();
    if (handle && !handle->isExposed()) {
        qWarning() << "EnvSet | shown but not on the screen: shown again";
        dialog->hide();
        dialog->show();
    }
    dialog->raise();
    dialog->activateWindow();
}

void SettingsFlow::save()
{
    SettingsController& s = *m_parts.settings;
    s.setLayoutOption(&ConfigInfo::MonitorCount, QGuiApplication::screens().size());
    qDebug() << "==> call SaveConfigData()";
    s.setLayoutOption(&ConfigInfo::toolpos, 0);
    // The floating bar's place is taken at every write, so it comes back there.
    if (Note_FloatingWidgetNew* bar = m_parts.floatingBar->get())
        s.setFloatingPos(bar->x(), bar->y());
    const bool previewKept = SettingsController::previewToKeep(s.config().use_preview_recScreen, m_parts.devices->state().cameraAvailable(),
                      m_parts.window->property(DeviceRefresh::kPreviewPreference));
    ConfigFile::SaveOptions options;
    options.noMicText = m_parts.texts->m_lang_config.value(kNoMicTextIndex);
    s.saveFile(options, previewKept);
}

void SettingsFlow::setLaserShowTime(int seconds)
{
    m_parts.settings->setBoardOption(&ConfigInfo::winmode_laserpen_showtime, seconds);
    if (WindowModeLaserWidget* laser = *m_parts.laser)
        laser->SetInvisibleTime(seconds * 1000);
}
