#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The hidden developer panel: a pass-code row, and once the right code is
// given, one row per developer switch of the main window and a button that
// opens the event monitor. It shows copies of the switches and flips them.
class MasterModedlg : public QDialog
{
    Q_OBJECT

public:
    explicit MasterModedlg(QWidget* parent = nullptr);

    void InitDialog(double dpiRatio);
    // The code that uncovers the switch rows (a setting).
    void SetPassCode(const QString& code) { m_passCode = code; }

    void SetDebug(bool on);
    void SetColl(bool on);
    void SetCursor(bool on);
    void SetInterpolation(bool on);
    void SetAntialiasing(bool on);
    void SetPassFocus();

    static constexpr const char* kDefaultPassCode = "9152.";

signals:
    void Call_Debug(bool on);
    void Call_Coll(bool on);
    void Call_Cursor(bool on);
    void Call_Interpolation(bool on);
    void Call_Antialiasing(bool on);
    void Signal_Monitor();

public slots:
    void on_Btn_Pass_clicked();
    void on_Btn_debug_clicked();
    void on_Btn_Coll_clicked();
    void on_Btn_Cursor_clicked();
    void on_Btn_Interpolation_clicked();
    void on_Btn_Antialiasing_clicked();
    void on_Btn_Monitor_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum Row { Debug, Coll, Cursor, Interpolation, Antialiasing, Rows };
    void setRow(Row row, bool on);
    void flip(Row row);
    // The panel's place for height h, centred on a quarter of the screen height.
    void placePanel(double h);

    bool m_on[Rows] = {false, false, false, true, true};
    QLabel* m_labels[Rows] = {};
    QPushButton* m_buttons[Rows] = {};
    QLabel* m_labelPass = nullptr;
    QLineEdit* m_linePass = nullptr;
    QPushButton* m_btnPass = nullptr;
    QPushButton* m_btnMonitor = nullptr;
    double m_ratio = 1.0;
    QString m_passCode = QString::fromLatin1(kDefaultPassCode);
};
