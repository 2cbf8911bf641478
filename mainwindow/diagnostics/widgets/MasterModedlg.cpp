/*
 * Builds and runs a small panel whose height decides what shows: 70 units hold only the pass-code
 * row, 340 units also the five switch rows and the monitor button. The constructor creates the
 * child widgets once, InitDialog places and styles them for a scale factor, and the pass button
 * then only changes the panel's height. Switch states are copies: the setters update a row
 * silently, while a click flips the copy and emits a signal for the receiver to act on.
 */
#include "mainwindow/diagnostics/widgets/MasterModedlg.h"

#include "core/util/iUtil.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace
{

// Indexed by the Row enum, as are the two name tables below, so a new switch needs an entry at the
// same position in all three and in m_on.
const char* const kWords[] = {"Debug mode", "Collabo packet", "Cursor Img", "Interpolation", "Antialiasing"};
const char* const kLabelNames[] = {"label_Debug", "label_Coll", "label_Cursor", "label_Interpolation",
                                   "label_Antialiasing"};
const char* const kButtonNames[] = {"Btn_debug", "Btn_Coll", "Btn_Cursor", "Btn_Interpolation",
                                    "Btn_Antialiasing"};

const char kTextSheet[] =
    "font: 75 bold 9pt Gulim;color:rgba(0,0,0,255);background-color:rgba(255,255,255,0);";

QString rowText(int row, bool on)
{
    return QStringLiteral("%1 : %2").arg(QLatin1String(kWords[row]),
                                         on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

} // namespace

MasterModedlg::MasterModedlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MasterModedlg"));
    // No window type: the panel is drawn inside the main window.
    setWindowFlags(Qt::WindowStaysOnTopHint);
    setWindowTitle(tr("Master Mode"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    m_labelPass = new QLabel(tr("PASS"), this);
    m_labelPass->setObjectName(QStringLiteral("label_Pass"));
    m_linePass = new QLineEdit(this);
    m_linePass->setObjectName(QStringLiteral("lineEdit_Pass"));
    m_linePass->setMouseTracking(true);
    m_linePass->setAcceptDrops(true);
    m_linePass->setInputMethodHints(Qt::ImhNone);
    m_btnPass = new QPushButton(tr("OK"), this);
    m_btnPass->setObjectName(QStringLiteral("Btn_Pass"));
    m_btnPass->setShortcut(QKeySequence(Qt::Key_Enter));
    m_btnPass->setFocusPolicy(Qt::WheelFocus);
    for (int row = 0; row < Rows; ++row) {
        m_labels[row] = new QLabel(rowText(row, m_on[row]), this);
        m_labels[row]->setObjectName(QLatin1String(kLabelNames[row]));
        m_buttons[row] = new QPushButton(tr("ON / OFF"), this);
        m_buttons[row]->setObjectName(QLatin1String(kButtonNames[row]));
    }
    m_btnMonitor = new QPushButton(tr("Monitoring"), this);
    m_btnMonitor->setObjectName(QStringLiteral("Btn_Monitor"));

    using M = MasterModedlg;
    // The slots are named after the object names, so a call to QMetaObject::connectSlotsByName
    // would connect them a second time, and one click would flip a switch twice, back to where it
    // was.
    connect(m_btnPass, &QPushButton::clicked, this, &M::on_Btn_Pass_clicked);
    connect(m_buttons[Debug], &QPushButton::clicked, this, &M::on_Btn_debug_clicked);
    connect(m_buttons[Coll], &QPushButton::clicked, this, &M::on_Btn_Coll_clicked);
    connect(m_buttons[Cursor], &QPushButton::clicked, this, &M::on_Btn_Cursor_clicked);
    connect(m_buttons[Interpolation], &QPushButton::clicked, this, &M::on_Btn_Interpolation_clicked);
    connect(m_buttons[Antialiasing], &QPushButton::clicked, this, &M::on_Btn_Antialiasing_clicked);
    connect(m_btnMonitor, &QPushButton::clicked, this, &M::on_Btn_Monitor_clicked);
}

// Scales the width by m_ratio but takes h already scaled. On a 1920x1080 screen at ratio 1,
// center() is (959, 539): h 70 gives x 759 and y 234, h 340 gives y 99, so the panel grows both up
// and down. The fixed rectangle serves when there is no primary screen.
void MasterModedlg::placePanel(double h)
{
    QRect s(0, 0, 1920, 1080);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        s = screen->geometry();
    const QPoint c = s.center();
    setGeometry(int(c.x() - 400 * m_ratio * 0.5), int(c.y() / 2 - h * 0.5), int(400 * m_ratio), int(h));
}

void MasterModedlg::InitDialog(double dpiRatio)
{
    // Stored first, because placePanel and later the pass button read it.
    m_ratio = dpiRatio;
    const double r = dpiRatio;
    placePanel(70 * r);
    m_labelPass->setGeometry(int(59 * r), int(20 * r), int(40 * r), int(36 * r));
    m_linePass->setGeometry(int(109 * r), int(20 * r), int(80 * r), int(36 * r));
    m_btnPass->setGeometry(int(209 * r), int(20 * r), int(80 * r), int(36 * r));
    // Rows 1 to 5 pair a label with a switch button, row 6 has the monitor button alone. At ratio
    // 1 the tops run from 106 to 286, below the 70 of the closed panel, and the last row ends at
    // 322, inside the 340 of the open one.
    for (int k = 1; k <= 6; ++k) {
        const int top = int(70 * r + k * 36 * r);
        if (k <= Rows)
            m_labels[k - 1]->setGeometry(int(60 * r), top, int(150 * r), int(36 * r));
        QPushButton* button = k <= Rows ? m_buttons[k - 1] : m_btnMonitor;
        button->setGeometry(int(210 * r), top, int(80 * r), int(36 * r));
    }
    const QString labelSheet = QStringLiteral("QLabel {%1}").arg(QLatin1String(kTextSheet));
    m_labelPass->setStyleSheet(labelSheet);
    for (QLabel* label : m_labels)
        label->setStyleSheet(labelSheet);
    const QString buttonSheet = QStringLiteral("QPushButton {font: 75 bold 9pt Gulim;}");
    m_btnPass->setStyleSheet(buttonSheet);
    for (QPushButton* button : m_buttons)
        button->setStyleSheet(buttonSheet);
    m_btnMonitor->setStyleSheet(buttonSheet);
    m_linePass->setStyleSheet(QStringLiteral("QLineEdit {%1}").arg(QLatin1String(kTextSheet)));
}

// Emits nothing, so a state pushed in through the setters does not come back as a request. row
// must be below Rows.
void MasterModedlg::setRow(Row row, bool on)
{
    m_on[row] = on;
    m_labels[row]->setText(rowText(row, on));
}

void MasterModedlg::SetDebug(bool on)
{
    setRow(Debug, on);
}
void MasterModedlg::SetColl(bool on)
{
    setRow(Coll, on);
}
void MasterModedlg::SetCursor(bool on)
{
    setRow(Cursor, on);
}
void MasterModedlg::SetInterpolation(bool on)
{
    setRow(Interpolation, on);
}
void MasterModedlg::SetAntialiasing(bool on)
{
    setRow(Antialiasing, on);
}

void MasterModedlg::SetPassFocus()
{
    m_linePass->setFocus(Qt::OtherFocusReason);
}

void MasterModedlg::on_Btn_Pass_clicked()
{
    // A wrong or empty code shrinks the panel back to the pass-code row; there
    // is no message.
    const bool right = m_linePass->text() == m_passCode;
    // The children keep their places; only the height changes. The field is cleared either way, so
    // the next press needs the code typed again.
    placePanel((right ? 340 : 70) * m_ratio);
    m_linePass->clear();
}

void MasterModedlg::flip(Row row)
{
    // The copy is updated before the signal goes out, so a receiver that answers with the matching
    // setter only writes the same value again.
    setRow(row, !m_on[row]);
    const bool on = m_on[row];
    switch (row) {
    case Debug:
        emit Call_Debug(on);
        break;
    case Coll:
        emit Call_Coll(on);
        break;
    case Cursor:
        emit Call_Cursor(on);
        break;
    case Interpolation:
        emit Call_Interpolation(on);
        break;
    case Antialiasing:
        emit Call_Antialiasing(on);
        break;
    default:
        break;
    }
}

void MasterModedlg::on_Btn_debug_clicked()
{
    flip(Debug);
}
void MasterModedlg::on_Btn_Coll_clicked()
{
    flip(Coll);
}
void MasterModedlg::on_Btn_Cursor_clicked()
{
    flip(Cursor);
}
void MasterModedlg::on_Btn_Interpolation_clicked()
{
    flip(Interpolation);
}
void MasterModedlg::on_Btn_Antialiasing_clicked()
{
    flip(Antialiasing);
}

void MasterModedlg::on_Btn_Monitor_clicked()
{
    emit Signal_Monitor();
}

void MasterModedlg::closeEvent(QCloseEvent* event)
{
    iUtil::CloseOSK();
    QDialog::closeEvent(event);
}
