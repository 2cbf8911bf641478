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
    // How long the social login waits for the browser's login to come through.
    int socialLoginTimeoutMs = 10 * 60 * 1000;
    // The content service's two sites, the share pages and the service's
    // access key (never logged).
    QString contentHostSite0 = QStringLiteral("contents.vistrel.example");
    int contentPortSite0 = 443;
    QString contentHostSite1 = QStringLiteral("contents1.vistrel.example");
    int contentPortSite1 = 443;
    QString shareHost = QStringLiteral("share.vistrel.example");
    int sharePort = 443;
    QString contentServiceApiKey = QStringLiteral("tesk19870622mild");
    // The content server's connection: plain TCP unless TLS is asked for.
    bool contentServerTls = false;
    int contentServerConnectTimeoutMs = 30000;
    // How long the content server may take for each answer after the login.
    int contentServerAnswerTimeoutMs = 30000;

    static QString fileBeside(const QString& configFile);
    static OnlineSettings load(const QString& file);

    // https://host[:port]/path on the web-service or the social-login host.
    QUrl serviceUrl(const QString& path) const;
    QUrl socialUrl(const QString& pathAndQuery) const;
    // https on the content service's site 0 or 1; empty for any other site.
    QUrl contentUrl(int site, const QString& path) const;
    QUrl shareUrl(const QString& pathAndQuery) const;
    // The system's authorities plus trustedCaFile; peer verification stays on.
    QSslConfiguration sslConfiguration() const;
};

} // namespace online
