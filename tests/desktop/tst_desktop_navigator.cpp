// The navigator and the page list as a new user sees them at 100 % and 200 %:
// zoomed from the top bar's zoom popup, the navigator in the lower right
// corner holds the whole thumbnail inside its grey frame, and its view
// rectangle stays inside the thumbnail, at the page's far corner too; the
// pen draws again after the zoom, and 100 % takes the navigator and the
// scroll bars away again; the page list of a one-page board shows
// its page without a scroll bar.

#include "DesktopSession.h"

#include "panels/navi/NaviGeometry.h"
#include "panels/pagelist/PageListRules.h"
#include "toolbar/docked/DockedLayout.h"

#include <QTest>

namespace
{

QPoint centreOf(const QRect& r)
{
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

// The navigator's own grey (Qt::gray).
bool naviGrey(QRgb c)
{
    return qAbs(qRed(c) - 160) < 14 && qAbs(qGreen(c) - 160) < 14 && qAbs(qBlue(c) - 160) < 14;
}

// The view rectangle's red outline.
bool viewRed(QRgb c)
{
    return qRed(c) > 170 && qGreen(c) < 90 && qBlue(c) < 90;
}

int countIn(const QImage& image, const QRect& area, bool (*test)(QRgb))
{
    const QRect r = area.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

// The navigator's grey form around where it is expected: its edges followed
// along the grey frame, below the thumbnail and left of it.
QRect naviIn(const QImage& image, const QRect& expected, int r)
{
    const int y = expected.bottom() - 4 * r, x = expected.left() + 2 * r;
    if (!image.rect().contains(x, y) || !naviGrey(image.pixel(x, y)))
        return QRect();
    int left = x, right = x, top = y, bottom = y;
    while (left > 0 && naviGrey(image.pixel(left - 1, y)))
        --left;
    while (right < image.width() - 1 && naviGrey(image.pixel(right + 1, y)))
        ++right;
    while (top > 0 && naviGrey(image.pixel(x, top - 1)))
        --top;
    while (bottom < image.height() - 1 && naviGrey(image.pixel(x, bottom + 1)))
        ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The thumbnail inside the navigator: what is not its grey along the middle
// row and column, from each edge in. Empty when an edge of the form is not grey.
QRect thumbnailIn(const QImage& image, const QRect& form)
{
    const int y = form.center().y(), x = form.center().x();
    if (!naviGrey(image.pixel(form.left() + 1, y)) || !naviGrey(image.pixel(form.right() - 1, y)) ||
        !naviGrey(image.pixel(x, form.bottom() - 1)))
        return QRect();
    int left = form.left() + 1, right = form.right() - 1, bottom = form.bottom() - 1, top = form.center().y();
    while (left < x && naviGrey(image.pixel(left, y)))
        ++left;
    while (right > x && naviGrey(image.pixel(right, y)))
        --right;
    while (bottom > y && naviGrey(image.pixel(x, bottom)))
        --bottom;
    while (top > form.top() && !naviGrey(image.pixel(x, top - 1)))
        --top;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestDesktopNavigator : public QObject
{
    Q_OBJECT

private slots:
    void navigatorAndPageList_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("100") << 1;
        QTest::newRow("200") << 2;
    }
    void navigatorAndPageList()
    {
        QFETCH(int, scale);
        const int r = scale;
        const QString tag = QTest::currentDataTag();
        const DesktopSession::Options options = DesktopSession::Options::atScale(r);
        DesktopSession desk(options);
        VERIFY_KEEPING(desk.startPastTheLogin(), qPrintable(desk.error()));

        // The new user's top bar, as the program lays it out in this window.
        const QRect window = desk.windowGeometry(desk.mainWindow());
        const QPoint at = window.topLeft();
        using namespace DockedLayout;
        const double barRatio = BarRatio(r, window.size(), 1);
        const Result row = Row(Metrics(barRatio), false, false);
        const QPoint bar = Place(Top, QPoint(window.width() / 2, window.height() / 2), row.barSize, barRatio);

        // 200 % from the zoom popup, which opens below the zoom button.
        const QRect zoom = row[Zoom].translated(bar);
        const QImage before = desk.grab();
        QVERIFY(desk.click(at + centreOf(zoom)));
        const QSize popupSize(290 * r, 50 * r);
        const QRect popup(QPoint(zoom.x() + 20 * r - popupSize.width() / 2, zoom.y() + 50 * r), popupSize);
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               const QRect p = popup.translated(at).adjusted(2, 2, -2, -2);
                               return DesktopSession::changedPixels(before, desk.grab(), p) >
                                      p.width() * p.height() / 2;
                           },
                           20000),
                       qPrintable(desk.keepGrab("no-zoom-popup-" + tag)));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.click(at + popup.topLeft() + QPoint(65, 25) * r));

        // The navigator in the lower right corner, inside the scroll bars.
        const int t = 20 * r;
        const QSize naviSize = NaviGeometry::formSize(r);
        const QRect expected(
            at + QPoint(window.width() - t - naviSize.width(), window.height() - t - naviSize.height()), naviSize);
        QRect navi, thumb;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               const QImage shot = desk.grab();
                               navi = naviIn(shot, expected, r);
                               thumb = navi.isEmpty() ? QRect() : thumbnailIn(shot, navi);
                               return !thumb.isEmpty() && countIn(shot, thumb, viewRed) > 20 * r;
                           },
                           30000),
                       qPrintable(desk.keepGrab("no-navigator-" + tag) + " expected " + describe(expected) +
                                  " found " + describe(navi) + " thumbnail " + describe(thumb)));
        QVERIFY(desk.waitForIdle());
        // The form at its size for the scale, in the corner inside the scroll bars.
        VERIFY_KEEPING(
            qAbs(navi.width() - naviSize.width()) <= 2 && qAbs(navi.height() - naviSize.height()) <= 2 &&
                qAbs(navi.right() - expected.right()) <= 6 && qAbs(navi.bottom() - expected.bottom()) <= 6,
            qPrintable("expected " + describe(expected) + " found " + describe(navi)));
        const auto checkNavigator = [&](const QString& name) {
            const QImage shot = desk.grab();
            desk.keepGrab(name);
            thumb = thumbnailIn(shot, navi);
            const QString seen = QStringLiteral("%1: navigator %2, thumbnail %3")
                                     .arg(desk.keepGrab(name), describe(navi), describe(thumb));
            // The thumbnail is 160 wide (a landscape page) at the scale, whole,
            // centred, with the grey frame on every side.
            VERIFY_KEEPING(!thumb.isEmpty() && qAbs(thumb.width() - 160 * r) <= 2, qPrintable(seen));
            VERIFY_KEEPING(qAbs((thumb.left() - navi.left()) - (navi.right() - thumb.right())) <= 2,
                           qPrintable(seen));
            VERIFY_KEEPING(thumb.left() - navi.left() >= 20 * r && thumb.top() - navi.top() >= 20 * r &&
                               navi.bottom() - thumb.bottom() >= 10 * r,
                           qPrintable(seen));
            VERIFY_KEEPING(
                DesktopSession::fraction(
                    shot, QRect(navi.left(), thumb.top(), thumb.left() - navi.left() - 1, thumb.height()),
                    naviGrey) > 0.98 &&
                    DesktopSession::fraction(shot,
                                             QRect(thumb.right() + 2, thumb.top(),
                                                   navi.right() - thumb.right() - 1, thumb.height()),
                                             naviGrey) > 0.98 &&
                    DesktopSession::fraction(shot,
                                             QRect(navi.left(), thumb.bottom() + 2, navi.width(),
                                                   navi.bottom() - thumb.bottom() - 1),
                                             naviGrey) > 0.98,
                qPrintable(seen));
            // The view rectangle is drawn, and nowhere outside the thumbnail.
            const int red = countIn(shot, thumb, viewRed);
            VERIFY_KEEPING(red > 20 * r, qPrintable(seen));
            VERIFY_KEEPING(countIn(shot, navi, viewRed) == red, qPrintable(seen));
        };
        checkNavigator("navigator-" + tag);
        if (QTest::currentTestFailed())
            return;

        // Pressed at the thumbnail's lower right corner, the view goes to the
        // page's far corner; its rectangle stays inside the thumbnail.
        QVERIFY(desk.click(thumb.bottomRight() - QPoint(2, 2)));
        QVERIFY(desk.waitForIdle());
        checkNavigator("navigator-corner-" + tag);
        if (QTest::currentTestFailed())
            return;

        // The zoom gave the pens back the pen chosen before it: a drag over
        // the zoomed page draws along its way.
        const QPoint from = at + QPoint(window.width() / 3, window.height() / 2);
        const QPoint to = from + QPoint(300 * r, 0);
        const QImage still = desk.grab();
        QVERIFY(desk.drag(from, to));
        const QRect stroke = QRect(from, to).adjusted(20 * r, -6 * r, -20 * r, 6 * r);
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::changedPixels(still, desk.grab(), stroke) > 200 * r; }, 20000),
            qPrintable(desk.keepGrab("no-stroke-after-zoom-" + tag)));
        QVERIFY(desk.waitForIdle());

        // Back to 100 % from the popup (opened again where the drag closed
        // it): the navigator and the scroll bars go.
        const QRect popupOnScreen = popup.translated(at).adjusted(2, 2, -2, -2);
        const auto popupOpen = [&] {
            return DesktopSession::changedPixels(before, desk.grab(), popupOnScreen) >
                   popupOnScreen.width() * popupOnScreen.height() / 2;
        };
        if (!popupOpen()) {
            QVERIFY(desk.click(at + centreOf(zoom)));
            VERIFY_KEEPING(DesktopSession::waitUntil(popupOpen, 20000),
                           qPrintable(desk.keepGrab("no-zoom-popup-again-" + tag)));
            QVERIFY(desk.waitForIdle());
        }
        QVERIFY(desk.click(at + popup.topLeft() + QPoint(25, 25) * r));
        const QRect bottomStrip(at.x() + 40 * r, at.y() + window.height() - 8 * r, window.width() / 2, 6 * r);
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               const QImage shot = desk.grab();
                               return naviIn(shot, expected, r).isEmpty() &&
                                      countIn(shot, expected, viewRed) == 0 &&
                                      DesktopSession::changedPixels(before, shot, bottomStrip) <
                                          bottomStrip.width() * bottomStrip.height() / 20;
                           },
                           30000),
                       qPrintable(desk.keepGrab("zoom-stays-" + tag)));
        QVERIFY(desk.waitForIdle());

        // The page list of the one page, from the bar: its page shows, and no
        // scroll bar (a black track with a white handle) under it.
        const QImage board = desk.grab();
        QVERIFY(desk.click(at + centreOf(row[PageList].translated(bar))));
        const QSize thumbSize = pagelist::thumbSize(r, options.size.width(), options.size.height());
        const QRect listWindow = pagelist::windowRect(r, options.size.width(), thumbSize);
        const int listWidth = int(window.width() - 2 * 25 * r);
        const QPoint listPos(window.x() + 25 * r, window.center().y() - listWindow.height() / 2);
        const QRect quick =
            pagelist::listRect(r, QSize(listWidth, listWindow.height()), 1, thumbSize.width()).translated(listPos);
        // The thumbnail below its page number, the list's margin from its left.
        const QRect page(quick.left() + 8 * r, quick.top() + 30 * r, thumbSize.width(), thumbSize.height());
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return DesktopSession::changedPixels(board, desk.grab(), page) >
                                      page.width() * page.height() / 2;
                           },
                           30000),
                       qPrintable(desk.keepGrab("no-page-list-" + tag)));
        QVERIFY(desk.waitForIdle());
        const QImage list = desk.grab();
        const QString listShot = desk.keepGrab("page-list-" + tag);
        // The list's scroll bar would run along its foot, below the thumbnail.
        const QRect scrollBand(quick.left() + 8 * r, quick.top() + thumbSize.height() + 40 * r,
                               quick.width() - 16 * r, 15 * r);
        VERIFY_KEEPING(scrollBand.top() > page.bottom(), qPrintable(describe(scrollBand)));
        const auto blackOrWhite = [](QRgb c) { return qGray(c) < 12 || qGray(c) > 243; };
        VERIFY_KEEPING(DesktopSession::fraction(list, scrollBand, blackOrWhite) < 0.2,
                       qPrintable(listShot + " band " + describe(scrollBand)));
    }
};

QTEST_MAIN(TestDesktopNavigator)
#include "tst_desktop_navigator.moc"
