#pragma once

#include "camera/panels/RecordPanelBase.h"
#include "core/records/CamDeviceInfo.h"

#include <QStringList>

class QComboBox;

// The camera recording panel: the camera and one of eight picture sizes,
// limited to what the camera delivers; the frame rate follows the camera's
// range at that size. The device list is the one found at start-up.
class Note_RecCameraSetWidget : public RecordPanelBase
{
    Q_OBJECT

public:
    explicit Note_RecCameraSetWidget(QWidget* parent = nullptr);

    void InitWidget(double dpiRatio, const QStringList& cameras, const QVector<CamDeviceInfo>& caps,
                    const QVector<QString>& config, const QVector<QString>& selRecType,
                    const QString& fontFamily, int fontSize);

    void ApplyRatio(int index);
    int GetCheckedRatio() const;
    int GetCurrentDeviceIndex() const;
    void SetCameraOption(int idx);
    void SetFramerateBtnEnable_notMac(int minFps, int maxFps);

    QComboBox* combo() const { return m_combo; }
    const QVector<QPushButton*>& sizeButtons() const { return m_sizes; }

public slots:
    void OptCameraDevice(int idx);
    void OptCIF() { SizeClicked(0); }
    void OptQVGA() { SizeClicked(1); }
    void Opt240P() { SizeClicked(2); }
    void Opt360P() { SizeClicked(3); }
    void OptVGA() { SizeClicked(4); }
    void Opt480P() { SizeClicked(5); }
    void Opt720P() { SizeClicked(6); }
    void Opt1080P() { SizeClicked(7); }
    void BtnInitialize();
    void BtnMenuClose();

signals:
    void Signal_SetCameraDevice(QString name);
    void Signal_SetCameraRatio(int index);
    void Signal_SetCameraVideoQuality(int index);
    void Signal_SetCameraFrameRate(int index);
    void Signal_Menu();
    void Signal_InitRecCam();
    void Signal_AllCameraStop();

protected:
    // The 1080P note, shown only while the panel is visible.
    virtual void Show1080PNote();
    void QualityChosen(int index) override { emit Signal_SetCameraVideoQuality(index); }
    void RateChosen(int index) override { emit Signal_SetCameraFrameRate(index); }

private:
    void SizeClicked(int index);
    const CamDeviceInfo* CurrentCaps() const;
    void DeriveRate(const CamDeviceInfo* caps, int size);

    QVector<CamDeviceInfo> m_caps;
    QVector<QString> m_config;
    QComboBox* m_combo = nullptr;
    QVector<QPushButton*> m_sizes;
    QPushButton* m_init = nullptr;
};
