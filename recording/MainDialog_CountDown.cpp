// The end of the recording countdown in the main window.

#include "mainwindow/Note_MainDialog.h"

#include "recording/widgets/CountDownWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QDebug>

void Note_MainDialog::Slot_CountDownCompleted(int mode)
{
    qDebug() << "=>call Slot_CountDownCompleted() | mode : " << mode;
    // An area countdown kept the desktop overlay and its bar from taking input.
    if (mode == 0) {
        if (WindowModeDialog)
            WindowModeDialog->setEnabled(true);
        if (WindowModeFloatingWidgetNew)
            WindowModeFloatingWidgetNew->setEnabled(true);
    }
    if (m_CountDownWidget)
        setCursor(m_CountDownWidget->m_savedCursor);
    // The countdown held the keyboard; a window manager that gives it back to
    // nobody would leave F12 (stop) without a window.
    if (isVisible())
        activateWindow();
    // The window may have lost the cursor to the overlay; the next release
    // puts it back once more.
    m_pointer.setCountDownEnd(true);
}

void Note_MainDialog::RestoreCountDownCursor()
{
    if (m_CountDownWidget)
        setCursor(m_CountDownWidget->m_savedCursor);
    update();
}
