// Deleting the account at the web service, after a confirmation.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/iUtil.h"
#include "online/account/DeleteAccountWidget.h"
#include "online/info/Note_InfoWidget.h"
#include "online/web/ErrorName.h"
#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"

#include <QDebug>
#include <QMessageBox>
#include <QScreen>

void Note_MainDialog::Slot_Delete_Account()
{
    qDebug() << "call Note_MainDialog::Slot_Delete_Account() | Config().User_ID : " << Config().User_ID;
    QWidget* settings = Panel(QStringLiteral("m_envset_dlg"));
    QScreen* screen = iUtil::GetScreenAt((settings ? settings->geometry() : geometry()).center());
    if (!screen)
        screen = this->screen();
    DeleteAccountWidget dlg(this);
    dlg.InitWidget(dpiRatio, m_lang_messages);
    if (screen) {
        const QRect s = screen->geometry();
        dlg.move(s.left() + s.width() / 2 - dlg.width() / 2, s.top() + s.height() / 2 - dlg.height() / 2);
    }
    const int res = dlg.exec();
    qDebug() << "res : " << res << " | delWidget.m_is_delete_account : " << dlg.m_is_delete_account;
    if (!dlg.m_is_delete_account) {
        qDebug() << "Slot_Delete_Account | User Cancel~";
        Slot_EnvClose();
        return;
    }
    qDebug() << "Slot_Delete_Account | Go Delete Account~";
    Slot_EnvClose();
    PostWebForm(online::requests::deleteAccount(Config().User_ID), &Note_MainDialog::onDeleteAccountReplay,
                &Note_MainDialog::onDeleteAccountReplayError);
    dlg.hide();
}

void Note_MainDialog::onDeleteAccountReplayError(QNetworkReply::NetworkError error)
{
    qDebug() << "call onDeleteAccountReplayError | " << online::errorName(error);
}

void Note_MainDialog::onDeleteAccountReplay()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    const online::WebReply r(reply ? reply->readAll() : QByteArray());
    if (reply)
        reply->deleteLater();
    qDebug().noquote() << r.logLine("account deletion");
    if (!r.has("ok")) {
        qDebug() << "onDeleteAccountReplay | ERROR - Maybe Not Register user ...";
        return;
    }
    qDebug() << "onDeleteAccountReplay | Success Delete Account~";
    QMessageBox::information(this, QStringLiteral("Confirm"), text(LangGroup::Messages, 202), QMessageBox::Ok);
    if (InfoWidget)
        InfoWidget->BtnLogout();
    else
        OptLogoutWidget();
}
