// The board's controller without a window: every mark of the unsaved flag is
// told, changed or not, and the state follows the last mark; each change of
// the notes or of the current note is told once, by its own signal, and a
// change that changes nothing is not told.

#include "pages/BoardController.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

// The key goes into create_data, which the tests use to tell notes apart. The path and page matter
// just for the PDF test.
NoteInfo note(const QString& key, const QString& path = QString(), int page = -1)
{
    NoteInfo n;
    n.create_data = key;
    n.path = path;
    n.page = page;
    return n;
}

// Writes the list as one string in its order, such as "a b c". A list key is added after a colon
// only when it is set, so "a:1" appears after numbering.
QString keys(const BoardState& s)
{
    QStringList out;
    for (const NoteInfo& n : s.m_note_datas)
        out << n.create_data + (n.list_key.isEmpty() ? QString() : ":" + n.list_key);
    return out.join(' ');
}

} // namespace

class TestBoardController : public QObject
{
    Q_OBJECT

private slots:
    void startsSaved()
    {
        BoardController board;
        // The flag is true while there are unsaved changes, despite its name, so a new board
        // starts with false.
        QVERIFY(!board.state().is_save_proj);
    }

    void everyMarkIsTold()
    {
        BoardController board;
        QSignalSpy marks(&board, &BoardController::unsavedMarked);
        const struct {
            // Both marks are repeated in a row, since a repeated mark must be told as well.
            bool changed; // markChanged, else markSaved
        } steps[] = {{true}, {true}, {false}, {false}, {true}};
        for (const auto& step : steps) {
            if (step.changed)
                board.markChanged();
            else
                board.markSaved();
            QCOMPARE(board.state().is_save_proj, step.changed);
            // Taking the signal out empties the spy, so the check after it proves that this step
            // emitted exactly one.
            QCOMPARE(marks.takeFirst().at(0).toBool(), step.changed);
            QVERIFY(marks.isEmpty());
        }
    }

    void eachChangeIsToldByItsSignal()
    {
        // Every case starts from notes a b c with b current.
        const struct {
            const char* name;
            std::function<void(BoardController&)> act;
            // How often each signal must come. Calls with a position outside the list, 3 or -1 for
            // three notes, change nothing and expect 0, as does a move onto itself.
            int notesTold, currentTold;
            QString keys;
            // List edits leave the index alone. After "remove" it is still 1 and now points at c,
            // and after "clear" it is 1 with no notes, so callers must set it themselves.
            int index;
            // The current note is a copy apart from the index. In "index" the index becomes 2
            // while the note stays b; showCurrentIndex loads the entry and tells a second time. An
            // insertion after the current note does set both, to 2 and n.
            QString current;
        } cases[] = {
            {"set", [](BoardController& b) { b.setNotes({note("x")}); }, 1, 0, "x", 1, "b"},
            {"clear", [](BoardController& b) { b.clearNotes(); }, 1, 0, "", 1, "b"},
            {"append", [](BoardController& b) { b.appendNote(note("d")); }, 1, 0, "a b c d", 1, "b"},
            {"replace", [](BoardController& b) { b.replaceNote(2, note("z")); }, 1, 0, "a b z", 1, "b"},
            {"replace outside", [](BoardController& b) { b.replaceNote(3, note("z")); }, 0, 0, "a b c", 1, "b"},
            {"remove", [](BoardController& b) { b.removeNote(0); }, 1, 0, "b c", 1, "b"},
            {"remove outside", [](BoardController& b) { b.removeNote(-1); }, 0, 0, "a b c", 1, "b"},
            {"move down", [](BoardController& b) { b.moveNote(0, 2); }, 1, 0, "b c a", 1, "b"},
            {"move up", [](BoardController& b) { b.moveNote(2, 0); }, 1, 0, "c a b", 1, "b"},
            {"move onto itself", [](BoardController& b) { b.moveNote(1, 1); }, 0, 0, "a b c", 1, "b"},
            {"number", [](BoardController& b) { b.numberListKeys(); }, 1, 0, "a:1 b:2 c:3", 1, "b"},
            {"index", [](BoardController& b) { b.setCurrentIndex(2); }, 0, 1, "a b c", 2, "b"},
            {"same index", [](BoardController& b) { b.setCurrentIndex(1); }, 0, 0, "a b c", 1, "b"},
            {"show index", [](BoardController& b) { b.setCurrentIndex(0); b.showCurrentIndex(); }, 0, 2, "a b c", 0, "a"},
            {"insert after current", [](BoardController& b) { b.insertAfterCurrent(note("n")); }, 1, 1, "a b n c", 2, "n"},
            {"current and index", [](BoardController& b) { b.setCurrent(0, note("q")); }, 0, 1, "a b c", 0, "q"},
        };
        for (const auto& c : cases) {
            BoardController board;
            board.setNotes({note("a"), note("b"), note("c")});
            board.setCurrentIndex(1);
            // The preparation also emits signals, so the spies are created after it and count just
            // the case's own.
            board.showCurrentIndex();
            QSignalSpy notes(&board, &BoardController::notesChanged);
            QSignalSpy current(&board, &BoardController::currentChanged);
            c.act(board);
            QVERIFY2(notes.count() == c.notesTold, c.name);
            QVERIFY2(current.count() == c.currentTold, c.name);
            // The message adds the list actually found, because the case name alone would not show
            // what went wrong.
            QVERIFY2(keys(board.state()) == c.keys, qPrintable(QString(c.name) + ": " + keys(board.state())));
            QVERIFY2(board.state().m_note_idx == c.index, c.name);
            QVERIFY2(board.state().m_curr_note.create_data == c.current, c.name);
        }
    }

    void shownPagesAndCountFollowTheirMethods()
    {
        BoardController board;
        board.setNotes({note("a"), note("b")});
        // Created after setNotes, so the total further down counts from here.
        QSignalSpy current(&board, &BoardController::currentChanged);
        board.countNotes();
        QCOMPARE(board.state().m_note_cnt, 2);
        // The count is what the page buttons last showed: a removal leaves it.
        board.removeNote(1);
        QCOMPARE(board.state().m_note_cnt, 2);
        board.countNotes();
        QCOMPARE(board.state().m_note_cnt, 1);
        board.countNotes();
        // Three calls but two signals: the count went from 0 to 2 and then to 1, and the third
        // call found it unchanged.
        QCOMPARE(current.count(), 2);
        board.markShown(0);
        board.markShown(0);
        // The same index is stored twice; the list is a record of calls, not a set.
        QCOMPARE(board.state().m_shown_note_indices, (QVector<int>{0, 0}));
        board.forgetShown();
        QVERIFY(board.state().m_shown_note_indices.isEmpty());
        // The 2 from counting, one for each of the two marks and one for forgetting make 5.
        QCOMPARE(current.count(), 5);
    }

    void inversionReachesTheCurrentNoteAndItsEntry()
    {
        BoardController board;
        board.setNotes({note("a"), note("b")});
        board.setCurrentIndex(1);
        board.showCurrentIndex();
        // The current note is a copy, so the setter must write to it and to the list entry at the
        // current index. If one were missed, the two would disagree.
        board.setCurrentInverted(true);
        board.setCurrentGrayInverted(true);
        QCOMPARE(int(board.state().m_curr_note.isInvert), 1);
        QCOMPARE(int(board.state().m_note_datas[1].isInvert), 1);
        QCOMPARE(int(board.state().m_note_datas[1].isGrayScaleInvert), 1);
        QCOMPARE(int(board.state().m_note_datas[0].isInvert), 0);
    }

    void pagePdfAndImageReachOnlyTheirNote()
    {
        BoardController board;
        // Notes a and b share a document and differ by page, while a and c share a page number and
        // differ by document.
        board.setNotes({note("a", "doc.pdf", 0), note("b", "doc.pdf", 1), note("c", "other.pdf", 0)});
        QSignalSpy notes(&board, &BoardController::notesChanged);
        // The key, the path and the page must all match before the note takes the page's file.
        board.setPagePdf("b", "doc.pdf", 1, "b1.pdf");
        board.setPagePdf("b", "doc.pdf", 0, "wrong.pdf"); // page differs: nothing
        board.setPagePdf("b", "doc.pdf", 1, "b1.pdf");    // already so: not told
        QCOMPARE(board.state().m_note_datas[1].page_pdf_path, QStringLiteral("b1.pdf"));
        QVERIFY(board.state().m_note_datas[0].page_pdf_path.isEmpty());
        board.markImageSaved("c");
        board.markImageSaved("c");
        board.markImageSaved("none");
        QCOMPARE(int(board.state().m_note_datas[2].image_saved), 1);
        QCOMPARE(int(board.state().m_note_datas[0].image_saved), 0);
        // One signal from the first setPagePdf and one from the first markImageSaved. The repeats,
        // the wrong page and the unknown key are silent.
        QCOMPARE(notes.count(), 2);
    }

    void kindIsToldOnChange()
    {
        BoardController board;
        QSignalSpy kind(&board, &BoardController::noteKindChanged);
        board.setNoteKind("BlackBoard");
        board.setNoteKind("BlackBoard");
        // The first call already differs from the starting kind and is told; the second is not.
        // The signal carries the new kind.
        QCOMPARE(kind.count(), 1);
        QCOMPARE(kind.at(0).at(0).toString(), QStringLiteral("BlackBoard"));
    }

    // The saved archive and the add-page popup's place: each told by its own
    // signal, once per change, and not the other's.
    void savedAndCentredAreToldOnChange()
    {
        BoardController board;
        QSignalSpy saved(&board, &BoardController::projectSavedChanged);
        QSignalSpy centred(&board, &BoardController::centerPageWidgetChanged);
        board.setProjectSaved(true);
        board.setProjectSaved(true);
        QCOMPARE(saved.count(), 1);
        QVERIFY(centred.isEmpty());
        board.setCenterPageWidget(true);
        board.setCenterPageWidget(false);
        // The flag starts as false, so setting it to true and back makes two changes.
        QCOMPARE(centred.count(), 2);
        QCOMPARE(saved.count(), 1);
        board.setProjectSaved(false);
        QCOMPARE(saved.takeLast().at(0).toBool(), false);
        QVERIFY(!board.state().m_bProjectSaved && !board.state().m_show_center_pagewidget);
        // The colour was never set here: white is the starting value.
        QCOMPARE(board.state().m_whiteboard_color, QColor(Qt::white));
    }
};

// Runs on a QCoreApplication without a GUI, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestBoardController)
#include "tst_board_controller.moc"
