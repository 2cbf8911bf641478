// torva_pdf_editor10 loaded by path, as the program loads it. The pages it
// writes are measured through the renderer library.

#include "PdfFixtures.h"
#include "pdflib/editor/TempPdfPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Exercises page extraction and linearizing on a small document whose pages are squares of 200,
// 300 and 400 pt, so a page's side tells which source page it came from. The setup writes that
// document once and the other tests read it. Results are opened in the renderer, which must
// therefore be initialised first, and their page sides are compared with the expected list.
// Failure cases look at the return code, the absence of an output file and leftovers in the
// temporary folder. The last test calls the temporary-name function directly, with a fixed time.
class TestPdfEditor : public QObject
{
    Q_OBJECT

    EditorApi editor;
    RendererApi renderer;
    QTemporaryDir dir;
    QString sizes;

    QString path(const QString& name) const { return dir.filePath(name); }

    // Page widths in points, or empty when the file does not open.
    QVector<int> pageSides(const QString& file)
    {
        QVector<int> sides;
        int doc = 0;
        if (renderer.loadDocument(file, QString(), &doc) != 0)
            return sides;
        for (int i = 0; i < renderer.pageCount(doc); ++i) {
            int page = 0;
            renderer.loadPage(doc, i, &page);
            // Converts pixels back to points; rounding absorbs the fraction, as 200 pt is about
            // 266.67 pixels. Width alone is enough because the pages are square.
            sides << qRound(renderer.pageWidth(page) * 72 / 96);
            renderer.closePage(page);
        }
        renderer.closeDocument(doc);
        return sides;
    }

    // Looks at the whole temporary folder, so files of another process with this prefix would
    // count too; that is why the setup insists on a folder other than /tmp. QDir::System also
    // lists broken links.
    QStringList leftoverTempFiles() const
    {
        return QDir(QDir::tempPath()).entryList({QStringLiteral("TORVA_TEMP_*")}, QDir::Files | QDir::System);
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void extractMulti_data();
    void extractMulti();
    void extractSinglePage();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
    void resourcePathsAreRead();
    void linearize();
    void tempNames();
};

void TestPdfEditor::initTestCase()
{
    // The loader's own message is printed, which tells a missing library from an unresolved
    // dependency.
    QVERIFY2(editor.load(), qPrintable(editor.library.errorString()));
    QVERIFY2(renderer.load(), qPrintable(renderer.library.errorString()));
    renderer.init();
    QVERIFY(dir.isValid());
    // Temporary files of the retry go to the test's own folder.
    QVERIFY(QDir::tempPath() != QStringLiteral("/tmp"));
    sizes = path("sizes.pdf");
    QVERIFY(fixtures::writeFile(sizes, fixtures::sizesPdf()));
}

void TestPdfEditor::cleanupTestCase()
{
    renderer.destroy();
}

void TestPdfEditor::extractMulti_data()
{
    QTest::addColumn<QVector<int>>("indexes");
    QTest::addColumn<QVector<int>>("sides");
    // Index 2 is the 400 pt page and index 0 the 200 pt one, so the output must follow the list,
    // repeats included, not the order of the source.
    QTest::newRow("repeat and reorder") << QVector<int>{2, 0, 2} << QVector<int>{400, 200, 400};
    QTest::newRow("all in order") << QVector<int>{0, 1, 2} << QVector<int>{200, 300, 400};
    QTest::newRow("one page twice") << QVector<int>{1, 1} << QVector<int>{300, 300};
}

void TestPdfEditor::extractMulti()
{
    QFETCH(QVector<int>, indexes);
    QFETCH(QVector<int>, sides);
    // The row name is part of the file name, so no row can pass on the output of another.
    const QString out = path(QStringLiteral("multi_%1.pdf").arg(QTest::currentDataTag()));
    QCOMPARE(editor.extractPageMulti(sizes, indexes, out), 0);
    QCOMPARE(pageSides(out), sides);
    QVERIFY(leftoverTempFiles().isEmpty());
}

void TestPdfEditor::extractSinglePage()
{
    const QString out = path("single.pdf");
    QVERIFY(fixtures::writeFile(out, "old contents"));
    QCOMPARE(editor.extractPage(sizes, 1, out), 0); // an existing file is overwritten
    QCOMPARE(pageSides(out), QVector<int>{300});
}

void TestPdfEditor::failuresLeaveNoFile_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QVector<int>>("indexes");
    QTest::addColumn<bool>("existingDestination");
    // Valid indexes are 0 to 2, so 3 is the first one past the end.
    QTest::newRow("index at the page count") << "sizes.pdf" << QVector<int>{3} << false;
    // A valid page comes first here, so one bad index must fail the whole request rather than give
    // a shorter file.
    QTest::newRow("negative index") << "sizes.pdf" << QVector<int>{0, -1} << false;
    QTest::newRow("bad index removes an old file") << "sizes.pdf" << QVector<int>{0, 7} << true;
    QTest::newRow("empty list") << "sizes.pdf" << QVector<int>{} << false;
    QTest::newRow("missing source") << "missing.pdf" << QVector<int>{0} << false;
    QTest::newRow("damaged source") << "damaged.pdf" << QVector<int>{0} << false;
}

void TestPdfEditor::failuresLeaveNoFile()
{
    QFETCH(QString, source);
    QFETCH(QVector<int>, indexes);
    QFETCH(bool, existingDestination);
    // 440 bytes with PDF headers but no objects, cross-reference table or trailer, so there is
    // nothing to rebuild a document from.
    QVERIFY(fixtures::writeFile(path("damaged.pdf"), QByteArray("%PDF-1.4\ngarbage only\n").repeated(20)));
    const QString out = path("failed.pdf");
    // Clears what an earlier row may have left; the row with an existing destination then writes
    // its own file, to see that a failure removes it.
    QFile::remove(out);
    if (existingDestination)
        QVERIFY(fixtures::writeFile(out, "old contents"));
    QCOMPARE(editor.extractPageMulti(path(source), indexes, out), 1);
    QVERIFY(!QFile::exists(out));
    QVERIFY2(leftoverTempFiles().isEmpty(), qPrintable(leftoverTempFiles().join(' ')));
}

void TestPdfEditor::resourcePathsAreRead()
{
    // The source is read whole through Qt before qpdf parses it, so a Qt
    // resource path extracts at once, without a temporary copy.
    const QString source = QStringLiteral(":/pdflib/data/sizes.pdf");
    // Confirms the resource is built into the test, so a missing one is not mistaken for an editor
    // failure.
    QVERIFY(QFile::exists(source));
    const QString out = path("from_resource.pdf");
    QCOMPARE(editor.extractPageMulti(source, {2, 0, 2}, out), 0);
    QCOMPARE(pageSides(out), (QVector<int>{400, 200, 400}));
    QVERIFY2(leftoverTempFiles().isEmpty(), qPrintable(leftoverTempFiles().join(' ')));

    // A file already at the destination is replaced, as for any source.
    QVERIFY(fixtures::writeFile(out, "old contents"));
    QCOMPARE(editor.extractPage(source, 0, out), 0);
    QCOMPARE(pageSides(out), (QVector<int>{200}));
    QVERIFY(leftoverTempFiles().isEmpty());

    const QString linear = path("linear_from_resource.pdf");
    QCOMPARE(editor.linearize(source, 3, linear), 0);
    QCOMPARE(pageSides(linear), (QVector<int>{200, 300, 400}));
}

void TestPdfEditor::linearize()
{
    const QString out = path("linear.pdf");
    QCOMPARE(editor.linearize(sizes, 3, out), 0);
    QCOMPARE(pageSides(out), (QVector<int>{200, 300, 400}));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A linearized PDF keeps its parameter dictionary within the first 1024 bytes, so reading that
    // much is enough.
    QVERIFY(file.read(1024).contains("/Linearized"));
    file.close();

    const QString tooMany = path("linear_too_many.pdf");
    // The document has 3 pages, so 4 is refused, and so is 0 below. Both calls can share one path
    // because the first is checked to have left nothing there.
    QCOMPARE(editor.linearize(sizes, 4, tooMany), 1);
    QVERIFY(!QFile::exists(tooMany));
    QCOMPARE(editor.linearize(sizes, 0, tooMany), 1);
    QVERIFY(!QFile::exists(tooMany));
    QVERIFY(leftoverTempFiles().isEmpty());
}

void TestPdfEditor::tempNames()
{
    QTemporaryDir folder;
    // A fixed time makes the names predictable; the 42 milliseconds appear padded, as 042.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9, 42));
    const QString base = folder.path() + QStringLiteral("/TORVA_TEMP_2024-03-05_14-07-09.042");
    QCOMPARE(makeTempPdfPath(folder.path(), when), base + ".pdf");
    // The first call has already created its file, so the same folder and time must move on to the
    // suffix _0.
    QCOMPARE(makeTempPdfPath(folder.path(), when), base + "_0.pdf");
    // A link of a taken name is never followed.
    QVERIFY(QFile::link(path("elsewhere.pdf"), base + "_1.pdf"));
    // The link at _1 points to nothing, so a plain existence check would call that name free. It
    // must count as taken, and its target must not be created.
    QCOMPARE(makeTempPdfPath(folder.path(), when), base + "_2.pdf");
    QVERIFY(!QFile::exists(path("elsewhere.pdf")));
    // The new file must not be readable or writable by others, nor readable by the group.
    QCOMPARE(QFileInfo(base + "_2.pdf").permissions() &
                 (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
             QFile::Permissions());
    // A folder that does not exist gives an empty name instead of a path that cannot be written.
    QCOMPARE(makeTempPdfPath(folder.path() + "/no/such/folder", when), QString());
}

QTEST_MAIN(TestPdfEditor)
#include "tst_pdf_editor.moc"
