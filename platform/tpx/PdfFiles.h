#pragma once
// The qpdf side of the exporter: placing a page of another PDF into an
// exported page as vector content, joining files, and writing a file so that
// the target name only ever holds a complete PDF. The qpdf functions live in
// a module beside the exporter (libvistrel_pdf_files.so), loaded with the
// first call: qpdf and the crypto libraries it pulls in are not loaded with
// the exporter, which the program binds at start.

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace tpx
{

// Writes `bytes` to a temporary file beside `path` and renames it over `path`.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

// Size of the first page of a PDF file in points, after its /Rotate and
// /UserUnit; an empty size when the file cannot be read or has no page.
QSizeF firstPageSizePoints(const QString& path, QString* error);

// `overlay` is a one-page PDF. Puts the first page of `sourcePdf` under its
// content as a form XObject, stretched into `targetPx` (pixels from the top
// left, 0.75 pt each), and returns the new document in `result`.
bool placeUnder(const QByteArray& overlay, const QString& sourcePdf, const QRectF& targetPx,
                QByteArray* result, QString* error);

// Joins every page of `sources`, in order, into `target`.
bool mergeFiles(const QString& target, const QStringList& sources, QString* error);

// What the module exports (tpx_pdf_files_api).
struct PdfFilesApi {
    decltype(&firstPageSizePoints) pageSize;
    decltype(&placeUnder) place;
    decltype(&mergeFiles) merge;
};

} // namespace tpx
