/*
 * Sends forms to the web service and tests whether it can be reached, both with the address and
 * TLS setup from the settings. postForm hands its reply to the caller unfinished, while
 * serviceReachable blocks and cleans up its own request.
 */
#include "online/web/WebService.h"

#include "core/util/HostLookup.h"
#include "core/util/SignalWait.h"
#include "online/web/OnlineSettings.h"
#include "online/web/OwnedPost.h"
#include "online/web/WebForm.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace online
{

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
    // The host lookup and the request share this one deadline, so a slow lookup leaves the request
    // less time.
    const QDeadlineTimer deadline(settings.onlineCheckTimeoutMs);
    const QUrl url = settings.serviceUrl(QString());
    if (!util::hostMayExist(url, deadline)) {
        qDebug() << "IsOnline : false (the service's host is not found)";
        return false;
    }
    // At least 1 ms, because Qt takes a transfer timeout of 0 as no timeout.
    const int left = int(qMax<qint64>(1, deadline.remainingTime()));
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setSslConfiguration(settings.sslConfiguration());
    request.setTransferTimeout(left);
    QNetworkReply* reply = manager.get(request);
    // A reply that is already finished would not emit the signal again, so waiting for it would
    // use up the whole time left.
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
