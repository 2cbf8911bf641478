/*
 * Declares a popup that is set up by InitWidget, laid out by OptSetWidget for one kind, and
 * answers through two signals. The owner shows and hides it.
 */
#pragma once

// The small popup that shows one e-mail address (kind 0, confirmation) or
// asks for it (kind 1, password reset) and sends it on with one button.

#include <QStringList>
#include <QWidget>

namespace Ui {
class Note_MailInputWidget;
}

class Note_MailInputWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_MailInputWidget(QWidget* parent = nullptr);
    ~Note_MailInputWidget() override;

    void InitWidget(double dpiRatio, const QStringList& commonTexts, const QStringList& loginTexts,
                    const QString& fontFamily, int fontSize);
    void OptSetWidget(int kind, int centreX, int centreY, const QString& address);
    void ShowFindPassErrorMsg();
    // Returns the field as it stands, so in kind 1 it can be the hint text.
    QString GetMailText() const;
    int Kind() const { return m_nType; }

    Ui::Note_MailInputWidget* ui = nullptr;

public slots:
    void BtnEmailCertSend();
    void BtnClose();

signals:
    void Signal_EmailCertSend(QString strMail, int nType);
    void Signal_MailInputClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keys start at 2400: 2445 reads entry 45. A key outside the list gives an empty string.
    QString Text(int key) const { return m_listLoginText.value(key - 2400); }
    int R(double v) const { return int(v * m_dpiRatio); }

    // -1 until OptSetWidget has laid out a kind.
    int m_nType = -1;
    double m_dpiRatio = 1.0;
    int m_nFontSize = 13;
    QStringList m_listLoginText;
    QString m_strHintMail;
    bool m_bConnected = false;
};
