#pragma once

// Whether a request's host name may exist, asked before a TLS request. When
// the name is known not to exist (offline, or no such name) the request would
// fail anyway, and answering without it spares loading the TLS library and
// its certificates (several MB, and time at start). A proxy resolves names
// itself, and a lookup that gives no answer in time decides nothing.

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkProxy>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace util
{

inline bool goesThroughProxy(const QUrl& url)
{
    for (const QNetworkProxy& proxy : QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url)))
        if (proxy.type() != QNetworkProxy::NoProxy)
            return true;
    return false;
}

// `answer(mayExist)` runs once on the context's thread, within `limitMs`;
// not at all when the context goes first.
inline void lookUpHost(const QUrl& url, QObject* context, int limitMs, std::function<void(bool)> answer)
{
    if (goesThroughProxy(url) || url.host().isEmpty()) {
        QTimer::singleShot(0, context, [answer] { answer(true); });
        return;
    }
    auto once = std::make_shared<std::function<void(bool)>>(std::move(answer));
    auto give = [once](bool mayExist) {
        if (!*once)
            return;
        const std::function<void(bool)> f = std::move(*once);
        *once = nullptr;
        f(mayExist);
    };
    const int id = QHostInfo::lookupHost(url.host(), context, [give](const QHostInfo& info) {
        give(info.error() != QHostInfo::HostNotFound);
    });
    QTimer::singleShot(limitMs, context, [give, id] {
        QHostInfo::abortHostLookup(id);
        give(true);
    });
}

// Blocking form, for the checks that wait anyway: at most until `deadline`.
inline bool hostMayExist(const QUrl& url, const QDeadlineTimer& deadline)
{
    QEventLoop loop;
    bool answered = false;
    bool mayExist = true;
    lookUpHost(url, &loop, int(qMax<qint64>(0, deadline.remainingTime())), [&](bool may) {
        mayExist = may;
        answered = true;
        loop.quit();
    });
    if (!answered)
        loop.exec();
    return mayExist;
}

} // namespace util
