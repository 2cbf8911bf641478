// The update offer at start-up and the program-information panel's slide.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "online/info/Note_InfoWidget.h"
#include "online/web/OnlineSettings.h"
#include "panels/menu/Note_MenuWidget.h"
#include "platform/ferrowen/Ferrowen.h"
#include "platform/winmsg/WinMsg.h"

#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// Ferrowen's answer. It may come on any thread; the offer runs on the GUI
// thread.
void SetEnableUpdate(int bEnableUpdate, int value)
{
    qDebug() << "SetEnableUpdate()";
    Note_MainDialog* dlg = g_dlg;
    if (!dlg) {
        qDebug() << "g_dlg is invalid";
        return;
    }
    QMetaObject::invokeMethod(
        dlg, [dlg, bEnableUpdate, value] { dlg->checkEnableUpdate(bEnableUpdate, value); },
        Qt::AutoConnection);
}

void Note_MainDialog::StartUpdateCheck(bool bUpdate)
{
    // Only the update contact follows the flag ("/noAutoUpdate", as Renewel
    // restarts the program, or a project to open): the account check runs on
    // every start. Built without the updater, the package manager updates.
#ifdef VISTREL_WITHOUT_UPDATER
    bUpdate = false;
#endif
    if (!bUpdate) {
        QTimer::singleShot(0, this, &Note_MainDialog::StartAccountCheck);
        return;
    }
    m_updateOffer.beginCheck();
    if (m_ferrowen && m_ferrowen->isLoaded()) {
        qDebug() << "InitDialog2 | update server check";
        m_ferrowen->ConnectAddressServer(Online().updateServerUrl);
        return;
    }
    // Without the bridge the account check goes on all the same.
    QTimer::singleShot(0, this, &Note_MainDialog::StartAccountCheck);
}

void Note_MainDialog::checkEnableUpdate(int bEnableUpdate, int)
{
    const int available = bEnableUpdate & 0xFF;
    qDebug() << QStringLiteral(
                    "[checkEnableUpdate()] m_bManagerStart=%1, bEnableUpdate=%2, m_bNextTimeCheck=%3")
                    .arg(int(UpdateState().m_bManagerStart))
                    .arg(available)
                    .arg(int(UpdateState().m_bNextTimeCheck));
    if (m_updateOffer.asks(bEnableUpdate)) {
        QMessageBox box(QMessageBox::NoIcon, text(LangGroup::Config, 330), text(LangGroup::Messages, 157),
                        QMessageBox::Yes | QMessageBox::No, this,
                        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        box.button(QMessageBox::Yes)->setText(text(LangGroup::Common, 5));
        box.button(QMessageBox::No)->setText(text(LangGroup::Common, 3));
        box.setEscapeButton(QMessageBox::No);
        box.setWindowIcon(QIcon(QStringLiteral(":/Logo/Logo64")));
        const int reply = box.exec();
        const int answer =
            box.clickedButton() == box.button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::No;
        Q_UNUSED(reply)
        qDebug() << "reply : " << QString::number(answer, 16);
        if (m_updateOffer.handsOver(answer == QMessageBox::Yes) && m_ferrowen) {
            m_updateOffer.setUpdateStarted(true);
            m_ferrowen->ExecuteManager();
        }
    }
    StartAccountCheck();
}

void Note_MainDialog::OptTest()
{
    qDebug() << "OptTest |" << m_settings.paths().m_app_folder << m_strLoadLanguage;
    if (m_ferrowen && m_ferrowen->isLoaded()) {
        m_ferrowen->InitialParameter(brand::current().codeName, brand::current().windowTitle.trimmed(),
                                     QStringLiteral("5.5"), ferrowen::systemName(),
                                     Config().quenda_version, QCoreApplication::applicationDirPath(),
                                     ferrowen::programFileName(), m_strLoadLanguage, &SetEnableUpdate);
        m_updateOffer.beginCheck();
        m_ferrowen->ConnectAddressServer(Online().updateServerUrl);
    }
    if (ui->listWidget_logwindow2->count() > 49)
        ui->listWidget_logwindow2->clear();
}

void Note_MainDialog::Send_Drive()
{
    // The edition's two names for the driver's window, tried in order.
    const brand::BrandInfo& b = brand::info(brand::kCode);
    for (const brand::WindowName& name : {b.penDriver, b.penDriver2}) {
        if (name.isNull() || !winmsg::findWindow(name.windowClass, name.title))
            continue;
        m_form.setDriverWindow(name);
        break;
    }
    qDebug() << "Send_Drive:" << Form().state().m_hDriverWnd.title;
    if (Form().state().m_hDriverWnd.isNull())
        return;
    // A driver that does not answer must not hold up the start.
    AnnounceToDriver(2000);
}

void Note_MainDialog::OnDriverAnnounced(qint64 senderPid)
{
    // The driver's window is the edition's name that the sending process
    // serves; a message from any other process names no driver.
    const brand::BrandInfo& b = brand::info(brand::kCode);
    brand::WindowName announced;
    for (const brand::WindowName& name : {b.penDriver, b.penDriver2})
        if (!name.isNull() && senderPid > 0 &&
            winmsg::windowProcessId(name.windowClass, name.title) == senderPid) {
            announced = name;
            break;
        }
    if (announced.isNull()) {
        qWarning() << "pen driver | 2024 from a process without a driver window; ignored";
        return;
    }
    m_form.setDriverWindow(announced);
    qDebug() << "Note_MainDialog::Get_Target_hWnd():" << Form().state().m_hDriverWnd.title;
    // Answered without waiting: the driver may be busy with its own message.
    AnnounceToDriver(0);
}

void Note_MainDialog::AnnounceToDriver(int timeoutMs)
{
    winmsg::Message m;
    m.message = 2024;
    m.wParam = static_cast<quint64>(winId());
    m.lParam = 1;
    if (timeoutMs > 0)
        winmsg::sendMessage(Form().state().m_hDriverWnd.windowClass, Form().state().m_hDriverWnd.title, m, timeoutMs);
    else
        winmsg::postMessage(Form().state().m_hDriverWnd.windowClass, Form().state().m_hDriverWnd.title, m);
}

void Note_MainDialog::OptInfoWidget()
{
    qDebug() << "call Note_MainDialog::OptInfoWidget()";
    if (!InfoWidget)
        return;
    const int menuWidth = MenuWidget ? MenuWidget->width() : m_metrics.menuWidth;
    OptMenuAniWidget(InfoWidget, QStringLiteral("InfoWidget"), int(240 * dpiRatio), 2, menuWidth - 1, 0, 0);
}

void Note_MainDialog::OptInfoWidget_Hide()
{
    if (InfoWidget)
        InfoWidget->hide();
}
