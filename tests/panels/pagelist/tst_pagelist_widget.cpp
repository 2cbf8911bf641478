// The page list with its Qt Quick page, rendered offscreen: rows made by the
// worker, choosing, marking, deleting and reordering pages in the note list.

#include "core/language/LanguageTexts.h"
#include "panels/pagelist/PageListQmlWidget.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Runs the page list against a board of small coloured pages and checks that the notes, the
// model's rows and the drawn Qt Quick page agree. SetNoteList() starts a worker that makes the
// thumbnails, and the rows come in later, so open() waits for both before a test may touch a row.
// Some tests then call the list's handlers directly, others send mouse events. Deleting or moving
// pages must renumber the board's notes as well as the rows, so both are compared.
class TestPageListWidget : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QVector<QString> m_messages;

    QVector<NoteInfo> makeNotes(int n)
    {
        QVector<NoteInfo> notes;
        for (int i = 0; i < n; ++i) {
            NoteInfo note;
            note.create_data = QStringLiteral("k%1").arg(i + 1);
            note.curr_image_path = m_dir.path() + "/" + note.create_data + ".jpg";
            QImage page(640, 360, QImage::Format_RGB32);
            // Steps of 60 give each page its own hue, by which a drawn thumbnail is matched to its
            // page; i * 60 stays in fromHsv's range up to the sixth page. A key gets the same
            // colour in each test, so files left by an earlier test still fit.
            page.fill(QColor::fromHsv(i * 60, 200, 220));
            page.save(note.curr_image_path);
            notes.append(note);
        }
        return notes;
    }

    std::unique_ptr<PageListQmlWidget> open(BoardController* board, int current)
    {
        auto list = std::make_unique<PageListQmlWidget>();
        list->InitTempPath(m_dir.path() + "/");
        list->InitWidget(1.0, &m_messages, "DejaVu Sans", 10, 1920, 1080);
        list->setGeometry(10, 200, 1900, list->height());
        list->relocateControls(list->width(), list->height());
        list->show();
        // The worker starts here, with the temporary path, scale and messages already set. The
        // list is given the board by pointer, so the tests declare the board first and it is
        // destroyed last.
        list->SetNoteList(board, current);
        // On failure the QTRY macros leave with a plain return, which a function that returns a
        // value can't contain; the lambda gives them a void one. The failure is recorded and
        // open() goes on.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(list->model().count(), board->state().m_note_datas.size(), 5000); }();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!list->thumbWatcher().isRunning(), 5000); }();
        // Lets through events still queued when the worker stopped, so that the page has settled
        // when the list is handed over.
        QCoreApplication::processEvents();
        return list;
    }

    // Joins the fixed key with the current number: k4:2 is the page made fourth that now stands
    // second.
    static QStringList keys(const QVector<NoteInfo>& notes)
    {
        QStringList out;
        for (const NoteInfo& n : notes)
            out << n.create_data + ":" + n.list_key;
        return out;
    }
    static QStringList rowNames(PageListQmlWidget& list)
    {
        QStringList out;
        for (int i = 0; i < list.model().count(); ++i)
            out << list.model().item(i)->name;
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_messages = QVector<QString>(200);
        m_messages[LanguageTexts::indexOf(LangGroup::Messages, 122)] = "Delete the marked pages?";
    }

    void opensWithRowsAndCurrentPage()
    {
        BoardController board;
        board.setNotes(makeNotes(4));
        const QVector<NoteInfo>& notes = board.state().m_note_datas;
        auto list = open(&board, 1);
        auto* quick = qobject_cast<QQuickWidget*>(list->quickWidget());
        QVERIFY(quick);
        QVERIFY2(quick->errors().isEmpty(), qPrintable(quick->errors().value(0).toString()));
        QObject* root = quick->rootObject();
        QVERIFY(root);
        QCOMPARE(root->property("thumbnail_width").toInt(), list->thumbSize().width());
        QCOMPARE(root->property("thumbnail_height").toInt(), list->thumbSize().height());
        QCOMPARE(root->findChild<QObject*>("busyIndicator")->property("visible").toBool(), false);
        QCOMPARE(keys(notes), (QStringList{"k1:1", "k2:2", "k3:3", "k4:4"}));
        QCOMPARE(rowNames(*list), (QStringList{"1", "2", "3", "4"}));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(list->model().item(i)->curSelected, i == 1);
        QCOMPARE(root->findChild<QObject*>("listview")->property("currentIndex").toInt(), 1);
        QVERIFY(QFile::exists(m_dir.path() + "/TempNoteList/k3.jpg"));
        QVERIFY(list->model().item(2)->path.startsWith("file:///"));
        QVERIFY(!list->Btn_Delete->isVisible());
        // Four thumbnails are narrower than the window: the strip is centred.
        QVERIFY(quick->x() > 0);
        QCOMPARE(quick->x() * 2 + quick->width(), list->width());
        // The thumbnails show their pages (no shader effect hides them).
        const QImage shot = quick->grabFramebuffer();
        const QSize t = list->thumbSize();
        for (int i : {0, 3}) {
            // An 8 pixel margin, then steps of thumbnail width plus 8, then half a width: for 420
            // x 236 and i = 3 that is 8 + 3 * 428 + 210 = 1502, with y = 30 + 118 = 148.
            const QColor seen = shot.pixelColor(8 + i * (t.width() + 8) + t.width() / 2, 30 + t.height() / 2);
            const QColor page = QColor::fromHsv(i * 60, 200, 220);
            // JPEG files and scaling shift the colours a little, hence the room of 24 per channel.
            QVERIFY2(qAbs(seen.red() - page.red()) < 24 && qAbs(seen.green() - page.green()) < 24 &&
                         qAbs(seen.blue() - page.blue()) < 24,
                     qPrintable(seen.name() + " for " + page.name()));
        }
    }

    void choosingARowSelectsItsPage()
    {
        BoardController board;
        board.setNotes(makeNotes(3));
        auto list = open(&board, 0);
        QSignalSpy select(list.get(), &PageListQmlWidget::SelectItem);
        // A click on the third thumbnail.
        auto* quick = qobject_cast<QQuickWidget*>(list->quickWidget());
        const int x = 8 + 2 * (list->thumbSize().width() + 8) + list->thumbSize().width() / 2;
        QTest::mouseClick(quick, Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, 30 + list->thumbSize().height() / 2));
        QTRY_COMPARE(select.count(), 1);
        QCOMPARE(select.at(0).at(0).toString(), QStringLiteral("k3"));
        QCOMPARE(list->currentIndex(), 2);
        QVERIFY(list->model().item(2)->curSelected);
        QVERIFY(!list->model().item(0)->curSelected);
        // The main window's answer moves the mark without a second report.
        list->SetCurrentNoteIndex(1);
        // A second SelectItem here would send the main window's answer back to it as a new choice.
        QCOMPARE(select.count(), 1);
        QVERIFY(list->model().item(1)->curSelected);
        QVERIFY(!list->model().item(2)->curSelected);
    }

    void oneRowAlwaysStaysUnmarked()
    {
        BoardController board;
        board.setNotes(makeNotes(3));
        auto list = open(&board, 0);
        // A call flips the mark of one row, which is why the same two calls further down clear the
        // marks again.
        list->onMultiSelectChanged(0);
        list->onMultiSelectChanged(2);
        QCOMPARE(list->selectCount(), 2);
        QVERIFY(list->Btn_Delete->isVisible());
        list->onMultiSelectChanged(1); // would mark every page
        QCOMPARE(list->selectCount(), 2);
        QVERIFY(!list->model().item(1)->selected);
        QCOMPARE(list->label_SelectCount->text(), QStringLiteral("2"));
        list->onMultiSelectChanged(0);
        list->onMultiSelectChanged(2);
        QCOMPARE(list->selectCount(), 0);
        QVERIFY(!list->Btn_Delete->isVisible());

        BoardController one;
        one.setNotes(makeNotes(1));
        auto single = open(&one, 0);
        // With one page the first mark would already cover all of them, so it is refused.
        single->onMultiSelectChanged(0);
        QCOMPARE(single->selectCount(), 0);
        QVERIFY(!single->model().item(0)->selected);
    }

    void deletingMarkedPages()
    {
        BoardController board;
        board.setNotes(makeNotes(4));
        // A reference to the board's own notes, so later checks see what the list changed.
        const QVector<NoteInfo>& notes = board.state().m_note_datas;
        auto list = open(&board, 3);
        QSignalSpy deleted(list.get(), &PageListQmlWidget::DeleteItem);
        QString asked;
        bool answer = false;
        // Stands in for the question box. It captures by reference, so setting answer later
        // changes the reply without a new handler.
        list->m_askDelete = [&](const QString& text) {
            asked = text;
            return answer;
        };
        list->onMultiSelectChanged(0);
        list->onMultiSelectChanged(3);
        // No leaves notes and marks as they are, so the second BtnDelete() can use the same two
        // marks.
        list->BtnDelete(); // answered No
        QCOMPARE(asked, QStringLiteral("Delete the marked pages?"));
        QCOMPARE(notes.size(), 4);
        QCOMPARE(list->selectCount(), 2);
        QVERIFY(list->model().item(3)->selected);

        answer = true;
        list->BtnDelete();
        QCOMPARE(deleted.count(), 2);
        QCOMPARE(deleted.at(0).at(0).toString(), QStringLiteral("k1"));
        QCOMPARE(deleted.at(0).at(1).toBool(), false);
        QCOMPARE(deleted.at(1).at(0).toString(), QStringLiteral("k4"));
        QCOMPARE(deleted.at(1).at(1).toBool(), true);
        QCOMPARE(keys(notes), (QStringList{"k2:1", "k3:2"}));
        QCOMPARE(rowNames(*list), (QStringList{"1", "2"}));
        QCOMPARE(list->selectCount(), 0);
        QVERIFY(!list->Btn_Delete->isVisible());
        // The last page was current: the one before it took over.
        QCOMPARE(list->currentIndex(), 1);
        QVERIFY(list->model().item(1)->curSelected);
    }

    void reorderingByDrag()
    {
        BoardController board;
        board.setNotes(makeNotes(5));
        const QVector<NoteInfo>& notes = board.state().m_note_datas;
        auto list = open(&board, 0);
        QSignalSpy select(list.get(), &PageListQmlWidget::SelectItem);
        QSignalSpy save(list.get(), &PageListQmlWidget::Signal_save_proj);
        const QString oldPath = list->model().item(3)->path;

        list->onOrderChanged("1,2,3,4,5,", 2); // dropped where it was
        QCOMPARE(save.count(), 0);

        // Row 3 goes to row 1; the numbers are then given out anew from 1. The row names look the
        // same as before, so the path is what shows that the row itself moved.
        list->onOrderChanged("1,4,2,3,5,", 3); // page 4 in front of page 2
        QCOMPARE(keys(notes), (QStringList{"k1:1", "k4:2", "k2:3", "k3:4", "k5:5"}));
        QCOMPARE(rowNames(*list), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(list->model().item(1)->path, oldPath);
        QCOMPARE(select.count(), 1);
        QCOMPARE(select.at(0).at(0).toString(), QStringLiteral("k4"));
        QCOMPARE(save.count(), 1);

        list->onOrderChanged("1,3,2,5,4,", 1); // not one move from row 1
        // The text is out of order but no single move from row 1 explains it, so the notes stay,
        // yet a save is still asked for.
        QCOMPARE(keys(notes).first(), QStringLiteral("k1:1"));
        QCOMPARE(notes.at(1).create_data, QStringLiteral("k4"));
        QCOMPARE(save.count(), 2);
    }

    void draggingAHandleReorders_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("drag on") << true;
        QTest::newRow("drag off") << false;
    }
    void draggingAHandleReorders()
    {
        QFETCH(bool, enabled);
        BoardController board;
        board.setNotes(makeNotes(3));
        const QVector<NoteInfo>& notes = board.state().m_note_datas;
        auto list = open(&board, 0);
        QSignalSpy save(list.get(), &PageListQmlWidget::Signal_save_proj);
        auto* quick = qobject_cast<QQuickWidget*>(list->quickWidget());
        QObject* root = quick->rootObject();
        QMetaObject::invokeMethod(root, "enableDrag", Q_ARG(QVariant, enabled));
        const QSize t = list->thumbSize();
        // The first row's drag handle, pulled right past the second row.
        QPoint p(8 + t.width() - 30 - 8 + 16, 30 + 8 + 16);
        // With 420 wide thumbnails p starts at (406, 54), near the top right corner of the first.
        // It is captured by reference, so each call sends the point as it then stands.
        auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent e(type, p, quick->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(quick, &e);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        // The view must stop flicking while a handle is held, or it would scroll away with the
        // drag.
        QCOMPARE(root->findChild<QObject*>("listview")->property("interactive").toBool(), false);
        // 600 pixels in steps of 20 carry the 420 wide thumbnail over one neighbour but not two.
        // The short waits let the page react between the moves.
        for (int i = 0; i < 30; ++i) {
            p.rx() += 20;
            send(QEvent::MouseMove, Qt::LeftButton);
            QTest::qWait(5);
        }
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        QCoreApplication::processEvents();
        QCOMPARE(root->findChild<QObject*>("listview")->property("interactive").toBool(), true);
        if (enabled) {
            QCOMPARE(keys(notes), (QStringList{"k2:1", "k1:2", "k3:3"}));
            QCOMPARE(save.count(), 1);
        } else {
            QCOMPARE(keys(notes), (QStringList{"k1:1", "k2:2", "k3:3"}));
            QCOMPARE(save.count(), 0);
        }
        QCOMPARE(rowNames(*list), (QStringList{"1", "2", "3"}));
    }

    void recordingLocksEditing()
    {
        BoardController board;
        board.setNotes(makeNotes(3));
        const QVector<NoteInfo>& notes = board.state().m_note_datas;
        auto list = open(&board, 0);
        QObject* root = qobject_cast<QQuickWidget*>(list->quickWidget())->rootObject();
        list->setRecordMode(true);
        QCOMPARE(root->property("enable_drag").toBool(), false);
        QVERIFY(!list->Btn_Delete->isEnabled());
        // Answers yes, so that only the recording can be what stops the delete.
        list->m_askDelete = [](const QString&) { return true; };
        list->onOrderChanged("2,1,3,", 0);
        list->onMultiSelectChanged(1); // marking still works
        list->BtnDelete();
        QCOMPARE(keys(notes), (QStringList{"k1:1", "k2:2", "k3:3"}));
        QCOMPARE(list->selectCount(), 1);

        list->setRecordMode(false);
        QCOMPARE(root->property("enable_drag").toBool(), true);
        list->onOrderChanged("2,1,3,", 0);
        QCOMPARE(keys(notes), (QStringList{"k2:1", "k1:2", "k3:3"}));
        list->onMultiSelectChanged(1);
        list->BtnDelete();
        // Just one page goes: the mark set during the recording doesn't add to the new one.
        QCOMPARE(notes.size(), 2);
    }

    void pressOnTheButtonStripHides()
    {
        BoardController board;
        board.setNotes(makeNotes(2));
        auto list = open(&board, 0);
        // The strip is 60 pixels high: y 70 is below it and leaves the list open, y 5 is in it.
        QTest::mouseClick(list.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 70));
        QVERIFY(list->isVisible());
        QTest::mouseClick(list.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!list->isVisible());
    }
};

QTEST_MAIN(TestPageListWidget)
#include "tst_pagelist_widget.moc"
