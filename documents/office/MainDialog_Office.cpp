// Office documents in the import: the conversion task, its progress task, and
// the end that hands the PDF to the open page or the import panel.

#include "mainwindow/Note_MainDialog.h"

#include "documents/Note_PDFLoadWidget.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "documents/office/DocConverter.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

void Note_MainDialog::ConvertDocumentProgress()
{
    m_conversion.followProgress([this](const QString& status, int step, int total) {
        if (total == 0)
            emit Signal_ProgressWidgetStatusOnlyP(status, step);
        else
            emit Signal_ProgressWidgetStatus(status, step, total);
    });
}

void Note_MainDialog::ThreadConvertPDFFinished()
{
    qDebug() << "ThreadConvertPDFFinished ~~~";
}

void Note_MainDialog::ThreadConvertPDFProgressFinished()
{
    qDebug() << "ThreadConvertPDFProgressFinished ~~~";
    const QString kind = Conversion().state().m_sConvertType;
    QString pdf = m_conversion.takeResult();
    OptProgressWidgetClose();
    // A window that closes once the conversion is done opens nothing more.
    if (Form().state().m_bCloseWaitsForTasks)
        pdf.clear();
    int pages = 0;
    if (pdf != QLatin1String("error")) {
        m_import.begin(Board().state().m_note_datas.size());
        const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
        CloseOpenPdf();
        int doc = 0;
        if (api && api->TPR_LoadDocument(pdf, QString(), &doc) == 0 && doc > 0) {
            m_import.setOpenPdf(pdf);
            pages = api->TPR_GetPageCount(doc);
            View().setPdfDocument(doc, pages);
            qDebug() << "m_nPageCount :" << pages;
        }
        // A PDF the renderer cannot read is no better than none.
        if (pages < 1) {
            qDebug() << "pdf page error";
            pdf = QStringLiteral("error");
        }
    }
    if (pdf.isEmpty()) {
    } else if (pdf == QLatin1String("error")) {
        const ConversionController::Failure f = ConversionController::failure(kind);
        QMessageBox::warning(this, f.title, LangText(QStringLiteral("Messages"), f.key), QMessageBox::Yes);
    } else if (FileEnvShown()) {
        m_FileEnvSetDlg->setFilePath(pdf, m_settings.paths().m_temp_folder, pages);
    } else if (PDFLoadWidget) {
        PDFLoadWidget->setFilePath(pdf, m_settings.paths().m_temp_folder, pages);
    }
}
