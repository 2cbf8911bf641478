// The main window's progress slots hand over to its progress popups
// (panels/progress/ProgressPopups.h).

#include "mainwindow/Note_MainDialog.h"

#include "panels/progress/ProgressPopups.h"

void Note_MainDialog::OptProgressWidget(QString strTemp, QRect RectTemp, int nType)
{
    // Disables the main window, so a shown popup has to be followed by OptProgressWidgetClose.
    Progress().show(strTemp, RectTemp, nType);
}

void Note_MainDialog::OptProgressWidgetValue(int value)
{
    Progress().setValue(value);
}

void Note_MainDialog::OptProgressWidgetValue(int value, int total)
{
    // The pair becomes a truncated percentage: 3 of 8 shows 37%.
    Progress().setValue(value, total);
}

void Note_MainDialog::OptProgressWidgetStatus(QString value)
{
    Progress().setStatus(value);
}

void Note_MainDialog::OptProgressWidgetStatus(QString str, int value, int total)
{
    Progress().setStatus(str, value, total);
}

void Note_MainDialog::OptProgressWidgetStatusOnly(QString str, int value)
{
    // Moves the bar but leaves the percentage label as it was.
    Progress().setStatusOnly(str, value);
}

void Note_MainDialog::OptProgressWidgetStatusWin(QString str, int value, int total)
{
    // Feeds the popup with its own window; the other value and status slots feed the one inside
    // the main window.
    Progress().setOwnWindowStatus(str, value, total);
}

void Note_MainDialog::OptProgressWidgetClose()
{
    Progress().close();
}

void Note_MainDialog::OptProgressWidgetCancel()
{
    // Hides the ordinary popup but does not enable the window again; that waits for the close.
    Progress().cancel();
}

void Note_MainDialog::SetProgressValue(QString, int, int) {}
