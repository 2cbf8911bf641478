#include "online/notice/NoticeFlow.h"

#include "online/notice/NoticeModule.h"
#include "online/web/OnlineSession.h"
#include "online/web/OnlineSettings.h"
#include "online/web/WebForm.h"
#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"
#include "panels/backdrops/Backdrops.h"
#include "recording/restore/RecordRestoreFlow.h"
#include "settings/SettingsController.h"

#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

NoticeFlow::NoticeFlow(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent)
    : QObject(parent), m_parts(parts), m_reads(std::move(reads))
{
}

void NoticeFlow::check(const QString& userId)
{
    qDebug() << "mb_id :" << userId;
    m_reads->post(online::requests::noticeCheck(userId));
}

void NoticeFlow::checkAnswered(const online::WebReply& r)
{
    qDebug().noquote() << r.logLine("notice check");
    if (r.has("none"))
        show();
    else
        afterNotice();
    m_parts.window->setEnabled(true);
}

void NoticeFlow::checkFailed()
{
    m_parts.window->setEnabled(true);
    m_parts.restore->ask();
}

void NoticeFlow::afterNotice()
{
    emit windowModeDue();
    m_parts.restore->ask();
}

void NoticeFlow::show()
{
    if (Note_BgWidget3* shade = *m_parts.shade) {
        shade->show();
        shade->raise();
    }
    const ConfigInfo& config = m_parts.settings->config();
    const QUrl url =
        m_parts.session->settingsBeside(m_parts.settings->paths().m_config_file)
            .serviceUrl(QString())
            .resolved(QUrl(online::requests::noticePagePathAndQuery(config.User_ID), QUrl::TolerantMode));
    m_parts.session->showNotice(url.toString());
    // The address names the user: the log gets the page without its query.
    qDebug() << "OptNoticeShow |" << url.toString(QUrl::RemoveQuery);
    const double r = *m_parts.dpiRatio;
    const int w = int(800 * r), h = int(540 * r);
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* screen = screens.value(config.Select_monitor, QGuiApplication::primaryScreen());
    const QRect s = screen ? screen->geometry() : QRect(0, 0, w, h);
    const QRect rect(s.left() + (s.width() - w) / 2, s.top() + (s.height() - h) / 2, w, h);
    // The web view is made the first time a notice is shown, and only where
    // it can run: without a window system it cannot.
    const QString platform = QGuiApplication::platformName();
    const notice::ModuleApi* module = nullptr;
#ifdef VISTREL_WITHOUT_WEB_VIEW
    // Built without the web engine: the browser is the notice's window.
    Q_UNUSED(platform);
    Q_UNUSED(rect);
    Q_UNUSED(module);
    qDebug() << "OptNoticeShow | built without a web view; the notice opens in the browser";
    QDesktopServices::openUrl(url);
    close();
    return;
#else
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal") &&
        qEnvironmentVariableIsEmpty("VISTREL_NO_WEB_VIEW"))
        module = notice::loadModule();
    QWidget*& view = *m_parts.view;
    if (!view && module) {
        // The window is the module's: the program sees it as a widget only.
        view = module->create(m_parts.window, [this] { close(); });
        emit viewMade(view);
    }
    if (view && module) {
        module->show(view, m_parts.session->state().m_strNoticeUrl, rect, r);
        return;
    }
    // No web view on this system: the browser shows the notice instead.
    qWarning() << "OptNoticeShow | the notice window cannot start; the notice opens in the browser";
    QDesktopServices::openUrl(url);
    close();
#endif
}

void NoticeFlow::close()
{
    qDebug() << "notice close()";
    if (Note_BgWidget3* shade = *m_parts.shade)
        shade->hide();
    afterNotice();
}
