// Banded background rendering of a zoomed page and the preload's targets.

#include "pages/view/PdfBackgroundRender.h"

#include <QtTest>

#include <atomic>

namespace PR = PdfBackgroundRender;

// Checks the arithmetic and the band loop of PdfBackgroundRender without a PDF library or a
// window. A Job carries the page geometry and a render callback; renderPart draws the visible
// rectangle and renderAll the whole zoomed page, both calling back band by band while the shared
// running flag stays true. The callbacks here record their arguments, fail or clear that flag, so
// the order of the bands and the handling of errors and cancelling can be seen. The other tests
// compare pure calculations: temporary zoom offsets, preload paths and scroll bar ranges.
class TestPdfRender : public QObject
{
    Q_OBJECT

private slots:
    // visible and oy are in image pixels, y0 and y1 in page rows, in steps of ten. In "mid band"
    // the pixels 30 to 80 at scale 2 are the page rows 15 to 40: the start rounds down to 10, and
    // the end gains one more band, giving 50.
    void partBands_data()
    {
        QTest::addColumn<QRect>("visible");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("oy");
        QTest::addColumn<int>("y0");
        QTest::addColumn<int>("y1");
        // Starts in the middle of a band: from that band, through the one below the bottom.
        QTest::newRow("mid band") << QRect(0, 30, 100, 50) << 2.0 << 0 << 10 << 50;
        QTest::newRow("top") << QRect(0, 0, 100, 40) << 2.0 << 0 << 0 << 30;
        // A page lower in the image starts its bands higher up.
        QTest::newRow("page offset") << QRect(0, 30, 100, 50) << 2.0 << 15 << 0 << 50;
        // 125 / 1.5 = 83.3 rounds down to 80; the bottom, 225 / 1.5 = 150, gains a further band
        // and gives 160.
        QTest::newRow("fraction scale") << QRect(0, 125, 200, 100) << 1.5 << 0 << 80 << 160;
    }
    void partBands()
    {
        QFETCH(QRect, visible);
        QFETCH(double, scale);
        QFETCH(int, oy);
        const PR::Bands b = PR::partBands(visible, scale, oy);
        QTEST(b.y0, "y0");
        QTEST(b.y1, "y1");
        // Whole bands cover the visible rows.
        QVERIFY(oy + int(b.y0 * scale) <= visible.top());
        QVERIFY(oy + int(b.y1 * scale) >= visible.top() + visible.height());
    }

    void partRenderPlacesBandsAndPaintsWhite()
    {
        PR::Job job;
        job.enabled = true;
        job.pageHandle = 7;
        job.scale = 2.0;
        job.visible = QRect(40, 30, 100, 50);
        QVector<double> ys;
        QVector<double> xs;
        // A return of 0 means the band was drawn. If the job's handle did not arrive here, xs and
        // ys would stay empty and the comparisons below would fail.
        job.render = [&](int h, double x, double y, double, QImage* band) {
            if (h != 7)
                return 6;
            xs << x;
            ys << y;
            // Each band's first row marks its page row.
            band->fill(Qt::white);
            for (int c = 0; c < band->width(); ++c)
                band->setPixelColor(c, 0, QColor(int(y), 0, 0));
            return 0;
        };
        std::atomic<bool> running{true};
        QImage org(10, 10, QImage::Format_RGB32);
        org.fill(Qt::white);
        const PR::PartResult r = PR::renderPart(job, PR::Objects(), org, running);
        QVERIFY(r.completed);
        QCOMPARE(r.part.size(), QSize(100, 50));
        QCOMPARE(ys, (QVector<double>{10, 20, 30, 40}));
        QCOMPARE(xs.first(), 20.0); // (V.x - page x) / scale
        // Page row 20 lies at pixel 40, that is row 10 of the view.
        QCOMPARE(r.part.pixel(0, 10), qRgb(20, 0, 0));
        QCOMPARE(r.part.pixel(0, 11), qRgb(255, 255, 255));
        QCOMPARE(r.zoomOrg.size(), org.size());
    }

    // The flag is cleared inside the third call, with most of the 1000 rows still to come, so a
    // count of 3 shows that it is read between bands. A cancelled render carries null images:
    // completed has to be checked before they are used.
    void cancelStopsAfterTheCurrentBand()
    {
        PR::Job job;
        job.enabled = true;
        job.scale = 1.0;
        job.pageH = 1000;
        std::atomic<bool> running{true};
        int calls = 0;
        job.render = [&](int, double, double, double, QImage*) {
            if (++calls == 3)
                running = false; // a newer zoom came
            return 0;
        };
        const PR::AllResult r = PR::renderAll(job, PR::Objects(), QSize(100, 1000), running);
        QCOMPARE(calls, 3);
        QVERIFY(!r.completed);
        QVERIFY(r.init.isNull() && r.redraw.isNull());
    }

    // At ten rows a band, 35 rows take four calls, the last for a partial band. The second call
    // returns 6, yet the loop goes on and the result counts as completed. That flag therefore
    // tells of cancelling, not of every band having been drawn.
    void allRenderOfAFailedBandGoesOn()
    {
        PR::Job job;
        job.enabled = true;
        job.scale = 1.0;
        job.pageH = 35;
        int calls = 0;
        job.render = [&](int, double, double, double, QImage*) { return ++calls == 2 ? 6 : 0; };
        std::atomic<bool> running{true};
        const PR::AllResult r = PR::renderAll(job, PR::Objects(), QSize(20, 40), running);
        QCOMPARE(calls, 4);
        QVERIFY(r.completed);
        QCOMPARE(r.init.size(), QSize(20, 40));
        QCOMPARE(r.redraw.size(), QSize(20, 40));
    }

    void nonPdfPagesAreFilled_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("chalk") << QColor(25, 74, 57) << QColor(25, 74, 57);
        QTest::newRow("none is black") << QColor() << QColor(Qt::black);
    }
    // The job has no render callback, so both functions have to fill their images from background
    // alone; an invalid QColor gives black.
    void nonPdfPagesAreFilled()
    {
        QFETCH(QColor, background);
        PR::Job job;
        job.background = background;
        job.visible = QRect(0, 0, 8, 8);
        // Switched off so that the fill can be compared with the background colour as given.
        job.invert = false;
        std::atomic<bool> running{true};
        const PR::PartResult p =
            PR::renderPart(job, PR::Objects(), QImage(4, 4, QImage::Format_RGB32), running);
        QFETCH(QColor, fill);
        QCOMPARE(p.part.pixel(3, 3), fill.rgb());
        const PR::AllResult a = PR::renderAll(job, PR::Objects(), QSize(8, 8), running);
        QCOMPARE(a.init.pixel(7, 7), fill.rgb());
    }

    // The callback paints plain white whatever the job says, so a black pixel shows that the
    // inversion is applied to what the callback drew.
    void invertedPageIsInverted()
    {
        PR::Job job;
        job.enabled = true;
        job.scale = 1.0;
        job.pageH = 10;
        job.invert = true;
        job.render = [](int, double, double, double, QImage* b) {
            b->fill(Qt::white);
            return 0;
        };
        std::atomic<bool> running{true};
        const PR::AllResult a = PR::renderAll(job, PR::Objects(), QSize(10, 10), running);
        QCOMPARE(a.init.pixel(5, 5), qRgb(0, 0, 0));
    }

    void tempZoomOffsets()
    {
        // Centred on the new zoom; the ratio leads back into the zoom-1 picture.
        PR::TempZoom t = PR::tempZoom(false, QPoint(), 0, 1000, 600, 2.0, 1.0, 0, 0, 0, 1000);
        // At 2.0 the 1000 x 600 view becomes 2000 x 1200, and half of the excess is (500, 300).
        // tempCut multiplies offset and view size by r = 0.5, which gives the rectangle at (250,
        // 150) of 500 x 300.
        QCOMPARE(t.offset, QPoint(500, 300));
        QCOMPARE(t.r, 0.5);
        QCOMPARE(PR::tempCut(t, QSize(1000, 600)), QRect(250, 150, 500, 300));
        // Given scroll positions are clamped to the zoomed page.
        t = PR::tempZoom(true, QPoint(-5, 900), 0, 1000, 600, 2.0, 1.0, 0, 0, 1.5, 0);
        // The limits are 2000 - 1000 and 1200 - 600, so -5 rises to 0 and 900 drops to 600. The
        // ratio below is 1.5 / 2.0.
        QCOMPARE(t.offset, QPoint(0, 600));
        QCOMPARE(t.r, 0.75);
        // Width-fitted page: limits from the page size.
        t = PR::tempZoom(true, QPoint(5000, 5000), 1, 1000, 600, 2.0, 2.0, 500, 800, 0, 0);
        // The page of 500 x 800 is multiplied by both scales, 2.0 * 2.0, to 2000 x 3200. Less the
        // view, that leaves 1000 and 2600 as the furthest offsets.
        QCOMPARE(t.offset, QPoint(1000, 2600));
        QCOMPARE(PR::zoomedSize(1, 1000, 600, 2.0, 2.0, 500, 800), QSize(2000, 3200));
        // With option 0 only the view and the first scale count: 1000 * 2.5 by 600 * 2.5. The
        // second scale and the page size have no effect.
        QCOMPARE(PR::zoomedSize(0, 1000, 600, 2.5, 2.0, 500, 800), QSize(2500, 1500));
    }

    // The target is the note's path without its .pdf ending, matched in either case, taken as a
    // folder that holds a file named after the page number. An empty target means there is nothing
    // to make: another ending, a page already prepared or another note type.
    void preloadTarget_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("prepared");
        QTest::addColumn<QString>("target");
        QTest::newRow("pdf") << 3 << "/w/doc.pdf"
                             << ""
                             << "/w/doc/4.pdf";
        QTest::newRow("upper case") << 3 << "/w/Doc.PdF"
                                    << ""
                                    << "/w/Doc/4.pdf";
        QTest::newRow("not a pdf name") << 3 << "/w/doc.pdfx"
                                        << ""
                                        << "";
        QTest::newRow("prepared") << 3 << "/w/doc.pdf"
                                  << "/w/doc/4.pdf"
                                  << "";
        QTest::newRow("picture note") << 2 << "/w/doc.pdf"
                                      << ""
                                      << "";
    }
    void preloadTarget()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(QString, prepared);
        NoteInfo n;
        n.type = type;
        n.path = path;
        n.page = 4;
        n.page_pdf_path = prepared;
        QTEST(PR::preloadTarget(n), "target");
    }

    // The bars once a zoom's visible part shows: steps and ranges, and which
    // bars go back to 0 and hide.
    void partBars_data()
    {
        // With option 0 the steps are the view's size and the ranges what the zoom adds to it: at
        // 2.0, 2000 - 1000 and 1600 - 800. With option 1 the steps are the page's size.
        QTest::addColumn<int>("option");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("pw");
        QTest::addColumn<double>("ph");
        QTest::addColumn<bool>("ranged");
        QTest::addColumn<QVector<int>>("steps"); // h, v
        QTest::addColumn<QVector<int>>("maxes"); // h, v
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("keepVertical");
        // The view is 1000 x 800 throughout.
        QTest::newRow("board zoomed") << 0 << 2.0 << 1.0 << 0.0 << 0.0 << true << QVector<int>{1000, 800}
                                      << QVector<int>{1000, 800} << false << false;
        QTest::newRow("board at 1.0") << 0 << 1.0 << 1.0 << 0.0 << 0.0 << false << QVector<int>{0, 0}
                                      << QVector<int>{0, 0} << true << false;
        // 900 * 1.5 = 1350 is 550 more than the view's height, so the vertical bar is kept
        // although the zoom is 1.0 and the bars are reset. The next row differs only in f.
        QTest::newRow("by width, tall page at 1.0")
            << 1 << 1.0 << 1.5 << 600.0 << 900.0 << true << QVector<int>{600, 900} << QVector<int>{0, 550}
            << true << true;
        QTest::newRow("by width, page fits at 1.0") << 1 << 1.0 << 1.0 << 600.0 << 900.0 << false
                                                    << QVector<int>{0, 0} << QVector<int>{0, 0} << true << false;
        // The horizontal range is the width gained by zooming, 1000 * 0.8 * 2.0 - 1000 * 0.8 =
        // 800, not the excess over the view. The vertical one is measured against the view: 1400 *
        // 1.6 - 800 = 1440.
        QTest::newRow("by width zoomed") << 1 << 2.0 << 0.8 << 1000.0 << 1400.0 << true
                                         << QVector<int>{1000, 1400} << QVector<int>{800, 1440} << false
                                         << false;
        // The zoomed height, 1000 * 0.5 * 1.5 = 750, is 50 short of the view, so the vertical
        // maximum is held at 0. The width still gains 750 - 500 = 250.
        QTest::newRow("by width, short page never below 0")
            << 1 << 1.5 << 0.5 << 1000.0 << 1000.0 << true << QVector<int>{1000, 1000} << QVector<int>{250, 0}
            << false << false;
    }
    void partBars()
    {
        QFETCH(int, option);
        QFETCH(double, s);
        QFETCH(double, f);
        QFETCH(double, pw);
        QFETCH(double, ph);
        QFETCH(QVector<int>, steps);
        QFETCH(QVector<int>, maxes);
        const PR::PartBars b = PR::partBars(option, 1000, 800, s, f, pw, ph);
        QTEST(b.ranged, "ranged");
        QCOMPARE((QVector<int>{b.hStep, b.vStep}), steps);
        QCOMPARE((QVector<int>{b.hMax, b.vMax}), maxes);
        QTEST(b.reset, "reset");
        QTEST(b.keepVertical, "keepVertical");
    }
};

QTEST_MAIN(TestPdfRender)
#include "tst_pdfrender.moc"
