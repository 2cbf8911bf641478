/*
 * Watches a window through an event filter and, when its size really changes, moves its direct
 * children to the geometry that ScreenLayout::followWindow gives for the old and new size.
 */
#include "mainwindow/startup/WindowFollow.h"

#include "mainwindow/startup/ScreenLayout.h"

#include <QEvent>
#include <QWidget>

namespace
{

class WindowFollower : public QObject
{
public:
    explicit WindowFollower(QWidget* window) : QObject(window), m_window(window), m_size(window->size())
    {
        // The follower is also the window's child, so it is deleted with it.
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::Resize)
            return false;
        const QSize to = m_window->size();
        if (to == m_size)
            return false;
        for (QWidget* child : m_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Dialogs can be children too, but have a place of their own on the screen.
            if (child->isWindow())
                continue;
            const QRect r = ScreenLayout::followWindow(child->geometry(), m_size, to);
            if (r != child->geometry())
                child->setGeometry(r);
        }
        // Stored only after the loop, which needs the old size to tell which children spanned the
        // window.
        m_size = to;
        return false;
    }

private:
    QWidget* m_window;
    QSize m_size; // the size the children were last laid out for
};

} // namespace

void InstallWindowFollow(QWidget* window)
{
    new WindowFollower(window);
}
