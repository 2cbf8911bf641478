#pragma once

// The mouse and keyboard hook. It sees the input of this program's own
// windows through an application-wide event filter; a hook on the whole
// desktop is not offered, and globalHooksAvailable() says so.

#include <QObject>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace talvane
{

class Hook : public QObject
{
    Q_OBJECT
public:
    // The hook that SetHook installed, null while none is.
    static Hook* instance();
    ~Hook() override;

    bool mouseReports() const { return m_mouse; }
    bool shortKeyInput() const { return m_shortKeyInput; }

signals:
    // A mouse move over one of our windows, while the mouse reports are on.
    void mouseMoved(const QPoint& globalPos);
    // A key pressed in one of our windows: "ctrl#shift#alt#name", each
    // modifier field 1 when held, else 0.
    void keyCombination(const QString& keyInfo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend bool SetHook(WId, const QString&, int);
    friend void SetMouseHook(int);
    friend void SetShortKeyStatus(int);
    explicit Hook(QObject* parent);

    bool m_mouse = false;
    bool m_shortKeyInput = false;
};

// Installs the hook for the window with this handle; false when the handle is
// not one of our windows or no application runs. The hook lives no longer
// than that window. The library path and the last argument are not used.
bool SetHook(WId window, const QString& libraryPath, int threadId);
// Mouse reports on (1) or off (0).
void SetMouseHook(int on);
// 1 while a shortcut is being typed into the settings dialog, else 0.
void SetShortKeyStatus(int inputting);
// Removes the hook; false when none was installed.
bool UnHook();

bool globalHooksAvailable();

// The name a key is reported by ("ESC", "G", "Page Up", "F12"); empty for
// keys that are not reported.
QString keyName(int qtKey);
QString keyInfo(Qt::KeyboardModifiers modifiers, const QString& name);

} // namespace talvane
