// The main window's progress popup: long tasks report through the window's
// progress signals; the popup sits over the popup backdrop while the window
// is disabled. A second, parentless popup carries the recording status.

#include "mainwindow/Note_MainDialog.h"

#include "documents/Note_PDFLoadWidget.h"
#include "documents/PdfPageTasks.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "panels/progress/ProgressLayout.h"

#include <QDebug>

void Note_MainDialog::OptProgressWidget(QString strTemp, QRect RectTemp, int nType)
{
    qDebug() << "call OptProgressWidget() | strTemp : " << strTemp << " | RectTemp : " << RectTemp
             << " | nType : " << nType;
    if (BgWidget2) {
        BgWidget2->show();
        BgWidget2->raise();
        BgWidget2->setEnabled(false);
    }
    setEnabled(false);
    // A popup with its own window keeps its cancel usable over the disabled
    // window; its rectangle is in screen coordinates.
    const bool ownWindow = nType == ProgressLayout::kOwnWindowWithCancel;
    Note_ProgressWidget2* popup = ownWindow ? ProgressWidget2Top : ProgressWidget2;
    if (!popup)
        return;
    popup->SetInfo(strTemp, ownWindow ? QRect(mapToGlobal(RectTemp.topLeft()), RectTemp.size()) : RectTemp,
                   nType);
    popup->show();
    popup->raise();
}

void Note_MainDialog::OptProgressWidgetValue(int value)
{
    if (ProgressWidget2)
        ProgressWidget2->SetValueWithPercent(value);
}

void Note_MainDialog::OptProgressWidgetValue(int value, int total)
{
    if (ProgressWidget2)
        ProgressWidget2->SetValueWithPercent(ProgressLayout::percent(value, total));
}

void Note_MainDialog::OptProgressWidgetStatus(QString value)
{
    if (ProgressWidget2)
        ProgressWidget2->SetStatusText(value);
}

void Note_MainDialog::OptProgressWidgetStatus(QString str, int value, int total)
{
    if (!ProgressWidget2)
        return;
    ProgressWidget2->SetStatusText(str);
    ProgressWidget2->SetValueWithPercent(ProgressLayout::percent(value, total));
}

void Note_MainDialog::OptProgressWidgetStatusOnly(QString str, int value)
{
    if (!ProgressWidget2)
        return;
    ProgressWidget2->SetStatusText(str);
    ProgressWidget2->SetProgressValue(value);
}

void Note_MainDialog::OptProgressWidgetStatusWin(QString str, int value, int total)
{
    if (!ProgressWidget2Top)
        return;
    ProgressWidget2Top->SetStatusText(str);
    ProgressWidget2Top->SetValueWithPercent(ProgressLayout::percent(value, total));
}

void Note_MainDialog::OptProgressWidgetClose()
{
    if (BgWidget2) {
        BgWidget2->hide();
        BgWidget2->setEnabled(true);
    }
    setEnabled(true);
    if (ProgressWidget2)
        ProgressWidget2->hide();
    if (ProgressWidget2Top)
        ProgressWidget2Top->hide();
}

void Note_MainDialog::OptProgressWidgetCancel()
{
    qDebug() << "call OptProgressWidgetCancel()";
    // A running PDF import stops before its next page; the window stays
    // disabled until the stopped task sends its close.
    if (PDFLoadWidget)
        PDFLoadWidget->CancelLoad();
    if (m_directPDFLoadWidget)
        m_directPDFLoadWidget->CancelLoad();
    if (m_FileEnvSetDlg)
        m_FileEnvSetDlg->CancelLoad();
    // The page being rendered for the import is not waited for; when it was
    // the last, the stopped worker has no next page to end the import with.
    const bool lastStopped = PdfTasks().endImport();
    if (BgWidget2)
        BgWidget2->hide();
    if (ProgressWidget2)
        ProgressWidget2->hide();
    if (lastStopped)
        AddFinished();
}

void Note_MainDialog::SetProgressValue(QString, int, int) {}
