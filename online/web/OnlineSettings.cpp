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
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("Online"));
    auto text = [&ini](const char* key, QString& out) {
        const QString v = ini.value(QLatin1String(key)).toString().trimmed();
        if (!v.isEmpty())
            out = v;
    };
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
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return conf;
}

} // namespace online
