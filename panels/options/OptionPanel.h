#pragma once

// The options panel in the window: shown from the settings record, slid in
// beside the menu and the configuration hub, and the choices that reach
// beyond the record (the names in the usage session, the cursor of window
// mode).

#include "mainwindow/startup/LazyPanel.h"
#include "mainwindow/startup/ScreenLayout.h"

#include <QObject>
#include <QString>

#include <memory>

class Note_ConfigWidget;
class Note_MenuWidget;
class Note_OptionWidget;
class Note_WindowModeDialog;
class OnlineSession;
class QWidget;
class SettingsController;
class WindowModeController;
class WindowModeLaserWidget;

class OptionPanel : public QObject
{
    Q_OBJECT

public:
    // All owned by the window; the raw window-mode views it may set later.
    struct Parts {
        LazyPanel<Note_OptionWidget>* panel = nullptr;
        LazyPanel<Note_MenuWidget>* menu = nullptr;
        LazyPanel<Note_ConfigWidget>* hub = nullptr;
        SettingsController* settings = nullptr;
        OnlineSession* session = nullptr;
        const ScreenLayout::Metrics* metrics = nullptr;
        const WindowModeController* windowMode = nullptr;
        WindowModeLaserWidget* const* laser = nullptr;
        Note_WindowModeDialog* const* overlay = nullptr;
    };
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual int penKind() const = 0; // the first pen's event kind
    };

    OptionPanel(const Parts& parts, std::unique_ptr<Reads> reads) : m_parts(parts), m_reads(std::move(reads))
    {
    }

    // The panel shows the record, once it is built.
    void showValues();
    void toggle();
    // The panel's own options back to their defaults.
    void resetOptions();
    void setBasePage(int value);
    void setPenTip(int value);
    void setCursor(bool shown);

signals:
    // The menu's slide of the panel (the window's side-menu animation).
    void menuSlideWanted(QWidget* panel, const QString& name, int width, int level, int offset1, int offset2,
                         int offset3);
    // The page's cursor set again from the settings.
    void cursorWanted();

private:
    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
