// An export's run without a window: each change told by its own signal, the
// run's phases, the staged files that take their names only at the end, a
// failure that leaves nothing behind and says why, and a cancel.

#include "documents/ExportController.h"
#include "documents/ExportPlan.h"
#include "tests/pages/ControllerSignals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// WriteOnly empties an existing file first. A short write counts as a failure, not only a failed
// open.
bool writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A missing file and an empty one both read as an empty array, so the tests write real text
// wherever the difference matters.
QByteArray readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Joins the parts' text, as the exporter's merge joins their pages.
int joinParts(const QString& into, const QStringList& parts)
{
    QByteArray all;
    for (const QString& p : parts)
        all += readText(p);
    // Follows the convention of the merge callback: 0 is success and anything else here a failure.
    return writeText(into, all) ? 0 : 1;
}
} // namespace

// Plays the part of the window for an ExportController. A run goes begin, then next() asked before
// every step, with takePage and savePage for each page, mergeParts for a PDF of several pages, and
// last commit and finish; a cancel goes through dropFiles and finish instead. Small text files
// stand for pages, so the order and origin of the content can be read back. Each test makes its
// own controllers in one shared folder that init() empties.
class TestExportController : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // A fixed time handed to savePage, so that no result depends on the clock.
    const QDateTime now{QDate(2026, 3, 4), QTime(5, 6, 7)};

    QString name(const QString& base) const { return dir.filePath(base); }
    // Hidden files are listed because staged names begin with a dot; without them a leftover
    // staged file would go unseen. Sorting by name lets the result be compared with a fixed list.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Runs every page of `c` with `write`, as the window's steps do.
    void runPages(ExportController& c, const std::function<bool(int, const QString&)>& write)
    {
        const ExportState& s = c.state();
        // The result of savePage is not looked at: a failed page is recorded in the controller,
        // and next() then stops answering Page, which ends the loop.
        while (c.next(false) == ExportController::Step::Page) {
            const int i = c.takePage();
            // The second argument is the place in the run, not the note: for a run from 1 to 4,
            // note 1 has place 0.
            c.savePage(i, i - s.m_nExportStart, s.pageCount(), now,
                       [&](const QString& path) { return write(i, path); });
        }
    }

private slots:
    void init()
    {
        // Runs before every test and every data row. It removes files only, so a test that makes a
        // folder has to remove it itself.
        for (const QString& f : files())
            QFile::remove(dir.filePath(f));
    }

    void eachChangeIsToldByItsAspect()
    {
        ExportController c;
        // Attached before begin(), so that the signals of the start are caught too.
        ControllerSignals told(&c);
        QCOMPARE(told.count(), 4);
        QVERIFY(c.begin(name("a"), ".png", 2, 4, true, {}));
        QCOMPARE(told.take(), QStringList({"progressChanged", "runChanged"}));
        // A second begin() during a run is refused, and a refusal changes nothing and so tells
        // nothing.
        QVERIFY(!c.begin(name("b"), ".png", 0, 1, false, {}));
        QCOMPARE(told.take(), QStringList());
        QCOMPARE(c.takePage(), 2);
        QCOMPARE(told.take(), QStringList({"progressChanged"}));
        // takePage moved the next page from 2 to 3 and this sets it back to 2. The second call
        // finds it there already and stays silent.
        c.retryPage(2);
        QCOMPARE(told.take(), QStringList({"progressChanged"}));
        c.retryPage(2);
        QCOMPARE(told.take(), QStringList());
        c.savePage(2, 0, 2, now, [](const QString& p) { return writeText(p, "x"); });
        QCOMPARE(told.take(), QStringList({"filesChanged"}));
        // The same failure twice is one change, so one signal.
        c.fail("bad");
        c.fail("bad");
        QCOMPARE(told.take(), QStringList({"resultChanged"}));
        // The run has failed, so the commit drops the staged file instead of renaming it; files
        // and phase both change.
        c.commit();
        QCOMPARE(told.take(), QStringList({"filesChanged", "runChanged"}));
        c.finish();
        c.finish();
        QCOMPARE(told.take(), QStringList({"runChanged"}));
        // A new run clears the last one's failure.
        QVERIFY(c.begin(name("c"), ".png", 0, 1, false, {}));
        QCOMPARE(told.take(), QStringList({"progressChanged", "resultChanged", "runChanged"}));
        // There is nothing to drop yet, so no signal may come.
        c.dropFiles();
        QCOMPARE(told.take(), QStringList());
    }

    void picturesTakeTheirNamesOnlyAtTheEnd()
    {
        // A file of the user's under the first target name, to show when it is replaced.
        QVERIFY(writeText(name("pic_1.png"), "old"));
        ExportController c;
        QCOMPARE(c.state().phase, ExportPhase::Idle);
        ExportSavedView saved;
        saved.noteIdx = 7;
        saved.scale = 1.5;
        QVERIFY(c.begin(name("pic"), ".png", 0, 2, false, saved));
        QCOMPARE(c.state().phase, ExportPhase::Running);
        QVERIFY(!c.state().m_bExportIdle);
        QCOMPARE(c.state().m_exportSaved.noteIdx, 7);
        // Each picture holds its note index as text, which later proves which page went to which
        // name.
        runPages(c, [](int i, const QString& p) { return writeText(p, QByteArray::number(i)); });
        QCOMPARE(c.state().m_nExportNext, 2);
        QCOMPARE(c.state().m_ExportImages.size(), 2);
        // Until the commit the user's file is the old one, and the new ones are staged.
        QCOMPARE(readText(name("pic_1.png")), QByteArray("old"));
        // Targets are numbered from 1 while notes count from 0, so note 0 goes to pic_1.png.
        QCOMPARE(c.state().m_ExportTargets, QStringList({name("pic_1.png"), name("pic_2.png")}));
        QCOMPARE(c.state().m_ExportStaged,
                 QStringList({exportplan::stagingName(name("pic_1.png")), exportplan::stagingName(name("pic_2.png"))}));
        // Pictures have nothing to merge, so the run goes from its last page straight to Finish.
        QCOMPARE(c.next(false), ExportController::Step::Finish);
        c.commit();
        QCOMPARE(c.state().phase, ExportPhase::Committed);
        QVERIFY(c.state().m_bExportOk);
        // The list includes hidden files, so it also shows that no staged file is left.
        QCOMPARE(files(), QStringList({"pic_1.png", "pic_2.png"}));
        QCOMPARE(readText(name("pic_1.png")), QByteArray("0"));
        QVERIFY(c.state().m_ExportStaged.isEmpty() && c.state().m_ExportImages.isEmpty());
        // The commit alone does not make the controller idle; only finish() does, and until then
        // the phase stays Committed.
        c.finish();
        QCOMPARE(c.state().phase, ExportPhase::Idle);
        QVERIFY(c.state().m_bExportIdle);
    }

    void pdfPartsAreMergedIntoOneFile()
    {
        ExportController c;
        // The range from 1 to 4 gives the notes 1, 2 and 3, so the merged text must be "123".
        QVERIFY(c.begin(name("doc"), ".pdf", 1, 4, false, {}));
        runPages(c, [](int i, const QString& p) { return writeText(p, QByteArray::number(i)); });
        // The parts are written under their own names; the merged file is staged.
        QCOMPARE(c.state().m_ExportPdfParts.size(), 3);
        QVERIFY(c.state().m_ExportStaged.isEmpty());
        QCOMPARE(c.next(false), ExportController::Step::Merge);
        // Asking next() does not move the run on: the same point answers Merge or Cancel, and a
        // cancel goes first.
        QCOMPARE(c.next(true), ExportController::Step::Cancel);
        c.mergeParts(joinParts);
        QCOMPARE(c.state().phase, ExportPhase::Merged);
        QVERIFY(c.state().m_ExportPdfParts.isEmpty());
        // The merge has removed its parts, and the only file in the folder is the staged one.
        QCOMPARE(files(), QStringList({QFileInfo(exportplan::stagingName(name("doc.pdf"))).fileName()}));
        c.commit();
        QVERIFY2(c.state().m_bExportOk, qPrintable(c.state().m_sExportError));
        QCOMPARE(files(), QStringList({"doc.pdf"}));
        QCOMPARE(readText(name("doc.pdf")), QByteArray("123"));
    }

    void onePagePdfIsStagedThenCommitted()
    {
        QVERIFY(writeText(name("one.pdf"), "old"));
        ExportController c;
        QVERIFY(c.begin(name("one"), ".pdf", 0, 1, false, {}));
        runPages(c, [](int, const QString& p) { return writeText(p, "new"); });
        // A single page is staged as the final file at once, so no Merge step comes.
        QCOMPARE(c.next(false), ExportController::Step::Finish);
        c.commit();
        QCOMPARE(files(), QStringList({"one.pdf"}));
        QCOMPARE(readText(name("one.pdf")), QByteArray("new"));
    }

    // Each failure keeps no staged or part file, leaves the user's file as it
    // was, and says what failed.
    void failureKeepsNothingAndSaysWhy_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("failingPage"); // -1: the merge fails
        QTest::addColumn<QString>("error");
        // The message names the note index, which counts from 0: index 1 is the second picture,
        // whose file would be out_2.png.
        QTest::newRow("second picture") << ".png" << 3 << 1 << "Fail to save image for NoteIndex 1";
        QTest::newRow("one-page pdf") << ".pdf" << 1 << 0 << "Fail to save pdf for NoteIndex 0";
        QTest::newRow("pdf part") << ".pdf" << 3 << 2 << "Fail to save pdf for NoteIndex 2";
        QTest::newRow("pdf merge") << ".pdf" << 3 << -1 << "Fail to merge pdf";
    }
    void failureKeepsNothingAndSaysWhy()
    {
        QFETCH(QString, type);
        QFETCH(int, pages);
        QFETCH(int, failingPage);
        QFETCH(QString, error);
        // The name the run would replace: out.pdf for any PDF, but out_1.png for three pictures,
        // since only a run of several pictures is numbered.
        const QString kept = pages == 1 || type == ".pdf" ? "out" + type : "out_1" + type;
        QVERIFY(writeText(name(kept), "old"));
        ExportController c;
        QVERIFY(c.begin(name("out"), type, 0, pages, false, {}));
        // Writes the file first and then reports the failure, so the failed page leaves a file
        // behind that the controller has to remove as well. With -1 no page fails.
        runPages(c, [&](int i, const QString& p) { return writeText(p, "new") && i != failingPage; });
        // Only the merge row gets here, as a failed page makes next() answer Finish. The callback
        // returns 1 without writing anything.
        if (c.next(false) == ExportController::Step::Merge)
            c.mergeParts([](const QString&, const QStringList&) { return 1; });
        // A failed run also ends through Finish and commit(), which then cleans up and leaves the
        // user's file alone.
        QCOMPARE(c.next(false), ExportController::Step::Finish);
        c.commit();
        QVERIFY(!c.state().m_bExportOk);
        QCOMPARE(c.state().m_sExportError, error);
        QCOMPARE(files(), QStringList({kept}));
        QCOMPARE(readText(name(kept)), QByteArray("old"));
    }

    // All pictures take their names or none: one that cannot fails the run
    // and the file it would have replaced is put back.
    void aFailedCommitPutsBackWhatItReplaced()
    {
        QVERIFY(writeText(name("set_1.png"), "old"));
        ExportController c;
        QVERIFY(c.begin(name("set"), ".png", 0, 2, false, {}));
        runPages(c, [](int, const QString& p) { return writeText(p, "new"); });
        // With its staged file gone the second picture cannot take its name, while the first one
        // can; that forces the commit to go back on work already done.
        QVERIFY(QFile::remove(c.state().m_ExportStaged.last()));
        c.commit();
        QVERIFY(!c.state().m_bExportOk);
        QCOMPARE(c.state().m_sExportError, QStringLiteral("Target file \"%1\" is in use.").arg(name("set_2.png")));
        // Neither the new first picture nor a hidden copy of the old one may remain.
        QCOMPARE(files(), QStringList({"set_1.png"}));
        QCOMPARE(readText(name("set_1.png")), QByteArray("old"));
    }

    void aPdfRunNeedsTheExporterAndAFreeTarget()
    {
        QVERIFY(QDir().mkpath(name("busy.pdf/inner")));
        // Makes a new controller for each question, so no error carries over from the one before.
        // The answer is "ok" or the error that checkStart recorded.
        const auto check = [this](const QString& base, const QString& type, bool exporter) {
            ExportController c;
            c.begin(name(base), type, 0, 1, false, {});
            return c.checkStart(exporter) ? QStringLiteral("ok") : c.state().m_sExportError;
        };
        QCOMPARE(check("free", ".pdf", true), QStringLiteral("ok"));
        QCOMPARE(check("free", ".pdf", false), QStringLiteral("PDF Exporter module is not loaded."));
        QCOMPARE(check("busy", ".pdf", true), QStringLiteral("Target file \"%1\" is in use.").arg(name("busy.pdf")));
        // Pictures need neither.
        QCOMPARE(check("busy", ".png", false), QStringLiteral("ok"));
        // init() would leave this folder in place.
        QVERIFY(QDir(name("busy.pdf")).removeRecursively());
    }

    void cancelKeepsNoFile()
    {
        ExportController c;
        QVERIFY(c.begin(name("cut"), ".png", 0, 3, false, {}));
        const int i = c.takePage();
        // One page of three is saved, so the cancel has a staged file to remove.
        c.savePage(i, 0, 3, now, [](const QString& p) { return writeText(p, "x"); });
        QCOMPARE(files().size(), 1);
        QCOMPARE(c.next(true), ExportController::Step::Cancel);
        // A cancelled run skips the commit: dropFiles removes what was staged, and finish then
        // makes the controller idle.
        c.dropFiles();
        c.finish();
        QVERIFY(files().isEmpty());
        QVERIFY(c.state().m_ExportImages.isEmpty() && c.state().m_ExportStaged.isEmpty() &&
                c.state().m_ExportTargets.isEmpty());
        QVERIFY(c.state().m_bExportIdle);
        // The next run starts afresh.
        QVERIFY(c.begin(name("cut"), ".png", 0, 1, false, {}));
        // The run before had moved on to page 1; a new one must start from its own first page.
        QCOMPARE(c.state().m_nExportNext, 0);
    }
};

// Runs with a QCoreApplication only, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestExportController)
#include "tst_export_controller.moc"
