#pragma once

// What the account's views show, decided without a window: the name the
// bars and the settings window carry, the name on the information panel
// after a login, and the step the account check at start-up takes.

#include <QString>

namespace online::account
{

// The name the settings window and the bars show for the account.
QString displayName(const QString& userId, const QString& nickName);

// Which name the information panel takes after an accepted login.
enum class PanelName { None, UserId, NickName };
// loginType: 0 the form, 1 a sign-up, 2 automatic (the run's stored account).
PanelName panelNameAfterLogin(int loginType, bool social);

// The account check at start-up, from the stored account.
enum class StartStep {
    LoginAutomatically, // online: the stored account logs in; offline: it is taken as signed in
    ShowForm,           // nobody to log in: the form (offline, with the board without an account)
    Nothing,            // a social account not kept: the board opens as it is
};
StartStep startStep(const QString& userId, bool loginSuccess, bool social);

} // namespace online::account
