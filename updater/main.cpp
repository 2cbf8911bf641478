// Renewel: replaces an installation with a newer version. Started with the
// path of the hand-over INI as its only argument.

#include "updater/AutoUpdateDlg.h"
#include "updater/HandoverIni.h"
#include "updater/Installer.h"
#include "updater/MainProgram.h"
#include "updater/Prompt.h"
#include "updater/SingleApplication.h"
#include "updater/UpdateTexts.h"
#include "updater/UpdaterConfig.h"

#include <QCoreApplication>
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

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--recover") == 0)
        return recoverOnly(argc, argv);
    SingleApplication app(argc, argv);
    if (argc < 2)
        return 1;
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
