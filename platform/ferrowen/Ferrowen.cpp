/*
 * Runs an update check as a chain of asynchronous steps and keeps its results for a later
 * hand-over. ConnectAddressServer looks up the host, askVersion fetches the version file and then
 * its signature, and the callback is told the outcome. The fetched bytes stay in the object, where
 * ExecuteManager takes them to fill the work folder. InitialParameter has to come before the
 * check, which uses its version and callback, and ExecuteManager has to follow a check that got a
 * version file.
 */
#include "platform/ferrowen/Ferrowen.h"

#include "core/util/HostLookup.h"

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
#include <QTimer>

namespace ferrowen
{

namespace
{

// QSaveFile writes to a temporary file and renames it on commit, so a failed or short write leaves
// an earlier file at this path untouched.
bool writeWhole(const QString& path, const QByteArray& data)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit();
}

} // namespace

QString systemName()
{
    return QStringLiteral("Linux");
}

QString programFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// Missing or non-numeric parts count as 0, so "5.5" equals "5.5.0" and neither is newer. The first
// differing part decides: for "5.10" against "5.9.3" the 5s match, then 10 > 9 gives true.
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

// An empty version compares as 0, so nearly any offer would then count as newer. A null callback
// is allowed: the check runs without reporting.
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

namespace
{

constexpr qint64 kMaxVersionFile = 1024 * 1024;
// As large as Renewel takes a signature.
constexpr qint64 kMaxSignature = 4096;

} // namespace

QNetworkReply* Bridge::get(QNetworkAccessManager* manager, const QString& fileName) const
{
    QNetworkRequest request(QUrl(m_serverUrl + QLatin1Char('/') + fileName));
    // Made at the first request and kept, so the signature's request reuses the version file's
    // configuration.
    if (!m_ssl)
        m_ssl = m_sslSource ? m_sslSource() : QSslConfiguration::defaultConfiguration();
    request.setSslConfiguration(*m_ssl);
    // Cut at what is left of the question's time, silent or trickling.
    const int left = int(qMax<qint64>(1, m_deadline.remainingTime()));
    QNetworkReply* reply = manager->get(request);
    // With the reply as context the timer dies with it. Aborting makes the reply finish with an
    // error, so a timeout takes the same path as any other failed download.
    QTimer::singleShot(left, reply, &QNetworkReply::abort);
    return reply;
}

void Bridge::ConnectAddressServer(const QString& url)
{
    m_serverUrl = url;
    while (m_serverUrl.endsWith(QLatin1Char('/')))
        m_serverUrl.chop(1);
    // Results of an earlier check are dropped first; otherwise, if this one fails, ExecuteManager
    // could hand over the old file.
    m_versionFile.clear();
    m_versionSignature.clear();
    m_newVersion.clear();
    m_deadline = QDeadlineTimer(m_timeoutMs);
    // Offline the server's name is not found: no TLS is set up for that answer.
    util::lookUpHost(QUrl(m_serverUrl), this, m_timeoutMs, [this](bool mayExist) {
        if (mayExist && !m_deadline.hasExpired()) {
            askVersion();
            return;
        }
        qDebug() << (mayExist ? "update bridge | the update server's name was not looked up in time"
                              : "update bridge | the update server's host is not found");
        if (m_callback)
            m_callback(0, 0);
    });
}

void Bridge::askVersion()
{
    auto* manager = new QNetworkAccessManager(this);
    QNetworkReply* reply = get(manager, QStringLiteral("UpdateVersion.inf"));
    connect(reply, &QNetworkReply::finished, this, [this, reply, manager] {
        reply->deleteLater();
        // Captured by value in the signature's handler too. The manager must outlive both
        // downloads, so it is released only when the answer is given.
        auto answer = [this, manager](int available) {
            manager->deleteLater();
            if (m_callback)
                m_callback(available, 0);
        };
        if (reply->error() != QNetworkReply::NoError) {
            qDebug() << "update bridge | the update server gave no version file";
            answer(0);
            return;
        }
        m_versionFile = reply->read(kMaxVersionFile);
        // QSettings reads from a named file, not from memory, so the bytes take a detour through a
        // temporary one. Without the flush it could find the file still empty. If no temporary
        // file opens, the new version stays empty and the answer is 0.
        QTemporaryFile tmp;
        if (tmp.open()) {
            tmp.write(m_versionFile);
            tmp.flush();
            QSettings inf(tmp.fileName(), QSettings::IniFormat);
            m_newVersion = inf.value(QStringLiteral("Update/NewVersion")).toString();
        }
        const int available = isNewerVersion(m_newVersion, m_version) ? 1 : 0;
        // The maker's signature of the version file lies beside it; Renewel
        // trusts the file's delete, run and register lists only with it.
        QNetworkReply* sig = get(manager, QStringLiteral("UpdateVersion.inf.sig"));
        connect(sig, &QNetworkReply::finished, this, [this, sig, answer, available] {
            sig->deleteLater();
            // One byte more than allowed is read so that an oversized signature shows: 4097 bytes
            // are discarded below, while exactly 4096 are kept.
            if (sig->error() == QNetworkReply::NoError)
                m_versionSignature = sig->read(kMaxSignature + 1);
            if (m_versionSignature.size() > kMaxSignature)
                m_versionSignature.clear();
            if (m_versionSignature.isEmpty())
                qDebug() << "update bridge | the version file comes without a signature";
            // A missing signature does not change the answer; it only leaves the stored signature
            // empty.
            answer(available);
        });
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
    const QString infPath = work + QStringLiteral("/UpdateVersion.inf");
    if (!writeWhole(infPath, m_versionFile))
        return false;
    // A signature of an older version file must not stay beside this one.
    const QString sigPath = infPath + QStringLiteral(".sig");
    // Without a signature this fails only if an old one exists and cannot be removed; with one, it
    // fails if the write does.
    if (m_versionSignature.isEmpty() ? (QFile::exists(sigPath) && !QFile::remove(sigPath))
                                     : !writeWhole(sigPath, m_versionSignature))
        return false;
    {
        // The block ends the QSettings object before Renewel is started. The explicit sync writes
        // the file now, so that status() can report a failed write.
        QSettings ini(handoverIniPath(), QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        ini.beginGroup(QStringLiteral("AutoUpdate"));
        // The position sets the key: the server URL becomes ManagerParam1 and the language
        // ManagerParam10. The product fills both 3 and 4, so removing the apparent duplicate would
        // shift every later key.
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
    // Detached, so Renewel keeps running after this program exits. True means only that the
    // process started, not that the update succeeded.
    const bool started = QProcess::startDetached(renewel, {handoverIniPath()});
    qDebug() << "update bridge | Renewel started :" << started;
    return started;
}

} // namespace ferrowen
