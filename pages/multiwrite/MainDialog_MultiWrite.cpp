// The Parts' slots of multi-writer mode; the work is the mode's own
// (pages/multiwrite/MultiWriteWindow.h).

#include "mainwindow/Note_MainDialog.h"

#include "pages/multiwrite/MultiWriteWindow.h"
#include "toolbar/multiwrite/Note_MultiWrite.h"

void Note_MainDialog::OptMultiWriteWidget()
{
    // The width follows the screen's ratio: 240 becomes 300 at 1.25.
    if (MultiWrite)
        OptMenuAniWidget(MultiWrite, QStringLiteral("MultiWriteWidget"), int(240 * dpiRatio), 2,
                         m_metrics.menuWidth - 1, 0, 0);
}

void Note_MainDialog::OptMultiWriteWidget_Hide()
{
    if (MultiWrite)
        MultiWrite->hide();
}

// A count outside 2 to 4 is ignored by the worker.
void Note_MainDialog::OptMultiWrite(int count)
{
    MultiWriter().start(count);
}

// Takes down the strips and stops the writers; the board's bars and pen widths return only with
// OptMultiWriteClose.
void Note_MainDialog::OptMultiWriteHide()
{
    MultiWriter().hide();
}

void Note_MainDialog::OptMultiWriteClose()
{
    MultiWriter().close();
}
