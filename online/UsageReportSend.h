#pragma once

// The usage report sent when the window closes: the run's record closed,
// the form built with its counts, and the window closed again once the
// service answered.

#include <QObject>

#include <functional>

class FormController;
class OnlineSession;
struct ProjectUsage;
class QNetworkReply;
class QWidget;
class RecordingController;
class SettingsController;

namespace online
{
class WebForm;
}

class UsageReportSend : public QObject
{
    Q_OBJECT

public:
    // All owned by the main window.
    struct Parts {
        QWidget* window = nullptr; // closed again once the report is saved
        OnlineSession* session = nullptr;
        FormController* form = nullptr; // whether the report is saved
        ProjectUsage* projects = nullptr;
        const SettingsController* settings = nullptr;
        const RecordingController* recording = nullptr;
        std::function<int()> objectsNow; // the objects on the board's pages now
        // Posts the report to the window's answer slot.
        std::function<QNetworkReply*(const online::WebForm&)> post;
    };

    explicit UsageReportSend(const Parts& parts, QObject* parent = nullptr);

    // The report of the run as it stands.
    online::WebForm form();
    // The run's record ends now and goes out.
    void send();
    // The service's answer (the reply is let go).
    void answered(QNetworkReply* reply);

private:
    Parts m_parts;
};
