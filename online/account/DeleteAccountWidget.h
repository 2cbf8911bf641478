#pragma once

// The modal confirmation before an account is deleted.

#include <QDialog>
#include <QVector>

namespace Ui {
class DeleteAccountWidget;
}

class DeleteAccountWidget : public QDialog
{
    Q_OBJECT

public:
    explicit DeleteAccountWidget(QWidget* parent = nullptr);
    ~DeleteAccountWidget() override;

    // messageTexts: the Messages group, keys 100 to 229.
    void InitWidget(double dpiRatio, const QVector<QString>& messageTexts);

    bool m_is_delete_account = false;
    Ui::DeleteAccountWidget* ui = nullptr;

public slots:
    void slot_btnDelete();
    void slot_btnCancel();

private:
    double m_dpiRatio = 1.0;
};
