#include "recording/widgets/MonitorSelectDlg2.h"
#include "ui_MonitorSelectDlg2.h"

#include "recording/widgets/MonitorChooser.h"

#include <QCloseEvent>
#include <QDebug>
#include <QScreen>

MonitorSelectDlg2::MonitorSelectDlg2(QWidget* parent)
    : MonitorChooserDialog(parent), ui(new Ui::MonitorSelectDlg2)
{
    ui->setupUi(this);
    WatchPanel(ui->m_groupBox);
}

MonitorSelectDlg2::~MonitorSelectDlg2()
{
    delete ui;
}

void MonitorSelectDlg2::init(int monitorIdx, QScreen* screen, const QVector<QString>& messages)
{
    using namespace monitorchooser;
    Cover(monitorIdx, screen, "init", Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    // A longer hint than the recording's chooser: a wider panel, two lines.
    const PanelMetrics m =
        LayoutChooserPanel(this, {ui->m_back_label, ui->m_groupBox, ui->m_label1, ui->m_label2, ui->m_label3},
                           m_dpiRatio, 550, m_monitor_idx, messages, 189);
    const int gbW = m.boxW;
    const int gbH = m.boxH;
    const int h1 = m.titleH;
    const int h2 = m.textH;
    ui->m_label1->setGeometry(0, 20, gbW, h1);
    ui->m_label2->setGeometry(0, gbH - 3 * h2, gbW, 2 * h2);
    ui->m_label2->setWordWrap(true);
    ui->m_label3->setGeometry(0, ui->m_label2->y() + 2 * h2, gbW, h2);
}

void MonitorSelectDlg2::Chosen()
{
    emit Signal_MonitorSelected(m_monitor_idx);
}

void MonitorSelectDlg2::Canceled()
{
    emit Signal_MonitorCanceled();
}

void MonitorSelectDlg2::closeEvent(QCloseEvent* event)
{
    qDebug() << "=>call MonitorSelectDlg::closeEvent() | m_monitor_idx : " << m_monitor_idx;
    event->accept();
}
