// Process entry: one instance per user and edition; a second start hands its
// argument to the first and ends.

#include "core/brand/Brand.h"
#include "core/log/Log.h"
#include "core/util/RasterWindows.h"
#include "core/widgets/FileChooser.h"
#include "documents/PdfLibraryBinding.h"
#include "main/DuplicateRunQuestion.h"
#include "main/LaunchArgs.h"
#include "main/SecondInstance.h"
#include "main/SingleApplication.h"
#include "main/StartupRecovery.h"
#include "mainwindow/startup/FirstWindow.h"
#include "platform/crash/CrashHandler.h"
#include "platform/instance/SingleInstance.h"

#include <QDebug>
#include <QFile>

#include <cstdio>

namespace
{

// The first instance: what must be settled before any window, then the
// window and its event loop.
int RunFirstInstance(SingleApplication& app, const LaunchArgs& args)
{
    // Recorded contents open as a board, like a project.
    const bool openProject = args.isProject() || args.isContents();
    // No window of the start composes with OpenGL: none loads it.
    rasterwindows::start();

#ifndef VISTREL_WITHOUT_UPDATER
    // A half-installed update is put right before anything runs on it.
    if (!FinishInterruptedUpdate(LoadStartupTexts()))
        return 0;
#endif

    QString why;
    if (!vlog::ensureWorkFolder(&why)) {
        qWarning().noquote() << "start | work folder :" << why;
        TellFoldersNotWritable(LoadStartupTexts(), vlog::unwritableWorkFolders());
        return 1;
    }
    // Before any window and any login: the work an earlier run could not save.
    const RecoveryChoice recovery =
        OfferUnsavedWork(vlog::workFolderPath(), [](const QString& project, const QDateTime& changed) {
            return AskRecoveryWith(LoadStartupTexts())(project, changed);
        });

    // A crashed run cannot write its settings; its marker stands in for the
    // "LastAppStatus" values it would have stored. It is taken before this
    // run can crash and leave its own; a crash from the window's first moment
    // on is reported.
    const crash::Marker lastCrash = crash::takeMarker(vlog::logFolderPath());
    crash::install(vlog::logFolderPath(), vlog::logFilePath(), vlog::flushForCrash);

    // The PDF libraries load while the window is built; the window binds them.
    PdfLibraryBinding::process().PreloadInBackground();
    const bool updateCheck = args.updateCheckWanted && !openProject;
    FirstWindowStart start;
    start.updateCheck = updateCheck;
    start.openProject = openProject;
    start.argumentPath = args.argumentPath;
    start.pdfPath = args.pdfPath;
    if (lastCrash.present) {
        qDebug("last run crashed | signal : %d | dump : %s", lastCrash.signal,
               qUtf8Printable(lastCrash.dumpName));
        start.lastCrashed = true;
        start.crashNote = QFile::decodeName(lastCrash.note);
    }
    start.recoveryOffered = recovery.offered;
    start.restoreFolder = recovery.restoreFolder;
    start.restoreProject = recovery.restoreProject;
    return RunFirstWindow(app, start);
}

} // namespace

int main(int argc, char* argv[])
{
    // Answered on the terminal before anything needs a display.
    QStringList rawArgs;
    for (int i = 0; i < argc; ++i)
        rawArgs << QString::fromLocal8Bit(argv[i]);
    const cli::Answer answer = LaunchArgs::terminalAnswer(rawArgs);
    if (answer.done)
        return cli::print(answer);

    // No OpenGL context is made at start: the notice window's module sets up
    // the shared one when it is first loaded.
    SingleApplication app(argc, argv);
    g_useLog = true;
    DialogFit::install();

    // Owned by the application object: the key is held until it goes. It is
    // claimed before the log starts, so that a second start leaves the
    // running instance's log in place.
    auto* key = new instance::SingleInstance(brand::current().instanceKey, &app);
    const instance::SingleInstance::Result claimed = key->claim();
    const bool first = claimed == instance::SingleInstance::Result::First;

    if (LaunchArgs::wantsVerbose(rawArgs))
        vlog::setVerboseTerminal(true);
    vlog::startLog(first);
    if (claimed == instance::SingleInstance::Result::Unavailable) {
        TellFoldersNotWritable(LoadStartupTexts(), {instance::SingleInstance::lockFolderPath()});
        return 1;
    }

    const LaunchArgs args = LaunchArgs::parse(QCoreApplication::arguments());
    const QString unusable = args.unusableArgument();
    if (!unusable.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(brand::current().windowTitle.trimmed()),
                     qUtf8Printable(unusable));
    // A running copy is handed even a missing file: its window names it, as
    // this one's board does.
    if (!first)
        return RunSecondInstance(args, *key, AskLeaveRunningInstanceAlone);

    return RunFirstInstance(app, args);
}
