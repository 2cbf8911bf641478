// The hook over our own windows: key texts, mouse reports, its lifetime.

#include "platform/talvane/Talvane.h"

#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <memory>

class TestTalvane : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 200);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void keyNames_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("letter") << int(Qt::Key_G) << "G";
        QTest::newRow("digit") << int(Qt::Key_7) << "7";
        QTest::newRow("F12") << int(Qt::Key_F12) << "F12";
        QTest::newRow("escape") << int(Qt::Key_Escape) << "ESC";
        QTest::newRow("space") << int(Qt::Key_Space) << "Space";
        QTest::newRow("page up") << int(Qt::Key_PageUp) << "Page Up";
        QTest::newRow("page down") << int(Qt::Key_PageDown) << "Page Down";
        QTest::newRow("ctrl alone") << int(Qt::Key_Control) << "Ctrl";
        QTest::newRow("not reported") << int(Qt::Key_VolumeUp) << "";
    }
    void keyNames()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        QCOMPARE(talvane::keyName(key), name);
    }

    void reportsKeysOfOurWindowsOnce()
    {
        QVERIFY(talvane::SetHook(window->winId(), QString(), 0));
        QSignalSpy keys(talvane::Hook::instance(), &talvane::Hook::keyCombination);
        QTest::keyClick(window->windowHandle(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(window->windowHandle(), Qt::Key_F9, Qt::AltModifier);
        QTest::keyClick(window->windowHandle(), Qt::Key_Space);
        // The modifiers' own presses are reported too, as Ctrl pressed alone is.
        QStringList texts;
        for (const QList<QVariant>& k : keys)
            if (!QRegularExpression("#(Ctrl|Shift|Alt)$").match(k.at(0).toString()).hasMatch())
                texts << k.at(0).toString();
        QCOMPARE(texts, QStringList({"1#1#0#E", "0#0#1#F9", "0#0#0#Space", "0#0#0#SpaceUp"}));
        QVERIFY(keys.size() > texts.size());
    }

    void mouseReportsOnlyWhileSwitchedOn()
    {
        QVERIFY(talvane::SetHook(window->winId(), QString(), 0));
        talvane::Hook* hook = talvane::Hook::instance();
        QSignalSpy moves(hook, &talvane::Hook::mouseMoved);
        QTest::mouseMove(window->windowHandle(), QPoint(10, 10));
        QCOMPARE(moves.size(), 0);

        talvane::SetMouseHook(1);
        QTest::mouseMove(window->windowHandle(), QPoint(30, 40));
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves.at(0).at(0).toPoint(), window->mapToGlobal(QPoint(30, 40)));

        talvane::SetMouseHook(0);
        QTest::mouseMove(window->windowHandle(), QPoint(50, 50));
        QCOMPARE(moves.size(), 1);
    }

    void hookEndsWithItsWindow()
    {
        QVERIFY(!talvane::globalHooksAvailable());
        QVERIFY(!talvane::SetHook(WId(0x7fffffff), QString(), 0)); // not one of ours
        QVERIFY(talvane::SetHook(window->winId(), QString(), 0));
        QVERIFY(talvane::UnHook());
        QVERIFY(!talvane::UnHook());
        QVERIFY(!talvane::Hook::instance());

        QVERIFY(talvane::SetHook(window->winId(), QString(), 0));
        window.reset();
        QVERIFY(!talvane::Hook::instance());
        QVERIFY(!talvane::UnHook());
    }
};

QTEST_MAIN(TestTalvane)
#include "tst_talvane.moc"
