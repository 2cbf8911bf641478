/*
 * Posts a multipart form through a network manager made for that one request.
 */
#include "online/web/OwnedPost.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>

QNetworkReply* online::postOwned(QObject* parent, const QNetworkRequest& request, QHttpMultiPart* form)
{
    auto* manager = new QNetworkAccessManager(parent);
    QNetworkReply* reply = manager->post(request, form);
    // post() leaves the form's ownership alone, and the form must last as long as the sending
    // does.
    form->setParent(reply);
    // Deletion is deferred, so slots of this same signal can still read the reply, a child of the
    // manager.
    QObject::connect(reply, &QNetworkReply::finished, manager, &QObject::deleteLater);
    return reply;
}
