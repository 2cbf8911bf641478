#pragma once

// Fetches files one after the other, streaming each reply into "<file>.part"
// and renaming it into place only when it is complete, so an earlier
// download of the same name survives a failed one and memory stays flat.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

namespace renewel
{

class Downloader : public QObject
{
    Q_OBJECT
public:
    struct Job {
        QUrl url;
        QString path;
        // A missing optional file is not an error; nothing is stored for it.
        bool optional = false;
    };

    explicit Downloader(QNetworkAccessManager* network, QObject* parent = nullptr);
    ~Downloader() override;

    // False when nothing could be started (no job, a target not writable);
    // finished is emitted in every other case.
    bool start(const QList<Job>& jobs);
    void abort();
    bool isRunning() const { return m_running; }
    bool hasFinished() const { return m_finished; }

signals:
    // Bytes of the current job; total is -1 while unknown.
    void sig_progress(qint64 received, qint64 total);
    void sig_finished(bool ok);

private:
    bool startNext();
    void onReadyRead();
    void onReplyFinished();
    void fail();

    QNetworkAccessManager* m_network;
    QList<Job> m_jobs;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QFile> m_file;
    bool m_running = false;
    bool m_finished = false;
    bool m_writeFailed = false;
    bool m_aborted = false;
};

} // namespace renewel
