#include "recording/CountDownEnd.h"

#include "drawing/InputController.h"
#include "recording/widgets/CountDownWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QDebug>

void CountDownEnd::completed(int mode)
{
    qDebug() << "=>call Slot_CountDownCompleted() | mode : " << mode;
    // An area countdown kept the desktop overlay and its bar from taking input.
    if (mode == 0) {
        if (Note_WindowModeDialog* overlay = *m_parts.overlay)
            overlay->setEnabled(true);
        if (Note_WindowModeFloatingWidgetNew* bar = *m_parts.windowModeBar)
            bar->setEnabled(true);
    }
    QWidget* window = m_parts.window;
    if (CountDownWidget* countDown = *m_parts.countDown)
        window->setCursor(countDown->m_savedCursor);
    // The countdown held the keyboard; a window manager that gives it back to
    // nobody would leave F12 (stop) without a window.
    if (window->isVisible())
        window->activateWindow();
    // The window may have lost the cursor to the overlay; the next release
    // puts it back once more.
    m_parts.pointer->setCountDownEnd(true);
}

void CountDownEnd::restoreCursor()
{
    if (CountDownWidget* countDown = *m_parts.countDown)
        m_parts.window->setCursor(countDown->m_savedCursor);
    m_parts.window->update();
}
