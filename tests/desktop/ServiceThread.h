#pragma once
// The stand-in web service for desktop tests, on a thread of its own: the
// test's own waits (DesktopSession::waitUntil) sleep without an event loop,
// and the program must be answered meanwhile. Every call goes to the
// server's thread and waits for it there.

#include "tests/online/TestHttpsServer.h"

#include <QThread>

#include <memory>

class ServiceThread
{
public:
    ServiceThread() = default;
    ~ServiceThread() { stop(); }

    // Makes the certificates and listens, then hands the server to its thread.
    bool start()
    {
        m_server = std::make_unique<TestHttpsServer>();
        if (!m_server->start())
            return false;
        m_server->moveToThread(&m_thread);
        m_thread.start();
        return true;
    }
    // The service goes away: nothing listens on its port any more.
    void stop()
    {
        if (!m_server)
            return;
        call([this] { m_server->close(); });
        // The server was made here; it goes on its own thread before that ends.
        TestHttpsServer* s = m_server.release();
        QMetaObject::invokeMethod(
            s, [s] { delete s; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    // The test authority's folder: ca.pem, and server.pem with server.key for
    // "localhost" and 127.0.0.1, which other stand-ins may present too.
    QString certificateFolder() const { return m_server ? m_server->folder() : QString(); }

    void writeOnlineSettings(const QString& file, int requestTimeoutMs = 10000)
    {
        call([&] { m_server->writeOnlineSettings(file); });
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Online/RequestTimeoutMs"), requestTimeoutMs);
        ini.sync();
    }
    void answer(const QString& path, const QByteArray& body)
    {
        call([&] { m_server->answer(path, body); });
    }
    void script(const QString& path, const QVector<ScriptedReply>& replies)
    {
        call([&] { m_server->script(path, replies); });
    }
    QVector<RecordedRequest> requests(const QString& path)
    {
        QVector<RecordedRequest> out;
        call([&] { out = m_server->requests(path); });
        return out;
    }
    int count(const QString& path) { return requests(path).size(); }

private:
    template <class F> void call(F f)
    {
        if (!m_server)
            return;
        QMetaObject::invokeMethod(m_server.get(), f, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    std::unique_ptr<TestHttpsServer> m_server;
};
