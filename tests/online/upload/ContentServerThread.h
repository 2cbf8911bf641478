#pragma once
// The fake content server on a thread of its own, like the desktop tests'
// stand-in web service: it answers while the test's own thread sleeps in a
// wait or sends, and a slow line's pauses put only it to sleep. Its script is
// set before it starts; what came in is read on its thread.

#include "tests/common/ServerOnThread.h"
#include "tests/online/upload/FakeContentServer.h"

class ContentServerThread : public ServerOnThread<FakeContentServer>
{
public:
    // `script` sets the server up before it listens (TLS, a slow line, a stall).
    bool start(const std::function<void(FakeContentServer&)>& script)
    {
        if (!ServerOnThread::start(script))
            return false;
        m_port = read<quint16>([](FakeContentServer& s) { return s.serverPort(); });
        return true;
    }
    quint16 port() const { return m_port; }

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
    quint16 m_port = 0;
};
