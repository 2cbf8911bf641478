#pragma once

#include "core/records/UserLogData.h"

#include <QObject>
#include <QString>

#include <memory>

namespace online
{
class OnlineSettings;
}

// The account and usage session as the window's parts share it.
struct OnlineSessionState {
    int m_nLoginType = 0;  // how the running login began: 0 the form, 1 a sign-up, 2 automatic
    QString m_strSocialToken; // the token of the social login being polled
    QString m_strNoticeUrl;   // the notice on show
    QString m_strMacAddress;  // this machine's, read at the account check
    // The usage record of this run: who, from which machine, from when to when.
    QString m_strUserLogID;
    QString m_strUserLogStartDate; // "yyyy-MM-dd hh:mm:ss"
    QString m_strUserLogEndDate;
    QString m_strUserLogMac;
    // Usage counts of this run, kept once counting has started (end of start-up).
    UserLogData m_UserLogData;
    bool m_is_function_log_start = false;
    int m_double_tab_cnt = 0; // double taps that moved the floating bar
    // Where the requests go; read from its file on first use.
    std::shared_ptr<online::OnlineSettings> m_online;
};

// Owns the account and usage session; it changes only through the methods below.
class OnlineSession : public QObject
{
    Q_OBJECT

public:
    const OnlineSessionState& state() const { return m_state; }

    void chooseLoginType(int type);
    void newSocialToken(const QString& token);
    void showNotice(const QString& url);
    // The account check: this machine, and the run's usage counted from `startDate`.
    void beginSession(const QString& mac, const QString& startDate);
    // The user the usage record belongs to.
    void setUser(const QString& userId);
    // The record is closed at `endDate` on the machine the check read; a run
    // that never had its check starts then too.
    void endSession(const QString& endDate);
    // The run's start is no longer known: the next account check dates it.
    void forgetStart();

    // Counting starts with the three settings' names.
    void startCounting(int basePage, int pentipType, int menuLocation);
    // One use of a usage type; nothing before counting has started. The
    // window-mode record button counts its start only, not the stop of a
    // recording that runs.
    void countUse(int type, bool recording = false);
    // Takes one count back, never below zero.
    void takeBackUse(int type);
    // A setting changed while counting: its name in the record follows.
    void nameBaseBoard(int basePage);
    void namePenPoint(int pentipType);
    void nameToolbar(int menuLocation);
    // A double tap moved the floating bar.
    void countBarMove();

    // The service settings in use; null: read from the file on the next use.
    void useSettings(std::shared_ptr<online::OnlineSettings> settings);
    // The settings in use; none yet: read from the file beside the settings
    // file configFile first.
    const online::OnlineSettings& settingsBeside(const QString& configFile);

signals:
    void loginTypeChanged(int type);
    void socialTokenChanged(const QString& token);
    void noticeUrlChanged(const QString& url);
    // Any field of the usage record or the machine changed.
    void sessionChanged();
    // A count or a name of the usage record, or counting started.
    void usageChanged();
    void settingsChanged();

private:
    OnlineSessionState m_state;
};
