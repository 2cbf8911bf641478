#pragma once

#include "camera/panels/RecordPanelBase.h"
#include "core/settings/ConfigInfo.h"

class Switch;

// The recording-settings hub: switches for the file-name prompt, the
// watermark and the cursor highlight, and the way to the camera, microphone
// and screen panels with a summary of each. It writes no setting: every
// change leaves as a signal.
class Note_ContentsSetWidget : public RecordPanelBase
{
    Q_OBJECT

public:
    explicit Note_ContentsSetWidget(QWidget* parent = nullptr);

    void InitWidget(double dpiRatio, const QVector<QString>& config, const QVector<QString>* menu,
                    const QString& fontFamily, int fontSize);

    // Show a stored value; none of them emits.
    void SetCheckFileName(bool on);
    void SetCheckCount(bool on);
    void SetCheckWatermarkRecScreen(bool on);
    void SetCheckPreviewRecScreen(bool on);
    void SetCheckCursorHighlight(bool on);
    void SetCameraInfo(const ConfigInfo* config);
    void SetMicInfo(const ConfigInfo* config);
    void SetScreenInfo(const ConfigInfo* config);

    QString GetFrameRateText(int index) const;
    QString GetQualityText(int quality, int caption) const;

    Switch* SwitchFileName() const { return m_sw[0]; }
    Switch* SwitchWatermark() const { return m_sw[2]; }
    Switch* SwitchCursorHighlight() const { return m_sw[4]; }
    QLabel* CameraData() const { return m_cameraData; }
    QLabel* MicData() const { return m_micData; }
    QLabel* ScreenData() const { return m_screenData; }

public slots:
    void OptCheckFileName(bool on);
    void OptCheckCount(bool on);
    void OptCheckWatermarkRecScreen(bool bCheck);
    void OptCheckPreviewRecScreen(bool bCheck);
    void OptCheckCursorHighlight(bool bCheck);
    void BtnCamera();
    void BtnMic();
    void BtnScreen();
    void BtnMenuClose();

signals:
    void Signal_CheckFileName(bool on);
    void Signal_CheckCount(bool on);
    void Signal_CheckWatermarkRecScreen(bool on);
    void Signal_CheckPreviewRecScreen(bool on);
    void Signal_CheckCursoHighlight(bool on);
    void Signal_RecCameraSetWidget();
    void Signal_RecMicSetWidget();
    void Signal_RecScreenSetWidget();
    void Signal_Menu();

protected:
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Asked before the watermark goes off: true keeps it off.
    virtual bool ConfirmWatermarkOff();

private:
    void SetCheck(int row, bool on);
    QString MenuText(int key) const;
    void MarkNavigation(QPushButton* checked);

    QVector<QString> m_config;
    const QVector<QString>* m_menu = nullptr;
    QString m_on, m_off;
    // file name, countdown, watermark, camera preview, cursor highlight
    Switch* m_sw[5] = {};
    QLabel* m_rowTitle[5] = {};
    QLabel* m_rowValue[5] = {};
    QLabel* m_note = nullptr;
    QPushButton* m_camera = nullptr;
    QPushButton* m_mic = nullptr;
    QPushButton* m_screen = nullptr;
    QLabel* m_cameraData = nullptr;
    QLabel* m_micData = nullptr;
    QLabel* m_screenData = nullptr;
};
