// The update offer at start-up and the program-information panel's slide.

#include "mainwindow/Note_MainDialog.h"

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
    // A start without the update question ("/noAutoUpdate", as Renewel
    // restarts the program) leaves the account alone.
    if (!bUpdate)
        return;
    m_bNextTimeCheck = false;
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
                    .arg(int(m_bManagerStart))
                    .arg(available)
                    .arg(int(m_bNextTimeCheck));
    if (!m_bManagerStart && available == 1) {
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
        if (answer == QMessageBox::Yes && !m_bNextTimeCheck && m_ferrowen) {
            m_bUpdateStarted = true;
            m_ferrowen->ExecuteManager();
        }
    }
    StartAccountCheck();
}

void Note_MainDialog::OptTest()
{
    qDebug() << "OptTest |" << m_app_folder << m_strLoadLanguage;
    if (!m_ferrowen || !m_ferrowen->isLoaded())
        return;
    m_ferrowen->InitialParameter(brand::current().codeName, brand::current().windowTitle.trimmed(),
                                 QStringLiteral("5.5"), ferrowen::systemName(), config_info.quenda_version,
                                 QCoreApplication::applicationDirPath(), ferrowen::programFileName(),
                                 m_strLoadLanguage, &SetEnableUpdate);
    m_bNextTimeCheck = false;
    m_ferrowen->ConnectAddressServer(Online().updateServerUrl);
}

void Note_MainDialog::Send_Drive()
{
    // The edition's two names for the driver's window, tried in order.
    const brand::BrandInfo& b = brand::info(brand::kCode);
    for (const brand::WindowName& name : {b.penDriver, b.penDriver2}) {
        if (name.isNull() || !winmsg::findWindow(name.windowClass, name.title))
            continue;
        // No native handles here: the driver's process stands for its window.
        m_hDriverWnd = quintptr(winmsg::windowProcessId(name.windowClass, name.title));
        m_driverWindow = name;
        break;
    }
    qDebug() << "Send_Drive:" << m_hDriverWnd;
    if (m_hDriverWnd == 0)
        return;
    winmsg::Message m;
    m.message = 2024;
    m.wParam = static_cast<quint64>(winId());
    m.lParam = 1;
    // A driver that does not answer must not hold up the start.
    winmsg::sendMessage(m_driverWindow.windowClass, m_driverWindow.title, m, 2000);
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
