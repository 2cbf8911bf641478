// The navigator's arithmetic and its drag signals.

#include "panels/navi/NaviGeometry.h"
#include "panels/navi/Note_NaviWidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

// The first tests feed plain numbers to NaviGeometry; the last two build a real Note_NaviWidget
// and check that it follows the same sizes.
class TestNavi : public QObject
{
    Q_OBJECT

private slots:
    void thumbnailBox_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSize>("box");
        QTest::newRow("landscape") << QSize(1920, 1080) << 1.0 << QSize(160, 90);
        // Divided by h / 120 + 1, not by h / 120.
        QTest::newRow("portrait") << QSize(1080, 1920) << 1.0 << QSize(63, 120);
        // 500 / 120 + 1 = 5.17, and 500 / 5.17 = 96.8 is cut to 96. Dividing in integers would
        // give 4 + 1 = 5 and a width of 100.
        QTest::newRow("square is portrait") << QSize(500, 500) << 1.0 << QSize(96, 120);
        QTest::newRow("dpi 1.5") << QSize(1920, 1080) << 1.5 << QSize(240, 135);
    }
    void thumbnailBox()
    {
        QFETCH(QSize, page);
        QFETCH(double, dpi);
        QFETCH(QSize, box);
        QCOMPARE(NaviGeometry::thumbnailBox(page.width(), page.height(), dpi), box);
    }

    void viewRectFollowsZoomAndStaysInside()
    {
        const QSize label(160, 90), screen(1920, 1080);
        // Zoom 2: half the thumbnail each way, at the scroll position.
        QCOMPARE(NaviGeometry::viewRect(0, 0, label, QSize(3840, 2160), screen, 2.0f), QRect(0, 0, 80, 45));
        // 960 * 160 / 3840 = 40 and 540 * 90 / 2160 = 22.5, cut to 22. By the same scale the
        // scroll end 1920 gives 80; 80 + 80 reaches the label's width of 160, so that x is held at
        // 79.
        QCOMPARE(NaviGeometry::viewRect(960, 540, label, QSize(3840, 2160), screen, 2.0f),
                 QRect(40, 22, 80, 45));
        // Zoom 1: as large as the label, so drawn at -1.
        QCOMPARE(NaviGeometry::viewRect(0, 0, label, QSize(1920, 1080), screen, 1.0f),
                 QRect(-1, -1, 160, 90));
        // Scrolled to the end: one pixel inside the far edge.
        QCOMPARE(NaviGeometry::viewRect(1920, 1080, label, QSize(3840, 2160), screen, 2.0f).x(),
                 160 - 80 - 1);
    }

    void dragReportsTheEdgeButDrawsInside()
    {
        const QSize navi(211, 139), label(160, 90), rect(80, 45), image(3840, 2160);
        // Label at (25, 24): a press at its right edge.
        const NaviGeometry::Drag d = NaviGeometry::dragTo(QPoint(25 + 159, 60), navi, label, rect, image);
        // The pointer is at 159 in the label, so centring asks for 159 - 40 = 119, past the last
        // start of 80. The drawing stops at 79, one pixel inside.
        QCOMPARE(d.drawn.x(), 160 - 80 - 1);
        // The reported x uses the full 80, so 3840 * 80 / 160 = 1920 reaches the true end of the
        // page; from the drawn 79 it would be 1896, and the last strip would stay out of reach.
        QCOMPARE(d.reported.x(), 3840 * (160 - 80) / 160);
        // Left of the label's start: clamped to 0.
        const NaviGeometry::Drag l = NaviGeometry::dragTo(QPoint(30, 30), navi, label, rect, image);
        QCOMPARE(l.drawn.topLeft(), QPoint(0, 0));
        QCOMPARE(l.reported, QPoint(0, 0));
        // Inside: centred on the pointer.
        const NaviGeometry::Drag c = NaviGeometry::dragTo(QPoint(25 + 80, 24 + 45), navi, label, rect, image);
        // The pointer is at (80, 45) in the label. Half the rectangle is 40 by 22, as 45 / 2 is
        // cut, which gives 80 - 40 = 40 and 45 - 22 = 23.
        QCOMPARE(c.drawn, QRect(40, 23, 80, 45));
        QCOMPARE(c.reported, QPoint(3840 * 40 / 160, 23 * 2160 / 90));
    }

    void moveOnlyWithinAllowedAreas()
    {
        const QVector<QRect> areas{QRect(0, 0, 1000, 800)};
        QVERIFY(NaviGeometry::allowedMove(QRect(10, 10, 211, 139), areas));
        QVERIFY(!NaviGeometry::allowedMove(QRect(0, 10, 211, 139), areas)); // touches the left edge
        QVERIFY(!NaviGeometry::allowedMove(QRect(900, 10, 211, 139), areas));
        // One area that holds the whole rectangle is enough: 900 to 1111 leaves the first, which
        // ends at 1000, but fits the second, from 500 to 1500.
        QVERIFY(NaviGeometry::allowedMove(QRect(900, 10, 211, 139), {areas[0], QRect(500, 0, 1000, 800)}));
        QVERIFY(!NaviGeometry::allowedMove(QRect(10, 10, 211, 139), {}));
    }

    // At 200 % the form grows as its box does: the thumbnail, its frame of
    // grey and the view rectangle stay inside it.
    void formGrowsWithTheBox_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("200 %") << 2.0;
    }
    void formGrowsWithTheBox()
    {
        QFETCH(double, dpi);
        // parent is declared before navi, so navi is destroyed first; the other way round the
        // parent would delete a child that lives on the stack.
        QWidget parent;
        parent.resize(3840, 2160);
        Note_NaviWidget navi(&parent);
        navi.InitWidget(dpi, 3840, 2160);
        QCOMPARE(navi.size(), QSize(int(211 * dpi), int(139 * dpi)));
        for (const QSize page : {QSize(3840, 2160), QSize(1080, 1920)}) {
            navi.setNaviSize(page.width(), page.height(), 1.0f);
            const QRect box = navi.label->geometry();
            QVERIFY2(navi.rect().adjusted(1, 1, -1, -1).contains(box), qPrintable(QString("%1 %2x%3 in %4x%5")
                         .arg(box.x()).arg(box.width()).arg(box.height()).arg(navi.width()).arg(navi.height())));
            QVERIFY(navi.rect().contains(navi.labelScale->geometry()));
        }
    }

    void widgetScalesAndSignalsDrags()
    {
        QWidget parent;
        parent.resize(1200, 800);
        Note_NaviWidget navi(&parent);
        navi.InitWidget(1.0, 1920, 1080);
        navi.setNaviSize(3840, 2160, 1.5f);
        QCOMPARE(navi.labelScale->text(), QStringLiteral("150%"));
        QCOMPARE(navi.label->geometry(), QRect((211 - 160) / 2, (139 - 90) / 2, 160, 90));
        QImage page(3840, 2160, QImage::Format_RGB32);
        page.fill(Qt::white);
        navi.setNaviImage(0, 0, &page);
        QVERIFY(!navi.label->pixmap(Qt::ReturnByValue).isNull());

        QSignalSpy moved(&navi, &Note_NaviWidget::CallScrollBarPositionChange);
        QSignalSpy released(&navi, &Note_NaviWidget::CallScrollBarPositionChange_Release);
        const QPoint in = navi.label->geometry().center();
        QTest::mousePress(&navi, Qt::LeftButton, Qt::NoModifier, in);
        QTest::mouseRelease(&navi, Qt::LeftButton, Qt::NoModifier, in);
        // A press and release on one spot already move the view: one change signal in all, and one
        // release signal.
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(2).toBool(), true);
        QCOMPARE(released.count(), 1);

        // A drag outside the thumbnail moves the navigator, not the view.
        navi.setNaviSize(3840, 2160, 1.0f);
        navi.move(100, 100);
        navi.setViewRects({QRect(0, 0, 1200, 800)});
        // (2, 2) is left of and above the label, which starts at (25, 24), so this press grabs the
        // form.
        QTest::mousePress(&navi, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // The event is built by hand to carry the held left button. From (2, 2) to (52, 42) is a
        // step of 50 by 40, which takes the form from (100, 100) to (150, 140), inside the one
        // view rectangle.
        QMouseEvent mv(QEvent::MouseMove, QPointF(52, 42), navi.mapToGlobal(QPoint(52, 42)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&navi, &mv);
        QCOMPARE(navi.pos(), QPoint(150, 140));
        QCOMPARE(moved.count(), 1);
    }
};

QTEST_MAIN(TestNavi)
#include "tst_navi.moc"
