#pragma once

// The start notice's way through the main window: the check's answer, the
// notice window (or the browser where it cannot run), and the step that
// follows either way. The check goes out from the main window.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

#include <functional>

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
        // The notice window, made by its module on the first notice; the
        // window lists it among its panels.
        QWidget** view = nullptr;
        std::function<void(QWidget*)> viewMade;
        const double* dpiRatio = nullptr;
        // Posts the check to the window's answer slots.
        std::function<QNetworkReply*(const online::WebForm&)> post;
    };

    explicit NoticeFlow(const Parts& parts, QObject* parent = nullptr);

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

private:
    Parts m_parts;
};
