// Exports board pages of free-pen strokes to one PDF the way the page export
// does: each page started, drawn stroke by stroke through the exporter, saved
// as a part and closed; then the parts merged in order and deleted. Prints
// time and size for mouse strokes (one width) and pressure strokes (a width
// per piece), and for half the strokes, so the growth per stroke shows
// (vector output: no page rasters).
//
//   build/bench/bench_pdf_export [pages] [strokes]

#include "documents/PdfLibraryBinding.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace
{

constexpr int kPageWidth = 1920;
constexpr int kPageHeight = 1080;
constexpr int kPointsPerStroke = 40;

struct Result {
    double seconds = 0;
    qint64 bytes = 0;
    bool ok = false;
};

// One stroke as the redraw sends an opaque pen stroke: one two-point
// polyline per piece. A mouse stroke keeps one width; a pressure stroke
// sends each piece with its own width.
void drawStroke(const PdfExporterApi& x, QRandomGenerator& rng, bool pressure)
{
    x.TPX_PainterSetPage_Save();
    x.TPX_SetPenColor(QColor::fromHsv(rng.bounded(360), 220, 200));
    x.TPX_SetPenStyle(5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    double px = rng.bounded(kPageWidth), py = rng.bounded(kPageHeight);
    double angle = rng.generateDouble() * 6.28;
    for (int i = 1; i < kPointsPerStroke; ++i) {
        angle += (rng.generateDouble() - 0.5) * 0.6;
        const double nx = px + 6 * std::cos(angle), ny = py + 6 * std::sin(angle);
        if (pressure)
            x.TPX_SetPenStyle(3 + rng.generateDouble() * 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        x.TPX_DrawFreePen({QPointF(px, py), QPointF(nx, ny)});
        px = nx;
        py = ny;
    }
    x.TPX_PainterFinishPage_Restore();
}

Result exportPages(const PdfExporterApi& x, const QString& folder, int pages, int strokes, bool pressure)
{
    QRandomGenerator rng(4711);
    QStringList parts;
    QElapsedTimer timer;
    timer.start();
    Result r;
    for (int p = 0; p < pages; ++p) {
        if (x.TPX_NewPDF(kPageWidth, kPageHeight, 1.0, QString(), QColor(Qt::white)) != TPX_OK)
            return r;
        x.TPX_PainterSetPage_Pre();
        for (int s = 0; s < strokes; ++s)
            drawStroke(x, rng, pressure);
        x.TPX_PainterFinishPage_Post();
        const QString part = QDir(folder).filePath(QStringLiteral("part_%1.pdf").arg(p + 1));
        const int rc = x.TPX_SavePDF(part);
        x.TPX_Close();
        if (rc != TPX_OK)
            return r;
        parts << part;
    }
    const QString target = QDir(folder).filePath(QStringLiteral("export_%1.pdf").arg(strokes));
    r.ok = x.TPX_MergePDF(target, parts) == TPX_OK;
    for (const QString& part : parts)
        QFile::remove(part);
    r.seconds = timer.nsecsElapsed() / 1e9;
    r.bytes = QFileInfo(target).size();
    return r;
}

void quiet(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const int pages = argc > 1 ? std::atoi(argv[1]) : 100;
    const int strokes = argc > 2 ? std::atoi(argv[2]) : 200;

    PdfLibraryBinding binding;
    binding.setMessageBox(
        [](QWidget*, const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    if (!binding.LoadModulePdfExporter(nullptr))
        return 1;
    const PdfExporterApi& x = *binding.exporter();
    QTemporaryDir dir;

    std::printf("bench_pdf_export: %d pages of %d x %d, %d points a stroke\n", pages, kPageWidth, kPageHeight,
                kPointsPerStroke);
    struct Run {
        const char* kind;
        int strokes;
        bool pressure;
    };
    const Run runs[] = {
        {"mouse", strokes, false}, {"pressure", strokes / 2, true}, {"pressure", strokes, true}};
    Result half;
    for (const Run& run : runs) {
        const Result r = exportPages(x, dir.path(), pages, run.strokes, run.pressure);
        if (!r.ok) {
            std::printf("  %s strokes: export failed\n", run.kind);
            return 1;
        }
        std::printf("  %3d %-8s strokes a page: %.2f s, %lld bytes (%.0f bytes a stroke)\n", run.strokes,
                    run.kind, r.seconds, static_cast<long long>(r.bytes),
                    double(r.bytes) / (double(pages) * run.strokes));
        if (run.pressure && run.strokes == strokes / 2)
            half = r;
        else if (run.pressure && half.ok)
            std::printf("  size for twice the strokes: %.2f x\n", double(r.bytes) / double(half.bytes));
    }
    std::fflush(stdout);
    return 0;
}
