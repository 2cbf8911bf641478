// The window's mouse, touch and tablet events go to its input routing
// (drawing/window/WindowInput.h), the wheel to the window's changes
// (drawing/window/WindowChanges.h); what the dialog does itself stays here.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/WindowChanges.h"
#include "drawing/window/WindowInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QWheelEvent>

bool Note_MainDialog::IsTouchOnButtonOrWidget(int x, int y)
{
    return m_input && m_input->touchOnPanel(x, y);
}

bool Note_MainDialog::eventFilter(QObject* watched, QEvent* ev)
{
    const std::optional<bool> routed = m_input ? m_input->filter(watched, ev) : std::nullopt;
    return routed ? *routed : QDialog::eventFilter(watched, ev);
}

bool Note_MainDialog::event(QEvent* ev)
{
    return (m_input && m_input->event(ev)) || QDialog::event(ev);
}

void Note_MainDialog::mousePressEvent(QMouseEvent* ev)
{
    if (m_input)
        m_input->mousePress(ev);
}

void Note_MainDialog::mouseMoveEvent(QMouseEvent* ev)
{
    if (m_input)
        m_input->mouseMove(ev);
}

void Note_MainDialog::mouseReleaseEvent(QMouseEvent* ev)
{
    if (m_input)
        m_input->mouseRelease(ev);
}

// The press before it has already reached the page; pressing again would
// leave a third dot that no double-tap undo takes back.
void Note_MainDialog::mouseDoubleClickEvent(QMouseEvent* ev)
{
    ev->accept();
}

void Note_MainDialog::keyReleaseEvent(QKeyEvent* ev)
{
    m_input->keyRelease(ev);
    QDialog::keyReleaseEvent(ev);
}

void Note_MainDialog::tabletEvent(QTabletEvent* ev)
{
    if (m_input)
        m_input->tablet(ev);
}

// The overlay and the laser view of window mode hear the proximity through
// their own connection (the window-mode window's tabletProximity).
void Note_MainDialog::setTabletEnter(QTabletEvent* ev)
{
    if (m_input)
        m_input->tabletEnter(ev);
}

void Note_MainDialog::setTabletLeave(QTabletEvent*)
{
    if (m_input)
        m_input->tabletLeave();
}

void Note_MainDialog::wheelEvent(QWheelEvent* ev)
{
    if (m_changes)
        m_changes->wheel(ev);
}
