#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QVector>

class QWidget;

// Decides whether a press may reach the page: an open panel keeps it off the
// page, and every popup or panel the press misses is closed. Closing a tool
// popup alone lets the press draw as usual.
class PressGuard
{
public:
    enum Role {
        Blocking,           // while open, no press reaches the page (menu and its panels)
        BlockingWhenClosed, // blocks the press that closes it (page list, clip art, text input)
        ToolPopup,          // closed by a press elsewhere, never blocks
    };

    void add(QWidget* w, Role role);
    // Rect of w in the coordinates of window.
    static QRect rectIn(const QWidget* w, const QWidget* window);
    // Closes what pos misses; true when the press must not reach the page.
    bool check(QPoint pos, const QWidget* window) const;

private:
    struct Entry {
        QPointer<QWidget> widget;
        Role role;
    };
    QVector<Entry> m_entries;
};
