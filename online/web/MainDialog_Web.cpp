// The main window's side of the web requests: where they go, how a form is
// posted and whether the service can be reached (online/web does the work).

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "online/web/MacAddress.h"
#include "online/web/OnlineSettings.h"
#include "online/web/WebService.h"

const online::OnlineSettings& Note_MainDialog::Online()
{
    return m_session.settingsBeside(m_settings.paths().m_config_file);
}

QString Note_MainDialog::GetMacAddress()
{
    return online::chooseMacAddress(online::systemInterfaces());
}

QNetworkReply* Note_MainDialog::PostWebForm(const online::WebForm& form, void (Note_MainDialog::*replySlot)(),
                                            void (Note_MainDialog::*errorSlot)(QNetworkReply::NetworkError))
{
    return wiring::answer(*this, online::postForm(this, form, Online()), replySlot, errorSlot);
}

bool Note_MainDialog::IsOnline()
{
    return online::serviceReachable(Online());
}
