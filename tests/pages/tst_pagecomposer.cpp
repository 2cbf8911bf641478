#include "pages/PageComposer.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

PageComposer::Input viewOf(const QString& path, int type)
{
    PageComposer::Input in;
    in.path = path;
    in.type = type;
    in.view = in.box = QSize(160, 90);
    return in;
}

// A stand-in for the PDF library: a page of the given size, rendered red.
PageComposer::PdfSource fakePdf(QSizeF size)
{
    PageComposer::PdfSource src;
    src.open = [size](const QString&, int, QSizeF& s) {
        s = size;
        return true;
    };
    src.render = [](double, QImage& img) {
        img.fill(QColor(200, 0, 0));
        return true;
    };
    return src;
}

} // namespace

class TestPageComposer : public QObject
{
    Q_OBJECT
private slots:
    void boards_data();
    void boards();
    void smallPictureIsNotEnlarged();
    void pdfBatch_data();
    void pdfBatch();
    void fittedBox_data();
    void fittedBox();
    void fittedPagesKeepClearOfTheBar_data();
    void fittedPagesKeepClearOfTheBar();
    void invertAndGrey();
    void missingPdfGivesWhitePage();
    void zoomLimit_data();
    void zoomLimit();
};

void TestPageComposer::boards_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("white") << "WhiteBoard" << QColor(250, 250, 240);
    QTest::newRow("black") << "BlackBoard" << QColor(0, 0, 0);
    QTest::newRow("chalk") << "ChalkBoard" << QColor(25, 74, 57);
}

void TestPageComposer::boards()
{
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    PageComposer::Input in = viewOf(name, 1);
    in.whiteBoard = QColor(250, 250, 240);
    const PageComposer::Result r = PageComposer::compose(in, {});
    QVERIFY(r.isBoard);
    QCOMPARE(r.image.size(), QSize(160, 90));
    QCOMPARE(r.image.format(), QImage::Format_RGB32);
    QCOMPARE(r.image.pixelColor(80, 45), colour);
    QCOMPARE(r.fitScale, 1.0);
}

void TestPageComposer::smallPictureIsNotEnlarged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("small.png");
    QImage pic(20, 10, QImage::Format_RGB32);
    pic.fill(Qt::blue);
    QVERIFY(pic.save(path));
    const PageComposer::Result r = PageComposer::compose(viewOf(path, 2), {});
    QCOMPARE(r.placement, QRect(70, 40, 20, 10));
    QCOMPARE(r.image.pixelColor(80, 45), QColor(Qt::blue));
    QCOMPARE(r.image.pixelColor(10, 10), QColor(Qt::white));
}

void TestPageComposer::pdfBatch_data()
{
    QTest::addColumn<int>("batch");
    QTest::addColumn<int>("x");
    // A 100 x 100 page fitted into 160 x 90 is 90 wide.
    QTest::newRow("centre") << 0 << 35;
    QTest::newRow("left") << 1 << 0;
    QTest::newRow("right") << 2 << 70;
}

void TestPageComposer::pdfBatch()
{
    QFETCH(int, batch);
    QFETCH(int, x);
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.pdf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    PageComposer::Input in = viewOf(path, 3);
    in.pageBatch = batch;
    const PageComposer::Result r = PageComposer::compose(in, fakePdf(QSizeF(100, 100)));
    QVERIFY(r.ok);
    QCOMPARE(r.fitScale, 0.9);
    QCOMPARE(r.placement, QRect(x, 0, 90, 90));
}

void TestPageComposer::fittedBox_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QRect>("fitted");
    QTest::newRow("100 %") << QSize(1920, 1080) << 70 << QRect(0, 70, 1920, 940);
    QTest::newRow("200 %") << QSize(3840, 2160) << 140 << QRect(0, 140, 3840, 1880);
    QTest::newRow("no bar") << QSize(1920, 1080) << 0 << QRect(0, 0, 1920, 1080);
    // Half the height is the least a page keeps.
    QTest::newRow("low window") << QSize(800, 280) << 70 << QRect(0, 70, 800, 140);
    QTest::newRow("too low") << QSize(800, 278) << 70 << QRect(0, 0, 800, 278);
}

void TestPageComposer::fittedBox()
{
    QFETCH(QSize, box);
    QFETCH(int, depth);
    QFETCH(QRect, fitted);
    QCOMPARE(PageComposer::fittedBox(box, depth), fitted);
}

// A docked bar 70 pixels deep along the top or the bottom of a 1920 x 1080
// view never covers a fitted page, whatever its shape and kind; a page fitted
// by its width and a board take the whole view.
void TestPageComposer::fittedPagesKeepClearOfTheBar_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("option");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QRect>("placement");
    // A4 portrait: 940 high, centred: 940 * 595 / 842 = 664 wide.
    QTest::newRow("A4 PDF") << 3 << 0 << QSize(595, 842) << QRect(628, 70, 664, 940);
    QTest::newRow("A4 template") << 1 << 0 << QSize(595, 842) << QRect(628, 70, 664, 940);
    // A slide of the view's own shape fits the free height too; the halves
    // are taken one by one, as the zoomed page's are.
    QTest::newRow("16:9 PDF") << 3 << 0 << QSize(1600, 900) << QRect(125, 70, 1671, 940);
    // A wide strip fits the width and stays centred.
    QTest::newRow("wide PDF") << 3 << 0 << QSize(1920, 200) << QRect(0, 440, 1920, 200);
    QTest::newRow("A4 picture") << 2 << 0 << QSize(595 * 2, 842 * 2) << QRect(628, 70, 664, 940);
    // A page the program made of a whole view holds the bands already; the
    // renderer measures it in pixels at the dpi of its images.
    const double units = QImage(1, 1, QImage::Format_ARGB32).logicalDpiX() / 96.0;
    QTest::newRow("view-sized PDF") << 3 << 0 << QSize(qRound(1920 * units), qRound(1080 * units))
                                    << QRect(0, 0, 1920, 1080);
    QTest::newRow("A4 by width") << 3 << 1 << QSize(595, 842) << QRect(0, 0, 1920, 2717);
}

void TestPageComposer::fittedPagesKeepClearOfTheBar()
{
    QFETCH(int, type);
    QFETCH(int, option);
    QFETCH(QSize, page);
    QFETCH(QRect, placement);
    QTemporaryDir dir;
    QString path = dir.filePath(type == 2 ? "page.png" : "doc.pdf");
    if (type == 2) {
        QImage pic(page, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        QVERIFY(pic.save(path));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    PageComposer::Input in = viewOf(path, type);
    in.view = in.box = QSize(1920, 1080);
    in.pageOption = option;
    in.barDepth = option == 0 ? 70 : 0;
    const PageComposer::Result r = PageComposer::compose(in, fakePdf(QSizeF(page)));
    QVERIFY(r.ok);
    QCOMPARE(r.placement, placement);
    if (option == 0 && placement.top() > 0) {
        // The ink's view is all of the window: the page lies inside it.
        QCOMPARE(r.image.size(), QSize(1920, 1080));
        QCOMPARE(r.image.pixelColor(960, 69), QColor(Qt::white));
        QCOMPARE(r.image.pixelColor(960, 1010), QColor(Qt::white));
    }
}

void TestPageComposer::invertAndGrey()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.pdf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    PageComposer::Input in = viewOf(path, 3);
    in.invert = true;
    PageComposer::Result r = PageComposer::compose(in, fakePdf(QSizeF(100, 100)));
    QCOMPARE(r.image.pixelColor(5, 45), QColor(0, 0, 0)); // white background turns black
    in.invert = false;
    in.grayScale = true;
    r = PageComposer::compose(in, fakePdf(QSizeF(100, 100)));
    const QColor c = r.image.pixelColor(80, 45);
    QCOMPARE(c.red(), c.green());
    QCOMPARE(c.green(), c.blue());
}

void TestPageComposer::missingPdfGivesWhitePage()
{
    const PageComposer::Result r =
        PageComposer::compose(viewOf("/nonexistent/template.pdf", 1), fakePdf({100, 100}));
    QVERIFY(!r.ok);
    QCOMPARE(r.image.size(), QSize(160, 90));
    QCOMPARE(r.image.pixelColor(80, 45), QColor(Qt::white));
}

void TestPageComposer::zoomLimit_data()
{
    QTest::addColumn<double>("fit");
    QTest::addColumn<int>("level");
    QTest::newRow("1.0") << 1.0 << 0;
    QTest::newRow("2.5") << 2.5 << 4;
    QTest::newRow("3.0") << 3.0 << 3;
    QTest::newRow("4.5") << 4.5 << 2;
}

void TestPageComposer::zoomLimit()
{
    QFETCH(double, fit);
    QFETCH(int, level);
    QCOMPARE(PageComposer::zoomLimitLevel(fit), level);
}

QTEST_MAIN(TestPageComposer)
#include "tst_pagecomposer.moc"
