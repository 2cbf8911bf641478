#include "online/web/WebService.h"

#include "core/util/SignalWait.h"
#include "online/web/OnlineSettings.h"
#include "online/web/OwnedPost.h"
#include "online/web/WebForm.h"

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
    QNetworkAccessManager manager;
    QNetworkRequest request(settings.serviceUrl(QString()));
    request.setSslConfiguration(settings.sslConfiguration());
    request.setTransferTimeout(settings.onlineCheckTimeoutMs);
    QNetworkReply* reply = manager.get(request);
    if (!reply->isFinished())
        util::waitForSignal(reply, &QNetworkReply::finished, settings.onlineCheckTimeoutMs);
    const bool online = reply->isFinished() && reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > 0;
    if (!reply->isFinished())
        reply->abort();
    delete reply;
    qDebug() << "IsOnline :" << online;
    return online;
}

} // namespace online
