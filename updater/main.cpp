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

#include <QThread>
#include <QTimer>

using namespace renewel;

namespace
{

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

int main(int argc, char** argv)
{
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
