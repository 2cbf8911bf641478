#pragma once

// Rows of the online flows, made with each flow, and of the program's
// application, made where the first window starts.

#include "mainwindow/wiring/LateWire.h"

class AccountFlow;
class AccountForms;
class NoticeFlow;
class SingleApplication;

namespace wiring
{

// The account flow and forms: a login or sign-up the form waits for.
extern const LateTable<AccountFlow> kAccountFlowRows;
extern const LateTable<AccountForms> kAccountFormRows;
// The notice window, listed among the panels once it is made.
extern const LateTable<NoticeFlow> kNoticeFlowRows;

// The program's end, the session's end and the pen's proximity.
extern const LateTable<SingleApplication> kApplicationRows;

} // namespace wiring
