/*
 * Checks the calculations behind the camera preview and the record settings with worked numbers.
 * PreviewGeometry gives the preview's size and place, its shape and mask, the band drawn with the
 * mouse and the correction after a drag; RecordSettingsRules gives the summary texts and the
 * choice of size and rate. Both get plain rectangles, places in a row of choices and camCaps
 * records, so the tests need neither a screen nor a camera.
 */
#include "camera/panels/RecordSettingsRules.h"
#include "camera/preview/PreviewGeometry.h"
#include "core/language/LanguageTexts.h"
#include "tests/camera/CamCaps.h"

#include <QtTest>

namespace G = PreviewGeometry;
namespace R = RecordSettingsRules;

namespace
{

// As long as the whole group, with only the three quality texts filled, so any other text read
// from it is empty.
QVector<QString> configTexts()
{
    QVector<QString> config(LanguageTexts::groupKeys(LangGroup::Config).size());
    config[LanguageTexts::indexOf(LangGroup::Config, 393)] = "High";
    config[LanguageTexts::indexOf(LangGroup::Config, 394)] = "Middle";
    config[LanguageTexts::indexOf(LangGroup::Config, 395)] = "Low";
    return config;
}

} // namespace

class TestCameraRules : public QObject
{
    Q_OBJECT
private slots:
    void previewSizeIsAFifthAndEven_data()
    {
        QTest::addColumn<QSize>("camera");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("size");
        // The height leads: 1080 / 5 = 216, and 216 * 640 / 360 = 384.
        QTest::newRow("1080 screen, 640x360")
            << QSize(640, 360) << QRect(0, 0, 1920, 1080) << QSize(384, 216);
        // 1085 / 5 = 217 gives 385x217, and both sides drop to the even number below. The area's
        // width of 100 does not limit the result.
        QTest::newRow("odd made even") << QSize(385, 217) << QRect(0, 0, 100, 1085) << QSize(384, 216);
        // 768 / 5 is cut to 153, which gives the width 153 * 4 / 3 = 204. Only then is the height
        // made even; starting from 152 the width would come out as 202.
        QTest::newRow("4:3 on 768") << QSize(640, 480) << QRect(0, 0, 1024, 768) << QSize(204, 152);
        QTest::newRow("no camera size") << QSize(0, 0) << QRect(0, 0, 1920, 1080) << QSize(0, 0);
    }

    void previewSizeIsAFifthAndEven()
    {
        QFETCH(QSize, camera);
        QFETCH(QRect, area);
        QTEST(G::adjustPreviewSize(camera, area), "size");
    }

    void placement()
    {
        const QRect screen(0, 0, 1920, 1080);
        const QSize size(384, 216);
        // With no stored rectangle the preview goes to the lower right: 1920 - 384 - 1485 and 1080
        // - 216 - 813 both leave 51 pixels.
        QCOMPARE(G::initialRect(QRect(), screen, size), QRect(1485, 813, 384, 216));
        // A top-left on the screen keeps its stored size, even past the edge.
        QCOMPARE(G::initialRect(QRect(1800, 1000, 400, 300), screen, size), QRect(1800, 1000, 400, 300));
        // A monitor that is gone: the default.
        QCOMPARE(G::initialRect(QRect(2500, 100, 300, 200), screen, size), QRect(1485, 813, 384, 216));
        // Without a screen the limit is Qt's largest widget size, which amounts to no limit. With
        // one it is three tenths of the screen: 1080 * 0.3 = 324.
        QCOMPARE(G::maxPreviewSize(QSize(640, 360), nullptr), QSize(16777215, 16777215));
        QCOMPARE(G::maxPreviewSize(QSize(640, 360), &screen), QSize(576, 324));
    }

    void cameraSizeVariants()
    {
        const CamDeviceInfo none;
        const CamDeviceInfo hd = camCaps({1, 6});
        // Size 7 falls back by the record: to 1280x720 where that is supported, to 320x240 where
        // nothing is.
        QCOMPARE(G::screenRecordCameraSize(7, &none), QSize(320, 240));
        QCOMPARE(G::screenRecordCameraSize(7, &hd), QSize(1280, 720));
        QCOMPARE(G::screenRecordCameraSize(9, &hd), QSize(320, 240));
        // Size 3 gets its fixed measure although the record does not support it.
        QCOMPARE(G::screenRecordCameraSize(3, &none), QSize(640, 360));
        // Empty in the very case where screenRecordCameraSize gives 320x240, so the two functions
        // cannot stand in for each other.
        QCOMPARE(G::readyCameraSize(7, &none), QSize(0, 0));
        QCOMPARE(G::framesPerSecond(5, 7), 30);
        // 6 is past the row of rates, so the second argument comes back as the fallback.
        QCOMPARE(G::framesPerSecond(6, 7), 7);
    }

    void shapeMasks_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QSize>("camera");
        // The height asked for. If it is not 0, the window's width follows from it and the
        // camera's ratio: 80 * 640 / 360 = 142. If it is 0, as in the last row, the height follows
        // from the width of 320 that the test passes: 320 * 480 / 640 = 240.
        QTest::addColumn<int>("h");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("visible"); // bounds of the visible part
        QTest::newRow("rectangle") << 0 << QSize(640, 360) << 180 << QSize(320, 180) << QSize(320, 180);
        QTest::newRow("circle") << 1 << QSize(640, 360) << 180 << QSize(320, 180) << QSize(180, 180);
        // The circle's lower limit passes the window; what shows is the overlap.
        QTest::newRow("small circle") << 1 << QSize(640, 360) << 80 << QSize(142, 80) << QSize(100, 80);
        QTest::newRow("square") << 2 << QSize(640, 360) << 180 << QSize(320, 180) << QSize(180, 180);
        // The smallest 16:9 shape is larger than this window on both sides, so the whole window
        // shows.
        QTest::newRow("16:9 lower limit") << 3 << QSize(640, 360) << 90 << QSize(160, 90) << QSize(160, 90);
        QTest::newRow("4:3") << 4 << QSize(640, 360) << 180 << QSize(320, 180) << QSize(239, 180);
        // 180 * 9 / 16 = 101.25, cut to 101.
        QTest::newRow("9:16") << 5 << QSize(640, 360) << 180 << QSize(320, 180) << QSize(101, 180);
        QTest::newRow("3:4") << 6 << QSize(640, 360) << 180 << QSize(320, 180) << QSize(135, 180);
        // A 4:3 camera keeps its window and shows a 16:9 band.
        QTest::newRow("4:3 camera, 16:9") << 3 << QSize(640, 480) << 0 << QSize(320, 240) << QSize(320, 180);
    }

    void shapeMasks()
    {
        QFETCH(int, shape);
        QFETCH(QSize, camera);
        QFETCH(int, h);
        QFETCH(QSize, window);
        QFETCH(QSize, visible);
        const G::Shape s = G::shapeFor(shape, camera, 320, h, 1.0);
        QCOMPARE(s.window, window);
        // The mask consists of whole pixels, so its bounds may differ by one from the calculated
        // size.
        const QRect bounds = G::maskFor(s).boundingRect();
        QVERIFY2(qAbs(bounds.width() - visible.width()) <= 1 && qAbs(bounds.height() - visible.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(bounds.width()).arg(bounds.height())));
        QVERIFY(QRect(QPoint(0, 0), window).contains(bounds));
        // Where a shape is larger than its window, its rounded corners may lie outside, so the
        // corner is tested only when the visible part is smaller than the window.
        if (shape >= 2 && bounds.size() != window) {
            // Rounded corners: the very corner of the visible part is cut.
            QVERIFY(!G::maskFor(s).contains(bounds.topLeft()));
            QVERIFY(G::maskFor(s).contains(bounds.center()));
        }
    }

    void shapeUnscaledBoundsOf16by9()
    {
        // The lower limit itself: a window 90 high shows 176x100 before clipping.
        const G::Shape s = G::shapeFor(3, QSize(640, 360), 0, 90, 1.0);
        QCOMPARE(s.visible.boundingRect().size().toSize(), QSize(176, 100));
    }

    void rubberBand()
    {
        const QPoint start(1000, 500);
        // 16:9: 407x107 grown, a 190x107 band, 184x101 reported.
        G::Band b = G::moveBand(start, start + QPoint(400, 100), 3, 3, G::bandMinimum(3, {50, 50}));
        QVERIFY(b.valid);
        // The margin of 3 is added on both sides, and with the last pixel counted 100 becomes 107.
        // The height then limits the width: 107 * 16 / 9 = 190.
        QCOMPARE(b.rect, QRect(start - QPoint(3, 3), QSize(190, 107)));
        // The margin comes off again, 190 - 6 and 107 - 6, and the result starts at the point
        // pressed.
        QCOMPARE(G::endBand(b, start, 3, G::bandMinimum(3, {50, 50})), QRect(start, QSize(184, 101)));
        // Circle below its minimum height: hidden.
        QVERIFY(!G::moveBand(start, start + QPoint(150, 90), 3, 1, G::bandMinimum(1, {50, 50})).valid);
        // Left of the start: hidden.
        QVERIFY(!G::moveBand(start, start + QPoint(0, 300), 3, 3, {176, 100}).valid);
        // No shape: a square.
        b = G::moveBand(start, start + QPoint(300, 120), 3, 0, G::bandMinimum(0, {50, 50}));
        QCOMPARE(b.rect.width(), b.rect.height());
        // A press and release without a move reports nothing.
        const QRect area(start, QSize(200, 120));
        // Less the margins the area is 194x114, still above the minimum, so its size is not what
        // makes the result null. A band that was moved starts 3 pixels before the press; this one
        // starts on it.
        QVERIFY(G::endBand({true, area}, start, 3, {176, 100}).isNull());
    }

    void assistFrame()
    {
        const QRect shape(0, 0, 178, 100);
        const QRect frame = G::assistGeometry(QRect(500, 300, 178, 100), &shape, 28, 3, 1.0);
        QCOMPARE(frame.size(), QSize(249, 169));
        // The frame grows by 71 and 69 pixels, which cannot be halved evenly, so the centre is
        // compared and not the margins.
        QCOMPARE(frame.center(), QRect(500, 300, 178, 100).center());
    }

    void dragCorrection()
    {
        const QVector<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
        // Centre on the second screen wins even with the top-left on the first.
        QCOMPARE(G::nearestScreen(screens, QPoint(2100, 500)), 1);
        QCOMPARE(G::nearestScreen({}, QPoint()), -1);
        const QRect win(1800, 100, 300, 200);
        // The left edge at 1800 is moved to the second screen's edge at 1920; the height on the
        // screen stays.
        QCOMPARE(G::keepOnScreen(win, win, 0, screens[1]), QPoint(1920, 100));
        // A top exactly at the screen's top still goes through the correction.
        QCOMPARE(G::keepOnScreen(QRect(100, 0, 300, 200), QRect(100, 0, 300, 200), 0, screens[0]),
                 QPoint(100, 0));
        // QRect::right() is 1919 and bottom() 1079, so 1919 - 300 = 1619 and 1079 - 200 = 879.
        QCOMPARE(G::keepOnScreen(QRect(1700, 950, 300, 200), QRect(1700, 950, 300, 200), 0, screens[0]),
                 QPoint(1619, 879));
    }

    void summaries()
    {
        const QVector<QString> config = configTexts();
        ConfigInfo c;
        // Size, bit rate and frame rate are set past their rows. The camera text is then empty,
        // while the other two lose the number and keep the unit.
        c.rec_videoratio = 8;
        c.AudioBitRate = 5;
        c.ScreenQuality = 0;
        c.ScreenFrameRate = 6;
        QCOMPARE(R::cameraSummary(c), QString());
        QCOMPARE(R::micSummary(c), QStringLiteral("kbps"));
        QCOMPARE(R::screenSummary(config, c), QStringLiteral("High, fps"));
        c.rec_videoratio = 6;
        c.AudioBitRate = 2;
        c.ScreenQuality = 3;
        c.ScreenFrameRate = 5;
        QCOMPARE(R::cameraSummary(c), QStringLiteral("720P"));
        QCOMPARE(R::micSummary(c), QStringLiteral("192kbps"));
        QCOMPARE(R::screenSummary(config, c), QStringLiteral(", 30fps"));
        QVector<QString> two = config;
        // A caption of two words lends its second word, added without a space. The caption of
        // three words below adds nothing.
        two[R::kVideoQualityCaption] = "Video quality";
        QCOMPARE(R::qualityText(two, 1, R::kVideoQualityCaption), QStringLiteral("Middlequality"));
        two[R::kVideoQualityCaption] = "A b c";
        QCOMPARE(R::qualityText(two, 1, R::kVideoQualityCaption), QStringLiteral("Middle"));
    }

    void sizeFallback()
    {
        // 720P checked, a camera up to VGA: the checks walk up the smaller sizes.
        const CamDeviceInfo vga = camCaps({0, 1, 4});
        R::SizeChoice c = R::chooseSize(&vga, 6);
        QCOMPARE(c.checked, 4);
        // Each step is signalled, not just the last, so a receiver sees 0 and 1 before 4.
        QCOMPARE(c.ratioSignals, QVector<int>({0, 1, 4}));
        QVERIFY(!c.enabled[6] && c.enabled[4]);
        // No smaller size: the unsupported one stays checked.
        const CamDeviceInfo fullHdOnly = camCaps({7});
        c = R::chooseSize(&fullHdOnly, 6);
        QCOMPARE(c.checked, 6);
        QVERIFY(c.ratioSignals.isEmpty() && !c.enabled[6]);
        // Without a record the size asked for is kept and nothing is signalled.
        c = R::chooseSize(nullptr, 3);
        QCOMPARE(c.checked, 3);
        QVERIFY(c.ratioSignals.isEmpty());
    }

    void rateRange()
    {
        R::RateChoice r = R::chooseRate(7, 24);
        // Of the rates offered between 7 and 24 fps the highest is chosen, here 20 at place 3.
        QCOMPARE(r.selected, 3);
        QVERIFY(!r.enabled[0] && r.enabled[1] && r.enabled[3] && !r.enabled[4]);
        // A range of 0 to 0 offers no rate, and -1 says that none is chosen.
        QCOMPARE(R::chooseRate(0, 0).selected, -1);
        QCOMPARE(R::defaultRatio({}, 0), 6);
        // The largest size supported is the default, and 6 where no record applies.
        QCOMPARE(R::defaultRatio({camCaps({1, 4})}, 0), 4);
        QCOMPARE(R::defaultRatio({camCaps({7})}, 0), 6); // 1080P is never the default
        // A record exists, but -1 means that no camera is chosen, so it is not consulted.
        QCOMPARE(R::defaultRatio({camCaps({4})}, -1), 6);
    }
};

QTEST_GUILESS_MAIN(TestCameraRules)
#include "tst_camera_rules.moc"
