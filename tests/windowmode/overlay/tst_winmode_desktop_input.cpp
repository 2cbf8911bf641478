// Window mode while another program has the focus: the shortcut keys and the
// pointer still reach us through the desktop hook while that program gets its
// keys too, a screen recording starts and stops by F12, the cursor highlight
// follows the pointer over that program, and leaving window mode stops
// watching the keys. Also the bar's own record road, with the area frame's
// exit and the countdown. No road asks the program to close.

#include "mainwindow/Note_MainDialog.h"

#include "core/settings/ConfigDefaults.h"
#include "platform/talvane/Talvane.h"
#include "recording/controls/RecordAreaWidget.h"
#include "tests/common/CloseWatch.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/platform/talvane/KeyClient.h"
#include "tests/recording/FakeEngine.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/highlight/HighlightWidget.h"

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
QString xdotool(const QStringList& args)
{
    return KeyClient::xdotool(args);
}
} // namespace

class TestWindowModeDesktopInput : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    FakeEngine* engine = nullptr;
    QTemporaryDir recordings;
    std::unique_ptr<KeyClient> other;

    QStringList watched() const { return talvane::Hook::instance()->globalKeys(); }
    bool focusOther() const { return other->focus(); }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is needed");
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(talvane::globalHooksAvailable());
        is_hook_set = true; // the private world leaves the start's hook flag off
        w->Settings().setRecordFolder(recordings.path());
        w->Settings().setRecordOption(&ConfigInfo::use_countdown_recScreen, false);
        w->Settings().setRecordOption(&ConfigInfo::Name, false);
        w->Settings().setRecordOption(&ConfigInfo::use_cursorhighlight, true);
        w->Settings().setHighlight(&ConfigInfo::cursor_highlight_size, 40);
        for (int n = 1; n <= ConfigInfo::kShortKeyCount; ++n) {
            w->Settings().setShortcut(n, true, w->Config().ShortKeyValue(n));
            w->Settings().setShortcut(n, w->Config().ShortKeyUse(n), DefaultShortKeyValue(n));
        }
        w->Devices().chooseMicrophone(QStringLiteral("test microphone"));
        auto fake = std::make_unique<FakeEngine>();
        engine = fake.get();
        w->SetRecordingEngine(std::move(fake));
        w->SetDetachedRunner([](const QString&, const QStringList&) { return true; });

        // Another program, in front and holding the focus.
        other = std::make_unique<KeyClient>();
        QVERIFY(other->start());
    }
    void cleanupTestCase()
    {
        w.reset();
        other.reset();
    }

    void recordByF12OverAnotherProgram()
    {
        // The board watches no keys of other programs.
        QVERIFY(watched().isEmpty());
        w->OptWindowMode();
        QVERIFY(w->WindowMode().state().m_bWindowModeActive);
        CloseWatch closes(w.get());
        QVERIFY(watched().contains(QStringLiteral("F12")));
        QVERIFY(watched().contains(QStringLiteral("Ctrl+M")));
        QVERIFY(watched().contains(QStringLiteral("Shift+C")));
        QVERIFY(!watched().contains(QStringLiteral("Ctrl+Z"))); // undo acts on the board only

        QVERIFY(focusOther());
        const int typed = other->keys().size();
        QVERIFY(!xdotool({"key", "F12"}).isEmpty());
        // One screen: the area frame comes, and its REC starts.
        QTRY_VERIFY(w->Rec().m_RecordAreaWidgetRec && w->Rec().m_RecordAreaWidgetRec->isVisible());
        QTRY_COMPARE(other->keys().mid(typed), QStringList({"F12"}));
        w->Rec().m_RecordAreaWidgetRec->recButton()->click();
        QTRY_VERIFY(w->Rec().isRecScreen);

        // The disc follows the pointer over the other program.
        HighlightWidget* disc = w->m_HighlightWidget;
        QVERIFY(disc);
        QTRY_VERIFY(disc->isVisible());
        const int half = disc->width() / 2;
        for (const QPoint at : {QPoint(600, 400), QPoint(820, 520)}) {
            QVERIFY(!xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}).isEmpty());
            QTRY_COMPARE(disc->pos(), at - QPoint(half, half));
        }

        QVERIFY(focusOther());
        QVERIFY(!xdotool({"key", "F12"}).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!w->Rec().isRecActive, 10000);
        QVERIFY(engine->calls.contains(QStringLiteral("StopRecording")));
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadSave.isRunning() && !w->Rec().isRecScreen, 20000);
        QTRY_COMPARE(other->keys().mid(typed), QStringList({"F12", "F12"}));
        QVERIFY2(closes.asked().isEmpty(), qPrintable(closes.asked()));

        // The other program gets a capital C; we see it too and switch colour.
        const QColor before = w->WindowModeFloatingWidgetNew->CheckedPenColor();
        QVERIFY(focusOther());
        QVERIFY(!xdotool({"key", "shift+c"}).isEmpty());
        QTRY_COMPARE(other->keys().mid(typed), QStringList({"F12", "F12", "Shift+C"}));
        QTRY_VERIFY(w->WindowModeFloatingWidgetNew->CheckedPenColor() != before);

        // Ctrl+M reaches the other program and takes us back to the board,
        // where the keys are no longer watched.
        QVERIFY(focusOther());
        QVERIFY(!xdotool({"key", "ctrl+m"}).isEmpty());
        QTRY_VERIFY(!w->WindowMode().state().m_bWindowModeActive);
        QTRY_COMPARE(other->keys().mid(typed), QStringList({"F12", "F12", "Shift+C", "Ctrl+M"}));
        QVERIFY(watched().isEmpty());
        QVERIFY2(closes.asked().isEmpty(), qPrintable(closes.asked()));
    }

    // Through the bar's own record button: the area frame's exit gives up
    // without a recording; its REC, after the countdown, starts one.
    void barRecordWithCancelAndCountdown()
    {
        w->Settings().setRecordOption(&ConfigInfo::use_countdown_recScreen, true);
        w->OptWindowMode();
        QVERIFY(w->WindowMode().state().m_bWindowModeActive);
        CloseWatch closes(w.get());
        auto* record = w->WindowModeFloatingWidgetNew->findChild<QPushButton*>(QStringLiteral("Btn_Record"));
        QVERIFY(record);
        const int starts = engine->calls.count(QStringLiteral("StartRecording 3"));

        record->click();
        QTRY_VERIFY(w->Rec().m_RecordAreaWidgetRec && w->Rec().m_RecordAreaWidgetRec->isVisible());
        QVERIFY(!record->isEnabled());
        w->Rec().m_RecordAreaWidgetRec->exitButton()->click();
        QVERIFY(!w->Rec().m_RecordAreaWidgetRec->isVisible());
        QVERIFY(record->isEnabled());
        QVERIFY(!w->Rec().isRecActive);

        record->click();
        QTRY_VERIFY(w->Rec().m_RecordAreaWidgetRec && w->Rec().m_RecordAreaWidgetRec->isVisible());
        w->Rec().m_RecordAreaWidgetRec->recButton()->click();
        QVERIFY(!w->Rec().isRecScreen); // the countdown first
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().isRecScreen, 15000);
        QCOMPARE(engine->calls.count(QStringLiteral("StartRecording 3")), starts + 1);
        QTRY_VERIFY(record->isEnabled());
        record->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w->Rec().isRecActive, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadSave.isRunning() && !w->Rec().isRecScreen, 20000);
        QVERIFY2(closes.asked().isEmpty(), qPrintable(closes.asked()));
        w->OptMainDlgShow();
        QVERIFY2(closes.asked().isEmpty(), qPrintable(closes.asked()));
        w->Settings().setRecordOption(&ConfigInfo::use_countdown_recScreen, false);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestWindowModeDesktopInput)
#include "tst_winmode_desktop_input.moc"
