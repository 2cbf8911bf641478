// The settings window in the main window: its creation and connections,
// opening it from the bars and the tray, closing it, and the settings it
// hands back.

#include "mainwindow/Note_MainDialog.h"

#include "online/web/WebReply.h"
#include "panels/backdrops/Backdrops.h"
#include "platform/talvane/Talvane.h"
#include "settings/dialog/EnvSetDlg.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

void Note_MainDialog::Slot_Env()
{
    qDebug() << "call Slot_Env()";
    if (!m_envset_dlg) {
        qDebug() << "ERROR - m_envset_dlg is invalid~";
        return;
    }
    if (m_envset_dlg->isVisible()) {
        qDebug() << "Already EnvSet Show~";
        BringEnvSetForward();
        return;
    }
    bool openIt = true;
    if (!Rec().isRecScreen && Rec().is_cam_preview_show) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text(LangGroup::Env, 9096),
                        QMessageBox::NoButton, this);
        QPushButton* yes = box.addButton(text(LangGroup::Common, 1), QMessageBox::YesRole);
        box.addButton(text(LangGroup::Common, 2), QMessageBox::NoRole);
        box.setWindowFlags((box.windowFlags() | Qt::WindowStaysOnTopHint) &
                           ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        box.exec();
        openIt = box.clickedButton() == static_cast<QAbstractButton*>(yes);
        qDebug() << (openIt ? "call Slot_Env() | YES" : "call Slot_Env() | NO");
        if (openIt) {
            OptPreviewSH(false);
        } else if (!isVisible()) {
            // Asked from the tray: the window comes back, minimised.
            show();
            QTimer::singleShot(200, this, [this] { showMinimized(); });
        }
    }
    qDebug() << "Slot_Env() | is_env_show :  " << openIt;
    if (!openIt)
        return;
    Slot_FunctionLog_Count(300);
    if (WindowModeFloatingWidgetNew)
        m_envset_dlg->SetHighlightPenColor(WindowModeFloatingWidgetNew->CheckedPenColor());
    // The account row shows who is signed in now, kept for the next start or not.
    m_envset_dlg->Set_UserInfo_WithAutosize(
        online::signedInName(Config().User_Grade, Config().User_ID, Config().UserNickName));
    if (WindowMode().state().m_bWindowModeActive) {
        qDebug() << "Slot_Env | bWinMode";
        Note_WindowModeFloatingWidgetNew* bar = WindowModeFloatingWidgetNew;
        if (!bar)
            return;
        Widget_Clear(QString(), 5);
        bar->setEnabled(false);
        bar->hide();
        const QPoint centre = bar->geometry().center();
        QScreen* screen = QGuiApplication::screenAt(centre);
        // No screen under the bar: the primary one, so the bar does not stay
        // hidden with nothing shown.
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        if (WindowModeDialog && m_BackGroundWidget) {
            m_BackGroundWidget->ResizeBackWidget(true, WindowModeDialog->geometry());
            m_BackGroundWidget->show();
        }
        m_envset_dlg->slot_btn_rec_set();
        m_envset_dlg->ShowDlg(screen->geometry());
        return;
    }
    qDebug() << "Slot_Env | PansorMode";
    if (m_BackGroundWidget) {
        m_BackGroundWidget->ResizeBackWidget(true, QRect(mapToGlobal(QPoint(0, 0)), size()));
        m_BackGroundWidget->show();
    }
    m_envset_dlg->slot_btn_rec_set();
    m_envset_dlg->ShowDlg(geometry());
}

void Note_MainDialog::Slot_EnvClose()
{
    qDebug() << "call Note_MainDialog::Slot_EnvClose()";
    if (m_BackGroundWidget)
        m_BackGroundWidget->hide();
    if (WindowMode().state().m_bWindowModeActive && WindowModeFloatingWidgetNew) {
        WindowModeFloatingWidgetNew->setEnabled(true);
        if (!m_tray.m_trayIcon)
            WindowModeFloatingWidgetNew->show();
    }
    SaveConfigData();
    talvane::SetShortKeyStatus(0);
    UpdateGlobalShortcutKeys();
    if (m_envset_dlg)
        m_envset_dlg->hide();
}

void Note_MainDialog::Slot_Show_EnvSet()
{
    qDebug() << "call Note_MainDialog::Slot_Show_EnvSet()";
    if (m_BackGroundWidget && m_BackGroundWidget->isVisible() && m_envset_dlg)
        BringEnvSetForward();
}

// The cover is never up without its dialog: Escape on it closes both, the
// way the dialog's own Escape does.
void Note_MainDialog::Slot_EnvCoverEscape()
{
    qDebug() << "call Note_MainDialog::Slot_EnvCoverEscape()";
    if (m_envset_dlg && m_envset_dlg->isVisible())
        m_envset_dlg->slot_btn_close();
    else
        Slot_EnvClose();
}

// Raises the open dialog; one that Qt counts as shown while the window
// system has it unmapped is shown anew, so it lies over its cover again.
void Note_MainDialog::BringEnvSetForward()
{
    QWindow* window = m_envset_dlg->windowHandle();
    if (window && !window->isExposed()) {
        qWarning() << "EnvSet | shown but not on the screen: shown again";
        m_envset_dlg->hide();
        m_envset_dlg->show();
    }
    m_envset_dlg->raise();
    m_envset_dlg->activateWindow();
}

void Note_MainDialog::OptConfig_LaserShowTime(int value)
{
    m_settings.setBoardOption(&ConfigInfo::winmode_laserpen_showtime, value);
    if (m_laser_widget)
        m_laser_widget->SetInvisibleTime(value * 1000);
}

void Note_MainDialog::OptConfig_UseEnv(int value)
{
    m_settings.setBoardOption(&ConfigInfo::useenv, value);
}
