// The tray icon's menu texts and layouts.

#include "mainwindow/tray/TrayMenuText.h"

#include <QtTest>

using namespace TrayMenuText;

// Checks the tray menu's pure text and order functions without creating a tray icon or an
// application object.
class TestTray : public QObject
{
    Q_OBJECT
private slots:
    void entries();
    void clockText();
    void fontFollowsRatio();
    void layouts();
};

void TestTray::entries()
{
    // The shortcut is appended only when its flag is set; the Pause entry passes one and drops it.
    QCOMPARE(entry(QStringLiteral("Show bar"), true, QStringLiteral("Ctrl+Shift+T")),
             QStringLiteral("Show bar(Ctrl+Shift+T)"));
    QCOMPARE(entry(QStringLiteral("Pause"), false, QStringLiteral("Ctrl+P")), QStringLiteral("Pause"));
}

void TestTray::clockText()
{
    // Milliseconds in, unpadded hours out: 307 s are 5 min 7 s.
    QCOMPARE(clock(307000), QStringLiteral("0:05:07"));
    QCOMPARE(clock(3725000), QStringLiteral("1:02:05"));
    QCOMPARE(clock(0), QStringLiteral("0:00:00"));
}

void TestTray::fontFollowsRatio()
{
    QVERIFY(styleSheet(1.0).contains(QStringLiteral("font-size: 12px;")));
    QVERIFY(styleSheet(1.5).contains(QStringLiteral("font-size: 18px;")));
}

void TestTray::layouts()
{
    // Separators count as items, giving 8 entries when idle and 10 while recording.
    const QVector<Item> idle{Show, Separator, Start, Separator, Panser, Separator, Setting, Close};
    const QVector<Item> rec{Show, Separator, Pause, Stop, Time, Separator, Panser, Separator, Setting, Close};
    QCOMPARE(layout(false), idle);
    QCOMPARE(layout(true), rec);
}

QTEST_APPLESS_MAIN(TestTray)
#include "tst_tray.moc"
