/*
 * Shows the file dialog above a backdrop that fills the window, and on closing hides both and
 * returns the focus. The pointers in the parts are dereferenced unchecked, so each must be set;
 * only the panels behind them may be absent.
 */
#include "documents/filedlg/FileDialogPlace.h"

#include "documents/filedlg/FileEnvSetDlg.h"
#include "panels/backdrops/Backdrops.h"

#include <QDebug>

bool FileDialogPlace::shown() const
{
    return m_parts.dialog->isShown();
}

void FileDialogPlace::open(bool busy, int noteCount, const std::function<void()>& opening)
{
    FileEnvSetDlg* dialog = *m_parts.dialog;
    if (!dialog)
        return;
    opening();
    QWidget* window = m_parts.window;
    if (Note_BgWidget3* backdrop = *m_parts.backdrop) {
        backdrop->SetBackGround(window->width(), window->height(), 1);
        backdrop->show();
        backdrop->raise();
    }
    // Raised after the backdrop, or the backdrop would cover it.
    dialog->ShowDlg(window->geometry(), busy, noteCount);
    dialog->raise();
}

void FileDialogPlace::close()
{
    if (Note_BgWidget3* backdrop = *m_parts.backdrop)
        backdrop->hide();
    if (FileEnvSetDlg* dialog = *m_parts.dialog)
        dialog->hide();
    m_parts.window->setFocus(Qt::OtherFocusReason);
}
