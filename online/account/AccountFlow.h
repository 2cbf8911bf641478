#pragma once

// The account's way through the main window: the login form shown, closed
// and switched between its tabs, the login's answer taken, the account
// check at start-up with its automatic login, and the logout. The requests
// go out from the main window; what each step shows is done here.

#include "mainwindow/startup/LazyPanel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>

class CrashLogUpload;
class EnvSetDlg;
class LanguageTexts;
class NoticeFlow;
class Note_BgWidget2;
class Note_BgWidget3;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_InfoWidget;
class Note_LoginWidget;
class Note_MailInputWidget;
class Note_MenuWidget;
class Note_ProgressWidget2;
class Note_WindowModeFloatingWidgetNew;
class OnlineSession;
class QNetworkReply;
class QTimer;
class QWidget;
class RecordRestoreFlow;
class SettingsController;
class SettingsFlow;
class WindowModeController;

namespace ScreenLayout
{
struct Metrics;
}

namespace online
{
class OnlineSettings;
class WebForm;
class WebReply;
} // namespace online

class AccountFlow : public QObject
{
    Q_OBJECT

public:
    // What the flow works on, all owned by the main window. The bars are
    // made after the flow: read where they are held.
    struct Parts {
        QWidget* window = nullptr; // the forms are centred on it; disabled during the automatic login
        const LanguageTexts* texts = nullptr;
        SettingsController* settings = nullptr;
        SettingsFlow* settingsFlow = nullptr; // writes the record
        OnlineSession* session = nullptr;
        WindowModeController* windowMode = nullptr;
        RecordRestoreFlow* restore = nullptr;
        NoticeFlow* notice = nullptr; // signed in offline at start-up: no notice to ask for
        CrashLogUpload* crashLogs = nullptr; // the first login after a crashed run
        LazyPanel<Note_LoginWidget>* login = nullptr;
        LazyPanel<Note_MailInputWidget>* mail = nullptr;
        LazyPanel<Note_InfoWidget>* info = nullptr;
        LazyPanel<Note_BgWidget2>* cover = nullptr;
        LazyPanel<Note_BgWidget3>* shade = nullptr;
        LazyPanel<Note_ProgressWidget2>* progress = nullptr;
        LazyPanel<EnvSetDlg>* settingsDialog = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floatingBar = nullptr;
        LazyPanel<Note_MenuWidget>* menu = nullptr; // the information panel slides out beside it
        const ScreenLayout::Metrics* metrics = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr;
        Note_HorizontalWidget* const* dockedBar = nullptr;
        Note_HorizontalWidget* const* dockedBar2 = nullptr;
        // The information panel's look, as the window has it at the time.
        const double* dpiRatio = nullptr;
        const QString* font = nullptr;
        const int* fontSize = nullptr;
    };

    // What the flow asks of the main window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // Post the forms to the window's answer slots; null when one could not be built.
        virtual QNetworkReply* postLogin(const online::WebForm& form) = 0;
        virtual QNetworkReply* postSocialCheck(const online::WebForm& form) = 0;
        virtual QNetworkReply* postDeletion(const online::WebForm& form) = 0;
    };

    AccountFlow(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent = nullptr);

    // The login of the form's joined "id;password;keep" (type 0 the form,
    // 1 a sign-up, 2 automatic); the password stays out of the log.
    void login(const QString& loginStr, int type);
    // The login's answer (the reply is let go).
    void loginAnswered(QNetworkReply* reply);

    // The start-up account check: the stored account logs in, or the form.
    void startCheck();
    // The login form over its shade; at start-up centred on the chosen monitor.
    void showForm(bool first);
    // The form closed without a login: the board is used without an account.
    void closeForm();
    void selectTab(int type);
    void showSignup();
    void logout();
    // The information panel slides out beside the menu.
    void openInfo();
    // The account's name onto the settings window and the four bars.
    void tellAccountState(const QString& displayName);

    // Social login: the browser opens the maker's page with a fresh token,
    // and the service is asked every 3 s whether a login with it came through.
    void startSocial(int type);
    // The poll's check, unless the poll has run out of time (the form then
    // says so and the poll stops).
    void checkSocial();
    void socialAnswered(QNetworkReply* reply);
    void stopSocialPoll();
    bool socialPolling() const;

    // The account's deletion at the service, after the user confirmed it in
    // a dialog on the settings window's screen; done, the account logs out.
    void askDeletion();
    void deletionAnswered(QNetworkReply* reply);

signals:
    // The form waits for this login's answer: its buttons come back with it.
    void loginAwaited(QNetworkReply* reply);
    // The stored account's login at start-up, sent as the form's is.
    void loginDue(const QString& loginStr, int type);
    // The window's popups close for the form.
    void panelsClose();
    // After an accepted login (the kept crash logs, when any, go first).
    void noticeCheckDue(const QString& userId);
    // The logout left window mode: the keys and the cursor follow.
    void windowModeLeft();
    // The social poll's next check is due.
    void socialCheckDue();
    // A panel slides out beside the panels of the levels before it.
    void slideOpen(QWidget* panel, const QString& name, int width, int level, int x1, int x2);

private:
    online::WebForm loginForm(const QString& loginStr, int type);
    bool waitForLogin(QNetworkReply* reply, const QString& loginStr, int type);
    bool socialPollGoesOn();
    void refused(const online::WebReply& r, bool automatic);
    void accepted(const online::WebReply& r, bool automatic);
    void offerWithoutAccount();
    void autoLoginTimedOut();
    // The automatic login is over without an account: the window comes back with the form.
    void backWithForm();
    void initInfoPanel();
    QString text(int key) const;
    bool reachable() const;
    const online::OnlineSettings& service() const;

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
    QTimer* m_autoLoginGuard; // ends a start-up login that gets no answer
    QTimer* m_socialPoll;
    QElapsedTimer m_socialClock; // since the poll started
    bool m_centring = false;  // the form follows the window's size
};
