// Small popups of the main window: the old floating bar and full screen.

#include "mainwindow/Note_MainDialog.h"

#include <QDebug>

void Note_MainDialog::OptIWB()
{
    qDebug() << "call OptIWB()";
    if (QWidget* bar = Panel(QStringLiteral("FloatingWidget"))) {
        if (bar->isVisible())
            bar->hide();
        else
            bar->show();
    }
    Widget_Clear(QString());
}

void Note_MainDialog::OptFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}
