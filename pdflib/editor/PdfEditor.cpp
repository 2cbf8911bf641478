// torva_pdf_editor10: page extraction and linearisation over qpdf. Keeps no
// state between calls.

#include "pdflib/editor/PageExtraction.h"
#include "pdflib/editor/TpeExports.h"

#include <QDebug>

#include <climits>
#include <exception>

int TPE_ExtractPage(QString source, int pageIndex, QString destination)
{
    qDebug() << "TPE_ExtractPage" << source << pageIndex << destination;
    return TPE_ExtractPageMulti(source, QVector<int>{pageIndex}, destination);
}

int TPE_ExtractPageMulti(QString source, const QVector<int>& pageIndexes, QString destination)
{
    if (pageIndexes.isEmpty())
        return 1;
    // No exception may cross the C interface.
    try {
        QVector<int> numbers;
        numbers.reserve(pageIndexes.size());
        for (int index : pageIndexes)
            numbers.append(index < INT_MAX ? index + 1 : 0);
        return extractWithRetry(source, numbers, destination, false);
    } catch (const std::exception& e) {
        qDebug() << "TPE_ExtractPageMulti():" << e.what();
        return 1;
    }
}

int TPE_Linearize(QString source, int pageCount, QString destination)
{
    try {
        QVector<int> numbers;
        if (pageCount > 0)
            numbers.reserve(pageCount);
        for (int number = 1; number <= pageCount && number > 0; ++number)
            numbers.append(number);
        return extractWithRetry(source, numbers, destination, true);
    } catch (const std::exception& e) {
        qDebug() << "TPE_Linearize():" << e.what();
        return 1;
    }
}
