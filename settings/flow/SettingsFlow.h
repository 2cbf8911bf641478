#pragma once

// The settings record's way through the main window: the settings window
// opened over its cover and closed again, and the record written with what
// the window knows at that moment (its screens, the floating bar's place,
// the user's camera preview choice).

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

class BackGroundWidget;
class DevicesController;
class EnvSetDlg;
class LanguageTexts;
class Note_FloatingWidgetNew;
class Note_WindowModeDialog;
class Note_WindowModeFloatingWidgetNew;
class QWidget;
class RecordingController;
class SettingsController;
class TrayEntries;
class WindowModeController;
class WindowModeLaserWidget;

class SettingsFlow : public QObject
{
    Q_OBJECT

public:
    // What the flow works on, all owned by the main window. The window-mode
    // bar and view are made after start-up: read where they are held.
    struct Parts {
        QWidget* window = nullptr;
        const LanguageTexts* texts = nullptr;
        SettingsController* settings = nullptr;
        const DevicesController* devices = nullptr;
        const RecordingController* recording = nullptr;
        const WindowModeController* windowMode = nullptr;
        const TrayEntries* tray = nullptr;
        LazyPanel<EnvSetDlg>* dialog = nullptr;
        LazyPanel<BackGroundWidget>* cover = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floatingBar = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr;
        Note_WindowModeDialog* const* windowModeView = nullptr;
        WindowModeLaserWidget* const* laser = nullptr;
    };

    explicit SettingsFlow(const Parts& parts, QObject* parent = nullptr);

    // The settings window over its cover; one already open comes forward.
    void open();
    // The cover goes, the record is written, the shortcuts take effect.
    void close();
    // The open window (with its cover) comes forward again.
    void bringForward();
    // Escape on the cover closes both, as the window's own Escape does.
    void coverEscape();
    // Writes the record with the window's screens and bar place.
    void save();
    // How long the laser's trace stays, in seconds: kept, and the laser
    // view (when made) follows.
    void setLaserShowTime(int seconds);

signals:
    // The open camera preview goes before the window opens.
    void previewShown(bool shown);
    void functionUsed(int type);
    // The window mode's panels give way to the settings window.
    void panelsCleared(const QString& name, int menuLevel);
    // The record was written at the close; the saved keys apply now.
    void closedAndSaved();

private:
    bool askPreviewOff();
    void raiseOpen();

    Parts m_parts;
};
