// The main window's side of the input popup: opening it over the popup
// backdrop, its answers, and closing the popups behind that backdrop.

#include "mainwindow/Note_MainDialog.h"

#include "documents/Note_PageExportWidget.h"
#include "online/input/Note_InputWidget.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"

#include <QDebug>
#include <QLabel>

// While a pen is near, the focus leaves the popup's field before it hides.
static void hideInput(Note_InputWidget* input, bool tablet)
{
    if (!input)
        return;
    if (tablet)
        input->GetLineEdit()->setFocus(Qt::OtherFocusReason);
    input->hide();
}

void Note_MainDialog::OptInputWidget(QString strTemp, QLabel* labelTemp, QRect RectTemp, int nType)
{
    qDebug() << "call OptInputWidget() | strTemp : " << strTemp << " | labelTemp : " << labelTemp
             << " | RectTemp : " << RectTemp << " | nType : " << nType;
    if (!InputWidget)
        return;
    if (BgWidget2) {
        BgWidget2->show();
        BgWidget2->raise();
    }
    InputWidget->OptSetWidget(strTemp, labelTemp, RectTemp, nType);
    InputWidget->show();
    InputWidget->raise();
}

void Note_MainDialog::OptInputWidgetClose()
{
    qDebug() << "call Note_MainDialog::OptInputWidgetClose()";
    if (BgWidget2)
        BgWidget2->hide();
    hideInput(InputWidget, m_pointer.state().m_bTabletEvent);
}

void Note_MainDialog::OptInputWidgetClose_Type2(QString sType, QString sPDFFileName)
{
    qDebug() << "call Note_MainDialog::OptInputWidgetClose_Type2()";
    if (PageExportWidget)
        PageExportWidget->SetExportFormat(sType, sPDFFileName);
    if (BgWidget2)
        BgWidget2->hide();
    hideInput(InputWidget, m_pointer.state().m_bTabletEvent);
}

void Note_MainDialog::OptPopupWidgetClose()
{
    qDebug() << "=> call OptPopupWidgetClose()";
    if (PageSelectWidget) {
        if (m_pointer.state().m_bTabletEvent)
            PageSelectWidget->GetSelectLabel()->setFocus(Qt::OtherFocusReason);
        PageSelectWidget->hide();
    }
    hideInput(InputWidget, m_pointer.state().m_bTabletEvent);
    for (const char* name : {"LoginWidget", "NotifyWidget", "MailInputWidget"})
        if (QWidget* w = Panel(QLatin1String(name)))
            w->hide();
}
