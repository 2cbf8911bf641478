// Usage counting inside the real main window: the slot, the take-backs of the
// tool choice and the popups' own reports.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "drawing/window/WindowInput.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <QtTest>

#include <memory>

// Drives one real main window through its own slots, buttons and popups and watches the counters
// in the session's usage record. The window and its record are shared by all tests here and counts
// carry over, so a test compares with a value read beforehand or first brings a counter to a known
// one. Tests that switch a mode on or show a popup put it back for those that follow.
class TestUsageWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    const UserLogData& log() const { return w->Session().state().m_UserLogData; }
    // A counter brought to n through the session's own counting.
    void setCount(qint32 UserLogData::*counter, int type, int n)
    {
        // The type must be the number of this same counter; with another one the value would not
        // move and the loop would not end.
        while (log().*counter > n)
            w->Session().takeBackUse(type);
        while (log().*counter < n)
            w->Session().countUse(type);
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanupTestCase() { w.reset(); }

    void countingStartsWithTheWindow()
    {
        QVERIFY(w->Session().state().m_is_function_log_start);
        QCOMPARE(log().o_toolbar.isEmpty(),
                 w->Config().menu_location < 1 || w->Config().menu_location > 6);
        // This has to be a copy: log() returns a reference to the live record, which would change
        // along with the counts.
        const UserLogData before = log();
        w->Slot_FunctionLog_Count(1044);
        w->Slot_FunctionLog_Count(0);
        QCOMPARE(log().note_list, before.note_list);
        w->Slot_FunctionLog_Count(1061);
        QCOMPARE(log().preview, before.preview + 1);
    }

    void recordButtonCountsOnlyTheStart()
    {
        const int before = log().w_rec;
        w->Slot_FunctionLog_Count(112);
        // While recording is active the same button number is not counted, so the two calls with
        // 112 add just 1.
        w->Recording().setActive(true);
        w->Slot_FunctionLog_Count(112);
        w->Recording().setActive(false);
        QCOMPARE(log().w_rec, before + 1);
    }

    void undoRedoByTheUserOnly()
    {
        const int undo = log().main_undo;
        const int redo = log().main_redo;
        w->OptUndo();
        w->OptRedo();
        QCOMPARE(log().main_undo, undo + 1);
        QCOMPARE(log().main_redo, redo + 1);
        w->Input()->undoUncounted(); // the double tap's own undo
        QCOMPARE(log().main_undo, undo + 1);
        // In window mode an undo adds nothing, so the count stays at undo + 1 until the mode ends.
        w->WindowMode().setActive(true);
        w->OptUndo();
        QCOMPARE(log().main_undo, undo + 1);
        // Restored from minimised, the window is back from window mode and counts again.
        QWindowStateChangeEvent restored(Qt::WindowMinimized);
        // The event carries the old state, minimised, while the window itself is not minimised
        // now; together they read as a restore.
        QApplication::sendEvent(w.get(), &restored);
        QVERIFY(!w->WindowMode().state().m_bWindowModeActive);
        w->OptUndo();
        QCOMPARE(log().main_undo, undo + 2);
    }

    void popupsReportTheirUses()
    {
        Note_FigureWidgetNew* figure = w->FigureWidgetNew[0];
        figure->show();
        const int rectangle = log().figure_sub5;
        figure->OptTriangle(); // shares the rectangle's counter
        QCOMPARE(log().figure_sub5, rectangle + 1);
        figure->hide();
        figure->OptRect(); // hidden: no use of the popup
        QCOMPARE(log().figure_sub5, rectangle + 1);
    }

    void penChoiceTakesTheWidthCountBack()
    {
        // The popup's width change counts; the pen choice that sets the width
        // takes that count back, so choosing a pen is no width change.
        Note_PenWidgetNew* pen = w->PenWidgetNew[0];
        pen->show();
        const int shown = log().pen_sub4;
        w->ClickDrawBtn(QStringLiteral("ekBrush"));
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        // With the popup visible, the width change may count and be taken back, so the test asks
        // only that the two choices add nothing in the end.
        QVERIFY(log().pen_sub4 <= shown);
        pen->hide();
        // With the popup hidden the take-back shows by itself: the pen choice brings 3 down to 2.
        setCount(&UserLogData::pen_sub4, 1006, 3);
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        QCOMPARE(log().pen_sub4, 2);
        // Starting from 0 there is nothing to take back, and the choice must leave the counter
        // there.
        setCount(&UserLogData::pen_sub4, 1006, 0);
        w->ClickDrawBtn(QStringLiteral("ekBrush"));
        QCOMPARE(log().pen_sub4, 0); // never below zero
    }

    void newPagesCountByKind()
    {
        const UserLogData before = log();
        w->Board().setNoteKind(QStringLiteral("GraphNote"));
        w->OptNoteBtn();
        w->Board().setNoteKind(QStringLiteral("ManuScriptH"));
        w->OptNoteBtn();
        w->Board().setNoteKind(QStringLiteral("JNote"));
        w->OptNoteBtn();
        // Three pages are added but only two of these counters move, sub6 and sub7 by 1 each. The
        // sum of sub1 to sub5 must stay as it was, so one of the three kinds goes uncounted here.
        QCOMPARE(log().note_add_sub7, before.note_add_sub7 + 1);
        QCOMPARE(log().note_add_sub6, before.note_add_sub6 + 1);
        QCOMPARE(log().note_add_sub1 + log().note_add_sub2 + log().note_add_sub3 + log().note_add_sub4 +
                     log().note_add_sub5,
                 before.note_add_sub1 + before.note_add_sub2 + before.note_add_sub3 + before.note_add_sub4 +
                     before.note_add_sub5);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestUsageWindow)
#include "tst_usage_window.moc"
