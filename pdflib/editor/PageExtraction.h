#pragma once

#include <QString>
#include <QVector>

// Writes the source's pages numbered (1-based, in output order, repeats
// allowed) into a new PDF at destination. 0 on success, 1 on any failure,
// a warning of the output document included.
int extractPagesCore(const QString& source, const QVector<int>& numbers, const QString& destination,
                     bool linearize);

// extractPagesCore, and on failure once more from a copy of the source in the
// temporary folder to a temporary output that is then renamed to destination.
int extractWithRetry(const QString& source, const QVector<int>& numbers, const QString& destination,
                     bool linearize);
