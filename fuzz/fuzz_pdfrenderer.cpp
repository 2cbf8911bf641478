// A PDF file through the renderer library as the import opens it: the load,
// the page count, the first page and its render at a small size.
#include "fuzz/FuzzInput.h"
#include "pdflib/renderer/TprExports.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::init();
    static const bool ready = [] {
        TPR_InitLibrary();
        return true;
    }();
    (void)ready;
    const QString path = fuzzing::freshFolder() + QStringLiteral("/input.pdf");
    fuzzing::writeFile(path, fuzzing::bytes(data, size));
    int doc = 0;
    if (TPR_LoadDocument(path, QString(), &doc) != 0)
        return 0;
    int page = 0;
    if (TPR_GetPageCount(doc) > 0 && TPR_LoadPage(doc, 0, &page) == 0) {
        const double width = TPR_GetPageWidth(page);
        const double height = TPR_GetPageHeight(page);
        // Whatever size the page claims, 64 pixels across at most.
        const double scale = width > 0 && height > 0 ? 64.0 / (width > height ? width : height) : 1.0;
        QImage image(64, 64, QImage::Format_RGB32);
        TPR_RenderPage(page, 0, 0, scale, &image);
        TPR_ClosePage(page);
    }
    TPR_CloseDocument(doc);
    return 0;
}
