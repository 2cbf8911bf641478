#pragma once

// Input of the whole X desktop, over a connection of its own: raw pointer and
// key events of every device on the root window, seen whichever program
// holds the focus. Keys are only watched, never grabbed: the focused program
// still gets every key, the ones we act on included.

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QSocketNotifier;
class QTimer;

namespace talvane
{

class X11Input : public QObject
{
    Q_OBJECT
public:
    // Null when no X server answers or it lacks XInput 2.2.
    static std::unique_ptr<X11Input> open(QObject* parent = nullptr);
    ~X11Input() override;

    void setPointerReports(bool on);
    // Watches for these combinations ("Ctrl+Shift+E", "F12") instead of the
    // previous ones, whatever lock keys are on; an empty list stops watching.
    void setKeys(const QStringList& combinations);
    QStringList watchedKeys() const;
    // True when a press reported as "ctrl#shift#alt#name" is watched for.
    bool watches(const QString& keyInfo) const;
    // True when this press (the X server's time of it) was reported already.
    bool reported(const QString& keyInfo, unsigned long time) const;
    // True when the key (an X key code) went down before `time` and is still
    // down: a press then is the server's repeat, though a window that gets
    // the focus while the key is held cannot tell.
    bool downBefore(unsigned keyCode, unsigned long time) const;

    // The X key symbol of a key name as the hook reports it; 0 when none.
    static unsigned keysymOf(const QString& name);

signals:
    void pointerMoved(const QPoint& nativePos);
    // "ctrl#shift#alt#name" of a watched combination's press.
    void keyPressed(const QString& keyInfo);

private:
    struct Private;
    explicit X11Input(std::unique_ptr<Private> d, QObject* parent);
    void readEvents();
    void selectRawEvents();
    void rawKey(const void* event, bool press);
    void reportPointer();

    std::unique_ptr<Private> d;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_poll = nullptr;
};

} // namespace talvane
