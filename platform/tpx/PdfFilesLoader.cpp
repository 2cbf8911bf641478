// The exporter's side of PdfFiles: the file writing itself, and the qpdf
// functions forwarded to the module, loaded beside the exporter on first use.

#include "platform/tpx/PdfFiles.h"

#include "core/install/ModuleApi.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <dlfcn.h>

namespace tpx
{

namespace
{

constexpr const char* kModule = "libvistrel_pdf_files.so";

// The folder the exporter was loaded from.
QString exporterFolder()
{
    Dl_info info{};
    // dladdr() maps the address of this very function to the library that contains it, so the
    // search follows the exporter and not the program or the working folder.
    if (!dladdr(reinterpret_cast<void*>(&exporterFolder), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

const PdfFilesApi* module(QString* error)
{
    // Exporter and module must be built with the same PdfFilesApi layout, since the calls go
    // through its pointers.
    return installlayout::moduleApi<PdfFilesApi>(QDir(exporterFolder()).absoluteFilePath(QLatin1String(kModule)),
                                                 "tpx_pdf_files_api", "tpx | PDF file functions", error);
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // A short write counts as failure even without a device error. Cancelling discards the
    // temporary file and leaves an existing target as it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

QSizeF firstPageSizePoints(const QString& path, QString* error)
{
    // Shares its name and signature with the module's function but is a separate definition.
    // Without the module the result is an empty size, just as for an unreadable file.
    const PdfFilesApi* api = module(error);
    return api ? api->pageSize(path, error) : QSizeF();
}

bool placeUnder(const QByteArray& overlay, const QString& sourcePdf, const QRectF& targetPx, QByteArray* result,
                QString* error)
{
    const PdfFilesApi* api = module(error);
    return api && api->place(overlay, sourcePdf, targetPx, result, error);
}

bool mergeFiles(const QString& target, const QStringList& sources, QString* error)
{
    const PdfFilesApi* api = module(error);
    return api && api->merge(target, sources, error);
}

} // namespace tpx
