#pragma once

// The recording-settings hub and its camera, microphone and screen panels in
// the main window: opened from the configuration hub, each choice stored in
// the settings record, and the hub's summary following it. The menu's slide
// it asks of the window by a signal.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

class DevicesController;
class Note_ConfigWidget;
class Note_ContentsSetWidget;
class Note_MenuWidget;
class Note_RecCameraSetWidget;
class Note_RecMicSetWidget;
class Note_RecScreenSetWidget;
class SettingsController;
class QWidget;
struct ConfigInfo;
namespace ScreenLayout
{
struct Metrics;
}

class RecordSettingsPanels : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        SettingsController* settings = nullptr;
        DevicesController* devices = nullptr;
        const ScreenLayout::Metrics* metrics = nullptr;
        LazyPanel<Note_MenuWidget>* menu = nullptr;
        LazyPanel<Note_ConfigWidget>* config = nullptr;
        LazyPanel<Note_ContentsSetWidget>* hub = nullptr;
        LazyPanel<Note_RecCameraSetWidget>* camera = nullptr;
        LazyPanel<Note_RecMicSetWidget>* mic = nullptr;
        LazyPanel<Note_RecScreenSetWidget>* screen = nullptr;
    };
    explicit RecordSettingsPanels(const Parts& parts) : m_parts(parts) {}

    // The record shown in the panels built so far; the others show it when built.
    void showSettings();
    void slideHub();
    void slideCamera();
    void slideMic();
    void slideScreen();

    void setCamera(const QString& device);
    void setCameraOption(int ConfigInfo::*field, int value);
    void resetCamera();
    void setMicOption(int ConfigInfo::*field, int value);
    void resetMic();
    void setScreenOption(int ConfigInfo::*field, int value);
    void resetScreen();

signals:
    // The window's menu slide: panel, name, width, level, the widths of the levels before it.
    void slideWanted(QWidget* panel, const QString& name, int width, int level, int w1, int w2, int w3);

private:
    // Fourth-level panels open right of the menu, the configuration hub and the
    // recording-settings hub, each overlapping the next by one pixel.
    void slideFourth(QWidget* panel, const QString& name);
    int menuWidth() const;
    int configWidth() const;

    Parts m_parts;
};
