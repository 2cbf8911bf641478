// A new user copies a stroke and pastes it elsewhere on the page, at 100 %
// and 200 %: a right click on the stroke selects it, the frame's menu button
// opens the bar with copy, and a right click on the empty page offers the
// paste, which puts the copy's centre where the paste button was pressed.

#include "DesktopSession.h"

#include <QTest>

namespace
{

QRect around(QPoint centre, int half)
{
    return QRect(centre - QPoint(half, half), QSize(2 * half, 2 * half));
}

} // namespace

class TestDesktopObjectCopy : public QObject
{
    Q_OBJECT

private slots:
    void copyAndPasteAStroke_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("100") << 1;
        QTest::newRow("200") << 2;
    }
    void copyAndPasteAStroke()
    {
        QFETCH(int, scale);
        const int r = scale;
        const QString tag = QTest::currentDataTag();
        DesktopSession desk(DesktopSession::Options::atScale(r));
        VERIFY_KEEPING(desk.startPastTheLogin(), qPrintable(desk.error()));

        // A stroke with the new user's pen.
        const QPoint at = desk.windowGeometry(desk.mainWindow()).topLeft();
        const QPoint a = at + QPoint(600, 300) * r;
        const QPoint b = at + QPoint(1000, 400) * r;
        QVERIFY(desk.drag(a, b));
        QVERIFY(desk.waitForIdle());
        const QRect strokeArea = QRect(a, b).adjusted(-4 * r, -4 * r, 4 * r, 4 * r);
        // The paste is offered at a right click on the empty page; the copy
        // goes where the paste button is pressed, its centre on the pointer.
        const QPoint target = at + QPoint(800, 750) * r;
        const QPoint pasteButton = target + QPoint(70, 25) * r;
        QRect copyArea = strokeArea;
        copyArea.moveCenter(pasteButton);
        const QImage drawn = desk.grab();
        VERIFY_KEEPING(DesktopSession::fraction(drawn, strokeArea, DesktopSession::isWhite) > 0.002,
                       qPrintable(desk.keepGrab("no-stroke-" + tag)));
        VERIFY_KEEPING(DesktopSession::fraction(drawn, copyArea, DesktopSession::isWhite) == 0.0,
                       qPrintable(desk.keepGrab("ink-before-paste-" + tag)));

        // A right click on the stroke selects it: its frame and guide buttons show.
        const QPoint menuButton(b.x() - 13 * r, a.y() + 13 * r);
        QVERIFY(desk.click((a + b) / 2, 3));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return DesktopSession::changedPixels(drawn, desk.grab(),
                                                                    around(menuButton, 8 * r)) > 40 * r * r;
                           },
                           20000),
                       qPrintable(desk.keepGrab("no-guides-" + tag)));
        QVERIFY(desk.waitForIdle());

        // The menu button opens the bar of cut, copy and delete beside the frame.
        const QPoint copyButton(b.x() + 78 * r, a.y() + 20 * r);
        const QImage selected = desk.grab();
        QVERIFY(desk.click(menuButton));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return DesktopSession::changedPixels(selected, desk.grab(),
                                                                    around(copyButton, 15 * r)) > 100 * r * r;
                           },
                           20000),
                       qPrintable(desk.keepGrab("no-menu-bar-" + tag)));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.click(copyButton));
        QVERIFY(desk.waitForIdle());

        // A right click on the empty page offers the paste at the click.
        const QImage copied = desk.grab();
        QVERIFY(desk.click(target, 3));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return DesktopSession::changedPixels(
                                          copied, desk.grab(), around(pasteButton, 15 * r)) > 100 * r * r;
                           },
                           20000),
                       qPrintable(desk.keepGrab("no-context-bar-" + tag)));
        QVERIFY(desk.waitForIdle());
        QVERIFY(desk.click(pasteButton));

        // The copy lies centred on the pointer, and the stroke stays.
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return DesktopSession::fraction(desk.grab(), copyArea,
                                                               DesktopSession::isWhite) > 0.002;
                           },
                           20000),
                       qPrintable(desk.keepGrab("no-copy-" + tag)));
        QVERIFY(desk.waitForIdle());
        const QImage pasted = desk.grab();
        VERIFY_KEEPING(DesktopSession::fraction(pasted, strokeArea, DesktopSession::isWhite) > 0.002,
                       qPrintable(desk.keepGrab("stroke-gone-" + tag)));

        QVERIFY(desk.closeDecliningQuestions());
    }
};

QTEST_MAIN(TestDesktopObjectCopy)
#include "tst_desktop_object_copy.moc"
