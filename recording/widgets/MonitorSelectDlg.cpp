#include "recording/widgets/MonitorSelectDlg.h"
#include "ui_MonitorSelectDlg.h"

#include "core/util/iUtil.h"
#include "recording/widgets/MonitorChooser.h"
#include "recording/widgets/RecordingResources.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QScreen>

#include <cmath>

using namespace monitorchooser;

MonitorSelectDlg::MonitorSelectDlg(QWidget* parent) : MonitorChooserDialog(parent), ui(new Ui::MonitorSelectDlg)
{
    InitRecordingResources();
    ui->setupUi(this);
    // Named before any style is applied, as the panel's style selects it by name.
    ui->m_back_widget->setObjectName(QStringLiteral("INFO_BACK"));
    WatchPanel(ui->m_groupBox);
}

MonitorSelectDlg::~MonitorSelectDlg()
{
    delete ui;
}

void MonitorSelectDlg::init(int monitorIdx, QScreen* screen, const QVector<QString>& messages)
{
    Cover(monitorIdx, screen, "init", Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_mode = 1;

    ui->m_mon_lbl->hide();
    ui->m_back_widget->hide();
    for (QLabel* strip : {ui->m_left_lbl, ui->m_right_lbl, ui->m_top_lbl, ui->m_down_lbl}) {
        strip->hide();
        strip->setText(QString());
    }

    const PanelMetrics m =
        LayoutChooserPanel(this, {ui->m_back_label, ui->m_groupBox, ui->m_label1, ui->m_label2, ui->m_label3},
                           m_dpiRatio, 450, monitorIdx, messages, 185);
    const int gbW = m.boxW;
    const int gbH = m.boxH;
    const int h1 = m.titleH;
    const int h2 = m.textH;
    ui->m_label1->setGeometry(0, 20, gbW, h1);
    ui->m_label2->setGeometry(0, gbH - 2 * h2, gbW, h2);
    ui->m_label3->setGeometry(0, ui->m_label2->y() + h2 / 2 + 5, gbW, h2);
}

void MonitorSelectDlg::InitNew(QRect configRecRect, bool configScreen, int monitorIdx, QScreen* screen,
                               const QVector<QString>& messages)
{
    Cover(monitorIdx, screen, "InitNew", Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    m_config_rec_rt = configRecRect;
    m_bConfigScreen = configScreen;
    m_mode = 2;
    for (QLabel* strip : {ui->m_left_lbl, ui->m_right_lbl, ui->m_top_lbl, ui->m_down_lbl})
        strip->setText(QString());

    const double r = m_dpiRatio;
    const ConfirmMetrics metrics = ConfirmMetricsAt(r);
    const int R5 = metrics.radius;
    ui->m_back_label->setStyleSheet(QStringLiteral("QLabel {background: transparent;border: none;}"));
    ui->m_back_label->setText(QString());
    ui->m_back_label->setGeometry(0, 0, width(), height());
    for (QWidget* w : {static_cast<QWidget*>(ui->m_label1), static_cast<QWidget*>(ui->m_label2),
                       static_cast<QWidget*>(ui->m_label3), static_cast<QWidget*>(ui->m_groupBox)})
        w->hide();

    const QRect sg = ScreenGeometry();
    const int n = int(std::floor(0.45 * sg.height()));
    QPixmap number;
    if (monitorIdx >= 0 && monitorIdx <= 4 && n > 0)
        number = iUtil::GetSvgPixmap(QStringLiteral(":/Window/Display_Number%1").arg(monitorIdx + 1),
                                     QSize(n, n), QPoint(0, 0), QSize(n, n));
    ui->m_mon_lbl->setGeometry(0, 0, n, n);
    ui->m_mon_lbl->setText(QString());
    ui->m_mon_lbl->setPixmap(number);
    ui->m_mon_lbl->show();
    ui->m_mon_lbl->raise();

    if (!m_bConfigScreen) {
        for (QWidget* w : {static_cast<QWidget*>(ui->m_back_widget), static_cast<QWidget*>(ui->m_lbl_msg1),
                           static_cast<QWidget*>(ui->m_lbl_msg2), static_cast<QWidget*>(ui->m_rec_btn),
                           static_cast<QWidget*>(ui->m_reset_btn), static_cast<QWidget*>(ui->m_cancel_btn)})
            w->hide();
        for (QLabel* strip : {ui->m_left_lbl, ui->m_right_lbl, ui->m_top_lbl, ui->m_down_lbl})
            strip->hide();
        return;
    }

    qDebug() << "InitNew | m_screen : " << sg << " | m_config_rec_rt : " << m_config_rec_rt;
    QWidget* panel = ui->m_back_widget;
    panel->setStyleSheet(
        QStringLiteral("QWidget#INFO_BACK {background-color:rgb(255,255,255);border-radius: %1px}").arg(R5));
    const int PW = int(600 * r);
    const int PH = int(247 * r);
    const QRect back = ui->m_back_label->geometry();
    panel->setGeometry(back.x() + back.width() / 2 - PW / 2, back.y() + back.height() / 2 - PH / 2, PW, PH);
    panel->show();
    panel->raise();

    Make4WayShadow();

    const int logoW = int(28 * r);
    const int logoH = int(40 * r);
    ui->m_lbl_logo->setPixmap(iUtil::GetSvgPixmap(QStringLiteral(":/Window/Rec_Widget_Logo"),
                                                  QSize(logoW, logoH), QPoint(0, 0), QSize(logoW, logoH)));
    ui->m_lbl_logo->setGeometry(int(43 * r), int(45 * r), logoW, logoH);
    ui->m_lbl_logo->setText(QString());
    ui->m_lbl_logo->show();

    const int xm = int(ui->m_lbl_logo->x() + ui->m_lbl_logo->width() + 15 * r);
    const int lineH = int(20 * r);
    const QString msgStyle =
        QStringLiteral("QLabel {background: transparent;color:rgb(0,0,0);font: %1px \"%2\"; "
                       "font-weight: bold;}")
            .arg(metrics.messagePx, kFontFamily);
    ui->m_lbl_msg1->setGeometry(xm, int(43 * r), PW, lineH);
    ui->m_lbl_msg2->setGeometry(xm, ui->m_lbl_msg1->y() + lineH, PW, lineH);
    for (QLabel* l : {ui->m_lbl_msg1, ui->m_lbl_msg2}) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setStyleSheet(msgStyle);
        l->show();
    }
    const QString number1 = QString::number(monitorIdx + 1);
    ui->m_lbl_msg1->setText(
        MessageText(messages, sg == m_config_rec_rt ? 191 : 192).replace(QLatin1String("%1"), number1));
    ui->m_lbl_msg2->setText(MessageText(messages, 193));
    ui->m_rec_btn->setText(MessageText(messages, 194));
    ui->m_reset_btn->setText(MessageText(messages, 195));
    ui->m_cancel_btn->setText(MessageText(messages, 196));

    const int BW = metrics.buttonW;
    const int BH = metrics.buttonH;
    const int gap = int(20 * r);
    const int y = int(124 * r);
    const int x = PW / 2 - BW / 2;
    ui->m_reset_btn->setGeometry(x, y, BW, BH);
    ui->m_rec_btn->setGeometry(x - BW - gap, y, BW, BH);
    ui->m_cancel_btn->setGeometry(x + BW + gap, y, BW, BH);

    const int fontPx = metrics.buttonFontPx;
    const struct {
        QPushButton* button;
        const char* colour;
    } buttons[] = {{ui->m_rec_btn, "#D20C0C"}, {ui->m_reset_btn, "#0C62D2"}, {ui->m_cancel_btn, "#5A5A5A"}};
    for (const auto& b : buttons) {
        auto* shadow = new QGraphicsDropShadowEffect(b.button);
        shadow->setColor(QColor(223, 223, 223, 255));
        shadow->setBlurRadius(5);
        shadow->setOffset(5, 5);
        b.button->setGraphicsEffect(shadow);
        b.button->setStyleSheet(QStringLiteral("QPushButton {background-color: %1;color: #ffffff;font: %2px "
                                               "\"%3\";font-weight: bold;border-radius: %4px;}")
                                    .arg(QLatin1String(b.colour))
                                    .arg(fontPx)
                                    .arg(kFontFamily)
                                    .arg(R5));
        b.button->show();
    }
    connect(ui->m_rec_btn, &QPushButton::clicked, this, &MonitorSelectDlg::slot_StartScreenRecord,
            Qt::UniqueConnection);
    connect(ui->m_reset_btn, &QPushButton::clicked, this, &MonitorSelectDlg::slot_ResetRecordArea,
            Qt::UniqueConnection);
    connect(ui->m_cancel_btn, &QPushButton::clicked, this, &MonitorSelectDlg::slot_Cancel,
            Qt::UniqueConnection);
}

void MonitorSelectDlg::Make4WayShadow()
{
    qDebug() << "call Make4WayShadow";
    const double r = m_dpiRatio;
    const QRect P = ui->m_back_widget->geometry();
    const int L = int(15 * r);
    const QString style =
        QStringLiteral("QLabel {background-color:rgb(255,255,255);border-radius: %1px}").arg(int(5 * r));
    const struct {
        QLabel* strip;
        QRect geometry;
        QPoint offset;
    } strips[] = {
        {ui->m_left_lbl, QRect(P.x(), P.y(), L, P.height()), QPoint(-5, 0)},
        {ui->m_top_lbl, QRect(P.x(), P.y(), P.width(), L), QPoint(0, -5)},
        {ui->m_right_lbl, QRect(P.right() - L, P.y(), L, P.height()), QPoint(7, 0)},
        {ui->m_down_lbl, QRect(P.x(), P.bottom() - L, P.width(), L), QPoint(0, 7)},
    };
    // Only the blurred shadows show around the panel, which covers the strips.
    for (const auto& s : strips) {
        s.strip->setStyleSheet(style);
        s.strip->setText(QString());
        s.strip->setGeometry(s.geometry);
        s.strip->show();
        s.strip->lower();
        auto* shadow = new QGraphicsDropShadowEffect(s.strip);
        shadow->setColor(Qt::gray);
        shadow->setBlurRadius(30);
        shadow->setOffset(s.offset);
        s.strip->setGraphicsEffect(shadow);
    }
}

void MonitorSelectDlg::Chosen()
{
    emit sig_UserSelectMonitor(m_monitor_idx, ScreenGeometry());
}

void MonitorSelectDlg::Canceled()
{
    emit Signal_RecordMonitorCanceled();
}

void MonitorSelectDlg::closeEvent(QCloseEvent* event)
{
    qDebug() << "=>call MonitorSelectDlg::closeEvent() | m_monitor_idx : " << m_monitor_idx;
    // Only the main window closes the choosers; Alt+F4 and the like do not.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

void MonitorSelectDlg::slot_StartScreenRecord()
{
    qDebug() << "call slot_StartScreenRecord()";
    emit sig_StartRec(ScreenGeometry());
}

void MonitorSelectDlg::slot_ResetRecordArea()
{
    qDebug() << "call slot_ResetRecordArea()";
    emit Signal_FunctionLog_Count(121);
    emit sig_ResetArea();
}

void MonitorSelectDlg::slot_Cancel()
{
    qDebug() << "call slot_Cancel()";
    emit Signal_RecordMonitorCanceled();
}
