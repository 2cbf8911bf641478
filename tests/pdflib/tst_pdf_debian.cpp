// Real documents from Debian's packages (R's manuals up to 2,415 pages,
// libtasn1's and shared-mime-info's documentation, the office suite's own
// sample) through both libraries: each opens with mutool's page count and
// page sizes, its first, middle and last pages render as "mutool draw"
// renders them at the same size in pixels, and those pages taken out by the editor pass "qpdf --check".
// Copies cut short or with a flipped trailer open with pages or are refused
// as damaged, never as a document of no pages.

#include "PdfFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Checks both libraries against outside tools, row by row over one table of installed documents.
// Both tests take their rows from that table and skip a document whose package is absent. The
// comparison test first parses the page list of mutool for reference sizes, then walks three pages
// of the open document, rendering each one and extracting it. The damage test needs no outside
// tool: it writes altered copies and looks only at how the renderer opens them. Rows share one
// temporary folder and reuse fixed file names, so output is removed or overwritten before it is
// read.
struct Source {
    const char* package;
    const char* path;
};

// scripts/packages-test.txt installs these packages.
const Source kSources[] = {
    {"r-doc-pdf", "/usr/share/R/doc/manual/R-FAQ.pdf"},
    {"r-doc-pdf", "/usr/share/R/doc/manual/R-admin.pdf"},
    {"r-doc-pdf", "/usr/share/R/doc/manual/R-data.pdf"},
    {"r-doc-pdf", "/usr/share/R/doc/manual/R-exts.pdf"},
    {"r-doc-pdf", "/usr/share/R/doc/manual/R-intro.pdf"},
    {"r-doc-pdf", "/usr/share/R/doc/manual/R-ints.pdf"},
    {"r-doc-pdf", "/usr/share/R/doc/manual/R-lang.pdf"},
    {"r-doc-pdf", "/usr/share/R/doc/manual/refman.pdf"},
    {"r-doc-pdf", "/usr/share/R/doc/manual/fullrefman.pdf"},
    {"libtasn1-doc", "/usr/share/doc/libtasn1-doc/libtasn1.pdf"},
    {"shared-mime-info", "/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf"},
    {"libreoffice-core", "/usr/lib/libreoffice/share/xpdfimport/xpdfimport_err.pdf"},
};

struct MutoolPage {
    double width = 0;
    double height = 0;
};

// mutool's own view of the pages: each page's crop box (its media box when
// it has none), turned by its rotation.
QVector<MutoolPage> mutoolPages(const QString& file, QString* error)
{
    // Only a failure to start sets error, and the caller turns that into a skip. A run that prints
    // no pages leaves error unset and gives an empty list, which the caller treats as a failure.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/mutool"), {QStringLiteral("pages"), file});
    if (!p.waitForStarted(10000)) {
        *error = QStringLiteral("mutool is not installed");
        return {};
    }
    p.waitForFinished(120000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVector<MutoolPage> pages;
    // Captures 1 to 5 are the box name, then left, bottom, right and top. The attributes must come
    // in exactly this order, or a box is not matched and the size stays 0 x 0.
    const QRegularExpression box(QStringLiteral("<(MediaBox|CropBox) l=\"([-\\d.]+)\" b=\"([-\\d.]+)\" "
                                                "r=\"([-\\d.]+)\" t=\"([-\\d.]+)\""));
    const QRegularExpression rotate(QStringLiteral("<Rotate v=\"(-?\\d+)\""));
    // Splitting at the page tag leaves each page's block starting with its quoted number. Whatever
    // precedes the first page does not start with a quote and is dropped below.
    for (const QString& block : out.split(QStringLiteral("<page pagenum="), Qt::SkipEmptyParts)) {
        if (!block.startsWith(QLatin1Char('"')))
            continue;
        MutoolPage page;
        for (auto it = box.globalMatch(block); it.hasNext();) {
            const auto m = it.next();
            // In the other order the crop box simply overwrites: a media box of 612 x 792 followed
            // by a crop box of 300 x 400 ends as 300 x 400. Only media boxes are skipped here.
            if (m.captured(1) == QLatin1String("MediaBox") && page.width > 0)
                continue; // a crop box given first wins
            page.width = m.captured(4).toDouble() - m.captured(2).toDouble();
            page.height = m.captured(5).toDouble() - m.captured(3).toDouble();
        }
        // An odd number of quarter turns swaps the sides: 90 gives 1, 270 gives 3 and -90 gives
        // -1, all with a remainder. 180 gives 2 and leaves them alone.
        const auto r = rotate.match(block);
        if (r.hasMatch() && (r.captured(1).toInt() / 90) % 2)
            std::swap(page.width, page.height);
        pages << page;
    }
    return pages;
}

} // namespace

class TestPdfDebian : public QObject
{
    Q_OBJECT

    RendererApi renderer;
    EditorApi editor;
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(renderer.load());
        QVERIFY(editor.load());
        // Runs once before the first row; the matching destroy call waits until the last row is
        // done. The editor has no such pair and only needs loading.
        renderer.init();
    }
    void cleanupTestCase() { renderer.destroy(); }

    void asMutoolDoes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("package");
        // Rows are named by file name alone, such as R-FAQ.pdf, so the file names in the table
        // must stay distinct to tell rows apart in the log.
        for (const Source& s : kSources)
            QTest::newRow(qPrintable(QFileInfo(QString::fromLatin1(s.path)).fileName()))
                << QString::fromLatin1(s.path) << QString::fromLatin1(s.package);
    }

    void asMutoolDoes()
    {
        QFETCH(QString, file);
        QFETCH(QString, package);
        if (!QFileInfo::exists(file))
            QSKIP(qPrintable(QStringLiteral("%1 is missing: the Debian package %2 is not installed "
                                            "(scripts/packages-test.txt lists it)")
                                 .arg(file, package)));
        QString error;
        const QVector<MutoolPage> reference = mutoolPages(file, &error);
        if (!error.isEmpty())
            QSKIP(qPrintable(error));
        QVERIFY(!reference.isEmpty());

        int doc = 0;
        QCOMPARE(renderer.loadDocument(file, QString(), &doc), 0);
        QCOMPARE(renderer.pageCount(doc), reference.size());
        const int count = reference.size();
        // Indexes count from 0: 17 pages give 0, 8 and 16. The list was checked not to be empty,
        // so the last index is at least 0; a single page is simply tested three times.
        for (const int index : {0, count / 2, count - 1}) {
            const QString tag = QStringLiteral("page %1 of %2").arg(index + 1).arg(count);
            int page = 0;
            QVERIFY2(renderer.loadPage(doc, index, &page) == 0, qPrintable(tag));
            // The library's sizes are pixels at 96 per inch.
            QVERIFY2(qAbs(renderer.pageWidth(page) * 72 / 96 - reference[index].width) < 0.5, qPrintable(tag));
            // A page 792 pt high is reported as 1056, and 1056 * 72 / 96 is 792 again. Half a
            // point of difference is allowed.
            QVERIFY2(qAbs(renderer.pageHeight(page) * 72 / 96 - reference[index].height) < 0.5, qPrintable(tag));

            // Half size, in whole pixels as the library places a page: mutool
            // is asked for the same pixels.
            const QSize size(int(renderer.pageWidth(page) * 0.5), int(renderer.pageHeight(page) * 0.5));
            const QString png = path(QStringLiteral("mutool.png"));
            // Without this, the picture of the previous page could pass for this one if mutool
            // wrote nothing.
            QFile::remove(png);
            // The -f option makes mutool fit width and height exactly instead of keeping the
            // aspect ratio, which could change one side by a pixel. Its pages count from 1, hence
            // index + 1.
            QCOMPARE(QProcess::execute(QStringLiteral("/usr/bin/mutool"),
                                       {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-w"),
                                        QString::number(size.width()), QStringLiteral("-h"),
                                        QString::number(size.height()), QStringLiteral("-f"), QStringLiteral("-o"),
                                        png, file, QString::number(index + 1)}),
                     0);
            const QImage drawn(png);
            // An image that could not be read has size 0 x 0 and stops here, before the pixels are
            // compared.
            QVERIFY2(drawn.size() == size, qPrintable(tag));
            // QImage leaves these pixels uninitialised, so the comparison also depends on the
            // renderer painting the page background.
            QImage image(size, QImage::Format_RGB32);
            QVERIFY2(renderer.render(page, 0, 0, 0.5, &image) == 0, qPrintable(tag));
            const fixtures::ImageDiff diff = fixtures::compareImages(image, drawn, 8);
            // Fewer than one pixel in a thousand may differ by more than 8. A US Letter page at
            // half size is 408 x 528, or 215424 pixels, so the count must stay below 215.
            QVERIFY2(diff.overTolerance < drawn.width() * drawn.height() / 1000,
                     qPrintable(QStringLiteral("%1: %2 pixels differ, by up to %3")
                                    .arg(tag)
                                    .arg(diff.overTolerance)
                                    .arg(diff.maxDiff)));
            renderer.closePage(page);

            const QString one = path(QStringLiteral("one.pdf"));
            // The name is reused for each page, so an old extract must not stand in for a missing
            // one.
            QFile::remove(one);
            QVERIFY2(editor.extractPage(file, index, one) == 0, qPrintable(tag));
            QProcess qpdf;
            qpdf.start(QStringLiteral("/usr/bin/qpdf"), {QStringLiteral("--check"), one});
            QVERIFY(qpdf.waitForFinished(60000));
            // qpdf exits with 0 only when it has neither errors nor warnings, so a file it merely
            // warns about fails too.
            QVERIFY2(qpdf.exitCode() == 0,
                     qPrintable(tag + QLatin1Char('\n') + QString::fromUtf8(qpdf.readAllStandardOutput().right(1000))));
        }
        renderer.closeDocument(doc);
    }

    // Cut short as a download stops, or with the trailer's bytes flipped: a
    // document with pages, or refused as damaged (3).
    void damagedCopies_data() { asMutoolDoes_data(); }

    void damagedCopies()
    {
        QFETCH(QString, file);
        QFETCH(QString, package);
        if (!QFileInfo::exists(file))
            QSKIP(qPrintable(QStringLiteral("the Debian package %1 is not installed").arg(package)));
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QByteArray flipped = bytes;
        // XOR with 0x33 changes each byte from the last startxref to the end, so the keyword, the
        // offset and the end marker all become unreadable: 's' (0x73) turns into '@' (0x40). If
        // the keyword is not found, the index is -1 and the copy stays whole.
        for (int i = flipped.lastIndexOf("startxref"); i >= 0 && i < flipped.size(); ++i)
            flipped[i] = char(flipped[i] ^ 0x33);
        const QVector<QPair<QString, QByteArray>> copies = {
            {QStringLiteral("last 1 % missing"), bytes.left(bytes.size() * 99 / 100)},
            {QStringLiteral("cut in half"), bytes.left(bytes.size() / 2)},
            {QStringLiteral("cut to a tenth"), bytes.left(bytes.size() / 10)},
            {QStringLiteral("trailer flipped"), flipped},
        };
        for (const auto& copy : copies) {
            // All four copies go to this one path, so a document that opened is closed at the end
            // of its round, before the next copy overwrites the file.
            const QString damaged = path(QStringLiteral("damaged.pdf"));
            QVERIFY(fixtures::writeFile(damaged, copy.second));
            int doc = 0;
            const int code = renderer.loadDocument(damaged, QString(), &doc);
            // The handle means something only after code 0; for a refused file the count stays 0
            // and serves just the message.
            const int pages = code == 0 ? renderer.pageCount(doc) : 0;
            QVERIFY2(code == 3 || (code == 0 && pages > 0),
                     qPrintable(QStringLiteral("%1: code %2, %3 pages").arg(copy.first).arg(code).arg(pages)));
            if (code == 0) {
                int page = 0;
                // A page count alone does not show that a page can be reached, so the first one is
                // loaded as well.
                QVERIFY2(renderer.loadPage(doc, 0, &page) == 0, qPrintable(copy.first));
                renderer.closePage(page);
                renderer.closeDocument(doc);
            }
        }
    }
};

QTEST_MAIN(TestPdfDebian)
#include "tst_pdf_debian.moc"
