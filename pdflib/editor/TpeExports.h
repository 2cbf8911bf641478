#pragma once
// The exported interface of torva_pdf_editor10. The program loads the library
// by file name and takes these functions by name. Results: 0 success, 1 failure.

#include <QString>
#include <QVector>

#define TPE_EXPORT extern "C" __attribute__((visibility("default")))

TPE_EXPORT int TPE_ExtractPage(QString source, int pageIndex, QString destination);
TPE_EXPORT int TPE_ExtractPageMulti(QString source, const QVector<int>& pageIndexes, QString destination);
TPE_EXPORT int TPE_Linearize(QString source, int pageCount, QString destination);
