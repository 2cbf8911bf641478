#pragma once

// The rescue of recordings an earlier run left in the work folder, in the
// window: the question at start-up, the repair and merge on a pool thread,
// and the finished dialog that offers the result.

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <memory>

class LanguageTexts;
class Note_ProgressWidget2;
class Note_WindowModeFloatingWidgetNew;
class QWidget;
class RecordingController;
class RestoreProgressRelay;
class SettingsController;
class WindowModeController;

class RecordRestoreFlow : public QObject
{
    Q_OBJECT

public:
    // What the flow works on, all owned by the window.
    struct Parts {
        QWidget* window = nullptr; // the questions' parent, shown again after them
        RecordingController* recording = nullptr;
        const SettingsController* settings = nullptr;
        const WindowModeController* windowMode = nullptr;
        const LanguageTexts* texts = nullptr;
        QFutureWatcher<void>* task = nullptr;
    };
    // What the flow reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // Parentless, built on first use: the window may be hidden.
        virtual Note_ProgressWidget2* progress() = 0;
        virtual Note_WindowModeFloatingWidgetNew* windowModeBar() const = 0;
        virtual double dpiRatio() const = 0;
    };

    explicit RecordRestoreFlow(QObject* parent = nullptr);
    ~RecordRestoreFlow() override;
    // Given once the window has made its parts; before, the flow does nothing.
    void setParts(Parts parts, std::unique_ptr<Reads> reads);

    // At start-up: asks now unless the login's notice step will.
    void startUp(bool update);
    // Asks once per run whether to restore what the work folder holds.
    void ask();
    // The task has ended: what failed is told, what was restored offered.
    void finished();

    // Shows the file in its folder, or says where it lies when nothing can.
    static void showInFolder(QWidget* parent, const LanguageTexts& texts, const QString& folder,
                             const QString& file);

signals:
    // A use of a function for the usage report.
    void functionUsed(int type);
    // A window shown for a question goes back to the tray.
    void windowHideWanted();
    // The progress relay of a restore goes through the window's late rows.
    void progressRelayMade(RestoreProgressRelay* relay);

private:
    void start();
    void showWindowAgain();

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
