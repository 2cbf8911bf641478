#pragma once
// Small PDF files written by the tests themselves, and the two libraries
// loaded the way the program loads them: by path, functions by name.

#include <QImage>
#include <QLibrary>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

namespace fixtures
{

// A PDF of the given objects; object 1 must be the catalog.
QByteArray buildPdf(const QVector<QByteArray>& objects);
QByteArray stream(const QByteArray& data, const QByteArray& dictEntries = QByteArray());
bool writeFile(const QString& path, const QByteArray& bytes);

// One 612 x 792 pt page, grey, with a black square at points (72, 72) to
// (144, 144) measured from the top-left corner.
QByteArray markerPdf();
// Pages of 200, 300 and 400 pt squares, in that order.
QByteArray sizesPdf();
// Page 1: 612 x 792 turned by /Rotate 90. Page 2: crop box 300 x 400 inside
// a 612 x 792 media box.
QByteArray rotatedAndCroppedPdf();
// A 300 x 300 transparency-group page painting only a red square at points
// (100, 100) to (200, 200).
QByteArray transparentPdf();
// A 300 x 300 page without transparency: fills in RGB, CMYK and grey, images
// in those spaces, a stencil mask, an RGB and a CMYK shading.
QByteArray imagesAndShadingsPdf();
// A 300 x 300 page with a text field (blue appearance, top at points 50..100)
// and a green square annotation (points 150..250 from the top).
QByteArray formsPdf();
// A document whose open action and document scripts alert, mail and move,
// and which carries (an empty list of) embedded files.
QByteArray scriptPdf();
// A 300 x 300 page whose drawing doubles at each of `depth` nested forms: it
// fills one triangle 2^depth times, so from a depth of about 20 on it takes
// the engine far longer than any test may wait. A few kilobytes.
QByteArray nestedFormsPdf(int depth);
// Two 300 x 300 pt pages: the first light, the second nestedFormsPdf's
// drawing of 2^depth triangles.
QByteArray lightThenHeavyPdf(int depth);
// Text, curves and strokes through QPdfWriter, US Letter.
bool writeQtDrawing(const QString& path);

// Largest channel difference, and the number of pixels differing by more
// than tolerance.
struct ImageDiff {
    int maxDiff = 0;
    int overTolerance = 0;
};
ImageDiff compareImages(const QImage& a, const QImage& b, int tolerance);

} // namespace fixtures

struct RendererApi {
    using InitFn = void (*)();
    using LoadDocumentFn = int (*)(QString, QString, int*);
    using HandleFn = void (*)(int);
    using PageCountFn = int (*)(int);
    using LoadPageFn = int (*)(int, int, int*);
    using SizeFn = double (*)(int);
    using RenderFn = int (*)(int, double, double, double, QImage*);
    using StartFn = int (*)(int, double, double, double, QImage*, QPoint, QSize);
    using StepFn = int (*)(int);
    using SaveCopyFn = int (*)(int, QString);

    QLibrary library;
    InitFn init = nullptr;
    InitFn destroy = nullptr;
    LoadDocumentFn loadDocument = nullptr;
    HandleFn closeDocument = nullptr;
    PageCountFn pageCount = nullptr;
    LoadPageFn loadPage = nullptr;
    HandleFn closePage = nullptr;
    SizeFn pageWidth = nullptr;
    SizeFn pageHeight = nullptr;
    RenderFn render = nullptr;
    StartFn start = nullptr;
    StepFn resume = nullptr;
    StepFn setPause = nullptr;
    StepFn finish = nullptr;
    StepFn cancel = nullptr;
    SaveCopyFn saveCopy = nullptr;

    // Loads the built library and takes all 16 functions; false if any is missing.
    bool load();
};

struct EditorApi {
    using ExtractFn = int (*)(QString, int, QString);
    using ExtractMultiFn = int (*)(QString, const QVector<int>&, QString);
    using LinearizeFn = int (*)(QString, int, QString);

    QLibrary library;
    ExtractFn extractPage = nullptr;
    ExtractMultiFn extractPageMulti = nullptr;
    LinearizeFn linearize = nullptr;

    bool load();
};
