// The navigator, the background render of a zoomed PDF page and the take-back
// of a begun stroke, in the real main window.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "pages/view/PdfRenderState.h"
#include "panels/navi/Note_NaviWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/pdflib/PdfFixtures.h"
#include "ui_Note_MainDialog.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Counts the events of one type the main window gets.
struct Counter : QObject {
    QEvent::Type type;
    int seen = 0;
    explicit Counter(QEvent::Type t) : type(t) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        seen += e->type() == type;
        return false;
    }
};


class TestPdfZoomWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    QTemporaryDir dir;

    QScrollBar* hbar() const { return w->ui->horizontalScrollBar; }
    QScrollBar* vbar() const { return w->ui->verticalScrollBar; }

    // A one-page PDF, white with a black square in its top-left quarter.
    QString makePdf()
    {
        const QString path = dir.filePath(QStringLiteral("doc.pdf"));
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setPageMargins(QMarginsF());
        QPainter p(&pdf);
        p.fillRect(QRect(0, 0, pdf.width() / 2, pdf.height() / 2), Qt::black);
        return path;
    }

    // An A4 portrait page whose first line is a black strip across it.
    QString makeLinedPdf()
    {
        const QString path = dir.filePath(QStringLiteral("lined.pdf"));
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF());
        QPainter p(&pdf);
        p.fillRect(QRect(0, 0, pdf.width(), pdf.height() / 40), Qt::black);
        return path;
    }

    void showPdfNote(const QString& path)
    {
        NoteInfo n;
        n.type = ntPdf;
        n.path = path;
        n.page = 0;
        n.name = QStringLiteral("doc");
        n.create_data = QStringLiteral("20260101000000001");
        w->Board().setNotes({n});
        w->Board().setCurrentIndex(0);
        w->ShowNotePage();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
    }
    void cleanupTestCase() { w.reset(); }

    void navigatorFollowsZoomAndDrivesTheBars()
    {
        Note_NaviWidget* navi = w->NaviWidget;
        QVERIFY(navi);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"));
        QVERIFY(navi->isVisible());
        QCOMPARE(navi->labelScale->text(), QStringLiteral("200%"));
        // Inside the bars, and told the area left free of them.
        const int t = int(w->DpiRatio() * 20);
        QVERIFY(navi->geometry().right() < w->width() - t);
        QVERIFY(navi->geometry().bottom() < w->height() - t);
        QCOMPARE(navi->viewRects().value(0), QRect(0, 0, w->width() - t, w->height() - t));

        emit navi->CallScrollBarPositionChange(10, 20, true);
        QCOMPARE(hbar()->value(), 10);
        QCOMPARE(vbar()->value(), 20);
        QCOMPARE(w->Draw().m_curr_image.size(), QSize(w->ViewWidth(), w->ViewHeight()));

        // Stuck out after a resize: moved back inside the bars.
        navi->move(w->width() - navi->width() / 2, 10);
        w->ChangeNaviPosition();
        QCOMPARE(navi->geometry().right() + 1, w->width() - t);
        QCOMPARE(navi->y(), 10);

        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
        QVERIFY(!navi->isVisible());
    }

    void begunStrokeIsTakenBack()
    {
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        DrawingEngine& e = w->Draw();
        const QImage before = e.m_curr_image;
        w->MousePressOpt(0, 200, 200);
        for (int x = 210; x <= 320; x += 10)
            w->MouseMoveOpt(0, x, 200, false, true);
        QVERIFY(e.m_curr_image != before);
        QVERIFY(e.store.m_nFPList_rollbackCnt >= 1);
        w->TouchGestures().takeBackBegunDrawing("test");
        QCOMPARE(e.store.m_nFPList_rollbackCnt, 0);
        QCOMPARE(e.m_curr_image.pixel(250, 200), before.pixel(250, 200));
        w->MouseReleaseOpt(0, 320, 200);
    }

    void zoomThatEndsAPinchEndsItsPreview()
    {
        DrawingEngine& e = w->Draw();
        w->Gestures().setCurrImageBack(std::make_unique<QImage>(e.m_curr_image));
        w->Gestures().setPinchSrcRect(QRect(100, 100, 400, 300));
        w->SetShowView(false);
        QVERIFY(!w->PageRender().state().m_bShowView);
        // Held by the pinch: a zoom that completes leaves the preview alone.
        w->Gestures().setPinchPreviewHeld(true);
        w->ZoomByScale(2.0f, true, 40, 30, false);
        QVERIFY(w->Gestures().state().m_p_curr_image_back);
        w->Gestures().setPinchPreviewHeld(false);
        w->ZoomByScale(1.5f, true, 40, 30, false);
        QVERIFY(!w->Gestures().state().m_p_curr_image_back);
        QVERIFY(w->PageRender().state().m_bShowView && w->Gestures().state().m_bPinchZoomJustFinished &&
                !w->Gestures().state().m_bGestureActive);
        QCOMPARE(hbar()->value(), 40);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
    }

    void pdfZoomRendersInTheBackground()
    {
        if (!PdfLibraryBinding::process().renderer())
            QSKIP("PDF renderer library not built");
        showPdfNote(makePdf());
        QVERIFY(w->View().state().m_nPdfPage > 0);
        const QSize view(w->ViewWidth(), w->ViewHeight());
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"));
        // The old picture is shown scaled at once; the render follows.
        QCOMPARE(w->View().state().m_scale, 2.0);
        QTRY_VERIFY_WITH_TIMEOUT(!w->View().state().m_bTempZooming, 20000);
        DrawingEngine& e = w->Draw();
        QCOMPARE(e.m_init_image.size(), QSize(view.width() * 2, view.height() * 2));
        QCOMPARE(e.m_zoom_image.size(), e.m_init_image.size());
        QCOMPARE(e.m_curr_image.size(), view);
        QVERIFY(hbar()->isVisible() && vbar()->isVisible());
        QVERIFY(w->NaviWidget->isVisible());
        // The zoomed page holds the black square, sharp, at twice its size.
        const QRect placed = w->View().state().m_page_rect;
        const QPoint corner(2 * placed.x() + placed.width(), 2 * placed.y() + placed.height());
        QCOMPARE(qGray(e.m_init_image.pixel(corner - QPoint(4, 4))), 0);
        QCOMPARE(qGray(e.m_init_image.pixel(corner + QPoint(4, 4))), 255);

        // Zooming twice in a row: the second render wins.
        w->ClickZoomBtn(QStringLiteral("ekZoomFix3"));
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->View().state().m_bTempZooming && !w->ZoomRenderer().running(), 20000);
        QCOMPARE(e.m_init_image.size(), QSize(view.width() * 2, view.height() * 2));

        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->View().state().m_bTempZooming && !w->ZoomRenderer().running(), 20000);
        QCOMPARE(w->View().state().m_scale, 1.0);
        QCOMPARE(e.m_curr_image.size(), view);
    }

    // A page fitted to the view lies clear of the bar docked at the top or the
    // bottom, and its zoom keeps it where its ink is: the first line shows
    // below the bar at 1.0 and lies twice as far down at 2.0.
    void fittedPageLiesClearOfTheDockedBar_data()
    {
        QTest::addColumn<int>("location");
        QTest::newRow("top") << 1;
        QTest::newRow("bottom") << 2;
    }
    void fittedPageLiesClearOfTheDockedBar()
    {
        QFETCH(int, location);
        if (!PdfLibraryBinding::process().renderer())
            QSKIP("PDF renderer library not built");
        w->OptConfig_MenuLocation(location, false);
        showPdfNote(makeLinedPdf());
        QVERIFY(w->View().state().m_nPdfPage > 0);
        const QRect bar = w->HorizontalWidget->geometry();
        QVERIFY(w->HorizontalWidget->isVisible());
        const QRect page = w->View().state().m_page_rect;
        QVERIFY2(!page.intersects(bar), qPrintable(QStringLiteral("page %1,%2 %3x%4 under the bar at %5..%6")
                                                       .arg(page.x()).arg(page.y())
                                                       .arg(page.width()).arg(page.height())
                                                       .arg(bar.top()).arg(bar.bottom())));
        QVERIFY(w->rect().contains(page));
        DrawingEngine& e = w->Draw();
        const QPoint line(page.center().x(), page.top() + 2);
        QCOMPARE(qGray(e.m_curr_image.pixel(line)), 0);
        QCOMPARE(qGray(e.m_curr_image.pixel(line - QPoint(0, 4))), 255);

        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->View().state().m_bTempZooming && !w->ZoomRenderer().running(), 20000);
        const QPoint zoomed(2 * page.center().x(), 2 * page.top());
        QCOMPARE(qGray(e.m_init_image.pixel(zoomed + QPoint(0, 4))), 0);
        QCOMPARE(qGray(e.m_init_image.pixel(zoomed - QPoint(0, 4))), 255);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->View().state().m_bTempZooming && !w->ZoomRenderer().running(), 20000);
        w->OptConfig_MenuLocation(5, false);
    }

    void zoomRenderedUnderAHeldPressEndsAtTheRelease()
    {
        if (!PdfLibraryBinding::process().renderer())
            QSKIP("PDF renderer library not built");
        showPdfNote(makePdf());
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->View().state().m_bTempZooming && !w->ZoomRenderer().running(), 20000);
        // A whole-page render finished while a press held the page: it waits
        // for the release, which ends the zoom with it.
        const QSize zoomed(2 * w->ViewWidth(), 2 * w->ViewHeight());
        auto held = std::make_unique<PdfBackgroundRender::AllResult>();
        held->completed = true;
        held->init = QImage(zoomed, QImage::Format_RGB32);
        held->init.fill(Qt::red);
        held->redraw = held->init;
        pdfRenderState(w.get()).heldAll = std::move(held);
        w->View().setTempZooming(true);
        w->Pointer().setClear(false);
        QTest::mouseRelease(w.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!w->View().state().m_bTempZooming);
        QCOMPARE(w->Draw().m_init_image.pixelColor(10, 10), QColor(Qt::red));
        QVERIFY(!pdfRenderState(w.get()).heldAll);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->View().state().m_bTempZooming && !w->ZoomRenderer().running(), 20000);
    }

    void pdfZoomWhileRecordingIsMarkedOnceRendered()
    {
        if (!PdfLibraryBinding::process().renderer())
            QSKIP("PDF renderer library not built");
        showPdfNote(makePdf());
        DrawingEngine& e = w->Draw();
        const int marks = e.store.EMList[0].size();
        w->Recording().setKindFlags(true, w->Rec().isRecScreen, w->Rec().isRecSound);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"), true);
        QTRY_VERIFY_WITH_TIMEOUT(!w->View().state().m_bTempZooming && !w->ZoomRenderer().running(), 20000);
        w->Recording().setKindFlags(false, w->Rec().isRecScreen, w->Rec().isRecSound);
        QCOMPARE(e.store.EMList[0].size(), marks + 1);
        const EventMaster& em = e.store.EMList[0].last();
        QCOMPARE(em.KD, int(ekZoom));
        QCOMPARE(em.SC, 2.0);
        QCOMPARE(int(em.VS), vbar()->value());
        QCOMPARE(int(em.HS), hbar()->value());
        QCOMPARE(em.NoteName, w->Board().state().m_curr_note.name);
        QVERIFY(!w->View().state().m_bRecordZoom);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->View().state().m_bTempZooming && !w->ZoomRenderer().running(), 20000);
    }

    void preloadMakesOnePagePdfs()
    {
        if (!PdfLibraryBinding::process().renderer())
            QSKIP("PDF renderer library not built");
        const QString pdf = makePdf();
        showPdfNote(pdf);
        NoteInfo other = w->Board().state().m_note_datas[0];
        other.create_data = QStringLiteral("20260101000000003");
        other.path = dir.filePath(QStringLiteral("missing.pdf"));
        w->Board().appendNote(other);
        w->PdfPreloadStart();
        if (!PdfLibraryBinding::process().editor())
            QSKIP("PDF editor library not built");
        const QString target = dir.filePath(QStringLiteral("doc/0.pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(w->Board().state().m_note_datas[0].page_pdf_path, target, 10000);
        QVERIFY(QFile::exists(target));
        w->PdfPreloadStop();
        // A page that could not be extracted leaves no file and stays unprepared.
        QVERIFY(w->Board().state().m_note_datas[1].page_pdf_path.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/0.pdf"))));
        // A prepared note is not made again.
        QFile::remove(target);
        w->PdfPreloadNote(0);
        QVERIFY(!QFile::exists(target));
    }

    void renderOfAPageLeftBehindIsDropped()
    {
        if (!PdfLibraryBinding::process().renderer())
            QSKIP("PDF renderer library not built");
        showPdfNote(makePdf());
        w->ClickZoomBtn(QStringLiteral("ekZoomFix3"));
        QVERIFY(w->View().state().m_bTempZooming);
        // Another page is shown before the render reports.
        NoteInfo board;
        board.type = ntBoard;
        board.path = QStringLiteral("WhiteBoard");
        board.name = board.path;
        board.create_data = QStringLiteral("20260101000000002");
        w->Board().appendNote(board);
        w->Board().setCurrentIndex(1);
        w->View().setScale(1.0);
        w->ShowNotePage();
        QTRY_VERIFY_WITH_TIMEOUT(!w->ZoomRenderer().running(), 20000);
        QTest::qWait(50);
        DrawingEngine& e = w->Draw();
        QVERIFY(!w->View().state().m_bTempZooming);
        QVERIFY(!e.view.tempZooming);
        QCOMPARE(e.m_init_image.size(), QSize(w->ViewWidth(), w->ViewHeight()));
        QCOMPARE(e.m_curr_image.pixel(10, 10), e.m_init_image.pixel(10, 10));
    }

private:
    // A page of 2^depth triangles through nested forms, a few kilobytes: at
    // 26 its drawing takes far longer than anyone waits, at kSlowDepth a few
    // seconds.
    static constexpr int kSlowDepth = 13;
    QString heavyPdf(int depth = 26)
    {
        const QString path = dir.filePath(QStringLiteral("heavy%1.pdf").arg(depth));
        fixtures::writeFile(path, fixtures::nestedFormsPdf(depth));
        return path;
    }

    // Shows a heavy page while `during` is posted to the window 300 ms on:
    // the window answers while the page renders, and the input ends the
    // render at once. The milliseconds the showing took.
    qint64 showHeavyPageWith(QEvent* during, bool* answered, int depth = 26)
    {
        *answered = false;
        QTimer::singleShot(300, w.get(), [this, during, answered] {
            *answered = true;
            QCoreApplication::postEvent(w->windowHandle(), during);
        });
        QElapsedTimer clock;
        clock.start();
        showPdfNote(heavyPdf(depth));
        return clock.elapsed();
    }

    // The page's triangle, blue, where the view shows it.
    bool triangleShown() const
    {
        const QImage& shown = w->Draw().m_curr_image;
        const QRect page = w->View().state().m_page_rect;
        if (shown.isNull() || !page.isValid())
            return false;
        const QColor c = shown.pixelColor(page.center());
        return c.blue() > 150 && c.red() < 120;
    }

private slots:
    // The key that stopped the render takes effect, and then the page is
    // drawn after all.
    void heavyPageStopsOnInputAndIsDrawnAfter()
    {
        if (!PdfLibraryBinding::process().renderer())
            QSKIP("PDF renderer library not built");
        Counter keys(QEvent::KeyPress);
        w->installEventFilter(&keys);
        bool answered = false;
        const qint64 took = showHeavyPageWith(
            new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier), &answered, kSlowDepth);
        QVERIFY(answered);
        QVERIFY2(took < 1500, qPrintable(QString::number(took)));
        QVERIFY2(pdfRenderState(w.get()).shows.lastStopped(), "the page was drawn before the key came");
        QCOMPARE(w->Board().state().m_curr_note.path, heavyPdf(kSlowDepth));
        QVERIFY(!w->Draw().m_init_image.isNull());
        QVERIFY(!triangleShown());
        QTRY_COMPARE_WITH_TIMEOUT(keys.seen, 1, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(triangleShown(), 60000);
        QVERIFY(!pdfRenderState(w.get()).shows.lastStopped());
        w->removeEventFilter(&keys);
    }

    // Posted work that shows another page while the heavy one renders: the
    // render ends at once, the later page owns the view, and the heavy
    // page's result does not come back over it.
    void pageShownDuringTheRenderTakesTheView()
    {
        if (!PdfLibraryBinding::process().renderer())
            QSKIP("PDF renderer library not built");
        NoteInfo heavy;
        heavy.type = ntPdf;
        heavy.path = heavyPdf();
        heavy.name = QStringLiteral("heavy");
        heavy.create_data = QStringLiteral("20260101000000010");
        NoteInfo light = heavy;
        light.path = makePdf();
        light.name = QStringLiteral("light");
        light.create_data = QStringLiteral("20260101000000011");
        w->Board().setNotes({heavy, light});
        w->Board().setCurrentIndex(0);
        QTimer::singleShot(300, w.get(), [this] {
            w->Board().setCurrentIndex(1);
            w->ShowNotePage();
        });
        QElapsedTimer clock;
        clock.start();
        w->ShowNotePage();
        const qint64 took = clock.elapsed();
        QVERIFY2(took < 3000, qPrintable(QString::number(took)));
        QCOMPARE(w->Board().state().m_curr_note.create_data, light.create_data);
        QCOMPARE(w->Board().state().m_note_idx, 1);
        // The light page's black square, not the white of the stopped render.
        const QImage& shown = w->Draw().m_curr_image;
        const QPoint square = w->View().state().m_page_rect.topLeft() + QPoint(20, 20);
        QVERIFY(w->View().state().m_page_rect.isValid());
        QCOMPARE(QColor(shown.pixel(square)), QColor(Qt::black));
        QCOMPARE(w->Draw().noteKey, light.create_data);
        // Nothing posted for the heavy page comes later.
        QTest::qWait(300);
        QCOMPARE(QColor(w->Draw().m_curr_image.pixel(square)), QColor(Qt::black));
        QCOMPARE(w->Board().state().m_curr_note.create_data, light.create_data);
    }

    // Last: the window is closed.
    void closeDuringHeavyPageEndsIt()
    {
        if (!PdfLibraryBinding::process().renderer())
            QSKIP("PDF renderer library not built");
        Counter closes(QEvent::Close);
        w->installEventFilter(&closes);
        bool answered = false;
        QElapsedTimer clock;
        clock.start();
        const qint64 took = showHeavyPageWith(new QCloseEvent, &answered);
        QVERIFY(answered);
        QVERIFY2(took < 1500, qPrintable(QString::number(took)));
        QTRY_VERIFY_WITH_TIMEOUT(closes.seen >= 1, 1000);
        QVERIFY(clock.elapsed() < 2000);
        w->removeEventFilter(&closes);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestPdfZoomWindow)
#include "tst_pdfzoom_window.moc"
