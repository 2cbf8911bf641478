#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

class QScreen;

namespace Ui
{
class MonitorSelectDlg;
}

// One full-screen dialog per monitor for the recording's monitor choice.
// Mode 1 (init) is a dark veil with a panel to click; mode 2 (InitNew) is the
// record-screen confirmation: a monitor number on every monitor and, on the
// one holding the configured record area, a panel with REC, RESET and CANCEL,
// the rest transparent so the area's frame stays visible. The main window
// closes and deletes these dialogs itself.
class MonitorSelectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit MonitorSelectDlg(QWidget* parent = nullptr);
    ~MonitorSelectDlg() override;

    void init(int monitorIdx, QScreen* screen, const QVector<QString>& messages);
    void InitNew(QRect configRecRect, bool configScreen, int monitorIdx, QScreen* screen,
                 const QVector<QString>& messages);

    int mode() const { return m_mode; }
    int monitorIndex() const { return m_monitor_idx; }
    double dpiRatio() const { return m_dpiRatio; }
    Ui::MonitorSelectDlg* form() const { return ui; }

signals:
    void Signal_RecordMonitorCanceled();
    void sig_StartRec(QRect rt);
    void sig_ResetArea();
    void sig_UserSelectMonitor(int mon_idx, QRect mon_rt);
    void Signal_FunctionLog_Count(int type);

public slots:
    void slot_StartScreenRecord();
    void slot_ResetRecordArea();
    void slot_Cancel();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Make4WayShadow();
    void Press(QPoint pos, Qt::MouseButton button);
    QRect ScreenGeometry() const;

    int m_mode = 1;
    bool m_bConfigScreen = false;
    QRect m_config_rec_rt;
    Ui::MonitorSelectDlg* ui;
    int m_monitor_idx = 0;
    QScreen* m_screen = nullptr; // not owned
    double m_dpiRatio = 1.0;
};
