#pragma once
// A test server on a thread of its own: the test's waits sleep without an
// event loop, or its own sends block, and the program under test must be
// answered meanwhile. Every call goes to the server's thread and waits for
// it there.

#include <QMetaObject>
#include <QThread>

#include <functional>
#include <memory>

template <class Server> class ServerOnThread
{
public:
    ServerOnThread() = default;
    ServerOnThread(const ServerOnThread&) = delete;
    ServerOnThread& operator=(const ServerOnThread&) = delete;
    ~ServerOnThread() { stop(); }

    // `setUp` prepares the server before it listens; it then goes to its thread.
    bool start(const std::function<void(Server&)>& setUp = {})
    {
        m_server = std::make_unique<Server>();
        if (setUp)
            setUp(*m_server);
        if (!m_server->start())
            return false;
        m_server->moveToThread(&m_thread);
        m_thread.start();
        return true;
    }
    // `last` runs on the server's thread before the server goes.
    void stop(const std::function<void(Server&)>& last = {})
    {
        if (!m_server)
            return;
        if (last)
            call([&] { last(*m_server); });
        // The server was made here; it goes on its own thread before that ends.
        Server* s = m_server.release();
        QMetaObject::invokeMethod(
            s, [s] { delete s; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    // Reads or changes the server on its thread.
    template <class F> void call(F f)
    {
        if (m_server)
            QMetaObject::invokeMethod(m_server.get(), f, Qt::BlockingQueuedConnection);
    }
    template <class T> T read(const std::function<T(Server&)>& f)
    {
        T out{};
        call([&] { out = f(*m_server); });
        return out;
    }

protected:
    Server& server() { return *m_server; }
    const Server* serverOrNull() const { return m_server.get(); }

private:
    QThread m_thread;
    std::unique_ptr<Server> m_server;
};
