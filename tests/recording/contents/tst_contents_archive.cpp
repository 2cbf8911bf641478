// The recorded-contents archive as a whole, with the real 7za and the real PDF
// libraries: what it holds, read back after unpacking; the page PDF and the
// page pictures; and what a failed step leaves.

#include "ContentsFixture.h"

#include "documents/PdfLibraryBinding.h"
#include "documents/TaskPdfPages.h"
#include "recording/contents/ContentsArchive.h"
#include "storage/Archiver.h"
#include "tests/common/Files.h"
#include "tests/pdflib/PdfFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <atomic>
#include <thread>

namespace
{

const QString kBase = QStringLiteral("1700000000000");

int pageCount(const PdfRendererApi* api, const QString& file)
{
    int doc = 0;
    if (api->TPR_LoadDocument(file, QString(), &doc) != 0 || doc <= 0)
        return -1;
    const int n = api->TPR_GetPageCount(doc);
    api->TPR_CloseDocument(doc);
    return n;
}

int countElements(const QString& path, const QString& element)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QXmlStreamReader r(&f);
    int n = 0;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == element)
            ++n;
    return r.hasError() ? -1 : n;
}

// Two A4 portrait pages, white.
bool writeDocument(const QString& path)
{
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setResolution(96);
    QPainter p(&w);
    p.fillRect(QRect(100, 100, 200, 200), Qt::blue);
    w.newPage();
    p.fillRect(QRect(50, 50, 100, 100), Qt::green);
    return p.end();
}

} // namespace

class TestContentsArchive : public QObject
{
    Q_OBJECT

    PdfLibraryBinding m_pdf{QStringLiteral(VISTREL_BINARY_DIR "/lib")};
    contentspages::Libraries m_libs;
    QTemporaryDir m_dir;
    QString m_document; // the PDF of the PDF note
    QString m_picture;  // the image of the image note

    QString work() const { return m_dir.filePath("work"); }
    QString recordings() const { return m_dir.filePath("recordings"); }

    // Three notes (a white board, a PDF page, an image page) shown as board,
    // PDF, image, board, with a stroke on each, an attached file and a video.
    contentsarchive::Job makeJob(const QString& name)
    {
        contentsarchive::Job job;
        job.workFolder = work() + "/" + name;
        QDir().mkpath(job.workFolder);
        job.baseName = kBase;
        job.mediaFile = job.workFolder + "/" + kBase + ".mp4";
        writeText(job.mediaFile, "the recording");
        job.recordingsFolder = recordings();
        job.stamp = QStringLiteral("2026-01-01_120000");
        job.viewWidth = 1280;
        job.viewHeight = 720;
        job.pageWidth = 1280;
        job.pageHeight = 800;
        job.whiteBoard = QColor(250, 250, 240);
        job.boardColor = QStringLiteral("white");
        job.texts = {QStringLiteral("Notes"), QStringLiteral("Pages"), QStringLiteral("Files"),
                     QStringLiteral("Packing")};
        job.libraries = m_libs;
        const char* keys[3] = {"20260101120000001", "20260101120000002", "20260101120000003"};
        const int types[3] = {ntBoard, ntPdf, ntPicture};
        const QString paths[3] = {QStringLiteral("WhiteBoard"), m_document, m_picture};
        ContentsFixture f;
        for (int k = 0; k < 3; ++k) {
            NoteInfo n;
            n.create_data = QString::fromLatin1(keys[k]);
            n.type = types[k];
            n.name = paths[k];
            n.path = paths[k];
            n.page = k == 1 ? 1 : -1;
            n.curr_image_path = job.workFolder + "/" + n.create_data + ".jpg";
            QImage page(1280, 720, QImage::Format_RGB32);
            page.fill(Qt::white);
            page.save(n.curr_image_path);
            job.notes.append(n);
            f.add(0, k + 1, ekFree, 1000 * (k + 1), QRect(10, 10, 100, 100), n.create_data);
            f.point(0, k + 1, 1000 * (k + 1), maPress, 10, 10);
            f.point(0, k + 1, 1000 * (k + 1) + 20, maMove, 50, 50);
            f.point(0, k + 1, 1000 * (k + 1) + 40, maRelease, 110, 110);
        }
        job.events = f.ev;
        job.visits.noteIndex = {0, 1, 2, 0};
        job.visits.times = QStringList{"0", "1500", "2500", "3500"};
        for (int i : job.visits.noteIndex) {
            job.visits.names << job.notes[i].name;
            job.visits.keys << job.notes[i].create_data;
        }
        const QString attached = m_dir.filePath("pic.png");
        job.strDatas = QStringList{attached};
        const QVector<NoteInfo> notes = job.notes;
        const QString folder = job.workFolder;
        job.pageSource.singlePagePdf = [this, notes, folder](int idx) {
            const NoteInfo& n = notes[idx];
            const QString single = folder + "/" + n.create_data + "_page.pdf";
            m_pdf.editor()->TPE_ExtractPage(n.path, n.page, single);
            return single;
        };
        job.pageSource.fit = [](const NoteInfo&) {
            return contentspages::PageFit{QSize(1280, 720), QPoint(160, 0), QSize(960, 720)};
        };
        return job;
    }

private slots:
    void initTestCase()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        QVERIFY(m_pdf.LoadModulePdfRenderer(nullptr));
        QVERIFY(m_pdf.LoadModulePdfExporter(nullptr));
        QVERIFY(m_pdf.LoadModulePdfEditor(nullptr));
        m_pdf.renderer()->TPR_InitLibrary();
        m_libs = {m_pdf.exporter(), m_pdf.editor(), m_pdf.renderer()};
        m_document = m_dir.filePath("document.pdf");
        QVERIFY(writeDocument(m_document));
        m_picture = m_dir.filePath("picture.png");
        QImage img(400, 300, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(m_picture));
        QVERIFY(img.save(m_dir.filePath("pic.png")));
    }

    void packAndReadBack()
    {
        contentsarchive::Job job = makeJob("round");
        QStringList values;
        ContentsProgress progress;
        progress.value = [&values](int v) { values << QString::number(v); };
        const contentsarchive::Result r = contentsarchive::pack(job, progress);
        QVERIFY2(r.packed, qPrintable(r.error));
        QVERIFY2(r.pdfOk, qPrintable(r.pdfError));
        QVERIFY(r.error.isEmpty());
        QCOMPARE(r.fullPath, recordings() + "/2026-01-01_120000.qdc");
        QCOMPARE(r.fileName, QStringLiteral("2026-01-01_120000.qdc"));
        QVERIFY(values.contains("100"));
        // The contents folder and the recording are gone from the work folder.
        QVERIFY(!QFileInfo::exists(job.workFolder + "/" + kBase));
        QVERIFY(!QFileInfo::exists(job.mediaFile));

        Archiver archiver;
        QStringList entries;
        QVERIFY(archiver.list(r.fullPath, &entries));
        entries.sort();
        QStringList expected{
            kBase,          "Notes.xml",      "StrData.dat",    "pic.png",         "video.mp4",
            kBase + ".pdf", kBase + "_0.jpg", kBase + "_1.jpg", kBase + "_1_i.jpg"};
        for (const NoteInfo& n : job.notes)
            expected << n.create_data + ".xml"
                     << "thumbnail_" + n.create_data + ".jpg";
        for (int ni = 0; ni < 3; ++ni)
            expected << QStringLiteral("New_Event_p%1.xml").arg(ni)
                     << QStringLiteral("New_EventFP_p%1.xml").arg(ni);
        for (int k = 1; k < expected.size(); ++k)
            expected[k] = kBase + "/" + expected[k];
        expected.sort();
        QCOMPARE(entries, expected);

        const QString out = m_dir.filePath("unpacked");
        QVERIFY(archiver.unpack(r.fullPath, out).ok());
        const QString c = out + "/" + kBase;
        QCOMPARE(countElements(c + "/Notes.xml", "NoteInfo"), 4);
        QCOMPARE(pageCount(m_libs.renderer, c + "/" + kBase + ".pdf"), 3);
        QCOMPARE(QImage(c + "/" + kBase + "_0.jpg").size(), QSize(1920, 1200));
        QVERIFY(qAbs(QImage(c + "/" + kBase + "_0.jpg").pixelColor(10, 10).blue() - 240) <= 3);
        QCOMPARE(QImage(c + "/" + kBase + "_1.jpg").size(), QSize(763, 1080));
        QVERIFY(qGray(QImage(c + "/" + kBase + "_1_i.jpg").pixel(700, 1000)) < 20); // white inverted
        for (int ni = 0; ni < 3; ++ni) {
            QCOMPARE(countElements(c + QStringLiteral("/New_Event_p%1.xml").arg(ni), "TO"), 1);
            QCOMPARE(countElements(c + QStringLiteral("/New_EventFP_p%1.xml").arg(ni), "TOFP"), 3);
        }
        QCOMPARE(readAll(c + "/video.mp4"), QByteArray("the recording"));
        QCOMPARE(readAll(c + "/StrData.dat"), QByteArray("pic.png\n"));
        QCOMPARE(QImage(c + "/pic.png").size(), QSize(400, 300));
    }

    void sameSecondNeverAddsToAnArchive()
    {
        QDir().mkpath(recordings());
        const QString taken = recordings() + "/2026-01-01_120000.qdc";
        if (!QFile::exists(taken))
            QVERIFY(writeText(taken, "an earlier archive"));
        const QByteArray before = readAll(taken);
        const contentsarchive::Result r = contentsarchive::pack(makeJob("same"));
        QVERIFY(r.packed);
        QCOMPARE(r.fileName, QStringLiteral("2026-01-01_120000_1.qdc"));
        QCOMPARE(readAll(taken), before);
    }

    void failedPackKeepsTheContents()
    {
        contentsarchive::Job job = makeJob("failed");
        job.archiver = QStringLiteral("/bin/false");
        job.saveAsPath = recordings() + "/named.qdc";
        const contentsarchive::Result r = contentsarchive::pack(job);
        QVERIFY(!r.packed);
        QVERIFY(!r.error.isEmpty());
        QVERIFY(!QFile::exists(job.saveAsPath));
        QCOMPARE(r.keptFolder, recordings() + "/named_contents");
        QCOMPARE(readAll(r.keptFolder + "/video.mp4"), QByteArray("the recording"));
        QVERIFY(QFile::exists(r.keptFolder + "/Notes.xml"));
        // No half-written archive is left beside the target.
        for (const QString& name : QDir(recordings()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(!name.endsWith(".tmp"), qPrintable(name));
    }

    void pageFailureStillFillsEveryNote()
    {
        contentsarchive::Job job = makeJob("pagefail");
        const QString folder = job.workFolder + "/" + kBase;
        QDir().mkpath(folder);
        contentspages::Input in;
        in.visits = job.visits;
        in.notes = job.notes;
        in.folder = folder;
        in.baseName = kBase;
        in.viewWidth = 1280;
        in.viewHeight = 720;
        in.pageWidth = 1280;
        in.pageHeight = 800;
        contentspages::PageSource broken = job.pageSource;
        broken.singlePagePdf = [&job](int) { return job.workFolder + "/no such page.pdf"; };
        const contentspages::Result r = contentspages::makePagePdf(in, m_libs, broken, "Pages");
        QVERIFY(!r.ok);
        QCOMPARE(r.error, QStringLiteral("Fail to save pdf for NoteIndex 1"));
        QCOMPARE(r.noteKeys.size(), 3);
        QStringList files = QDir(folder).entryList(QDir::Files);
        files.sort();
        // No PDF at all, but every picture.
        QCOMPARE(files, (QStringList{kBase + "_0.jpg", kBase + "_1.jpg", kBase + "_1_i.jpg"}));

        contentspages::Libraries none = m_libs;
        none.exporter = nullptr;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const contentspages::Result r2 = contentspages::makePagePdf(in, none, job.pageSource, "Pages");
        QVERIFY(!r2.ok);
        QVERIFY(!r2.error.isEmpty());
        QCOMPARE(r2.noteKeys.size(), 3);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
    }

    void pagePictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("option");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("inverted");
        QTest::newRow("chalk board") << "ChalkBoard" << 0 << QSize(1920, 1200) << false;
        QTest::newRow("music paper") << "Music" << 0 << QSize(0, 0) << false;
        QTest::newRow("A4 fit") << "document" << 0 << QSize(763, 1080) << true;
        QTest::newRow("A4 width") << "document" << 1 << QSize(1920, 2717) << true;
        QTest::newRow("option 2") << "document" << 2 << QSize(0, 0) << false;
    }
    void pagePictures()
    {
        QFETCH(QString, path);
        QFETCH(int, option);
        QFETCH(QSize, size);
        QFETCH(bool, inverted);
        QTemporaryDir dir;
        const bool pdf = path == QLatin1String("document");
        contentspages::savePageImages(m_libs.renderer, pdf ? m_document : QString(), dir.path(), "b", 0,
                                      option, 5, pdf ? m_document : path, Qt::white, 1280, 800);
        const QImage plain(dir.filePath("b_5.jpg"));
        QCOMPARE(plain.size(), size);
        QCOMPARE(QFile::exists(dir.filePath("b_5_i.jpg")), inverted);
        if (path == QLatin1String("ChalkBoard")) {
            const QColor c = plain.pixelColor(5, 5);
            QVERIFY(qAbs(c.red() - 25) <= 2 && qAbs(c.green() - 74) <= 2 && qAbs(c.blue() - 57) <= 2);
        }
    }

    // A close while the pages are made: the picture render of a page of very
    // many drawing operators ends at once (the close asks again every 100 ms,
    // as the window's does), the page PDF is still made, the picture is left out.
    void closeEndsAPagePictureRender()
    {
        contentsarchive::Job job = makeJob("stopped");
        const QString heavy = m_dir.filePath("heavy.pdf");
        QVERIFY(fixtures::writeFile(heavy, fixtures::nestedFormsPdf(26)));
        job.notes[1].path = heavy;
        job.notes[1].page = 0;
        const QVector<NoteInfo> notes = job.notes;
        const QString folder = job.workFolder + "/" + kBase;
        QDir().mkpath(folder);
        contentspages::Input in;
        in.visits.noteIndex = {1};
        in.visits.times = QStringList{"0"};
        in.visits.names = QStringList{notes[1].name};
        in.visits.keys = QStringList{notes[1].create_data};
        in.notes = notes;
        in.folder = folder;
        in.baseName = kBase;
        in.viewWidth = 1280;
        in.viewHeight = 720;
        in.pageWidth = 1280;
        in.pageHeight = 800;
        in.stop = std::make_shared<TaskPdfStop>();
        in.stop->api = m_libs.renderer;
        contentspages::PageSource source = job.pageSource;
        source.singlePagePdf = [this, heavy, folder](int) {
            const QString single = folder + "/heavy_page.pdf";
            m_pdf.editor()->TPE_ExtractPage(heavy, 0, single);
            return single;
        };

        QElapsedTimer clock;
        clock.start();
        std::atomic<qint64> askedAt{-1};
        std::atomic<bool> done{false};
        std::thread close([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            askedAt = clock.elapsed();
            while (!done) {
                TaskPdfStop::requestAll();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        contentspages::Result r;
        {
            const TaskPdfStop::Listed listed(in.stop);
            r = contentspages::makePagePdf(in, m_libs, source, "Pages");
        }
        const qint64 ended = clock.elapsed();
        done = true;
        close.join();
        QVERIFY(askedAt >= 0);
        QVERIFY2(ended - askedAt < 1000, qPrintable(QString::number(ended - askedAt)));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(pageCount(m_libs.renderer, contentspages::resultName(folder, kBase)), 1);
        QVERIFY(!QFile::exists(folder + "/" + kBase + "_0.jpg"));
        // Listed only while the task runs: a later close asks nothing of it.
        in.stop->requested = false;
        TaskPdfStop::requestAll();
        QVERIFY(!in.stop->requested);
    }
};

QTEST_MAIN(TestContentsArchive)
#include "tst_contents_archive.moc"
