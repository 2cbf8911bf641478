#pragma once
// Counts every request to end the program that a road may make on the way:
// a close event of the main window, the window-mode bar's close signal, and
// the program's end.

#include "mainwindow/Note_MainDialog.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QStringList>

class CloseWatch : public QObject
{
public:
    explicit CloseWatch(Note_MainDialog* window) : m_window(window)
    {
        window->installEventFilter(this);
        if (window->WindowModeFloatingWidgetNew)
            connect(window->WindowModeFloatingWidgetNew,
                    &Note_WindowModeFloatingWidgetNew::Signal_CloseFromWindowMode, this,
                    [this] { m_asked << QStringLiteral("the window-mode bar asked to close"); });
        connect(window, &Note_MainDialog::Signal_ProgramEnds, this,
                [this] { m_asked << QStringLiteral("the program ended"); });
    }
    ~CloseWatch() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

    // Empty while no close was asked; else what was.
    QString asked() const { return m_asked.join(QStringLiteral(", ")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Close)
            m_asked << QStringLiteral("the main window got a close");
        return false;
    }

private:
    QPointer<Note_MainDialog> m_window;
    QStringList m_asked;
};
