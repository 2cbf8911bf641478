#pragma once

// The side panel that shows the program version, the home-page link and the
// account state, with the buttons that lead to logging in and out, signing up
// and deleting the account. It only emits signals; the main window works.

#include <QStringList>
#include <QWidget>

namespace Ui {
class Note_InfoWidget;
}

class Note_InfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_InfoWidget(QWidget* parent = nullptr);
    ~Note_InfoWidget() override;

    void InitWidget(double dpiRatio, const QStringList& configTexts, const QStringList& loginTexts,
                    const QString& fontFamily, int fontSize);
    void SetUserGrade(const QString& userName, int unused, int grade);
    void SetVersionText(const QString& version);
    QString GetStatusText() const;
    int GradeShown() const { return m_nGradeShowUI; }

    Ui::Note_InfoWidget* ui = nullptr;

public slots:
    void BtnMenuClose();
    void BtnLogin();
    void BtnLogout();
    void BtnSignup();
    void Slot_DeleteAccount();
    void BtnEmailcert();

signals:
    void Call_MasterDlg();
    void Signal_Menu();
    void Signal_LoginWidget();
    void Signal_LogoutWidget();
    void Signal_SignupWidget();
    void Signal_DeleteAccount();
    void Signal_EmailCert();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_nGradeShowUI = 0;
    QString m_strUserName;
    double m_dpiRatio = 1.0;
    double m_dScrollMargin = 3.0;
    bool m_bConnected = false;
};
