// The board's pen, eraser and undo on a new user's desktop at 200 %: a stroke
// drawn with the pen the program starts with, the object eraser chosen with
// its key (F9) taking it away, Ctrl+Z bringing it back, and the erase-all key
// (F10) clearing the page, which Ctrl+Z undoes as one step.

#include "DesktopSession.h"

#include <QDebug>
#include <QTest>

#include <functional>

class TestDesktopBoardKeys : public QObject
{
    Q_OBJECT

private slots:
    void drawEraseUndoByKeys()
    {
        const int r = 2;
        DesktopSession desk(DesktopSession::Options::atScale(r));
        VERIFY_KEEPING(desk.startPastTheLogin(), qPrintable(desk.error()));

        // A band across the middle of the page, clear of the bars.
        const QRect window = desk.windowGeometry(desk.mainWindow());
        const QPoint centre = window.center();
        const QRect band(centre - QPoint(500, 150) * r, QSize(1000, 300) * r);
        const QImage board = desk.grab();
        const int ink = 300 * r; // a 600-pixel stroke leaves far more
        auto changed = [&] { return DesktopSession::changedPixels(board, desk.grab(), band); };
        auto waitFor = [&](const std::function<bool(int)>& done, const QString& what) {
            int seen = -1;
            const bool ok = DesktopSession::waitUntil(
                [&] {
                    seen = changed();
                    return done(seen);
                },
                30000, 300);
            if (!ok)
                qWarning().noquote() << what << "- changed pixels" << seen << desk.keepGrab(what);
            return ok;
        };

        // The pen draws.
        QVERIFY(desk.drag(centre - QPoint(300, 0) * r, centre + QPoint(300, 40) * r, 30));
        QVERIFY(waitFor([&](int n) { return n > ink; }, "no-stroke"));
        QVERIFY(desk.waitForIdle());

        // F9 chooses the object eraser; a stroke across the ink takes it away.
        QVERIFY(desk.key("F9"));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.drag(centre + QPoint(0, -100) * r, centre + QPoint(0, 120) * r, 30));
        QVERIFY(waitFor([&](int n) { return n < ink / 10; }, "not-erased"));
        QVERIFY(desk.waitForIdle());

        // Ctrl+Z brings the stroke back.
        QVERIFY(desk.key("ctrl+z"));
        QVERIFY(waitFor([&](int n) { return n > ink; }, "not-undone"));
        QVERIFY(desk.waitForIdle());

        // F10 erases the page; Ctrl+Z takes the whole erase back.
        QVERIFY(desk.key("F10"));
        QVERIFY(waitFor([&](int n) { return n < ink / 10; }, "not-erased-all"));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.key("ctrl+z"));
        QVERIFY(waitFor([&](int n) { return n > ink; }, "erase-all-not-undone"));

        QVERIFY(desk.closeDecliningQuestions());
    }
};

QTEST_MAIN(TestDesktopBoardKeys)
#include "tst_desktop_board_keys.moc"
