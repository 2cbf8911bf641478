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

    const double r = m_dpiRatio;
    ui->m_back_label->setText(QString());
    ui->m_back_label->setGeometry(0, 0, width(), height());
    ui->m_back_label->setStyleSheet(QStringLiteral(
        "QLabel {background-color: rgba(0, 0, 0, 200);border-width: 1px;border-color: black;}"));

    ui->m_groupBox->setTitle(QString());
    ui->m_groupBox->setStyleSheet(kPanelStyle);
    const int gbW = int(550 * r);
    const int gbH = int(250 * r);
    ui->m_groupBox->setGeometry(width() / 2 - gbW / 2, height() / 2 - gbH / 2, gbW, gbH);
    qDebug() << "m_groupBox GEO : " << ui->m_groupBox->geometry();
    ui->m_groupBox->raise();

    const int big = int(40 * r);
    const int small = int(20 * r);
    ui->m_label1->setText(
        QStringLiteral("%1 %2").arg(MessageText(messages, 184), QString::number(m_monitor_idx + 1)));
    ui->m_label1->setStyleSheet(BoldLabel(big, kFontFamily));
    ui->m_label2->setText(MessageText(messages, 189));
    ui->m_label2->setStyleSheet(NormalLabel(small, kFontFamily));
    ui->m_label3->setText(MessageText(messages, 186));
    ui->m_label3->setStyleSheet(NormalLabel(small, kFontFamily));

    const int h1 = LineHeight(kFontFamily, big);
    const int h2 = LineHeight(kFontFamily, small);
    for (QLabel* l : {ui->m_label1, ui->m_label2, ui->m_label3})
        l->setAlignment(Qt::AlignCenter);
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
    // The panel lights up under the pointer, with the pointing hand.
    if (watched == ui->m_groupBox) {
        if (event->type() == QEvent::Enter) {
            ui->m_groupBox->setStyleSheet(monitorchooser::kPanelHoverStyle);
            ui->m_groupBox->setCursor(Qt::PointingHandCursor);
        } else if (event->type() == QEvent::Leave) {
            ui->m_groupBox->setStyleSheet(monitorchooser::kPanelStyle);
            ui->m_groupBox->setCursor(Qt::ArrowCursor);
        } else if (event->type() == QEvent::MouseButtonPress) {
            // The box keeps its presses; the dialog decides what they mean.
            auto* me = static_cast<QMouseEvent*>(event);
            Press(ui->m_groupBox->mapTo(this, me->pos()), me->button());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
