// The page list inside the real main window: the bars' page-list buttons open
// and close it, and a page chosen or deleted in it reaches the window's notes.

#include "mainwindow/Note_MainDialog.h"

#include "panels/pagechooser/Note_PageSelectWidget.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"

#include <QtTest>

#include <memory>

// The slots share one window and run in declaration order, so each starts from what the one before
// left: the three pages made by pageBarOpensAndCloses are the ones
// choosingAndDeletingReachTheNotes picks from, deletes and reorders.
class TestPageListWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    // Waits first for one row per note, then for the thumbnail watcher to stop, and at last runs
    // one round of events, so that work queued when the watcher stopped is handled before the
    // caller checks the list.
    void waitRows()
    {
        PageListQmlWidget* list = w->m_PageListQmlWidget;
        QTRY_COMPARE_WITH_TIMEOUT(list->model().count(), w->Board().state().m_note_datas.size(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!list->thumbWatcher().isRunning(), 5000);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(w->m_PageListQmlWidget);
        // As a top-level window the list is placed in screen coordinates, which is why
        // pageBarOpensAndCloses adds the main window's own x to the expected position.
        QVERIFY(w->m_PageListQmlWidget->isWindow());
        QVERIFY(!w->m_PageListQmlWidget->isVisible());
        QCOMPARE(w->PageListThumbSize(), w->m_PageListQmlWidget->thumbSize());
        QCOMPARE(w->Panel("PageSelectWidget"), static_cast<QWidget*>(w->PageSelectWidget));
        QVERIFY(!w->PageSelectWidget->isVisible());
    }
    void cleanupTestCase() { w.reset(); }

    void pageBarOpensAndCloses()
    {
        // Three pages, the last current.
        w->OptPostNoteBtn();
        // The count of three rests on the page the window starts with plus one from each call.
        w->OptPostNoteBtn();
        QCOMPARE(w->Board().state().m_note_datas.size(), 3);
        PageListQmlWidget* list = w->m_PageListQmlWidget;
        emit w->BottomToolbarWidget->Signal_PageList();
        QVERIFY(list->isVisible());
        waitRows();
        // The margin is 25 scaled pixels on both sides: a window 1280 wide at ratio 1 gives a list
        // 1230 wide.
        QCOMPARE(list->x(), w->geometry().x() + int(25 * w->DpiRatio()));
        QCOMPARE(list->width(), int(w->width() - 50 * w->DpiRatio()));
        QCOMPARE(list->currentIndex(), 2);
        // Rows count from zero but list_key is text counting from one, so the note at index 1
        // carries "2".
        QCOMPARE(w->Board().state().m_note_datas.at(1).list_key, QStringLiteral("2"));
        // Each page got its thumbnail from its page image.
        for (const NoteInfo& n : w->Board().state().m_note_datas)
            QVERIFY(QFile::exists(w->Settings().paths().m_temp_folder + "TempNoteList/" + n.create_data +
                                  ".jpg"));
        emit w->BottomToolbarWidget->Signal_PageList();
        QVERIFY(!list->isVisible());
    }

    void choosingAndDeletingReachTheNotes()
    {
        PageListQmlWidget* list = w->m_PageListQmlWidget;
        w->OptPageList();
        waitRows();
        const QString first = w->Board().state().m_note_datas.at(0).create_data;
        list->onCurrentItemChanged(0);
        QCOMPARE(w->Board().state().m_note_idx, 0);
        QCOMPARE(w->Board().state().m_curr_note.create_data, first);
        QVERIFY(list->model().item(0)->curSelected);

        // Deleting the current first page shows the next one.
        const QString second = w->Board().state().m_note_datas.at(1).create_data;
        // Answers yes in place of the question put before a deletion, so the test does not wait
        // for a user.
        list->m_askDelete = [](const QString&) { return true; };
        list->onMultiSelectChanged(0);
        list->BtnDelete();
        QCOMPARE(w->Board().state().m_note_datas.size(), 2);
        QCOMPARE(w->Board().state().m_note_datas.at(0).create_data, second);
        QCOMPARE(w->Board().state().m_note_idx, 0);
        QCOMPARE(w->Board().state().m_curr_note.create_data, second);
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(w->Board().state().is_save_proj);

        // A reorder moves the notes and shows the moved page.
        const QString last = w->Board().state().m_note_datas.at(1).create_data;
        // The string gives the old places, counted from one, in their new order: "2,1," swaps the
        // two pages left after the deletion and brings the last one to index 0.
        list->onOrderChanged("2,1,", 1);
        QCOMPARE(w->Board().state().m_note_datas.at(0).create_data, last);
        QCOMPARE(w->Board().state().m_curr_note.create_data, last);
        QCOMPARE(w->Board().state().m_note_idx, 0);
        w->OptPageList();
        QVERIFY(!list->isVisible());
    }

    void pageChooserOpensOverTheBackdrop()
    {
        w->OptPageSelectWidget(QRect(0, 0, 400, 900), 5, 1, 5, 0, 1);
        QVERIFY(w->PageSelectWidget->isVisible());
        QVERIFY(w->Panel("BgWidget2")->isVisible());
        // The height follows the scale, not the 900 of the rectangle passed in: 290 at ratio 1,
        // 435 at 1.5.
        QCOMPARE(w->PageSelectWidget->height(), int(290 * w->DpiRatio()));
        emit w->PageSelectWidget->Signal_PageSelectClosed(false, 0, 0, 0, 1);
        QVERIFY(!w->PageSelectWidget->isVisible());
        QVERIFY(!w->Panel("BgWidget2")->isVisible());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestPageListWindow)
#include "tst_pagelist_window.moc"
