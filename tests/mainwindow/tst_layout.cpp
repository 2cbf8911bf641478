/*
 * Checks the calculations that place the main window, its panels, the overlay and the splash
 * image. Sizes, rectangles, scale factors and names go in as plain values and the results are
 * compared exactly, so no real screen is read. Slots with a _data partner run once per row of its
 * table, while the others hold their cases inline. The class keeps no state, so no slot depends on
 * another having run.
 */
#include "mainwindow/startup/ScreenLayout.h"

#include <QtTest>

using namespace ScreenLayout;

class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    // Sizes grow with the scale and lose their fraction: 240 x 1.5 is 360, 245 x 1.5 is 367.5 and
    // gives 367, and 40 x 1.25 is 50. Rounding to nearest would break the menu width.
    void metrics()
    {
        const Metrics one = metricsFor(1.0);
        QCOMPARE(one.btnWidth, 40);
        QCOMPARE(one.menuWidth, 245);
        QCOMPARE(one.sidePanelWidth, 240);
        QCOMPARE(one.minWidth, 705);
        QCOMPARE(one.minHeight, 400);
        const Metrics big = metricsFor(1.5);
        QCOMPARE(big.sidePanelWidth, 360);
        QCOMPARE(big.menuWidth, 367); // 367.5 truncated
        QCOMPARE(metricsFor(1.25).btnWidth, 50);
    }

    // The expected window is centred in the view area and then moved by the screen's top left
    // corner. At 200 % that is (3840 - 1410) / 2 = 1215 and (2129 - 800) / 2 = 664.5, cut to 664.
    void normalGeometry_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("viewW");
        QTest::addColumn<int>("viewH");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");
        // A default QSize is invalid, -1 by -1, and stands for no minimum.
        const QSize none;
        // Centred in the view, not the screen: (1920 - 1340) / 2 = 290 and (1040 - 680) / 2 = 180.
        // With the full 1080 the top would be 200, as in the second screen row.
        QTest::newRow("full hd") << QRect(0, 0, 1920, 1080) << 1920 << 1040 << none << QRect(290, 180, 1340, 680);
        QTest::newRow("small view raised")
            << QRect(0, 0, 1000, 600) << 1000 << 600 << none << QRect(145, 100, 710, 400);
        QTest::newRow("second screen")
            << QRect(1920, 0, 1920, 1080) << 1920 << 1080 << none << QRect(1920 + 290, 200, 1340, 680);
        QTest::newRow("100 %, the minimum below")
            << QRect(0, 0, 1920, 1080) << 1920 << 1040 << QSize(705, 400) << QRect(290, 180, 1340, 680);
        // 705 x 400 at 200 %: the window cannot be smaller, so it restores to that, centred.
        QTest::newRow("200 %, the minimum above")
            << QRect(0, 0, 3840, 2160) << 3840 << 2129 << QSize(1410, 800) << QRect(1215, 664, 1410, 800);
    }
    void normalGeometry()
    {
        QFETCH(QRect, screen);
        QFETCH(int, viewW);
        QFETCH(int, viewH);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        // The qualifier is needed: inside the class the plain name finds this test slot, which
        // hides the function of the namespace.
        QCOMPARE(ScreenLayout::normalGeometry(screen, viewW, viewH, minimum), expected);
    }

    void dualLayout_data()
    {
        QTest::addColumn<QVector<QRect>>("screens");
        QTest::addColumn<bool>("possible");
        // The possible pair has equal sizes and equal tops, and the second screen begins at x
        // 1920, where the first ends. The next three rows each break one of these conditions.
        QTest::newRow("two equal") << QVector<QRect>{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}} << true;
        QTest::newRow("sizes differ") << QVector<QRect>{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}} << false;
        QTest::newRow("left of primary")
            << QVector<QRect>{{0, 0, 1920, 1080}, {-1920, 0, 1920, 1080}} << false;
        QTest::newRow("offset top") << QVector<QRect>{{0, 0, 1920, 1080}, {1920, 100, 1920, 1080}} << false;
        QTest::newRow("one screen") << QVector<QRect>{{0, 0, 1920, 1080}} << false;
    }
    void dualLayout()
    {
        QFETCH(QVector<QRect>, screens);
        QFETCH(bool, possible);
        QCOMPARE(dualLayoutPossible(screens), possible);
    }

    void monitorIndex()
    {
        QCOMPARE(validMonitorIndex(1, 2, 2, 0), 1);
        QCOMPARE(validMonitorIndex(2, 2, 2, 0), 0); // names no screen
        QCOMPARE(validMonitorIndex(1, 3, 2, 1), 1); // count changed: primary
        // This case shows the rule best: index 0 would name one of two screens, but the counts 3
        // and 2 differ, so the primary, 1, is taken. The case before gives 1 with or without that
        // rule.
        QCOMPARE(validMonitorIndex(0, 3, 2, 1), 1);
        QCOMPARE(validMonitorIndex(-1, 1, 1, 0), 0);
    }

    // The choice does not simply climb with the width: 1366 and 2560 share splash1, while 1920
    // between them has splash2.
    void splash()
    {
        QCOMPARE(splashImageFor(1920), QStringLiteral(":/Etc/splash2"));
        QCOMPARE(splashImageFor(2560), QStringLiteral(":/Etc/splash1"));
        QCOMPARE(splashImageFor(1366), QStringLiteral(":/Etc/splash1"));
        QCOMPARE(splashImageFor(2880), QStringLiteral(":/Etc/splash3"));
        QCOMPARE(splashImageFor(3840), QStringLiteral(":/Etc/splash3"));
    }

    // A position off the screen goes to a fixed place and not to the nearest edge: -5 and 2000
    // both give 935. Positions on the screen, 300 and 500, stay as they are.
    void floatingBarBack()
    {
        const QRect s(0, 0, 1920, 1080);
        QCOMPARE(fixFloatingX(-5, s, 1.0), 935);
        QCOMPARE(fixFloatingX(2000, s, 1.0), 935);
        QCOMPARE(fixFloatingX(300, s, 1.0), 300);
        QCOMPARE(fixFloatingY(2000, s, 1.0), 340);
        QCOMPARE(fixFloatingY(500, s, 1.0), 500);
    }

    void overlayCoversAllScreens()
    {
        // Screens at x 0, 1920 and 3200, the last one 200 pixels higher.
        const QVector<QRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}, {3200, -200, 1920, 1080}};
        const QRect overlay = overlayGeometry(screens);
        for (const QRect& s : screens)
            QVERIFY(overlay.contains(s));
        // The overlay spans the outermost edges: from x 0 to 3200 + 1920 = 5120, and from y -200
        // to 1080, which is 1280 high. Its origin can be negative, as in the next case too.
        QCOMPARE(overlay, QRect(0, -200, 5120, 1280));
        QCOMPARE(overlayGeometry({{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}}), QRect(-1280, 0, 3200, 1080));
    }

    void barAndNavigator()
    {
        QCOMPARE(windowModeBarPos(QRect(1920, 0, 1920, 1080)), QPoint(1920 + 1728, 324));
        const QRect nav = navigatorGeometry(1920, 1080, 1.25);
        // The size is cut, not rounded: 211 x 1.25 = 263.75 gives 263 and 139 x 1.25 = 173.75
        // gives 173.
        QCOMPARE(nav.size(), QSize(263, 173));
        QCOMPARE(navigatorGeometry(1920, 1080, 1.0), QRect(1920 - 20 - 211, 1080 - 20 - 139, 211, 139));
    }

    void fonts()
    {
        QCOMPARE(uiFontFor("KOR"), QStringLiteral("Malgun Gothic"));
        QCOMPARE(uiFontFor("CHS"), QStringLiteral("Microsoft YaHei UI"));
        QCOMPARE(uiFontFor("ENG"), QStringLiteral("Segoe UI"));
        // The language code is matched with its case, so lower-case kor gets the same font as ENG.
        QCOMPARE(uiFontFor("kor"), QStringLiteral("Segoe UI"));
    }

    // A window laid out at 1190 x 641 before the window manager maximised it.
    void childrenFollowTheWindow_data()
    {
        // Height and width follow separately. A child at the top with the window's full height
        // gets the new height, and one at the left edge with its full width gets the new width.
        // The last two rows have a full side but start 10 or 5 pixels in, so they stay.
        QTest::addColumn<QRect>("child");
        QTest::addColumn<QRect>("after");
        QTest::newRow("side panel: full height") << QRect(0, 0, 245, 641) << QRect(0, 0, 245, 1061);
        QTest::newRow("panel beside the menu") << QRect(245, 0, 240, 641) << QRect(245, 0, 240, 1061);
        QTest::newRow("cover: full window") << QRect(0, 0, 1190, 641) << QRect(0, 0, 1920, 1061);
        QTest::newRow("bar across the top") << QRect(0, 0, 1190, 40) << QRect(0, 0, 1920, 40);
        QTest::newRow("popup stays") << QRect(300, 100, 480, 260) << QRect(300, 100, 480, 260);
        QTest::newRow("as high, lower down") << QRect(0, 10, 245, 641) << QRect(0, 10, 245, 641);
        QTest::newRow("as wide, further right") << QRect(5, 0, 1190, 40) << QRect(5, 0, 1190, 40);
    }

    void childrenFollowTheWindow()
    {
        QFETCH(QRect, child);
        QFETCH(QRect, after);
        QCOMPARE(followWindow(child, QSize(1190, 641), QSize(1920, 1061)), after);
        // And back when the window is restored.
        QCOMPARE(followWindow(after, QSize(1920, 1061), QSize(1190, 641)), child);
    }

    void boardFollowsALateMaximise_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("untouched");
        QTest::addColumn<bool>("follows");
        // The board was made at 1340 x 680, the window's normal size.
        QTest::newRow("maximised later, empty board") << QSize(1920, 1061) << true << true << true;
        QTest::newRow("maximised later, drawn on") << QSize(1920, 1061) << true << false << false;
        QTest::newRow("resized, not maximised") << QSize(1600, 900) << false << true << false;
        QTest::newRow("already the view's size") << QSize(1340, 680) << true << true << false;
        // An unset size also differs from the board's 1340 x 680, so a mere comparison would let
        // the board follow it.
        QTest::newRow("no size yet") << QSize() << true << true << false;
    }
    void boardFollowsALateMaximise()
    {
        QFETCH(QSize, window);
        QFETCH(bool, maximised);
        QFETCH(bool, untouched);
        QFETCH(bool, follows);
        QCOMPARE(boardFollowsWindow(QSize(1340, 680), window, maximised, untouched), follows);
    }

    // The notice shows when flag and rotation disagree: true with the half turn, or false with the
    // quarter turn. True with 270 and false with 0 agree and hide it.
    void rotationNotice()
    {
        QVERIFY(rotationNoticeVisible(true, "Rotate_180"));
        QVERIFY(!rotationNoticeVisible(true, "Rotate_270"));
        QVERIFY(!rotationNoticeVisible(false, "Rotate_0"));
        QVERIFY(rotationNoticeVisible(false, "Rotate_90"));
    }
};

// No application object is created, so the functions tested here have to work without one.
QTEST_APPLESS_MAIN(TestLayout)
#include "tst_layout.moc"
