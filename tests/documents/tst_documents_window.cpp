// A PDF imported into the real main window becomes notes, and the notes are
// exported again to a PDF the renderer opens and to numbered pictures.

#include "mainwindow/Note_MainDialog.h"

#include "documents/Note_PDFLoadWidget.h"
#include "documents/Note_PageExportWidget.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/PdfPageTasks.h"
#include "drawing/DrawingEngine.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/documents/PdfFiles.h"
#include "tests/pdflib/PdfFixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// Drives one real main window through every test. Qt Test runs the slots in declaration order, and
// the order matters: the notes left by the first import are what the later exports work on, so a
// test that adds notes only for itself takes them out again. Imports and exports run on after the
// call that starts them, so each test starts one, polls the window's state with the QTRY macros,
// and then checks notes, files or pixels.
class TestDocumentsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    // Shared by all tests, so each export uses a base name of its own; that keeps patterns such as
    // "all_*" and "gone*" to the files of one test.
    QTemporaryDir out;

    // Appends a board page showing the first page of `pdf`; its index.
    int appendPdfNote(const QString& pdf, const QString& name, const QString& created)
    {
        // Starts from a copy of the first note so that fields not set here hold real values;
        // value(0) gives a default note when the list is empty.
        NoteInfo note = w->Board().state().m_note_datas.value(0);
        note.type = ntPdf;
        note.path = pdf;
        note.page = 0;
        note.page_option = 0;
        // The copy must not carry over the first note's page file:
        // heavyPdfPageExportsWithoutARender checks that the export itself fills this path.
        note.page_pdf_path.clear();
        note.name = name;
        // Tests recognise the current note by create_data, so each caller passes a value of its
        // own instead of sharing the copied one.
        note.create_data = created;
        w->Board().appendNote(note);
        return w->Board().state().m_note_datas.size() - 1;
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        QVERIFY(out.isValid());
        // A skip inside initTestCase skips all the tests of the class, so none of them has to
        // check for the libraries again.
        if (!PdfLibraryBinding::process().renderer() || !PdfLibraryBinding::process().exporter())
            QSKIP("PDF libraries not built");
    }
    // Members are destroyed in reverse order, which would remove the folder `out` before the
    // window; the reset ends the window while its files still exist.
    void cleanupTestCase() { w.reset(); }

    void panelBuiltAndRegistered()
    {
        QVERIFY(w->PDFLoadWidget);
        // The lookup by name must give the very widget the member points to, not a second panel of
        // the same kind.
        QCOMPARE(w->Panel(QStringLiteral("PDFLoadWidget")), static_cast<QWidget*>(w->PDFLoadWidget));
        QCOMPARE(w->Panel(QStringLiteral("PageExportWidget")), static_cast<QWidget*>(w->PageExportWidget));
        // A child of a hidden window always reports itself as not visible, so the window has to be
        // on screen before the visibility checks below mean anything.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(!w->PDFLoadWidget->isVisible());
        QVERIFY(!w->PageExportWidget->isVisible());
        QVERIFY(!w->PDFLoadWidget->renderButton()->isEnabled());
        QVERIFY(w->isEnabled());
    }

    void externalPdfBecomesNotes()
    {
        // Counts are taken relative to this number, because the window already holds notes when
        // the import starts.
        const int before = w->Board().state().m_note_datas.size();
        w->DirectLoadExternalPDF(QStringLiteral(VISTREL_SOURCE_DIR "/tests/pdflib/data/sizes.pdf"));
        // The document gives three notes, one a page. They arrive through the event loop, so the
        // size is polled and not read once after the call.
        QTRY_COMPARE_WITH_TIMEOUT(w->Board().state().m_note_datas.size(), before + 3, 10000);
        QTRY_VERIFY(w->isEnabled()); // the progress popup closed
        for (int i = 0; i < 3; ++i) {
            const NoteInfo& n = w->Board().state().m_note_datas[before + i];
            QCOMPARE(n.type, 3);
            // Pages count from 0 and the notes follow the order of the document.
            QCOMPARE(n.page, i);
            QVERIFY(n.width > 0 && n.height > 0);
            QVERIFY(QFile::exists(n.path));
            // The cast is needed because QCOMPARE wants both sides to be of the same type.
            QCOMPARE(n.image_saved, quint8(1));
            QVERIFY(QFile::exists(n.curr_image_path));
        }
        // The whole document was copied under a free name of the work folder.
        QVERIFY(w->Board().state().m_note_datas[before].path.endsWith(QStringLiteral("sizes_1.pdf")));
        // The import ends on its first page, not on the last one added, and the current note must
        // be that same entry of the list.
        QCOMPARE(w->Board().state().m_note_idx, before);
        QCOMPARE(w->Board().state().m_curr_note.create_data,
                 w->Board().state().m_note_datas[before].create_data);
    }

    void cancelledImportKeepsWhatWasAdded()
    {
        const int before = w->Board().state().m_note_datas.size();
        // The signal can come again for a further page; the flag makes the cancel happen once and
        // also tells the wait below that it did.
        bool cancelled = false;
        auto c = connect(w.get(), &Note_MainDialog::Signal_AddDocumentFinished, this, [&] {
            if (!cancelled) {
                cancelled = true;
                w->OptProgressWidgetCancel(); // the popup's cancel
            }
        });
        w->DirectLoadExternalPDF(QStringLiteral(VISTREL_SOURCE_DIR "/tests/pdflib/data/sizes.pdf"));
        QTRY_VERIFY_WITH_TIMEOUT(cancelled, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 10000);
        // Gives a page still on its way the time to arrive, so that the count below would show it.
        QTest::qWait(100);
        // The lambda refers to locals of this function, and later tests import again, so the
        // connection must not outlive the test.
        disconnect(c);
        // The page announced when the cancel came is still added; no later one.
        const int added = w->Board().state().m_note_datas.size() - before;
        QVERIFY2(added >= 1 && added <= 2, qPrintable(QString::number(added)));
        // Even a cancelled import shows the first page it added.
        QCOMPARE(w->Board().state().m_note_idx, before);
        // Back to the notes before the import for the tests that follow.
        w->Board().setNotes(w->Board().state().m_note_datas.mid(0, before));
        // After the cut the valid indexes end at before - 1, so the current index, which was
        // `before`, has to move back into the list.
        w->Board().setCurrentIndex(0);
        w->ShowNotePage();
    }

    // A page of minutes of drawing renders off the GUI thread: the window
    // goes on answering while it renders, and a cancel ends the render.
    void heavyPageLeavesTheWindowAnswering()
    {
        // Page 1 is light; page 2 draws 2^26 triangles through nested forms.
        const QString heavy = out.filePath(QStringLiteral("heavy.pdf"));
        QVERIFY(fixtures::writeFile(heavy, fixtures::lightThenHeavyPdf(26)));

        const int before = w->Board().state().m_note_datas.size();
        // A timer of interval 0 fires once for each pass of the event loop, so `turns` counts how
        // often the GUI thread gets back to its loop. It would stand still if the render ran on
        // that thread.
        int turns = 0;
        QTimer loop;
        connect(&loop, &QTimer::timeout, this, [&] { ++turns; });
        loop.start(0);
        w->DirectLoadExternalPDF(heavy);
        QTRY_VERIFY_WITH_TIMEOUT(
            w->Board().state().m_note_datas.size() == before + 1 && w->PdfTasks().importRendering(), 20000);
        // Taken only once the heavy page is rendering; passes made while the light page was
        // handled must not count.
        const int start = turns;
        QTRY_VERIFY(turns > start + 20);
        // Checked after the counted turns: the render was still going, so those turns really
        // happened beside it.
        QVERIFY(w->PdfTasks().importRendering());
        QCOMPARE(w->Board().state().m_note_datas.size(), before + 1);
        QVERIFY(!w->isEnabled()); // the progress popup is up

        w->OptProgressWidgetCancel();
        // No waiting here: the cancel must have ended the rendering state by the time it returns.
        // Only the popup and the final page may follow later.
        QVERIFY(!w->PdfTasks().importRendering());
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 20000);
        // The import ends on the page it added, which shows.
        QTRY_COMPARE_WITH_TIMEOUT(w->Board().state().m_note_idx, before, 20000);
        QCOMPARE(w->Board().state().m_note_datas.size(), before + 1);
        w->Board().setNotes(w->Board().state().m_note_datas.mid(0, before));
        w->Board().setCurrentIndex(0);
        w->ShowNotePage();
    }

    void notesExportToPdf()
    {
        const int n = w->Board().state().m_note_datas.size();
        // The three pages of the first import are still in the list, so the export has several
        // parts to merge.
        QVERIFY(n >= 3);
        const QString name = out.filePath(QStringLiteral("all"));
        // The export must leave the view on the note it found there; its create_data is compared
        // again at the end.
        const QString keep = w->Board().state().m_curr_note.create_data;
        // The range is half open, so 0 to n takes every note. The name goes in without its suffix,
        // which is a separate argument.
        w->PageExportOperation(false, name, QStringLiteral(".pdf"), 0, n, false);
        // QTRY_VERIFY tests its condition before it waits, so this relies on the idle flag being
        // down already when PageExportOperation returns with a run under way.
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 20000);
        QVERIFY2(w->Export().state().m_bExportOk, qPrintable(w->Export().state().m_sExportError));
        QCOMPARE(pdfPageCount(name + QStringLiteral(".pdf")), n);
        // No parts are left beside the merged file, and the view is back.
        QCOMPARE(QDir(out.path()).entryList({QStringLiteral("all_*")}, QDir::Files), QStringList());
        QCOMPARE(w->Board().state().m_curr_note.create_data, keep);
        QVERIFY(w->isEnabled());

        // One page goes straight to the name.
        w->PageExportOperation(false, out.filePath(QStringLiteral("one")), QStringLiteral(".pdf"), n - 1, n,
                               false);
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 20000);
        // The range n - 1 to n holds one note, so the file has one page and its name no number.
        QCOMPARE(pdfPageCount(out.filePath(QStringLiteral("one.pdf"))), 1);
    }

    void drawnObjectsReachThePdf()
    {
        // The list and the index do not redraw the page by themselves here; ShowNotePage follows
        // so that the stroke lands on note 0.
        w->Board().setCurrentIndex(0);
        w->ShowNotePage();
        QCOMPARE(w->Board().state().m_curr_note.type, 1);
        // The stroke is a straight line from (300, 200) to (380, 260) with its middle at (340,
        // 230), the point that is looked for in the exported page.
        w->MousePressOpt(0, 300, 200);
        QTest::qWait(12);
        w->MouseMoveOpt(0, 340, 230);
        QTest::qWait(12);
        w->MouseReleaseOpt(0, 380, 260);
        const QString name = out.filePath(QStringLiteral("drawn"));
        w->PageExportOperation(false, name, QStringLiteral(".pdf"), 0, 1, false);
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 20000);
        QVERIFY2(w->Export().state().m_bExportOk, qPrintable(w->Export().state().m_sExportError));

        // Rendered back at the size of the page image it was made from.
        const QImage& shown = w->Draw().m_init_image;
        const QImage img = renderFirstPage(name + QStringLiteral(".pdf"), shown.size());
        QVERIFY(!img.isNull());
        // Starts at white and keeps the lowest grey of a box of 17 by 17 pixels, x 332 to 348 and
        // y 222 to 238, centred on (340, 230). The box allows for a small shift of the line
        // between view and export.
        int darkest = 255;
        for (int y = 222; y <= 238; ++y)
            for (int x = 332; x <= 348; ++x)
                darkest = qMin(darkest, qGray(img.pixel(x, y)));
        QVERIFY2(darkest < 128, qPrintable(QString::number(darkest)));
        // The page's background is the one the view shows.
        const QPoint corner(20, img.height() - 20);
        // The corner lies away from the stroke. A difference of under 8 grey levels passes, since
        // the page has been through a PDF and back.
        QVERIFY(qAbs(qGray(img.pixel(corner)) - qGray(shown.pixel(corner))) < 8);
    }

    void pictureNoteExportsItsPicture()
    {
        QImage red(200, 100, QImage::Format_RGB32);
        // One flat colour, so any point inside the picture can stand for the whole.
        red.fill(QColor(220, 0, 0));
        const QString picture = out.filePath(QStringLiteral("red.png"));
        QVERIFY(red.save(picture));
        w->OpenNotePage(2, QStringLiteral("red.png"), picture, false);
        // Read after the call, because the opened picture becomes the current note and its index
        // is the one to export.
        const int i = w->Board().state().m_note_idx;
        QCOMPARE(w->Board().state().m_note_datas[i].type, 2);
        const QString name = out.filePath(QStringLiteral("picture"));
        w->PageExportOperation(false, name, QStringLiteral(".pdf"), i, i + 1, false);
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 20000);
        QVERIFY2(w->Export().state().m_bExportOk, qPrintable(w->Export().state().m_sExportError));

        const QImage& shown = w->Draw().m_init_image;
        const QImage img = renderFirstPage(name + QStringLiteral(".pdf"), shown.size());
        QVERIFY(!img.isNull());
        const QColor mid = img.pixelColor(img.width() / 2, img.height() / 2);
        // Both halves are needed: a white page has red 255 and would pass the first, but its green
        // of 255 fails the second.
        QVERIFY2(mid.red() > 180 && mid.green() < 60, qPrintable(mid.name()));
        QCOMPARE(img.pixelColor(img.width() / 2, img.height() / 2),
                 shown.pixelColor(shown.width() / 2, shown.height() / 2));
    }

    void notesExportToPictures()
    {
        const int n = w->Board().state().m_note_datas.size();
        const QString name = out.filePath(QStringLiteral("pic"));
        // Takes the last three notes. The files are numbered by their place in the run, from 1, so
        // note n - 3 becomes pic_1.png.
        w->PageExportOperation(false, name, QStringLiteral(".png"), n - 3, n, false);
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 20000);
        QVERIFY(w->Export().state().m_bExportOk);
        for (int k = 1; k <= 3; ++k) {
            const QImage img(QStringLiteral("%1_%2.png").arg(name).arg(k));
            QVERIFY(!img.isNull());
        }
        // With more than one picture each name carries a number, so the bare name must stay
        // unused.
        QVERIFY(!QFile::exists(name + QStringLiteral(".png")));
    }

    void cancelledExportLeavesNothing()
    {
        const int n = w->Board().state().m_note_datas.size();
        const QString name = out.filePath(QStringLiteral("gone"));
        w->PageExportOperation(false, name, QStringLiteral(".png"), 0, n, false);
        // The cancel arrives between two notes, as the popup's cancel would.
        QTRY_VERIFY(!w->Export().state().m_ExportImages.isEmpty());
        // The flag is only a request: the run sees it when it next decides on a step, so the test
        // still has to wait for idle.
        w->View().setExportCancel(true);
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 20000);
        QTRY_VERIFY(w->isEnabled());
        QCOMPARE(QDir(out.path()).entryList({QStringLiteral("gone*")}, QDir::Files), QStringList());
        // The run must take the request down again, or it would still stand when the next export
        // starts.
        QVERIFY(!w->View().state().m_bExportCancel);
    }

    void targetInUseIsReported()
    {
        // A target that cannot be removed: a folder of that name.
        const QString name = out.filePath(QStringLiteral("busy"));
        // The inner folder keeps busy.pdf from being empty, so a plain removal of the folder fails
        // as well.
        QVERIFY(QDir().mkpath(name + QStringLiteral(".pdf/inner")));
        w->PageExportOperation(false, name, QStringLiteral(".pdf"), 0, 1, false);
        QTRY_VERIFY(w->Export().state().m_bExportIdle);
        QVERIFY(!w->Export().state().m_bExportOk);
        QCOMPARE(w->Export().state().m_sExportError, QStringLiteral("Target file \"%1.pdf\" is in use.").arg(name));
    }

    // A PDF page of minutes of drawing exports as it is: it is placed, not
    // rendered, its own file is made on a worker, and the window answers.
    void heavyPdfPageExportsWithoutARender()
    {
        const QString heavy = out.filePath(QStringLiteral("heavyexport.pdf"));
        QVERIFY(fixtures::writeFile(heavy, fixtures::nestedFormsPdf(26)));
        // The index is kept because the export range is i to i + 1, this one note.
        const int i =
            appendPdfNote(heavy, QStringLiteral("heavyexport"), QStringLiteral("20260101000000099"));
        qint64 longest = 0;
        QElapsedTimer gap;
        gap.start();
        QTimer loop;
        // restart() returns the milliseconds since the last pass and starts counting anew, so
        // `longest` ends as the longest time the GUI thread stayed away from its loop. The clock
        // starts before the export is called, so the time spent inside that call counts too.
        connect(&loop, &QTimer::timeout, this, [&] { longest = qMax(longest, gap.restart()); });
        loop.start(0);
        const QString name = out.filePath(QStringLiteral("heavyexport-out"));
        w->PageExportOperation(false, name, QStringLiteral(".pdf"), i, i + 1, false);
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 20000);
        loop.stop();
        QVERIFY2(w->Export().state().m_bExportOk, qPrintable(w->Export().state().m_sExportError));
        QCOMPARE(pdfPageCount(name + QStringLiteral(".pdf")), 1);
        // appendPdfNote left this path empty, so a file here was made by the export.
        QVERIFY(QFile::exists(w->Board().state().m_note_datas[i].page_pdf_path));
        QVERIFY2(longest < 1000, qPrintable(QString::number(longest)));
        // The added note is the last one; removing it keeps its heavy page out of the tests that
        // follow.
        w->Board().removeNote(w->Board().state().m_note_datas.size() - 1);
    }

    // A key during a picture export's page render stops it; the page is
    // rendered again, and the picture holds the page, not the white of the
    // stopped render.
    void pictureExportRendersAgainAPageInputStopped()
    {
        // A blue triangle drawn 2^13 times: a second or so.
        const QString slow = out.filePath(QStringLiteral("slowexport.pdf"));
        QVERIFY(fixtures::writeFile(slow, fixtures::nestedFormsPdf(13)));
        const int i = appendPdfNote(slow, QStringLiteral("slowexport"), QStringLiteral("20260101000000098"));
        // Set before the export starts, so that the key comes 300 ms in, while the page of about a
        // second is still being drawn.
        QTimer::singleShot(300, w.get(), [this] {
            // postEvent takes ownership of the event, which must therefore come from new. It goes
            // to the QWindow, so it passes through the window's event handling as a real key
            // would; the handle exists because an earlier test showed the window.
            QCoreApplication::postEvent(w->windowHandle(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
        });
        const QString name = out.filePath(QStringLiteral("slowexport-out"));
        w->PageExportOperation(false, name, QStringLiteral(".png"), i, i + 1, false);
        // The long limit leaves room for the stopped render and a whole second one.
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 60000);
        QVERIFY2(w->Export().state().m_bExportOk, qPrintable(w->Export().state().m_sExportError));
        // A run of one picture has no number in its name.
        const QImage img(name + QStringLiteral(".png"));
        QVERIFY(!img.isNull());
        const QColor mid = img.pixelColor(img.width() / 2, img.height() * 3 / 4);
        // The white of a stopped render has blue 255 but also red 255, so the limit on red is what
        // tells it from the blue triangle.
        QVERIFY2(mid.blue() > 150 && mid.red() < 120, qPrintable(mid.name()));
        w->Board().removeNote(w->Board().state().m_note_datas.size() - 1);
        w->Board().setCurrentIndex(0);
        w->ShowNotePage();
    }

    void pendingPdfWaitsForTheViewSize()
    {
        const int before = w->Board().state().m_note_datas.size();
        w->Form().dropPdf(QStringLiteral(VISTREL_SOURCE_DIR "/tests/pdflib/data/sizes.pdf"));
        // Kept so that the view width can be put back for the next test.
        const int viewWidth = w->ViewWidth();
        w->SetViewSize(w->width() + 1, w->ViewHeight()); // not yet laid out at the view's size
        w->StartPdfDropTimer();
        // Long enough for the drop timer to act if it were going to; the unchanged count shows
        // that the drop is held back.
        QTest::qWait(350);
        QCOMPARE(w->Board().state().m_note_datas.size(), before);
        // Now the view width equals the window's, and the held document comes in without a second
        // drop.
        w->SetViewSize(w->width(), w->ViewHeight());
        QTRY_COMPARE_WITH_TIMEOUT(w->Board().state().m_note_datas.size(), before + 3, 10000);
        QTRY_VERIFY(w->isEnabled());
        // The waiting drop must be used up, or it could be imported again.
        QVERIFY(!w->Import().dropWaiting());
        w->SetViewSize(viewWidth, w->ViewHeight());
    }

    void pendingPdfIsImportedWhenTheWindowNeverTakesTheViewSize()
    {
        const int before = w->Board().state().m_note_datas.size();
        w->Form().dropPdf(QStringLiteral(VISTREL_SOURCE_DIR "/tests/pdflib/data/sizes.pdf"));
        const int viewWidth = w->ViewWidth();
        // Unlike in the test before, the width stays one pixel off to the end, so the import can
        // only come from the wait being given up.
        w->SetViewSize(w->width() + 1, w->ViewHeight());
        w->StartPdfDropTimer();
        // The limit covers that wait as well as the import of the three pages.
        QTRY_COMPARE_WITH_TIMEOUT(w->Board().state().m_note_datas.size(), before + 3, 15000);
        QTRY_VERIFY(w->isEnabled());
        QVERIFY(!w->Import().dropWaiting());
        w->SetViewSize(viewWidth, w->ViewHeight());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestDocumentsWindow)
#include "tst_documents_window.moc"
