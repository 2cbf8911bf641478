/*
 * Declares a dialog that receives its contents in a parameter struct and answers through a signal.
 */
#pragma once

// Announces that a version downloaded in the background will be installed.

#include <QDialog>

class QLabel;
class QPushButton;

namespace renewel
{

class UpdateTexts;

struct NotifyDlgParams {
    // Borrowed, not owned; it must be set before the dialog is constructed.
    const UpdateTexts* m_texts = nullptr;
    QString productLine;
    QString currentVersion;
    QString newVersion;
};

class NotifyDlg : public QDialog
{
    Q_OBJECT
public:
    NotifyDlg(QWidget* parent, const NotifyDlgParams& params);
    ~NotifyDlg() override;

signals:
    void NotifyClicked();

private slots:
    void on_pushButtonOK_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Defined in the source file, so users of this header need no widget details.
    struct Ui;
    NotifyDlgParams m_params;
    Ui* ui;
};

} // namespace renewel
