#pragma once

// After a crashed run, the first login with an e-mail address hands the kept
// dumps and log copies to the web service and offers the project back; the
// notice check follows either way.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class LanguageTexts;
class ProjectSession;
class QFile;
class QNetworkReply;
class QWidget;
class SettingsController;

namespace online
{
class WebForm;
}

class CrashLogUpload : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr; // the recovery question's parent
        const LanguageTexts* texts = nullptr;
        const SettingsController* settings = nullptr;
        ProjectSession* project = nullptr;
    };

    // What the upload asks of the main window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // Posts the form to the window's answer slots; null when it could not be built.
        virtual QNetworkReply* post(const online::WebForm& form) = 0;
    };

    CrashLogUpload(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent = nullptr);

    // The kept files go to the service for the user; none: the folder goes.
    void start(const QString& userId);
    // The service's answer (the reply is let go); taken: the folder goes.
    void answered(QNetworkReply* reply);

signals:
    void noticeCheckDue(const QString& userId);
    // The project open when the run ended is to be opened again.
    void projectReopenAsked(const QString& path);

private:
    void askProjectRecovery();
    void recoveryThenNotice();

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
    QList<QPointer<QFile>> m_files; // the files on their way, closed with the answer
};
