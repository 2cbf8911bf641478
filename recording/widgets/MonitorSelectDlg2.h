#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QVector>

class QScreen;

namespace Ui
{
class MonitorSelectDlg2;
}

// One full-screen veil per monitor with a panel naming the monitor; a click on
// the panel chooses the monitor the program uses, Esc or a right click cancels.
// The main window creates one per screen and closes and deletes them itself.
class MonitorSelectDlg2 : public QDialog
{
    Q_OBJECT

public:
    explicit MonitorSelectDlg2(QWidget* parent = nullptr);
    ~MonitorSelectDlg2() override;

    // monitorIdx is the screen's position in the toolkit's list; messages the
    // Messages language group.
    void init(int monitorIdx, QScreen* screen, const QVector<QString>& messages);

    int monitorIndex() const { return m_monitor_idx; }
    double dpiRatio() const { return m_dpiRatio; }
    Ui::MonitorSelectDlg2* form() const { return ui; }

signals:
    void Signal_MonitorSelected(int mon_idx);
    void Signal_MonitorCanceled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(QPoint pos, Qt::MouseButton button);

    Ui::MonitorSelectDlg2* ui;
    int m_monitor_idx = 0;
    QScreen* m_screen = nullptr; // not owned
    double m_dpiRatio = 1.0;
};
