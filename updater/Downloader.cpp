/*
 * Runs a queue of downloads with one network reply and one open file at a time. start() opens the
 * first job, onReadyRead() moves data from the reply to the file, and onReplyFinished() puts the
 * file in place and starts the next job, until the queue is empty or fail() ends the run. The
 * first entry of m_jobs is the job in progress and leaves the list only when it is done.
 */
#include "updater/Downloader.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace renewel
{

namespace
{
constexpr qint64 kReadBuffer = 1024 * 1024;
}

Downloader::Downloader(QNetworkAccessManager* network, QObject* parent) : QObject(parent), m_network(network)
{
}

Downloader::~Downloader()
{
    if (m_reply) {
        // abort() emits finished at once, so without this the destructor would run
        // onReplyFinished() and emit sig_finished.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    if (m_file) {
        m_file->close();
        m_file->remove();
    }
}

bool Downloader::start(const QList<Job>& jobs)
{
    if (jobs.isEmpty() || m_running)
        return false;
    m_jobs = jobs;
    m_finished = false;
    m_aborted = false;
    m_running = true;
    if (!startNext()) {
        m_running = false;
        m_finished = true;
        return false;
    }
    return true;
}

bool Downloader::startNext()
{
    const Job job = m_jobs.first();
    m_file = std::make_unique<QFile>(job.path + QStringLiteral(".part"));
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_file.reset();
        return false;
    }
    m_writeFailed = false;
    m_reply = m_network->get(QNetworkRequest(job.url));
    m_reply->setReadBufferSize(kReadBuffer);
    connect(m_reply, &QNetworkReply::readyRead, this, &Downloader::onReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &Downloader::sig_progress);
    connect(m_reply, &QNetworkReply::finished, this, &Downloader::onReplyFinished);
    return true;
}

void Downloader::abort()
{
    if (m_reply && m_running) {
        m_aborted = true;
        m_reply->abort();
    }
}

void Downloader::onReadyRead()
{
    if (!m_reply || !m_file || m_writeFailed)
        return;
    const QByteArray chunk = m_reply->readAll();
    if (m_file->write(chunk) != chunk.size()) {
        m_writeFailed = true;
        m_reply->abort();
    }
}

void Downloader::onReplyFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // Data may still wait in the reply when it finishes; without this read the file could lose its
    // tail.
    onReadyRead();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means the reply has no HTTP status, as with a file URL. Otherwise 206 / 100 = 2
    // passes and 404 / 100 = 4 fails.
    const bool ok =
        reply->error() == QNetworkReply::NoError && !m_writeFailed && (status == 0 || status / 100 == 2);
    reply->disconnect(this);
    reply->deleteLater();
    m_reply = nullptr;
    const Job job = m_jobs.first();
    // For an optional job, any failure but a write error or an abort counts as missing. An older
    // file at the target is removed too, so it cannot pass for the one asked for.
    if (!ok && job.optional && !m_writeFailed && !m_aborted) {
        m_file->close();
        m_file->remove();
        QFile::remove(job.path);
    } else {
        if (!ok || !m_file->flush()) {
            fail();
            return;
        }
        m_file->close();
        // QFile::rename() does not overwrite, so the older file has to go first.
        QFile::remove(job.path);
        if (!m_file->rename(job.path)) {
            fail();
            return;
        }
    }
    m_file.reset();
    m_jobs.removeFirst();
    if (!m_jobs.isEmpty()) {
        if (!startNext())
            fail();
        return;
    }
    m_running = false;
    m_finished = true;
    emit sig_finished(true);
}

void Downloader::fail()
{
    if (m_file) {
        m_file->close();
        m_file->remove();
        m_file.reset();
    }
    m_running = false;
    m_finished = true;
    emit sig_finished(false);
}

} // namespace renewel
