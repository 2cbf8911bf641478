/*
 * Reads settings through one shared QSettings object and falls back to built-in values where an
 * entry is empty or unusable. The getters look values up at each call and keep no copies.
 */
#include "updater/UpdaterConfig.h"

#include "updater/UpdateTexts.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace renewel::config
{

namespace
{

const char kDefaultKey[] = ":/Keys/UpdatePublicKey.pem";
const char kDefaultHost[] = "www.vistrel.example";
constexpr int kDefaultExitTimeoutS = 30;

QString configBase()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QSettings& settings()
{
    // Created at first use and kept for the whole process, so the file's location is fixed from
    // then on.
    static QSettings s(configBase() + QStringLiteral("/Vistrel/Renewel.ini"), QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    return s;
}

QString value(const char* key)
{
    // A missing key also comes back as an empty string, so callers test only for that.
    return settings().value(QStringLiteral("Renewel/") + QLatin1String(key)).toString().trimmed();
}

} // namespace

QByteArray updatePublicKey()
{
    // The default key is itself a resource, so registration must come before the file is opened.
    initUpdaterResources();
    QString path = value("UpdatePublicKeyFile");
    if (path.isEmpty())
        path = QString::fromLatin1(kDefaultKey);
    QFile f(path);
    // A configured file that cannot be opened gives an empty result, not the default key.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(64 * 1024);
}

QString webServiceHost()
{
    const QString host = value("WebServiceHost");
    return host.isEmpty() ? QString::fromLatin1(kDefaultHost) : host;
}

QString updateHistoryUrl()
{
    return QStringLiteral("https://") + webServiceHost() + QStringLiteral("/theme/basic/update.php");
}

int mainProgramExitTimeoutMs()
{
    bool ok = false;
    const int s = value("MainProgramExitTimeout").toInt(&ok);
    // Missing, non-numeric and negative values become 30 s, that is 30000 ms; 0 is accepted and
    // means no waiting.
    return (ok && s >= 0 ? s : kDefaultExitTimeoutS) * 1000;
}

QString journalPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base + QStringLiteral("/Vistrel/Renewel/install.journal");
}

} // namespace renewel::config
