// Renewel: replaces an installation with a newer version. Started with the
// path of the hand-over INI as its only argument.

#include "core/cli/CommandLine.h"
#include "core/cli/Version.h"
#include "updater/AutoUpdateDlg.h"
#include "updater/HandoverIni.h"
#include "updater/Installer.h"
#include "updater/MainProgram.h"
#include "updater/Prompt.h"
#include "updater/SingleApplication.h"
#include "updater/UpdateTexts.h"
#include "updater/UpdaterConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cstdio>

using namespace renewel;

namespace
{

// Exit codes of "--recover"; the main program reads them.
constexpr int kRecoverNothing = 0;
constexpr int kRecoverCleaned = 10;
constexpr int kRecoverRolledBack = 11;
constexpr int kRecoverFailed = 12;
constexpr int kRecoverBusy = 13;

void closeMainProgram(const QString& productName)
{
    mainprogram::requestClose(productName);
}

// The texts of the language the hand-over names, read without touching it.
void peekTexts(const QString& iniPath, UpdateTexts& texts)
{
    HandoverIni ini(iniPath);
    ini.readManagerParams();
    texts.loadLanguage(ini.param(HandoverIni::Language));
}

} // namespace

// "--recover": only the recovery of an install that was cut off, without a
// window, for the main program's start. The exit code says what was done;
// what could not be put back is listed on standard output, one per line.
int recoverOnly(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SingleInstance instance;
    if (!instance.lock())
        return kRecoverBusy;
    QStringList notRestored;
    switch (Installer::recoverInterrupted(config::journalPath(), &notRestored)) {
    case Installer::Recovery::Nothing:
        return kRecoverNothing;
    case Installer::Recovery::Cleaned:
        return kRecoverCleaned;
    case Installer::Recovery::RolledBack:
        return kRecoverRolledBack;
    case Installer::Recovery::Failed:
        break;
    }
    for (const QString& entry : notRestored)
        std::printf("%s\n", entry.toUtf8().constData());
    std::fflush(stdout);
    return kRecoverFailed;
}

// Answered on the terminal before anything needs a display.
int checkCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    cli::Spec spec;
    spec.program = QStringLiteral("Renewel");
    spec.usage = QStringLiteral("Renewel HANDOVER.ini | --recover");
    spec.version = QString::fromLatin1(kConfigProgramVersion);
    spec.flags = QStringList{QStringLiteral("--recover")};
    spec.help =
        QStringLiteral("Installs an update of Vistrel, downloaded and checked, over the installed program.\n"
                       "Vistrel starts it; it is not meant to be started by hand.\n"
                       "\n"
                       "  HANDOVER.ini   the hand-over file Vistrel writes: what to download and where\n"
                       "                 the program is installed\n"
                       "  --recover      only undo an update install that was cut off, without a window;\n"
                       "                 the exit code says what was done\n"
                       "  --help         show this text\n"
                       "  --version      show the version\n");
    cli::Answer answer = cli::answer(spec, arguments);
    if (answer.done)
        return cli::print(answer);
    const QStringList given = cli::positional(arguments);
    const bool recover = arguments.contains(QStringLiteral("--recover"));
    if (recover && !given.isEmpty())
        return cli::print(cli::usageError(spec, QStringLiteral("--recover takes no hand-over file")));
    if (!recover && given.isEmpty())
        return cli::print(cli::usageError(spec, QStringLiteral("no hand-over file given")));
    if (!recover && !QFileInfo(given.first()).isFile()) {
        answer.err = cli::noSuch(spec.program, QStringLiteral("file"), given.first());
        answer.exitCode = 1;
        return cli::print(answer);
    }
    return -1;
}

int main(int argc, char** argv)
{
    const int refused = checkCommandLine(argc, argv);
    if (refused >= 0)
        return refused;
    if (argc == 2 && qstrcmp(argv[1], "--recover") == 0)
        return recoverOnly(argc, argv);
    SingleApplication app(argc, argv);
    initUpdaterResources();
    const QString title = QStringLiteral("Renewel");

    // The lock comes first: a second run must not blank or delete anything.
    if (!app.lock()) {
        UpdateTexts texts;
        peekTexts(QString::fromLocal8Bit(argv[1]), texts);
        prompt::critical(nullptr, title, texts.text(33));
        return 1;
    }

    // An install that was cut off is undone before anything else happens.
    QStringList notRestored;
    if (Installer::recoverInterrupted(config::journalPath(), &notRestored) == Installer::Recovery::Failed) {
        UpdateTexts texts;
        peekTexts(QString::fromLocal8Bit(argv[1]), texts);
        prompt::critical(nullptr, title,
                         QStringLiteral("%1\n%2").arg(texts.text(26), notRestored.join(QLatin1Char('\n'))));
        return 1;
    }

    AutoUpdateDlg dlg;
    QThread::msleep(100);
    dlg.hide();
    const QString product = dlg.productName();
    QTimer::singleShot(2000, &dlg, [product] { closeMainProgram(product); });
    return app.exec();
}
