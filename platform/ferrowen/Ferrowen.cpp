#include "platform/ferrowen/Ferrowen.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace ferrowen
{

QString systemName()
{
    return QStringLiteral("Linux");
}

QString programFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

bool isNewerVersion(const QString& offered, const QString& installed)
{
    const QStringList a = offered.trimmed().split(QLatin1Char('.'));
    const QStringList b = installed.trimmed().split(QLatin1Char('.'));
    if (offered.trimmed().isEmpty())
        return false;
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const int x = a.value(i).toInt(), y = b.value(i).toInt();
        if (x != y)
            return x > y;
    }
    return false;
}

void Bridge::InitialParameter(const QString& brand, const QString& product, const QString& shortVersion,
                              const QString& os, const QString& version, const QString& appFolder,
                              const QString& exeName, const QString& language, UpdateCallback callback)
{
    m_brand = brand;
    m_product = product;
    m_shortVersion = shortVersion;
    m_os = os;
    m_version = version;
    m_appFolder = appFolder;
    m_exeName = exeName;
    m_language = language;
    m_callback = callback;
}

void Bridge::ConnectAddressServer(const QString& url)
{
    m_serverUrl = url;
    while (m_serverUrl.endsWith(QLatin1Char('/')))
        m_serverUrl.chop(1);
    auto* manager = new QNetworkAccessManager(this);
    QNetworkRequest request(QUrl(m_serverUrl + QStringLiteral("/UpdateVersion.inf")));
    request.setSslConfiguration(m_ssl);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = manager->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, manager] {
        int available = 0;
        if (reply->error() == QNetworkReply::NoError) {
            m_versionFile = reply->read(1024 * 1024);
            QTemporaryFile tmp;
            if (tmp.open()) {
                tmp.write(m_versionFile);
                tmp.flush();
                QSettings inf(tmp.fileName(), QSettings::IniFormat);
                m_newVersion = inf.value(QStringLiteral("Update/NewVersion")).toString();
            }
            available = isNewerVersion(m_newVersion, m_version) ? 1 : 0;
        } else {
            qDebug() << "update bridge | the update server gave no version file";
        }
        reply->deleteLater();
        manager->deleteLater();
        if (m_callback)
            m_callback(available, 0);
    });
}

QString Bridge::workFolder() const
{
    if (!m_workFolder.isEmpty())
        return m_workFolder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Vistrel/Update");
}

QString Bridge::handoverIniPath() const
{
    return workFolder() + QStringLiteral("/AutoUpdate.ini");
}

bool Bridge::ExecuteManager()
{
    const QString work = workFolder();
    if (m_versionFile.isEmpty() || !QDir().mkpath(work)) {
        qWarning() << "update bridge | nothing to hand over";
        return false;
    }
    QSaveFile inf(work + QStringLiteral("/UpdateVersion.inf"));
    if (!inf.open(QIODevice::WriteOnly) || inf.write(m_versionFile) != m_versionFile.size() || !inf.commit())
        return false;
    {
        QSettings ini(handoverIniPath(), QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        ini.beginGroup(QStringLiteral("AutoUpdate"));
        const QString params[10] = {m_serverUrl, work,      m_product,   m_product, m_brand,
                                    m_os,        m_version, m_appFolder, m_exeName, m_language};
        for (int i = 0; i < 10; ++i)
            ini.setValue(QStringLiteral("ManagerParam%1").arg(i + 1), params[i]);
        ini.endGroup();
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    const QString renewel =
        m_renewelPath.isEmpty()
            ? QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("Renewel"))
            : m_renewelPath;
    const bool started = QProcess::startDetached(renewel, {handoverIniPath()});
    qDebug() << "update bridge | Renewel started :" << started;
    return started;
}

} // namespace ferrowen
