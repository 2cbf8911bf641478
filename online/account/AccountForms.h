#pragma once

// The account forms' answers shown on their panels: the sign-up, the
// confirmation mail and the password-reset mail. The requests go out from
// the main window; what each answer shows is decided here.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class LanguageTexts;
class Note_BgWidget2;
class Note_LoginWidget;
class Note_MailInputWidget;
class Note_NotifyWidget;
class QNetworkReply;
class QWidget;
class SettingsController;

namespace online
{
class WebForm;
class WebReply;
}

class AccountForms : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr; // the forms are centred on it
        const LanguageTexts* texts = nullptr;
        LazyPanel<Note_LoginWidget>* login = nullptr;
        LazyPanel<Note_MailInputWidget>* mail = nullptr;
        LazyPanel<Note_NotifyWidget>* notify = nullptr;
        LazyPanel<Note_BgWidget2>* cover = nullptr;
        const SettingsController* settings = nullptr; // the language the sign-up names
    };

    // What the forms ask of the main window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // Post the forms to the window's answer slots; null when one could not be built.
        virtual QNetworkReply* postSignup(const online::WebForm& form) = 0;
        virtual QNetworkReply* postMailCheck(const online::WebForm& form) = 0;
        virtual QNetworkReply* postPasswordReset(const online::WebForm& form) = 0;
    };

    AccountForms(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent = nullptr);

    // The sign-up of the form's joined fields; the form waits for its answer.
    void signup(const QString& signupStr);
    // The confirmation mail (type 0) or the password-reset mail (type 1) to the address.
    void sendMail(const QString& address, int type);
    void signupAnswered(const online::WebReply& r);
    void mailCheckAnswered(const online::WebReply& r);
    // The answer to the mail asked again for an address not confirmed yet.
    void mailCheckAgainAnswered(const online::WebReply& r);
    void passwordResetAnswered(const online::WebReply& r);
    void openPasswordReset();
    void closeMailInput();
    void closeNotice();

signals:
    // The form waits for this answer: its buttons come back with it.
    void formAwaited(QNetworkReply* reply);
    // The address is not confirmed yet: the mail is to be asked again.
    void mailCheckAgainAsked(const QString& address);

private:
    // The sign-up went out: the form waits with its buttons off (false: no form).
    bool waitForSignup();
    void showSent(const QString& address);
    QString text(int key) const;
    int centreX() const;
    int centreY() const;

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
