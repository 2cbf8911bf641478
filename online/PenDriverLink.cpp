#include "online/PenDriverLink.h"

#include "core/brand/Brand.h"
#include "mainwindow/FormController.h"
#include "platform/winmsg/WinMsg.h"

#include <QDebug>
#include <QWidget>

void PenDriverLink::lookUp()
{
    // The edition's two names for the driver's window, tried in order.
    const brand::BrandInfo& b = brand::info(brand::kCode);
    for (const brand::WindowName& name : {b.penDriver, b.penDriver2}) {
        if (name.isNull() || !winmsg::findWindow(name.windowClass, name.title))
            continue;
        m_form.setDriverWindow(name);
        break;
    }
    qDebug() << "Send_Drive:" << m_form.state().m_hDriverWnd.title;
    if (m_form.state().m_hDriverWnd.isNull())
        return;
    // A driver that does not answer must not hold up the start.
    announce(2000);
}

void PenDriverLink::announced(qint64 senderPid)
{
    // The driver's window is the edition's name that the sending process
    // serves; a message from any other process names no driver.
    const brand::BrandInfo& b = brand::info(brand::kCode);
    brand::WindowName found;
    for (const brand::WindowName& name : {b.penDriver, b.penDriver2})
        if (!name.isNull() && senderPid > 0 &&
            winmsg::windowProcessId(name.windowClass, name.title) == senderPid) {
            found = name;
            break;
        }
    if (found.isNull()) {
        qWarning() << "pen driver | 2024 from a process without a driver window; ignored";
        return;
    }
    m_form.setDriverWindow(found);
    qDebug() << "Note_MainDialog::Get_Target_hWnd():" << m_form.state().m_hDriverWnd.title;
    // Answered without waiting: the driver may be busy with its own message.
    announce(0);
}

void PenDriverLink::announce(int timeoutMs)
{
    const brand::WindowName& driver = m_form.state().m_hDriverWnd;
    winmsg::Message m;
    m.message = 2024;
    m.wParam = static_cast<quint64>(m_window.winId());
    m.lParam = 1;
    if (timeoutMs > 0)
        winmsg::sendMessage(driver.windowClass, driver.title, m, timeoutMs);
    else
        winmsg::postMessage(driver.windowClass, driver.title, m);
}
