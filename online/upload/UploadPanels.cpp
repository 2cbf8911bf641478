/*
 * Stands between the upload panels and the upload controller. The user's actions come in through
 * login, chooseFile and the open methods, which call the controller or emit slideOpen; the
 * controller's news comes back through loginChanged, phaseChanged and showMessage, which update
 * the panels and the popup. Panels are reached through their holders in Parts, and a pointer taken
 * from one is tested before a method is called on it. Sizes are computed from the current ratio at
 * each call, so a changed ratio counts from the next opening on.
 */
#include "online/upload/UploadPanels.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "mainwindow/startup/ScreenLayout.h"
#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"
#include "online/upload/UploadFileRules.h"
#include "online/web/OnlineSession.h"
#include "online/web/OnlineSettings.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/progress/ProgressLayout.h"
#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"

#include <QFileDialog>
#include <QMessageBox>

UploadPanels::UploadPanels(const Parts& parts, QObject* parent) : QObject(parent), m_parts(parts) {}

int UploadPanels::menuWidth() const
{
    Note_MenuWidget* menu = *m_parts.menu;
    return menu ? menu->width() : m_parts.metrics->menuWidth;
}

int UploadPanels::hubWidth() const
{
    Note_ContentsUploadWidget* hub = *m_parts.hub;
    // The same formula as the width openHub asks for, so the two have to change together; at ratio
    // 1.5 both give 360.
    return hub ? hub->width() : int(240 * *m_parts.dpiRatio);
}

void UploadPanels::login(const QString& id, const QString& password)
{
    // Tested first, so the logout command is not sent to the server as an ID and password.
    if (online::upload::isLogoutCommand(id, password))
        return logout();
    const ConfigInfo& config = m_parts.settings->config();
    // What the server panel holds takes precedence over the saved settings, which are used only
    // when there is no panel.
    Note_ContentsUploadSetWidget* server = *m_parts.server;
    const QString host = server ? server->GetServer() : config.Server;
    // Text that is not a number becomes 0 in toInt, and the bounds keep the cast from wrapping:
    // "70000" gives 65535 and "-5" gives 0.
    const int port = (server ? server->GetPort() : config.Port).toInt();
    m_parts.upload->login(host, quint16(qBound(0, port, 65535)), id, password);
}

void UploadPanels::logout()
{
    m_parts.upload->logout();
    if (Note_ContentsUploadInfoWidget* details = *m_parts.details)
        details->ResetUploadInfo();
}

void UploadPanels::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(m_parts.window, QStringLiteral("Open File"),
                                                      iUtil::FileDialogStart(m_parts.settings->config().Path),
                                                      QStringLiteral("QDC files (*.qdc)"));
    // A cancelled dialog returns an empty path; the details then keep the file they had.
    if (path.isEmpty())
        return;
    if (Note_ContentsUploadInfoWidget* details = *m_parts.details)
        details->SetContentsFile(path);
}

void UploadPanels::openHub()
{
    const int menuW = menuWidth();
    // Only the menu lies before the hub, so the second offset is 0. The first is one pixel short
    // of the menu's width: 299 for a menu 300 wide.
    emit slideOpen(m_parts.hub->get(), QStringLiteral("ContentsUploadWidget"), int(240 * *m_parts.dpiRatio), 2,
                   menuW - 1, 0);
}

void UploadPanels::openLogin()
{
    // Set again at each opening, so the panel follows service settings that were replaced since it
    // was last open.
    if (Note_ContentsUploadLoginWidget* login = *m_parts.login)
        login->SetConnectionEncrypted(
            m_parts.session->settingsBeside(m_parts.settings->paths().m_config_file).contentServerTls);
    const int menuW = menuWidth();
    const int hubW = hubWidth();
    emit slideOpen(m_parts.login->get(), QStringLiteral("ContentsUploadLoginWidget"),
                   int(335 * *m_parts.dpiRatio), 3, menuW - 1, hubW - 1);
}

void UploadPanels::openDetails()
{
    Note_ContentsUploadInfoWidget* details = *m_parts.details;
    // During an upload the details are left alone, so the file they show is not exchanged while
    // another is being sent.
    if (details && !m_parts.upload->state().uploading()) {
        const QString recorded = m_parts.recording->state().m_strQDC_fullpath;
        const QString file =
            online::upload::fileToOffer(details->contentsFile(), recorded, details->offeredRecording());
        // Remembering the offer is what lets a later choice stand. If A.qdc was offered and the
        // user then picks B.qdc, the next opening finds A.qdc already offered and keeps B.qdc; a
        // new recording C.qdc differs from the offer and replaces it.
        if (file == recorded)
            details->SetOfferedRecording(file);
        if (file != details->contentsFile())
            details->SetContentsFile(file);
    }
    const int menuW = menuWidth();
    const int hubW = hubWidth();
    emit slideOpen(m_parts.details->get(), QStringLiteral("ContentsUploadInfoWidget"),
                   int(335 * *m_parts.dpiRatio), 3, menuW - 1, hubW - 1);
}

void UploadPanels::openServer()
{
    const int menuW = menuWidth();
    Note_ConfigWidget* config = *m_parts.config;
    // This panel slides out beside the configuration panel, not the hub, so its second offset
    // comes from that width.
    const int configW = config ? config->width() : m_parts.metrics->sidePanelWidth;
    emit slideOpen(m_parts.server->get(), QStringLiteral("ContentsUploadSetWidget"),
                   int(335 * *m_parts.dpiRatio), 3, menuW - 1, configW - 1);
}

void UploadPanels::loginChanged(bool loggedIn)
{
    if (Note_ContentsUploadWidget* hub = *m_parts.hub) {
        // After a logout the hub gets an empty ID, and its details button is disabled until the
        // next login.
        hub->SetLoginID(loggedIn ? m_parts.upload->state().m_strIStreamID : QString());
        hub->SetInfoBtnEnabled(loggedIn);
    }
    if (Note_ContentsUploadLoginWidget* login = *m_parts.login)
        login->SetLoginState(loggedIn);
}

void UploadPanels::phaseChanged(UploadPhase phase)
{
    QWidget* window = m_parts.window;
    if (phase == UploadPhase::Uploading) {
        // The upload's popup has a cancel, so it is a window of its own. Its
        // title says what it waits for: the recording's own title would tell
        // of contents being made.
        emit progressShown(m_parts.texts->text(LangGroup::Upload, 2212), window->rect(),
                           ProgressLayout::kOwnWindowWithCancel);
        return;
    }
    // Sent for every phase other than Uploading, and before the message box, which blocks until it
    // is dismissed; the popup would otherwise stay up behind it.
    emit progressClosed();
    if (phase != UploadPhase::Done)
        return;
    // Where the contents went, once the window is back.
    Note_ContentsUploadInfoWidget* details = *m_parts.details;
    // Without a details panel the address is empty, and the message is built without it.
    const QString player = details ? details->playerUrl() : QString();
    const UploadState& state = m_parts.upload->state();
    QMessageBox::information(window, QStringLiteral("Upload Complete"),
                             online::upload::completedMessage(state.m_strUploadFile, state.m_strServer, player));
}

void UploadPanels::showMessage(const QString& title, const QString& message, UploadBox box)
{
    // The same values may be sent again.
    if (box == UploadBox::Refusal) {
        // Done before the box opens, because the box blocks and the submit button would stay
        // unchecked until it was closed.
        if (Note_ContentsUploadInfoWidget* details = *m_parts.details)
            details->OptSubmitEnableCheck();
    }
    // A refusal falls into the warning branch along with the remaining kinds.
    if (box == UploadBox::Information)
        QMessageBox::information(m_parts.window, title, message);
    else
        QMessageBox::warning(m_parts.window, title, message);
}

void UploadPanels::showServerSettings(const ConfigInfo& config, Note_ContentsUploadSetWidget& panel)
{
    panel.SetServer(config.Server);
    panel.SetPort(config.Port);
}

void UploadPanels::showLoginSettings(const ConfigInfo& config, Note_ContentsUploadLoginWidget& panel)
{
    // Without SaveID the panel's ID field is left as it is, not cleared.
    if (config.SaveID)
        panel.SetID(config.ID);
}

void UploadPanels::showSettings()
{
    const ConfigInfo& config = m_parts.settings->config();
    // made() limits the update to panels that exist already, so a settings change does not build
    // one.
    if (Note_ContentsUploadSetWidget* server = m_parts.server->made())
        showServerSettings(config, *server);
    if (Note_ContentsUploadLoginWidget* login = m_parts.login->made())
        showLoginSettings(config, *login);
}
