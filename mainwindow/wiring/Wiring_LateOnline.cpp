// The online flows' tables, applied where the window makes each flow.

#include "mainwindow/wiring/LateWireOnline.h"

#include "online/account/AccountFlow.h"
#include "online/account/AccountForms.h"
#include "online/notice/NoticeFlow.h"

#include <QNetworkReply>

namespace
{

using namespace wiring;

// The form waits for the reply: the reply gets the rows that free the form.
template <class T, void (T::*Signal)(QNetworkReply*)> void replyAwaited(M& w, T& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, Signal, &w, nullptr);
        return;
    }
    QObject::connect(&s, Signal, &w, [&w](QNetworkReply* reply) { wire(w, reply, kLoginReplyRows); });
}

const LateRow<AccountFlow> accountFlow[] = {
    replyAwaited<AccountFlow, &AccountFlow::loginAwaited>,
};

const LateRow<AccountForms> accountForms[] = {
    replyAwaited<AccountForms, &AccountForms::formAwaited>,
};

void noticeViewMade(M& w, NoticeFlow& n, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&n, &NoticeFlow::viewMade, &w, nullptr);
        return;
    }
    QObject::connect(&n, &NoticeFlow::viewMade, &w,
                     [&w](QWidget* view) { w.RegisterPanel(QStringLiteral("m_NoticeDlg"), view); });
}

const LateRow<NoticeFlow> noticeFlow[] = {noticeViewMade};

} // namespace

namespace wiring
{

const LateTable<AccountFlow> kAccountFlowRows = late("account flow", accountFlow);
const LateTable<AccountForms> kAccountFormRows = late("account forms", accountForms);
const LateTable<NoticeFlow> kNoticeFlowRows = late("notice flow", noticeFlow);

} // namespace wiring
