// The first instance's window, from its building to the end of the event loop.

#include "mainwindow/startup/FirstWindow.h"

#include "main/SingleApplication.h"
#include "mainwindow/Note_MainDialog.h"
#include "mainwindow/wiring/LateWireOnline.h"
#include "platform/crash/CrashHandler.h"
#include "storage/ProjectFlow.h"

#include <QDebug>
#include <QFile>
#include <QPixmapCache>

namespace
{

int runWindow(SingleApplication& app, const FirstWindowStart& start)
{
    Note_MainDialog w(nullptr, start.updateCheck);
    g_pMainDialog = &w;
    // The panels are built: the pictures cached for their building are
    // held by the panels that use them, or not needed again.
    QPixmapCache::clear();

    if (start.lastCrashed)
        w.Settings().setLastStatus(true, start.crashNote);
    // The offer before the window stands for the reopening question of the
    // next login.
    if (start.recoveryOffered)
        w.Settings().setLastStatus(w.Config().LastIsCrash, QString());

    w.ChangeNaviPosition();
    w.setAttribute(Qt::WA_AcceptTouchEvents);
    w.Send_Drive();

    // The program's end, the session's end and the pen's proximity.
    wiring::wire(w, &app, wiring::kApplicationRows);

    if (!start.restoreFolder.isEmpty()) {
        if (start.openProject)
            qWarning() << "start | unsaved work restored, not opened :" << start.argumentPath;
        w.ProjectRoads().restoreWork(start.restoreFolder, start.restoreProject);
    } else if (start.openProject) {
        crash::setRecoveryNote(QFile::encodeName(start.argumentPath));
        w.OpenQDSFile(start.argumentPath);
    }

    if (!start.pdfPath.isEmpty() && QFile::exists(start.pdfPath)) {
        qDebug("call - Pdf File Drop over icon");
        w.Form().dropPdf(start.pdfPath);
        w.StartPdfDropTimer();
    }

    return app.exec();
}

} // namespace

int RunFirstWindow(SingleApplication& app, const FirstWindowStart& start)
{
    const int result = runWindow(app, start);
    // Cleared once the window is gone.
    g_pMainDialog = nullptr;
    return result;
}
