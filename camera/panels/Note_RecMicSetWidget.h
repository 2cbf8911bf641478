/*
 * Declares a panel that is empty after construction and gets its controls from InitWidget, which
 * has to precede the other calls. The setters write through control pointers that are null until
 * then, and the slots turn user input into signals for a listener to act on.
 */
#pragma once

#include "camera/panels/RecordPanelBase.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QProgressBar;

// The microphone recording panel: the microphone and the audio bit rate. The
// level meter runs while it is shown. The device list is the one found at
// start-up.
class Note_RecMicSetWidget : public RecordPanelBase
{
    Q_OBJECT

public:
    explicit Note_RecMicSetWidget(QWidget* parent = nullptr);

    void InitWidget(double dpiRatio, const QStringList& microphones, const QVector<QString>& config,
                    const QVector<QString>& selRecType, const QString& fontFamily, int fontSize);
    // Marks a button in a row that stays hidden, so the user sees no change.
    void ApplyAudioQuality(int index);
    void ApplyBitRate(int index);
    // Unlike ShowMicDevice, this leads to a signal when the state changes.
    void PCSound_Check_Set(bool flag);
    void SetMic2Image(bool active);
    void SetPCSoundCheckEnable(bool enable);
    void SetPCSoundLevel(int value);
    // Shows the selected microphone without choosing it again; "none" for a
    // name the list does not have.
    void ShowMicDevice(const QString& name);

    QComboBox* combo() const { return m_combo; }
    // In index order, 0 for 96 up to 4 for 320.
    const QVector<QPushButton*>& bitRateButtons() const { return m_bitRates; }
    QProgressBar* pcSoundLevel() const { return m_mixLevel; }

public slots:
    void OptMicDevice();
    // One slot per button, since clicked carries no index.
    void OptBitRate96() { BitRateClicked(0); }
    void OptBitRate128() { BitRateClicked(1); }
    void OptBitRate192() { BitRateClicked(2); }
    void OptBitRate256() { BitRateClicked(3); }
    void OptBitRate320() { BitRateClicked(4); }
    void BtnMenuClose();
    void BtnInitialize();
    void slot_label_linkActivated(QString link);
    void slot_label_set_linkActivated(QString link);
    void slot_stateChanged(int state);

signals:
    void Signal_SetMicDevice(QString name);
    void Signal_SetMicAudioQuality(int index);
    void Signal_SetMicBitRate(int index);
    void Signal_Menu();
    void Signal_InitRecMic();
    void Signal_Progress_Mic(bool on);
    void Signal_PCSound(bool flag);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Called by the base class with the chosen index.
    void QualityChosen(int index) override { emit Signal_SetMicAudioQuality(index); }

private:
    void BitRateClicked(int index);

    QString m_family;
    QComboBox* m_combo = nullptr;
    QProgressBar* m_level = nullptr;
    // The bar that SetPCSoundLevel fills.
    QProgressBar* m_mixLevel = nullptr;
    QCheckBox* m_pcSound = nullptr;
    QLabel* m_mic1 = nullptr;
    // Shows whether PC sound is ticked.
    QLabel* m_mic2 = nullptr;
    QLabel* m_help = nullptr;
    QLabel* m_set = nullptr;
    QVector<QPushButton*> m_bitRates;
    QPushButton* m_init = nullptr;
};
