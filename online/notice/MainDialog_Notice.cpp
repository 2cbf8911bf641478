// The start notice: the check after a login, the notice window, and the step
// that follows either way.

#include "mainwindow/Note_MainDialog.h"

#include "online/notice/NoticeModule.h"
#include "online/web/ErrorName.h"
#include "online/web/OnlineSettings.h"
#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"
#include "panels/backdrops/Backdrops.h"

#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>

void Note_MainDialog::OptNoticeCheck(const QString& userId)
{
    qDebug() << "mb_id :" << userId;
    PostWebForm(online::requests::noticeCheck(userId), &Note_MainDialog::onGetNoticeCheckReply,
                &Note_MainDialog::onNoticeCheckError);
}

void Note_MainDialog::onNoticeCheckError(QNetworkReply::NetworkError error)
{
    qDebug() << "onNoticeCheckError : " << online::errorName(error);
    setEnabled(true);
    // A cut recording must not wait for a start with a working network.
    OptRecordFileRestore();
}

void Note_MainDialog::onGetNoticeCheckReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const online::WebReply r(reply->readAll());
    reply->deleteLater();
    qDebug().noquote() << r.logLine("notice check");
    if (r.has("none"))
        OptNoticeShow();
    else
        AfterNotice();
    setEnabled(true);
}

void Note_MainDialog::AfterNotice()
{
    OptWindowMode();
    OptRecordFileRestore();
}

void Note_MainDialog::OptNoticeShow()
{
    if (BgWidget3) {
        BgWidget3->show();
        BgWidget3->raise();
    }
    const QUrl url = Online().serviceUrl(QString()).resolved(
        QUrl(online::requests::noticePagePathAndQuery(Config().User_ID), QUrl::TolerantMode));
    m_session.showNotice(url.toString());
    // The address names the user: the log gets the page without its query.
    qDebug() << "OptNoticeShow |" << url.toString(QUrl::RemoveQuery);
    const double r = dpiRatio;
    const int w = int(800 * r), h = int(540 * r);
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* screen = screens.value(Config().Select_monitor, QGuiApplication::primaryScreen());
    const QRect s = screen ? screen->geometry() : QRect(0, 0, w, h);
    const QRect rect(s.left() + (s.width() - w) / 2, s.top() + (s.height() - h) / 2, w, h);
    // The web view is made the first time a notice is shown, and only where
    // it can run: without a window system it cannot.
    const QString platform = QGuiApplication::platformName();
    const notice::ModuleApi* module = nullptr;
#ifdef VISTREL_WITHOUT_WEB_VIEW
    // Built without the web engine: the browser is the notice's window.
    Q_UNUSED(platform);
    qDebug() << "OptNoticeShow | built without a web view; the notice opens in the browser";
    QDesktopServices::openUrl(url);
    NoticeClose();
    return;
#else
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal") &&
        qEnvironmentVariableIsEmpty("VISTREL_NO_WEB_VIEW"))
        module = notice::loadModule();
#endif
    if (!m_NoticeDlg && module) {
        // The window is the module's: the program sees it as a widget only.
        m_NoticeDlg = module->create(this, [this] { NoticeClose(); });
        RegisterPanel(QStringLiteral("m_NoticeDlg"), m_NoticeDlg);
    }
    if (m_NoticeDlg && module) {
        module->show(m_NoticeDlg, Session().state().m_strNoticeUrl, rect, r);
        return;
    }
    // No web view on this system: the browser shows the notice instead.
    qWarning() << "OptNoticeShow | the notice window cannot start; the notice opens in the browser";
    QDesktopServices::openUrl(url);
    NoticeClose();
}

void Note_MainDialog::NoticeClose()
{
    qDebug() << "notice close()";
    if (BgWidget3)
        BgWidget3->hide();
    AfterNotice();
}
