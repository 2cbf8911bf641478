#pragma once

// The usage report sent when the window closes: the run's record closed,
// the form built with its counts, and the window closed again once the
// service answered.

#include <QObject>

#include <memory>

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
    };

    // What the report asks of the main window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The objects on the board's pages now.
        virtual int objectsNow() = 0;
        // Posts the report to the window's answer slot.
        virtual QNetworkReply* post(const online::WebForm& form) = 0;
    };

    UsageReportSend(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent = nullptr);

    // The report of the run as it stands.
    online::WebForm form();
    // The run's record ends now and goes out.
    void send();
    // The service's answer (the reply is let go).
    void answered(QNetworkReply* reply);

private:
    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
