#include "documents/office/ConversionController.h"

#include "documents/office/DocConverter.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtConcurrent>

ConversionController::ConversionController() = default;

ConversionController::~ConversionController()
{
    m_task.waitForFinished();
}

void ConversionController::setConverter(std::shared_ptr<DocConverter> converter)
{
    m_converter = std::move(converter);
}

bool ConversionController::start(const QString& path, const QString& kind, const QString& spareFolder)
{
    if (!m_converter || m_task.isRunning())
        return false;
    m_state.m_sConvertType = kind;
    m_state.m_sConvertPdfPath.clear();
    m_nConvertPageCount = 0;
    m_bConvertDone = false;
    emit runChanged();
    m_task.setFuture(QtConcurrent::run([this, path, kind, spareFolder] { convert(path, kind, spareFolder); }));
    return true;
}

void ConversionController::convert(const QString& path, const QString& kind, const QString& spareFolder)
{
    DocConverter& c = *m_converter;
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
    emit pagesCounted();
    qDebug() << "ConvertDocumentToPdf | m_nConvertPageCount :" << pages;
    QString result = QStringLiteral("error");
    if (pages > 0) {
        const QString folder = QFileInfo(path).absolutePath();
        c.setSpareFolder(spareFolder);
        const QString out = hwp    ? c.SaveAsHWPToPDF(path, folder)
                            : word ? c.SaveAsWordToPDF(path, folder)
                            : ppt  ? c.SaveAsPowerPointToPDF(path, folder)
                                   : c.SaveAsExcelToPDF(path, folder);
        if (!out.isEmpty())
            result = QDir::fromNativeSeparators(out);
    }
    m_state.m_sConvertPdfPath = result;
    m_bConvertDone.store(true);
    emit resultChanged();
}

void ConversionController::followProgress(const std::function<void(const QString&, int, int)>& tell) const
{
    int step = 1;
    bool first = true;
    while (!m_bConvertDone.load()) {
        const int n = m_nConvertPageCount.load();
        if (n == 0) {
            tell(QStringLiteral("Opening"), step, 0);
            QThread::msleep(8);
            step = step >= 99 ? 0 : step + 1;
            continue;
        }
        if (first) {
            first = false;
            step = 1;
        }
        tell(QStringLiteral("PDF Converting"), step, n);
        const int wait = m_state.m_sConvertType == QLatin1String("HWP") ? 400 + 20 * (n / 10) : 150;
        // Short sleeps, so the end is seen soon after it comes.
        for (int t = 0; t < wait && !m_bConvertDone.load(); t += 10)
            QThread::msleep(10);
        if (step < n)
            ++step;
    }
}

QString ConversionController::takeResult()
{
    // The conversion has published its result; its task has nothing left to do.
    m_task.waitForFinished();
    const QString pdf = m_state.m_sConvertPdfPath;
    m_nConvertPageCount = 0;
    m_state.m_sConvertPdfPath.clear();
    m_state.m_sConvertType.clear();
    m_bConvertDone = false;
    emit runChanged();
    return pdf;
}

ConversionController::Failure ConversionController::failure(const QString& kind)
{
    if (kind == QLatin1String("HWP"))
        return {QStringLiteral("HWP"), 149};
    if (kind == QLatin1String("DOC") || kind == QLatin1String("DOCX"))
        return {QStringLiteral("Word"), 118};
    if (kind == QLatin1String("PPT") || kind == QLatin1String("PPTX"))
        return {QStringLiteral("PowerPoint"), 119};
    return {QStringLiteral("Excel"), 117};
}
