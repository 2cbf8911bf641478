#pragma once

#include "recording/widgets/MonitorChooser.h"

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
// the rest transparent so the area's frame stays visible.
class MonitorSelectDlg : public MonitorChooserDialog
{
    Q_OBJECT

public:
    explicit MonitorSelectDlg(QWidget* parent = nullptr);
    ~MonitorSelectDlg() override;

    void init(int monitorIdx, QScreen* screen, const QVector<QString>& messages);
    void InitNew(QRect configRecRect, bool configScreen, int monitorIdx, QScreen* screen,
                 const QVector<QString>& messages);

    int mode() const { return m_mode; }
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
    void Chosen() override;
    void Canceled() override;
    // Only mode 1's panel chooses.
    bool Choosing() const override { return m_mode == 1; }
    void closeEvent(QCloseEvent* event) override;

private:
    void Make4WayShadow();

    int m_mode = 1;
    bool m_bConfigScreen = false;
    QRect m_config_rec_rt;
    Ui::MonitorSelectDlg* ui;
};
