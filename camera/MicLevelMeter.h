#pragma once

// The microphone level meter: the selected microphone's input level on the
// tool bars while the microphone panel or the settings dialog's device page
// is open. The meter's input is DevicesController's.

#include <QObject>
#include <QString>

#include <memory>

class DevicesController;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_WindowModeFloatingWidgetNew;
class SettingsController;
template <class T> class LazyPanel;

class MicLevelMeter : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        DevicesController* devices = nullptr;
        SettingsController* settings = nullptr;
        // The bars that show the level; the window's members.
        Note_HorizontalWidget* const* dockedBar = nullptr;
        Note_HorizontalWidget* const* dockedBar2 = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floatingBar = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr;
    };
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual QString noMicrophone() const = 0; // the list's "none" entry
    };

    MicLevelMeter(const Parts& parts, std::unique_ptr<Reads> reads);
    ~MicLevelMeter() override;

    void show(int percent);
    // The meter follows the named microphone; none, or the "none" entry, leaves it.
    void follow(const QString& microphone);
    // On: the chosen microphone's level; off: the meter stops at 0.
    void run(bool on);
    // The settings' microphone chosen, and the meter on it.
    void choose(const QString& microphone);

signals:
    // The level shown on the bars, for the settings dialog's meter.
    void levelShown(int percent);

private:
    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
