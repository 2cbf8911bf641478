// Binding the renderer, exporter and editor libraries: the real ones bind in
// full; a missing file or function gives its box text (or, for the editor's
// file, only a log line) and the library stays unavailable for the run.

#include "documents/PdfLibraryBinding.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace
{

const QString kRealLibs = QStringLiteral(VISTREL_BINARY_DIR "/lib");
const QString kFakeLibs = QStringLiteral(FAKE_PDF_LIB_DIR);

struct Box {
    QWidget* parent;
    QString text;
};

} // namespace

class TestPdfLibraryBinding : public QObject
{
    Q_OBJECT

private:
    QVector<Box> boxes;

    void watch(PdfLibraryBinding& binding)
    {
        binding.setMessageBox([this](QWidget* parent, const QString& text) {
            boxes.push_back({parent, text});
        });
    }

    static bool bindByName(PdfLibraryBinding& b, const QString& which, QWidget* parent)
    {
        if (which == QLatin1String("renderer"))
            return b.LoadModulePdfRenderer(parent);
        if (which == QLatin1String("exporter"))
            return b.LoadModulePdfExporter(parent);
        return b.LoadModulePdfEditor(parent);
    }

    static bool available(const PdfLibraryBinding& b, const QString& which)
    {
        if (which == QLatin1String("renderer"))
            return b.renderer() != nullptr;
        if (which == QLatin1String("exporter"))
            return b.exporter() != nullptr;
        return b.editor() != nullptr;
    }

private slots:
    void init() { boxes.clear(); }

    void defaultFolderIsBesideTheProgram()
    {
        const QString expected =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib"));
        QCOMPARE(PdfLibraryBinding::defaultLibraryFolder(), expected);
        QVERIFY(QDir::isAbsolutePath(PdfLibraryBinding::process().libraryFolder()));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("logLine");
        const QString empty = QStringLiteral("empty");
        QTest::newRow("renderer missing") << "renderer" << empty << "cannot load render module" << QString();
        QTest::newRow("exporter missing")
            << "exporter" << empty << "cannot load exporter module" << QString();
        QTest::newRow("editor missing") << "editor" << empty << QString() << "cannot load editor module";
        QTest::newRow("renderer without TPR_RenderPage")
            << "renderer" << kFakeLibs << "cannot find renderer API" << QString();
        QTest::newRow("exporter with 22 of 23")
            << "exporter" << kFakeLibs << "cannot find exporter API" << QString();
        QTest::newRow("editor without TPE_Linearize")
            << "editor" << kFakeLibs << "cannot find API" << QString();
    }

    void failures()
    {
        QFETCH(QString, library);
        QFETCH(QString, folder);
        QFETCH(QString, boxText);
        QFETCH(QString, logLine);
        QTemporaryDir emptyDir;
        PdfLibraryBinding binding(folder == QLatin1String("empty") ? emptyDir.path() : folder);
        watch(binding);
        QWidget window;

        if (!logLine.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(logLine));
        QVERIFY(!bindByName(binding, library, &window));
        QVERIFY(!available(binding, library));
        if (boxText.isEmpty()) {
            QVERIFY(boxes.isEmpty());
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text, boxText);
            QCOMPARE(boxes[0].parent, &window);
        }
        if (library == QLatin1String("renderer"))
            QVERIFY(!binding.libR().isLoaded());

        // Unavailable for the rest of the run: no second try, no second box.
        QVERIFY(!bindByName(binding, library, &window));
        QVERIFY(!available(binding, library));
        QCOMPARE(boxes.size(), boxText.isEmpty() ? 0 : 1);
    }

    void oneFailureLeavesTheOthersAlone()
    {
        PdfLibraryBinding binding(kFakeLibs);
        watch(binding);
        QVERIFY(!binding.LoadModulePdfExporter(nullptr));
        QVERIFY(!binding.LoadModulePdfRenderer(nullptr));
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].text, QStringLiteral("cannot find exporter API"));
        QCOMPARE(boxes[1].text, QStringLiteral("cannot find renderer API"));
        QVERIFY(!binding.exporter() && !binding.renderer() && !binding.editor());
    }

    void realLibrariesBindInFull()
    {
        for (const char* name : {"renderer", "exporter", "editor"}) {
            if (!QFile::exists(kRealLibs + QStringLiteral("/libtorva_pdf_") + QLatin1String(name) +
                               QStringLiteral("10.so")))
                QSKIP("the PDF libraries are not all built in this tree");
        }
        PdfLibraryBinding binding(kRealLibs);
        watch(binding);
        QWidget panel1, panel2;

        QVERIFY(binding.LoadModulePdfRenderer(nullptr));
        QVERIFY(binding.LoadModulePdfExporter(nullptr));
        // Each panel that is built binds the editor again.
        QVERIFY(binding.LoadModulePdfEditor(&panel1));
        QVERIFY(binding.LoadModulePdfEditor(&panel2));
        QVERIFY(boxes.isEmpty());
        QVERIFY(binding.libR().isLoaded());

        const PdfRendererApi* r = binding.renderer();
        const PdfExporterApi* x = binding.exporter();
        QVERIFY(r && x && binding.editor());
        QVERIFY(r->TPR_RenderPage && x->TPX_DrawTriangle && binding.editor()->TPE_Linearize);

        // A page made by the exporter opens in the renderer; closing the
        // program with it open closes page and document and resets the handles.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        QCOMPARE(x->TPX_NewPDF(300, 200, 1.0, QString(), QColor(Qt::white)), TPX_OK);
        QCOMPARE(x->TPX_SavePDF(pdf), TPX_OK);
        x->TPX_Close();

        r->TPR_InitLibrary();
        int doc = 0, page = 0;
        QCOMPARE(r->TPR_LoadDocument(pdf, QString(), &doc), 0);
        QCOMPARE(r->TPR_GetPageCount(doc), 1);
        QCOMPARE(r->TPR_LoadPage(doc, 0, &page), 0);
        QCOMPARE(qRound(r->TPR_GetPageWidth(page)), 300);
        int count = 1, index = 0;
        QTest::ignoreMessage(QtDebugMsg, "~Note_MainDialog() | 333");
        binding.ReleaseRenderer(page, doc, count, index);
        QCOMPARE(page, 0);
        QCOMPARE(doc, 0);
        QCOMPARE(count, 0);
        QCOMPARE(index, -1);
    }

    void releaseWithoutRendererDoesNothing()
    {
        QTemporaryDir emptyDir;
        PdfLibraryBinding binding(emptyDir.path());
        watch(binding);
        QVERIFY(!binding.LoadModulePdfRenderer(nullptr));
        int page = 4, doc = 3, count = 2, index = 1;
        binding.ReleaseRenderer(page, doc, count, index);
        QCOMPARE(page, 4);
        QCOMPARE(doc, 3);
    }
};

QTEST_MAIN(TestPdfLibraryBinding)
#include "tst_pdf_library_binding.moc"
