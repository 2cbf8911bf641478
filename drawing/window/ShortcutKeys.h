#pragma once

// Key combinations from the keyboard hook: recorded by the settings dialog
// while it is open, else run as the shortcuts of window mode or board mode
// (drawing/ShortcutRules.h says which and what they do). Steps that belong
// to other parts of the window are asked for through the signals below.

#include "mainwindow/startup/LazyPanel.h"
#include "recording/control/RecordRoad.h"

#include <QObject>
#include <QString>

#include <memory>

class CueMarkLog;
class EnvSetDlg;
class FileEnvSetDlg;
class InputController;
class Note_EraseWidgetNew;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_RecordSelectWidgetNew;
class Note_RedoWidget;
class Note_WindowModeDialog;
class Note_WindowModeFloatingWidgetNew;
class PictureController;
class QWidget;
class RecordingController;
class SettingsController;
class WindowModeController;
class WindowModeLaserWidget;

// What the shortcuts work on, all owned by the window.
struct ShortcutKeysParts {
    QWidget& window;
    const SettingsController& settings;
    WindowModeController& windowMode;
    const RecordingController& recording;
    InputController& pointer;
    const PictureController& pictures;
    CueMarkLog& marks;
    const RecordRoad& recordRoad;
    const double& dpiRatio;

    LazyPanel<EnvSetDlg>& settingsDialog;
    LazyPanel<FileEnvSetDlg>& fileDialog;
    LazyPanel<Note_FloatingWidgetNew>& floating;
    Note_HorizontalWidget* const& docked;
    Note_HorizontalWidget* const& docked2;
    LazyPanel<Note_RecordSelectWidgetNew>& recordSelect;
    LazyPanel<Note_EraseWidgetNew> (&erasers)[7];
    LazyPanel<Note_RedoWidget>& redo;
    Note_WindowModeFloatingWidgetNew* const& windowModeBar;
    Note_WindowModeDialog* const& overlay;
    WindowModeLaserWidget* const& laser;
};

class ShortcutKeys : public QObject
{
    Q_OBJECT

public:
    // What the keys read of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // What the record road's choice depends on now.
        virtual RecordRoad::Facts roadFacts() = 0;
        // Ms of the recording, -1 while none runs.
        virtual int recordClock() const = 0;
        // Panels registered by name: panel builds one not built yet.
        virtual QWidget* panel(const QString& name) const = 0;
        virtual bool panelVisible(const QString& name) const = 0;
    };

    ShortcutKeys(ShortcutKeysParts parts, std::unique_ptr<Reads> reads);

    // A key message of the hook ("ctrl#shift#alt#name").
    void keyMessage(const QString& message);
    void onBoard(bool ctrl, bool shift, bool alt, const QString& key);
    void inWindowMode(bool ctrl, bool shift, bool alt, const QString& key);
    // Window mode's shortcuts are taken from other programs while it lasts.
    void updateGlobalKeys();

signals:
    // Steps of other parts of the window.
    void loginCloses();
    void barsComeBack();
    void panelsClose();
    void recordToggles();
    void recordPauses();
    void windowModeToggles();
    void clipboardPaste();
    void trayIconGoes();
    void trayIconComes();
    void useCounted(int function);

private:
    void escapeOnBoard();
    void runOnBoard(int n);
    void barCommand(int floating, int docked);
    void raiseOverlay(bool raise);
    void penOrMouse(Note_WindowModeFloatingWidgetNew* bar, bool laser);
    void trayToggle(Note_WindowModeFloatingWidgetNew* bar);
    void flashHighlight();
    void cueMark(bool start);

    ShortcutKeysParts m_;
    std::unique_ptr<Reads> m_reads;
};
