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
