#pragma once

// After a crashed run, the first login with an e-mail address hands the kept
// dumps and log copies to the web service and offers the project back; the
// notice check follows either way.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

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
        // Posts the form to the window's answer slots; null when it could not be built.
        std::function<QNetworkReply*(const online::WebForm&)> post;
    };

    explicit CrashLogUpload(const Parts& parts, QObject* parent = nullptr);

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
    QList<QPointer<QFile>> m_files; // the files on their way, closed with the answer
};
