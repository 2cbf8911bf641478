/*
 * Covers a monitor with a full-screen dialog and turns clicks and keys into one of two answers,
 * chosen or canceled. The free functions do the placing, styling and event filtering;
 * MonitorChooserDialog keeps the monitor's number, screen and ratio and leaves the answers to its
 * subclasses. A press reaches Press by two ways, from the dialog itself or through the event
 * filter on the panel, in the same coordinates. Cover should come before the panel is laid out,
 * because the layout reads the dialog's size.
 */
#include "recording/widgets/MonitorChooser.h"

#include "core/language/LanguageTexts.h"

#include <QDebug>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include <cmath>

namespace monitorchooser
{

// Sizes are cut to whole pixels, except the button font. At 1.25 the radius is 6, the buttons are
// 200 x 83, the font is ceil(21.25) = 22 and the message size is "20".
ConfirmMetrics ConfirmMetricsAt(double r)
{
    return {int(5 * r), int(160 * r), int(67 * r), int(std::ceil(17 * r)), QString::number(16 * r)};
}

QString MessageText(const QVector<QString>& messages, int key)
{
    return messages.value(LanguageTexts::indexOf(LangGroup::Messages, key));
}

int LineHeight(const QString& family, int pointSize)
{
    QFont f(family);
    // Qt does not accept a point size of 0 or less.
    f.setPointSize(qMax(1, pointSize));
    return QFontMetrics(f).height();
}

// Without a screen the ratio is 1.0 and the dialog is not moved. Otherwise it is moved onto the
// monitor before showFullScreen, which fills the screen the window is on.
double CoverScreen(QDialog* dlg, QScreen* screen, int monitorIdx, const char* logTag, Qt::WindowFlags flags)
{
    const double ratio = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    qDebug().nospace() << "=>" << logTag << " | m_monitor_idx : " << monitorIdx
                       << " | m_dpiRatio : " << ratio;
    dlg->setMouseTracking(true);
    dlg->setWindowTitle(QStringLiteral("Monitor : %1").arg(monitorIdx));
    dlg->setWindowFlags(flags);
    dlg->setAttribute(Qt::WA_TranslucentBackground);
    if (screen) {
        const QRect g = screen->geometry();
        dlg->move(g.topLeft());
        dlg->resize(g.size());
    }
    dlg->showFullScreen();
    return ratio;
}

PanelMetrics LayoutChooserPanel(QDialog* dlg, const ChooserPanel& p, double r, int boxW, int monitorIdx,
                                const QVector<QString>& messages, int hintKey)
{
    p.back->setText(QString());
    p.back->setGeometry(0, 0, dlg->width(), dlg->height());
    p.back->setStyleSheet(QStringLiteral(
        "QLabel {background-color: rgba(0, 0, 0, 200);border-width: 1px;border-color: black;}"));

    p.box->setTitle(QString());
    p.box->setStyleSheet(kPanelStyle);
    const int gbW = int(boxW * r);
    const int gbH = int(250 * r);
    p.box->setGeometry(dlg->width() / 2 - gbW / 2, dlg->height() / 2 - gbH / 2, gbW, gbH);
    qDebug() << "m_groupBox GEO : " << p.box->geometry();
    // The veil covers the whole dialog, so the panel is lifted above its siblings to stay visible
    // and clickable.
    p.box->raise();

    const int big = int(40 * r);
    const int small = int(20 * r);
    // The index counts from 0, the number shown to the user from 1.
    p.title->setText(
        QStringLiteral("%1 %2").arg(MessageText(messages, 184), QString::number(monitorIdx + 1)));
    p.title->setStyleSheet(BoldLabel(big, kFontFamily));
    p.hint->setText(MessageText(messages, hintKey));
    p.hint->setStyleSheet(NormalLabel(small, kFontFamily));
    p.escape->setText(MessageText(messages, 186));
    p.escape->setStyleSheet(NormalLabel(small, kFontFamily));
    for (QLabel* l : {p.title, p.hint, p.escape})
        l->setAlignment(Qt::AlignCenter);
    return {gbW, gbH, LineHeight(kFontFamily, big), LineHeight(kFontFamily, small)};
}

// Enter and Leave just change the look and go on to the box as usual. A press is taken, so that it
// does not also travel on to the dialog and get handled twice.
bool FilterPanelEvent(QWidget* dlg, QGroupBox* box, QEvent* event,
                      const std::function<void(QPoint, Qt::MouseButton)>& press)
{
    if (event->type() == QEvent::Enter) {
        box->setStyleSheet(kPanelHoverStyle);
        box->setCursor(Qt::PointingHandCursor);
    } else if (event->type() == QEvent::Leave) {
        box->setStyleSheet(kPanelStyle);
        box->setCursor(Qt::ArrowCursor);
    } else if (event->type() == QEvent::MouseButtonPress) {
        // The box keeps its presses; the dialog decides what they mean.
        auto* me = static_cast<QMouseEvent*>(event);
        press(box->mapTo(dlg, me->pos()), me->button());
        return true;
    }
    return false;
}

} // namespace monitorchooser

void MonitorChooserDialog::Cover(int monitorIdx, QScreen* screen, const char* logTag, Qt::WindowFlags flags)
{
    m_monitor_idx = monitorIdx;
    m_screen = screen;
    m_dpiRatio = monitorchooser::CoverScreen(this, screen, monitorIdx, logTag, flags);
}

void MonitorChooserDialog::WatchPanel(QGroupBox* panel)
{
    m_panel = panel;
    panel->installEventFilter(this);
}

QRect MonitorChooserDialog::ScreenGeometry() const
{
    return m_screen ? m_screen->geometry() : QRect();
}

void MonitorChooserDialog::mousePressEvent(QMouseEvent* event)
{
    Press(event->pos(), event->button());
}

// A left press counts only on the panel and while Choosing() holds; a right press cancels
// anywhere, whatever Choosing() says.
void MonitorChooserDialog::Press(QPoint pos, Qt::MouseButton button)
{
    if (button == Qt::LeftButton && Choosing()) {
        qDebug() << "=>call mousePressEvent | m_monitor_idx : " << m_monitor_idx;
        // geometry() is relative to the panel's parent while pos is in dialog coordinates, so the
        // panel has to be a direct child of the dialog.
        if (m_panel && m_panel->geometry().contains(pos)) {
            qDebug().noquote() << QStringLiteral("GroupBox Area Click | m_monitor_idx : %1").arg(m_monitor_idx);
            Chosen();
        }
    } else if (button == Qt::RightButton) {
        qDebug() << "=>call Mouse Right Button Click | m_monitor_idx : " << m_monitor_idx;
        Canceled();
    }
}

void MonitorChooserDialog::keyPressEvent(QKeyEvent* event)
{
    // Kept from QDialog, which would reject and hide the dialog on Esc by itself; what a cancel
    // does is up to Canceled().
    if (event->key() == Qt::Key_Escape) {
        qDebug() << "call keyPressEvent | Qt::Key_Escape | m_monitor_idx : " << m_monitor_idx;
        Canceled();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool MonitorChooserDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (m_panel && watched == m_panel &&
        monitorchooser::FilterPanelEvent(this, m_panel, event,
                                         [this](QPoint pos, Qt::MouseButton b) { Press(pos, b); }))
        return true;
    return QDialog::eventFilter(watched, event);
}
