#include "online/web/WebService.h"

#include "core/util/SignalWait.h"
#include "online/web/OnlineSettings.h"
#include "online/web/OwnedPost.h"
#include "online/web/WebForm.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QEventLoop>
#include <QHostInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace online
{

namespace
{

// False only when the service's host name is known not to exist (offline, or
// no such name): the check then answers without setting up TLS, whose library
// and certificates cost a start several megabytes and some time. A proxy
// resolves names itself, and a lookup without answer in time decides nothing.
bool hostMayExist(const QUrl& url, const QDeadlineTimer& deadline)
{
    for (const QNetworkProxy& proxy : QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url)))
        if (proxy.type() != QNetworkProxy::NoProxy)
            return true;
    QEventLoop loop;
    bool answered = false;
    QHostInfo found;
    const int id = QHostInfo::lookupHost(url.host(), &loop, [&](const QHostInfo& info) {
        found = info;
        answered = true;
        loop.quit();
    });
    if (!answered) {
        QTimer::singleShot(int(deadline.remainingTime()), &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!answered) {
        QHostInfo::abortHostLookup(id);
        return true;
    }
    return found.error() != QHostInfo::HostNotFound;
}

} // namespace

QNetworkReply* postForm(QObject* owner, const WebForm& form, const OnlineSettings& settings)
{
    QHttpMultiPart* multi = form.build();
    if (!multi) {
        qWarning() << "PostWebForm | a file of the form cannot be read:" << form.path();
        return nullptr;
    }
    QNetworkRequest request(settings.serviceUrl(form.path()));
    request.setSslConfiguration(settings.sslConfiguration());
    request.setTransferTimeout(settings.requestTimeoutMs);
    return postOwned(owner, request, multi);
}

bool serviceReachable(const OnlineSettings& settings)
{
    const QDeadlineTimer deadline(settings.onlineCheckTimeoutMs);
    const QUrl url = settings.serviceUrl(QString());
    if (!hostMayExist(url, deadline)) {
        qDebug() << "IsOnline : false (the service's host is not found)";
        return false;
    }
    const int left = int(qMax<qint64>(1, deadline.remainingTime()));
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setSslConfiguration(settings.sslConfiguration());
    request.setTransferTimeout(left);
    QNetworkReply* reply = manager.get(request);
    if (!reply->isFinished())
        util::waitForSignal(reply, &QNetworkReply::finished, left);
    const bool online = reply->isFinished() && reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > 0;
    if (!reply->isFinished())
        reply->abort();
    delete reply;
    qDebug() << "IsOnline :" << online;
    return online;
}

} // namespace online
