#pragma once
// The fake content server on a thread of its own, like the desktop tests'
// stand-in web service: it answers while the test's own thread sleeps in a
// wait or sends, and a slow line's pauses put only it to sleep. Its script is
// set before it starts; what came in is read on its thread.

#include "tests/online/upload/FakeContentServer.h"

#include <QThread>

#include <functional>
#include <memory>

class ContentServerThread
{
public:
    ContentServerThread() = default;
    ~ContentServerThread() { stop(); }

    // `script` sets the server up before it listens (TLS, a slow line, a stall).
    bool start(const std::function<void(FakeContentServer&)>& script)
    {
        m_server = std::make_unique<FakeContentServer>();
        script(*m_server);
        if (!m_server->start())
            return false;
        m_port = m_server->serverPort();
        m_server->moveToThread(&m_thread);
        m_thread.start();
        return true;
    }
    void stop()
    {
        if (!m_server)
            return;
        FakeContentServer* s = m_server.release();
        QMetaObject::invokeMethod(
            s, [s] { delete s; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    quint16 port() const { return m_port; }

    // Reads or changes the server on its thread.
    template <class T> T read(const std::function<T(FakeContentServer&)>& f)
    {
        T out{};
        if (m_server)
            QMetaObject::invokeMethod(
                m_server.get(), [&] { out = f(*m_server); }, Qt::BlockingQueuedConnection);
        return out;
    }
    qint64 fileBytes()
    {
        return read<qint64>([](FakeContentServer& s) { return s.fileBytes; });
    }
    int count(qint32 type)
    {
        return read<int>([type](FakeContentServer& s) { return s.count(type); });
    }
    QByteArray fileHash()
    {
        return read<QByteArray>([](FakeContentServer& s) { return s.fileHash; });
    }
    QVector<FakeContentServer::Packet> ofType(qint32 type)
    {
        return read<QVector<FakeContentServer::Packet>>(
            [type](FakeContentServer& s) { return s.ofType(type); });
    }
    int closedConnections()
    {
        return read<int>([](FakeContentServer& s) { return s.closedConnections; });
    }

private:
    QThread m_thread;
    std::unique_ptr<FakeContentServer> m_server;
    quint16 m_port = 0;
};
