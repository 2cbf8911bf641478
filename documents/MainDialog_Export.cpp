// The export's slots: the run itself is PageExportRun's, its files ExportController's.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PageExportRun.h"

void Note_MainDialog::ExportOperation(int type, int exportType, int nStart, int nEnd)
{
    PageExports().request(type, exportType, nStart, nEnd);
}

void Note_MainDialog::PageExportOperation(bool bOverwrite, QString sNotypeFileName, QString sType,
                                          int nStartNoteIndex, int nEndNoteIndex, bool bSharing)
{
    PageExports().start(bOverwrite, sNotypeFileName, sType, nStartNoteIndex, nEndNoteIndex, bSharing);
}

void Note_MainDialog::Slot_CancelExport()
{
    PageExports().dropCancelled();
}

void Note_MainDialog::NoteSaveFinished()
{
    PageExports().finished();
}

void Note_MainDialog::OptPageExportWidget()
{
    PageExports().slideIn();
}

void Note_MainDialog::OptPageExportWidget_Hide()
{
    PageExports().hidePanel();
}

// The page chooser over its backdrop, as for the import panel, and the format
// popup unless a pen opened it.
void Note_MainDialog::OptPageExportPopupWidgetClose()
{
    OptPDFLoadPopupWidgetClose();
    PageExports().closeFormatPopup(m_pointer.state().m_bTabletEvent);
}

void Note_MainDialog::OptFormatSelectWidget(QString strTemp, QRect RectTemp, QString sType, QString sPDFFileName)
{
    PageExports().showFormatPopup(strTemp, RectTemp, sType, sPDFFileName);
}
