#include "online/account/AccountRules.h"

namespace online::account
{

QString displayName(const QString& userId, const QString& nickName)
{
    return nickName.isEmpty() ? userId : nickName;
}

PanelName panelNameAfterLogin(int loginType, bool social)
{
    switch (loginType) {
    case 0:
        return PanelName::UserId;
    case 1:
        return PanelName::NickName;
    case 2:
        return social ? PanelName::NickName : PanelName::UserId;
    default:
        return PanelName::None;
    }
}

StartStep startStep(const QString& userId, bool loginSuccess, bool social)
{
    if (userId.isEmpty())
        return StartStep::ShowForm;
    if (loginSuccess)
        return StartStep::LoginAutomatically;
    // The check has just set the grade to none: an account not kept and not
    // social asks for the form.
    return social ? StartStep::Nothing : StartStep::ShowForm;
}

} // namespace online::account
