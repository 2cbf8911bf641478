#pragma once

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QDial;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

// The event monitor: the main window's event records of one pen index and its
// undo list as six tables, refreshed by hand or every 500 ms.
class MonitoringDlg : public QDialog
{
    Q_OBJECT

public:
    explicit MonitoringDlg(QWidget* parent = nullptr);
    ~MonitoringDlg() override;

    bool isRunning() const { return m_timer.isActive(); }

signals:
    void Signal_Monitor(QTableView* em, QTableView* ed, QTableView* fp, QTableView* me, QTableView* ep,
                        QTableView* ur, QCheckBox* chkEM, QCheckBox* chkED, QCheckBox* chkFP,
                        QCheckBox* chkME, QCheckBox* chkEP, QCheckBox* chkUR, QRadioButton* qdk,
                        QRadioButton* qdc, int pen);
    void Signal_Remove();

public slots:
    void on_Btn_Update_clicked();
    void on_Btn_Run_clicked();
    void on_Btn_Stop_clicked();
    void on_Btn_Remove_clicked();
    void setLabelPenIdx(int n);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum Table { EM, ED, FP, ME, EP, UR, Tables };
    QTimer m_timer;
    QTableView* m_views[Tables] = {};
    QCheckBox* m_checks[Tables] = {};
    QRadioButton* m_qdk = nullptr;
    QRadioButton* m_qdc = nullptr;
    QLabel* m_labelPen = nullptr;
    QDial* m_dial = nullptr;
};
