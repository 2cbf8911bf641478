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

void Note_MainDialog::ConvertDocumentToPdf(QString path, QString kind)
{
    DocConverter& c = *m_DocConverter;
    const bool hwp = kind == QLatin1String("HWP");
    const bool word = kind == QLatin1String("DOC") || kind == QLatin1String("DOCX");
    const bool ppt = kind == QLatin1String("PPT") || kind == QLatin1String("PPTX");
    const bool xls = kind == QLatin1String("XLS") || kind == QLatin1String("XLSX");
    int pages = 0;
    if (hwp)
        pages = c.ConvertHWPToPDF(path);
    else if (word)
        pages = c.ConvertWordToPDF(path);
    else if (ppt)
        pages = c.ConvertPowerPointToPDF(path);
    else if (xls)
        pages = c.ConvertExcelToPDF(path);
    m_nConvertPageCount = pages;
    qDebug() << "ConvertDocumentToPdf | m_nConvertPageCount :" << pages;
    QString result = QStringLiteral("error");
    if (pages > 0) {
        const QString folder = QFileInfo(path).absolutePath();
        c.setSpareFolder(m_temp_folder);
        const QString out = hwp    ? c.SaveAsHWPToPDF(path, folder)
                            : word ? c.SaveAsWordToPDF(path, folder)
                            : ppt  ? c.SaveAsPowerPointToPDF(path, folder)
                                   : c.SaveAsExcelToPDF(path, folder);
        if (!out.isEmpty())
            result = QDir::fromNativeSeparators(out);
    }
    m_sConvertPdfPath = result;
    m_bConvertDone.store(true);
}

void Note_MainDialog::ConvertDocumentProgress()
{
    int step = 1;
    bool first = true;
    while (!m_bConvertDone.load()) {
        const int n = m_nConvertPageCount.load();
        if (n == 0) {
            emit Signal_ProgressWidgetStatusOnlyP(QStringLiteral("Opening"), step);
            QThread::msleep(8);
            step = step >= 99 ? 0 : step + 1;
            continue;
        }
        if (first) {
            first = false;
            step = 1;
        }
        emit Signal_ProgressWidgetStatus(QStringLiteral("PDF Converting"), step, n);
        const int wait = m_sConvertType == QLatin1String("HWP") ? 400 + 20 * (n / 10) : 150;
        // Short sleeps, so the end is seen soon after it comes.
        for (int t = 0; t < wait && !m_bConvertDone.load(); t += 10)
            QThread::msleep(10);
        if (step < n)
            ++step;
    }
}

void Note_MainDialog::ThreadConvertPDFFinished()
{
    qDebug() << "ThreadConvertPDFFinished ~~~";
}

void Note_MainDialog::ThreadConvertPDFProgressFinished()
{
    qDebug() << "ThreadConvertPDFProgressFinished ~~~";
    // The conversion has published its result; its task has nothing left to do.
    m_ThreadConvertPDF.waitForFinished();
    OptProgressWidgetClose();
    QString pdf = m_sConvertPdfPath;
    // A window that closes once the conversion is done opens nothing more.
    if (m_bCloseWaitsForTasks)
        pdf.clear();
    int pages = 0;
    if (pdf != QLatin1String("error")) {
        m_nImportStartIndex = Board().state().m_note_datas.size();
        const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
        CloseOpenPdf();
        int doc = 0;
        if (api && api->TPR_LoadDocument(pdf, QString(), &doc) == 0 && doc > 0) {
            m_strOpenPdfPath = pdf;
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
        const QString kind = m_sConvertType;
        QString title;
        int key = 0;
        if (kind == QLatin1String("HWP")) {
            title = QStringLiteral("HWP");
            key = 149;
        } else if (kind == QLatin1String("DOC") || kind == QLatin1String("DOCX")) {
            title = QStringLiteral("Word");
            key = 118;
        } else if (kind == QLatin1String("PPT") || kind == QLatin1String("PPTX")) {
            title = QStringLiteral("PowerPoint");
            key = 119;
        } else {
            title = QStringLiteral("Excel");
            key = 117;
        }
        QMessageBox::warning(this, title, LangText(QStringLiteral("Messages"), key), QMessageBox::Yes);
    } else if (FileEnvShown()) {
        m_FileEnvSetDlg->setFilePath(pdf, m_temp_folder, pages);
    } else if (PDFLoadWidget) {
        PDFLoadWidget->setFilePath(pdf, m_temp_folder, pages);
    }
    m_nConvertPageCount = 0;
    m_sConvertPdfPath.clear();
    m_sConvertType.clear();
    m_bConvertDone = false;
}
