#pragma once

// The mouse and keyboard hook. It sees the input of this program's own
// windows through an application-wide event filter. On an X server it also
// sees the pointer over every program and the shortcut keys handed to
// SetGlobalKeys whichever program has the focus; globalHooksAvailable() says
// whether it does.

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace talvane
{

class X11Input;

class Hook : public QObject
{
    Q_OBJECT
public:
    // The hook that SetHook installed, null while none is.
    static Hook* instance();
    ~Hook() override;

    bool mouseReports() const { return m_mouse; }
    bool shortKeyInput() const { return m_shortKeyInput; }
    // The combinations of SetGlobalKeys that are watched for.
    QStringList globalKeys() const;

signals:
    // A mouse move while the mouse reports are on: over any program when the
    // desktop's input is seen, else over one of our windows.
    void mouseMoved(const QPoint& globalPos);
    // A key pressed in one of our windows, or one of the global keys pressed
    // anywhere: "ctrl#shift#alt#name", each modifier field 1 when held, else 0.
    void keyCombination(const QString& keyInfo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend bool SetHook(WId, const QString&, int);
    friend void SetMouseHook(int);
    friend void SetShortKeyStatus(int);
    friend void SetGlobalKeys(const QStringList&);
    friend bool globalHooksAvailable();
    explicit Hook(QObject* parent);

    bool m_mouse = false;
    bool m_shortKeyInput = false;
    std::unique_ptr<X11Input> m_desktop;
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

// True while the installed hook sees the whole desktop's input (an X server
// with XInput 2); false without a hook, on other window systems, or on a
// Wayland session without XWayland.
bool globalHooksAvailable();
// Key combinations ("F12", "Ctrl+Shift+E") reported whichever program has the
// focus, replacing the previous ones; an empty list stops it. They are only
// watched: the program with the focus gets them as well.
void SetGlobalKeys(const QStringList& combinations);

// The name a key is reported by ("ESC", "G", "Page Up", "F12"); empty for
// keys that are not reported.
QString keyName(int qtKey);
QString keyInfo(Qt::KeyboardModifiers modifiers, const QString& name);

} // namespace talvane
