#include "pages/view/OffThreadRender.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QThreadPool>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QtConcurrent>

#include <memory>
#include <vector>

namespace offthread
{

namespace
{

// The renders waited for, innermost last (GUI thread only).
struct Waited {
    std::function<void()>* stop;
    QFutureWatcher<bool>* watcher;
};
std::vector<Waited> g_waited;

// Holds the input meant for windows while a render is waited for, and asks
// the render to stop at the first press or close.
class InputHold : public QObject
{
public:
    explicit InputHold(std::function<void()> stopNow) : m_stopNow(std::move(stopNow)) {}

    // Hands what was held to its windows, in its order.
    void release()
    {
        for (auto& held : m_held)
            if (held.first)
                QCoreApplication::postEvent(held.first, held.second.release());
        m_held.clear();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        QEvent* copy = nullptr;
        bool stops = false;
        // A key bound to a shortcut goes to its shortcut instead of a window.
        if (e->type() == QEvent::Shortcut) {
            copy = new QShortcutEvent(*static_cast<QShortcutEvent*>(e));
            m_held.emplace_back(QPointer<QObject>(receiver), std::unique_ptr<QEvent>(copy));
            m_stopNow();
            return true;
        }
        // Input reaches a window first, then the widget under it: held at
        // the window, it is held once.
        if (!receiver->isWindowType())
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            stops = true;
            Q_FALLTHROUGH();
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            copy = new QMouseEvent(*static_cast<QMouseEvent*>(e));
            break;
        case QEvent::KeyPress:
            stops = true;
            Q_FALLTHROUGH();
        case QEvent::KeyRelease:
            copy = new QKeyEvent(*static_cast<QKeyEvent*>(e));
            break;
        case QEvent::Wheel:
            stops = true;
            copy = new QWheelEvent(*static_cast<QWheelEvent*>(e));
            break;
        case QEvent::TouchBegin:
            stops = true;
            Q_FALLTHROUGH();
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            copy = new QTouchEvent(*static_cast<QTouchEvent*>(e));
            break;
        case QEvent::Close:
            // The window stays until the close is handed back.
            stops = true;
            e->ignore();
            copy = new QCloseEvent;
            break;
        default:
            return false;
        }
        m_held.emplace_back(QPointer<QObject>(receiver), std::unique_ptr<QEvent>(copy));
        if (stops)
            m_stopNow();
        return true;
    }

private:
    std::function<void()> m_stopNow;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};

QThreadPool& renderPool()
{
    // Its own thread: the shared pool may be busy with an import's pages.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(2);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

} // namespace

bool waiting()
{
    return !g_waited.empty();
}

void stopWaiting()
{
    const auto waited = g_waited;
    for (const Waited& w : waited)
        (*w.stop)();
}

void finishWaiting()
{
    stopWaiting();
    const auto waited = g_waited;
    for (auto it = waited.rbegin(); it != waited.rend(); ++it)
        it->watcher->waitForFinished();
}

Outcome render(const std::function<bool(const std::atomic<bool>& stopped)>& work, const std::function<void()>& stop)
{
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    if (!QCoreApplication::instance())
        return work(*stopped) ? Outcome::Drawn : Outcome::Failed;
    QFutureWatcher<bool> watcher;
    QTimer again;
    again.setInterval(50);
    QObject::connect(&again, &QTimer::timeout, [&stop] { stop(); });
    auto stopNow = [&] {
        if (stopped->exchange(true))
            return;
        stop();
        again.start();
    };
    std::function<void()> stopFn = stopNow;
    g_waited.push_back({&stopFn, &watcher});
    InputHold hold(stopNow);
    QCoreApplication::instance()->installEventFilter(&hold);
    watcher.setFuture(QtConcurrent::run(&renderPool(), [work, stopped] { return work(*stopped); }));
    // Not a nested exec(): that returns at once once the application has
    // been asked to quit, and the render would then hold the thread.
    while (!watcher.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    watcher.waitForFinished();
    g_waited.pop_back();
    QCoreApplication::instance()->removeEventFilter(&hold);
    again.stop();
    hold.release();
    if (*stopped)
        return Outcome::Stopped;
    return watcher.result() ? Outcome::Drawn : Outcome::Failed;
}

} // namespace offthread
