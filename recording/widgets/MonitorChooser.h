#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>

class QEvent;
class QGroupBox;
class QLabel;
class QScreen;
class QWidget;

// Shared look of the monitor choosers.
namespace monitorchooser
{

inline const QString kFontFamily = QStringLiteral("Malgun Gothic");

// The panel that is clicked to choose a monitor; it darkens under the pointer.
inline const QString kPanelStyle =
    QStringLiteral("QGroupBox {background-color: #B5BEC8;border: 2px solid gray;border-radius: 5px;}");
inline const QString kPanelHoverStyle =
    QStringLiteral("QGroupBox {background-color: #748598;border: 2px solid gray;border-radius: 5px;}");

inline QString BoldLabel(int px, const QString& family)
{
    return QStringLiteral("QLabel {background-color: transparent;color:#000000;font: %1px \"%2\"; "
                          "font-weight: bold;}")
        .arg(px)
        .arg(family);
}

inline QString NormalLabel(int px, const QString& family)
{
    return QStringLiteral("QLabel {background-color: transparent;color:#000000;font: %1px \"%2\"; "
                          "font-weight: normal;}")
        .arg(px)
        .arg(family);
}

// Sizes of the record-screen confirmation's panel at a DPI ratio.
struct ConfirmMetrics {
    int radius; // corners of the panel and the buttons
    int buttonW, buttonH;
    int buttonFontPx;  // rounded up
    QString messagePx; // 16 px scaled, without trailing zeros ("20.8")
};
ConfirmMetrics ConfirmMetricsAt(double ratio);

// Text of a Messages key from the group's list.
QString MessageText(const QVector<QString>& messages, int key);
// Height of a line of the family at a point size.
int LineHeight(const QString& family, int pointSize);
// The start every chooser shares: the log line, mouse tracking, title, flags,
// translucency, and full screen over its monitor. Returns the DPI ratio.
double CoverScreen(QDialog* dlg, QScreen* screen, int monitorIdx, const char* logTag, Qt::WindowFlags flags);

// The widgets of a chooser's veil and panel.
struct ChooserPanel {
    QLabel* back;
    QGroupBox* box;
    QLabel* title; // "Monitor N"
    QLabel* hint;  // what a click does
    QLabel* escape;
};
struct PanelMetrics {
    int boxW, boxH;    // the panel's size in pixels
    int titleH, textH; // line heights of the title and the other texts
};
// Dark veil over the whole dialog and the panel, boxW x 250 at ratio 1, in
// its centre with its three texts; where the texts stand is left to the caller.
PanelMetrics LayoutChooserPanel(QDialog* dlg, const ChooserPanel& p, double ratio, int boxW, int monitorIdx,
                                const QVector<QString>& messages, int hintKey);
// The panel lights up under the pointer, with the pointing hand; a press on it
// goes to `press` in the dialog's coordinates. True when the event is taken.
bool FilterPanelEvent(QWidget* dlg, QGroupBox* box, QEvent* event,
                      const std::function<void(QPoint, Qt::MouseButton)>& press);

} // namespace monitorchooser

// What both monitor choosers do alike: one full-screen dialog per monitor
// whose panel, clicked, chooses that monitor; a right click or Esc cancels.
// The main window closes and deletes them itself.
class MonitorChooserDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    int monitorIndex() const { return m_monitor_idx; }
    double dpiRatio() const { return m_dpiRatio; }

protected:
    // Covers the monitor (see CoverScreen) and keeps its number and ratio.
    void Cover(int monitorIdx, QScreen* screen, const char* logTag, Qt::WindowFlags flags);
    // The panel whose click chooses; it lights up under the pointer.
    void WatchPanel(QGroupBox* panel);
    QRect ScreenGeometry() const;

    // A click on the panel while the panel is the choice.
    virtual void Chosen() = 0;
    virtual void Canceled() = 0;
    virtual bool Choosing() const { return true; }

    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    int m_monitor_idx = 0;
    QScreen* m_screen = nullptr; // not owned
    double m_dpiRatio = 1.0;

private:
    void Press(QPoint pos, Qt::MouseButton button);

    QGroupBox* m_panel = nullptr;
};
