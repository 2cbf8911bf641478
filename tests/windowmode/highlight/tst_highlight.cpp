/*
 * Tests the highlight disc at two levels: the plain functions that work out its diameter,
 * rectangle and colour from settings values, and the widget that paints it. The function tests are
 * table-driven, with a _data slot filling rows that the slot of the same name fetches by column
 * name. The widget tests check window flags, count paints on a shown window, or render into an
 * image and read single pixels.
 */
#include "windowmode/highlight/HighlightRules.h"
#include "windowmode/highlight/HighlightWidget.h"

#include <QtTest>

namespace
{
// Counts its own paints.
class CountingHighlight : public HighlightWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++paints;
        HighlightWidget::paintEvent(e);
    }
};

// What a width x height highlight in colour c paints.
QImage Rendered(int width, int height, const QColor& c)
{
    HighlightWidget w;
    w.InitWidget(1.0);
    w.resize(width, height);
    w.SetColor(c);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // QImage starts with undefined pixels, so without this fill an alpha of 0 could not prove that
    // nothing was painted there.
    image.fill(Qt::transparent);
    // DrawChildren replaces the default flags, which also draw the window background; pixels
    // outside the disc could otherwise pick that up.
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

class TestHighlight : public QObject
{
    Q_OBJECT

private slots:
    void diameterAndPlace_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("1.0") << 60 << 1.0 << QPoint(100, 200) << QRect(70, 170, 60, 60);
        // 45 x 1.5 = 67.5 truncates to 67; half of it truncates to 33.
        QTest::newRow("1.5 odd") << 45 << 1.5 << QPoint(100, 200) << QRect(67, 167, 67, 67);
        // 40 x 1.25 = 50 and half is 25, so -1500 - 25 = -1525 and 10 - 25 = -15: negative
        // coordinates are kept, not clamped to 0.
        QTest::newRow("left screen") << 40 << 1.25 << QPoint(-1500, 10) << QRect(-1525, -15, 50, 50);
    }

    void diameterAndPlace()
    {
        QFETCH(int, size);
        QFETCH(double, ratio);
        QFETCH(QPoint, cursor);
        QFETCH(QRect, rect);
        QCOMPARE(HighlightRules::CenteredOn(cursor, HighlightRules::Diameter(size, ratio)), rect);
    }

    void colour_data()
    {
        QTest::addColumn<bool>("followPen");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QColor>("expected");
        // The settings file stores "r/g/b"; older files have "r,g,b".
        QTest::newRow("pen colour, stored alpha") << true << "255/255/0" << 100 << QColor(0, 129, 255, 100);
        QTest::newRow("stored colour") << false << "255/0/0" << 128 << QColor(255, 0, 0, 128);
        QTest::newRow("default") << false << "255/255/0" << 127 << QColor(255, 255, 0, 127);
        QTest::newRow("older file") << false << "255,0,0" << 128 << QColor(255, 0, 0, 128);
        QTest::newRow("spaces") << false << " 10/ 20 /30 " << 255 << QColor(10, 20, 30, 255);
        QTest::newRow("missing part") << false << "10/20" << 50 << QColor(10, 20, 0, 50);
        // 300 is clamped to 255, -4 to 0 and alpha 999 to 255, while the unparsable x counts as 0.
        QTest::newRow("out of range") << false << "300/-4/x" << 999 << QColor(255, 0, 0, 255);
    }

    void colour()
    {
        QFETCH(bool, followPen);
        QFETCH(QString, stored);
        QFETCH(int, alpha);
        QFETCH(QColor, expected);
        const QColor c = HighlightRules::Color(followPen, QColor(0, 129, 255), stored, alpha);
        QVERIFY(c.isValid());
        // QColor's own == also compares the colour spec and 16-bit channels; rgba() reduces both
        // sides to 8 bits a channel.
        QCOMPARE(c.rgba(), expected.rgba());
    }

    void windowKind()
    {
        HighlightWidget w;
        QCOMPARE(w.objectName(), QStringLiteral("HighlightWidget"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(w.Color(), QColor(255, 255, 0, 128));
        w.InitWidget(1.0);
        // Never takes input, so a click on the disc reaches the window below.
        QVERIFY(w.windowFlags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        // Window types share bits, so testFlag(Qt::Tool) would also accept a splash screen;
        // masking compares the whole type.
        QCOMPARE(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
    }

    void sameColourDoesNotRepaint()
    {
        CountingHighlight w;
        w.InitWidget(1.0);
        w.setGeometry(100, 100, 60, 60);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.paints > 0);
        // Lets paints still queued from showing the window arrive before the baseline is read.
        QTest::qWait(50);
        const int before = w.paints;
        w.SetColor(QColor(255, 255, 0, 128));
        // Repaints are delivered through the event loop, so comparing at once would pass even if
        // one had been scheduled.
        QTest::qWait(50);
        QCOMPARE(w.paints, before);
        w.SetColor(QColor(255, 0, 0, 128));
        QTRY_VERIFY(w.paints > before);
        QCOMPARE(w.Color(), QColor(255, 0, 0, 128));
    }

    void discTakesItsSizeFromTheWidth()
    {
        const QImage image = Rendered(60, 40, QColor(255, 0, 0, 255));
        // A circle of diameter 60 centred at (30, 20), cut at top and bottom.
        QCOMPARE(QColor(image.pixel(30, 20)).red(), 255);
        QCOMPARE(qAlpha(image.pixel(30, 0)), 255);
        QCOMPARE(qAlpha(image.pixel(30, 39)), 255);
        QCOMPARE(qAlpha(image.pixel(3, 20)), 255);
        // The centre is about 36 away from here, beyond the radius of 30, whereas (3, 20) above is
        // only 27 away.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(59, 39)), 0);
    }

    void transparentColourPaintsNothing()
    {
        const QImage image = Rendered(40, 40, QColor(255, 0, 0, 0));
        QCOMPARE(qAlpha(image.pixel(20, 20)), 0);
    }
};

QTEST_MAIN(TestHighlight)
#include "tst_highlight.moc"
