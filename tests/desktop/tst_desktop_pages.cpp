// The board's pages as a new user turns them at 200 %: a stroke on the first
// page, the top bar's next-page button at the last page adds a clean page,
// the previous-page button brings the stroke back, and next again goes to
// the added page without adding another.

#include "DesktopSession.h"

#include "toolbar/docked/DockedLayout.h"

#include <QTest>

namespace
{

QPoint centreOf(const QRect& r)
{
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

} // namespace

class TestDesktopPages : public QObject
{
    Q_OBJECT

private slots:
    void nextAndPreviousTurnAndAddPages()
    {
        const int r = 2;
        DesktopSession desk(DesktopSession::Options::atScale(r));
        VERIFY_KEEPING(desk.startPastTheLogin(), qPrintable(desk.error()));

        const QRect window = desk.windowGeometry(desk.mainWindow());
        const QPoint at = window.topLeft();
        using namespace DockedLayout;
        const double barRatio = BarRatio(r, window.size(), 1);
        const Result row = Row(Metrics(barRatio), false, false);
        QVERIFY(row.visible(Prev) && row.visible(Next));
        const QPoint bar = Place(Top, QPoint(window.width() / 2, window.height() / 2), row.barSize, barRatio);
        const QPoint prev = at + centreOf(row[Prev].translated(bar));
        const QPoint next = at + centreOf(row[Next].translated(bar));

        // A stroke across the middle of the first page.
        const QPoint from = at + QPoint(window.width() / 3, window.height() / 2);
        const QPoint to = from + QPoint(300 * r, 0);
        const QRect stroke = QRect(from, to).adjusted(20 * r, -6 * r, -20 * r, 6 * r);
        const QImage clean = desk.grab();
        QVERIFY(desk.drag(from, to));
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::changedPixels(clean, desk.grab(), stroke) > 200 * r; }, 20000),
            qPrintable(desk.keepGrab("no-stroke")));
        QVERIFY(desk.waitForIdle());
        const QImage drawn = desk.grab();
        const int ink = DesktopSession::changedPixels(clean, drawn, stroke);

        // A page shows the stroke's area as `want` shows it.
        const auto shows = [&](const QImage& want, const QString& name) {
            const bool ok = DesktopSession::waitUntil(
                [&] { return DesktopSession::changedPixels(want, desk.grab(), stroke) < ink / 20; }, 30000);
            if (!ok)
                desk.keepGrab(name);
            return ok;
        };

        // Next at the last page: a new, clean page.
        QVERIFY(desk.click(next));
        VERIFY_KEEPING(shows(clean, "next-added-no-clean-page"),
                       qPrintable(desk.programOutput().right(4000)));
        QVERIFY(desk.waitForIdle());

        // Previous: the first page with its stroke.
        QVERIFY(desk.click(prev));
        VERIFY_KEEPING(shows(drawn, "previous-no-stroke"), qPrintable(desk.programOutput().right(4000)));
        QVERIFY(desk.waitForIdle());

        // Next again: the added page, and no third one (previous brings the
        // first page back in one press).
        QVERIFY(desk.click(next));
        VERIFY_KEEPING(shows(clean, "next-no-clean-page"), "");
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.click(prev));
        VERIFY_KEEPING(shows(drawn, "second-previous-no-stroke"), "");
    }
};

QTEST_MAIN(TestDesktopPages)
#include "tst_desktop_pages.moc"
