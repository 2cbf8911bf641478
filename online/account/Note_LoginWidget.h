#pragma once

// The login and sign-up form laid over the main window. It checks what was
// typed and hands the account data on as one ";"-separated string; the main
// window sends the requests and reports the server's answers back here.

#include <QStringList>
#include <QVector>
#include <QWidget>

namespace Ui {
class Note_LoginWidget;
}
class QLineEdit;
class QPushButton;

class Note_LoginWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_LoginWidget(QWidget* parent = nullptr);
    ~Note_LoginWidget() override;

    void InitWidget(double dpiRatio, const QStringList& commonTexts, const QStringList& loginTexts,
                    const QString& fontFamily, int fontSize);
    // Lays out tab 0 (login) or 1 (sign-up) centred on the point; other tabs
    // change nothing. The caller shows the form.
    void OptSetWidget(int tab, int centreX, int centreY);
    void SetLoginErrorMsg(const QString& text);
    void SetSignupErrorMsg(const QString& text);
    QString GetLoginEmail() const;
    // Without an answer from the service: the error line says so and the
    // form offers to go on without an account until a login is sent.
    void OfferWithoutAccount(const QString& reason);
    bool OffersWithoutAccount() const { return m_bOfferWithoutAccount; }
    // Every field back to its hint, the boxes unticked, the error lines empty:
    // nothing of the last account stays in the form.
    void ClearFields();
    // While a request of the form is under way its buttons are off and the
    // submit button says what is going on; the close control stays.
    void SetBusy(bool busy, const QString& text = QString());
    bool IsBusy() const { return m_bBusy; }

    Ui::Note_LoginWidget* ui = nullptr;

public slots:
    void OptLogin();
    void OptSignup();
    void OptLoginTab();
    void OptSignupTab();
    void OptFindPass();
    void OptSocialNaver();
    void OptSocialKakao();
    void OptSocialFacebook();
    void OptSocialGoogle();
    void OptSignupCheckTotal(bool checked);
    void OptClose();

signals:
    void Signal_OptLogin(QString loginStr, int type);
    void Signal_OptSignup(QString signupStr);
    void Signal_OptTabSelect(int type);
    void Signal_SocialLogin(int type);
    void Signal_OptFindPass();
    // The close control, Escape, or going on without an account.
    void Signal_LoginClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct SocialRow {
        QString key, folder, normal, hover, pressed, unused, toolTip, disabled;
    };
    QString Text(int key) const { return m_listLoginText.value(key - 2400); }
    QString HintOf(const QLineEdit* edit) const;
    bool IsPasswordField(const QLineEdit* edit) const;
    bool FieldEmpty(const QLineEdit* edit) const;
    QVector<QLineEdit*> LineEdits() const;
    void SetButtonDatas();
    QString GetBtnStyleSheet(const QString& key, QString& toolTip) const;
    void SetBtnStyle(QPushButton* button, const QString& key);
    int R(double v) const { return int(v * m_dpiRatio); }

    double m_dpiRatio = 1.0;
    int m_nFontSize = 13;
    QStringList m_listLoginText;
    QString m_strHintEmail, m_strHintPassword, m_strHintPasswordConfirm, m_strHintNickname, m_strHintPhone;
    QVector<SocialRow> m_btnDatas;
    QString m_strOfflineReason;
    bool m_bOfferWithoutAccount = false;
    bool m_bConnected = false;
    bool m_bBusy = false;
    QString m_strBusyText;
    class QProgressBar* m_busyBar = nullptr;
    void PlaceBusyBar();
};
