#pragma once

// Waits in a local event loop for a signal, at most a time. Window-free: the
// callers are the blocking checks that must go on painting meanwhile.

#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace util
{

// Returns when the sender's signal comes or limitMs pass; the caller reads
// what it waited for from the sender.
template <class Sender, class Signal>
void waitForSignal(const Sender* sender, Signal signal, int limitMs,
                   QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    loop.exec(flags);
}

// As above, the limit starting afresh at each of the progress signals.
template <class Sender, class Signal, class Progress, class... More>
void waitForSignal(const Sender* sender, Signal signal, int limitMs, QEventLoop::ProcessEventsFlags flags,
                   const Progress* progress, More... progressSignals)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (progress)
        (QObject::connect(progress, progressSignals, &limit, [&limit, limitMs] { limit.start(limitMs); }),
         ...);
    limit.start(limitMs);
    loop.exec(flags);
}

// Calls step every intervalMs until it answers true; the poll goes then, or
// with its owner.
template <class Step> QTimer* pollUntil(QObject* owner, int intervalMs, Step step)
{
    auto* poll = new QTimer(owner);
    poll->setInterval(intervalMs);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step]() mutable {
        if (step())
            poll->deleteLater();
    });
    poll->start();
    return poll;
}

// Runs fn once, at the sender's next signal, while context lives.
template <class Sender, class Signal, class Fn>
void onceOn(const Sender* sender, Signal signal, const QObject* context, Fn fn)
{
    auto link = std::make_shared<QMetaObject::Connection>();
    *link = QObject::connect(sender, signal, context, [link, fn]() mutable {
        QObject::disconnect(*link);
        fn();
    });
}

} // namespace util
