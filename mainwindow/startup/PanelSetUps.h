#pragma once

// Set-ups of more panels of the creation table, kept apart from the table's
// own file: each runs after its panel is built and placed, before it is
// hidden and registered.

#include "mainwindow/startup/PanelRow.h"

class EnvSetDlg;
class FileEnvSetDlg;
class Note_CamPreviewWidget;
class Note_ContentsSetWidget;
class Note_ContentsUploadInfoWidget;
class Note_ContentsUploadLoginWidget;
class Note_ContentsUploadSetWidget;
class Note_ContentsUploadWidget;
class Note_InputWidget;
class Note_OptionWidget;
class Note_RecCameraSetWidget;
class Note_RecMicSetWidget;
class Note_RecScreenSetWidget;

namespace creation::setups
{

void optionPanel(M& w, Note_OptionWidget& p);
void recordingHub(M& w, Note_ContentsSetWidget& p);
void recordCamera(M& w, Note_RecCameraSetWidget& p);
void recordMic(M& w, Note_RecMicSetWidget& p);
void recordScreen(M& w, Note_RecScreenSetWidget& p);
void uploadHub(M& w, Note_ContentsUploadWidget& p);
void uploadLogin(M& w, Note_ContentsUploadLoginWidget& p);
void uploadDetails(M& w, Note_ContentsUploadInfoWidget& p);
void uploadServer(M& w, Note_ContentsUploadSetWidget& p);
// The [iStream] settings each upload panel shows: at its set-up, and when the
// settings change.
void uploadServerSettings(const M& w, Note_ContentsUploadSetWidget& p);
void uploadLoginSettings(const M& w, Note_ContentsUploadLoginWidget& p);
void input(M& w, Note_InputWidget& p);
void camPreview(M& w, Note_CamPreviewWidget& p);
void settingsWindow(M& w, EnvSetDlg& p);
void fileDialog(M& w, FileEnvSetDlg& p);

} // namespace creation::setups
