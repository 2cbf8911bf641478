#pragma once

#include "popups/widgets/ToolPopup.h"

class QLabel;
class QPushButton;

// The record-kind popup: camera video (0), microphone sound (1) or the
// screen (2). A choice is counted, the popup hides, the screen gets a moment
// to repaint, and the main window is asked to start after the countdown.
class Note_RecordSelectWidgetNew : public ToolPopup
{
    Q_OBJECT

public:
    explicit Note_RecordSelectWidgetNew(QWidget* parent = nullptr);

    void InitWidget(double ratio);
    void SetEnableBtn(bool camera, bool microphone, bool screen);

    QPushButton* button(int kind) const;

public slots:
    void BtnCamRecord();
    void BtnMicRecord();
    void BtnScreenRecord();

signals:
    void Signal_RecStart(int type);
    void Signal_RecStartWithCountDown(int type);
    void Signal_FunctionLog_Count(int type);

protected:
    bool keepsPressedImage(const QPushButton* button) const override;

private:
    void RunRecordAction(int kind, int usageCode, bool countAlways);

    QLabel* label_Bar = nullptr;
    QPushButton* m_buttons[3] = {nullptr, nullptr, nullptr};
};
