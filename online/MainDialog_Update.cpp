// The update offer at start-up, the pen driver's hand-shake and the
// program-information panel's slide. The update flow and the driver link do
// the work.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "online/PenDriverLink.h"
#include "online/UpdateFlow.h"
#include "online/account/AccountFlow.h"
#include "online/info/Note_InfoWidget.h"
#include "online/web/OnlineSettings.h"
#include "panels/menu/Note_MenuWidget.h"

#include <QDebug>

// Ferrowen's answer. It may come on any thread; the offer runs on the GUI
// thread.
void SetEnableUpdate(int bEnableUpdate, int value)
{
    if (Note_MainDialog* dlg = g_dlg)
        QMetaObject::invokeMethod(dlg, [dlg, bEnableUpdate, value] { dlg->checkEnableUpdate(bEnableUpdate, value); });
}

void Note_MainDialog::StartUpdateCheck(bool bUpdate)
{
    m_updateFlow->start(bUpdate, Online().updateServerUrl);
}

void Note_MainDialog::checkEnableUpdate(int bEnableUpdate, int)
{
    m_updateFlow->answer(bEnableUpdate);
}

void Note_MainDialog::OptTest()
{
    m_updateFlow->checkAgain(Online().updateServerUrl, Config().quenda_version, m_strLoadLanguage,
                             ui->listWidget_logwindow2);
}

void Note_MainDialog::Send_Drive()
{
    m_penDriver->lookUp();
}

void Note_MainDialog::OptInfoWidget()
{
    m_account->openInfo();
}

void Note_MainDialog::OptInfoWidget_Hide()
{
    if (InfoWidget)
        InfoWidget->hide();
}
