/*
 * Turns user choices into calls on the camera preview of a screen recording and keeps the shown
 * flag in the recording state in step. Widgets that may be absent are reached through pointers to
 * pointers, read anew in each call and tested before use. toggle reads the flag and runs
 * hideForScreenRecord or showForScreenRecord; the latter reveals a running preview or sets up the
 * camera first. showLoading sizes and places the loading widget from fields of the same preview.
 */
#include "camera/preview/RecordCamPreview.h"

#include "camera/devices/DevicesController.h"
#include "camera/panels/RecordSettingsRules.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "camera/preview/ScreenRecordPreviewWidget.h"
#include "panels/backdrops/Backdrops.h"
#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/highlight/HighlightWidget.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

namespace
{
// An index out of range falls back to the primary screen.
QScreen* screenNumbered(int index)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.value(index, QGuiApplication::primaryScreen());
}
} // namespace

RecordCamPreview::RecordCamPreview(const Parts& parts, std::unique_ptr<Reads> reads)
    : m_parts(parts), m_reads(std::move(reads))
{
}

RecordCamPreview::~RecordCamPreview() = default;

// The name's position in device_cam must also exist in DevAS, because the codec is read at the
// same index; otherwise the preview's three fields keep their old values.
void RecordCamPreview::takeConfiguredCamera()
{
    Note_CamPreviewWidget* preview = *m_parts.preview;
    if (!preview)
        return;
    const DevicesState& devices = m_parts.devices->state();
    const int index = devices.device_cam.indexOf(m_parts.settings->config().rec_camdevice);
    if (index < 0 || index >= devices.DevAS.size())
        return;
    preview->m_config_CamIndex = index;
    preview->m_config_CamNode = m_reads->deviceNode(devices.device_cam[index]);
    preview->m_config_CamCodec = devices.DevAS[index].codec;
    qDebug() << "==>Slot_GetConfigCameraIndex() | config_camera_combo_index : " << index;
}

// The bars get their key from the request, whatever the outcome of a show. hideForScreenRecord
// returns early without a preview, so the flag is cleared once more at the end to cover that case.
void RecordCamPreview::toggle()
{
    const RecordingState& rec = m_parts.recording->state();
    if (m_parts.window->isVisible() && !m_parts.windowMode->state().m_bWindowModeActive && rec.isRecScreen)
        emit useCounted(1061);
    qDebug() << "=== OptPreviewSH | isRecScreen : " << rec.isRecScreen
             << "=== OptPreviewSH | is_rec_screen_preview_started : "
             << m_parts.devices->state().is_rec_screen_preview_started
             << "=== OptPreviewSH | is_cam_preview_show : " << rec.is_cam_preview_show;
    // Taken before the calls below, which set the flag through setCamPreviewShown, so the bars and
    // the last step still go by the old value.
    const bool hide = rec.is_cam_preview_show;
    if (rec.isRecScreen)
        qDebug() << (hide ? "VISTREL | is_cam_preview_show true => false"
                          : "VISTREL | is_cam_preview_show false => true");
    if (hide)
        hideForScreenRecord();
    else
        showForScreenRecord();
    const QString key = hide ? QStringLiteral("PreviewShow") : QStringLiteral("PreviewHide");
    for (Note_HorizontalWidget* bar : {*m_parts.dockedBar, *m_parts.dockedBar2})
        if (bar)
            bar->SetBtnChanged(3, key);
    if (Note_FloatingWidgetNew* bar = *m_parts.floatingBar)
        bar->SetBtnChanged(3, key);
    // The show may fail; the flag says what is on screen.
    if (hide)
        m_parts.recording->setCamPreviewShown(false);
}

void RecordCamPreview::showForScreenRecord()
{
    const RecordingState& rec = m_parts.recording->state();
    Note_CamPreviewWidget* preview = *m_parts.preview;
    qDebug() << "=>Slot_CamPreviewShowForRecScreen()" << rec.isRec << rec.isRecSound << rec.isRecScreen
             << (preview && preview->m_bPreviewThread);
    if (!preview)
        return;
    if (preview->m_bPreviewThread) {
        qDebug() << "Slot_CamPreviewShowForRecScreen | BBB";
        preview->setParent(nullptr);
        // Set after setParent, which clears the window type when the parent changes.
        preview->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        preview->hide();
        m_parts.recording->setCamPreviewShown(true);
        preview->setPreviewWindowVisible(true);
        // Shape 0 has no outline, so the assist widget stays hidden for it. Once shown, it must
        // not cover the preview window, hence the raise.
        if (preview->m_srp_assist && preview->m_srp_assist->isHidden() && preview->m_nShape != 0) {
            preview->m_srp_assist->show();
            preview->SetWindowTopMost();
        }
        return;
    }
    const ConfigInfo& config = m_parts.settings->config();
    const DevicesState& devices = m_parts.devices->state();
    qDebug() << "Slot_CamPreviewShowForRecScreen | AAA";
    qDebug() << "Slot_CamPreviewShowForRecScreen" << config.use_preview_recScreen << devices.device_cam.size();
    if (!config.use_preview_recScreen || devices.device_cam.isEmpty())
        return;
    // A camera is usable when some listed camera has a size to show.
    const bool usable = RecordSettingsRules::hasCameraCapability(devices.DevAS);
    qDebug() << "Slot_CamPreviewShowForRecScreen |  m_envset_dlg->IsAvailCamera :" << usable;
    if (!usable)
        return;
    // indexOf gives -1 for an unknown name, and qMax turns that into the first camera; the list is
    // known not to be empty here.
    const int index = qMax(0, devices.device_cam.indexOf(devices.m_strCamDevice));
    // Set before the signal goes out, since showLoading reads this index to find the camera's
    // capabilities.
    preview->m_nCamListIndex = index;
    emit preview->Sig_Camera_Init_Load(true);
    qDebug() << "emit CamPreviewWidget->Sig_Camera_Init_Load(true)";
    const CamDeviceInfo* caps = m_parts.devices->capabilitiesAt(index);
    QRect area = m_parts.window->geometry();
    // Outside window mode the size is treated as changed every time; in window mode only when the
    // configured ratio differs from m_nPreviewRatio.
    bool sizeChange = true;
    if (m_parts.windowMode->state().m_bWindowModeActive) {
        if (QScreen* s = screenNumbered(config.Select_monitor))
            area = s->geometry();
        sizeChange = preview->m_nPreviewRatio != config.rec_videoratio;
        qDebug() << "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX | is_size_change : " << sizeChange;
    } else {
        qDebug() << "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY";
    }
    // On failure the shown flag is left alone, so after a failed toggle the next one tries to show
    // again.
    if (preview->SetPreviewType(PREVIEW_REC_SCREEN_MODE, &config, caps, area, sizeChange, false)) {
        qDebug() << "Slot_CamPreviewShowForRecScreen | before ShowFromBeforePos()";
        preview->ShowFromBeforePos();
        m_parts.recording->setCamPreviewShown(true);
        qDebug() << "Slot_CamPreviewShowForRecScreen | after ShowFromBeforePos()";
    }
}

// No stop is requested here, so showForScreenRecord can bring the window back without a new camera
// setup while m_bPreviewThread is set.
void RecordCamPreview::hideForScreenRecord()
{
    qDebug() << "=>::Slot_CamPreviewHideForRecScreen()";
    Note_CamPreviewWidget* preview = *m_parts.preview;
    if (!preview)
        return;
    preview->hide();
    m_parts.recording->setCamPreviewShown(false);
    preview->setPreviewWindowVisible(false);
    if (preview->m_srp_assist && preview->m_srp_assist->isVisible())
        preview->m_srp_assist->hide();
}

// Only records the shape in the preview and its assist widget; the window keeps its mask until
// MakeShapeRegion runs. slot_change_pw_shape compares against m_nShape, so a later call there with
// the same shape returns at once.
void RecordCamPreview::setShape(int shape)
{
    qDebug() << "call Note_MainDialog::Slot_Change_CamShape | shape : " << shape;
    Note_CamPreviewWidget* preview = *m_parts.preview;
    if (!preview || !preview->m_srp_assist)
        return;
    preview->m_nShape = shape;
    preview->m_srp_assist->m_shape_mode = shape;
}

// The devices controller gets the colour even when there is no preview. The cursor highlight
// follows only during a screen recording with use_cursorhighlight on, and it takes the result of
// highlightColor, not the colour passed in.
void RecordCamPreview::setEdgeColor(const QColor& color)
{
    qDebug() << "call Slot_PreviewAssist_SetEdgeColor | color : " << color.red() << color.green()
             << color.blue();
    m_parts.devices->setPreviewEdgeColor(color);
    Note_CamPreviewWidget* preview = *m_parts.preview;
    if (preview && preview->m_srp_assist)
        preview->m_srp_assist->SetEdgeColor(color);
    HighlightWidget* highlight = *m_parts.highlight;
    if (m_parts.recording->state().isRecScreen && m_parts.settings->config().use_cursorhighlight && highlight)
        highlight->SetColor(m_reads->highlightColor(color));
}

void RecordCamPreview::showLoading(bool flag)
{
    qDebug() << "call Note_MainDialog::Slot_ReadyCameraWidget | is_show : " << flag;
    ReadyCameraWidget* ready = *m_parts.ready;
    if (!ready)
        return;
    Note_CamPreviewWidget* preview = *m_parts.preview;
    // A missing preview counts as a request to hide, because place and size come from it.
    if (!flag || !preview) {
        qDebug() << "Slot_ReadyCameraWidget | is_show :OFF | ";
        ready->ReadyHide();
        return;
    }
    const ConfigInfo& config = m_parts.settings->config();
    const int i = preview->m_nCamListIndex;
    // Must come before m_ready_size is read below, as this call works it out.
    preview->ReadyWidgetSize(m_parts.windowMode->state().m_bWindowModeActive, screenNumbered(config.Select_monitor),
                             m_parts.window->geometry(), &config, m_parts.devices->capabilitiesAt(i));
    const QPoint pos = preview->m_top_left_pos;
    const QRect old = preview->m_rtPreview_Old;
    // A remembered rectangle wins over the computed size; a default QRect has width 0 and so
    // selects m_ready_size.
    const QSize size = old.width() != 0 && old.height() != 0 ? old.size() : preview->m_ready_size;
    qDebug() << "Slot_ReadyCameraWidget | is_show :ON | pw_pos : " << pos << " | pw_size : " << size;
    ready->ReadyShow(pos, size);
}

void RecordCamPreview::close()
{
    qDebug() << "=>call Note_MainDialog::ClosePreviewCam()";
    if (Note_CamPreviewWidget* preview = *m_parts.preview)
        preview->BtnClose();
}
