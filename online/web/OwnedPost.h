#pragma once

// A post with a network manager of its own, which goes once its reply is read.

#include <QNetworkReply>
#include <QNetworkRequest>

class QHttpMultiPart;

namespace online
{

// The form becomes the reply's; the manager is a child of parent until the
// reply has finished.
QNetworkReply* postOwned(QObject* parent, const QNetworkRequest& request, QHttpMultiPart* form);

} // namespace online
