#pragma once

#include "popups/widgets/ToolPopup.h"

#include <QVector>

class QLabel;
class QPushButton;

// The screen-source popup beside the window-mode bar's screen-recording
// button: an area of the desktop or a whole monitor.
class Note_ScreenSelectWidgetNew : public ToolPopup
{
    Q_OBJECT

public:
    explicit Note_ScreenSelectWidgetNew(QWidget* parent = nullptr);

    void InitWidget(double ratio);
    // The "Hint" texts of the language file.
    void SetButtonDatas(const QVector<QString>& hint);

    QPushButton* areaButton() const { return Btn_ScreenArea; }
    QPushButton* monitorButton() const { return Btn_SelectScreen; }

public slots:
    void OptScreenArea();
    void OptSelectScreen();

signals:
    void Signal_SelectScreen();
    void Signal_SelectRecordArea();
    void Signal_FunctionLog_Count(int type);

private:
    QLabel* label_Bar = nullptr;
    QPushButton* Btn_ScreenArea = nullptr;
    QPushButton* Btn_SelectScreen = nullptr;
};
