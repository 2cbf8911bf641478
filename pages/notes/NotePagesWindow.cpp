/*
 * Moves the window between the notes of a project: it shows, adds and turns pages, and flags the
 * objects of deleted ones. The board controller holds the list and current index, and the methods
 * mostly set the index first and then let showNotePage bring picture, log, buttons and pen into
 * line. Page pictures are asked for with initImageWanted, and the code reads m_init_image right
 * after the emit, so the receiver has to fill it before the emit returns. References to the board
 * state are read again after changes and must stay live. While recording, page changes also go to
 * the timeline and page log.
 */
#include "pages/notes/NotePagesWindow.h"

#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include "core/install/InstallLayout.h"
#include "core/language/LanguageTexts.h"
#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/startup/LazyPanel.h"
#include "pages/BoardController.h"
#include "pages/PageComposer.h"
#include "pages/gestures/GestureController.h"
#include "pages/notes/NotePages.h"
#include "pages/notes/PageLogController.h"
#include "pages/view/ViewController.h"
#include "pages/view/ZoomRenderWindow.h"
#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"
#include "storage/ProjectStore.h"
#include "storage/WorkAutosave.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QWidget>

#include <utility>

namespace
{

// Callers append a board name and ".pdf" straight to the result, so it has to end with a
// separator.
QString paperFolder()
{
    return installlayout::dataFolder(QStringLiteral("Paper"));
}

// Two calls within one millisecond give the same text, so the result goes through
// notepages::freeKey before a note gets it.
QString nowKey()
{
    return notepages::curTimeString(QDateTime::currentDateTime());
}

} // namespace

NotePagesWindow::NotePagesWindow(Parts parts) : m(std::move(parts)) {}

bool NotePagesWindow::recording() const
{
    return m.recording->state().isRec;
}

void NotePagesWindow::fitView()
{
    m.view->setScale(1.0);
    // The bars may be absent; they are scrolled back only when both are there.
    if (m.hbar && m.vbar) {
        m.hbar->setValue(0);
        m.vbar->setValue(0);
    }
}

void NotePagesWindow::resetUndoHistory()
{
    m.draw().undo.reset();
    emit undoButtonsWanted();
}

void NotePagesWindow::setNextPageButtons()
{
    // The button states depend on the note count, so it is refreshed first. displayPageNumber does
    // not count for itself and relies on this having been done.
    m.board->countNotes();
    const BoardState& s = m.board->state();
    const notepages::PageButtons b = notepages::pageButtons(s.m_note_cnt, s.m_note_idx);
    // Each slot points to the window's own bar pointer and is followed anew on each call, so a bar
    // made or replaced later is still found. A null slot or a null bar is skipped.
    for (Note_HorizontalWidget* const* slot : m.docked) {
        Note_HorizontalWidget* bar = slot ? *slot : nullptr;
        if (!bar)
            continue;
        bar->SetBtnDisable(2, b.prevDisabled);
        if (!b.dockedNextKey.isEmpty())
            bar->SetBtnChanged(1, b.dockedNextKey);
    }
    if (Note_BottomToolbarWidget* bottom = *m.bottomBar) {
        bottom->SetBtnPrevDisable(b.prevDisabled);
        if (!b.dockedNextKey.isEmpty())
            bottom->SetBtnChanged(b.dockedNextKey);
    }
    if (Note_FloatingWidgetNew* floating = *m.floatingBar) {
        floating->SetBtnPrevDisable(b.prevDisabled);
        if (!b.floatingNextKey.isEmpty())
            floating->SetBtnChanged(1, b.floatingNextKey);
    }
}

void NotePagesWindow::displayPageNumber(bool redraw)
{
    if (redraw)
        emit redrawWanted(true, false);
    // The index counts from 0 and the label from 1: index 0 of 3 notes reads "1 / 3".
    const BoardState& s = m.board->state();
    const QString label = QStringLiteral("%1 / %2").arg(s.m_note_idx + 1).arg(s.m_note_cnt);
    if (m.pageLabel)
        m.pageLabel->setText(label);
    for (Note_HorizontalWidget* const* slot : m.docked)
        if (Note_HorizontalWidget* bar = slot ? *slot : nullptr)
            bar->SetPageInfo(label);
    if (Note_BottomToolbarWidget* bottom = *m.bottomBar) {
        bottom->SetPageInfo(label);
        bottom->SetBtnPrevDisable(s.m_note_idx <= 0);
    }
}

// Call it once the new page's picture is in m_init_image, because the colour check may read its
// pixels.
void NotePagesWindow::reArmPen()
{
    if (!notepages::isPenOrFigureKind(m.draw().tools.state().event_kind[0]))
        emit modeWanted(QStringLiteral("Pen"));
    penColourFollowsPage();
}

void NotePagesWindow::penColourFollowsPage()
{
    // A pen of the board's own colour (white on a white page) would draw
    // invisible ink: it takes the colour that shows.
    // A document or picture page shows its own colours: paper is mostly white.
    const BoardState& s = m.board->state();
    DrawingEngine& e = m.draw();
    // A plain board's colour is known from its name, so its picture is not sampled. For any other
    // page m_init_image must already hold that page, or the pen is matched to the one before.
    const QColor board = notepages::isPlainBoard(s.m_curr_note.path)
                             ? PageComposer::boardColor(s.m_curr_note.path, s.m_whiteboard_color)
                             : notepages::pageColor(e.m_init_image);
    // A black pen on a black board gives the index of white; a pen that shows gives -1 and keeps
    // its colour.
    const int visible = notepages::visiblePenColorIndex(board, e.tools.state().m_pencolor);
    if (visible >= 0)
        emit colourChosen(visible, -1);
}

QImage NotePagesWindow::backgroundImage(const QString& name) const
{
    if (!notepages::isPlainBoard(name))
        return QImage();
    const double scale = m.view->state().m_scale;
    // The size is cut to whole pixels: a view 1001 wide at scale 1.5 gives 1501.
    const QSize size(int(*m.viewWidth * scale), int(*m.viewHeight * scale));
    const QString bgfile = m.settings->config().bgfile;
    if (!bgfile.isEmpty()) {
        // A picture that cannot be loaded falls through to the plain colour, so a plain board
        // still gets a background. A loaded one is stretched to the full size without keeping its
        // proportions.
        const QImage picture(bgfile);
        if (!picture.isNull())
            return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB888);
    }
    QImage image(size, QImage::Format_RGB888);
    image.fill(PageComposer::boardColor(name, m.board->state().m_whiteboard_color));
    return image;
}

// Shows the note at the board's current index, which the caller sets beforehand. It does not mark
// the project as changed, so turning pages alone asks for no saving.
void NotePagesWindow::showNotePage()
{
    BoardController& board = *m.board;
    const BoardState& s = board.state();
    if (s.m_note_datas.isEmpty())
        return;
    // The index may lie past the end, for example 5 with 3 notes, which becomes 2. The clamp needs
    // at least one note, hence the return above.
    board.setCurrentIndex(qBound(0, s.m_note_idx, s.m_note_datas.size() - 1));
    // A zoom still rendering belongs to the page being left.
    emit backgroundRendersStop();
    m.zoom().endStaleTempZoom();
    m.gestures->setPinchZooming(false);
    emit preloadStop();
    resetUndoHistory();

    DrawingEngine& e = m.draw();
    // The clock is read once, so the timeline record and the page log visit carry the same time.
    const int mediaPos = e.recordingClock();
    if (recording()) {
        const int invert = s.m_note_datas[s.m_note_idx].isInvert;
        qDebug() << "m_note_datas[m_note_idx].isInvert :" << s.m_note_idx << invert;
        const int id = e.store.nextEventId(0);
        // A negative id means none is available: the timeline record is left out, but the page
        // still goes into the log. The id is advanced only after a record has used it.
        if (id >= 0) {
            e.store.EMList[0].append(
                notepages::noteChangeRecord(id, mediaPos, invert, m.view->state().m_scale, s.m_curr_note.create_data));
            e.store.advanceEventId(0);
        }
        // This adds only the index; the matching name, key and time follow in appendVisit below,
        // once the board shows the new note.
        m.pageLog->appendPage(s.m_note_idx);
    }

    e.m_draw_boundary = false;
    setNextPageButtons();
    board.showCurrentIndex();
    if (recording())
        m.pageLog->appendVisit(s.m_curr_note.name, s.m_curr_note.create_data, QString::number(mediaPos));

    const NoteInfo& n = s.m_curr_note;
    emit initImageWanted(n.path, n.page, n.type, false, n.page_option, n.page_batch, n.isInvert,
                         n.isGrayScaleInvert, 1.0);
    e.noteKey = s.m_curr_note.create_data;
    emit redrawWanted(true, false);
    m.window->update();
    displayPageNumber(false);
    // The pen comes after initImageWanted because a document or picture page is judged by the new
    // picture.
    reArmPen();
    emit preloadStart();
}

// Adds a note behind the current one and makes it current. The template check comes first, so a
// missing template leaves project, undo history and recording untouched.
void NotePagesWindow::openNotePage(int type, const QString& name, const QString& path, bool pageOption)
{
    qDebug() << "call OpenNotePage | type :" << type << "| name :" << name << "| path :" << path;
    // A ruled kind without its template would come out as a plain white page.
    if (type == ntBoard && !notepages::isPlainBoard(name)) {
        const QString paper = paperFolder() + name + QStringLiteral(".pdf");
        if (!QFileInfo(paper).isFile()) {
            qWarning() << "OpenNotePage | paper template missing:" << paper;
            QString message = m.texts->text(LangGroup::Messages, 296);
            // QString::arg needs a place marker to put the path in; a text without %1 would lose
            // the path, so the built-in sentence replaces it.
            if (!message.contains(QLatin1String("%1")))
                message = QStringLiteral("The paper template %1 is missing.");
            QMessageBox::warning(m.window, name, message.arg(paper));
            return;
        }
    }
    BoardController& board = *m.board;
    const BoardState& s = board.state();
    board.markChanged();
    resetUndoHistory();

    DrawingEngine& e = m.draw();
    const int mediaPos = e.recordingClock();
    if (recording()) {
        const int id = e.store.nextEventId(0);
        if (id >= 0) {
            e.store.EMList[0].append(notepages::noteChangeRecord(id, mediaPos, s.m_curr_note.isInvert,
                                                                 m.view->state().m_scale, s.m_curr_note.create_data));
            e.store.advanceEventId(0);
        }
        // The log hands out its state read-only, so a copy is changed and set back. With current
        // note 0, a recorded order 0, 1, 2 becomes 0, 2, 3, 1: the old notes 1 and 2 have moved
        // back and the new note is 1.
        QVector<int> order = m.pageLog->state().m_rec_page_order;
        notepages::insertRecordedPage(order, s.m_note_idx);
        m.pageLog->setPageOrder(order);
    }

    e.m_draw_boundary = false;
    // Sent while the old note is still current and its picture has not yet been replaced by the
    // new page's.
    emit pageImageSaves(true);

    // Notes are found by their key: no two may share one.
    const QString key = notepages::freeKey(s.m_note_datas, nowKey());
    const QString work = m.settings->paths().m_temp_folder;
    NoteInfo note = notepages::makeNote(type, name, path, pageOption, key, paperFolder(), work);
    if (recording())
        m.pageLog->appendVisit(note.name, note.create_data, QString::number(mediaPos));

    // Must come before the save and the size lines below, which read the picture it produces. The
    // invert argument is a plain false because a new note starts with its invert flags clear.
    emit initImageWanted(note.path, note.page, note.type, false, note.page_option, note.page_batch, false,
                         note.isGrayScaleInvert, 1.0);
    qDebug() << "OpenNotePage | curr_image_path :" << note.curr_image_path;
    if (!e.m_init_image.save(note.curr_image_path))
        qWarning() << "OpenNotePage | page image not written:" << note.curr_image_path;
    note.width = e.m_init_image.width();
    note.height = e.m_init_image.height();
    note.image_saved = 1;
    // The note goes into the list only when its size and saved flag are set. From here on
    // m_curr_note is read as the new note, so the engine's key and the page label have to follow
    // this call.
    board.insertAfterCurrent(note);
    setNextPageButtons();

    e.noteKey = s.m_curr_note.create_data;
    e.setBaseImage(e.m_init_image);
    m.window->update();
    displayPageNumber(false);
    reArmPen();
}

// Starts a project with one board of the configured kind. A nonzero `clear` first drops drawings,
// undo, texts, notes and page log; with 0 these steps are skipped and only the board is added.
void NotePagesWindow::initNewBoardNote(int clear)
{
    qDebug() << "call InitNewBoardNote | clear :" << clear;
    BoardController& board = *m.board;
    DrawingEngine& e = m.draw();
    const QString work = m.settings->paths().m_temp_folder;
    if (clear) {
        e.store.clear();
        e.undo.reset();
        e.undo.clearTimeline();
        e.stringData.clear();
        e.m_draw_boundary = false;
        // A stroke still being drawn with one of the pens is dropped too, so it cannot continue on
        // the new board.
        for (int i = 0; i < DrawingEngine::kPens; ++i) {
            e.m_is_draw[i] = false;
            e.m_stroke[i] = PenStroke();
        }
        board.clearNotes();
        board.forgetShown();
        m.pageLog->clear();
        board.markSaved();
        // The pictures of work kept for recovery are no page pictures of this board.
        if (!work.isEmpty())
            iUtil::RemoveImageFilesExcept(work, autosave::folderNames());
        board.setNoteKind(QStringLiteral("WhiteBoard"));
        // The zoom goes back to 1.0 before the board's picture is asked for below.
        fitView();
    }
    emit displayDataWanted(-1);

    const QString kind = notepages::basePageBoard(m.settings->config().BasePage);
    const QString key = notepages::freeKey(board.state().m_note_datas, nowKey());
    // The kind is passed as the path too, because penColourFollowsPage recognises a plain board by
    // its path.
    NoteInfo note = notepages::makeNote(ntBoard, kind, kind, false, key, paperFolder(), work);
    emit initImageWanted(note.path, note.page, note.type, false, 0, 0, false, false, 1.0);
    // Without a work folder nothing is written.
    if (!work.isEmpty() && !e.m_init_image.save(note.curr_image_path))
        qWarning() << "InitNewBoardNote | page image not written:" << note.curr_image_path;
    // The size is the view's own, whereas openNotePage takes that of the page picture.
    note.width = *m.viewWidth;
    note.height = *m.viewHeight;
    note.image_saved = 1;
    board.appendNote(note);
    // Index 0 matches the appended note only if the list was empty before, as it is after
    // clearNotes.
    board.setCurrent(0, note);

    e.noteKey = note.create_data;
    e.setBaseImage(e.m_init_image);
    // The label below is written before setNextPageButtons runs, so the count has to be brought up
    // to date here.
    board.countNotes();
    board.markShown(0);
    emit drawingSyncWanted();
    emit undoButtonsWanted();
    displayPageNumber(false);
    m.window->update();
    setNextPageButtons();
    // The stored first colour may not show on the start board.
    penColourFollowsPage();
    qDebug() << "InitNewBoardNote |" << kind << key;
}

bool NotePagesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        restBoard();
    else if (event->type() == QEvent::Hide)
        wakeBoard();
    // The events are only watched: they go on to the base class, which does not hold them back, so
    // the form still gets its show and hide.
    return QObject::eventFilter(watched, event);
}

void NotePagesWindow::restBoard()
{
    if (m_resting)
        return;
    DrawingEngine& e = m.draw();
    const BoardController& board = *m.board;
    notepages::RestFacts f;
    f.notes = board.state().m_note_datas.size();
    f.type = board.state().m_curr_note.type;
    f.path = board.state().m_curr_note.path;
    // The lists of all pens are summed without looking at deletion flags, so a board whose strokes
    // were all erased still counts as drawn on and keeps its picture.
    for (const auto& list : e.store.EMList)
        f.objects += list.size();
    f.objects += e.stringData.size();
    f.background = !m.settings->config().bgfile.isEmpty();
    f.scale = m.view->state().m_scale;
    f.recording = recording();
    // Without a project store the board counts as not busy.
    f.busy = m.store && (m.store->state().m_loadJob || m.store->state().m_saveJob);
    if (!notepages::boardMayRest(f) || e.m_curr_image.isNull())
        return;
    // Its file on disk stays; only the view-sized pictures go.
    e.setBaseImage(QImage());
    // Copies of a QImage share their pixels, and the memory goes only with the last one, so the
    // view's two pictures are emptied along with the engine's.
    m.view->setInitImageOrg(QImage());
    m.view->setZoomImageOrg(QImage());
    m_resting = true;
    qDebug() << "the board's picture rests under the login form";
}

void NotePagesWindow::wakeBoard()
{
    // The flag is cleared in the same step as it is tested, so a second hide does nothing, even
    // when the method returns early below.
    if (!std::exchange(m_resting, false))
        return;
    DrawingEngine& e = m.draw();
    // Something showed a page meanwhile: that page is the view's now.
    if (!e.m_curr_image.isNull())
        return;
    // The current note's own page and flags are used, so the picture comes back as the note
    // describes it.
    const NoteInfo& note = m.board->state().m_curr_note;
    emit initImageWanted(note.path, note.page, note.type, false, note.page_option, note.page_batch,
                         note.isInvert, note.isGrayScaleInvert, 1.0);
    e.setBaseImage(e.m_init_image);
    emit drawingSyncWanted();
    m.window->update();
}

void NotePagesWindow::previousNote()
{
    qDebug() << "call OptPreNoteBtn()";
    emit useCounted(1041);
    emit panelsCleared(QString(), 0, 0);
    fitView();
    // Comes before the first-page test: on page one the view is still reset and the save still
    // asked for, but no page is turned.
    emit pageImageSaves(false);
    if (m.board->state().m_note_idx <= 0)
        return;
    m.board->setCurrentIndex(m.board->state().m_note_idx - 1);
    // Turning a page changes nothing that needs saving.
    showNotePage();
}

void NotePagesWindow::nextNote()
{
    qDebug() << "call OptPostNoteBtn()";
    emit useCounted(1042);
    emit panelsCleared(QString(), 0, 0);
    fitView();
    const BoardState& s = m.board->state();
    qDebug() << "m_note_idx :" << s.m_note_idx << "m_note_datas.size() :" << s.m_note_datas.size();
    // With 3 notes, index 1 turns to 2, while index 2 adds a board. An empty list also ends here.
    // openNotePage asks for the page image save itself, so this branch does not.
    if (s.m_note_idx + 1 >= s.m_note_datas.size()) {
        openNotePage(ntBoard, notepages::quickAddKind(s.m_note_datas), QString(), false);
        return;
    }
    emit pageImageSaves(false);
    m.board->setCurrentIndex(s.m_note_idx + 1);
    showNotePage();
}

void NotePagesWindow::addBoardNote()
{
    const QString kind = m.board->state().m_note_kind;
    qDebug() << "call OptNoteBtn() | kind :" << kind;
    fitView();
    // An unknown kind adds nothing and counts nothing, though the view has already been reset.
    if (!notepages::isBoardKind(kind))
        return;
    if (const int code = notepages::addBoardUsageCode(kind))
        emit useCounted(code);
    openNotePage(ntBoard, kind, QString(), false);
}

void NotePagesWindow::changeNote(const QString& key)
{
    qDebug() << "call ChangeNote | note_name :" << key;
    m.view->setScale(1.0);
    emit pageImageSaves(true);
    // Notes are looked up by key because an index shifts when a note is inserted or removed before
    // it. With an unknown key the page stays, but the scale is already reset and the save asked
    // for.
    const int found = notepages::indexOfKey(m.board->state().m_note_datas, key);
    if (found < 0)
        return;
    m.board->setCurrentIndex(found);
    showNotePage();
}

// Flags the drawn objects of the note and moves the window to what follows. It does not take the
// note out of the list itself.
void NotePagesWindow::deleteNote(const QString& key, bool last)
{
    qDebug() << "call DeleteNote | " << key << last;
    BoardController& board = *m.board;
    const BoardState& s = board.state();
    board.markChanged();
    DrawingEngine& e = m.draw();
    // One clock value serves all objects, so in a recording they vanish at the same moment.
    const int t = e.recordingClock();
    for (int p = 0; p < DrawingEngine::kPens; ++p) {
        // Each pen has its own lists. The callback gets an object before its flags change, so the
        // erase record is made from its state before the deletion.
        notepages::markNoteObjectsDeleted(e.store.EMList[p], e.store.EDList[p], key,
                                          [&](const EventMaster& em, const EventDetail& ed) {
                                              if (recording())
                                                  e.undo.EPList[p].append(notepages::deletedObjectErase(em, ed, t));
                                          });
    }
    qDebug() << QStringLiteral("DeleteNote : note_name = %1, m_curr_note.name = %2, m_curr_note.create_data = %3")
                    .arg(key, s.m_curr_note.name, s.m_curr_note.create_data);

    // This needs the index and count from before the removal, so it has to run before
    // setNextPageButtons counts the notes again.
    const notepages::AfterDelete next =
        notepages::afterDelete(s.m_note_datas, key, s.m_curr_note.create_data, s.m_note_idx, s.m_note_cnt);
    if (next.empty)
        return;
    board.setCurrentIndex(next.index);
    if (next.show) {
        showNotePage();
    } else {
        // The page on view stays, but its position or the total may have changed, so only the
        // buttons and the label are renewed.
        setNextPageButtons();
        displayPageNumber(false);
    }
}
