// The file dialog in the real main window: the bars' file button opens it,
// the open tab imports with its range, fit and placement, the export tab
// writes the notes, the project tab reaches the project commands, office
// documents come in as PDF pages, and the failures tell the user.

#include "mainwindow/Note_MainDialog.h"

#include "documents/Note_PDFLoadWidget.h"
#include "documents/Note_PageExportWidget.h"
#include "online/input/Note_InputWidget.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "documents/office/DocConverter.h"
#include "drawing/DrawingEngine.h"
#include "panels/backdrops/Backdrops.h"
#include "tests/common/ChooseFile.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/documents/OfficeFiles.h"
#include "tests/documents/PdfFiles.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/controls/Switch.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

// A three-page PDF shared by the import tests. Its pages are square and grow in width, 300 and 400
// points for the last two, so a test can tell from the sizes which pages arrived.
static const QString kSizes = QStringLiteral(VISTREL_SOURCE_DIR "/tests/pdflib/data/sizes.pdf");

// Drives one real main window through all the tests and reads the results from its board, export
// state and dialog. Qt Test runs the slots in the order they are declared, and the notes one test
// leaves on the board are there for the next: the export tab test needs three notes, which the
// import tests before it have added. Modal dialogs block the test function, so a polling timer
// answers them from inside their event loop, steered by `answer`, `rejectFiles` and `boxAnswer`.
// These must be set before the call that opens a dialog.
class TestFileDialogWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    // One folder for every source and exported file of the run. Files stay in it between tests, so
    // tests that reuse a name remove or overwrite the file first.
    QTemporaryDir out;
    officefiles::Fixtures office;
    QStringList boxes; // texts of the message boxes answered so far
    // A box's button of this kind is clicked when it has one (as a user
    // answers a question); without, the box is only closed.
    QMessageBox::StandardButton boxAnswer = QMessageBox::NoButton;
    // Export tests also read it back afterwards as the path of the file they expect.
    QString answer;    // the file the next file dialog chooses
    bool rejectFiles = false; // file dialogs are cancelled instead
    QTimer* answering = nullptr;

    FileEnvSetDlg* dlg() { return w->m_FileEnvSetDlg; }
    filedlg::Form& f() { return *dlg()->ui; }

    // File dialogs choose `answer`, message boxes are read and closed. The
    // window's own guard, which rejects every dialog, waits meanwhile.
    void answerDialogs()
    {
        // Takes every timer below the test object except our own, so it has to run after
        // makeTestWindow() has set up the guard. A timer parented to the test object later would
        // not be stopped.
        for (QTimer* t : findChildren<QTimer*>())
            if (t != answering)
                t->stop();
        // Polls every 20 ms, because nothing tells the test that a modal dialog has appeared.
        answering->start(20);
    }

    void openDialog()
    {
        // The slot returns with the dialog shown instead of waiting for it to close, so a test can
        // go on working its controls. A failed check here leaves only this helper; the calling
        // test runs on.
        w->Slot_FileEnv();
        QVERIFY(dlg()->isVisible());
    }

    // Imports the range of the file the dialog holds with the given layout.
    void load(int layoutIndex, bool invert)
    {
        // The indexes 0, 1 and 2 place the page left, centre and right. The call returns once the
        // import is started, so callers wait for the number of notes to grow.
        f().m_file_open_pagebatch_cbx->setCurrentIndex(layoutIndex);
        // The switch is clicked only when it differs from the wanted state, since a click toggles
        // it.
        if (invert != dlg()->m_switchInvert->isChecked())
            dlg()->m_switchInvert->click();
        f().m_file_open_load_btn->click();
    }

    void chooseInDialog(const QString& path)
    {
        // Set before the call, because the chooser is answered while OpenDocuments() is still
        // running. With the file dialog closed, the same call brings the document into the load
        // panel instead.
        answer = path;
        w->OpenDocuments();
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        // The editor is bound on first use, as an export of a PDF page binds it.
        if (!PdfLibraryBinding::process().editor())
            PdfLibraryBinding::process().LoadModulePdfEditor(w.get());
        // A skip in initTestCase() skips every test of the class, so none of them has to check for
        // the libraries again.
        if (!PdfLibraryBinding::process().renderer() || !PdfLibraryBinding::process().exporter() ||
            !PdfLibraryBinding::process().editor())
            QSKIP("PDF libraries not built");
        QVERIFY(out.isValid());
        answering = new QTimer(this);
        // Looks at the topmost modal widget on each tick and does nothing when there is none. The
        // order of the casts matters: file dialogs and message boxes are QDialogs too, so the
        // general branch that rejects has to come last.
        connect(answering, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* fd = qobject_cast<QFileDialog*>(modal)) {
                if (rejectFiles) {
                    fd->reject();
                    return;
                }
                // When the chooser does not hold the file yet, nothing is accepted and the next
                // tick tries again.
                if (!putIntoChooser(fd, answer)) {
                    qDebug() << "chooser holds" << fd->selectedFiles() << "not" << answer;
                    return;
                }
                // A box the chooser opens from its accept (a busy machine's
                // folder listing may lag) would wait for this timer, which
                // does not fire again inside its own slot: answer it apart.
                QTimer nested;
                connect(&nested, &QTimer::timeout, fd, [fd] {
                    for (QMessageBox* box : fd->findChildren<QMessageBox*>())
                        if (box->isVisible())
                            box->done(QMessageBox::Yes);
                });
                nested.start(50);
                // QFileDialog::accept() is protected, so it is called by name. The call is direct
                // and returns only when accept() is done, so the nested timer on the stack lives
                // for as long as it is needed.
                QMetaObject::invokeMethod(fd, "accept");
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // Kept as "title|text", so that a test can check the title with startsWith() and
                // the message with endsWith(). The text is stored before the box is answered,
                // which keeps the list in the order the boxes were shown.
                boxes << box->windowTitle() + "|" + box->text();
                if (QAbstractButton* button = box->button(boxAnswer))
                    button->click();
                else
                    box->done(QMessageBox::Yes);
            } else if (auto* other = qobject_cast<QDialog*>(modal)) {
                other->reject();
            }
        });
        answerDialogs();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Without LibreOffice the fixture paths stay empty, which is what the office test looks at
        // to skip itself.
        if (!office::findSoffice().isEmpty())
            office = officefiles::make(out.path());
    }
    // Members are destroyed in reverse order, so without this the temporary folder would be
    // removed while the window still existed.
    void cleanupTestCase() { w.reset(); }
    // Runs after each test, a failed one too, so that the next test starts with the dialog closed.
    void cleanup()
    {
        if (dlg()->isVisible())
            dlg()->slot_btn_close();
    }

    void everyBarsFileButtonOpensIt()
    {
        QVERIFY(dlg());
        QVERIFY(!dlg()->isVisible());
        const double d = w->DpiRatio();
        // The frame of 15 and the content are scaled and cut to whole pixels separately, so they
        // must not be added first. At a ratio of 1.33 the width is 1250 + 19 = 1269, while 955 *
        // 1.33 cut once would give 1270.
        QCOMPARE(dlg()->size(), QSize(int(940 * d) + int(15 * d), int(15 * d) + int(600 * d)));
        // Its buttons without text show their pictures.
        QVERIFY(!f().m_btn_close->icon().isNull());
        QVERIFY(!f().m_file_open_path_btn->icon().isNull());
        // The signals of the three bars are emitted directly, so what is tested is their
        // connection to the window, not the look or place of the buttons.
        QList<std::function<void()>> buttons = {[this] { emit w->FloatingWidgetNew->sig_file_env(); },
                                                [this] { emit w->HorizontalWidget->sig_file_env(); },
                                                [this] { emit w->HorizontalWidget2->sig_file_env(); }};
        // Each round must end with the dialog and its cover hidden, or the next one would find the
        // dialog open already and prove nothing.
        for (auto& press : buttons) {
            press();
            QVERIFY(dlg()->isVisible());
            QVERIFY(w->BgWidget3->isVisible());
            // Tabs are numbered from 1: open is 1, export 2 and project 3.
            QCOMPARE(dlg()->currentTab(), 1);
            QVERIFY(f().m_btn_open->isChecked());
            QCOMPARE(f().m_right_title_lbl->text(), w->LangText("Import", 1412));
            // Esc closes it, with its cover.
            QTest::keyClick(dlg(), Qt::Key_Escape);
            QVERIFY(!dlg()->isVisible());
            QVERIFY(!w->BgWidget3->isVisible());
        }
    }

    void tabsSwitchAndStayChecked()
    {
        openDialog();
        f().m_btn_export->click();
        QCOMPARE(dlg()->currentTab(), 2);
        QCOMPARE(f().m_right_title_lbl->text(), w->LangText("Save Note", 713));
        QVERIFY(f().m_file_export_sa->isVisible());
        QVERIFY(!f().m_file_open_sa->isVisible());
        // A press on the tab shown does nothing.
        QTest::mouseClick(f().m_btn_export, Qt::LeftButton);
        // A checkable button could be unchecked by a second press, which would leave no tab marked
        // as the current one.
        QVERIFY(f().m_btn_export->isChecked());
        f().m_btn_project->click();
        QCOMPARE(dlg()->currentTab(), 3);
        QVERIFY(f().m_file_project_sa->isVisible());
        // A recording leaves only the open tab.
        w->Recording().setKindFlags(true, w->Rec().isRecScreen, w->Rec().isRecSound);
        // Called while the project tab is showing, so the dialog has to go back to the open tab as
        // well as disable the other two.
        w->Slot_FileEnv();
        QVERIFY(!f().m_btn_export->isEnabled() && !f().m_btn_project->isEnabled());
        QCOMPARE(dlg()->currentTab(), 1);
        // Only the first flag was changed; the other two are passed back as they are. It has to be
        // cleared because later tests use the export and project tabs of the same window.
        w->Recording().setKindFlags(false, w->Rec().isRecScreen, w->Rec().isRecSound);
    }

    void dragStartsAfterFortyPixels()
    {
        openDialog();
        const QPoint start = dlg()->pos();
        const QPoint at(dlg()->width() / 2, dlg()->height() - 20); // the frame's background
        // Sends the event straight to the dialog and returns after it is handled, so the position
        // can be read at once. The global point is worked out anew for each event, since the
        // dialog may have moved.
        auto send = [this](QEvent::Type t, QPoint p, Qt::MouseButtons held) {
            QMouseEvent e(t, p, dlg()->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(dlg(), &e);
        };
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        // Exactly 40 pixels is still no drag: the dialog must not have moved.
        send(QEvent::MouseMove, at + QPoint(40, 0), Qt::LeftButton);
        QCOMPARE(dlg()->pos(), start);
        // The 41st pixel starts the drag, and the dialog catches up by the whole 41 pixels, not
        // just by the one beyond the limit.
        send(QEvent::MouseMove, at + QPoint(41, 0), Qt::LeftButton);
        QCOMPARE(dlg()->pos(), start + QPoint(41, 0));
        send(QEvent::MouseButtonRelease, at + QPoint(41, 0), Qt::NoButton);
        // The release passes the dropped position through pullInside(). The expected value comes
        // from the same function, so the check holds whether or not the dialog had to be pulled
        // back.
        QCOMPARE(dlg()->pos(), filedlg::pullInside(start + QPoint(41, 0), dlg()->size(), w->geometry().size()));
    }

    // The stored placement does not follow the order of the list: left is 1, centre 0 and right 2.
    void openTabImportsRangeWithPlacement_data()
    {
        QTest::addColumn<int>("layoutIndex");
        QTest::addColumn<int>("batch");
        QTest::newRow("left") << 0 << 1;
        QTest::newRow("centre") << 1 << 0;
        QTest::newRow("right") << 2 << 2;
    }
    void openTabImportsRangeWithPlacement()
    {
        QFETCH(int, layoutIndex);
        QFETCH(int, batch);
        openDialog();
        f().m_file_open_pagefit_cbx->setCurrentIndex(0); // the whole page
        chooseInDialog(kSizes);
        QCOMPARE(dlg()->fileName(), QString("sizes.pdf"));
        // Name and page count are known as soon as the file is chosen; only the preview needs
        // waiting for.
        QCOMPARE(dlg()->totalPage(), 3);
        // The preview renders off the GUI thread.
        QTRY_VERIFY(!dlg()->previewImage().isNull());
        QCOMPARE(dlg()->previewImage().size(), dlg()->previewSize());
        // Pages 2 to 3: the last page's list starts at 2.
        f().m_file_open_page1_cbx->setCurrentIndex(1);
        // The last page's list is rebuilt to start at the first page chosen, so a reversed range
        // cannot be picked. Page 3, which was selected before, stays selected.
        QCOMPARE(f().m_file_open_page2_cbx->itemText(0), QString("2"));
        QCOMPARE(f().m_file_open_page2_cbx->currentText(), QString("3"));
        // Taken just before the import, as the board already holds notes from earlier tests. New
        // notes are found from this index on.
        const int before = w->Board().state().m_note_datas.size();
        load(layoutIndex, false);
        QTRY_COMPARE_WITH_TIMEOUT(w->Board().state().m_note_datas.size(), before + 2, 20000);
        QTRY_VERIFY(!dlg()->isVisible());
        // The window is disabled while it imports, so it must be enabled again before the notes
        // are read.
        QTRY_VERIFY(w->isEnabled());
        for (int k = 0; k < 2; ++k) {
            const NoteInfo& n = w->Board().state().m_note_datas[before + k];
            QCOMPARE(n.type, 3);
            // The page number counts from 0 in the extracted file, not in the source: pages 2 and
            // 3 of sizes.pdf are stored as 0 and 1.
            QCOMPARE(n.page, k);
            QCOMPARE(n.page_batch, batch);
            QCOMPARE(n.page_option, 0);
            QCOMPARE(n.width, n.height); // square pages
        }
        // Pages 2 and 3 of the file: 300 and 400 points wide.
        QCOMPARE(qRound(3.0 * w->Board().state().m_note_datas[before + 1].width / w->Board().state().m_note_datas[before].width), 4);
        // The first imported page becomes the current one, not the last.
        QCOMPARE(w->Board().state().m_note_idx, before);
        // The page shows where it was placed: square pages in a wider view.
        const QRect page = w->View().state().m_page_rect;
        const int W = w->Draw().m_init_image.width();
        // If the page filled the width, all three placements would give x = 0 and the next check
        // could not tell them apart.
        QVERIFY2(page.width() < W, "the page should not fill the width");
        // With a view 1920 wide and a page of 1080, left gives 0, right 1920 - 1080 = 840 and
        // centre 960 - 540 = 420. The centre halves both widths before subtracting, so odd widths
        // round the same way as in the window.
        const int expectedX = batch == 1 ? 0 : batch == 2 ? W - page.width() : W / 2 - page.width() / 2;
        QCOMPARE(page.x(), expectedX);
        // The open page is back in its reset state.
        QCOMPARE(dlg()->fileName(), QString());
    }

    void invertAndWholeDocument()
    {
        openDialog();
        chooseInDialog(kSizes);
        QTRY_VERIFY(!dlg()->previewImage().isNull());
        // A copy of the picture before inversion, to compare with after one click and after two.
        const QImage shown = dlg()->previewImage();
        dlg()->m_switchInvert->click();
        QCOMPARE(f().m_file_open_lbl5_sub1->text(), w->LangText("Import", 1418));
        // The complement flips the alpha bits too, so they are set again: white 0xffffffff becomes
        // 0x00000000 and then opaque black 0xff000000.
        QCOMPARE(dlg()->previewImage().pixel(5, 5), ~shown.pixel(5, 5) | 0xff000000);
        dlg()->m_switchInvert->click();
        QCOMPARE(dlg()->previewImage(), shown);
        const int before = w->Board().state().m_note_datas.size();
        // The switch is off again at this point, so load() turns it on. The page range was left
        // untouched, so all three pages are imported.
        load(1, true);
        QTRY_COMPARE_WITH_TIMEOUT(w->Board().state().m_note_datas.size(), before + 3, 20000);
        QTRY_VERIFY(w->isEnabled());
        QCOMPARE(w->Board().state().m_note_datas[before].isInvert, 1);
        // All pages: the whole file was copied under a free name.
        QVERIFY(w->Board().state().m_note_datas[before].path.endsWith("_1.pdf") || w->Board().state().m_note_datas[before].path.contains("sizes_"));
    }

    void cancelStopsTheDialogsImport()
    {
        openDialog();
        chooseInDialog(kSizes);
        const int before = w->Board().state().m_note_datas.size();
        bool cancelled = false;
        // Cancels at the first finished signal, when the import is under way. The flag keeps later
        // signals from cancelling again and tells the test that the moment has come.
        auto c = connect(w.get(), &Note_MainDialog::Signal_FileAddDocumentFinished, this, [&] {
            if (!cancelled) {
                cancelled = true;
                w->OptProgressWidgetCancel();
            }
        });
        load(1, false);
        QTRY_VERIFY_WITH_TIMEOUT(cancelled, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 20000);
        QTRY_VERIFY(!dlg()->isLoading());
        // Gives a page that was already on its way time to arrive, so that the count below is the
        // final one.
        QTest::qWait(100);
        // The lambda holds a reference to a local variable, so the connection must not outlive
        // this function.
        disconnect(c);
        // At least one page was in before the cancel, and 3 would mean that the whole document
        // came through regardless.
        const int added = w->Board().state().m_note_datas.size() - before;
        QVERIFY2(added >= 1 && added <= 2, qPrintable(QString::number(added)));
    }

    void importFailuresTellAndAddNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("first"); // page range asked for, of 2 pages
        // Starting at page 1 asks for both pages, so the file is copied whole, and the copy fails
        // because the source does not exist.
        QTest::newRow("copy fails") << out.filePath("missing.pdf") << 1;
        // Starting at page 2 asks for a part of the file, so the page has to be extracted, which
        // the broken content does not allow.
        QTest::newRow("extraction fails") << out.filePath("broken.pdf") << 2;
        // The whole file is copied, which works for any content, and the failure comes only when
        // the copy is opened.
        QTest::newRow("open fails") << out.filePath("broken.pdf") << 1;
    }
    void importFailuresTellAndAddNothing()
    {
        QFETCH(QString, source);
        QFETCH(int, first);
        officefiles::write(out.filePath("broken.pdf"), "%PDF-1.4\nnot really\n");
        openDialog();
        // Handed to the dialog directly with a made-up count of 2 pages. Through the chooser the
        // broken file would be refused before an import could start.
        dlg()->setFilePath(source, w->Settings().paths().m_temp_folder, 2);
        f().m_file_open_page1_cbx->setCurrentIndex(first - 1);
        const int before = w->Board().state().m_note_datas.size();
        boxes.clear();
        load(1, false);
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.isEmpty(), 20000);
        QVERIFY2(boxes.first().endsWith(w->LangText("Messages", 116)), qPrintable(boxes.first()));
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 20000);
        // The dialog has to leave its loading state after a failure too, or no further import
        // could be made from it.
        QTRY_VERIFY(!dlg()->isLoading());
        QCOMPARE(w->Board().state().m_note_datas.size(), before);
    }

    // A PDF that gives no page, chosen or dropped, imports nothing and says
    // why: no pages, damaged or not a PDF, protected by a password.
    void refusedPdfIsTold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("dropped");
        // The number of the text in "Messages" that the box must contain: 242 for a damaged file,
        // 240 for no pages and 171 for a password.
        QTest::addColumn<int>("reason");
        const QByteArray noPages = "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                                   "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
                                   "trailer << /Root 1 0 R >>\n%%EOF\n";
        // There is a page object, but the trailer names no root, so no page can be reached from
        // it.
        const QByteArray noRoot = "%PDF-1.4\n1 0 obj << /Type /Page /MediaBox [0 0 100 100] >> endobj\n"
                                  "trailer << /Size 2 >>\n%%EOF\n";
        QTest::newRow("empty, chosen") << QByteArray() << false << false << 242;
        QTest::newRow("unreadable, chosen") << QByteArray("%PDF-1.4\nnot really\n") << false << false << 242;
        QTest::newRow("empty, dropped") << QByteArray() << false << true << 242;
        QTest::newRow("no document root") << noRoot << false << false << 242;
        QTest::newRow("no pages, chosen") << noPages << false << false << 240;
        QTest::newRow("no pages, dropped") << noPages << false << true << 240;
        // The bytes are not used in the password rows; the test encrypts sizes.pdf for them.
        QTest::newRow("password, chosen") << QByteArray() << true << false << 171;
        QTest::newRow("password, dropped") << QByteArray() << true << true << 171;
    }
    void refusedPdfIsTold()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, password);
        QFETCH(bool, dropped);
        QFETCH(int, reason);
        const QString pdf = out.filePath("refused.pdf");
        // All rows use the same file name, so the file of the previous row is removed first.
        QFile::remove(pdf);
        if (password) {
            const int rc = QProcess::execute(QStringLiteral("/usr/bin/qpdf"),
                                             {"--encrypt", "secret", "owner", "256", "--", kSizes, pdf});
            // QProcess::execute() gives a negative value when the program could not be started or
            // crashed. A failure reported by qpdf itself is a positive exit code and fails the
            // test on the next check.
            if (rc < 0)
                QSKIP("qpdf is not installed");
            QCOMPARE(rc, 0);
        } else {
            officefiles::write(pdf, bytes);
        }
        const int before = w->Board().state().m_note_datas.size();
        boxes.clear();
        // Both ways in are tried: a dropped file goes straight to the loader, a chosen one passes
        // through the file chooser.
        if (dropped)
            w->DirectLoadExternalPDF(pdf);
        else
            chooseInDialog(pdf);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 20000);
        // Every string contains an empty one, so a missing language text would make the next check
        // pass without proving anything.
        QVERIFY(!w->LangText("Messages", reason).isEmpty());
        QVERIFY2(boxes.first().contains(w->LangText("Messages", reason)), qPrintable(boxes.first()));
        // A protected file is not called broken.
        QVERIFY2(boxes.first().contains(w->LangText("Messages", 116)) == (reason != 171 && reason != 240), qPrintable(boxes.first()));
        QCOMPARE(w->Board().state().m_note_datas.size(), before);
    }

    // A file whose page tree claims 2^31-1 pages imports the one page it has.
    void pageCountClaimIsNotBelieved()
    {
        const QString pdf = out.filePath("claims.pdf");
        // QFile::copy() does not overwrite, so a leftover file would make the copy below fail.
        QFile::remove(pdf);
        QVERIFY(QFile::copy(QStringLiteral(VISTREL_SOURCE_DIR
                                           "/fuzz/regressions/pdfrenderer/claims-2147483647-pages.pdf"),
                            pdf));
        const int before = w->Board().state().m_note_datas.size();
        boxes.clear();
        w->DirectLoadExternalPDF(pdf);
        QTRY_COMPARE_WITH_TIMEOUT(w->Board().state().m_note_datas.size(), before + 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 20000);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join("; ")));
        QCOMPARE(w->Board().state().m_note_datas.last().page, 0);
        QVERIFY(w->Board().state().m_note_datas.last().width > 0);
        // Takes the added note off again and shows the first page, so that later tests find the
        // board as it was.
        w->Board().setNotes(w->Board().state().m_note_datas.mid(0, before));
        w->Board().setCurrentIndex(0);
        w->ShowNotePage();
    }

    // The pages of a damaged file show, but the editor cannot copy them out:
    // after the import the user is told which, and offered a repair. A yes
    // repairs the work copy and its pages export; a no leaves it, and the
    // export names the page it cannot take.
    void damagedPdfIsToldAndRepaired_data()
    {
        QTest::addColumn<bool>("repair");
        QTest::newRow("repaired") << true;
        QTest::newRow("left as it is") << false;
    }
    void damagedPdfIsToldAndRepaired()
    {
        QFETCH(bool, repair);
        QFile source(QStringLiteral(VISTREL_SOURCE_DIR "/tests/pdflib/data/shared-mime-info-spec.pdf"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The change runs from the last "startxref" to the end of the file. Each byte is replaced
        // in place, so the length and everything before that point, the page objects included,
        // stay as they were. If the word is not found, the index is -1 and the loop does not run.
        QByteArray bytes = source.readAll();
        // The cross-reference table and trailer garbled.
        for (int i = bytes.lastIndexOf("startxref"); i >= 0 && i < bytes.size(); ++i)
            bytes[i] = char(bytes[i] ^ 0x33);
        const QString pdf = out.filePath(repair ? "damaged-yes.pdf" : "damaged-no.pdf");
        officefiles::write(pdf, bytes);
        const int before = w->Board().state().m_note_datas.size();
        boxes.clear();
        // Chosen before loading, because the question is asked by itself once the import is done.
        boxAnswer = repair ? QMessageBox::Yes : QMessageBox::No;
        w->DirectLoadExternalPDF(pdf);
        QTRY_COMPARE_WITH_TIMEOUT(w->Board().state().m_note_datas.size(), before + 17, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.isEmpty(), 60000);
        // The message names the work copy that the notes point to, not the file that was dropped.
        const QString copy = QFileInfo(w->Board().state().m_note_datas[before].path).fileName();
        // Message 245 has two places to fill, and only the first is known here. The text is cut
        // before "%2" and the copy's name put in for "%1": "a %1 b %2 c" becomes "a name b ",
        // which the box must start with.
        const QString told = "PDF|" + w->LangText("Messages", 245).section("%2", 0, 0).arg(copy);
        QVERIFY2(boxes.first().startsWith(told), qPrintable(boxes.first()));
        QVERIFY2(boxes.first().endsWith(w->LangText("Messages", 246)), qPrintable(boxes.first()));
        if (repair) {
            // A yes is followed by a second box that reports the repair.
            QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 2, 60000);
            QCOMPARE(boxes[1], "PDF|" + w->LangText("Messages", 248));
            // Every page gets its one-page PDF from the repaired file.
            QTRY_VERIFY_WITH_TIMEOUT(std::all_of(w->Board().state().m_note_datas.begin() + before, w->Board().state().m_note_datas.end(),
                                                 [](const NoteInfo& n) { return !n.page_pdf_path.isEmpty(); }),
                                     60000);
        }
        boxes.clear();
        // Back to plain closing, so that the boxes of the export and of later tests are not
        // answered with this choice.
        boxAnswer = QMessageBox::NoButton;
        const QString name = out.filePath(repair ? "repaired-export" : "damaged-export");
        // The end of the range is exclusive: before to before + 17 are exactly the 17 imported
        // pages.
        w->PageExportOperation(false, name, QStringLiteral(".pdf"), before, before + 17, false);
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 60000);
        if (repair) {
            QVERIFY2(w->Export().state().m_bExportOk, qPrintable(w->Export().state().m_sExportError));
            QCOMPARE(pdfPageCount(name + ".pdf"), 17);
        } else {
            QVERIFY(!w->Export().state().m_bExportOk);
            // The first page of the file that cannot be copied out, by its number in the board.
            int first = before;
            while (first < before + 17 && !w->Board().state().m_note_datas[first].page_pdf_path.isEmpty())
                ++first;
            // Indexes count from 0 and the message from 1: if the note at index 9 is the first
            // without its own PDF, the text says 10.
            QCOMPARE(w->Export().state().m_sExportError, w->LangText("Messages", 249).arg(first + 1));
            QVERIFY(!QFile::exists(name + ".pdf"));
        }
        w->Board().setNotes(w->Board().state().m_note_datas.mid(0, before));
        w->Board().setCurrentIndex(0);
        w->ShowNotePage();
    }

    void exportTabWritesTheNotes()
    {
        openDialog();
        f().m_btn_export->click();
        QVERIFY(f().m_file_export_radio_total->isChecked());
        QVERIFY(!f().m_file_export_page1_cbx->isEnabled());
        const int n = w->Board().state().m_note_datas.size();
        // The list starts at the first page chosen, which is page 1 here, so it has one entry for
        // each note.
        QCOMPARE(f().m_file_export_page2_cbx->count(), n);
        QSignalSpy sent(dlg(), &FileEnvSetDlg::Signal_ExportOperation);
        answer = out.filePath("fromdialog.pdf");
        f().m_file_export_pdf_btn->click();
        // The export is also idle before it starts, so the dialog having closed is waited for as
        // well.
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle && !dlg()->isVisible(), 60000);
        QCOMPARE(sent.count(), 1);
        // The arguments are format, scope, start and end. Compared with the second export below, 0
        // stands for PDF and 1 for pictures, then 1 for all notes and 2 for a range. For all
        // notes, start and end stay 0.
        QCOMPARE(sent[0], (QVariantList{0, 1, 0, 0}));
        QVERIFY2(w->Export().state().m_bExportOk, qPrintable(w->Export().state().m_sExportError));
        QCOMPARE(pdfPageCount(answer), n);

        // A range of pictures: notes 2 to 3.
        openDialog();
        f().m_btn_export->click();
        f().m_file_export_radio_range->click();
        QVERIFY(f().m_file_export_page1_cbx->isEnabled());
        // The last page is set first, while its list still starts at 1 and index 2 means page 3.
        // Had the first page been set to 2 before, index 2 would mean page 4.
        f().m_file_export_page2_cbx->setCurrentIndex(2);
        f().m_file_export_page1_cbx->setCurrentIndex(1);
        QCOMPARE(f().m_file_export_page2_cbx->itemText(0), QString("2"));
        answer = out.filePath("range.png");
        f().m_file_export_image_btn->click();
        // The pictures are put in place once all are written, which a busy
        // machine does late: idle alone can be the moment before the export.
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle && !dlg()->isVisible() && QFile::exists(out.filePath("range_2.png")),
                                 60000);
        QCOMPARE(sent.count(), 2);
        // The range is sent with a start counted from 0 and an exclusive end: notes 2 to 3 become
        // 1 and 3.
        QCOMPARE(sent[1], (QVariantList{1, 2, 1, 3}));
        // Pictures are numbered from 1 within the export, not by their place on the board, so
        // notes 2 and 3 give range_1 and range_2.
        QVERIFY(!QImage(out.filePath("range_1.png")).isNull());
        QVERIFY(!QImage(out.filePath("range_2.png")).isNull());
        QVERIFY(!QFile::exists(out.filePath("range_3.png")));
    }

    void officeDocumentsBecomePages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("inDialog");
        QTest::newRow("docx in the dialog") << "docx" << 2 << true;
        // Without the file dialog open, the converted document lands in the load panel, the second
        // way in that this test covers.
        QTest::newRow("pptx in the panel") << "pptx" << 2 << false;
        QTest::newRow("xlsx in the dialog") << "xlsx" << 1 << true;
    }
    void officeDocumentsBecomePages()
    {
        QFETCH(QString, kind);
        QFETCH(int, pages);
        QFETCH(bool, inDialog);
        if (office.docx.isEmpty())
            QSKIP("LibreOffice is not installed");
        const QString source = kind == "docx" ? office.docx : kind == "pptx" ? office.pptx : office.xlsx;
        if (inDialog)
            openDialog();
        boxes.clear();
        chooseInDialog(source);
        const QString pdfName = QFileInfo(source).completeBaseName();
        if (inDialog) {
            // The dialog takes the name of the PDF once the conversion is done, so the name is
            // what to wait for. Starting the office program can be slow, hence the five minutes.
            QTRY_VERIFY_WITH_TIMEOUT(dlg()->fileName().startsWith(pdfName), 300000);
            QCOMPARE(dlg()->totalPage(), pages);
        } else {
            // In the panel the sign is the render button, which is enabled when there is something
            // to import.
            QTRY_VERIFY_WITH_TIMEOUT(w->PDFLoadWidget->renderButton()->isEnabled(), 300000);
        }
        QVERIFY(boxes.isEmpty());
        QTRY_VERIFY(w->isEnabled());
        // Counted only now, because the conversion itself adds no notes; they come with the import
        // below.
        const int before = w->Board().state().m_note_datas.size();
        if (inDialog)
            load(1, false);
        else
            w->PDFLoadWidget->BtnWidgetRendering();
        QTRY_COMPARE_WITH_TIMEOUT(w->Board().state().m_note_datas.size(), before + pages, 30000);
        QTRY_VERIFY(w->isEnabled());
        QCOMPARE(w->Board().state().m_note_datas[before].type, 3);
        QVERIFY(w->Board().state().m_note_datas[before].width > 0);
        // The PDF lies beside its source.
        QVERIFY(QFile::exists(QFileInfo(source).absolutePath() + "/" + pdfName + ".pdf"));
    }

    void missingOfficeProgramIsSaid()
    {
        const QString docx = out.filePath("plain.docx");
        officefiles::write(docx, "PK not really");
        DocConverter& c = *w->Conversion().converter();
        // The converter belongs to the window shared by all tests, so its program is remembered
        // here and put back at the end.
        const QString program = c.converter().program();
        c.converter().setProgram(QString());
        openDialog();
        boxes.clear();
        chooseInDialog(docx);
        // Two boxes appear on the way, and the failure is the last of them.
        QTRY_VERIFY_WITH_TIMEOUT(boxes.size() == 2, 20000);
        QVERIFY2(boxes.last().endsWith(w->LangText("Messages", 118)), qPrintable(boxes.join("; ")));
        // The title names the kind of document, here a .docx.
        QVERIFY(boxes.last().startsWith("Word|"));
        QTRY_VERIFY(w->isEnabled());
        // After the failure the dialog must not hold a file that could then be loaded.
        QCOMPARE(dlg()->fileName(), QString());
        c.converter().setProgram(program);
    }

    void formatRowChoosesWhatIsWritten()
    {
        Note_PageExportWidget* panel = w->PageExportWidget;
        Note_InputWidget* popup = w->InputWidget;
        const int n = w->Board().state().m_note_datas.size();
        panel->setPageInfo(out.path(), n, 0);
        panel->BtnFileName(); // the format row
        QVERIFY(popup->isVisible());
        QVERIFY(w->BgWidget2->isVisible());
        QCOMPARE(popup->layoutType(), 2);
        popup->radioPdf()->click();
        // The name is typed without a suffix; the chosen format adds it, which gives chosen.pdf
        // below.
        popup->lineEdit_Data->setText("chosen");
        // The click goes to the popup at the place of the label, not to the label. The label's
        // geometry is in its parent's coordinates, so its centre can be used as it is.
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->label_Ok->geometry().center());
        QVERIFY(!popup->isVisible());
        QVERIFY(!w->BgWidget2->isVisible());
        QCOMPARE(panel->format(), QString(".pdf"));
        QCOMPARE(panel->fileName(), QString("chosen"));
        panel->BtnWidgetRendering();
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 60000);
        QVERIFY2(w->Export().state().m_bExportOk, qPrintable(w->Export().state().m_sExportError));
        QCOMPARE(pdfPageCount(out.filePath("chosen.pdf")), n);
    }

    void invertedPageExportsItsInk()
    {
        // A board page shown inverted, with white ink on it.
        w->Board().setCurrentIndex(0);
        w->ShowNotePage();
        // Note 0 has to be a plain board page, as PDF notes have type 3.
        QCOMPARE(w->Board().state().m_curr_note.type, 1);
        w->Board().setCurrentInverted(true);
        w->ClickColorBtn(QColor(255, 255, 255));
        // A straight stroke from (300, 200) through (340, 230) to (380, 260). Its middle point is
        // where the exported page is examined.
        w->MousePressOpt(0, 300, 200);
        QTest::qWait(12);
        w->MouseMoveOpt(0, 340, 230);
        QTest::qWait(12);
        w->MouseReleaseOpt(0, 380, 260);
        const QString name = out.filePath("inverted");
        w->PageExportOperation(false, name, ".pdf", 0, 1, false);
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 30000);
        QVERIFY2(w->Export().state().m_bExportOk, qPrintable(w->Export().state().m_sExportError));
        QCOMPARE(pdfPageCount(name + ".pdf"), 1);
        // Rendered at the size of the board's own picture, so the coordinates of the stroke are
        // also those of the pixels.
        const QImage img = renderFirstPage(name + ".pdf", w->Draw().m_init_image.size());
        QVERIFY(!img.isNull());
        // Starts at white and keeps the lowest grey of the 17 by 17 pixels around (340, 230).
        // Several pixels are read so that a small shift in rendering does no harm. White ink on an
        // inverted page must come out dark, since it would be lost on white paper.
        int darkest = 255;
        for (int y = 222; y <= 238; ++y)
            for (int x = 332; x <= 348; ++x)
                darkest = qMin(darkest, qGray(img.pixel(x, y)));
        QVERIFY2(darkest < 128, qPrintable(QString::number(darkest)));
        // The page and the pen go back to normal, because later tests export this page and use the
        // same window.
        w->Board().setCurrentInverted(false);
        w->ClickColorBtn(QColor(0, 0, 0));
    }

    void failedOrCancelledExportKeepsTheUsersFile()
    {
        const QString keep = out.filePath("keep.pdf");
        officefiles::write(keep, "the user's own file");
        // A PDF note whose page cannot be had fails the export.
        NoteInfo lost = w->Board().state().m_note_datas.last();
        // The copied note is turned into a PDF page whose file does not exist. Its ready-made
        // one-page PDF is cleared as well, or the export could use that and succeed.
        lost.type = 3;
        lost.path = out.filePath("gone-away.pdf");
        lost.page_pdf_path.clear();
        lost.create_data = "29991231235959999";
        w->Board().appendNote(lost);
        const int n = w->Board().state().m_note_datas.size();
        // The range covers the last good note and then the lost one, so the export fails after it
        // has already dealt with a page.
        w->PageExportOperation(false, out.filePath("keep"), ".pdf", n - 2, n, false);
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 30000);
        QVERIFY(!w->Export().state().m_bExportOk);
        QVERIFY(w->Export().state().m_sExportError.startsWith("Fail to new/load pdf for NoteIndex"));
        QFile f1(keep);
        QVERIFY(f1.open(QIODevice::ReadOnly));
        QCOMPARE(f1.readAll(), QByteArray("the user's own file"));
        // Removes the lost note, or every later export of the whole board would fail on it.
        w->Board().removeNote(w->Board().state().m_note_datas.size() - 1);

        // A cancelled picture export leaves the user's picture alone.
        const QString pic = out.filePath("keep_1.png");
        officefiles::write(pic, "the user's picture");
        w->PageExportOperation(false, out.filePath("keep"), ".png", 0, qMin(3, w->Board().state().m_note_datas.size()), false);
        // Waits until pictures are in the making, so that the cancel meets a running export and
        // not one that has yet to begin.
        QTRY_VERIFY(!w->Export().state().m_ExportImages.isEmpty());
        w->View().setExportCancel(true);
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 30000);
        QFile f2(pic);
        QVERIFY(f2.open(QIODevice::ReadOnly));
        QCOMPARE(f2.readAll(), QByteArray("the user's picture"));
        // No staged file is left behind, and a finished export does replace.
        const QStringList hidden = QDir(out.path()).entryList({".keep*"}, QDir::Files | QDir::Hidden);
        // Staged files have names starting with a dot, which is why the listing asks for hidden
        // files.
        QCOMPARE(hidden, QStringList());
        w->PageExportOperation(false, out.filePath("keep"), ".pdf", 0, 1, false);
        QTRY_VERIFY_WITH_TIMEOUT(w->Export().state().m_bExportIdle, 30000);
        QVERIFY(w->Export().state().m_bExportOk);
        QCOMPARE(pdfPageCount(keep), 1);
    }

    void exportRangeMustLieInTheNotes_data()
    {
        QTest::addColumn<int>("start");
        // Exclusive, so a range needs start < end: 1 to 1 holds no note at all.
        QTest::addColumn<int>("end");
        QTest::newRow("empty") << 1 << 1;
        QTest::newRow("reversed") << 2 << 1;
        QTest::newRow("before the first") << -1 << 1;
        // Far more notes than the tests before this one put on the board.
        QTest::newRow("past the last") << 0 << 10000;
    }
    void exportRangeMustLieInTheNotes()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        const QString name = out.filePath("outside");
        boxes.clear();
        w->PageExportOperation(false, name, ".pdf", start, end, false);
        // Checked without waiting: a refused range must not start an export at all.
        QVERIFY(w->Export().state().m_bExportIdle);
        QVERIFY(!QFile::exists(name + ".pdf"));
        QTRY_COMPARE(boxes.size(), 1);
        QVERIFY(boxes.first().endsWith(w->LangText("Messages", 153)));
    }

    // The file dialog of an empty project asks for the pages -1 to 0: the
    // range is refused before a file name is asked for.
    void impossibleRangeAsksForNoName()
    {
        boxes.clear();
        answer = out.filePath("never");
        int dialogs = 0;
        // Ticks every 5 ms against the 20 ms of the answering timer, so a chooser would be counted
        // before it is answered and gone.
        QTimer spy;
        connect(&spy, &QTimer::timeout, this, [&] {
            if (qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                ++dialogs;
        });
        spy.start(5);
        // The same arguments as the dialog's export signal: pictures, a range, from -1 to 0.
        w->ExportOperation(1, 2, -1, 0);
        QTRY_COMPARE(boxes.size(), 1);
        QVERIFY(boxes.first().endsWith(w->LangText("Messages", 153)));
        QCOMPARE(dialogs, 0);
        QVERIFY(!QFile::exists(answer + ".png"));
    }

    void projectTabReachesTheCommands()
    {
        openDialog();
        f().m_btn_project->click();
        QSignalSpy opened(dlg(), &FileEnvSetDlg::Signal_OpenFile);
        QSignalSpy savedAs(dlg(), &FileEnvSetDlg::Signal_SaveAsFile);
        QSignalSpy created(dlg(), &FileEnvSetDlg::Signal_NewLecture);
        // Open with the chooser cancelled: the dialog stays.
        w->Board().markSaved();
        // Set only around the click, since the chooser opens and is cancelled within it. Left on,
        // it would cancel the save below as well.
        rejectFiles = true;
        f().m_file_project_open_btn->click();
        rejectFiles = false;
        // The command was sent once, and the dialog closes only when the command is carried out,
        // so after a cancelled chooser it is still there.
        QCOMPARE(opened.count(), 1);
        QVERIFY(dlg()->isVisible());
        // Save as goes ahead, and the dialog closes.
        answer = out.filePath("project");
        f().m_file_project_save_as_btn->click();
        QCOMPARE(savedAs.count(), 1);
        QTRY_VERIFY(!dlg()->isVisible());
        QVERIFY(!w->BgWidget3->isVisible());
        // Saving runs on its own thread and disables the window. Both must be over before the new
        // project is made, or it would start in the middle of the save.
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadRecordSave.isRunning() && w->isEnabled(), 60000);
        // A new project, likewise.
        w->Board().markSaved();
        openDialog();
        f().m_btn_project->click();
        f().m_file_project_new_btn->click();
        QCOMPARE(created.count(), 1);
        QTRY_VERIFY(!dlg()->isVisible());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below for its slots and signals to link.
VISTREL_WINDOW_TEST_MAIN(TestFileDialogWindow)
#include "tst_file_dialog_window.moc"
