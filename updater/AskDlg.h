#pragma once

// Offers the new version: title, the two versions, a hint, a note and the
// update and close buttons. The background and later controls are built
// and filled but stay hidden.

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace renewel
{

class UpdateTexts;

struct AskDlgParams {
    const UpdateTexts* m_texts = nullptr;
    QString productName;
    QString title;
    QString currentVersion;
    QString newVersion;
};

class AskDlg : public QDialog
{
    Q_OBJECT
public:
    AskDlg(QWidget* parent, const AskDlgParams& params);
    ~AskDlg() override;

signals:
    void AskClicked(int action, int laterDate);

private slots:
    void on_pushButtonYes_clicked();
    void on_pushButtonBackground_clicked();
    void on_pushButtonLater_clicked();
    void on_pushButtonClose_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Ui;
    void applyStyles();

    AskDlgParams m_params;
    Ui* ui;
};

} // namespace renewel
