// The hook over the whole X desktop: shortcut keys seen while another program
// holds the focus and still gets them (with any lock key on), no longer seen
// once released, and the pointer reported wherever it moves.

#include "platform/talvane/Talvane.h"

#include "tests/platform/talvane/KeyClient.h"

#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace
{
bool xdotool(const QStringList& args)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (tool.isEmpty())
        return false;
    QProcess p;
    p.start(tool, args);
    return p.waitForFinished(20000) && p.exitCode() == 0;
}

// Counts the key presses that reach it through the normal focus path.
class KeyWindow : public QWidget
{
public:
    QStringList pressed;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!e->isAutoRepeat() && e->key() != Qt::Key_Shift && e->key() != Qt::Key_Control)
            pressed << QKeySequence(e->key()).toString();
    }
};
} // namespace

class TestTalvaneDesktop : public QObject
{
    Q_OBJECT

    std::unique_ptr<KeyWindow> focused;
    std::unique_ptr<QWidget> owner;

private slots:
    void init()
    {
        owner = std::make_unique<QWidget>();
        owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
        QVERIFY(talvane::SetHook(owner->winId(), QString(), 0));
        QVERIFY(talvane::globalHooksAvailable());
        // The hook reads the server over a connection of its own, so to it
        // this window is another program's.
        focused = std::make_unique<KeyWindow>();
        focused->setGeometry(100, 100, 300, 200);
        focused->show();
        focused->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(focused.get()));
    }
    void cleanup()
    {
        talvane::UnHook();
        focused.reset();
        owner.reset();
    }

    void keysStayWithTheFocusedProgram_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::newRow("no lock") << QString();
        QTest::newRow("num lock") << "Num_Lock";
        QTest::newRow("caps lock") << "Caps_Lock";
    }
    // Another program with the focus gets every key, the watched ones too;
    // the hook reports each watched press once, and nothing else.
    void keysStayWithTheFocusedProgram()
    {
        QFETCH(QString, lock);
        KeyClient other;
        QVERIFY(other.start());
        if (!lock.isEmpty()) {
            QVERIFY(xdotool({"key", lock}));
            QTRY_COMPARE(other.keys().size(), 1);
        }
        const int before = other.keys().size();
        const QStringList watched{"F12", "Shift+F12", "Ctrl+M", "Alt+F9", "Shift+C"};
        talvane::SetGlobalKeys(watched);
        QCOMPARE(talvane::Hook::instance()->globalKeys(), watched);
        QSignalSpy keys(talvane::Hook::instance(), &talvane::Hook::keyCombination);

        for (const char* k : {"F12", "shift+F12", "ctrl+m", "F11", "shift+c", "c"})
            QVERIFY(xdotool({"key", k}));
        QTRY_COMPARE(other.keys().mid(before),
                     QStringList({"F12", "Shift+F12", "Ctrl+M", "F11", "Shift+C", "C"}));
        QCOMPARE(other.text().toLower(), QStringLiteral("cc"));
        const auto texts = [&keys] {
            QStringList out;
            for (const QList<QVariant>& k : keys)
                out << k.at(0).toString();
            return out;
        };
        QTRY_COMPARE(texts(), QStringList({"0#0#0#F12", "0#1#0#F12", "1#0#0#M", "0#1#0#C"}));

        // A key held down is one press, whatever comes while it is down.
        QVERIFY(xdotool({"keydown", "F12"}));
        QVERIFY(xdotool({"key", "F11"}));
        QVERIFY(xdotool({"keyup", "F12"}));
        QTRY_COMPARE(other.keys().size(), before + 8);
        QTRY_COMPARE(texts().size(), 5);

        // No longer watched: only the focused program sees the key.
        talvane::SetGlobalKeys({});
        QVERIFY(talvane::Hook::instance()->globalKeys().isEmpty());
        QVERIFY(xdotool({"key", "F12"}));
        QTRY_COMPARE(other.keys().size(), before + 9);
        QCOMPARE(texts().size(), 5);
        if (!lock.isEmpty())
            QVERIFY(xdotool({"key", lock}));
    }

    // While one of our own windows has the focus its keys come through the
    // application's filter; the desktop's copy of a watched key is dropped.
    void ourFocusedWindowReportsEachKeyOnce()
    {
        focused->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(focused.get()));
        talvane::SetGlobalKeys({"F12", "Ctrl+M"});
        QSignalSpy keys(talvane::Hook::instance(), &talvane::Hook::keyCombination);
        QVERIFY(xdotool({"key", "F12"}));
        QVERIFY(xdotool({"key", "ctrl+m"}));
        QTRY_COMPARE(focused->pressed, QStringList({"F12", "M"}));
        const auto texts = [&keys] {
            QStringList out;
            for (const QList<QVariant>& k : keys)
                if (!k.at(0).toString().endsWith(QLatin1String("#Ctrl")))
                    out << k.at(0).toString();
            return out;
        };
        QTRY_COMPARE(texts(), QStringList({"0#0#0#F12", "1#0#0#M"}));
        // Whatever the desktop had queued has come in by now: a later key
        // is seen after it.
        QVERIFY(xdotool({"key", "F11"}));
        QTRY_COMPARE(focused->pressed.size(), 3);
        QTRY_COMPARE(texts().size(), 3);
        QCOMPARE(texts(), QStringList({"0#0#0#F12", "1#0#0#M", "0#0#0#F11"}));
        talvane::SetGlobalKeys({});
    }

    // The desktop's report of a watched key may come in first and change
    // what is watched (window mode left, its keys given up) before our
    // focused window's copy of the same press: that copy is not a second
    // press.
    void aPressThatEndedItsWatchIsReportedOnce()
    {
        focused->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(focused.get()));
        talvane::SetGlobalKeys({"Ctrl+M"});
        QStringList reports;
        const QMetaObject::Connection watchEnds =
            connect(talvane::Hook::instance(), &talvane::Hook::keyCombination, this, [&](const QString& k) {
                if (k.endsWith(QLatin1String("#Ctrl")))
                    return;
                reports << k;
                talvane::SetGlobalKeys({});
            });
        // Both copies wait while the test sleeps: the desktop's is read first.
        QVERIFY(xdotool({"key", "ctrl+m"}));
        QThread::msleep(300);
        QTRY_COMPARE(focused->pressed, QStringList({"M"}));
        QVERIFY(xdotool({"key", "F11"}));
        QTRY_COMPARE(reports.size(), 2);
        QTest::qWait(200);
        disconnect(watchEnds);
        QCOMPARE(reports, QStringList({"1#0#0#M", "0#0#0#F11"}));
    }

    void pointerIsReportedOverOtherWindowsWhileSwitchedOn()
    {
        QSignalSpy moves(talvane::Hook::instance(), &talvane::Hook::mouseMoved);
        const auto reported = [&moves] {
            QList<QPoint> out;
            for (const QList<QVariant>& m : moves)
                out << m.at(0).toPoint();
            return out;
        };
        // Moves while the reports are off never show up later.
        QVERIFY(xdotool({"mousemove", "600", "500"}));
        talvane::SetMouseHook(1);
        QVERIFY(xdotool({"mousemove", "150", "160"})); // over the focused window
        QTRY_VERIFY(reported().contains(QPoint(150, 160)));
        QVERIFY(xdotool({"mousemove", "1500", "900"})); // over the bare desktop
        QTRY_VERIFY(reported().contains(QPoint(1500, 900)));

        talvane::SetMouseHook(0);
        QVERIFY(xdotool({"mousemove", "300", "300"}));
        talvane::SetMouseHook(1);
        QVERIFY(xdotool({"mousemove", "310", "320"}));
        QTRY_VERIFY(reported().contains(QPoint(310, 320)));
        QVERIFY(!reported().contains(QPoint(600, 500)));
        QVERIFY(!reported().contains(QPoint(300, 300)));
    }
};

QTEST_MAIN(TestTalvaneDesktop)
#include "tst_talvane_desktop.moc"
