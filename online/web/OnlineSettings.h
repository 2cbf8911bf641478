#pragma once

// Where the web services are and how long their requests may take. Read from
// "Online.ini" beside "Config.ini", group [Online]; a missing key keeps its
// default. Only the program reads this file, it never writes it.

#include <QSslConfiguration>
#include <QString>
#include <QUrl>

namespace online
{

struct OnlineSettings {
    QString webServiceHost = QStringLiteral("www.vistrel.example");
    int webServicePort = 443;
    QString socialLoginHost = QStringLiteral("www.vistrel.example");
    int socialLoginPort = 443;
    QString updateServerUrl = QStringLiteral("https://update.vistrel.example/vistrel");
    // A PEM file of certificate authorities trusted besides the system's.
    QString trustedCaFile;
    int requestTimeoutMs = 30000;
    int onlineCheckTimeoutMs = 5000;
    int usageReportTimeoutMs = 5000;

    static QString fileBeside(const QString& configFile);
    static OnlineSettings load(const QString& file);

    // https://host[:port]/path on the web-service or the social-login host.
    QUrl serviceUrl(const QString& path) const;
    QUrl socialUrl(const QString& pathAndQuery) const;
    // The system's authorities plus trustedCaFile; peer verification stays on.
    QSslConfiguration sslConfiguration() const;
};

} // namespace online
