#include "main/SecondInstance.h"

#include "core/brand/Brand.h"
#include "main/LaunchArgs.h"
#include "platform/instance/SingleInstance.h"
#include "platform/process/Process.h"
#include "platform/winmsg/WinMsg.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace
{

QString windowClass()
{
    return QString::fromLatin1(winmsg::kQtWindowClass);
}

QString windowTitle()
{
    return brand::current().windowTitle;
}

bool forward(quint64 dwData, const QString& path)
{
    if (!winmsg::findWindow(windowClass(), windowTitle()))
        return false;
    // The running instance stands in another folder: hand it a full path.
    const QString full = QFileInfo(path).absoluteFilePath();
    return winmsg::sendMessage(windowClass(), windowTitle(), winmsg::copyDataMessage(dwData, full));
}

} // namespace

bool SendProjectToRunningInstance(const QString& path)
{
    return forward(winmsg::kCopyDataProject, path);
}

bool PdfFileProcess(const QString& path)
{
    return forward(winmsg::kCopyDataPdf, path);
}

bool EndRunningInstance(const instance::SingleInstance& key, int graceMs)
{
    qint64 pid = winmsg::windowProcessId(windowClass(), windowTitle());
    if (pid <= 0)
        pid = key.holderPid();
    qDebug("EndRunningInstance | pid : %lld", static_cast<long long>(pid));

    winmsg::Message close;
    close.message = winmsg::WM_CLOSE;
    const bool asked = winmsg::postMessage(windowClass(), windowTitle(), close);
    if (pid <= 0)
        return asked && !winmsg::findWindow(windowClass(), windowTitle());
    if (asked && process::waitForExit(pid, graceMs))
        return true;

    // It did not go: end it, but only if it is really ours and this program.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (pid == ::getpid() || !process::isOwnProcess(pid) || process::nameOf(pid) != self) {
        qWarning("EndRunningInstance | process %lld is not this user's %s; left alone",
                 static_cast<long long>(pid), qUtf8Printable(self));
        return false;
    }
    process::terminate(pid, true);
    return process::waitForExit(pid, 2000);
}

int RunSecondInstance(const LaunchArgs& args, const instance::SingleInstance& key,
                      const DuplicateRunQuestion& askLeaveAlone)
{
    if (args.hasOneArgument()) {
        if (args.isProject())
            SendProjectToRunningInstance(args.argumentPath);
        if (!args.pdfPath.isEmpty() && QFile::exists(args.pdfPath)) {
            qDebug("=>call main | PdfFileProcess");
            PdfFileProcess(args.pdfPath);
        }
        return 1;
    }
    if (askLeaveAlone && askLeaveAlone())
        return 0;
    EndRunningInstance(key);
    return 1;
}
