#include "online/web/OnlineSession.h"

void OnlineSession::chooseLoginType(int type)
{
    if (m_state.m_nLoginType == type)
        return;
    m_state.m_nLoginType = type;
    emit loginTypeChanged(type);
}

void OnlineSession::newSocialToken(const QString& token)
{
    if (m_state.m_strSocialToken == token)
        return;
    m_state.m_strSocialToken = token;
    emit socialTokenChanged(token);
}

void OnlineSession::showNotice(const QString& url)
{
    if (m_state.m_strNoticeUrl == url)
        return;
    m_state.m_strNoticeUrl = url;
    emit noticeUrlChanged(url);
}

void OnlineSession::beginSession(const QString& mac, const QString& startDate)
{
    m_state.m_strMacAddress = mac;
    m_state.m_strUserLogStartDate = startDate;
    emit sessionChanged();
}

void OnlineSession::setUser(const QString& userId)
{
    if (m_state.m_strUserLogID == userId)
        return;
    m_state.m_strUserLogID = userId;
    emit sessionChanged();
}

void OnlineSession::endSession(const QString& endDate)
{
    m_state.m_strUserLogMac = m_state.m_strMacAddress;
    m_state.m_strUserLogEndDate = endDate;
    if (m_state.m_strUserLogStartDate.isEmpty())
        m_state.m_strUserLogStartDate = endDate;
    emit sessionChanged();
}

void OnlineSession::forgetStart()
{
    if (m_state.m_strUserLogStartDate.isEmpty())
        return;
    m_state.m_strUserLogStartDate.clear();
    emit sessionChanged();
}
