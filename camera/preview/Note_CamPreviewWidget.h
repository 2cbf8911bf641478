#pragma once

#include "core/records/CamDeviceInfo.h"
#include "core/settings/ConfigInfo.h"
#include "settings/SettingsController.h"

#include <QFutureWatcher>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScreen;
class PreviewWindow;
class ScreenRecordBackWidget;
class ScreenRecordPreviewWidget;

namespace camera
{
class FrameSource;
}

enum PreviewType { PREVIEW_BASE_MODE = 0, PREVIEW_REC_SCREEN_MODE = 1, PREVIEW_REC_MAC_MODE = 2 };

// The live picture of a camera: a small panel with the picture, the camera
// list and Capture and Close (base type), or the shaped picture-in-picture
// window of a screen recording. One worker per preview reads the frames, scales
// them and hands them to the GUI thread by a queued signal.
class Note_CamPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_CamPreviewWidget(QWidget* parent = nullptr);
    ~Note_CamPreviewWidget() override;

    // `nodes` open the cameras of `cameras`, position by position.
    void setInitData(double dpiRatio, int fontSize, const QString& fontFamily, const QStringList& cameras,
                     const QStringList& nodes, SettingsController* settings);
    bool SetPreviewType(int type, const ConfigInfo* config, const CamDeviceInfo* camCaps, const QRect& area,
                        bool is_size_change, bool fixed_size);
    void startPreview(int nType, int ratio);
    void PreviewPause() { m_bPreviewPause = true; }
    void PreviewResume() { m_bPreviewPause = false; }
    void previewStop(bool restart);
    // Ends the preview and waits, at most `ms`, until its ending has run, so
    // that no late ending closes the preview started next. False on time-out.
    bool EndPreviewAndWait(int ms);

    // Shape and place of the picture-in-picture window.
    void MakeShapeRegion(int shape, int x, int y, int w, int h);
    QSize GetAdJustPreviewSize(int camW, int camH, const QRect& area) const;
    void Init_CameraPreviewPos_ScreenRecord(QScreen* screen, SettingsController* settings);
    void ReadyWidgetSize(bool useScreen, QScreen* screen, const QRect& rect, const ConfigInfo* config,
                         const CamDeviceInfo* camCaps);
    QSize MaxPreviewSizeAt(QPoint globalPoint) const;
    void SaveOpencvPreviewRT();
    void ShowFromBeforePos();
    void SetWindowTopMost();
    void setPreviewWindowVisible(bool visible);

    PreviewWindow* previewWindow() const;
    QLabel* mainLabel() const { return m_mainLabel; }
    QComboBox* comboBox() const { return m_combo; }
    QPushButton* captureButton() const { return m_btnCapture; }
    QPushButton* closeButton() const { return m_btnClose; }
    int previewType() const { return m_preview_type; }
    bool workerRunning() const { return m_previewWatcher.isRunning(); }
    QSize cameraSize() const { return QSize(m_cam_w, m_cam_h); }
    // Frames shown since the preview started, and the GUI time they took.
    int framesShown() const { return m_framesShown; }
    qint64 guiNanoseconds() const { return m_guiNs; }

    // Read and written by the main window.
    std::atomic<bool> m_bPreviewThread{false};
    int m_nPreviewRatio = 0;
    QPoint m_top_left_pos;
    QSize m_ready_size;
    QRect m_rtPreview_Old;
    int m_nCamListIndex = 0;
    QRect m_winmode_back_rt;
    int m_config_CamIndex = 0;
    QString m_config_CamCodec;
    QString m_config_CamNode;
    bool m_is_capture_init_success = true;
    int m_nShape = 0;
    ScreenRecordPreviewWidget* m_srp_assist = nullptr;
    ScreenRecordBackWidget* m_srp_back = nullptr;

signals:
    void updatePreview(QImage image);
    void Signal_CamCaptureImage(QImage image);
    void Signal_LoadingGif_start();
    void Signal_LoadingGif_stop();
    void Signal_GetConfigCameraIndex();
    void Sig_Camera_Init_Load(bool show);
    void Signal_FunctionLog_Count(int code);
    // A scaled frame for the picture-in-picture window.
    void windowFrame(QImage image);

public slots:
    void updatePreviewOutput(QImage image);
    void BtnCapture();
    void BtnClose();
    void OptChangeCam(int camIndex);
    void previewFinished();
    void slot_final_rubber_rt(QRect rubber_rt);
    void slot_change_pw_shape(int shape);
    void slot_PreviewOpencv_ToTop();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The failure boxes; tests answer them.
    virtual void ShowError(const QString& title, const QString& text);

private:
    void previewStart();
    void LayOutBase();
    void ShowPWAssistWidget(const QPainterPath& path, int shape, int x, int y, int w, int h);
    void PlaceWindow(const QRect& rect);
    void OnWindowReleased();
    void OnWindowMoved();
    void StopWorkerAndWait();
    void SetTargetSize(QSize size);
    QString NodeFor(int index) const;

    QLabel* m_labelBar = nullptr;
    QLabel* m_mainLabel = nullptr;
    QComboBox* m_combo = nullptr;
    QPushButton* m_btnCapture = nullptr;
    QPushButton* m_btnClose = nullptr;
    QStringList m_nodes;

    std::unique_ptr<camera::FrameSource> m_cap;
    QMutex m_capMutex;    // the source between the worker and a restart
    QMutex m_latestMutex; // the newest unscaled frame, for a still
    QImage m_latestFrame;
    QFutureWatcher<void> m_previewWatcher;
    QPointer<PreviewWindow> m_previewWindow;
    std::atomic<bool> m_bPreviewPause{false};
    std::atomic<int> m_preview_type{PREVIEW_BASE_MODE};
    std::atomic<int> m_targetW{320};
    std::atomic<int> m_targetH{240};
    bool m_bRestartPreview = false;
    bool m_previewEnded = true; // no worker, or its ending has run
    int m_nLastCamIndex = 0;
    int m_nCurCamRatio = 0;
    int m_nType = 0;
    int m_emptyFrames = 0; // consecutive empty reads of this preview's worker
    QImage m_lastImage;
    int m_cam_w = 320;
    int m_cam_h = 240;
    int m_nFps = 30;
    // the settings: the preview keeps its place and shape there
    SettingsController* m_settings = nullptr;
    double m_dDpiRatio = 1.0;
    QString m_strFontFamily;
    int m_nFontSize = 13;
    int m_nAssistMargin = 3;
    bool m_is_user_resize = false;
    int m_43_169_gap = 0;
    bool m_bAssistResizing = false;
    QPoint m_assistPressPos;
    bool m_bMousePress = false;
    QPoint m_pressPos;
    bool m_bMoveArea = false;
    bool m_bCorner[4] = {}; // top-left, top-right, bottom-left, bottom-right
    bool m_bCornerResizing = false;
    QRect m_rtCorner[4];
    QRect m_rtPressGeometry;
    int m_framesShown = 0;
    qint64 m_guiNs = 0;
};
