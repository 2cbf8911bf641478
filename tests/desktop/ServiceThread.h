#pragma once
// The stand-in web service for desktop tests, on a thread of its own: the
// test's own waits (DesktopSession::waitUntil) sleep without an event loop,
// and the program must be answered meanwhile.

#include "tests/common/ServerOnThread.h"
#include "tests/online/TestHttpsServer.h"

#include <QSettings>

class ServiceThread : public ServerOnThread<TestHttpsServer>
{
public:
    ~ServiceThread() { stop(); }

    // The service goes away: nothing listens on its port any more.
    void stop()
    {
        ServerOnThread::stop([](TestHttpsServer& s) { s.close(); });
    }

    // The test authority's folder: ca.pem, and server.pem with server.key for
    // "localhost" and 127.0.0.1, which other stand-ins may present too.
    QString certificateFolder() const { return serverOrNull() ? serverOrNull()->folder() : QString(); }

    void writeOnlineSettings(const QString& file, int requestTimeoutMs = 10000)
    {
        call([&] { server().writeOnlineSettings(file); });
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Online/RequestTimeoutMs"), requestTimeoutMs);
        ini.sync();
    }
    void answer(const QString& path, const QByteArray& body)
    {
        call([&] { server().answer(path, body); });
    }
    void script(const QString& path, const QVector<ScriptedReply>& replies)
    {
        call([&] { server().script(path, replies); });
    }
    QVector<RecordedRequest> requests(const QString& path)
    {
        QVector<RecordedRequest> out;
        call([&] { out = server().requests(path); });
        return out;
    }
    int count(const QString& path) { return requests(path).size(); }
};
