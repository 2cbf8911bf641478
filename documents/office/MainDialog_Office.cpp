// Office documents in the import: the conversion task, its progress task, and
// the end that hands the PDF to the open page or the import panel.

#include "mainwindow/Note_MainDialog.h"

#include "documents/Note_PDFLoadWidget.h"
#include "documents/filedlg/FileEnvSetDlg.h"

#include <QDebug>
#include <QMessageBox>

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
    const QString pdf = m_conversion.takeResult();
    OptProgressWidgetClose();
    // A window that closes once the conversion is done opens nothing more,
    // and has nothing to tell.
    if (Form().state().m_bCloseWaitsForTasks)
        return;
    // A PDF the renderer cannot read is no better than none.
    if (pdf == QLatin1String("error") || OpenImportPdf(pdf) != 0 || View().state().m_nPdfPageCount < 1) {
        const ConversionController::Failure f = ConversionController::failure(kind);
        QMessageBox::warning(this, f.title, LangText(QStringLiteral("Messages"), f.key), QMessageBox::Yes);
        return;
    }
    const int pages = View().state().m_nPdfPageCount;
    if (FileEnvShown())
        m_FileEnvSetDlg->setFilePath(pdf, m_settings.paths().m_temp_folder, pages);
    else if (PDFLoadWidget)
        PDFLoadWidget->setFilePath(pdf, m_settings.paths().m_temp_folder, pages);
}
