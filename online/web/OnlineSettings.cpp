/*
 * Reads the online settings from an INI file and turns them into request URLs and a TLS
 * configuration. load() starts from the struct's defaults and overwrites a member only with a
 * value that passes its check, so a missing or rejected key leaves the default standing. The URL
 * methods then hand a host and port pair from that result to one helper, which keeps the rules for
 * scheme and port in one place.
 */
#include "online/web/OnlineSettings.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>
#include <QSslCertificate>

namespace online
{

namespace
{

QUrl httpsUrl(const QString& host, int port, const QString& pathAndQuery)
{
    QString text = QStringLiteral("https://") + host;
    if (port != 443)
        text += QLatin1Char(':') + QString::number(port);
    return QUrl(text + pathAndQuery, QUrl::TolerantMode);
}

} // namespace

QString OnlineSettings::fileBeside(const QString& configFile)
{
    return QFileInfo(configFile).absolutePath() + QStringLiteral("/Online.ini");
}

OnlineSettings OnlineSettings::load(const QString& file)
{
    OnlineSettings s;
    if (!QFileInfo::exists(file))
        return s;
    QSettings ini(file, QSettings::IniFormat);
    // The codec has to be set before the first value is read.
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("Online"));
    // A blank value counts as missing, so an empty key cannot clear a default.
    auto text = [&ini](const char* key, QString& out) {
        const QString v = ini.value(QLatin1String(key)).toString().trimmed();
        if (!v.isEmpty())
            out = v;
    };
    // A number outside its range is dropped, not clamped: WebServicePort=70000 leaves 443 in
    // place, and so does text that is no number.
    auto number = [&ini](const char* key, int& out, int min, int max) {
        bool ok = false;
        const int v = ini.value(QLatin1String(key)).toInt(&ok);
        if (ok && v >= min && v <= max)
            out = v;
    };
    text("WebServiceHost", s.webServiceHost);
    number("WebServicePort", s.webServicePort, 1, 65535);
    text("SocialLoginHost", s.socialLoginHost);
    number("SocialLoginPort", s.socialLoginPort, 1, 65535);
    text("UpdateServerUrl", s.updateServerUrl);
    text("TrustedCaFile", s.trustedCaFile);
    number("RequestTimeoutMs", s.requestTimeoutMs, 100, 600000);
    number("OnlineCheckTimeoutMs", s.onlineCheckTimeoutMs, 100, 600000);
    number("UsageReportTimeoutMs", s.usageReportTimeoutMs, 100, 600000);
    number("SocialLoginTimeoutMs", s.socialLoginTimeoutMs, 100, 3600000);
    text("ContentHostSite0", s.contentHostSite0);
    number("ContentPortSite0", s.contentPortSite0, 1, 65535);
    text("ContentHostSite1", s.contentHostSite1);
    number("ContentPortSite1", s.contentPortSite1, 1, 65535);
    text("ShareHost", s.shareHost);
    number("SharePort", s.sharePort, 1, 65535);
    text("ContentServiceApiKey", s.contentServiceApiKey);
    // number() writes to an int, so the switch goes through one. It starts from the present value,
    // which therefore survives a missing key, a 2 or the word "true".
    int tls = s.contentServerTls ? 1 : 0;
    number("ContentServerTls", tls, 0, 1);
    s.contentServerTls = tls != 0;
    number("ContentServerConnectTimeoutMs", s.contentServerConnectTimeoutMs, 100, 600000);
    number("ContentServerAnswerTimeoutMs", s.contentServerAnswerTimeoutMs, 100, 600000);
    return s;
}

QUrl OnlineSettings::serviceUrl(const QString& path) const
{
    return httpsUrl(webServiceHost, webServicePort, path);
}

QUrl OnlineSettings::socialUrl(const QString& pathAndQuery) const
{
    return httpsUrl(socialLoginHost, socialLoginPort, pathAndQuery);
}

QUrl OnlineSettings::contentUrl(int site, const QString& path) const
{
    if (site == 0)
        return httpsUrl(contentHostSite0, contentPortSite0, path);
    if (site == 1)
        return httpsUrl(contentHostSite1, contentPortSite1, path);
    return QUrl();
}

QUrl OnlineSettings::shareUrl(const QString& pathAndQuery) const
{
    return httpsUrl(shareHost, sharePort, pathAndQuery);
}

QSslConfiguration OnlineSettings::sslConfiguration() const
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    if (!trustedCaFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(trustedCaFile, QSsl::Pem);
        if (extra.isEmpty())
            qWarning() << "Online | no certificate in the trusted authority file";
        else
            conf.setCaCertificates(conf.caCertificates() + extra);
    }
    // Set outright, so the result does not depend on the mode of the default configuration.
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return conf;
}

} // namespace online
