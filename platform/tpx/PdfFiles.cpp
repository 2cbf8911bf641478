// The qpdf side of the exporter, built as a module of its own (see PdfFiles.h).

#include "platform/tpx/PdfFiles.h"

#include <QFile>
#include <QSaveFile>
#include <QSizeF>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace tpx
{

namespace
{

constexpr double kPointsPerPixel = 0.75;

// Hands qpdf's output to a Qt device, so that a QSaveFile does the renaming.
class DevicePipeline : public Pipeline
{
public:
    // The null next pipeline makes this the end of the chain. The device remains the caller's and
    // has to outlive the write.
    explicit DevicePipeline(QIODevice* device) : Pipeline("qt device", nullptr), m_device(device) {}
    void write(unsigned char const* data, size_t len) override
    {
        // A short write is only noted, and qpdf carries on; the caller must ask failed() before it
        // commits the file.
        if (m_device->write(reinterpret_cast<const char*>(data), qint64(len)) != qint64(len))
            m_failed = true;
    }
    // Closing and renaming are left to the caller's commit().
    void finish() override {}
    bool failed() const { return m_failed; }

private:
    QIODevice* m_device;
    bool m_failed = false;
};

// Collects qpdf's output in memory.
class BytesPipeline : public Pipeline
{
public:
    // Output is appended to the caller's array, so the array must be emptied beforehand and
    // outlive the writer.
    explicit BytesPipeline(QByteArray* bytes) : Pipeline("bytes", nullptr), m_bytes(bytes) {}
    void write(unsigned char const* data, size_t len) override
    {
        m_bytes->append(reinterpret_cast<const char*>(data), int(len));
    }
    void finish() override {}

private:
    QByteArray* m_bytes;
};

// Page content arrives compressed; unpacking and packing it again would
// double the cost of every save and merge.
void keepStreamsAsTheyAre(QPDFWriter& writer)
{
    writer.setDecodeLevel(qpdf_dl_none);
    // Packs the small non-stream objects together into compressed streams, which keeps the file
    // small without touching page content.
    writer.setObjectStreamMode(qpdf_o_generate);
}

void openFile(QPDF& pdf, const QString& path)
{
    pdf.setSuppressWarnings(true);
    // Throws when the file cannot be opened or parsed, so callers run this inside a try block.
    pdf.processFile(QFile::encodeName(path).constData());
}

// The rectangle a form XObject covers in the space it is drawn into.
QPDFObjectHandle::Rectangle formExtent(QPDFObjectHandle form)
{
    // firstPageForm() has qpdf express /Rotate and /UserUnit in the form's /Matrix, so /BBox alone
    // would give the unturned size. A 612 x 792 box with a quarter turn covers 792 x 612.
    QPDFObjectHandle dict = form.getDict();
    QPDFObjectHandle::Rectangle box = dict.getKey("/BBox").getArrayAsRectangle();
    QPDFObjectHandle matrix = dict.getKey("/Matrix");
    if (matrix.isMatrix())
        box = QPDFMatrix(matrix.getArrayAsMatrix()).transformRectangle(box);
    return box;
}

// An uninitialized handle means there is no page, and error is set. The form still belongs to
// source and must be copied before another document can use it.
QPDFObjectHandle firstPageForm(QPDF& source, QString* error)
{
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(source).getAllPages();
    if (pages.empty()) {
        *error = QStringLiteral("the PDF file has no page");
        return QPDFObjectHandle();
    }
    return pages.front().getFormXObjectForPage(true);
}

} // namespace

QSizeF firstPageSizePoints(const QString& path, QString* error)
{
    // qpdf reports trouble by throwing; every exception derived from std::exception ends here as
    // an error text and an empty size.
    try {
        QPDF source;
        openFile(source, path);
        QPDFObjectHandle form = firstPageForm(source, error);
        if (!form.isInitialized())
            return QSizeF();
        const QPDFObjectHandle::Rectangle box = formExtent(form);
        return QSizeF(box.urx - box.llx, box.ury - box.lly);
    } catch (const std::exception& e) {
        *error = QString::fromLocal8Bit(e.what());
        return QSizeF();
    }
}

bool placeUnder(const QByteArray& overlay, const QString& sourcePdf, const QRectF& targetPx,
                QByteArray* result, QString* error)
{
    try {
        QPDF page;
        page.setSuppressWarnings(true);
        // qpdf reads straight from the overlay's memory, so that array has to stay unchanged until
        // the new file is written.
        page.processMemoryFile("exported page", overlay.constData(), size_t(overlay.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(page).getAllPages();
        if (pages.size() != 1) {
            *error = QStringLiteral("the painted page is missing");
            return false;
        }
        QPDFPageObjectHelper target = pages.front();

        QPDF source;
        openFile(source, sourcePdf);
        QPDFObjectHandle form = firstPageForm(source, error);
        if (!form.isInitialized())
            return false;
        const QPDFObjectHandle::Rectangle extent = formExtent(form);
        const double extentW = extent.urx - extent.llx;
        const double extentH = extent.ury - extent.lly;
        // Both values are divisors below. The negated test also refuses NaN, which a plain <= 0
        // would let through.
        if (!(extentW > 0) || !(extentH > 0)) {
            *error = QStringLiteral("the PDF page has no area");
            return false;
        }
        form = page.copyForeignObject(form);

        // Our page space has its origin at the top left; PDF's at the bottom left.
        const QPDFObjectHandle::Rectangle media = target.getMediaBox().getArrayAsRectangle();
        // On a 1440 x 810 pt page, a target at (100, 50) of 800 x 600 px gives left = 75 and
        // bottom = 810 - 650 * 0.75 = 322.5. A source of 300 x 900 pt then gets sx = 600 / 300 = 2
        // and sy = 450 / 900 = 0.5.
        const double left = media.llx + targetPx.left() * kPointsPerPixel;
        const double bottom = media.ury - targetPx.bottom() * kPointsPerPixel;
        const double sx = targetPx.width() * kPointsPerPixel / extentW;
        const double sy = targetPx.height() * kPointsPerPixel / extentH;
        // Subtracting the scaled lower left corner allows for extents that do not start at 0. With
        // llx = 10, sx = 2 and left = 75, the edge lands at 10 * 2 + (75 - 20) = 75.
        QPDFMatrix cm(sx, 0, 0, sy, left - extent.llx * sx, bottom - extent.lly * sy);

        QPDFObjectHandle pageDict = target.getObjectHandle();
        QPDFObjectHandle resources = pageDict.getKey("/Resources");
        // Content can draw the form only by a name listed under the page's /XObject resources, so
        // missing dictionaries are created on the way.
        if (!resources.isDictionary()) {
            resources = QPDFObjectHandle::newDictionary();
            pageDict.replaceKey("/Resources", resources);
        }
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        if (!xobjects.isDictionary()) {
            xobjects = QPDFObjectHandle::newDictionary();
            resources.replaceKey("/XObject", xobjects);
        }
        // The search starts at /TpxSource1 and counts up until the name is free in these
        // resources.
        int suffix = 1;
        const std::string name = resources.getUniqueResourceName("/TpxSource", suffix);
        xobjects.replaceKey(name, form);

        // q and Q confine the matrix to the form; without them the painting that follows would be
        // scaled and shifted too.
        const std::string content = "q " + cm.unparse() + " cm " + name + " Do Q\n";
        // The last argument puts this stream first, and what is drawn first lies underneath.
        target.addPageContents(QPDFObjectHandle::newStream(&page, content), true);

        // The pipeline only appends. If the write throws, part of a file may remain here, which
        // ExportDocument::finish() clears when it sees false.
        result->clear();
        BytesPipeline out(result);
        QPDFWriter writer(page);
        writer.setOutputPipeline(&out);
        keepStreamsAsTheyAre(writer);
        writer.write();
        return true;
    } catch (const std::exception& e) {
        *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

bool mergeFiles(const QString& target, const QStringList& sources, QString* error)
{
    try {
        QPDF merged;
        merged.emptyPDF();
        QPDFPageDocumentHelper mergedPages(merged);
        // Pages are copied lazily; their files stay open until the write.
        std::vector<std::unique_ptr<QPDF>> inputs;
        // addPage() with false appends at the end, so pages follow the order of sources, and a
        // file listed twice is added twice.
        for (const QString& path : sources) {
            auto input = std::make_unique<QPDF>();
            openFile(*input, path);
            for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(*input).getAllPages())
                mergedPages.addPage(p, false);
            inputs.push_back(std::move(input));
        }

        // Opened only after every source has been read for its pages, so a broken source fails
        // before any output is started.
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly)) {
            *error = file.errorString();
            return false;
        }
        DevicePipeline out(&file);
        QPDFWriter writer(merged);
        writer.setOutputPipeline(&out);
        keepStreamsAsTheyAre(writer);
        writer.write();
        // The pipeline is asked first, so a file with a short write is never committed and the
        // target keeps its earlier content.
        if (out.failed() || !file.commit()) {
            *error = file.errorString();
            file.cancelWriting();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

} // namespace tpx

// The module's one export: the qpdf functions above.
extern "C" __attribute__((visibility("default"))) const tpx::PdfFilesApi* tpx_pdf_files_api()
{
    // Static, so the returned pointer stays valid while the module is loaded. The entries follow
    // the field order of PdfFilesApi.
    static const tpx::PdfFilesApi api{tpx::firstPageSizePoints, tpx::placeUnder, tpx::mergeFiles};
    return &api;
}
