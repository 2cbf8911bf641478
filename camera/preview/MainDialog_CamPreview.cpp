// The camera preview in the main window: the still-capture panel, and the
// camera picture-in-picture of screen recordings with its assist frame,
// loading placeholder and edge colour.

#include "mainwindow/Note_MainDialog.h"

#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/RecordSettingsRules.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "camera/preview/ScreenRecordPreviewWidget.h"
#include "panels/backdrops/Backdrops.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/highlight/HighlightWidget.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

namespace
{
QScreen* screenNumbered(int index)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.value(index, QGuiApplication::primaryScreen());
}
} // namespace

void Note_MainDialog::Slot_GetConfigCameraIndex()
{
    if (!CamPreviewWidget)
        return;
    // The camera chosen in the settings is the configured one.
    const int index = Devices().state().device_cam.indexOf(Config().rec_camdevice);
    if (index < 0 || index >= Devices().state().DevAS.size())
        return;
    CamPreviewWidget->m_config_CamIndex = index;
    CamPreviewWidget->m_config_CamNode = DeviceNode(Devices().state().device_cam[index]);
    CamPreviewWidget->m_config_CamCodec = Devices().state().DevAS[index].codec;
    qDebug() << "==>Slot_GetConfigCameraIndex() | config_camera_combo_index : " << index;
}

void Note_MainDialog::OptPreviewSH(bool clicked)
{
    if (isVisible() && !WindowMode().state().m_bWindowModeActive && Rec().isRecScreen)
        Slot_FunctionLog_Count(1061);
    qDebug() << "=== OptPreviewSH | clicked : " << clicked
             << "=== OptPreviewSH | isRecScreen : " << Rec().isRecScreen
             << "=== OptPreviewSH | is_rec_screen_preview_started : "
             << Devices().state().is_rec_screen_preview_started
             << "=== OptPreviewSH | is_cam_preview_show : " << Rec().is_cam_preview_show;
    const bool hide = Rec().is_cam_preview_show;
    if (Rec().isRecScreen)
        qDebug() << (hide ? "VISTREL | is_cam_preview_show true => false"
                          : "VISTREL | is_cam_preview_show false => true");
    if (hide)
        Slot_CamPreviewHideForRecScreen();
    else
        Slot_CamPreviewShowForRecScreen();
    const QString key = hide ? QStringLiteral("PreviewShow") : QStringLiteral("PreviewHide");
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetBtnChanged(3, key);
    if (FloatingWidgetNew)
        FloatingWidgetNew->SetBtnChanged(3, key);
    // The show may fail; the flag says what is on screen.
    if (hide)
        Recording().setCamPreviewShown(false);
}

void Note_MainDialog::Slot_CamPreviewShowForRecScreen()
{
    qDebug() << "=>Slot_CamPreviewShowForRecScreen()" << Rec().isRec << Rec().isRecSound << Rec().isRecScreen
             << (CamPreviewWidget && CamPreviewWidget->m_bPreviewThread);
    if (!CamPreviewWidget)
        return;
    if (CamPreviewWidget->m_bPreviewThread) {
        qDebug() << "Slot_CamPreviewShowForRecScreen | BBB";
        CamPreviewWidget->setParent(nullptr);
        CamPreviewWidget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        CamPreviewWidget->hide();
        Recording().setCamPreviewShown(true);
        CamPreviewWidget->setPreviewWindowVisible(true);
        if (CamPreviewWidget->m_srp_assist && CamPreviewWidget->m_srp_assist->isHidden() &&
            CamPreviewWidget->m_nShape != 0) {
            CamPreviewWidget->m_srp_assist->show();
            CamPreviewWidget->SetWindowTopMost();
        }
        return;
    }
    qDebug() << "Slot_CamPreviewShowForRecScreen | AAA";
    qDebug() << "Slot_CamPreviewShowForRecScreen" << Config().use_preview_recScreen
             << Devices().state().device_cam.size();
    if (!Config().use_preview_recScreen || Devices().state().device_cam.isEmpty())
        return;
    // A camera is usable when some listed camera has a size to show.
    const bool usable = RecordSettingsRules::hasCameraCapability(Devices().state().DevAS);
    qDebug() << "Slot_CamPreviewShowForRecScreen |  m_envset_dlg->IsAvailCamera :" << usable;
    if (!usable)
        return;
    const int index = qMax(0, Devices().state().device_cam.indexOf(Devices().state().m_strCamDevice));
    CamPreviewWidget->m_nCamListIndex = index;
    emit CamPreviewWidget->Sig_Camera_Init_Load(true);
    qDebug() << "emit CamPreviewWidget->Sig_Camera_Init_Load(true)";
    const CamDeviceInfo* caps = Devices().capabilitiesAt(index);
    QRect area = geometry();
    bool sizeChange = true;
    if (WindowMode().state().m_bWindowModeActive) {
        if (QScreen* s = screenNumbered(Config().Select_monitor))
            area = s->geometry();
        sizeChange = CamPreviewWidget->m_nPreviewRatio != Config().rec_videoratio;
        qDebug() << "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX | is_size_change : " << sizeChange;
    } else {
        qDebug() << "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY";
    }
    if (CamPreviewWidget->SetPreviewType(PREVIEW_REC_SCREEN_MODE, &Config(), caps, area, sizeChange,
                                         false)) {
        qDebug() << "Slot_CamPreviewShowForRecScreen | before ShowFromBeforePos()";
        CamPreviewWidget->ShowFromBeforePos();
        Recording().setCamPreviewShown(true);
        qDebug() << "Slot_CamPreviewShowForRecScreen | after ShowFromBeforePos()";
    }
}

void Note_MainDialog::Slot_CamPreviewHideForRecScreen()
{
    qDebug() << "=>::Slot_CamPreviewHideForRecScreen()";
    if (!CamPreviewWidget)
        return;
    CamPreviewWidget->hide();
    Recording().setCamPreviewShown(false);
    CamPreviewWidget->setPreviewWindowVisible(false);
    if (CamPreviewWidget->m_srp_assist && CamPreviewWidget->m_srp_assist->isVisible())
        CamPreviewWidget->m_srp_assist->hide();
}

void Note_MainDialog::Slot_Change_CamShape(int shape)
{
    qDebug() << "call Note_MainDialog::Slot_Change_CamShape | shape : " << shape;
    if (!CamPreviewWidget || !CamPreviewWidget->m_srp_assist)
        return;
    CamPreviewWidget->m_nShape = shape;
    CamPreviewWidget->m_srp_assist->m_shape_mode = shape;
}

void Note_MainDialog::Slot_PreviewAssist_SetEdgeColor(QColor color)
{
    qDebug() << "call Slot_PreviewAssist_SetEdgeColor | color : " << color.red() << color.green()
             << color.blue();
    m_devices.setPreviewEdgeColor(color);
    if (CamPreviewWidget && CamPreviewWidget->m_srp_assist)
        CamPreviewWidget->m_srp_assist->SetEdgeColor(color);
    if (Rec().isRecScreen && Config().use_cursorhighlight && m_HighlightWidget)
        m_HighlightWidget->SetColor(HighlightColorFor(color));
}

void Note_MainDialog::Slot_ReadyCameraWidget(bool flag)
{
    qDebug() << "call Note_MainDialog::Slot_ReadyCameraWidget | is_show : " << flag;
    if (!m_ReadyCameraWidget)
        return;
    if (!flag || !CamPreviewWidget) {
        qDebug() << "Slot_ReadyCameraWidget | is_show :OFF | ";
        m_ReadyCameraWidget->ReadyHide();
        return;
    }
    const int i = CamPreviewWidget->m_nCamListIndex;
    CamPreviewWidget->ReadyWidgetSize(WindowMode().state().m_bWindowModeActive,
                                      screenNumbered(Config().Select_monitor), geometry(), &Config(),
                                      Devices().capabilitiesAt(i));
    const QPoint pos = CamPreviewWidget->m_top_left_pos;
    const QRect old = CamPreviewWidget->m_rtPreview_Old;
    const QSize size = old.width() != 0 && old.height() != 0 ? old.size() : CamPreviewWidget->m_ready_size;
    qDebug() << "Slot_ReadyCameraWidget | is_show :ON | pw_pos : " << pos << " | pw_size : " << size;
    m_ReadyCameraWidget->ReadyShow(pos, size);
}

void Note_MainDialog::ClosePreviewCam()
{
    qDebug() << "=>call Note_MainDialog::ClosePreviewCam()";
    if (CamPreviewWidget)
        CamPreviewWidget->BtnClose();
    qDebug() << "1. CamPreviewWidget->BtnClose();";
}
