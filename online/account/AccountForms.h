#pragma once

// The account forms' answers shown on their panels: the sign-up, the
// confirmation mail and the password-reset mail. The requests go out from
// the main window; what each answer shows is decided here.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

class LanguageTexts;
class Note_BgWidget2;
class Note_LoginWidget;
class Note_MailInputWidget;
class Note_NotifyWidget;
class QWidget;

namespace online
{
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
    };

    explicit AccountForms(const Parts& parts, QObject* parent = nullptr);

    // The sign-up went out: the form waits with its buttons off (false: no form).
    bool waitForSignup();
    void signupAnswered(const online::WebReply& r);
    void mailCheckAnswered(const online::WebReply& r);
    // The answer to the mail asked again for an address not confirmed yet.
    void mailCheckAgainAnswered(const online::WebReply& r);
    void passwordResetAnswered(const online::WebReply& r);
    void openPasswordReset();
    void closeMailInput();
    void closeNotice();

signals:
    // The address is not confirmed yet: the mail is to be asked again.
    void mailCheckAgainAsked(const QString& address);

private:
    void showSent(const QString& address);
    QString text(int key) const;
    int centreX() const;
    int centreY() const;

    Parts m_parts;
};
