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

int g_depth = 0;
// The stops of the renders waited for, innermost last (GUI thread only).
std::vector<std::function<void()>*> g_stops;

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
    return g_depth > 0;
}

void stopWaiting()
{
    const auto stops = g_stops;
    for (std::function<void()>* stop : stops)
        (*stop)();
}

bool render(const std::function<bool(const std::atomic<bool>& stopped)>& work, const std::function<void()>& stop)
{
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    if (!QCoreApplication::instance())
        return work(*stopped);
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
    g_stops.push_back(&stopFn);
    InputHold hold(stopNow);
    QCoreApplication::instance()->installEventFilter(&hold);
    ++g_depth;
    watcher.setFuture(QtConcurrent::run(&renderPool(), [work, stopped] { return work(*stopped); }));
    // Not a nested exec(): that returns at once once the application has
    // been asked to quit, and the render would then hold the thread.
    while (!watcher.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    watcher.waitForFinished();
    --g_depth;
    g_stops.pop_back();
    QCoreApplication::instance()->removeEventFilter(&hold);
    again.stop();
    hold.release();
    return watcher.result() && !*stopped;
}

} // namespace offthread
