// The PDF pages the window waits for render on pool threads, come back on the
// window's thread, and a render nobody wants any more ends at once instead of
// running to its end.

#include "documents/PdfLibraryBinding.h"
#include "documents/PdfPageTasks.h"
#include "documents/PdfTaskFile.h"
#include "tests/pdflib/PdfFixtures.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>

namespace
{

// The plan at scale 1, noting the thread it was asked on and that the render
// is about to start.
struct PlanProbe {
    std::shared_ptr<std::atomic<bool>> asked = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<QThread*>> thread = std::make_shared<std::atomic<QThread*>>(nullptr);
    PdfPageTasks::Planner planner(double scale = 1.0) const
    {
        auto a = asked;
        auto t = thread;
        return [a, t, scale](QSizeF page) {
            *t = QThread::currentThread();
            *a = true;
            return PdfPageTasks::Plan{scale, (page * scale).toSize()};
        };
    }
};

} // namespace

class TestPdfPageTasks : public QObject
{
    Q_OBJECT

    const PdfRendererApi* api = nullptr;
    QTemporaryDir dir;
    QString sizes, marker, heavy, notPdf;

private slots:
    void initTestCase()
    {
        PdfLibraryBinding& binding = PdfLibraryBinding::process();
        binding.setMessageBox([](QWidget*, const QString& text) { qWarning() << text; });
        if (binding.LoadModulePdfRenderer(nullptr))
            api = binding.renderer();
        if (!api)
            QSKIP("PDF renderer not built");
        QVERIFY(dir.isValid());
        sizes = dir.filePath("sizes.pdf");
        marker = dir.filePath("marker.pdf");
        QVERIFY(fixtures::writeFile(marker, fixtures::markerPdf()));
        heavy = dir.filePath("heavy.pdf");
        notPdf = dir.filePath("not.pdf");
        QVERIFY(fixtures::writeFile(sizes, fixtures::sizesPdf()));
        // 2^26 drawing operators: minutes of rendering at any size.
        QVERIFY(fixtures::writeFile(heavy, fixtures::nestedFormsPdf(26)));
        QVERIFY(fixtures::writeFile(notPdf, QByteArray("plain text, not a document\n").repeated(20)));
        api->TPR_InitLibrary();
    }

    void pageRendersOffTheCallingThread()
    {
        PdfPageTasks tasks;
        PlanProbe probe;
        std::vector<PdfTaskPage> got;
        QThread* doneOn = nullptr;
        tasks.renderImportPage(api, marker, 0, false, probe.planner(0.5), [&](const PdfTaskPage& r) {
            got.push_back(r);
            doneOn = QThread::currentThread();
        });
        QTRY_COMPARE(got.size(), size_t(1));
        QVERIFY(*probe.thread != QThread::currentThread());
        QCOMPARE(doneOn, QThread::currentThread());
        const PdfTaskPage& r = got.front();
        QCOMPARE(r.loadCode, 0);
        QVERIFY(r.loaded);
        QVERIFY(r.pageSize.width() > 0 && r.pageSize.height() > 0);
        QCOMPARE(r.image.size(), (r.pageSize * 0.5).toSize());
        // The grey page was drawn, not left white.
        QVERIFY(r.image.pixel(r.image.width() - 3, 2) != qRgb(255, 255, 255));
    }

    // The load code comes back for a file that does not open, and a page
    // that is not there is not loaded.
    void failuresComeBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("not a PDF") << "not.pdf" << 0 << 3 << false;
        QTest::newRow("missing") << "missing.pdf" << 0 << 2 << false;
        QTest::newRow("page past the end") << "sizes.pdf" << 3 << 0 << false;
    }
    void failuresComeBack()
    {
        QFETCH(QString, file);
        QFETCH(int, page);
        QFETCH(int, code);
        QFETCH(bool, loaded);
        PdfPageTasks tasks;
        PlanProbe probe;
        std::vector<PdfTaskPage> got;
        tasks.renderPreview(api, dir.filePath(file), page, probe.planner(),
                            [&](const PdfTaskPage& r) { got.push_back(r); });
        QTRY_COMPARE(got.size(), size_t(1));
        QCOMPARE(got.front().loadCode, code);
        QCOMPARE(got.front().loaded, loaded);
        QVERIFY(got.front().image.isNull());
        QVERIFY(!*probe.asked);
    }

    // Ending the import ends its running render; nothing comes back of it,
    // and the caller learns whether that was the import's last page.
    void endImportStopsTheRunningRender_data()
    {
        QTest::addColumn<bool>("last");
        QTest::newRow("a page before the last") << false;
        QTest::newRow("the last page") << true;
    }
    void endImportStopsTheRunningRender()
    {
        QFETCH(bool, last);
        PdfPageTasks tasks;
        PlanProbe probe;
        int done = 0;
        tasks.renderImportPage(api, heavy, 0, last, probe.planner(0.2), [&](const PdfTaskPage&) { ++done; });
        QTRY_VERIFY(*probe.asked);
        QVERIFY(tasks.importRendering());
        QCOMPARE(tasks.endImport(), last); // waits for the render, which stops
        QVERIFY(!tasks.importRendering());
        QCoreApplication::processEvents();
        QCOMPARE(done, 0);
        // The next import opens its file again and renders.
        std::vector<PdfTaskPage> got;
        tasks.renderImportPage(api, sizes, 0, true, probe.planner(),
                               [&](const PdfTaskPage& r) { got.push_back(r); });
        QTRY_COMPARE(got.size(), size_t(1));
        QVERIFY(got.front().loaded && !got.front().image.isNull());
        // A last page handed back ended nothing.
        QVERIFY(!tasks.endImport());
    }

    // A newer preview stops the one before; only the newer one comes back.
    void newerPreviewStopsTheOlder()
    {
        PdfPageTasks tasks;
        PlanProbe slow, fast;
        QStringList done;
        tasks.renderPreview(api, heavy, 0, slow.planner(0.2), [&](const PdfTaskPage&) { done << "heavy"; });
        QTRY_VERIFY(*slow.asked);
        tasks.renderPreview(api, sizes, 2, fast.planner(), [&](const PdfTaskPage& r) {
            done << (r.loaded && !r.image.isNull() ? "sizes" : "sizes failed");
        });
        QTRY_COMPARE(done, QStringList{"sizes"});
        QCoreApplication::processEvents();
        QCOMPARE(done, QStringList{"sizes"});
    }

    void stopAllEndsEveryRender()
    {
        PdfPageTasks tasks;
        PlanProbe a, b;
        int done = 0;
        tasks.renderImportPage(api, heavy, 0, false, a.planner(0.2), [&](const PdfTaskPage&) { ++done; });
        tasks.renderPreview(api, heavy, 0, b.planner(0.2), [&](const PdfTaskPage&) { ++done; });
        QTRY_VERIFY(*a.asked && *b.asked);
        tasks.stopAll();
        QVERIFY(!tasks.importRendering() && !tasks.previewRendering());
        QCoreApplication::processEvents();
        QCOMPARE(done, 0);
    }

    // A task's file stopped from another thread: the render under way fails,
    // and so does every later call.
    void taskFileStoppedFromAnotherThread()
    {
        PdfTaskFile file(api);
        QCOMPARE(file.open(heavy), 0);
        QCOMPARE(file.pageCount(), 1);
        QSizeF size;
        QVERIFY(file.loadPage(0, &size));
        std::atomic<bool> started{false};
        QFuture<bool> render = QtConcurrent::run([&] {
            QImage image((size * 0.2).toSize(), QImage::Format_RGB32);
            started = true;
            return file.render(0.2, image);
        });
        QTRY_VERIFY(started);
        file.stop();
        render.waitForFinished();
        QVERIFY(!render.result());
        QVERIFY(file.stopped());
        QCOMPARE(file.open(sizes), 1);
        QVERIFY(!file.loadPage(0, &size));
    }
};

QTEST_MAIN(TestPdfPageTasks)
#include "tst_pdf_page_tasks.moc"
