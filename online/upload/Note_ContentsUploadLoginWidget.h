#pragma once

// The upload login panel: ID and password for the content server, and one
// button that logs in, or out once the server has accepted the login. The
// fields show their hints as text while empty.

#include "online/upload/UploadPanelFrame.h"

#include <QVector>

class QLineEdit;

class Note_ContentsUploadLoginWidget : public UploadPanelFrame
{
    Q_OBJECT

public:
    explicit Note_ContentsUploadLoginWidget(QWidget* parent = nullptr);

    void InitWidget(double ratio, const QVector<QString>& uploadTexts, const QString& fontFamily,
                    int fontSize);
    void SetID(const QString& id);
    // The server's answer: logged in shows the logout caption; logged out
    // (a lost connection) the login caption again.
    void SetLoginState(bool login);
    bool isLoggedIn() const { return m_bLogin; }
    // Whether the connection to the content server is encrypted; the panel
    // says so under its button, so nobody sends a password unknowingly.
    void SetConnectionEncrypted(bool encrypted);
    bool showsEncrypted() const { return m_bEncrypted; }

    QLineEdit* lineEdit_ID = nullptr;
    QLineEdit* lineEdit_PW = nullptr;
    QPushButton* Btn_Login = nullptr;
    QLabel* label_ID = nullptr;
    QPushButton* Btn_IDCancel = nullptr;
    QLabel* label_IDUnderline = nullptr;
    QLabel* label_PW = nullptr;
    QPushButton* Btn_PWCancel = nullptr;
    QLabel* label_PWUnderline = nullptr;
    QLabel* label_Connection = nullptr;

signals:
    void Signal_IStreamLogin(QString id, QString password);
    void Signal_Menu();

public slots:
    void BtnLogin();
    void BtnIDCancel();
    void BtnPWCancel();
    void BtnMenuClose();

protected:
    QWidget* lastRow() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_strIDGuide;
    QString m_strPWGuide;
    bool m_bLogin = false;
    bool m_bEncrypted = false;
    QString m_strLoginText;
    QString m_strLogoutText;
    QString m_strEncryptedText;
    QString m_strPlainText;
};
