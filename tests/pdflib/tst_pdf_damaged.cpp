// A real document from Debian's packages (shared-mime-info's specification,
// 17 pages in object streams) and copies of it damaged the way files are
// damaged in use: cut short by an interrupted download, bytes flipped in the
// trailer or the body. The renderer repairs what it can as it reads; where the
// editor cannot read what the renderer showed, the renderer's repaired copy is
// one the editor and qpdf's own check read, with the same pages.

#include "PdfFixtures.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

QByteArray original()
{
    QFile file(QStringLiteral(VISTREL_SOURCE_DIR "/tests/pdflib/data/shared-mime-info-spec.pdf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray damaged(const QString& kind)
{
    QByteArray bytes = original();
    if (kind == QLatin1String("whole"))
        return bytes;
    if (kind == QLatin1String("last 1 % missing"))
        return bytes.left(bytes.size() * 99 / 100);
    if (kind == QLatin1String("cut in half"))
        return bytes.left(bytes.size() / 2);
    if (kind == QLatin1String("trailer flipped")) {
        const int at = bytes.lastIndexOf("startxref");
        for (int i = at; i < bytes.size(); ++i)
            bytes[i] = char(bytes[i] ^ 0x33);
        return bytes;
    }
    if (kind == QLatin1String("header gone"))
        return bytes.mid(1024);
    if (kind == QLatin1String("stream bytes flipped")) {
        // Inside every fifth stream's data: the pages still draw what the
        // decoder gets out of them.
        int n = 0;
        for (int at = bytes.indexOf("stream\n"); at >= 0; at = bytes.indexOf("stream\n", at + 7)) {
            const int end = bytes.indexOf("endstream", at);
            if (end < 0)
                break;
            if (bytes[at - 1] == 'd' || end - at < 400 || n++ % 5)
                continue; // an "endstream", or a short stream
            for (int i = at + 200; i < at + 210; ++i)
                bytes[i] = char(bytes[i] ^ 0x5a);
        }
        return bytes;
    }
    // 100 bytes flipped in the body, in the same places every run.
    QRandomGenerator random(quint32(kind.size()));
    for (int n = 0; n < 100; ++n) {
        const int at = 2000 + int(random.bounded(bytes.size() - 4000));
        bytes[at] = char(bytes[at] ^ (1 << random.bounded(8)));
    }
    return bytes;
}

} // namespace

class TestPdfDamaged : public QObject
{
    Q_OBJECT

    RendererApi renderer;
    EditorApi editor;
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

    QVector<QImage> renderAll(const QString& file, int* code)
    {
        QVector<QImage> pages;
        int doc = 0;
        *code = renderer.loadDocument(file, QString(), &doc);
        if (*code != 0)
            return pages;
        for (int i = 0; i < renderer.pageCount(doc); ++i) {
            int page = 0;
            QImage image;
            if (renderer.loadPage(doc, i, &page) == 0) {
                image = QImage(int(renderer.pageWidth(page) / 2), int(renderer.pageHeight(page) / 2),
                               QImage::Format_RGB32);
                if (renderer.render(page, 0, 0, 0.5, &image) != 0)
                    image = QImage();
                renderer.closePage(page);
            }
            pages << image;
        }
        renderer.closeDocument(doc);
        return pages;
    }

    // Pages (0-based) the editor cannot take out of the file.
    QVector<int> unreadableByEditor(const QString& file, int count)
    {
        QVector<int> failed;
        for (int i = 0; i < count; ++i) {
            const QString out = path(QStringLiteral("page.pdf"));
            QFile::remove(out);
            if (editor.extractPage(file, i, out) != 0)
                failed << i;
        }
        return failed;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(renderer.load());
        QVERIFY(editor.load());
        QVERIFY(!original().isEmpty());
        renderer.init();
    }
    void cleanupTestCase() { renderer.destroy(); }

    void damagedCopies_data()
    {
        QTest::addColumn<QString>("kind");
        // opens: the renderer makes a document of it; editorFails: the editor
        // cannot take its pages, which is where the repaired copy is needed.
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("editorFails");
        QTest::newRow("whole") << "whole" << true << false;
        QTest::newRow("last 1 % missing") << "last 1 % missing" << true << true;
        QTest::newRow("trailer flipped") << "trailer flipped" << true << true;
        QTest::newRow("header gone") << "header gone" << true << true;
        QTest::newRow("stream bytes flipped") << "stream bytes flipped" << true << true;
        // No catalog is left to find: not a document.
        QTest::newRow("cut in half") << "cut in half" << false << true;
        for (const char* seed : {"flipped a", "flipped bb", "flipped ccc"})
            QTest::newRow(seed) << QString::fromLatin1(seed) << false << false; // checked loosely below
    }

    void damagedCopies()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        QFETCH(bool, editorFails);
        const bool strict = !kind.startsWith(QLatin1String("flipped"));
        const QString file = path(QStringLiteral("damaged.pdf"));
        QVERIFY(fixtures::writeFile(file, damaged(kind)));
        int code = -1;
        const QVector<QImage> shown = renderAll(file, &code);
        if (strict)
            QCOMPARE(code == 0, opens);
        if (code != 0) {
            // A file the renderer refuses is not a document: format, never
            // a document without pages.
            QCOMPARE(code, 3);
            return;
        }
        QVERIFY(!shown.isEmpty());
        if (kind == QLatin1String("whole"))
            QCOMPARE(shown.size(), 17);
        const QVector<int> failed = unreadableByEditor(file, shown.size());
        qInfo() << "pages" << shown.size() << "the editor cannot take" << failed;
        if (strict)
            QCOMPARE(!failed.isEmpty(), editorFails);
        if (failed.isEmpty())
            return;

        // The repaired copy: every page comes out of it, it passes qpdf's
        // check, and it shows what the damaged file showed.
        int doc = 0;
        QCOMPARE(renderer.loadDocument(file, QString(), &doc), 0);
        const QString copy = path(QStringLiteral("repaired.pdf"));
        QCOMPARE(renderer.saveCopy(doc, copy), 0);
        renderer.closeDocument(doc);
        QVERIFY(unreadableByEditor(copy, shown.size()).isEmpty());
        QProcess qpdf;
        qpdf.start(QStringLiteral("/usr/bin/qpdf"), {QStringLiteral("--check"), copy});
        QVERIFY(qpdf.waitForFinished(60000));
        QVERIFY2(qpdf.exitCode() == 0, qpdf.readAllStandardOutput().right(2000).constData());
        int copyCode = -1;
        const QVector<QImage> again = renderAll(copy, &copyCode);
        QCOMPARE(copyCode, 0);
        QCOMPARE(again.size(), shown.size());
        for (int i = 0; i < shown.size(); ++i) {
            if (shown[i].isNull())
                continue; // a page that did not draw may be empty in the copy
            QVERIFY2(fixtures::compareImages(shown[i], again[i], 24).overTolerance < 50,
                     qPrintable(QStringLiteral("page %1").arg(i)));
        }
    }

    void copyErrors()
    {
        int doc = 0;
        const QString file = path(QStringLiteral("marker.pdf"));
        QVERIFY(fixtures::writeFile(file, fixtures::markerPdf()));
        QCOMPARE(renderer.saveCopy(0, path(QStringLiteral("none.pdf"))), 1);
        QVERIFY(!QFile::exists(path(QStringLiteral("none.pdf"))));
        QCOMPARE(renderer.loadDocument(file, QString(), &doc), 0);
        QCOMPARE(renderer.saveCopy(doc, path(QStringLiteral("no/such/folder/copy.pdf"))), 2);
        // A copy over an existing file replaces it whole.
        const QString target = path(QStringLiteral("target.pdf"));
        QVERIFY(fixtures::writeFile(target, "old"));
        QCOMPARE(renderer.saveCopy(doc, target), 0);
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().startsWith("%PDF"));
        renderer.closeDocument(doc);
        QCOMPARE(renderer.saveCopy(doc, target), 1);
    }
};

QTEST_MAIN(TestPdfDamaged)
#include "tst_pdf_damaged.moc"
