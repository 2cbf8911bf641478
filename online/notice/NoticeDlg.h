#pragma once

// The notice window: a web view of the notice page. Links clicked in it open
// in the user's browser; the page itself never navigates away.

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

class NoticeWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit NoticeWebPage(QWebEngineProfile* profile, QObject* parent = nullptr) : QWebEnginePage(profile, parent) {}

signals:
    void linkClicked(QUrl url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

class NoticeDlg : public QWebEngineView
{
    Q_OBJECT

public:
    explicit NoticeDlg(QWidget* parent = nullptr);

    void ShowNotice(const QString& url, const QRect& rect, double zoom);

public slots:
    void NoticeClose();
    void NoticeLinkClick(QUrl url);

signals:
    void sigNoticeClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_url;
    double m_zoom = 1.0;
};
