#include "main/SecondInstance.h"

#include "core/brand/Brand.h"
#include "core/language/LanguageTexts.h"
#include "main/LaunchArgs.h"
#include "platform/instance/SingleInstance.h"
#include "platform/process/Process.h"
#include "platform/winmsg/WinMsg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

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

    // Asked as its user would: it closes as by its own close button and
    // says whether it has unsaved changes, which its save question covers.
    winmsg::Message close;
    close.message = winmsg::WM_CLOSE;
    close.wParam = winmsg::kCloseAsUser;
    qint64 unsaved = 0;
    const bool answered = winmsg::sendMessage(windowClass(), windowTitle(), close, 5000, &unsaved);
    if (answered && unsaved != 0) {
        qDebug("EndRunningInstance | it has unsaved changes: its own save question decides");
        return false;
    }
    if (!answered) {
        // No answer (a window still being built, or a hung one): the
        // outside close keeps unsaved work for the next start's recovery.
        winmsg::Message outside;
        outside.message = winmsg::WM_CLOSE;
        winmsg::postMessage(windowClass(), windowTitle(), outside);
    }
    if (pid <= 0)
        return !winmsg::findWindow(windowClass(), windowTitle());
    if (process::waitForExit(pid, graceMs))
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

DuplicateRunTexts LoadDuplicateRunTexts(const QString& configFile, const QString& languageFolder)
{
    int language = -1;
    if (QFileInfo(configFile).isFile()) {
        const QSettings config(configFile, QSettings::IniFormat);
        bool ok = false;
        const int stored = config.value(QStringLiteral("Normal/language")).toInt(&ok);
        if (ok && stored >= 0 && stored <= 25)
            language = stored;
    }
    LanguageTexts texts;
    texts.loadLanguage(language, QDir(languageFolder).path() + QLatin1Char('/'));
    DuplicateRunTexts t;
    t.title = brand::current().windowTitle.trimmed();
    t.text = texts.text(LangGroup::Messages, 144);
    t.leave = texts.text(LangGroup::Messages, 145);
    t.end = texts.text(LangGroup::Messages, 146);
    return t;
}

int RunSecondInstance(const LaunchArgs& args, const instance::SingleInstance& key,
                      const DuplicateRunQuestion& askLeaveAlone)
{
    const QString product = brand::current().windowTitle.trimmed();
    if (args.hasOneArgument()) {
        const QString& path = args.argumentPath;
        bool handed = false;
        if (args.isProject() || args.isContents()) {
            handed = SendProjectToRunningInstance(path);
        } else if (args.updateCheckWanted &&
                   QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
            // A missing PDF too: the running copy says it is not there.
            qDebug("=>call main | PdfFileProcess");
            handed = PdfFileProcess(path);
        }
        if (handed) {
            std::fprintf(stdout, "%s runs already: the running copy was handed %s\n", qUtf8Printable(product),
                         qUtf8Printable(path));
            return 0;
        }
        std::fprintf(stderr, "%s runs already; nothing was handed to it\n", qUtf8Printable(product));
        return 1;
    }
    if (askLeaveAlone && askLeaveAlone())
        return 0;
    EndRunningInstance(key);
    return 1;
}
