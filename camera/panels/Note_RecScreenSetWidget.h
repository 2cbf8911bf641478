#pragma once

#include "camera/panels/RecordPanelBase.h"
#include "core/records/CamDeviceInfo.h"

#include <QStringList>

class Switch;

// The screen recording panel: video quality and frame rate, all six rates
// always offered.
class Note_RecScreenSetWidget : public RecordPanelBase
{
    Q_OBJECT

public:
    explicit Note_RecScreenSetWidget(QWidget* parent = nullptr);

    void InitWidget(double dpiRatio, const QVector<QString>& config, const QVector<QString>* menu,
                    const QString& fontFamily, int fontSize, const QStringList& cameras,
                    const QVector<CamDeviceInfo>& caps);
    void ApplyVideoQuality(int index);
    void ApplyFrameRate(int index);

    const QVector<QPushButton*>& qualityButtons() const { return m_qualities; }
    const QVector<QPushButton*>& rateButtons() const { return m_rates; }
    bool previewRowEnabled() const;

public slots:
    void OptHigh() { QualityClicked(0); }
    void OptMiddle() { QualityClicked(1); }
    void OptLow() { QualityClicked(2); }
    void OptFrame5() { RateClicked(0); }
    void OptFrame10() { RateClicked(1); }
    void OptFrame15() { RateClicked(2); }
    void OptFrame20() { RateClicked(3); }
    void OptFrame25() { RateClicked(4); }
    void OptFrame30() { RateClicked(5); }
    void BtnInitialize();
    void BtnMenuClose();
    void OptCheckPreviewRecScreen(bool bCheck);
    void OptCheckWatermarkRecScreen(bool bCheck);
    void Slot_ExistCamera(bool exist);
    void Slot_CheckCameraTimer() {}

signals:
    void Signal_SetScreenVideoQuality(int index);
    void Signal_SetScreenFrameRate(int index);
    void Signal_Menu();
    void Signal_InitRecScreen();
    void Signal_CheckCameraExist();
    void Signal_CheckPreviewRecScreen(bool on);
    void Signal_CheckWatermarkRecScreen(bool on);

private:
    void QualityClicked(int index);
    void RateClicked(int index);
    void SetPreviewRowEnabled(bool on);

    QStringList m_cameras;
    QVector<CamDeviceInfo> m_caps;
    QVector<QString> m_config;
    QString m_on, m_off;
    QVector<QPushButton*> m_qualities;
    QVector<QPushButton*> m_rates;
    QPushButton* m_init = nullptr;
    QLabel* m_previewTitle = nullptr;
    QLabel* m_previewValue = nullptr;
    QLabel* m_watermarkValue = nullptr;
    Switch* m_preview = nullptr;
    Switch* m_watermark = nullptr;
};
