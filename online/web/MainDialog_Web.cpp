// The main window's side of the web requests: where they go, how a form is
// posted and the blocking check whether the service can be reached.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/SignalWait.h"
#include "mainwindow/wiring/LateWire.h"
#include "online/web/MacAddress.h"
#include "online/web/OnlineSettings.h"
#include "online/web/OwnedPost.h"
#include "online/web/WebForm.h"

#include <QDebug>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

const online::OnlineSettings& Note_MainDialog::Online()
{
    if (!Session().state().m_online)
        m_session.useSettings(std::make_shared<online::OnlineSettings>(
            online::OnlineSettings::load(online::OnlineSettings::fileBeside(m_settings.paths().m_config_file))));
    return *Session().state().m_online;
}

QString Note_MainDialog::GetMacAddress()
{
    return online::chooseMacAddress(online::systemInterfaces());
}

QNetworkReply* Note_MainDialog::PostWebForm(const online::WebForm& form, void (Note_MainDialog::*replySlot)(),
                                            void (Note_MainDialog::*errorSlot)(QNetworkReply::NetworkError))
{
    QHttpMultiPart* multi = form.build();
    if (!multi) {
        qWarning() << "PostWebForm | a file of the form cannot be read:" << form.path();
        return nullptr;
    }
    QNetworkRequest request(Online().serviceUrl(form.path()));
    request.setSslConfiguration(Online().sslConfiguration());
    request.setTransferTimeout(Online().requestTimeoutMs);
    // Every request has a manager of its own; it goes once its reply is read.
    QNetworkReply* reply = online::postOwned(this, request, multi);
    wiring::answer(*this, reply, replySlot, errorSlot);
    return reply;
}

bool Note_MainDialog::IsOnline()
{
    QNetworkAccessManager manager;
    QNetworkRequest request(Online().serviceUrl(QString()));
    request.setSslConfiguration(Online().sslConfiguration());
    request.setTransferTimeout(Online().onlineCheckTimeoutMs);
    QNetworkReply* reply = manager.get(request);
    if (!reply->isFinished())
        util::waitForSignal(reply, &QNetworkReply::finished, Online().onlineCheckTimeoutMs);
    const bool online = reply->isFinished() && reply->error() == QNetworkReply::NoError &&
                        reply->bytesAvailable() > 0;
    if (!reply->isFinished())
        reply->abort();
    delete reply;
    qDebug() << "IsOnline :" << online;
    return online;
}
