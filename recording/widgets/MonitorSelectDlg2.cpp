#include "recording/widgets/MonitorSelectDlg2.h"
#include "ui_MonitorSelectDlg2.h"

#include "recording/widgets/MonitorChooser.h"

#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

MonitorSelectDlg2::MonitorSelectDlg2(QWidget* parent) : QDialog(parent), ui(new Ui::MonitorSelectDlg2)
{
    ui->setupUi(this);
    ui->m_groupBox->installEventFilter(this);
}

MonitorSelectDlg2::~MonitorSelectDlg2()
{
    delete ui;
}

void MonitorSelectDlg2::init(int monitorIdx, QScreen* screen, const QVector<QString>& messages)
{
    using namespace monitorchooser;
    m_monitor_idx = monitorIdx;
    m_screen = screen;
    m_dpiRatio =
        CoverScreen(this, screen, monitorIdx, "init", Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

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

void MonitorSelectDlg2::mousePressEvent(QMouseEvent* event)
{
    Press(event->pos(), event->button());
}

void MonitorSelectDlg2::Press(QPoint pos, Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        qDebug() << "=>call mousePressEvent | m_monitor_idx : " << m_monitor_idx;
        if (ui->m_groupBox->geometry().contains(pos)) {
            qDebug().noquote()
                << QStringLiteral("GroupBox Area Click | m_monitor_idx : %1").arg(m_monitor_idx);
            emit Signal_MonitorSelected(m_monitor_idx);
        }
    } else if (button == Qt::RightButton) {
        qDebug() << "=>call Mouse Right Button Click | m_monitor_idx : " << m_monitor_idx;
        emit Signal_MonitorCanceled();
    }
}

void MonitorSelectDlg2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        qDebug() << "call keyPressEvent | Qt::Key_Escape | m_monitor_idx : " << m_monitor_idx;
        emit Signal_MonitorCanceled();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MonitorSelectDlg2::closeEvent(QCloseEvent* event)
{
    qDebug() << "=>call MonitorSelectDlg::closeEvent() | m_monitor_idx : " << m_monitor_idx;
    event->accept();
}

bool MonitorSelectDlg2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->m_groupBox &&
        monitorchooser::FilterPanelEvent(this, ui->m_groupBox, event,
                                         [this](QPoint pos, Qt::MouseButton b) { Press(pos, b); }))
        return true;
    return QDialog::eventFilter(watched, event);
}
