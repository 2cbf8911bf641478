#include "pdflib/editor/PageExtraction.h"

#include "pdflib/editor/TempPdfPath.h"

#include <QDebug>
#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <iostream>

namespace
{

// Copies into a file already created for it (see makeTempPdfPath).
bool copyInto(const QString& source, const QString& target)
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::ExistingOnly))
        return false;
    char buffer[256 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    return out.flush();
}

} // namespace

int extractPagesCore(const QString& source, const QVector<int>& numbers, const QString& destination,
                     bool linearize)
{
    const QByteArray sourcePath = source.toLocal8Bit();
    // The whole source in one read: parsing it from the file costs thousands
    // of small seeks and reads. It stays in memory until the output is
    // written, as page contents are copied from it while writing.
    QByteArray sourceData;
    {
        QFile in(source);
        // Not a regular file (a folder, a pipe): no size to read to.
        if (!in.open(QIODevice::ReadOnly) || in.isSequential()) {
            qDebug() << "Exception in Editor module:";
            std::cerr << sourcePath.constData() << ": " << qPrintable(in.errorString()) << std::endl;
            return 1;
        }
        sourceData = in.readAll();
        if (in.error() != QFileDevice::NoError || sourceData.size() != in.size())
            return 1;
    }
    int result = 1;
    try {
        QPDF output;
        output.emptyPDF();
        QPDF input;
        input.processMemoryFile(sourcePath.constData(), sourceData.constData(), size_t(sourceData.size()),
                                nullptr);
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(input).getAllPages();

        QVector<int> selection = numbers;
        for (int number : numbers) {
            if (number < 1 || static_cast<size_t>(number) > pages.size()) {
                selection.clear();
                break;
            }
        }
        if (selection.isEmpty())
            return 1;

        QPDFPageDocumentHelper outputPages(output);
        for (int number : selection)
            outputPages.addPage(pages[static_cast<size_t>(number) - 1], false);

        // Made in memory and written in one go, rather than in small writes.
        QPDFWriter writer(output);
        writer.setOutputMemory();
        writer.setLinearization(linearize);
        writer.write();
        const std::shared_ptr<Buffer> made = writer.getBufferSharedPointer();
        QFile out(destination);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::cerr << qPrintable(destination) << ": " << qPrintable(out.errorString()) << std::endl;
            return 1;
        }
        const qint64 size = qint64(made->getSize());
        if (out.write(reinterpret_cast<const char*>(made->getBuffer()), size) != size || !out.flush())
            return 1;
        result = output.getWarnings().empty() ? 0 : 1;
    } catch (const std::exception& e) {
        qDebug() << "Exception in Editor module:";
        std::cerr << e.what() << std::endl;
        result = 1;
    }
    return result;
}

int extractWithRetry(const QString& source, const QVector<int>& numbers, const QString& destination,
                     bool linearize)
{
    int result = extractPagesCore(source, numbers, destination, linearize);
    if (result == 0)
        return 0;

    qDebug() << "Retry Extract:" << source;
    const QString tempSource = makeTempPdfPath();
    if (tempSource.isEmpty())
        return result;
    if (!copyInto(source, tempSource)) {
        QFile::remove(tempSource);
        return result;
    }

    const QString tempOutput = makeTempPdfPath();
    result = tempOutput.isEmpty() ? 1 : extractPagesCore(tempSource, numbers, tempOutput, linearize);
    if (result != 0) {
        // No partial output of the first attempt may remain.
        QFile::remove(destination);
        if (!tempOutput.isEmpty())
            QFile::remove(tempOutput);
    } else if (!QFile::rename(tempOutput, destination)) {
        QFile::remove(tempOutput);
        result = 1;
    }
    QFile::remove(tempSource);
    return result;
}
