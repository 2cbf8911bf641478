// The import panel's worker and handshake, and the export panel's requests.

#include "core/language/LanguageTexts.h"
#include "documents/Note_PDFLoadWidget.h"
#include "documents/Note_PageExportWidget.h"
#include "documents/PdfLibraryBinding.h"
#include "tests/documents/PdfFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// One announcement of the import panel: the PDF to take the page from, the page counted from 0
// within that PDF, and whether it ends the import.
struct Announced {
    QString file;
    int page;
    bool last;
};

} // namespace

// Drives both panels through their public calls and checks the signals they send. Each test has
// its own panels, while the PDF renderer is loaded once for the process in initTestCase(). The
// import tests go through runImport(), where every announced page gets an answer:
// AddDocumentFinished() to go on or CancelLoad() to stop.
class TestDocumentPanels : public QObject
{
    Q_OBJECT

    QString source = QStringLiteral(VISTREL_SOURCE_DIR "/tests/pdflib/data/sizes.pdf");

    // Runs an import; `onPage` answers each announcement.
    QVector<Announced> runImport(Note_PDFLoadWidget& panel, const std::function<void(int)>& onPage,
                                 bool* finishedEarly)
    {
        QVector<Announced> got;
        // Both spies exist before the import starts, so a signal sent straight away is still
        // counted.
        QSignalSpy closed(&panel, &Note_PDFLoadWidget::Signal_ProgressWidgetClose);
        QSignalSpy early(&panel, &Note_PDFLoadWidget::Signal_AddFinished);
        auto c = connect(&panel, &Note_PDFLoadWidget::Signal_AddDocuments, this,
                         [&](QString f, int page, bool last, int, bool) {
                             got.append({f, page, last});
                             // The announcement is stored first, so the callback receives a count
                             // from 1: 1 for the first page, 2 for the second.
                             onPage(got.size());
                         });
        panel.BtnWidgetRendering();
        // On failure QTRY_COMPARE executes a bare return, which does not compile in a function
        // that returns a value, hence the void lambda around it. A timeout leaves only the lambda:
        // the test is marked failed, but the lines below still run.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000); }();
        // The slot refers to locals of this call, so the connection must not outlive it.
        disconnect(c);
        *finishedEarly = early.count() > 0;
        return got;
    }

private slots:
    void initTestCase()
    {
        // Messages go to a handler that does nothing, since nobody is there to close a box during
        // a test run.
        PdfLibraryBinding::process().setMessageBox([](QWidget*, const QString&) {});
        // A skip here skips every test of the class, including those that only use the export
        // panel.
        if (!PdfLibraryBinding::process().LoadModulePdfRenderer(nullptr))
            QSKIP("PDF renderer not built");
        PdfLibraryBinding::process().renderer()->TPR_InitLibrary();
    }

    void rangeIsExtractedAndAnnouncedInOrder()
    {
        QTemporaryDir out;
        Note_PDFLoadWidget panel;
        panel.resize(300, 600);
        panel.InitWidget(1.0, LanguageTexts(), QStringLiteral("Sans"), 13, 1920, 1080);
        QVERIFY(!panel.renderButton()->isEnabled());
        QSignalSpy preview(&panel, &Note_PDFLoadWidget::Signal_MakePDFPreviewImage);
        panel.setFilePath(source, out.path() + QStringLiteral("/"), 3);
        QVERIFY(panel.renderButton()->isEnabled());
        panel.PageSelectClosed(2, 3);
        // The spy was set up before setFilePath(), so the two previews cover that call as well as
        // the new range.
        QCOMPARE(preview.count(), 2);
        QCOMPARE(preview.last().at(0).toInt(), 1); // first page of the range, 0-based
        // The first free name is taken.
        QFile taken(out.filePath(QStringLiteral("sizes_1.pdf")));
        // An empty file is enough to occupy the name; the import is then expected to use
        // sizes_2.pdf.
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();

        bool early = false;
        const QVector<Announced> got = runImport(
            panel, [&](int) { panel.AddDocumentFinished(); }, &early);
        QVERIFY(!early);
        QCOMPARE(got.size(), 2);
        // Page numbers refer to the extracted file, not the source: source pages 2 and 3 come back
        // as pages 0 and 1 of a two-page PDF.
        QCOMPARE(got[0].page, 0);
        QCOMPARE(got[1].page, 1);
        QVERIFY(!got[0].last && got[1].last);
        QCOMPARE(got[0].file, out.filePath(QStringLiteral("sizes_2.pdf")));
        QCOMPARE(pdfPageCount(got[0].file), 2);
        // Once the import is over, the button is disabled again, as it was before a file was set.
        QVERIFY(!panel.renderButton()->isEnabled());
    }

    void wholeDocumentIsCopied()
    {
        QTemporaryDir out;
        Note_PDFLoadWidget panel;
        panel.InitWidget(1.0, LanguageTexts(), QStringLiteral("Sans"), 13, 800, 600);
        panel.setFilePath(source, out.filePath(QStringLiteral("work")), 3); // made on the way
        bool early = false;
        const QVector<Announced> got = runImport(
            panel, [&](int) { panel.AddDocumentFinished(); }, &early);
        QCOMPARE(got.size(), 3);
        QVERIFY(got[2].last);
        QCOMPARE(pdfPageCount(got[0].file), 3);
        // The same byte count as the source is expected, since a whole document is copied and not
        // written anew.
        QCOMPARE(QFile(got[0].file).size(), QFile(source).size());
    }

    void cancelStopsBeforeTheNextPage()
    {
        QTemporaryDir out;
        Note_PDFLoadWidget panel;
        panel.InitWidget(1.0, LanguageTexts(), QStringLiteral("Sans"), 13, 800, 600);
        panel.setFilePath(source, out.path(), 3);
        bool early = false;
        // The second page is announced, then the user cancels before it is added.
        const QVector<Announced> got = runImport(
            panel,
            [&](int n) {
                // Page one is confirmed and page two is answered with the cancel. With three pages
                // chosen, a total of two announcements shows that the third never came.
                if (n == 2)
                    panel.CancelLoad();
                else
                    panel.AddDocumentFinished();
            },
            &early);
        QCOMPARE(got.size(), 2);
        // Signal_AddFinished marks the cancelled import; the completed one in
        // rangeIsExtractedAndAnnouncedInOrder() must not send it.
        QVERIFY(early);
    }

    void exportPanelRequests()
    {
        QTemporaryDir out;
        Note_PageExportWidget panel;
        panel.InitWidget(1.0, QStringList(), QStringLiteral("Sans"), 13);
        QSignalSpy req(&panel, &Note_PageExportWidget::Signal_PageExportOperation);
        const QString folder = out.path(); // no separator at the end

        panel.setPageInfo(folder, 12, 2);
        QCOMPARE(panel.selectType(), 1);
        panel.BtnWidgetRendering();
        QCOMPARE(req.count(), 1);
        // The request holds a range counted from 0 whose end is exclusive. Page index 2 alone is
        // sent as 2 to 3; pages 3 to 5, chosen further down, are sent as 2 to 5.
        QCOMPARE(req.last().at(3).toInt(), 2);
        QCOMPARE(req.last().at(4).toInt(), 3);
        QVERIFY(req.last().at(1).toString().startsWith(folder + QStringLiteral("/")));
        QCOMPARE(req.last().at(2).toString(), QStringLiteral(".png"));
        // Pictures are named by the clock whatever was typed.
        QVERIFY(panel.autoName());

        // A PDF with an empty name is still named automatically; only a given name such as "talk"
        // turns that off.
        panel.SetExportFormat(QStringLiteral(".pdf"), QString());
        QVERIFY(panel.autoName());
        QCOMPARE(panel.selectType(), 2);
        panel.SetExportFormat(QStringLiteral(".pdf"), QStringLiteral("talk"));
        QVERIFY(!panel.autoName());
        panel.PageSelectClosed(3, 5, 3);
        panel.BtnWidgetRendering();
        QCOMPARE(req.last().at(1).toString(), folder + QStringLiteral("/talk"));
        QCOMPARE(req.last().at(3).toInt(), 2);
        QCOMPARE(req.last().at(4).toInt(), 5);
        QCOMPARE(req.last().at(0).toBool(), false);
        QCOMPARE(panel.pageText(), QStringLiteral("3 page ~ 5 page"));

        // The first argument of the request tells whether the target already exists. It was false
        // for "talk" above and must turn true once talk.pdf is there, although the path in the
        // request carries no extension.
        QFile existing(folder + QStringLiteral("/talk.pdf"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        panel.BtnWidgetRendering();
        QCOMPARE(req.last().at(0).toBool(), true);

        // Going back to a picture format returns the type to 1 and drops the name passed with it.
        panel.SetExportFormat(QStringLiteral(".png"), QStringLiteral("kept?"));
        QCOMPARE(panel.selectType(), 1);
        QVERIFY(panel.fileName() != QStringLiteral("kept?"));

        panel.ResetWidget();
        QCOMPARE(panel.format(), QStringLiteral(".png"));
        QVERIFY(panel.path().isEmpty());
    }
    // Both panels: the contents scroll below the title, and a click on a value
    // row finds the row wherever the contents are scrolled to.
    void scrolledRowsTakeClicks()
    {
        Note_PDFLoadWidget import;
        Note_PageExportWidget exporter;
        import.resize(300, 200);
        exporter.resize(300, 200);
        import.InitWidget(1.5, LanguageTexts(), QStringLiteral("Sans"), 13, 800, 600);
        import.setFilePath(source, QDir::tempPath(), 3);
        exporter.InitWidget(1.5, QStringList(), QStringLiteral("Sans"), 13);
        exporter.setPageInfo(QDir::tempPath(), 5, 0);
        QSignalSpy importPick(&import, &Note_PDFLoadWidget::Signal_PageSelectWidget);
        QSignalSpy exportPick(&exporter, &Note_PageExportWidget::Signal_PageSelectWidget);
        // Both panels run through the same steps, each paired with the spy on its own signal.
        const QVector<std::pair<QWidget*, QSignalSpy*>> panels{{&import, &importPick},
                                                               {&exporter, &exportPick}};
        for (const auto& [panel, picked] : panels) {
            panel->show();
            QVERIFY(QTest::qWaitForWindowExposed(panel));
            auto* scroll = panel->findChild<QScrollArea*>(QStringLiteral("Scroll_Area"));
            // At scale 1.5 the title takes 112 pixels, which leaves 88 of the panel's 200 for the
            // scroll area.
            QCOMPARE(scroll->geometry(), QRect(0, 112, 300, 88));
            QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("label_backColor"))->geometry(), panel->rect());
            scroll->verticalScrollBar()->setValue(40);
            // A scroll bar clamps its value to its range, so reading 40 back proves that the
            // contents are tall enough to scroll that far.
            QCOMPARE(scroll->verticalScrollBar()->value(), 40);
            const QRect row = panel->findChild<QLabel*>(QStringLiteral("label_SelectPageData"))->geometry();
            // The row's geometry is in the coordinates of the scrolled contents. Adding the scroll
            // area's position and taking off the 40 scrolled pixels gives the point in the panel:
            // a row centre at y 100 would be clicked at 112 + 100 - 40 = 172.
            const QPoint at = scroll->pos() + row.center() - QPoint(0, 40);
            // The click is sent to the panel itself and not to the child under the point, so the
            // panel has to work out the row, scroll offset included.
            QTest::mouseClick(panel, Qt::LeftButton, {}, at);
            QCOMPARE(picked->count(), 1);
            // Scrolled back, the same point is off the row.
            scroll->verticalScrollBar()->setValue(0);
            QTest::mouseClick(panel, Qt::LeftButton, {}, at);
            QCOMPARE(picked->count(), 1);
        }
    }
};

// Creates the QApplication that widgets need, then runs initTestCase() and the other private slots
// in the order they are declared.
QTEST_MAIN(TestDocumentPanels)
#include "tst_document_panels.moc"
