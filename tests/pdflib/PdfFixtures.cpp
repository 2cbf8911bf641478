/*
 * Builds small PDF documents in memory for tests, compares rendered images and binds the functions
 * of the renderer and editor libraries. Most fixtures hand a list of object bodies to buildPdf,
 * which numbers them by position and adds the cross-reference table and trailer. The references
 * written inside the bodies, such as 4 0 R, therefore depend on the order of the list: inserting
 * an object means renumbering those after it. One fixture is instead drawn through Qt's own PDF
 * writer. The two load functions must succeed before their function pointers are used.
 */
#include "PdfFixtures.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <cstdlib>

namespace fixtures
{

// Body i becomes object i + 1, and the trailer names object 1 as the root, so the catalog must
// come first. Offsets are noted while the text grows, since the table needs the exact byte at
// which each object starts.
QByteArray buildPdf(const QVector<QByteArray>& objects)
{
    // The second line is a comment with bytes above 127, the usual sign to other tools that the
    // file is binary. The two lines take 15 bytes, so the first object starts at offset 15.
    QByteArray out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    QVector<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = out.size();
    // The count includes entry 0, the head of the free list: four objects give 0 5 here and /Size
    // 5 in the trailer.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Readers find entries by position, so each must be exactly 20 bytes: ten digits, the
    // generation, the letter n, a space and a newline. Offset 15 becomes 0000000015.
    for (int offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// Wraps data as a stream object body. /Length counts only the data, so /X Do gives 5; the newline
// before endstream is not part of it.
QByteArray stream(const QByteArray& data, const QByteArray& dictEntries)
{
    return "<< /Length " + QByteArray::number(data.size()) + " " + dictEntries + " >>\nstream\n" + data +
           "\nendstream";
}

// Replaces an existing file. Gives false when the file cannot be opened or fewer bytes are taken
// than were given.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A grey Letter page with one black square, 72 from the left and, as 648 + 72 = 720, also 72 below
// the top edge of 792. The square is off centre, so a flipped or shifted rendering shows.
QByteArray markerPdf()
{
    return buildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
                     stream("0.5 g 0 0 612 792 re f 0 g 72 648 72 72 re f")});
}

// Three square pages of 200, 300 and 400 units, each with a blue bar half as wide as the page, so
// size and content both tell which page was rendered.
QByteArray sizesPdf()
{
    QVector<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                "<< /Type /Pages /Kids [3 0 R 5 0 R 7 0 R] /Count 3 >>"};
    for (int side : {200, 300, 400}) {
        const QByteArray s = QByteArray::number(side);
        // Before the append the list has n objects, so the page becomes n + 1 and its contents n +
        // 2. The first page is object 3 with contents 4, which is why /Kids names 3, 5 and 7.
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + s + " " + s + "] /Contents " +
                       QByteArray::number(objects.size() + 2) + " 0 R >>";
        objects << stream("0 0 1 rg 10 10 " + QByteArray::number(side / 2) + " 20 re f");
    }
    return buildPdf(objects);
}

// Both pages share contents 5, a square in the lower left corner. The first shows as 792 by 612,
// with the square turned to the top left. The second is cropped to 300 by 400 starting at (100,
// 100), so the square, which ends at 50, falls outside.
QByteArray rotatedAndCroppedPdf()
{
    return buildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 /Contents 5 0 R >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /CropBox [100 100 400 500] "
                     "/Contents 5 0 R >>",
                     stream("0 g 0 0 50 50 re f")});
}

// The page is declared a transparency group although its red square is opaque. Only the middle 100
// by 100 units are painted; everything around them is left to the background.
QByteArray transparentPdf()
{
    return buildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R "
                     "/Group << /S /Transparency /CS /DeviceRGB >> >>",
                     stream("1 0 0 rg 100 100 100 100 re f")});
}

namespace
{

// width x height samples of components bytes, a different colour in each.
QByteArray imageStream(int width, int height, int components, const QByteArray& colorSpace)
{
    // Samples are packed without row padding, which holds because every component is one full
    // byte. With three components the first four values are 0, 97, 194 and 66, the last being 3 *
    // 97 + 31 = 322 modulo 256.
    QByteArray samples;
    for (int i = 0; i < width * height * components; ++i)
        samples += static_cast<char>((i * 97 + i / components * 31) % 256);
    return stream(samples, "/Type /XObject /Subtype /Image /Width " + QByteArray::number(width) +
                               " /Height " + QByteArray::number(height) + " /ColorSpace " + colorSpace +
                               " /BitsPerComponent 8");
}

} // namespace

QByteArray imagesAndShadingsPdf()
{
    // The names in /Resources point to objects 5 to 10, so the four images and two shadings must
    // keep this order. From the bottom up the page has plain fills in three colour spaces,
    // stretched images, a mask painted in the current fill colour, and the shadings. Each shading
    // is clipped first because sh paints the whole clip area. The mask needs 2 bytes for each of
    // its 8 rows, 16 in all.
    return buildPdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << /XObject << "
         "/Rgb 5 0 R /Grey 6 0 R /Cmyk 7 0 R /Mask 8 0 R >> /Shading << /Axial 9 0 R /Radial 10 0 R >> >> >>",
         stream(
             "0.2 0.5 0.9 rg 10 10 80 40 re f 0.1 0.7 0.3 0.05 k 110 10 80 40 re f 0.4 g 210 10 80 40 re f\n"
             "q 80 0 0 60 10 70 cm /Rgb Do Q q 80 0 0 60 110 70 cm /Grey Do Q q 80 0 0 60 210 70 cm /Cmyk Do "
             "Q\n"
             "q 0.9 0.2 0.6 rg 80 0 0 40 10 150 cm /Mask Do Q\n"
             "q 110 150 180 60 re W n /Axial sh Q q 10 220 280 70 re W n /Radial sh Q"),
         imageStream(5, 4, 3, "/DeviceRGB"), imageStream(6, 5, 1, "/DeviceGray"),
         imageStream(4, 4, 4, "/DeviceCMYK"),
         stream(QByteArray::fromHex("a5c3f00f5a3c0ff0e7181e7899a55a66"),
                "/Type /XObject /Subtype /Image /Width 16 /Height 8 /ImageMask true /BitsPerComponent 1"),
         "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [110 150 290 210] /Extend [true true] /Function "
         "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0.2] /C1 [0 0.3 1] /N 1 >> >>",
         "<< /ShadingType 3 /ColorSpace /DeviceCMYK /Coords [150 255 0 150 255 60] /Extend [false true] "
         "/Function << /FunctionType 2 /Domain [0 1] /C0 [0 1 0 0.1] /C1 [0.8 0 0.5 0] /N 1.5 >> >>"});
}

// A blue text field and a green square annotation, each drawn by its own appearance stream. The
// field is listed in both the form and the page's annotations, the square only in the latter, so
// the colours tell which kind was drawn. Each /Rect has the size of its /BBox, so nothing is
// scaled.
QByteArray formsPdf()
{
    return buildPdf(
        {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R "
         "/Annots [5 0 R 7 0 R] >>",
         stream(""),
         "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [50 200 150 250] /F 4 "
         "/AP << /N 6 0 R >> >>",
         stream("0 0 1 rg 0 0 100 50 re f", "/Type /XObject /Subtype /Form /BBox [0 0 100 50]"),
         "<< /Type /Annot /Subtype /Square /Rect [50 50 150 150] /F 4 /AP << /N 8 0 R >> >>",
         stream("0 1 0 rg 0 0 100 100 re f", "/Type /XObject /Subtype /Form /BBox [0 0 100 100]")});
}

// Reaches scripts by three routes: the document's open action and the page's open action share
// object 5, and the name tree leads to object 6. The doubled backslashes leave an escaped
// parenthesis in the PDF, so the script text does not end its string early.
QByteArray scriptPdf()
{
    return buildPdf(
        {"<< /Type /Catalog /Pages 2 0 R /OpenAction 5 0 R "
         "/Names << /JavaScript 6 0 R /EmbeddedFiles << /Names [] >> >> >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
         "/AA << /O 5 0 R >> >>",
         stream("0 g 10 10 20 20 re f"),
         "<< /S /JavaScript /JS (app.alert\\('open'\\); this.mailDoc\\(true\\); this.pageNum = 3;) >>",
         "<< /Names [(init) << /S /JavaScript /JS (app.alert\\('init'\\);) >>] >>"});
}

// Makes a tiny file that is slow to render: each level doubles the work, so the triangle is
// painted 2 to the power of depth times. Depth 10 means 1024 paintings from 15 objects. With depth
// 0 the page points straight at the triangle, object 5.
QByteArray nestedFormsPdf(int depth)
{
    // Objects: 1 catalog, 2 pages, 3 page, 4 contents, 5 the triangle, then
    // the forms, each drawing the one before twice.
    QVector<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R "
                                "/Resources << /XObject << /X " +
                                    QByteArray::number(5 + depth) + " 0 R >> >> >>",
                                stream("/X Do"),
                                stream("0.2 0.4 0.8 rg 10 10 m 290 20 l 150 290 l f",
                                       "/Type /XObject /Subtype /Form /BBox [0 0 300 300]")};
    // Level n becomes object 5 + n and draws object 4 + n: the first form is object 6 and draws
    // the triangle, object 5.
    for (int level = 1; level <= depth; ++level)
        objects << stream("/X Do /X Do", "/Type /XObject /Subtype /Form /BBox [0 0 300 300] "
                                         "/Resources << /XObject << /X " +
                                             QByteArray::number(4 + level) + " 0 R >> >>");
    return buildPdf(objects);
}

// The first page is a single bar, the second the same doubling nest of forms, so quick and slow
// work sit in one document. There are seven fixed objects here, one page and one contents more
// than in nestedFormsPdf, which shifts the form numbers by two.
QByteArray lightThenHeavyPdf(int depth)
{
    // Objects: 1 catalog, 2 pages, 3 and 4 the pages, 5 and 6 their contents,
    // 7 the triangle, then the forms.
    QVector<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 5 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 6 0 R /Resources << /XObject << /X " +
            QByteArray::number(7 + depth) + " 0 R >> >> >>",
        stream("0 0 1 rg 10 10 100 20 re f"), stream("/X Do"),
        stream("0.2 0.4 0.8 rg 10 10 m 290 20 l 150 290 l f", "/Type /XObject /Subtype /Form /BBox [0 0 300 300]")};
    // Level n becomes object 7 + n and draws object 6 + n, so level 1 draws the triangle.
    for (int level = 1; level <= depth; ++level)
        objects << stream("/X Do /X Do", "/Type /XObject /Subtype /Form /BBox [0 0 300 300] "
                                         "/Resources << /XObject << /X " +
                                             QByteArray::number(6 + level) + " 0 R >> >>");
    return buildPdf(objects);
}

// Draws shapes, a curve and text in two sizes, giving a file in the form that Qt writes. Gives
// false when painting cannot begin, for example because the path cannot be written.
bool writeQtDrawing(const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 72 dots per inch one painter unit is one point. With no margins, the coordinates below
    // count from the top left corner of a 612 by 792 page. This must be set before painting
    // begins.
    writer.setResolution(72);
    // Declared after the writer, so that it is destroyed first; a painter must not outlive its
    // device.
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(40, 40, 200, 120), QColor(30, 120, 200));
    painter.setPen(QPen(QColor(200, 40, 40), 3));
    painter.drawEllipse(QRectF(300, 60, 220, 140));
    QPainterPath curve;
    curve.moveTo(50, 400);
    curve.cubicTo(200, 250, 350, 550, 560, 380);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawPath(curve);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(28);
    painter.setFont(font);
    painter.drawText(QPointF(60, 620), QStringLiteral("Vistrel 0123 ÄÖÜ"));
    font.setPointSizeF(9);
    painter.setFont(font);
    painter.drawText(QPointF(60, 660), QStringLiteral("Small print, antialiased text and line art."));
    return painter.end();
}

// Reports the largest channel difference and the number of pixels above the tolerance. Only the
// area common to both images is read, so a caller who cares about size has to compare it
// separately.
ImageDiff compareImages(const QImage& a, const QImage& b, int tolerance)
{
    ImageDiff diff;
    // One 32-bit format for both images makes reading the rows as QRgb valid, whatever formats
    // came in. Alpha takes no part in the comparison.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < qMin(x.height(), y.height()); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < qMin(x.width(), y.width()); ++col) {
            // A pixel counts by its worst channel: (10, 20, 30) against (12, 20, 25) gives 5. With
            // a tolerance of 5 it is not counted, since only larger values are, but it still
            // raises maxDiff.
            const int d =
                qMax(qMax(std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col]))),
                     std::abs(qBlue(p[col]) - qBlue(q[col])));
            diff.maxDiff = qMax(diff.maxDiff, d);
            if (d > tolerance)
                ++diff.overTolerance;
        }
    }
    return diff;
}

} // namespace fixtures

// Looks up one exported function and stores it in fn, whose declared type also sets the cast.
// Nothing checks that type against the library, so the declaration must match the real signature.
// A missing name leaves fn null.
template <typename Fn> static bool take(QLibrary& library, Fn& fn, const char* name)
{
    fn = reinterpret_cast<Fn>(library.resolve(name));
    return fn != nullptr;
}

// Loads the renderer library and fills every function pointer. It only looks the functions up:
// calling init is left to the user of the struct.
bool RendererApi::load()
{
    library.setFileName(QStringLiteral(VISTREL_BINARY_DIR "/lib/libtorva_pdf_renderer10.so"));
    if (!library.load())
        return false;
    // The chain stops at the first missing name and later pointers are not set, so after false
    // none of them should be called.
    return take(library, init, "TPR_InitLibrary") && take(library, destroy, "TPR_DestroyLibrary") &&
           take(library, loadDocument, "TPR_LoadDocument") &&
           take(library, closeDocument, "TPR_CloseDocument") &&
           take(library, pageCount, "TPR_GetPageCount") && take(library, loadPage, "TPR_LoadPage") &&
           take(library, closePage, "TPR_ClosePage") && take(library, pageWidth, "TPR_GetPageWidth") &&
           take(library, pageHeight, "TPR_GetPageHeight") && take(library, render, "TPR_RenderPage") &&
           take(library, start, "TPR_RenderPage_Start") && take(library, resume, "TPR_RenderPage_Continue") &&
           take(library, setPause, "TPR_RenderPage_SetPause") &&
           take(library, finish, "TPR_RenderPage_Finish") && take(library, cancel, "TPR_RenderPage_Cancel") &&
           take(library, saveCopy, "TPR_SaveDocumentCopy");
}

// Works like the renderer's load but with a library of its own, so either can be loaded without
// the other.
bool EditorApi::load()
{
    library.setFileName(QStringLiteral(VISTREL_BINARY_DIR "/lib/libtorva_pdf_editor10.so"));
    if (!library.load())
        return false;
    return take(library, extractPage, "TPE_ExtractPage") &&
           take(library, extractPageMulti, "TPE_ExtractPageMulti") &&
           take(library, linearize, "TPE_Linearize");
}
