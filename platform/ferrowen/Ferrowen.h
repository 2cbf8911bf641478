#pragma once

// The update bridge: it asks the update server for the version file, answers
// through the callback whether a newer version is there, and hands an update
// over to Renewel by writing the hand-over INI and starting Renewel with it.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QSslConfiguration>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace ferrowen
{

using UpdateCallback = void (*)(int bEnableUpdate, int value);

// Dotted version numbers compared part by part as numbers ("5.5.10" > "5.5.9").
bool isNewerVersion(const QString& offered, const QString& installed);

// What the update server and Renewel are told of this installation: the
// system it runs on, and the program's own file name, which Renewel starts
// again after an update.
QString systemName();
QString programFileName();

class Bridge : public QObject
{
public:
    explicit Bridge(QObject* parent = nullptr) : QObject(parent) {}

    bool isLoaded() const { return true; }

    void InitialParameter(const QString& brand, const QString& product, const QString& shortVersion,
                          const QString& os, const QString& version, const QString& appFolder,
                          const QString& exeName, const QString& language, UpdateCallback callback);
    // Fetches "<url>/UpdateVersion.inf" and its signature
    // "UpdateVersion.inf.sig" beside it; the callback gets 1 when the file
    // offers a newer version, else 0 (also when the server cannot be reached,
    // or its host name is not found).
    void ConnectAddressServer(const QString& url);
    int GetUpdateServerCount() const { return m_serverUrl.isEmpty() ? 0 : 1; }
    QString GetUpdateServerURL(int index) const { return index == 0 ? m_serverUrl : QString(); }
    QString GetNewVersion() const { return m_newVersion; }
    // Writes the version file (with its signature, when the server had one)
    // and the hand-over INI into the work folder and
    // starts Renewel beside the program with the INI. False when it could not.
    bool ExecuteManager();

    void setSslConfiguration(const QSslConfiguration& conf) { m_ssl = conf; }
    // Asked at the first request: making a TLS configuration loads the TLS
    // library, which a start that checks for no update never needs.
    void setSslConfigurationSource(std::function<QSslConfiguration()> source)
    {
        m_ssl.reset();
        m_sslSource = std::move(source);
    }
    // The whole question's limit: the name's lookup, the version file and its
    // signature share it.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // Where the update is prepared; by default the user's data folder.
    void setWorkFolder(const QString& folder) { m_workFolder = folder; }
    void setRenewelPath(const QString& path) { m_renewelPath = path; }
    QString workFolder() const;
    QString handoverIniPath() const;

private:
    void askVersion();
    QNetworkReply* get(QNetworkAccessManager* manager, const QString& fileName) const;

    QString m_brand, m_product, m_shortVersion, m_os, m_version, m_appFolder, m_exeName, m_language;
    UpdateCallback m_callback = nullptr;
    QString m_serverUrl;
    QByteArray m_versionFile;
    QByteArray m_versionSignature;
    QString m_newVersion;
    mutable std::optional<QSslConfiguration> m_ssl;
    std::function<QSslConfiguration()> m_sslSource;
    int m_timeoutMs = 15000;
    QDeadlineTimer m_deadline;
    QString m_workFolder;
    QString m_renewelPath;
};

} // namespace ferrowen
