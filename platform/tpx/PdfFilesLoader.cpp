// The exporter's side of PdfFiles: the file writing itself, and the qpdf
// functions forwarded to the module, loaded beside the exporter on first use.

#include "platform/tpx/PdfFiles.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSaveFile>

#include <dlfcn.h>
#include <mutex>

namespace tpx
{

namespace
{

constexpr const char* kModule = "libvistrel_pdf_files.so";

// The folder the exporter was loaded from.
QString exporterFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&exporterFolder), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

const PdfFilesApi* module(QString* error)
{
    static std::once_flag once;
    static const PdfFilesApi* api = nullptr;
    static QString failure;
    std::call_once(once, [] {
        QLibrary library(QDir(exporterFolder()).absoluteFilePath(QLatin1String(kModule)));
        using Entry = const PdfFilesApi* (*)();
        if (!library.load())
            failure = library.errorString();
        else if (const auto entry = reinterpret_cast<Entry>(library.resolve("tpx_pdf_files_api")))
            api = entry();
        else
            failure = QStringLiteral("no tpx_pdf_files_api in ") + library.fileName();
        if (!api)
            qWarning().noquote() << "tpx | PDF file functions unavailable:" << failure;
    });
    if (!api && error)
        *error = failure;
    return api;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

QSizeF firstPageSizePoints(const QString& path, QString* error)
{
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
