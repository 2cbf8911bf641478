#pragma once

#include "recording/widgets/MonitorChooser.h"

#include <QString>
#include <QVector>

class QScreen;

namespace Ui
{
class MonitorSelectDlg2;
}

// One full-screen veil per monitor with a panel naming the monitor; a click on
// the panel chooses the monitor the program uses.
class MonitorSelectDlg2 : public MonitorChooserDialog
{
    Q_OBJECT

public:
    explicit MonitorSelectDlg2(QWidget* parent = nullptr);
    ~MonitorSelectDlg2() override;

    // monitorIdx is the screen's position in the toolkit's list; messages the
    // Messages language group.
    void init(int monitorIdx, QScreen* screen, const QVector<QString>& messages);

    Ui::MonitorSelectDlg2* form() const { return ui; }

signals:
    void Signal_MonitorSelected(int mon_idx);
    void Signal_MonitorCanceled();

protected:
    void Chosen() override;
    void Canceled() override;
    void closeEvent(QCloseEvent* event) override;

private:
    Ui::MonitorSelectDlg2* ui;
};
