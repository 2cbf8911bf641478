#pragma once

#include <QMetaEnum>
#include <QNetworkReply>

namespace online
{

// The name of a network error, as the log shows it.
inline QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

} // namespace online
