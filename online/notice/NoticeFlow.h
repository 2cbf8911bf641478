#pragma once

// The start notice's way through the main window: the check's answer, the
// notice window (or the browser where it cannot run), and the step that
// follows either way. The check goes out from the main window.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class Note_BgWidget3;
class OnlineSession;
class QNetworkReply;
class QWidget;
class RecordRestoreFlow;
class SettingsController;

namespace online
{
class WebForm;
class WebReply;
}

class NoticeFlow : public QObject
{
    Q_OBJECT

public:
    // What the flow works on, all owned by the main window.
    struct Parts {
        QWidget* window = nullptr; // the notice window's parent; enabled again after the check
        const SettingsController* settings = nullptr;
        OnlineSession* session = nullptr;
        RecordRestoreFlow* restore = nullptr;
        LazyPanel<Note_BgWidget3>* shade = nullptr;
        // The notice window, made by its module on the first notice.
        QWidget** view = nullptr;
        const double* dpiRatio = nullptr;
    };

    // What the flow asks of the main window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // Posts the check to the window's answer slots.
        virtual QNetworkReply* post(const online::WebForm& form) = 0;
    };

    NoticeFlow(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent = nullptr);

    // Whether a notice waits for the user.
    void check(const QString& userId);
    void checkAnswered(const online::WebReply& r);
    // No answer: a cut recording must not wait for a start with a working network.
    void checkFailed();
    void show();
    void close();
    // After the check or the notice: window mode, then the restore.
    void afterNotice();

signals:
    void windowModeDue();
    // The notice window was made: the window lists it among its panels.
    void viewMade(QWidget* view);

private:
    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
