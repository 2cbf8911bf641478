/*
 * Runs the updater in recovery mode when a journal is found, and translates its exit code into an
 * InstallRecovery. The call blocks until the updater ends or time runs out. The caller passes in
 * both paths; installJournalPath supplies the usual one for the journal.
 */
#include "platform/ferrowen/InstallRecovery.h"

#include <QDebug>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ferrowen
{

namespace
{

// Renewel's exit codes for "--recover".
constexpr int kRecoverNothing = 0;
constexpr int kRecoverCleaned = 10;
constexpr int kRecoverRolledBack = 11;
constexpr int kRecoverFailed = 12;
constexpr int kRecoverBusy = 13;

} // namespace

QString installJournalPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Vistrel/Renewel/install.journal");
}

InstallRecovery finishInterruptedInstall(const QString& renewel, const QString& journal, int timeoutMs)
{
    InstallRecovery result;
    if (journal.isEmpty() || !QFileInfo::exists(journal))
        return result;
    qWarning().noquote() << "start | an update install was cut off; its journal :" << journal;
    // Set before anything can fail, so a missing updater, a timeout, a crash or an unknown exit
    // code all report NoUpdater.
    result.kind = InstallRecovery::NoUpdater;
    if (!QFileInfo(renewel).isExecutable()) {
        qWarning().noquote() << "start | the updater to undo it is missing :" << renewel;
        return result;
    }
    QProcess p;
    // Standard output is later read as the list of files, so error output must not mix with it.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(renewel, {QStringLiteral("--recover")});
    if (!p.waitForStarted(10000) || !p.waitForFinished(timeoutMs)) {
        qWarning() << "start | the updater's recovery did not end in time";
        // Killed and then waited for briefly, so the process is normally gone before p is
        // destroyed.
        p.kill();
        p.waitForFinished(2000);
        return result;
    }
    // After a crash the exit code means nothing.
    if (p.exitStatus() != QProcess::NormalExit)
        return result;
    switch (p.exitCode()) {
    case kRecoverNothing:
        result.kind = InstallRecovery::Nothing;
        break;
    case kRecoverCleaned:
        result.kind = InstallRecovery::Cleaned;
        break;
    case kRecoverRolledBack:
        result.kind = InstallRecovery::RolledBack;
        break;
    case kRecoverFailed:
        result.kind = InstallRecovery::NotRestored;
        // One entry per output line, trimmed; blank lines are dropped.
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                result.notRestored << line.trimmed();
        break;
    case kRecoverBusy:
        result.kind = InstallRecovery::Busy;
        break;
    default:
        break;
    }
    qWarning() << "start | the updater's recovery ended :" << p.exitCode();
    return result;
}

} // namespace ferrowen
