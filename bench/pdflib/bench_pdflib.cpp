// Times the two PDF libraries against the command-line tools on the same files:
//   render: every page of a text and of an ink-heavy file at 150 DPI,
//           TPR_RenderPage vs "mutool draw" and "pdftoppm";
//   extract: single pages of a 400-page file, TPE_ExtractPage a call against
//            "qpdf --empty --pages" a run, and every page against one
//            "qpdf --split-pages";
//   load: TPR_LoadDocument of a 200 MB file, time and resident memory.
// Usage: bench_pdflib [render|extract|load ...] [--pdf FILE] [--ink-pages N]
// (render uses FILE when given; otherwise a text and an ink-heavy document are
// generated in a temporary folder).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLibrary>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace
{

using InitFn = void (*)();
using LoadDocumentFn = int (*)(QString, QString, int*);
using HandleFn = void (*)(int);
using CountFn = int (*)(int);
using LoadPageFn = int (*)(int, int, int*);
using SizeFn = double (*)(int);
using RenderFn = int (*)(int, double, double, double, QImage*);
using ExtractFn = int (*)(QString, int, QString);

// The path is built from the executable's own folder, not the working directory, so the bench can
// be started from anywhere. An application object has to exist first, since applicationDirPath
// depends on it.
QString libraryPath(const char* name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/") + QLatin1String(name);
}

// The cast is not checked by anything: Fn must match the exported function's real signature, and
// QString and QImage cross the boundary, so program and library need compatible Qt builds. A
// missing symbol ends the process with status 2, so callers can use the result without a null
// test.
template <typename Fn> Fn take(QLibrary& library, const char* name)
{
    Fn fn = reinterpret_cast<Fn>(library.resolve(name));
    if (!fn) {
        std::fprintf(stderr, "missing %s in %s\n", name, qPrintable(library.fileName()));
        std::exit(2);
    }
    return fn;
}

// The kernel writes this line as a label, padding, a number and a unit. For "VmRSS:   51200 kB",
// mid(6) drops the label, trimmed the padding, and the first field left is 51200. Without /proc or
// without that line the result is -1.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

double runTool(const QString& program, const QStringList& arguments)
{
    QElapsedTimer timer;
    // The clock starts before the process does, so the figure includes starting the tool. That is
    // part of what a command-line run costs next to a call into a loaded library.
    timer.start();
    QProcess process;
    // The tool's error output goes straight to the bench's own, so its complaints stay visible,
    // while standard output is captured and stays out of the printed figures.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // The wait has no time limit, because a run over a large file may take longer than the default
    // 30 seconds. A tool that could not be started or that crashed gives -1, which callers must
    // keep out of their ratios.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

bool writeTextDocument(const QString& path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch one painter unit is one PDF point, so the coordinates below are points.
    // The last of the 55 lines has its baseline at 150 + 54 * 12 = 798, still inside an A4 page of
    // about 842.
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        // Beginning the painter already opens the first page, so a new one is started only from
        // the second on. Otherwise the file would hold one page too many and page indexes would no
        // longer match the numbers printed on the pages.
        if (page > 0)
            writer.newPage();
        // The hue moves 37 degrees a page: page index 1 gets 37, index 10 gets 370 % 360 = 10. As
        // 37 and 360 share no factor, a hue comes back only after 360 pages.
        painter.fillRect(QRectF(30, 30, 200, 60), QColor::fromHsv((page * 37) % 360, 160, 220));
        painter.drawEllipse(QRectF(300, 40, 200, 90));
        for (int line = 0; line < 55; ++line)
            painter.drawText(
                QPointF(30, 150 + line * 12),
                QStringLiteral("Page %1, line %2: the quick brown fox jumps over the lazy dog 0123456789")
                    .arg(page + 1)
                    .arg(line + 1));
    }
    return painter.end();
}

// Numbered objects written one after another, then the cross-reference
// table and the trailer (object 1 is the catalog).
class PdfWriter
{
public:
    // The header is written on construction, so the file must already be open, and it must outlive
    // this object, which keeps only a reference. The second line is a comment of bytes above 127,
    // the customary sign that the file holds binary data.
    explicit PdfWriter(QFile& file) : m_file(file) { m_file.write("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"); }
    void object(const QByteArray& body)
    {
        // The position is noted before the object is written, because the cross-reference table
        // must point at its first byte. The list's new size then serves as the object's number, so
        // numbers start at 1 and follow the order of calls. Callers write references to objects
        // that come later and must keep to that order.
        m_offsets << m_file.pos();
        m_file.write(QByteArray::number(m_offsets.size()) + " 0 obj\n" + body + "\nendobj\n");
    }
    void finish()
    {
        const qint64 xref = m_file.pos();
        // Entry 0 is the reserved head of the list of free objects, so this count and /Size are
        // one more than the objects written.
        m_file.write("xref\n0 " + QByteArray::number(m_offsets.size() + 1) + "\n0000000000 65535 f \n");
        // Readers find an entry by multiplication, so it must be exactly 20 bytes, including the
        // space before the line end. The header takes 15 bytes, so the first object's entry reads
        // "0000000015 00000 n ".
        for (qint64 offset : m_offsets)
            m_file.write(QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n");
        m_file.write("trailer\n<< /Size " + QByteArray::number(m_offsets.size() + 1) +
                     " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    }

private:
    QFile& m_file;
    QVector<qint64> m_offsets;
};

// Pages covered in handwriting: many round-capped strokes of a few points'
// width, a third of them see-through highlighter, on pages that declare a
// transparency group as office exports do.
bool writeInkDocument(const QString& path, int pages)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    PdfWriter pdf(file);
    QByteArray kids;
    // Objects 1 to 3 are the catalog, the page tree and the graphics state. After them each page
    // takes two numbers, 4 + 2i for the page and 5 + 2i for its content, so the second page is 6
    // with content 7. The loop writing the pages must keep this order.
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(4 + 2 * i) + " 0 R ";
    pdf.object("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    pdf.object("<< /Type /ExtGState /CA 0.43 /ca 0.43 >>");
    // The fixed seed gives the same strokes in each run of the bench, so figures from different
    // runs are for the same drawing.
    QRandomGenerator random(31);
    for (int i = 0; i < pages; ++i) {
        // Round caps and joins are set once, outside any q/Q pair, so they hold for all strokes of
        // the page.
        QByteArray content = "1 J 1 j\n";
        for (int stroke = 0; stroke < 150; ++stroke) {
            // Strokes 0, 3, 6 and so on are highlighter, 50 of the 150, at 14 points wide; pens
            // are 2 to 5 wide. The q before and the Q after a stroke restore the graphics state,
            // so the transparency does not carry over to the pen strokes that follow.
            const bool highlighter = stroke % 3 == 0;
            content +=
                highlighter ? "q /Hi gs 14 w " : "q " + QByteArray::number(2 + random.bounded(4)) + " w ";
            for (int c = 0; c < 3; ++c)
                content += QByteArray::number(random.bounded(100) / 100.0) + ' ';
            content += "RG\n";
            double x = random.bounded(560.0), y = random.bounded(800.0);
            content += QByteArray::number(x, 'f', 2) + ' ' + QByteArray::number(y, 'f', 2) + " m\n";
            for (int point = 0; point < 60; ++point) {
                // The step in x lies from -3 up to 5 and averages 1, so 60 points carry a stroke
                // about 60 points to the right. The step in y averages 0, so it only wavers.
                x += random.bounded(8.0) - 3.0;
                y += random.bounded(8.0) - 4.0;
                content += QByteArray::number(x, 'f', 2) + ' ' + QByteArray::number(y, 'f', 2) + " l\n";
            }
            content += "S Q\n";
        }
        pdf.object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Group << /S /Transparency /CS "
                   "/DeviceRGB >> /Resources << /ExtGState << /Hi 3 0 R >> >> /Contents " +
                   QByteArray::number(5 + 2 * i) + " 0 R >>");
        pdf.object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                   "\nendstream");
    }
    pdf.finish();
    return file.error() == QFileDevice::NoError;
}

// A file of about megabytes MB: pages carrying incompressible images.
bool writeLargeDocument(const QString& path, int megabytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const int width = 1024, height = 1024; // 3 MiB of RGB per image
    // With 200 asked for, 200 / 3 gives 66 pages, 198 MiB of pixels. A request under 3 still gives
    // one page.
    const int pages = qMax(1, megabytes / 3);
    PdfWriter pdf(file);
    QByteArray kids;
    // Three numbers a page follow the two fixed objects: the page at 3 + 3i, its content one
    // further and its image two further. The second page is therefore 6, with content 7 and image
    // 8.
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(3 + 3 * i) + " 0 R ";
    pdf.object("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    QByteArray pixels(width * height * 3, '\0');
    // An image is drawn into a unit square, so this matrix stretches it over the whole 595 by 842
    // page.
    const QByteArray content = "q 595 0 0 842 0 0 cm /Im Do Q";
    for (int i = 0; i < pages; ++i) {
        const int first = 3 + 3 * i;
        pdf.object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << /Im " +
                   QByteArray::number(first + 2) + " 0 R >> >> /Contents " + QByteArray::number(first + 1) +
                   " 0 R >>");
        pdf.object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                   "\nendstream");
        // The buffer is 3,145,728 bytes, a multiple of 4, so 786,432 random words fill it to the
        // end. It is refilled for each page so that no image repeats an earlier one.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(pixels.data()), pixels.size() / 4);
        pdf.object("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(width) + " /Height " +
                   QByteArray::number(height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length " +
                   QByteArray::number(pixels.size()) + " >>\nstream\n" + pixels + "\nendstream");
    }
    pdf.finish();
    return file.error() == QFileDevice::NoError;
}

// Building one loads the library, resolves the functions and only then initialises it; either
// failure ends the process with status 2. The destructor's body runs before the members go, so the
// library object still exists when destroy is called. QLibrary cannot be copied, so neither can
// this, and destroy runs once per init.
struct Renderer {
    QLibrary library{libraryPath("libtorva_pdf_renderer10.so")};
    InitFn init, destroy;
    LoadDocumentFn loadDocument;
    HandleFn closeDocument, closePage;
    CountFn pageCount;
    LoadPageFn loadPage;
    SizeFn width, height;
    RenderFn render;

    Renderer()
    {
        if (!library.load()) {
            std::fprintf(stderr, "%s\n", qPrintable(library.errorString()));
            std::exit(2);
        }
        init = take<InitFn>(library, "TPR_InitLibrary");
        destroy = take<InitFn>(library, "TPR_DestroyLibrary");
        loadDocument = take<LoadDocumentFn>(library, "TPR_LoadDocument");
        closeDocument = take<HandleFn>(library, "TPR_CloseDocument");
        closePage = take<HandleFn>(library, "TPR_ClosePage");
        pageCount = take<CountFn>(library, "TPR_GetPageCount");
        loadPage = take<LoadPageFn>(library, "TPR_LoadPage");
        width = take<SizeFn>(library, "TPR_GetPageWidth");
        height = take<SizeFn>(library, "TPR_GetPageHeight");
        render = take<RenderFn>(library, "TPR_RenderPage");
        init();
    }
    ~Renderer() { destroy(); }
};

// Opening and closing the document are inside the measured time, as they are in a run of the tools
// it is compared with. When the document cannot be loaded the result is -1 and *pages is left as
// it was.
double renderAll(Renderer& tpr, const QString& pdf, int* pages)
{
    QElapsedTimer timer;
    timer.start();
    int doc = 0;
    if (tpr.loadDocument(pdf, QString(), &doc) != 0)
        return -1;
    *pages = tpr.pageCount(doc);
    // The library's page sizes are scaled from the logical resolution Qt gives an image to 150
    // DPI. Where that is 96, the scale is 150 / 96 = 1.5625 and a page reported 800 wide gets an
    // image 1250 wide.
    const double scale = 150.0 / QImage(1, 1, QImage::Format_ARGB32).logicalDpiX();
    for (int i = 0; i < *pages; ++i) {
        int page = 0;
        tpr.loadPage(doc, i, &page);
        QImage image(int(tpr.width(page) * scale), int(tpr.height(page) * scale), QImage::Format_RGB32);
        tpr.render(page, 0, 0, scale, &image);
        tpr.closePage(page);
    }
    tpr.closeDocument(doc);
    return timer.nsecsElapsed() / 1e6;
}

// The list is taken by value, so sorting leaves the caller's rounds in order. Five values give the
// third; an even count gives the upper of the middle two.
double medianOf(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

// The three take turns, five rounds, so a change of the machine's load
// falls on all of them; each ratio is the median of the rounds' ratios.
void benchRender(Renderer& tpr, const QString& pdf, const QString& scratch, const char* kind)
{
    QVector<double> ours, mutools, pdftoppms, toMutool, fromPdftoppm;
    int pages = 0;
    for (int round = 0; round < 5; ++round) {
        const double own = renderAll(tpr, pdf, &pages);
        if (own < 0) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(pdf));
            return;
        }
        // mutool draw without an output file renders and discards, as we do.
        const double mutool = runTool(QStringLiteral("/usr/bin/mutool"), {"draw", "-q", "-r", "150", pdf});
        // Unlike the other two, pdftoppm writes its pages out, so its time includes that. The same
        // prefix in each round overwrites the files instead of piling them up.
        const double pdftoppm =
            runTool(QStringLiteral("/usr/bin/pdftoppm"), {"-r", "150", pdf, scratch + QStringLiteral("/ppm")});
        ours.append(own);
        mutools.append(mutool);
        pdftoppms.append(pdftoppm);
        // Ratios are taken only from rounds where both tools ran, which keeps the -1 of a failed
        // run out of them. The two point opposite ways: with 100 ms of our own, 110 for mutool and
        // 250 for pdftoppm they are 0.91, where lower is better, and 2.50, where higher is.
        if (mutool > 0 && pdftoppm > 0) {
            toMutool.append(own / mutool);
            fromPdftoppm.append(pdftoppm / own);
        }
    }
    std::printf("render %d %s pages at 150 DPI (median of 5 alternated rounds): TPR_RenderPage %.1f ms, "
                "mutool draw %.1f ms, pdftoppm %.1f ms\n",
                pages, kind, medianOf(ours), medianOf(mutools), medianOf(pdftoppms));
    if (!toMutool.isEmpty())
        std::printf("  ratio to mutool %.2f (goal <= 1.1), pdftoppm / TPR %.2f (goal >= 2)\n", medianOf(toMutool),
                    medianOf(fromPdftoppm));
}

void benchExtract(const QString& scratch)
{
    QLibrary library(libraryPath("libtorva_pdf_editor10.so"));
    if (!library.load()) {
        std::fprintf(stderr, "%s\n", qPrintable(library.errorString()));
        return;
    }
    const auto extract = take<ExtractFn>(library, "TPE_ExtractPage");
    const int pages = 400;
    const QString source = scratch + QStringLiteral("/400.pdf");
    if (!writeTextDocument(source, pages))
        return;
    const QString qpdf = QStringLiteral("/usr/bin/qpdf");
    // Per call, on a sample of pages spread over the file: each call opens
    // and parses the whole source, as one qpdf run making the same page does.
    QVector<int> sample;
    // Steps of 10 over 400 pages give 40 samples, from index 0 to 390.
    for (int i = 0; i < pages; i += 10)
        sample.append(i);
    double ours = 0, theirs = 0;
    int failures = 0;
    QElapsedTimer timer;
    for (int i : sample) {
        timer.start();
        // The call counts pages from 0 and qpdf from 1, so index 10 here is matched by page 11
        // below. A result other than 0 counts as a failure.
        failures += extract(source, i, scratch + QStringLiteral("/tpe_%1.pdf").arg(i)) != 0;
        // The clock is read before qpdf runs and started again on the next turn, so the tool's
        // time does not slip into ours.
        ours += timer.nsecsElapsed() / 1e6;
        theirs += runTool(qpdf, {"--empty", "--pages", source, QString::number(i + 1), "--",
                                 scratch + QStringLiteral("/qpdf_%1.pdf").arg(i)});
    }
    std::printf("extract one page of a %d-page file, %d pages: TPE_ExtractPage %.1f ms a call (%d failed), "
                "qpdf --empty --pages %.1f ms a run\n",
                pages, int(sample.size()), ours / sample.size(), failures, theirs / sample.size());
    std::printf("  ratio to qpdf a page %.2f (goal <= 0.3)\n", ours / theirs);

    // Every page, as the program asks for them one call each, against one
    // qpdf run splitting the file, which reads the source once.
    timer.start();
    failures = 0;
    for (int i = 0; i < pages; ++i)
        failures += extract(source, i, scratch + QStringLiteral("/all_%1.pdf").arg(i)) != 0;
    const double all = timer.nsecsElapsed() / 1e6;
    const double split = runTool(qpdf, {"--split-pages", source, scratch + QStringLiteral("/split.pdf")});
    std::printf("extract all %d pages: TPE_ExtractPage a call each %.0f ms (%d failed), one qpdf --split-pages "
                "%.0f ms\n",
                pages, all, failures, split);
    std::printf("  ratio to qpdf --split-pages %.2f (no goal: one call a page keeps no state between "
                "calls)\n",
                all / split);
}

void benchLoad(Renderer& tpr, const QString& scratch)
{
    const QString large = scratch + QStringLiteral("/large.pdf");
    if (!writeLargeDocument(large, 200))
        return;
    const double megabytes = QFileInfo(large).size() / 1048576.0;
    // The baseline is taken after the file has been generated, so memory kept from writing it is
    // not charged to the library. Both later figures are against this one: 50000 KiB before, 60240
    // after the load and 101200 after the page print as +10.0 and +50.0 MB.
    const long before = residentKiB();
    QElapsedTimer timer;
    timer.start();
    int doc = 0;
    const int rc = tpr.loadDocument(large, QString(), &doc);
    const double loadMs = timer.nsecsElapsed() / 1e6;
    const long afterLoad = residentKiB();
    timer.restart();
    int page = 0;
    tpr.loadPage(doc, 0, &page);
    QImage image(int(tpr.width(page)), int(tpr.height(page)), QImage::Format_RGB32);
    tpr.render(page, 0, 0, 1, &image);
    const double firstPageMs = timer.nsecsElapsed() / 1e6;
    const long afterRender = residentKiB();
    tpr.closePage(page);
    tpr.closeDocument(doc);
    std::printf(
        "load %.0f MB file: result %d, %.1f ms; resident +%.1f MB after load, +%.1f MB after the first "
        "page (%.1f ms)\n",
        megabytes, rc, loadMs, (afterLoad - before) / 1024.0, (afterRender - before) / 1024.0, firstPageMs);
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is read when the application object is built, so it must be set before. A value
    // already given in the environment is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString&) {}); // the libraries log a lot
    QStringList modes;
    QString given;
    int inkPages = 20;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--pdf") && i + 1 < args.size())
            given = args[++i];
        else if (args[i] == QLatin1String("--ink-pages") && i + 1 < args.size())
            inkPages = args[++i].toInt();
        else
            modes << args[i];
    }
    if (modes.isEmpty())
        modes = QStringList{"render", "extract", "load"};

    QTemporaryDir scratch;
    // The renderer is loaded whatever modes were asked for, so its library must be present even
    // for extract alone. Being declared after the folder, it is shut down before the folder's
    // files are removed.
    Renderer tpr;
    if (modes.contains(QLatin1String("render"))) {
        if (!given.isEmpty()) {
            benchRender(tpr, given, scratch.path(), "given");
        } else {
            const QString text = scratch.filePath(QStringLiteral("text.pdf"));
            const QString ink = scratch.filePath(QStringLiteral("ink.pdf"));
            if (writeTextDocument(text, 40))
                benchRender(tpr, text, scratch.path(), "text");
            if (writeInkDocument(ink, inkPages))
                benchRender(tpr, ink, scratch.path(), "ink-heavy");
        }
    }
    if (modes.contains(QLatin1String("extract")))
        benchExtract(scratch.path());
    if (modes.contains(QLatin1String("load")))
        benchLoad(tpr, scratch.path());
    return 0;
}
