/*
 * Lays out six tables, six check boxes, a pen dial and two radio buttons at fixed positions, and
 * holds no event data of its own. Each refresh emits Signal_Monitor with the widgets themselves,
 * so reading the choices and filling the tables is left to the receiver. The Update button and the
 * 500 ms timer share one slot, so a manual and a timed refresh do the same; Run starts the timer,
 * and Stop, closing or destruction ends it.
 */
#include "mainwindow/diagnostics/widgets/MonitoringDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDial>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace
{

// The parent owns the button; the returned pointer only serves further setup and connections.
QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    return b;
}

} // namespace

MonitoringDlg::MonitoringDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MonitoringDlg"));
    setWindowTitle(tr("Dialog"));
    resize(1440, 900);

    QPushButton* update = button(this, "Btn_Update", tr("Update"), {60, 10, 80, 40});
    QPushButton* remove = button(this, "Btn_Remove", tr("Remove"), {149, 10, 80, 40});
    remove->setEnabled(false);
    // Check boxes in the form's order; the table index says which view each serves.
    const struct {
        Table table;
        const char* name;
        int x;
    } checks[] = {{EM, "EM", 240}, {ED, "ED", 300}, {FP, "FP", 360},
                  {ME, "ME", 420}, {EP, "EP", 480}, {UR, "UR", 540}};
    for (const auto& c : checks) {
        auto* box = new QCheckBox(QLatin1String(c.name), this);
        box->setObjectName(QStringLiteral("check_%1").arg(QLatin1String(c.name)));
        box->setGeometry(c.x, 10, 51, 40);
        box->setChecked(true);
        m_checks[c.table] = box;
    }
    // The text is matched to the dial's start value by hand, because valueChanged is connected
    // only further down and setValue(0) would not reach the label.
    m_labelPen = new QLabel(tr("Pen 0"), this);
    m_labelPen->setObjectName(QStringLiteral("label_Pen"));
    m_labelPen->setGeometry(640, 10, 71, 40);
    m_labelPen->setFont(QFont(QStringLiteral("Tahoma"), 11));
    m_labelPen->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dial = new QDial(this);
    m_dial->setObjectName(QStringLiteral("dial_Pen"));
    m_dial->setGeometry(710, 0, 50, 64);
    m_dial->setRange(0, 10);
    m_dial->setValue(0);
    QFont dialFont = m_dial->font();
    dialFont.setPointSize(15);
    m_dial->setFont(dialFont);
    // With wrapping off, turning past 10 stops there instead of jumping to 0.
    m_dial->setWrapping(false);
    m_dial->setNotchesVisible(false);
    m_qdk = new QRadioButton(tr("qdk"), this);
    m_qdk->setObjectName(QStringLiteral("radio_qdk"));
    m_qdk->setGeometry(770, 10, 51, 40);
    m_qdk->setChecked(true);
    m_qdc = new QRadioButton(tr("qdc"), this);
    m_qdc->setObjectName(QStringLiteral("radio_qdc"));
    m_qdc->setGeometry(830, 10, 51, 40);
    m_qdc->setEnabled(false);
    QPushButton* run = button(this, "Btn_Run", tr("Run\n( 500ms )"), {890, 10, 80, 40});
    QPushButton* stop = button(this, "Btn_Stop", tr("Stop"), {980, 10, 80, 40});

    const struct {
        Table table;
        const char* name;
        QRect label;
        QRect view;
    } tables[] = {{EM, "EM", {10, 60, 40, 200}, {60, 60, 891, 200}},
                  {ED, "ED", {10, 270, 40, 200}, {60, 270, 891, 200}},
                  {ME, "ME", {10, 480, 40, 200}, {60, 480, 891, 200}},
                  {UR, "UR", {10, 690, 40, 200}, {60, 690, 891, 200}},
                  {FP, "FP", {970, 170, 40, 200}, {1020, 60, 400, 411}},
                  {EP, "EP", {970, 590, 40, 200}, {1020, 480, 400, 411}}};
    QFont labelFont(QStringLiteral("Tahoma"), 16);
    labelFont.setWeight(75);
    // The entries go by screen position, left column and then right, so the views are stored by
    // t.table and not by loop order. Each Table value must occur once here and in checks, or a
    // null pointer would go out with Signal_Monitor.
    for (const auto& t : tables) {
        auto* label = new QLabel(QLatin1String(t.name), this);
        label->setObjectName(QStringLiteral("label_%1").arg(QLatin1String(t.name)));
        label->setGeometry(t.label);
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignCenter);
        auto* view = new QTableView(this);
        view->setObjectName(QStringLiteral("tableView_%1").arg(QLatin1String(t.name)));
        view->setGeometry(t.view);
        m_views[t.table] = view;
    }
    m_views[EM]->setWordWrap(true);

    connect(&m_timer, &QTimer::timeout, this, &MonitoringDlg::on_Btn_Update_clicked);
    connect(m_dial, &QDial::valueChanged, this, &MonitoringDlg::setLabelPenIdx);
    connect(update, &QPushButton::clicked, this, &MonitoringDlg::on_Btn_Update_clicked);
    connect(remove, &QPushButton::clicked, this, &MonitoringDlg::on_Btn_Remove_clicked);
    connect(run, &QPushButton::clicked, this, &MonitoringDlg::on_Btn_Run_clicked);
    connect(stop, &QPushButton::clicked, this, &MonitoringDlg::on_Btn_Stop_clicked);
}

MonitoringDlg::~MonitoringDlg()
{
    m_timer.stop();
}

void MonitoringDlg::on_Btn_Update_clicked()
{
    // Views and boxes both go in the order EM, ED, FP, ME, EP, UR. The compiler cannot catch a
    // swap, because the views share one type and the boxes another.
    emit Signal_Monitor(m_views[EM], m_views[ED], m_views[FP], m_views[ME], m_views[EP], m_views[UR],
                        m_checks[EM], m_checks[ED], m_checks[FP], m_checks[ME], m_checks[EP], m_checks[UR],
                        m_qdk, m_qdc, m_dial->value());
}

void MonitoringDlg::on_Btn_Run_clicked()
{
    // Pressing Run again restarts the interval rather than adding a second timer. The first
    // refresh comes after 500 ms, not at once.
    m_timer.start(500);
}

void MonitoringDlg::on_Btn_Stop_clicked()
{
    m_timer.stop();
}

void MonitoringDlg::on_Btn_Remove_clicked() {}

void MonitoringDlg::setLabelPenIdx(int n)
{
    m_labelPen->setText(QStringLiteral("Pen %1").arg(n));
}

void MonitoringDlg::closeEvent(QCloseEvent* event)
{
    // A dialog that is shown again after closing stays still until Run is pressed. A plain hide()
    // does not pass through here and leaves the timer running.
    m_timer.stop();
    QDialog::closeEvent(event);
}
