// The page view's two controllers without a window: each change tells its own
// aspect once and no other, a change to the value already held tells
// nothing, and the state holds what was set.

#include "pages/view/PageRenderController.h"
#include "pages/view/ViewController.h"
#include "tests/pages/ControllerSignals.h"

#include <QtTest>

#include <functional>

// Both table tests run their steps in order on one controller, so a step depends on the values the
// steps before it left. A step that expects silence has to come right after the step that set the
// same value, and inserting one between them changes what is being checked.
class TestViewControllers : public QObject
{
    Q_OBJECT

private slots:
    void viewChangesTellTheirAspect()
    {
        ViewController v;
        ControllerSignals told(&v);
        // The table below names eight different aspects, the same number as here. A new aspect
        // needs both this count and a step of its own.
        QCOMPARE(told.count(), 8);
        // The pixels are left unset, which is enough here because the image is handed in but never
        // compared.
        QImage img(4, 3, QImage::Format_RGB32);
        const struct {
            const char* name;
            std::function<void()> act;
            QString aspect; // empty: nothing told
        } steps[] = {
            {"zoom", [&] { v.setScale(2.0); }, "scaleChanged"},
            {"same zoom", [&] { v.setScale(2.0); }, ""},
            {"fit", [&] { v.setFitScale(0.5); }, "scaleChanged"},
            {"background zoom", [&] { v.setTempZooming(true); }, "tempZoomChanged"},
            {"its scroll", [&] { v.setTempScroll(QPoint(3, 4)); }, "tempZoomChanged"},
            {"command", [&] { v.setZoomCommand("ekZoomIn"); }, "zoomCommandChanged"},
            {"recorded", [&] { v.setRecordZoom(true); }, "zoomCommandChanged"},
            {"repeat", [&] { v.setZoomRepeatCount(2); }, "zoomCommandChanged"},
            {"centre", [&] { v.setMultiselMidHs(10); }, "scrollChanged"},
            {"offset", [&] { v.setMultiselDiffVs(-5); }, "scrollChanged"},
            {"last cut", [&] { v.setLastScroll(QPoint(7, 8)); }, "scrollChanged"},
            {"same cut", [&] { v.setLastScroll(QPoint(7, 8)); }, ""},
            {"zoom rectangle", [&] { v.setZoomRect(QRect(1, 2, 3, 4)); }, "zoomRectChanged"},
            {"export cancel", [&] { v.setExportCancel(true); }, "exportCancelChanged"},
            {"page place", [&] { v.setPageRect(QRect(0, 10, 100, 80)); }, "pageChanged"},
            {"page size", [&] { v.setPageSize(QSize(100, 80)); }, "pageChanged"},
            {"base image", [&] { v.setInitImageOrg(img); }, "pageChanged"},
            {"loader image", [&] { v.setLoadImage(img); }, "pageChanged"},
            {"pdf", [&] { v.setPdf(3, 4, 10, 0); }, "pdfChanged"},
            {"same pdf", [&] { v.setPdf(3, 4, 10, 0); }, ""},
            {"pdf page", [&] { v.setPdfPage(5, 1); }, "pdfChanged"},
            {"pdf document", [&] { v.setPdfDocument(6, 12); }, "pdfChanged"},
        };
        // QCOMPARE leaves the test function when it fails, so the steps after a failing one do not
        // run.
        for (const auto& step : steps) {
            step.act();
            // The whole list is compared, so an aspect told twice or a second aspect alongside the
            // right one fails too. An empty aspect has to become an empty list, because a list
            // holding one empty string would not equal it.
            QCOMPARE(told.take(), step.aspect.isEmpty() ? QStringList() : QStringList{step.aspect});
        }
        const ViewState& s = v.state();
        // The zoom and the fit scale are held apart: setting the fit to 0.5 left the zoom at 2.0.
        QCOMPARE(s.m_scale, 2.0);
        QCOMPARE(s.m_fit_scale, 0.5);
        QVERIFY(s.m_bTempZooming && s.m_bRecordZoom && s.m_bExportCancel);
        QCOMPARE(s.m_temp_scroll, QPoint(3, 4));
        QCOMPARE(s.m_multisel_diff_vs, -5);
        QCOMPARE(s.m_page_rect, QRect(0, 10, 100, 80));
        // The page's handle and index stay when another document opens.
        QCOMPARE(s.m_nPdfDocument, 6);
        // The last step wrote document 6 with 12 pages, while 5 and 1 come from the page step
        // before it. This shows that setPdfDocument does not reset the page.
        QCOMPARE(s.m_nPdfPageCount, 12);
        QCOMPARE(s.m_nPdfPage, 5);
        QCOMPARE(s.m_nPdfPageIndex, 1);
    }

    // The loader's image is handed over once: a second take gets nothing and
    // tells nothing.
    void loaderImageIsTakenOnce()
    {
        ViewController v;
        QImage img(4, 3, QImage::Format_RGB32);
        // QImage leaves its pixels uninitialised, and the comparison below looks at pixels, so
        // they are given a defined colour first.
        img.fill(Qt::red);
        v.setLoadImage(img);
        // Attached after setLoadImage on purpose: otherwise the first list would also hold the
        // pageChanged told by that call.
        ControllerSignals told(&v);
        QCOMPARE(v.takeLoadImage(), img);
        QCOMPARE(told.take(), QStringList{"pageChanged"});
        // Taking the image also empties the state, which is why the second take returns a null
        // image.
        QVERIFY(v.state().m_load_image.isNull());
        QVERIFY(v.takeLoadImage().isNull());
        QVERIFY(told.take().isEmpty());
    }

    void renderChangesTellTheirAspect()
    {
        PageRenderController r;
        ControllerSignals told(&r);
        // One for each of the four aspects that the steps below expect.
        QCOMPARE(told.count(), 4);
        const struct {
            const char* name;
            std::function<void()> act;
            QString aspect;
        } steps[] = {
            {"drawn", [&] { r.markDrawn(); }, "drawnChanged"},
            {"drawn again", [&] { r.markDrawn(); }, ""},
            {"view caught up", [&] { r.setViewChanged(false); }, "drawnChanged"},
            {"drawn after it", [&] { r.markDrawn(); }, "drawnChanged"},
            {"pinch preview", [&] { r.setShowView(false); }, "shownChanged"},
            {"frozen navigator", [&] { r.setLiveView(false); }, "shownChanged"},
            {"navigator placed", [&] { r.setMoveNaviFirst(false); }, "shownChanged"},
            {"temporary view", [&] { r.setTempViewShown(true); }, "shownChanged"},
            {"zoom source", [&] { r.setZoomImageBack(std::make_unique<QImage>(2, 2, QImage::Format_RGB32)); },
             "renderChanged"},
            {"its scale", [&] { r.setZoomImageBackScale(1.5); }, "renderChanged"},
            {"source dropped", [&] { r.setZoomImageBack(nullptr); }, "renderChanged"},
            {"dropped again", [&] { r.setZoomImageBack(nullptr); }, ""},
            {"group follows", [&] { r.setMultiselScrollOper(true); }, "multiselScrollChanged"},
        };
        // The first four steps show that markDrawn speaks again once setViewChanged(false) has
        // cleared the flag it raises. The setters that tell shownChanged must each move away from
        // the starting value, so the first three flags start true and the temporary view starts
        // false.
        for (const auto& step : steps) {
            step.act();
            QCOMPARE(told.take(), step.aspect.isEmpty() ? QStringList() : QStringList{step.aspect});
        }
        const PageRenderState& s = r.state();
        // The markDrawn after setViewChanged(false) raised the view flag again, so all three flags
        // end up true.
        QVERIFY(s.m_view_changed && s.m_new_object_drawn && s.m_bPageModified);
        QVERIFY(!s.m_bShowView && !s.m_bLiveView && !s.m_bMoveNaviFirst && s.m_bTempViewShown);
        // Dropping the source clears the pointer but leaves its scale, still 1.5 below.
        QVERIFY(!s.m_p_zoom_image_back);
        QCOMPARE(s.m_zoom_image_back_scale, 1.5);
    }
};

// Runs with a QCoreApplication and no GUI, which QImage and signals can do without.
QTEST_GUILESS_MAIN(TestViewControllers)
#include "tst_view_controllers.moc"
