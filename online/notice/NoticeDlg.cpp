/*
 * Shows a notice address in a web view and passes clicked links to the system browser. The page
 * reports a click as a signal, which the dialog filters by scheme. Closing from the title bar or
 * by the page's own request ends in closeEvent, which tells the owner.
 */
#include "online/notice/NoticeDlg.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDesktopServices>
#include <QWebEngineProfile>

bool NoticeWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool)
{
    if (type == QWebEnginePage::NavigationTypeLinkClicked) {
        emit linkClicked(url);
        // False cancels the navigation in the view. Other kinds must pass, or load() itself could
        // not bring up the notice.
        return false;
    }
    return true;
}

NoticeDlg::NoticeDlg(QWidget* parent) : QWebEngineView(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setContextMenuPolicy(Qt::NoContextMenu);
    // An off-the-record profile: the notice keeps no cookies on disk.
    auto* profile = new QWebEngineProfile(this);
    auto* page = new NoticeWebPage(profile, this);
    setPage(page);
    connect(page, &QWebEnginePage::windowCloseRequested, this, &NoticeDlg::NoticeClose);
    connect(page, &NoticeWebPage::linkClicked, this, &NoticeDlg::NoticeLinkClick);
}

void NoticeDlg::ShowNotice(const QString& url, const QRect& rect, double zoom)
{
    m_url = url;
    m_zoom = zoom;
    move(rect.topLeft());
    resize(rect.size());
    setZoomFactor(zoom);
    setWindowTitle(QStringLiteral("Information"));
    load(QUrl(url, QUrl::TolerantMode));
    show();
}

void NoticeDlg::NoticeClose()
{
    close();
}

void NoticeDlg::NoticeLinkClick(QUrl url)
{
    qDebug() << "NoticeLinkClick~~`" << url.toString(QUrl::RemoveQuery);
    // Only web pages leave for the browser; other schemes are dropped.
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        QDesktopServices::openUrl(url);
}

void NoticeDlg::closeEvent(QCloseEvent* event)
{
    qDebug() << "window close??";
    // Emitted before the base class handles the event, so directly connected slots run while the
    // close is still in progress.
    emit sigNoticeClose();
    QWebEngineView::closeEvent(event);
}
