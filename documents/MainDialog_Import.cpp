// The import's slots: the window side is DocumentImportRun's, the state
// ImportController's.

#include "mainwindow/Note_MainDialog.h"

#include "documents/DocumentImportRun.h"
#include "mainwindow/wiring/LateWire.h"

PdfPageTasks& Note_MainDialog::PdfTasks()
{
    return Imports().tasks();
}

void Note_MainDialog::OpenDocuments()
{
    Imports().openChosen();
}

void Note_MainDialog::StartOfficeConversion(const QString& path, const QString& ext)
{
    Imports().startConversion(path, ext);
}

void Note_MainDialog::DirectLoadExternalPDF(QString pdf_file)
{
    Imports().loadExternal(pdf_file);
}

// Started again, the wait keeps its one connection.
void Note_MainDialog::StartPdfDropTimer()
{
    // Wired before the wait starts, so the receiver is in place when the first tick comes.
    wiring::wire(*this, &m_import, wiring::kPdfDropTimerRows);
    m_import.startDropWait();
}

void Note_MainDialog::DropPdfTimer()
{
    Imports().dropTick();
}

// The load panel counts `page` from 0, and its option is 1 for fitting the width and 0 for the
// whole page.
void Note_MainDialog::MakePDFPreviewImage(int page, QSize box, int page_option, int page_batch)
{
    Imports().makePreview(page, box, page_option, page_batch);
}

// The panel's worker sends an empty path with page -1 and bLast true when the file could not be
// written; otherwise `page` is the 0-based page of the written file.
void Note_MainDialog::AddDocuments(QString strFilePath, int page, bool bLast, int bPage, bool bInvert,
                                   int page_batch)
{
    Imports().addPage(strFilePath, page, bLast, bPage, bInvert, page_batch);
}

void Note_MainDialog::AddFinished()
{
    Imports().finish();
}

void Note_MainDialog::OptPDFLoadWidget()
{
    Imports().slideIn();
}

void Note_MainDialog::OptPDFLoadWidget_Hide()
{
    Imports().hidePanel();
}

// The export panel's popup close calls this too, so a change here also affects exporting.
void Note_MainDialog::OptPDFLoadPopupWidgetClose()
{
    Imports().closePopups(m_pointer.state().m_bTabletEvent);
}

void Note_MainDialog::TellUnpreparedPages(const QVector<QPair<QString, int>>& failed)
{
    Imports().tellUnprepared(failed);
}
