// An import's and an office conversion's state without a window: each change
// told by its own signal, the wait of a handed-over PDF for the window's
// size, the page-list pictures settled at the end, and a conversion's
// progress, result and failure.

#include "documents/ImportController.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/office/ConversionController.h"
#include "documents/office/DocConverter.h"
#include "platform/office/OfficeConverter.h"
#include "tests/documents/OfficeFiles.h"
#include "tests/pages/ControllerSignals.h"

#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

// Drives the import state and the office conversion state directly, without a window, and compares
// the signals, counters and results they leave behind. Each import test builds its own controller,
// so no state passes from one to the next. The two conversion tests share one temporary directory,
// which lives as long as the test object and holds their sources and output. The failing
// conversion is forced by taking its program away, while the real one needs LibreOffice and is
// skipped without it.
class TestImportController : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void eachChangeIsToldByItsAspect()
    {
        ImportController c;
        ControllerSignals told(&c);
        QCOMPARE(told.count(), 6);
        c.setLastDocPath("/tmp/a.pdf");
        c.setLastDocPath("/tmp/a.pdf");
        // Two identical calls leave one entry, so setting an unchanged value must stay silent.
        // take() also empties the record, which is why each later comparison lists only what came
        // since.
        QCOMPARE(told.take(), QStringList({"docPathChanged"}));
        c.begin(3);
        c.begin(3);
        QCOMPARE(told.take(), QStringList({"importChanged"}));
        c.setOpenPdf("/tmp/a.pdf");
        c.setOpenPdf("/tmp/a.pdf");
        QCOMPARE(told.take(), QStringList({"openPdfChanged"}));
        c.setOpenPdf(QString());
        QCOMPARE(told.take(), QStringList({"openPdfChanged"}));
        c.startDropWait();
        QCOMPARE(told.take(), QStringList({"dropChanged"}));
        // A tick that reports a sized window ends the wait, and the end is told by the same signal
        // as the start.
        QVERIFY(c.dropTick(true));
        QCOMPARE(told.take(), QStringList({"dropChanged"}));
        c.addImageWrite("k", QtConcurrent::run([] { return true; }));
        QCOMPARE(told.take(), QStringList({"imageWritesChanged"}));
        QCOMPARE(c.finishImageWrites(), QStringList({"k"}));
        QCOMPARE(told.take(), QStringList({"imageWritesChanged"}));
        // With no writes left, finishing again returns an empty list and must not signal, as the
        // next check shows.
        QCOMPARE(c.finishImageWrites(), QStringList());
        QCOMPARE(told.take(), QStringList());
    }

    void theImportShowsItsFirstNote_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("notes");
        QTest::addColumn<int>("shown");
        QTest::newRow("after three") << 3 << 5 << 3;
        // Start 5 with 5 notes would point one past the end, so the last note, index 4, is shown
        // instead.
        QTest::newRow("nothing added") << 5 << 5 << 4;
        // An empty board gives 0 and not -1, so the result alone does not prove that a note
        // exists.
        QTest::newRow("empty board") << 0 << 0 << 0;
    }
    void theImportShowsItsFirstNote()
    {
        QFETCH(int, start);
        QFETCH(int, notes);
        QFETCH(int, shown);
        ImportController c;
        c.begin(start);
        QCOMPARE(c.state().m_nImportStartIndex, start);
        QCOMPARE(c.firstNote(notes), shown);
    }

    // The PDF waits for the window's size, but not for ever.
    void aHandedOverPdfWaitsForTheSizeOnlySoLong()
    {
        ImportController c;
        QSignalSpy polls(&c, &ImportController::dropPoll);
        c.startDropWait();
        QVERIFY(c.dropWaiting());
        // The check keeps the event loop turning until the first poll arrives, because a poll need
        // not come within startDropWait() itself.
        QTRY_VERIFY(polls.count() >= 1);
        // The loop counts only the calls that return false, so starting at 1 adds the last call,
        // which gives up: 29 refusals and that one make 30.
        int ticks = 1;
        while (!c.dropTick(false))
            ++ticks;
        QCOMPARE(ticks, 30);
        QVERIFY(!c.dropWaiting());
        // A new wait counts afresh, and a sized window goes ahead at once.
        c.startDropWait();
        QCOMPARE(c.state().m_pdfDropWaits, 0);
        QVERIFY(!c.dropTick(false));
        QVERIFY(c.dropTick(true));
        QVERIFY(!c.dropWaiting());
    }

    void onlyWrittenPicturesAreSettled()
    {
        ImportController c;
        c.addImageWrite("a", QtConcurrent::run([] { return true; }));
        c.addImageWrite("b", QtConcurrent::run([] { return false; }));
        // This write is still running when the writes are finished, so its key can only be listed
        // if finishImageWrites() waits for it.
        c.addImageWrite("c", QtConcurrent::run([] {
            QThread::msleep(50);
            return true;
        }));
        QCOMPARE(c.state().m_nImageWrites, 3);
        QCOMPARE(c.finishImageWrites(), QStringList({"a", "c"}));
        // The failed write leaves the count as well: three go, though only two keys were returned.
        QCOMPARE(c.state().m_nImageWrites, 0);
    }

    void aFailedConversionIsTold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("key");
        // The kind is given in upper case, as start() gets it below. Old and new formats of one
        // program share title and key.
        QTest::newRow("hwp") << "HWP" << "HWP" << 149;
        QTest::newRow("doc") << "DOC" << "Word" << 118;
        QTest::newRow("docx") << "DOCX" << "Word" << 118;
        QTest::newRow("ppt") << "PPT" << "PowerPoint" << 119;
        QTest::newRow("pptx") << "PPTX" << "PowerPoint" << 119;
        QTest::newRow("xls") << "XLS" << "Excel" << 117;
        QTest::newRow("xlsx") << "XLSX" << "Excel" << 117;
    }
    void aFailedConversionIsTold()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(int, key);
        const ConversionController::Failure f = ConversionController::failure(kind);
        QCOMPARE(f.title, title);
        QCOMPARE(f.key, key);
    }

    // Without its program a conversion ends at once with "error" and is
    // reset for the next one.
    void aConversionWithoutItsProgramEndsInError()
    {
        ConversionController c;
        // Here no converter is set and the file does not exist, so the refusal may rest on either.
        QVERIFY(!c.start("/nowhere.docx", "DOCX", dir.path()));
        auto converter = std::make_shared<DocConverter>();
        // Without a program name the outcome is the same whether or not LibreOffice is installed.
        converter->converter().setProgram(QString());
        QStringList notes;
        converter->notify = [&notes](const QString& title, const QString&) { notes << title; };
        const QString docx = dir.filePath("plain.docx");
        officefiles::write(docx, "PK not really");
        c.setConverter(converter);
        // Recording begins after the refused start and after setConverter(), so only the signals
        // of the real run are compared.
        ControllerSignals told(&c);
        QVERIFY(c.start(docx, "DOCX", dir.path()));
        QTRY_VERIFY(c.done());
        QCOMPARE(c.takeResult(), QStringLiteral("error"));
        // Compared after takeResult(), so that signals sent while the controller is reset are in
        // the list too.
        QCOMPARE(told.take(), QStringList({"pagesCounted", "resultChanged", "runChanged", "runChanged"}));
        QCOMPARE(notes.size(), 1);
        QVERIFY(!c.done());
        QCOMPARE(c.pageCount(), 0);
        QVERIFY(c.state().m_sConvertType.isEmpty() && c.state().m_sConvertPdfPath.isEmpty());
    }

    // A real conversion: its progress turns while the pages are unknown, then
    // counts the converted pages, and the PDF lies beside the source.
    void aConversionShowsItsProgressAndEndsInItsPdf()
    {
        const QString soffice = office::findSoffice();
        if (soffice.isEmpty())
            QSKIP("LibreOffice is not installed");
        // Converted pages are counted with the program's PDF renderer.
        QVERIFY(PdfLibraryBinding::process().LoadModulePdfRenderer(nullptr));
        // renderer() is used without a null check, so the module has to be loaded first; the check
        // above ends the test if that fails.
        PdfLibraryBinding::process().renderer()->TPR_InitLibrary();
        officefiles::write(dir.filePath("letter.fodt"), officefiles::twoPageText());
        const QString docx =
            officefiles::saveAs(soffice, dir.filePath("profile"), dir.filePath("letter.fodt"), "docx");
        QVERIFY(!docx.isEmpty());
        // With the .fodt gone, the letter.pdf expected below has to come from the docx.
        QVERIFY(QFile::remove(dir.filePath("letter.fodt")));
        ConversionController c;
        auto converter = std::make_shared<DocConverter>();
        converter->InitCls();
        c.setConverter(converter);
        QVERIFY(c.start(docx, "DOCX", dir.path()));
        QVERIFY(c.running());
        // A second start is refused while the first conversion runs.
        QVERIFY(!c.start(docx, "DOCX", dir.path()));
        struct Tick {
            QString status;
            int step, total;
        };
        QVector<Tick> ticks;
        // Returns only when the conversion is over, which is why done() is checked next without
        // waiting. The callback may therefore write into the local list.
        c.followProgress([&ticks](const QString& s, int step, int total) { ticks.append({s, step, total}); });
        QVERIFY(c.done());
        const QString pdf = c.takeResult();
        QVERIFY(!c.running());
        QCOMPARE(pdf, dir.filePath("letter.pdf"));
        QVERIFY(QFile::exists(pdf));
        QVERIFY(!ticks.isEmpty());
        QCOMPARE(ticks.first().status, QStringLiteral("Opening"));
        QCOMPARE(ticks.first().total, 0);
        int last = 0;
        for (const Tick& t : ticks) {
            if (t.total == 0) {
                QCOMPARE(t.status, QStringLiteral("Opening"));
                continue;
            }
            // Counting starts at 1 and never passes the pages.
            QCOMPARE(t.status, QStringLiteral("PDF Converting"));
            QCOMPARE(t.total, 2);
            // A step may repeat but not go back: 1, 1, 2 passes and 2, 1 fails. As last begins at
            // 0, qMax makes 1 the lowest first step.
            QVERIFY(t.step >= qMax(1, last) && t.step <= 2);
            last = t.step;
        }
    }
};

// Gives the tests a core application, whose event loop the polling checks need, but no GUI.
QTEST_GUILESS_MAIN(TestImportController)
#include "tst_import_controller.moc"
