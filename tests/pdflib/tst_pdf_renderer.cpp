// torva_pdf_renderer10 loaded by path, as the program loads it.

#include "PdfFixtures.h"
#include "pdflib/renderer/MemoryFile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

namespace
{

// The libraries log from every thread that calls them.
QMutex g_logMutex;
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

void collectLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&g_logMutex);
        g_log << message;
    }
    static const bool echo = qEnvironmentVariableIsSet("VISTREL_TEST_LOG");
    if (type != QtDebugMsg || echo)
        g_previousHandler(type, context, message);
}

void clearLog()
{
    QMutexLocker lock(&g_logMutex);
    g_log.clear();
}

bool logContains(const QString& text)
{
    QMutexLocker lock(&g_logMutex);
    for (const QString& line : qAsConst(g_log))
        if (line.contains(text))
            return true;
    return false;
}

bool near(QRgb pixel, QRgb expected, int tolerance = 8)
{
    return std::abs(qRed(pixel) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
}

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrey = qRgb(128, 128, 128);

} // namespace

class TestPdfRenderer : public QObject
{
    Q_OBJECT

    RendererApi api;
    QTemporaryDir dir;
    QString marker, sizes, rotated, transparent, forms, script, drawing;

    QString path(const QString& name) const { return dir.filePath(name); }

    int openDocument(const QString& file)
    {
        int doc = -1;
        const int rc = api.loadDocument(file, QString(), &doc);
        return rc == 0 ? doc : -rc;
    }

    int openPage(int doc, int index)
    {
        int page = -1;
        return api.loadPage(doc, index, &page) == 0 ? page : 0;
    }

    QImage renderWhole(int page, double scale = 1.0)
    {
        QImage image(int(api.pageWidth(page) * scale), int(api.pageHeight(page) * scale),
                     QImage::Format_RGB32);
        api.render(page, 0, 0, scale, &image);
        return image;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();

    void loadErrors_data();
    void loadErrors();
    void passwordProtected();
    void handleRules();
    void handlesAreNeverReused();
    void loadPageOutOfRange();
    void pageCounts_data();
    void pageCounts();
    void fileChangedAfterLoad_data();
    void fileChangedAfterLoad();
    void pageSizes_data();
    void pageSizes();
    void blockReader_data();
    void blockReader();
    void scriptsOnlyLog();

    void renderGeometry_data();
    void renderGeometry();
    void renderErrors();
    void largerImageComesBackWhite();
    void matchesMutool_data();
    void matchesMutool();
    void antialiased();
    void annotationsHiddenFormsDrawn();
    void stepwiseEqualsOneCall();
    void stepwiseRegion();
    void stepwiseTransparentPageShowsBlack();
    void stepwisePausedFromAnotherThread();
    void stepwiseErrors();
    void closeWhileRendering();
    void stopsLongRender_data();
    void stopsLongRender();
    void documentsRenderInParallel();
};

void TestPdfRenderer::initTestCase()
{
    QVERIFY2(api.load(), qPrintable(api.library.errorString()));
    QVERIFY(dir.isValid());
    marker = path("marker.pdf");
    sizes = path("sizes.pdf");
    rotated = path("rotated.pdf");
    transparent = path("transparent.pdf");
    forms = path("forms.pdf");
    script = path("script.pdf");
    drawing = path("drawing.pdf");
    QVERIFY(fixtures::writeFile(marker, fixtures::markerPdf()));
    QVERIFY(fixtures::writeFile(sizes, fixtures::sizesPdf()));
    QVERIFY(fixtures::writeFile(rotated, fixtures::rotatedAndCroppedPdf()));
    QVERIFY(fixtures::writeFile(transparent, fixtures::transparentPdf()));
    QVERIFY(fixtures::writeFile(forms, fixtures::formsPdf()));
    QVERIFY(fixtures::writeFile(script, fixtures::scriptPdf()));
    QVERIFY(fixtures::writeQtDrawing(drawing));
    QVERIFY(fixtures::writeFile(path("colours.pdf"), fixtures::imagesAndShadingsPdf()));
    g_previousHandler = qInstallMessageHandler(collectLog);
    api.init();
}

void TestPdfRenderer::cleanupTestCase()
{
    api.destroy();
    qInstallMessageHandler(g_previousHandler);
}

void TestPdfRenderer::loadErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("create");
    QTest::addColumn<int>("code");
    QTest::newRow("missing file") << QByteArray() << false << 2;
    QTest::newRow("not a pdf") << QByteArray("This is plain text, not a document.\n").repeated(40) << true
                               << 3;
    QTest::newRow("header, then garbage") << QByteArray("%PDF-1.4\n") + QByteArray(3000, '\x9c') << true << 3;
    QTest::newRow("empty file") << QByteArray() << true << 3;
    // The engine counts no page in these and would call them documents.
    QTest::newRow("root is not a dictionary") << fixtures::buildPdf({"42"}) << true << 3;
    QTest::newRow("catalog without page tree") << fixtures::buildPdf({"<< /Type /Catalog >>"}) << true << 3;
    QTest::newRow("page tree is not a dictionary")
        << fixtures::buildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "[3 0 R]",
                               "<< /Type /Page /MediaBox [0 0 100 100] >>"})
        << true << 3;
    QTest::newRow("page tree missing")
        << fixtures::buildPdf({"<< /Type /Catalog /Pages 9 0 R >>"}) << true << 3;
}

void TestPdfRenderer::loadErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, create);
    QFETCH(int, code);
    const QString file = path(QStringLiteral("bad_%1.pdf").arg(QTest::currentDataTag()));
    if (create)
        QVERIFY(fixtures::writeFile(file, bytes));
    int doc = 77;
    QCOMPARE(api.loadDocument(file, QString(), &doc), code);
    QCOMPARE(doc, 0);
}

void TestPdfRenderer::passwordProtected()
{
    const QString encrypted = path("encrypted.pdf");
    const int rc = QProcess::execute(QStringLiteral("/usr/bin/qpdf"),
                                     {"--encrypt", "secret", "owner", "256", "--", marker, encrypted});
    if (rc < 0)
        QSKIP("qpdf is not installed");
    QCOMPARE(rc, 0);
    int doc = 77;
    QCOMPARE(api.loadDocument(encrypted, QString(), &doc), 4);
    QCOMPARE(doc, 0);
    QCOMPARE(api.loadDocument(encrypted, QStringLiteral("wrong"), &doc), 4);
    QCOMPARE(api.loadDocument(encrypted, QStringLiteral("secret"), &doc), 0);
    QVERIFY(doc > 0);
    QCOMPARE(api.pageCount(doc), 1);
    api.closeDocument(doc);
}

void TestPdfRenderer::handleRules()
{
    const int first = openDocument(sizes);
    const int second = openDocument(sizes);
    QVERIFY(first > 0);
    QVERIFY(second > first);
    QCOMPARE(api.pageCount(first), 3);
    QCOMPARE(api.pageCount(second), 3);

    const int page = openPage(second, 1);
    QVERIFY(page > 0);
    api.closeDocument(first);
    QCOMPARE(api.pageCount(first), 0);
    QCOMPARE(api.pageCount(second), 3); // the other load still works
    QCOMPARE(api.pageWidth(page), 300 * 96 / 72.0);
    api.closePage(page);

    // Bad handles: none, negative, past the end, and closed ones.
    for (int bad : {0, -1, second + 1000, first}) {
        clearLog();
        QCOMPARE(api.pageCount(bad), 0);
        int out = 5;
        QCOMPARE(api.loadPage(bad, 0, &out), 1);
        QCOMPARE(out, 0);
        api.closeDocument(bad);
        QVERIFY(logContains("TPR_CloseDocument(): LookupDocHandle error"));
    }
    for (int bad : {0, -1, page + 1000, page}) {
        clearLog();
        QCOMPARE(api.pageWidth(bad), 0.0);
        QCOMPARE(api.pageHeight(bad), 0.0);
        api.closePage(bad);
        QVERIFY(logContains("TPR_ClosePage(): LookupPageHandle error"));
        QImage image(10, 10, QImage::Format_RGB32);
        QCOMPARE(api.render(bad, 0, 0, 1, &image), 6);
    }
    api.closeDocument(second);
}

void TestPdfRenderer::handlesAreNeverReused()
{
    const int a = openDocument(marker);
    const int pa = openPage(a, 0);
    api.closePage(pa);
    api.closeDocument(a);
    const int b = openDocument(marker);
    const int pb = openPage(b, 0);
    QVERIFY(b > a);
    QVERIFY(pb > pa);
    QCOMPARE(api.pageCount(a), 0);
    QCOMPARE(api.pageWidth(pa), 0.0);

    // A page whose document was closed first stays in the table: closing
    // it reports the missing document, measuring it still works.
    api.closeDocument(b);
    clearLog();
    api.closePage(pb);
    QVERIFY(logContains("TPR_ClosePage(): LookupDoc error"));
    QCOMPARE(api.pageWidth(pb), 816.0);
    QImage image(10, 10, QImage::Format_RGB32);
    QCOMPARE(api.render(pb, 0, 0, 1, &image), 6);
}

void TestPdfRenderer::loadPageOutOfRange()
{
    const int doc = openDocument(sizes);
    int page = 9;
    QCOMPARE(api.loadPage(doc, 3, &page), 6);
    QCOMPARE(page, 0);
    QCOMPARE(api.loadPage(doc, -1, &page), 6);
    QCOMPARE(api.loadPage(doc, 2, &page), 0);
    QVERIFY(page > 0);
    api.closePage(page);
    api.closeDocument(doc);
}

namespace
{

// A square page of `side` points under `parent`.
QByteArray squarePage(int side, int parent)
{
    return "<< /Type /Page /Parent " + QByteArray::number(parent) + " 0 R /MediaBox [0 0 " +
           QByteArray::number(side) + " " + QByteArray::number(side) + "] >>";
}

} // namespace

void TestPdfRenderer::pageCounts_data()
{
    // Object 1 is the catalog, 2 the root of the page tree. `sides` lists the
    // width of every page in page order.
    QTest::addColumn<QVector<QByteArray>>("objects");
    QTest::addColumn<QVector<int>>("sides");
    const QByteArray catalog = "<< /Type /Catalog /Pages 2 0 R >>";
    QTest::newRow("claims 2147483647, has one")
        << QVector<QByteArray>{catalog, "<< /Type /Pages /Kids [3 0 R] /Count 2147483647 >>", squarePage(100, 2)}
        << QVector<int>{100};
    QTest::newRow("claims fewer than it has")
        << QVector<QByteArray>{catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 1 >>",
                               squarePage(100, 2), squarePage(200, 2), squarePage(300, 2)}
        << QVector<int>{100, 200, 300};
    QTest::newRow("negative count")
        << QVector<QByteArray>{catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count -7 >>", squarePage(100, 2),
                               squarePage(200, 2)}
        << QVector<int>{100, 200};
    // The engine finds a page by skipping whole subtrees by their counts, so
    // an inner node that lies would shift every page after it.
    QTest::newRow("inner nodes lie")
        << QVector<QByteArray>{catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R 7 0 R] /Count 3 >>",
                               "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] /Count 1000 >>",
                               "<< /Type /Pages /Parent 2 0 R /Kids [6 0 R] /Count 0 >>", squarePage(100, 3),
                               squarePage(200, 4), squarePage(300, 2)}
        << QVector<int>{100, 200, 300};
    QTest::newRow("a kid leads back to its ancestor")
        << QVector<QByteArray>{catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                               "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R 5 0 R] /Count 1 >>",
                               squarePage(100, 2), squarePage(200, 3)}
        << QVector<int>{200, 100};
    QTest::newRow("a subtree hung twice")
        << QVector<QByteArray>{catalog, "<< /Type /Pages /Kids [3 0 R 3 0 R] /Count 2 >>",
                               "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] /Count 1 >>", squarePage(100, 3)}
        << QVector<int>{100, 100};
    // A kid whose object is missing, or is no page, keeps its place as an
    // empty US-Letter page, so the pages after it keep their numbers.
    QTest::newRow("a kid that is missing")
        << QVector<QByteArray>{catalog, "<< /Type /Pages /Kids [3 0 R 9 0 R 4 0 R] /Count 3 >>",
                               squarePage(100, 2), squarePage(200, 2)}
        << QVector<int>{100, 612, 200};
    QTest::newRow("a kid that is no page")
        << QVector<QByteArray>{catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
                               squarePage(100, 2), "(some text)", squarePage(200, 2)}
        << QVector<int>{100, 612, 200};
    QTest::newRow("empty page tree")
        << QVector<QByteArray>{catalog, "<< /Type /Pages /Kids [] /Count 12 >>"} << QVector<int>{};

    // Seven nodes, each hanging the next one twice: 128 pages by their paths,
    // one page object. The count is bounded by the file's objects. (Debian's
    // engine looks pages up wrongly in trees deeper than eight nodes.)
    QVector<QByteArray> doubling{catalog};
    for (int level = 0; level < 7; ++level) {
        const QByteArray next = QByteArray::number(level + 3);
        doubling << "<< /Type /Pages /Kids [" + next + " 0 R " + next + " 0 R] /Count 1073741824 >>";
    }
    doubling << squarePage(100, 8);
    QTest::newRow("doubling subtrees") << doubling << QVector<int>(9, 100);
}

void TestPdfRenderer::pageCounts()
{
    QFETCH(QVector<QByteArray>, objects);
    QFETCH(QVector<int>, sides);
    const QString file = path(QStringLiteral("tree_%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(fixtures::writeFile(file, fixtures::buildPdf(objects)));
    const int doc = openDocument(file);
    QVERIFY(doc > 0);
    QCOMPARE(api.pageCount(doc), sides.size());
    for (int i = 0; i < sides.size(); ++i) {
        int page = 0;
        const int rc = api.loadPage(doc, i, &page);
        QVERIFY2(rc == 0, qPrintable(QStringLiteral("page %1").arg(i)));
        QCOMPARE(api.pageWidth(page), sides[i] * 96.0 / 72.0);
        api.closePage(page);
    }
    int past = 0;
    QCOMPARE(api.loadPage(doc, sides.size(), &past), 6);
    api.closeDocument(doc);
}

void TestPdfRenderer::fileChangedAfterLoad_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("overwritten") << "overwrite";
    QTest::newRow("cut short") << "truncate";
    QTest::newRow("removed") << "remove";
}

void TestPdfRenderer::fileChangedAfterLoad()
{
    // The document is read whole when it opens; what happens to its file
    // afterwards changes none of its pages, loaded yet or not.
    QFETCH(QString, change);
    const QString file = path(QStringLiteral("changing_%1.pdf").arg(change));
    QVERIFY(fixtures::writeFile(file, fixtures::sizesPdf()));
    const int reference = openDocument(file);
    QVector<QImage> expected;
    for (int i = 0; i < 3; ++i) {
        const int page = openPage(reference, i);
        expected << renderWhole(page);
        api.closePage(page);
    }
    api.closeDocument(reference);

    const int doc = openDocument(file);
    const int first = openPage(doc, 0);
    QVERIFY(first > 0);
    if (change == QLatin1String("overwrite")) {
        // The same length, other bytes: the engine's offsets still point
        // into the file, at the wrong things.
        QByteArray other = fixtures::sizesPdf();
        for (int i = 200; i < other.size() - 200; ++i)
            other[i] = other[i] == '0' ? '1' : other[i];
        QVERIFY(fixtures::writeFile(file, other));
    } else if (change == QLatin1String("truncate")) {
        QVERIFY(QFile::resize(file, 40));
    } else {
        QVERIFY(QFile::remove(file));
    }
    QCOMPARE(renderWhole(first), expected[0]);
    for (int i = 1; i < 3; ++i) {
        const int page = openPage(doc, i);
        QVERIFY2(page > 0, qPrintable(QString::number(i)));
        QCOMPARE(renderWhole(page), expected[i]);
        api.closePage(page);
    }
    api.closePage(first);
    api.closeDocument(doc);
}

void TestPdfRenderer::pageSizes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("widthPt");
    QTest::addColumn<double>("heightPt");
    QTest::newRow("US Letter") << "marker.pdf" << 0 << 612.0 << 792.0;
    QTest::newRow("rotate 90") << "rotated.pdf" << 0 << 792.0 << 612.0;
    QTest::newRow("crop box") << "rotated.pdf" << 1 << 300.0 << 400.0;
    QTest::newRow("fraction kept") << "sizes.pdf" << 0 << 200.0 << 200.0;
}

void TestPdfRenderer::pageSizes()
{
    QFETCH(QString, file);
    QFETCH(int, index);
    QFETCH(double, widthPt);
    QFETCH(double, heightPt);
    // Sizes follow the screen's logical DPI, 96 on the offscreen platform.
    const int dpi = QImage(1, 1, QImage::Format_ARGB32).logicalDpiX();
    QCOMPARE(dpi, 96);
    const int doc = openDocument(path(file));
    const int page = openPage(doc, index);
    QVERIFY(page > 0);
    QVERIFY(qAbs(api.pageWidth(page) - widthPt * dpi / 72) < 1e-3);
    QVERIFY(qAbs(api.pageHeight(page) - heightPt * dpi / 72) < 1e-3);
    if (index == 0 && file == QLatin1String("marker.pdf")) {
        QCOMPARE(api.pageWidth(page), 816.0);
        QCOMPARE(api.pageHeight(page), 1056.0);
    }
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::blockReader_data()
{
    QTest::addColumn<qulonglong>("position");
    QTest::addColumn<qulonglong>("size");
    QTest::addColumn<int>("result");
    QTest::newRow("whole file") << 0ull << 100ull << 1;
    QTest::newRow("ends at the end") << 90ull << 10ull << 1;
    QTest::newRow("one byte further") << 90ull << 11ull << 0;
    QTest::newRow("starts past the end") << 101ull << 0ull << 0;
    QTest::newRow("overflowing") << 10ull << qulonglong(~0ul) << 0;
}

void TestPdfRenderer::blockReader()
{
    QFETCH(qulonglong, position);
    QFETCH(qulonglong, size);
    QFETCH(int, result);
    QByteArray bytes(100, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blocks"));
    QVERIFY(fixtures::writeFile(path, bytes));
    MemoryFile file;
    QVERIFY(file.read(path));
    QCOMPARE(file.size(), 100ul);
    unsigned char buffer[128];
    memset(buffer, 0xEE, sizeof buffer);
    QCOMPARE(ReadMemoryBlock(&file, position, buffer, size), result);
    if (result)
        QVERIFY(size == 0 || buffer[0] == position);
    else
        QCOMPARE(buffer[0], (unsigned char)0xEE);
}

void TestPdfRenderer::scriptsOnlyLog()
{
    clearLog();
    const int doc = openDocument(script);
    QVERIFY(doc > 0);
    const int page = openPage(doc, 0);
    QVERIFY(page > 0);
    QVERIFY(logContains("JavaScript not run"));
    QVERIFY(!logContains("Mail Msg"));
    QVERIFY(!logContains("Goto Page"));
    QVERIFY(logContains("Unsupported feature: Attachment."));
    const QImage image = renderWhole(page);
    QVERIFY(near(image.pixel(5, 5), kWhite));
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::renderGeometry_data()
{
    // The marker page is grey with a black square at pixels 96..191 at scale 1.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QPoint>("squareTopLeft"); // first black pixel
    QTest::addColumn<QPoint>("pageTopLeft");   // first page pixel; white before it

    QTest::newRow("whole page") << 0.0 << 0.0 << 1.0 << QSize(816, 1056) << QPoint(96, 96) << QPoint(0, 0);
    QTest::newRow("origin 10.7 cuts toward zero")
        << 10.7 << 0.0 << 1.0 << QSize(816, 1056) << QPoint(86, 96) << QPoint(0, 0);
    QTest::newRow("scale 1.5 origin 0.5")
        << 0.5 << 0.5 << 1.5 << QSize(600, 600) << QPoint(144, 144) << QPoint(0, 0);
    QTest::newRow("negative origin") << -20.0 << 0.0 << 1.0 << QSize(836, 1056) << QPoint(116, 96)
                                     << QPoint(20, 0);
    QTest::newRow("negative both, scale 2")
        << -10.0 << -5.25 << 2.0 << QSize(500, 500) << QPoint(212, 202) << QPoint(20, 10);
}

void TestPdfRenderer::renderGeometry()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, scale);
    QFETCH(QSize, imageSize);
    QFETCH(QPoint, squareTopLeft);
    QFETCH(QPoint, pageTopLeft);
    const int doc = openDocument(marker);
    const int page = openPage(doc, 0);
    QImage image(imageSize, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QCOMPARE(api.render(page, x, y, scale, &image), 0);
    QCOMPARE(image.size(), imageSize);
    QCOMPARE(image.format(), QImage::Format_RGB32);

    const QPoint s = squareTopLeft;
    QVERIFY(near(image.pixel(s), kBlack));
    QVERIFY(near(image.pixel(s.x() - 1, s.y() + 2), kGrey));
    QVERIFY(near(image.pixel(s.x() + 2, s.y() - 1), kGrey));
    const QPoint p = pageTopLeft;
    QVERIFY(near(image.pixel(p.x() + 1, p.y() + 1), kGrey));
    if (p.x() > 0) {
        QVERIFY(near(image.pixel(p.x() - 1, p.y() + 1), kWhite));
        QVERIFY(near(image.pixel(0, p.y() + 1), kWhite));
    }
    if (p.y() > 0)
        QVERIFY(near(image.pixel(p.x() + 1, p.y() - 1), kWhite));
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::renderErrors()
{
    const int doc = openDocument(marker);
    const int page = openPage(doc, 0);
    clearLog();
    QCOMPARE(api.render(page, 0, 0, 1, nullptr), 1);
    QVERIFY(logContains("TPR_RenderPage(): QImage is null."));
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QCOMPARE(api.render(page + 1000, 0, 0, 1, &image), 6);
    QCOMPARE(image.pixel(3, 3), qRgb(255, 0, 0));
    // An image with no pixels cannot be given a bitmap.
    QImage empty;
    QCOMPARE(api.render(page, 0, 0, 1, &empty), 1);
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::largerImageComesBackWhite()
{
    const int doc = openDocument(sizes);
    const int page = openPage(doc, 0); // 200 pt: 266 px
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QCOMPARE(api.render(page, 0, 0, 1, &image), 0);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.pixel(399, 10), kWhite);
    QCOMPARE(image.pixel(10, 299), kWhite);
    QCOMPARE(image.pixel(200, 150), kWhite);              // inside the page, nothing drawn
    QVERIFY(near(image.pixel(20, 245), qRgb(0, 0, 255))); // the blue bar near the bottom
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::matchesMutool_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("pageNumber");
    QTest::addColumn<QSize>("size");
    QTest::newRow("text and line art") << "drawing.pdf" << 1 << QSize(816, 1056);
    QTest::newRow("rotated page") << "rotated.pdf" << 1 << QSize(1056, 816);
    QTest::newRow("cropped page") << "rotated.pdf" << 2 << QSize(400, 534); // 533.3 rounded up
    QTest::newRow("images and shadings") << "colours.pdf" << 1 << QSize(400, 400);
}

void TestPdfRenderer::matchesMutool()
{
    QFETCH(QString, file);
    QFETCH(int, pageNumber);
    QFETCH(QSize, size);
    const QString png = path(QStringLiteral("mutool_%1.png").arg(QTest::currentDataTag()));
    const int rc =
        QProcess::execute(QStringLiteral("/usr/bin/mutool"),
                          {"draw", "-q", "-r", "96", "-o", png, path(file), QString::number(pageNumber)});
    if (rc < 0)
        QSKIP("mutool is not installed");
    QCOMPARE(rc, 0);
    const QImage reference(png);
    QCOMPARE(reference.size(), size);

    const int doc = openDocument(path(file));
    const int page = openPage(doc, pageNumber - 1);
    QImage image(size, QImage::Format_RGB32);
    QCOMPARE(api.render(page, 0, 0, 1, &image), 0);
    const fixtures::ImageDiff diff = fixtures::compareImages(image, reference, 8);
    QVERIFY2(diff.overTolerance < size.width() * size.height() / 1000,
             qPrintable(
                 QStringLiteral("%1 pixels differ, by up to %2").arg(diff.overTolerance).arg(diff.maxDiff)));
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::antialiased()
{
    const int doc = openDocument(drawing);
    const int page = openPage(doc, 0);
    const QImage image = renderWhole(page);
    // The black text and curve have grey edges.
    int shades = 0;
    for (int y = 490; y < 900; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            shades += qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 30 && qRed(p) < 225;
        }
    QVERIFY2(shades > 500, qPrintable(QString::number(shades)));
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::annotationsHiddenFormsDrawn()
{
    const int doc = openDocument(forms);
    const int page = openPage(doc, 0);
    const QImage image = renderWhole(page, 72.0 / 96); // one pixel per point
    QCOMPARE(image.size(), QSize(300, 300));
    // The square annotation (points 150..250 from the top) is not drawn.
    QCOMPARE(image.pixel(100, 200), kWhite);
    // The text field (points 50..100 from the top) shows its blue appearance,
    // under the light field highlight.
    const QRgb field = image.pixel(100, 75);
    QVERIFY2(qBlue(field) > 150 && qRed(field) > 60 && qRed(field) < 200,
             qPrintable(QString::number(field, 16)));
    QCOMPARE(image.pixel(20, 20), kWhite);
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::stepwiseEqualsOneCall()
{
    const int doc = openDocument(drawing);
    const int page = openPage(doc, 0);
    const QImage oneCall = renderWhole(page, 1.25);

    QImage target(oneCall.size(), QImage::Format_RGB32);
    target.fill(Qt::red);
    int rc = api.start(page, 0, 0, 1.25, &target, QPoint(0, 0), target.size());
    while (rc == 100)
        rc = api.resume(page);
    QCOMPARE(rc, 101);
    QCOMPARE(api.finish(page), 0);
    const fixtures::ImageDiff diff = fixtures::compareImages(target, oneCall, 12);
    QVERIFY2(diff.overTolerance == 0, qPrintable(QString::number(diff.maxDiff)));
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::stepwiseRegion()
{
    const int doc = openDocument(marker);
    const int page = openPage(doc, 0);
    QImage target(400, 300, QImage::Format_RGB32);
    target.fill(Qt::red);
    // The region shows the page from (90, 90): the square's corner at (6, 6).
    QCOMPARE(api.start(page, 90, 90, 1, &target, QPoint(50, 50), QSize(200, 100)), 101);
    QCOMPARE(api.finish(page), 0);
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const bool inside = x >= 50 && x < 250 && y >= 50 && y < 150;
            if (!inside && target.pixel(x, y) != kWhite)
                QFAIL(
                    qPrintable(QStringLiteral("pixel %1,%2 outside the region is not white").arg(x).arg(y)));
            if (inside && target.pixel(x, y) == kWhite)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 inside the region is white").arg(x).arg(y)));
        }
    }
    QVERIFY(near(target.pixel(50, 50), kGrey));
    QVERIFY(near(target.pixel(56, 56), kBlack));
    QVERIFY(near(target.pixel(55, 56), kGrey));
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::stepwiseTransparentPageShowsBlack()
{
    const int doc = openDocument(transparent);
    const int page = openPage(doc, 0);
    QImage target(300, 300, QImage::Format_RGB32);
    int rc = api.start(page, 0, 0, 72.0 / 96, &target, QPoint(0, 0), QSize(300, 300));
    while (rc == 100)
        rc = api.resume(page);
    QCOMPARE(api.finish(page), 0);
    // Where the page painted nothing the bitmap stayed transparent black.
    QCOMPARE(target.pixel(20, 20), kBlack);
    QVERIFY(near(target.pixel(150, 150), qRgb(255, 0, 0)));
    // The one-call render fills white.
    QImage image(300, 300, QImage::Format_RGB32);
    QCOMPARE(api.render(page, 0, 0, 72.0 / 96, &image), 0);
    QCOMPARE(image.pixel(20, 20), kWhite);
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::stepwisePausedFromAnotherThread()
{
    const int doc = openDocument(drawing);
    const int page = openPage(doc, 0);
    const QImage oneCall = renderWhole(page, 2);

    // Pauses land between bands and inside them; a band cut off is drawn
    // again over the rows it had, so the picture is the one-call picture.
    QImage target(oneCall.size(), QImage::Format_RGB32);
    std::atomic<bool> running{true};
    std::thread pauser([&] {
        for (int i = 0; i < 200 && running; ++i) {
            api.setPause(page);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    int steps = 0;
    int rc = api.start(page, 0, 0, 2, &target, QPoint(0, 0), target.size());
    while (rc == 100) {
        ++steps;
        rc = api.resume(page);
    }
    running = false;
    pauser.join();
    QCOMPARE(rc, 101);
    QCOMPARE(api.finish(page), 0);
    QVERIFY(fixtures::compareImages(target, oneCall, 12).overTolerance == 0);
    qDebug() << "stepwise render took" << steps + 1 << "steps";

    // A pause set before Continue makes each step stop at its first check,
    // yet every step makes progress.
    QCOMPARE(api.start(page, 0, 0, 2, &target, QPoint(0, 0), target.size()), 101);
    QCOMPARE(api.setPause(page), 0);
    QCOMPARE(api.resume(page), 101);
    QCOMPARE(api.cancel(page), 0);
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::stepwiseErrors()
{
    const int doc = openDocument(marker);
    const int page = openPage(doc, 0);
    QCOMPARE(api.start(page, 0, 0, 1, nullptr, QPoint(), QSize(10, 10)), 1);
    QImage target(10, 10, QImage::Format_RGB32);
    QCOMPARE(api.start(page + 1000, 0, 0, 1, &target, QPoint(), QSize(10, 10)), 6);
    QCOMPARE(api.start(page, 0, 0, 1, &target, QPoint(), QSize()), 1); // no region: no bitmap
    for (int bad : {0, -1, page + 1000}) {
        QCOMPARE(api.resume(bad), 6);
        QCOMPARE(api.setPause(bad), 6);
        QCOMPARE(api.finish(bad), 6);
        QCOMPARE(api.cancel(bad), 6);
    }
    // Cancel leaves the target as it was.
    target.fill(Qt::red);
    QCOMPARE(api.start(page, 0, 0, 1, &target, QPoint(), QSize(10, 10)), 101);
    QCOMPARE(api.cancel(page), 0);
    QCOMPARE(target.pixel(5, 5), qRgb(255, 0, 0));
    // A Finish with nothing in progress changes nothing.
    QCOMPARE(api.finish(page), 6);
    QCOMPARE(target.pixel(5, 5), qRgb(255, 0, 0));
    api.closePage(page);
    api.closeDocument(doc);
}

void TestPdfRenderer::closeWhileRendering()
{
    // The page view renders on a worker thread; the document may be closed
    // on the GUI thread meanwhile. Close waits for the running render.
    for (int round = 0; round < 5; ++round) {
        const int doc = openDocument(drawing);
        const int page = openPage(doc, 0);
        std::atomic<bool> started{false};
        std::atomic<int> lastResult{-1};
        std::atomic<int> blank{0};
        std::thread worker([&] {
            started = true;
            for (;;) { // until the close makes the page unusable
                QImage image(1632, 2112, QImage::Format_RGB32);
                const int rc = api.render(page, 0, 0, 2, &image);
                lastResult = rc;
                if (rc != 0)
                    break;
                if (image.pixel(200, 200) == kWhite) // inside the blue rectangle
                    ++blank;
            }
        });
        while (!started)
            std::this_thread::yield();
        QTest::qWait(round * 3);
        QCOMPARE(api.pageWidth(page), 816.0);
        api.closeDocument(doc);
        worker.join();
        QCOMPARE(lastResult.load(), 6);
        QCOMPARE(blank.load(), 0); // a render that succeeded drew the whole page
        QCOMPARE(api.pageCount(doc), 0);
        api.closePage(page); // its document is gone: only logs
    }
}

void TestPdfRenderer::stopsLongRender_data()
{
    QTest::addColumn<QString>("render");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("result");
    QTest::newRow("one call, page closed") << "one call" << "close page" << 6;
    QTest::newRow("one call, document closed") << "one call" << "close document" << 6;
    QTest::newRow("stepwise, paused") << "stepwise" << "pause" << 100;
    QTest::newRow("stepwise, cancelled") << "stepwise" << "cancel" << 100;
    QTest::newRow("stepwise, document closed") << "stepwise" << "close document" << 100;
}

void TestPdfRenderer::stopsLongRender()
{
    // The page would keep the engine busy for hours: the render ends only
    // because it is stopped from the other thread, between two drawing
    // operators. Whether the render is already drawing when the stop comes
    // or not yet, it ends.
    QFETCH(QString, render);
    QFETCH(QString, stop);
    QFETCH(int, result);
    const QString file = path(QStringLiteral("endless.pdf"));
    QVERIFY(fixtures::writeFile(file, fixtures::nestedFormsPdf(26)));
    const int doc = openDocument(file);
    const int page = openPage(doc, 0);
    QVERIFY(page > 0);
    std::atomic<bool> started{false};
    std::atomic<int> rc{-1};
    QImage target(300, 300, QImage::Format_RGB32);
    std::thread worker([&] {
        started = true;
        if (render == QLatin1String("one call"))
            rc = api.render(page, 0, 0, 1, &target);
        else
            rc = api.start(page, 0, 0, 1, &target, QPoint(0, 0), target.size());
    });
    QVERIFY(QTest::qWaitFor([&] { return started.load(); }));
    if (stop == QLatin1String("close page")) {
        api.closePage(page);
    } else if (stop == QLatin1String("close document")) {
        api.closeDocument(doc);
    } else {
        // A pause or cancel that comes before Start is cleared by it, so it
        // is asked again until the step returns.
        while (rc.load() < 0) {
            if (stop == QLatin1String("pause"))
                QCOMPARE(api.setPause(page), 0);
            else
                QCOMPARE(api.cancel(page), 0);
            QTest::qWait(20);
        }
    }
    worker.join();
    // A Start that comes after the close finds the page closing.
    if (render == QLatin1String("stepwise") && stop == QLatin1String("close document"))
        QVERIFY2(rc == result || rc == 6, qPrintable(QString::number(rc)));
    else
        QCOMPARE(rc.load(), result);
    if (render == QLatin1String("stepwise"))
        api.cancel(page);
    if (stop != QLatin1String("close page"))
        api.closePage(page);
    if (stop != QLatin1String("close document"))
        api.closeDocument(doc);
}

void TestPdfRenderer::documentsRenderInParallel()
{
    const int doc = openDocument(drawing);
    const int page = openPage(doc, 0);
    const QImage reference = renderWhole(page);
    api.closePage(page);
    api.closeDocument(doc);

    std::atomic<int> mismatches{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            int d = 0, p = 0;
            if (api.loadDocument(drawing, QString(), &d) != 0 || api.loadPage(d, 0, &p) != 0) {
                ++mismatches;
                return;
            }
            for (int i = 0; i < 3; ++i) {
                QImage image(reference.size(), QImage::Format_RGB32);
                if (api.render(p, 0, 0, 1, &image) != 0 || image != reference)
                    ++mismatches;
            }
            api.closePage(p);
            api.closeDocument(d);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    QCOMPARE(mismatches.load(), 0);
}

QTEST_MAIN(TestPdfRenderer)
#include "tst_pdf_renderer.moc"
