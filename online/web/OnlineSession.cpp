/*
 * Holds the account and usage state and tells listeners when it changes. Each method writes its
 * fields first and emits afterwards, so a slot that reads state() sees the new values. Usage
 * counts and setting names are taken only after startCounting, while the service settings are
 * loaded on first demand.
 */
#include "online/web/OnlineSession.h"

#include "core/state/SetAndTell.h"
#include "online/web/OnlineSettings.h"

void OnlineSession::chooseLoginType(int type)
{
    if (setAndTell(m_state.m_nLoginType, type))
        emit loginTypeChanged(type);
}

void OnlineSession::newSocialToken(const QString& token)
{
    if (setAndTell(m_state.m_strSocialToken, token))
        emit socialTokenChanged(token);
}

void OnlineSession::showNotice(const QString& url)
{
    if (setAndTell(m_state.m_strNoticeUrl, url))
        emit noticeUrlChanged(url);
}

void OnlineSession::beginSession(const QString& mac, const QString& startDate)
{
    // Both fields are written before the single signal, so no listener sees the new machine with
    // the old start.
    m_state.m_strMacAddress = mac;
    m_state.m_strUserLogStartDate = startDate;
    emit sessionChanged();
}

void OnlineSession::setUser(const QString& userId)
{
    if (setAndTell(m_state.m_strUserLogID, userId))
        emit sessionChanged();
}

void OnlineSession::endSession(const QString& endDate)
{
    // Copies the address beginSession stored, which is still empty if no account check ran.
    m_state.m_strUserLogMac = m_state.m_strMacAddress;
    m_state.m_strUserLogEndDate = endDate;
    // Gives a run without a check a length of zero instead of a record with no start.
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

void OnlineSession::startCounting(int basePage, int pentipType, int menuLocation)
{
    UserLogData& d = m_state.m_UserLogData;
    m_state.m_is_function_log_start = true;
    // Clearing first keeps a name from an earlier start from surviving if a setter leaves its
    // field alone.
    d.o_base_board.clear();
    d.o_pen_point.clear();
    d.o_toolbar.clear();
    d.SetBaseBoardName(basePage);
    d.SetPenPointName(pentipType);
    d.SetToolbarName(menuLocation);
    emit usageChanged();
}

namespace
{
constexpr int kWindowModeRecord = 112;
} // namespace

void OnlineSession::countUse(int type, bool recording)
{
    // countUse(112, true) ends here, while countUse(112) goes on to be counted.
    if (type == kWindowModeRecord && recording)
        return;
    // The flag is tested first, so Count is not called during start-up.
    if (m_state.m_is_function_log_start && m_state.m_UserLogData.Count(type))
        emit usageChanged();
}

void OnlineSession::takeBackUse(int type)
{
    if (m_state.m_is_function_log_start && m_state.m_UserLogData.TakeBack(type))
        emit usageChanged();
}

void OnlineSession::nameBaseBoard(int basePage)
{
    if (!m_state.m_is_function_log_start)
        return;
    // A copy taken before the setter runs, so that choosing the same board again emits nothing;
    // namePenPoint and nameToolbar work the same way.
    const QString before = m_state.m_UserLogData.o_base_board;
    m_state.m_UserLogData.SetBaseBoardName(basePage);
    if (m_state.m_UserLogData.o_base_board != before)
        emit usageChanged();
}

void OnlineSession::namePenPoint(int pentipType)
{
    if (!m_state.m_is_function_log_start)
        return;
    const QString before = m_state.m_UserLogData.o_pen_point;
    m_state.m_UserLogData.SetPenPointName(pentipType);
    if (m_state.m_UserLogData.o_pen_point != before)
        emit usageChanged();
}

void OnlineSession::nameToolbar(int menuLocation)
{
    if (!m_state.m_is_function_log_start)
        return;
    const QString before = m_state.m_UserLogData.o_toolbar;
    m_state.m_UserLogData.SetToolbarName(menuLocation);
    if (m_state.m_UserLogData.o_toolbar != before)
        emit usageChanged();
}

void OnlineSession::countBarMove()
{
    // Unlike countUse, this does not wait for startCounting.
    ++m_state.m_double_tab_cnt;
    emit usageChanged();
}

const online::OnlineSettings& OnlineSession::settingsBeside(const QString& configFile)
{
    // The path matters only while no settings are held; later calls return the held ones whatever
    // configFile says. The first load goes through useSettings and so emits settingsChanged. The
    // returned reference points into the shared object, so do not keep it across a later
    // useSettings.
    if (!m_state.m_online)
        useSettings(std::make_shared<online::OnlineSettings>(
            online::OnlineSettings::load(online::OnlineSettings::fileBeside(configFile))));
    return *m_state.m_online;
}

void OnlineSession::useSettings(std::shared_ptr<online::OnlineSettings> settings)
{
    if (setAndTell(m_state.m_online, std::move(settings)))
        emit settingsChanged();
}
