#include "platform/talvane/Talvane.h"

#include "platform/talvane/X11Input.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace talvane
{
namespace
{
Hook* g_hook = nullptr;
} // namespace

Hook::Hook(QObject* parent) : QObject(parent)
{
    g_hook = this;
    QCoreApplication::instance()->installEventFilter(this);
    // Positions of the X server's root window are those of Qt's screens only
    // when Qt itself talks to that server.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        m_desktop = X11Input::open();
    if (m_desktop) {
        connect(m_desktop.get(), &X11Input::pointerMoved, this, [this](const QPoint& at) {
            if (m_mouse)
                emit mouseMoved(at);
        });
        connect(m_desktop.get(), &X11Input::keyPressed, this, &Hook::keyCombination);
    }
}

Hook::~Hook()
{
    if (g_hook == this)
        g_hook = nullptr;
}

QStringList Hook::globalKeys() const
{
    return m_desktop ? m_desktop->watchedKeys() : QStringList();
}

Hook* Hook::instance()
{
    return g_hook;
}

bool Hook::eventFilter(QObject* watched, QEvent* event)
{
    // Input reaches the native window first and then each widget on its
    // way; only the window's delivery is counted, so each event counts once.
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        // The desktop's raw events already report moves over our windows.
        if (m_mouse && !m_desktop)
            emit mouseMoved(static_cast<QMouseEvent*>(event)->globalPos());
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key held while our window came to the focus (window mode left
        // with it) repeats there as if pressed anew.
        if (key->isAutoRepeat() ||
            (m_desktop && event->type() == QEvent::KeyPress && m_desktop->downBefore(key->nativeScanCode(), key->timestamp())))
            break;
        QString name = keyName(key->key());
        if (event->type() == QEvent::KeyRelease) {
            // Only the space bar's release is reported, as "SpaceUp".
            if (key->key() != Qt::Key_Space)
                break;
            name = QStringLiteral("SpaceUp");
        }
        if (name.isEmpty())
            break;
        const QString info = keyInfo(key->modifiers(), name);
        // The desktop reports a watched key wherever the focus is, ours too;
        // a press it reported may have changed what is watched before our
        // window's copy of it comes in.
        if (event->type() == QEvent::KeyRelease || !m_desktop ||
            (!m_desktop->watches(info) && !m_desktop->reported(info, key->timestamp())))
            emit keyCombination(info);
        break;
    }
    default:
        break;
    }
    return false;
}

bool SetHook(WId window, const QString&, int)
{
    if (!QCoreApplication::instance())
        return false;
    QWidget* owner = QWidget::find(window);
    if (!owner)
        return false;
    delete g_hook;
    new Hook(owner);
    return true;
}

void SetMouseHook(int on)
{
    if (!g_hook)
        return;
    g_hook->m_mouse = on != 0;
    if (g_hook->m_desktop)
        g_hook->m_desktop->setPointerReports(g_hook->m_mouse);
}

void SetGlobalKeys(const QStringList& combinations)
{
    if (g_hook && g_hook->m_desktop)
        g_hook->m_desktop->setKeys(combinations);
}

void SetShortKeyStatus(int inputting)
{
    if (g_hook)
        g_hook->m_shortKeyInput = inputting != 0;
}

bool UnHook()
{
    if (!g_hook)
        return false;
    delete g_hook;
    return true;
}

bool globalHooksAvailable()
{
    return g_hook && g_hook->m_desktop;
}

QString keyName(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return QString(QChar(qtKey));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return QStringLiteral("F%1").arg(qtKey - Qt::Key_F1 + 1);
    switch (qtKey) {
    case Qt::Key_Escape:
        return QStringLiteral("ESC");
    case Qt::Key_Space:
        return QStringLiteral("Space");
    case Qt::Key_PageUp:
        return QStringLiteral("Page Up");
    case Qt::Key_PageDown:
        return QStringLiteral("Page Down");
    case Qt::Key_Home:
        return QStringLiteral("Home");
    case Qt::Key_End:
        return QStringLiteral("End");
    case Qt::Key_Left:
        return QStringLiteral("Left");
    case Qt::Key_Right:
        return QStringLiteral("Right");
    case Qt::Key_Up:
        return QStringLiteral("Up");
    case Qt::Key_Down:
        return QStringLiteral("Down");
    case Qt::Key_Insert:
        return QStringLiteral("Insert");
    case Qt::Key_Delete:
        return QStringLiteral("Delete");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("Enter");
    case Qt::Key_Backspace:
        return QStringLiteral("Backspace");
    case Qt::Key_Tab:
        return QStringLiteral("Tab");
    case Qt::Key_Control:
        return QStringLiteral("Ctrl");
    case Qt::Key_Shift:
        return QStringLiteral("Shift");
    case Qt::Key_Alt:
        return QStringLiteral("Alt");
    default:
        return QString();
    }
}

QString keyInfo(Qt::KeyboardModifiers modifiers, const QString& name)
{
    return QStringLiteral("%1#%2#%3#%4")
        .arg(modifiers.testFlag(Qt::ControlModifier) ? 1 : 0)
        .arg(modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0)
        .arg(modifiers.testFlag(Qt::AltModifier) ? 1 : 0)
        .arg(name);
}

} // namespace talvane
