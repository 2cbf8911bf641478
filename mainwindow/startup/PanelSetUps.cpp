// Set-ups of the option, recording-settings, upload, input, camera-preview,
// settings-window and file-dialog panels of the creation table.

#include "mainwindow/startup/PanelSetUps.h"

#include "camera/panels/Note_ContentsSetWidget.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/Note_RecMicSetWidget.h"
#include "camera/panels/Note_RecScreenSetWidget.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "online/input/Note_InputWidget.h"
#include "online/upload/UploadPanels.h"
#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"
#include "online/web/OnlineSettings.h"
#include "panels/options/Note_OptionWidget.h"
#include "settings/dialog/EnvSetDlg.h"

#include <QGuiApplication>
#include <QScreen>

namespace creation::setups
{

// The options panel shows the stored settings from the start.
void optionPanel(M& w, Note_OptionWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_config, w.UiFont(), 13);
    p.SetButtonImages();
    w.SetOptionWidgetData();
}

// The recording-settings hub and its camera, microphone and screen panels.
void recordingHub(M& w, Note_ContentsSetWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_config, &w.m_lang_menu, w.UiFont(), w.UiFontSize());
    w.SetRecordingPanelsConfigData();
}

void recordCamera(M& w, Note_RecCameraSetWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.Devices().state().device_cam, w.Devices().state().DevAS, w.m_lang_config,
                 w.m_lang_selrectype, w.UiFont(), w.UiFontSize());
    w.SetRecordingPanelsConfigData();
}

void recordMic(M& w, Note_RecMicSetWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.Devices().state().device_mic, w.m_lang_config, w.m_lang_selrectype,
                 w.UiFont(), w.UiFontSize());
    w.SetRecordingPanelsConfigData();
}

void recordScreen(M& w, Note_RecScreenSetWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_config, &w.m_lang_menu, w.UiFont(), w.UiFontSize(),
                 w.Devices().state().device_cam, w.Devices().state().DevAS);
    w.SetRecordingPanelsConfigData();
}

// The upload hub and its panels: widths of their own, the window's height.
static void uploadWidth(M& w, QWidget& p, int width)
{
    p.setGeometry(0, 0, int(width * w.DpiRatio()), w.height());
}

void uploadHub(M& w, Note_ContentsUploadWidget& p)
{
    uploadWidth(w, p, 240);
    p.InitWidget(w.DpiRatio(), w.m_lang_menu, w.m_lang_upload, w.UiFont(), w.UiFontSize());
}

void uploadLogin(M& w, Note_ContentsUploadLoginWidget& p)
{
    uploadWidth(w, p, 335);
    p.InitWidget(w.DpiRatio(), w.m_lang_upload, w.UiFont(), w.UiFontSize());
    // Its own part of the record only: the server panel, built earlier, may
    // hold a server typed since.
    uploadLoginSettings(w, p);
}

void uploadDetails(M& w, Note_ContentsUploadInfoWidget& p)
{
    uploadWidth(w, p, 335);
    p.InitWidget(w.DpiRatio(), w.m_lang_upload, w.UiFont(), w.UiFontSize());
    p.SetShareUrlMaker([&w](const QString& pathAndQuery) { return w.Online().shareUrl(pathAndQuery); });
}

void uploadServer(M& w, Note_ContentsUploadSetWidget& p)
{
    uploadWidth(w, p, 335);
    p.InitWidget(w.DpiRatio(), w.m_lang_config, w.UiFont(), w.UiFontSize());
    uploadServerSettings(w, p);
}

void uploadServerSettings(const M& w, Note_ContentsUploadSetWidget& p)
{
    UploadPanels::showServerSettings(w.Config(), p);
}

void uploadLoginSettings(const M& w, Note_ContentsUploadLoginWidget& p)
{
    UploadPanels::showLoginSettings(w.Config(), p);
}

void input(M& w, Note_InputWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_common, w.m_lang_savenote, w.UiFont(), w.UiFontSize(), 0);
}

// The camera still panel, and the picture-in-picture placed on the chosen screen.
void camPreview(M& w, Note_CamPreviewWidget& p)
{
    QStringList nodes;
    for (const QString& name : qAsConst(w.Devices().state().device_cam))
        nodes.append(w.DeviceNode(name));
    p.setInitData(w.DpiRatio(), w.UiFontSize(), w.UiFont(), w.Devices().state().device_cam, nodes,
                  &w.Settings());
    p.m_winmode_back_rt = w.WindowMode().state().m_rtWindowModeOverlay;
    p.hide();
    const QList<QScreen*> screens = QGuiApplication::screens();
    p.Init_CameraPreviewPos_ScreenRecord(screens.value(w.Config().Select_monitor, QGuiApplication::primaryScreen()),
                                         &w.Settings());
}

// The settings window, loaded with the stored settings.
void settingsWindow(M& w, EnvSetDlg& p)
{
    p.SetDeviceNodeLookup([&w](const QString& name) { return w.DeviceNode(name); });
    p.InitEnvSet(w.UiFont(), &w.Settings(), w.DpiRatio(), w.m_lang_config, w.m_lang_selrectype, w.m_lang_env,
                 w.Devices().state().device_mic.toVector(), w.Devices().state().device_cam.toVector(),
                 w.Devices().state().m_cam_map, w.Settings().paths().m_temp_folder);
    p.ResetControl();
}

// The file dialog is laid out for the view, or the screen before the view has a size.
void fileDialog(M& w, FileEnvSetDlg& p)
{
    QSize screen(w.ViewWidth(), w.ViewHeight());
    if (screen.isEmpty())
        if (QScreen* s = QGuiApplication::primaryScreen())
            screen = s->size();
    p.InitFileEnvSet(w.UiFont(), &w.Settings(), w.DpiRatio(), w.m_lang_import, w.m_lang_savenote, w.m_lang_menu,
                     screen.width(), screen.height());
}

} // namespace creation::setups
