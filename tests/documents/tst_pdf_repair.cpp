// A damaged PDF whose pages the renderer shows but the editor cannot copy out
// is put right by the renderer's repaired copy, which replaces the file only
// when it has the same pages and the editor takes them out of it; each file's
// failing pages are told once.

#include "documents/PdfLibraryBinding.h"
#include "documents/PdfRepair.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

QByteArray spec()
{
    QFile file(QStringLiteral(VISTREL_SOURCE_DIR "/tests/pdflib/data/shared-mime-info-spec.pdf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cross-reference table and trailer garbled, as a bad copy leaves them.
QByteArray trailerFlipped()
{
    QByteArray bytes = spec();
    for (int i = bytes.lastIndexOf("startxref"); i >= 0 && i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ 0x33);
    return bytes;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPdfRepair : public QObject
{
    Q_OBJECT

    const PdfRendererApi* renderer = nullptr;
    const PdfEditorApi* editor = nullptr;
    QTemporaryDir dir;

    // The pages the editor cannot take out of `file`.
    QVector<int> failingPages(const QString& file, int count)
    {
        QVector<int> failed;
        for (int i = 0; i < count; ++i)
            if (editor->TPE_ExtractPage(file, i, dir.filePath("page.pdf")) != 0)
                failed << i;
        return failed;
    }
    int pageCount(const QString& file)
    {
        int doc = 0;
        if (renderer->TPR_LoadDocument(file, QString(), &doc) != 0)
            return -1;
        const int n = renderer->TPR_GetPageCount(doc);
        renderer->TPR_CloseDocument(doc);
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        PdfLibraryBinding& binding = PdfLibraryBinding::process();
        binding.setMessageBox([](QWidget*, const QString& text) { qWarning() << text; });
        if (binding.LoadModulePdfRenderer(nullptr) && binding.LoadModulePdfEditor(nullptr)) {
            renderer = binding.renderer();
            editor = binding.editor();
        }
        if (!renderer || !editor)
            QSKIP("PDF libraries not built");
        renderer->TPR_InitLibrary();
        QVERIFY(!spec().isEmpty());
    }

    void pageList_data()
    {
        QTest::addColumn<QVector<int>>("pages");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << QVector<int>{0} << "1";
        QTest::newRow("two in a row stay apart") << QVector<int>{3, 4} << "4, 5";
        QTest::newRow("a run") << QVector<int>{0, 1, 2, 3} << QString::fromUtf8("1\u20134");
        QTest::newRow("runs and single pages")
            << QVector<int>{0, 2, 4, 5, 6, 9} << QString::fromUtf8("1, 3, 5\u20137, 10");
    }
    void pageList()
    {
        QFETCH(QVector<int>, pages);
        QFETCH(QString, text);
        QCOMPARE(PdfRepair::pageList(pages), text);
    }

    void onlyFilesInTheFolderAreRepairable()
    {
        const QString inside = dir.filePath("work/a.pdf");
        QVERIFY(QDir().mkpath(dir.filePath("work")));
        QVERIFY(QDir().mkpath(dir.filePath("workmate")));
        QVERIFY(write(inside, "x"));
        QVERIFY(write(dir.filePath("workmate/b.pdf"), "x"));
        QVERIFY(PdfRepair::repairable(inside, dir.filePath("work")));
        QVERIFY(PdfRepair::repairable(inside, dir.filePath("work/")));
        QVERIFY(!PdfRepair::repairable(dir.filePath("workmate/b.pdf"), dir.filePath("work")));
        QVERIFY(!PdfRepair::repairable(dir.filePath("work/../workmate/b.pdf"), dir.filePath("work")));
        QVERIFY(!PdfRepair::repairable(dir.filePath("work/missing.pdf"), dir.filePath("work")));
    }

    void aRepairIsOfferedOnlyWithBothLibrariesForOwnFiles()
    {
        const QString inside = dir.filePath("work/a.pdf");
        QVERIFY(QDir().mkpath(dir.filePath("work")));
        QVERIFY(write(inside, "x"));
        PdfRepair repair;
        QVERIFY(repair.canOffer(renderer, editor, inside, dir.filePath("work")));
        QVERIFY(!repair.canOffer(nullptr, editor, inside, dir.filePath("work")));
        QVERIFY(!repair.canOffer(renderer, nullptr, inside, dir.filePath("work")));
        QVERIFY(!repair.canOffer(renderer, editor, inside, dir.filePath("elsewhere")));
        PdfRendererApi noCopy = *renderer;
        noCopy.TPR_SaveDocumentCopy = nullptr;
        QVERIFY(!repair.canOffer(&noCopy, editor, inside, dir.filePath("work")));
    }

    void failuresAreToldOncePerFile()
    {
        PdfRepair repair;
        repair.addFailure("a.pdf", 4);
        repair.addFailure("a.pdf", 1);
        repair.addFailure("b.pdf", 0);
        repair.addFailure("a.pdf", 4);
        const QVector<PdfRepair::Pages> told = repair.takeUntold();
        QCOMPARE(told.size(), 2);
        QCOMPARE(told[0].file, QString("a.pdf"));
        QCOMPARE(told[0].pages, (QVector<int>{1, 4}));
        QCOMPARE(told[1].pages, QVector<int>{0});
        // The same file again (the preload runs again): not told twice.
        repair.addFailure("a.pdf", 2);
        QVERIFY(repair.takeUntold().isEmpty());
    }

    void damagedFileIsReplacedByTheRepairedCopy()
    {
        const QString file = dir.filePath("damaged.pdf");
        QVERIFY(write(file, trailerFlipped()));
        const int count = pageCount(file);
        QCOMPARE(count, pageCount(QStringLiteral(VISTREL_SOURCE_DIR "/tests/pdflib/data/shared-mime-info-spec.pdf")));
        const QVector<int> failed = failingPages(file, count);
        QVERIFY2(!failed.isEmpty(), "the editor reads the damaged file: no fixture");

        PdfRepair repair;
        QString file2;
        bool repaired = false;
        QVERIFY(repair.startRepair(renderer, editor, {file, failed}, [&](const QString& f, bool ok) {
            file2 = f;
            repaired = ok;
        }));
        QTRY_VERIFY_WITH_TIMEOUT(!repair.repairing() && !file2.isEmpty(), 60000);
        QVERIFY(repaired);
        QCOMPARE(file2, file);
        QCOMPARE(pageCount(file), count);
        QCOMPARE(failingPages(file, count), QVector<int>());
        QVERIFY(!QFile::exists(file + ".repaired"));
        // A repaired file failing again later is told again.
        repair.addFailure(file, 0);
        QCOMPARE(repair.takeUntold().size(), 1);
    }

    // Nothing replaces a file the renderer does not open, or one the copy
    // would not be checked against; the file stays byte for byte.
    void failedRepairLeavesTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVector<int>>("pages");
        QTest::newRow("not a PDF") << QByteArray("plain text\n").repeated(100) << QVector<int>{0};
        QTest::newRow("half the file") << spec().left(spec().size() / 2) << QVector<int>{0};
        QTest::newRow("a page past the end") << trailerFlipped() << QVector<int>{400};
    }
    void failedRepairLeavesTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QVector<int>, pages);
        const QString file = dir.filePath("stays.pdf");
        QVERIFY(write(file, bytes));
        QString why;
        QVERIFY(!PdfRepair::repairFile(*renderer, *editor, file, pages, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(read(file), bytes);
        QVERIFY(!QFile::exists(file + ".repaired"));
    }
};

QTEST_MAIN(TestPdfRepair)
#include "tst_pdf_repair.moc"
