/*
 * Offers the quality and frame rate of a screen recording and reports each choice as a button
 * index through a signal. The base class keeps the button groups and calls the two overrides here
 * only when a click changes the choice, so setting buttons from code with the Apply methods stays
 * silent.
 */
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

    // A null menu is allowed and leaves the watermark caption empty.
    void InitWidget(double dpiRatio, const QVector<QString>& config, const QVector<QString>* menu,
                    const QString& fontFamily, int fontSize, const QStringList& cameras,
                    const QVector<CamDeviceInfo>& caps);
    bool previewRowEnabled() const;

public slots:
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

protected:
    void QualityChosen(int index) override { emit Signal_SetScreenVideoQuality(index); }
    void RateChosen(int index) override { emit Signal_SetScreenFrameRate(index); }

private:
    void SetPreviewRowEnabled(bool on);

    QStringList m_cameras;
    QVector<CamDeviceInfo> m_caps;
    QVector<QString> m_config;
    // The words shown beside the two switches, taken from Config texts 409 and 410.
    QString m_on, m_off;
    QPushButton* m_init = nullptr;
    // Null until InitWidget; afterwards children of the scroll contents, which delete them.
    QLabel* m_previewTitle = nullptr;
    QLabel* m_previewValue = nullptr;
    QLabel* m_watermarkValue = nullptr;
    Switch* m_preview = nullptr;
    Switch* m_watermark = nullptr;
};
