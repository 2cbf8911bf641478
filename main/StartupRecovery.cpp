/*
 * Settles what earlier runs left behind while only the application object exists, speaking through
 * modal boxes that hold up the start until they are answered. The start takes it in order: the
 * interrupted install first, then the message for unwritable folders if it must end there, then
 * the unsaved work. The functions share no state; texts come in and the outcome leaves as a return
 * value. OfferUnsavedWork goes twice over one list of ended runs, asking in the first pass and
 * clearing leftovers in the second, once the choice is known.
 */
#include "main/StartupRecovery.h"

#include "core/brand/Brand.h"
#include "core/log/Log.h"
#include "core/log/WorkFolders.h"
#include "core/settings/ConfigDefaults.h"
#include "core/settings/ConfigFile.h"
#include "platform/crash/CrashHandler.h"
#include "platform/ferrowen/InstallRecovery.h"
#include "recording/restore/RecordingRestore.h"
#include "storage/WorkAutosave.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include <cstdio>

namespace
{

// Dresses the box without showing it; the caller runs exec afterwards. The flags replace the
// default ones, so the title bar has no close button.
void showBox(QMessageBox& box)
{
    box.setIconPixmap(QPixmap(QStringLiteral(":/Logo/Logo64")));
    box.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
}

// An ended run's folder goes once nothing in it is worth keeping: no
// recording to restore, no work to offer.
bool holdsNothingKept(const QString& folder)
{
    if (!restore::leftoverFiles(folder).isEmpty() || !autosave::folderIn(folder).isEmpty())
        return false;
    // A subfolder still there, hidden or not, holds the folder back, such as a crash backup the
    // clearing was told to keep. Loose files that are not recordings do not count.
    const QStringList dirs = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    return dirs.isEmpty();
}

} // namespace

LanguageTexts LoadStartupTexts()
{
    ConfigInfo settings;
    LoadConfigInfo(settings, ConfigEnvironment::current(), brand::settingsFilePath(), false, false);
    LanguageTexts texts;
    int language = settings.language;
    texts.loadLanguage(language);
    return texts;
}

void TellFoldersNotWritable(const LanguageTexts& texts, const QStringList& folders)
{
    QStringList shown;
    for (const QString& f : folders)
        shown << QDir::toNativeSeparators(f);
    const QString message = texts.text(LangGroup::Messages, 274).arg(shown.join(QLatin1Char('\n')));
    qWarning().noquote() << "start | folders not writable :" << message;
    QMessageBox box(QMessageBox::Critical, texts.text(LangGroup::Messages, 275), message, QMessageBox::Ok);
    showBox(box);
    box.exec();
}

bool FinishInterruptedUpdate(const LanguageTexts& texts)
{
    using ferrowen::InstallRecovery;
    const QString renewel =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("Renewel"));
    const InstallRecovery r =
        ferrowen::finishInterruptedInstall(renewel, ferrowen::installJournalPath(), 300000);
    QString message;
    QMessageBox::Icon icon = QMessageBox::Information;
    // The two silent cases return at once. The other kinds go on to the box, and Busy alone makes
    // the result false: after RolledBack, NotRestored or NoUpdater the start continues.
    switch (r.kind) {
    case InstallRecovery::Nothing:
    case InstallRecovery::Cleaned: // nothing of the program had changed yet
        return true;
    case InstallRecovery::RolledBack:
        message = texts.text(LangGroup::Messages, 292);
        break;
    case InstallRecovery::NotRestored:
        icon = QMessageBox::Warning;
        message = texts.text(LangGroup::Messages, 293).arg(r.notRestored.join(QLatin1Char('\n')));
        break;
    case InstallRecovery::NoUpdater:
        icon = QMessageBox::Warning;
        message = texts.text(LangGroup::Messages, 295).arg(QDir::toNativeSeparators(renewel));
        break;
    case InstallRecovery::Busy:
        message = texts.text(LangGroup::Messages, 294);
        break;
    }
    qWarning().noquote() << "start | interrupted update :" << message;
    QMessageBox box(icon, texts.text(LangGroup::Messages, 291), message, QMessageBox::Ok);
    showBox(box);
    box.exec();
    return r.kind != InstallRecovery::Busy;
}

RecoveryQuestion AskRecoveryWith(const LanguageTexts& texts)
{
    // texts is captured by value, because the returned function may be called after the caller's
    // object is gone.
    return [texts](const QString& project, const QDateTime& changed) {
        const QString name =
            project.isEmpty() ? texts.text(LangGroup::Messages, 273) : QDir::toNativeSeparators(project);
        const QString when = changed.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // Both values go in through one arg call, so a project path that itself contains %2 is not
        // filled with the time.
        QMessageBox box(QMessageBox::Question, texts.text(LangGroup::Messages, 270),
                        texts.text(LangGroup::Messages, 272).arg(name, when), QMessageBox::NoButton);
        showBox(box);
        QPushButton* yes = box.addButton(texts.text(LangGroup::Common, 5), QMessageBox::YesRole);
        box.addButton(texts.text(LangGroup::Common, 3), QMessageBox::NoRole);
        // Enter takes Yes. Any other button counts as No, and OfferUnsavedWork then removes that
        // work.
        box.setDefaultButton(yes);
        box.exec();
        return box.clickedButton() == yes;
    };
}

RecoveryChoice OfferUnsavedWork(const QString& ownWorkFolder, const RecoveryQuestion& ask)
{
    RecoveryChoice choice;
    const QString own = QDir::cleanPath(ownWorkFolder);
    // This run's own folder first: its work is the one the user last saw.
    const auto ended = workfolders::endedRunFolders(own);
    for (const auto& lock : ended) {
        // One Yes ends the asking. With three ended runs, No to the first and Yes to the second,
        // the third is not asked about and its work stays for a later start.
        if (!choice.restoreFolder.isEmpty())
            break;
        const QString folder = autosave::folderIn(lock->folder());
        autosave::Info info;
        // Work whose info cannot be read is passed over without a question; the second pass keeps
        // its folder.
        if (folder.isEmpty() || !autosave::readInfo(folder, &info))
            continue;
        choice.offered = true;
        qDebug() << "start | unsaved work found :" << folder << info.project << info.changed;
        if (!ask(info.project, info.changed)) {
            qDebug() << "start | unsaved work declined, removed :" << autosave::discard(lock->folder());
            continue;
        }
        choice.restoreProject = info.project;
        choice.restoreFolder = folder;
        // Work of another ended run moves into this run's folder, which is
        // known to have none now.
        const QString moved = own + QLatin1Char('/') + QLatin1String(autosave::kFolderName);
        // When the rename fails, restoreFolder still names the old place, and the second pass
        // keeps the work there.
        if (lock->folder() != own && QDir().rename(folder, moved))
            choice.restoreFolder = moved;
    }

    for (const auto& lock : ended) {
        const QString folder = lock->folder();
        QStringList keep = {QLatin1String(crash::kBackupFolderName)};
        // Work not offered yet, or being restored, is left for its turn.
        const QString work = autosave::folderIn(folder);
        if (!work.isEmpty())
            keep << QFileInfo(work).fileName();
        const QStringList removed = workfolders::removeSubfolders(folder, keep);
        if (!removed.isEmpty())
            qDebug() << "start | folders of ended runs removed :" << folder << removed;
        // This run's own folder is in use and stays even when empty. For another run's, the lock
        // is let go before its folder is removed.
        if (folder != own && holdsNothingKept(folder)) {
            lock->release();
            qDebug() << "start | ended run's folder removed :" << folder
                     << vlog::removeFolderNoFollow(folder);
        }
    }
    return choice;
}
