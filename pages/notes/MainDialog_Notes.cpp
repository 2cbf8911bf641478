// The notes of the project: showing, opening, switching and deleting pages,
// and the one-board project a new lecture starts with. The decisions live in
// pages/notes/NotePages; the page images come from the drawing engine.

#include "mainwindow/Note_MainDialog.h"

#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include "core/install/InstallLayout.h"
#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "pages/PageComposer.h"
#include "pages/notes/NotePages.h"
#include "storage/WorkAutosave.h"
#include "ui_Note_MainDialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QLabel>
#include <QScrollBar>

namespace
{

QString paperFolder()
{
    return installlayout::dataFolder(QStringLiteral("Paper"));
}

} // namespace

QString Note_MainDialog::GetCurTimeString()
{
    return notepages::curTimeString(QDateTime::currentDateTime());
}

QString Note_MainDialog::GetDateTimeString()
{
    return notepages::dateTimeString(QDateTime::currentDateTime());
}

void Note_MainDialog::ResetUndoHistory()
{
    Draw().undo.reset();
    SetUndoRedoBtnState();
}

void Note_MainDialog::SetNextPageBtn()
{
    m_board.countNotes();
    const notepages::PageButtons b = notepages::pageButtons(Board().state().m_note_cnt, Board().state().m_note_idx);
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2}) {
        if (!bar)
            continue;
        bar->SetBtnDisable(2, b.prevDisabled);
        if (!b.dockedNextKey.isEmpty())
            bar->SetBtnChanged(1, b.dockedNextKey);
    }
    if (BottomToolbarWidget) {
        BottomToolbarWidget->SetBtnPrevDisable(b.prevDisabled);
        if (!b.dockedNextKey.isEmpty())
            BottomToolbarWidget->SetBtnChanged(b.dockedNextKey);
    }
    if (FloatingWidgetNew) {
        FloatingWidgetNew->SetBtnPrevDisable(b.prevDisabled);
        if (!b.floatingNextKey.isEmpty())
            FloatingWidgetNew->SetBtnChanged(1, b.floatingNextKey);
    }
}

void Note_MainDialog::DisplayPageNumber(bool redraw)
{
    if (redraw)
        RedrawFromEventData(true, false);
    const QString label = QStringLiteral("%1 / %2").arg(Board().state().m_note_idx + 1).arg(Board().state().m_note_cnt);
    if (ui)
        ui->notelistLabel->setText(label);
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetPageInfo(label);
    if (BottomToolbarWidget) {
        BottomToolbarWidget->SetPageInfo(label);
        BottomToolbarWidget->SetBtnPrevDisable(Board().state().m_note_idx <= 0);
    }
}

void Note_MainDialog::ReArmPen()
{
    if (!notepages::isPenOrFigureKind(Draw().tools.state().event_kind[0]))
        OptSetMode(QStringLiteral("Pen"));
    PenColourFollowsPage();
}

void Note_MainDialog::PenColourFollowsPage()
{
    // A pen of the board's own colour (white on a white page) would draw
    // invisible ink: it takes the colour that shows.
    // A document or picture page shows its own colours: paper is mostly white.
    const QColor board =
        notepages::isPlainBoard(Board().state().m_curr_note.path)
            ? PageComposer::boardColor(Board().state().m_curr_note.path, Board().state().m_whiteboard_color)
            : notepages::pageColor(Draw().m_init_image);
    const int visible = notepages::visiblePenColorIndex(board, Draw().tools.state().m_pencolor);
    if (visible >= 0)
        ClickColorBtnNew(visible, -1);
}

QImage Note_MainDialog::CreateBackgroundImage(QString name)
{
    if (!notepages::isPlainBoard(name))
        return QImage();
    const QSize size(int(m_view_width * View().state().m_scale), int(m_view_height * View().state().m_scale));
    if (!Config().bgfile.isEmpty()) {
        const QImage picture(Config().bgfile);
        if (!picture.isNull())
            return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB888);
    }
    QImage image(size, QImage::Format_RGB888);
    image.fill(PageComposer::boardColor(name, Board().state().m_whiteboard_color));
    return image;
}

void Note_MainDialog::ShowNotePage()
{
    if (Board().state().m_note_datas.isEmpty())
        return;
    m_board.setCurrentIndex(qBound(0, m_board.state().m_note_idx, m_board.state().m_note_datas.size() - 1));
    // A zoom still rendering belongs to the page being left.
    StopBackgroundRenders();
    ZoomRenderer().endStaleTempZoom();
    Gestures().setPinchZooming(false);
    PdfPreloadStop();
    ResetUndoHistory();

    DrawingEngine& e = Draw();
    const int mediaPos = e.hooks.recordingClock ? e.hooks.recordingClock() : -1;
    if (Rec().isRec) {
        qDebug() << "m_note_datas[m_note_idx].isInvert :" << Board().state().m_note_idx << Board().state().m_note_datas[Board().state().m_note_idx].isInvert;
        const int id = e.store.nextEventId(0);
        if (id >= 0) {
            EventMaster em;
            em.EI = quint16(id);
            em.KD = ekNoteChange;
            em.MP = mediaPos;
            em.SD = Board().state().m_note_datas[Board().state().m_note_idx].isInvert;
            em.SC = View().state().m_scale;
            em.NoteName = Board().state().m_curr_note.create_data;
            e.store.EMList[0].append(em);
            e.store.advanceEventId(0);
        }
        PageLog().appendPage(Board().state().m_note_idx);
    }

    e.m_draw_boundary = false;
    SetNextPageBtn();
    m_board.showCurrentIndex();
    if (Rec().isRec) {
        PageLog().appendVisit(Board().state().m_curr_note.name, Board().state().m_curr_note.create_data,
                              QString::number(mediaPos));
    }

    SetInitImage(Board().state().m_curr_note.path, Board().state().m_curr_note.page, Board().state().m_curr_note.type, false, Board().state().m_curr_note.page_option,
                 Board().state().m_curr_note.page_batch, Board().state().m_curr_note.isInvert, Board().state().m_curr_note.isGrayScaleInvert);
    e.noteKey = Board().state().m_curr_note.create_data;
    RedrawFromEventData(true, false);
    update();
    DisplayPageNumber(false);
    ReArmPen();
    PdfPreloadStart();
}

void Note_MainDialog::OpenNotePage(int type, QString name, QString path, bool page_option)
{
    qDebug() << "call OpenNotePage | type :" << type << "| name :" << name << "| path :" << path;
    // A ruled kind without its template would come out as a plain white page.
    if (type == ntBoard && !notepages::isPlainBoard(name)) {
        const QString paper = paperFolder() + name + QStringLiteral(".pdf");
        if (!QFileInfo(paper).isFile()) {
            qWarning() << "OpenNotePage | paper template missing:" << paper;
            QString message = text(LangGroup::Messages, 296);
            if (!message.contains(QLatin1String("%1")))
                message = QStringLiteral("The paper template %1 is missing.");
            QMessageBox::warning(this, name, message.arg(paper));
            return;
        }
    }
    m_board.markChanged();
    ResetUndoHistory();

    DrawingEngine& e = Draw();
    const int mediaPos = e.hooks.recordingClock ? e.hooks.recordingClock() : -1;
    if (Rec().isRec) {
        const int id = e.store.nextEventId(0);
        if (id >= 0) {
            EventMaster em;
            em.EI = quint16(id);
            em.KD = ekNoteChange;
            em.MP = mediaPos;
            em.SD = Board().state().m_curr_note.isInvert;
            em.SC = View().state().m_scale;
            em.NoteName = Board().state().m_curr_note.create_data;
            e.store.EMList[0].append(em);
            e.store.advanceEventId(0);
        }
        QVector<int> order = PageLog().state().m_rec_page_order;
        notepages::insertRecordedPage(order, Board().state().m_note_idx);
        PageLog().setPageOrder(order);
    }

    e.m_draw_boundary = false;
    SaveCurrentPageImage(true);

    // Notes are found by their key: no two may share one.
    const QString key = notepages::freeKey(Board().state().m_note_datas, GetCurTimeString());
    NoteInfo note = notepages::makeNote(type, name, path, page_option, key, paperFolder(), m_settings.paths().m_temp_folder);
    if (Rec().isRec) {
        PageLog().appendVisit(note.name, note.create_data, QString::number(mediaPos));
    }

    SetInitImage(note.path, note.page, note.type, false, note.page_option, note.page_batch, false,
                 note.isGrayScaleInvert);
    qDebug() << "OpenNotePage | curr_image_path :" << note.curr_image_path;
    if (!e.m_init_image.save(note.curr_image_path))
        qWarning() << "OpenNotePage | page image not written:" << note.curr_image_path;
    note.width = e.m_init_image.width();
    note.height = e.m_init_image.height();
    note.image_saved = 1;
    m_board.insertAfterCurrent(note);
    SetNextPageBtn();

    e.noteKey = Board().state().m_curr_note.create_data;
    e.setBaseImage(e.m_init_image);
    update();
    DisplayPageNumber(false);
    ReArmPen();
}

// The project of one board page; with `clear` everything drawn before goes.
void Note_MainDialog::InitNewBoardNote(int clear)
{
    qDebug() << "call InitNewBoardNote | clear :" << clear;
    DrawingEngine& e = Draw();
    if (clear) {
        e.store.clear();
        e.undo.reset();
        e.undo.clearTimeline();
        e.stringData.clear();
        e.m_draw_boundary = false;
        for (int i = 0; i < DrawingEngine::kPens; ++i) {
            e.m_is_draw[i] = false;
            e.m_stroke[i] = PenStroke();
        }
        m_board.clearNotes();
        m_board.forgetShown();
        PageLog().clear();
        m_board.markSaved();
        // The pictures of work kept for recovery are no page pictures of this board.
        if (!m_settings.paths().m_temp_folder.isEmpty())
            iUtil::RemoveImageFilesExcept(m_settings.paths().m_temp_folder, autosave::folderNames());
        m_board.setNoteKind(QStringLiteral("WhiteBoard"));
        View().setScale(1.0);
        if (ui) {
            ui->horizontalScrollBar->setValue(0);
            ui->verticalScrollBar->setValue(0);
        }
    }
    SetDisplayData(-1);

    const QString board = notepages::basePageBoard(Config().BasePage);
    const QString key = notepages::freeKey(Board().state().m_note_datas, GetCurTimeString());
    NoteInfo note = notepages::makeNote(ntBoard, board, board, false, key, paperFolder(),
                                        m_settings.paths().m_temp_folder);
    SetInitImage(note.path, note.page, note.type, false);
    if (!m_settings.paths().m_temp_folder.isEmpty() && !e.m_init_image.save(note.curr_image_path))
        qWarning() << "InitNewBoardNote | page image not written:" << note.curr_image_path;
    note.width = m_view_width;
    note.height = m_view_height;
    note.image_saved = 1;
    m_board.appendNote(note);
    m_board.setCurrent(0, note);

    e.noteKey = note.create_data;
    e.setBaseImage(e.m_init_image);
    m_board.countNotes();
    m_board.markShown(0);
    SyncViewToDrawing();
    SetUndoRedoBtnState();
    DisplayPageNumber(false);
    update();
    SetNextPageBtn();
    // The stored first colour may not show on the start board.
    PenColourFollowsPage();
    qDebug() << "InitNewBoardNote |" << board << key;
}

void Note_MainDialog::OptPreNoteBtn(bool Coll_send_flag)
{
    qDebug() << "call OptPreNoteBtn() | m_nClientLevel : " << 0 << " | Coll_send_flag :" << Coll_send_flag;
    CountUse(1041);
    Widget_Clear(QString());
    View().setScale(1.0);
    if (ui) {
        ui->horizontalScrollBar->setValue(0);
        ui->verticalScrollBar->setValue(0);
    }
    SaveCurrentPageImage(false);
    if (m_board.state().m_note_idx <= 0)
        return;
    m_board.setCurrentIndex(m_board.state().m_note_idx - 1);
    // Turning a page changes nothing that needs saving.
    ShowNotePage();
}

void Note_MainDialog::OptPostNoteBtn(bool Coll_send_flag)
{
    qDebug() << "call OptPostNoteBtn() | m_nClientLevel : " << 0 << " | Coll_send_flag : " << Coll_send_flag;
    CountUse(1042);
    Widget_Clear(QString());
    View().setScale(1.0);
    if (ui) {
        ui->horizontalScrollBar->setValue(0);
        ui->verticalScrollBar->setValue(0);
    }
    qDebug() << "m_note_idx :" << Board().state().m_note_idx << "m_note_datas.size() :" << Board().state().m_note_datas.size();
    if (Board().state().m_note_idx + 1 >= Board().state().m_note_datas.size()) {
        OpenNotePage(ntBoard, notepages::quickAddKind(Board().state().m_note_datas), QString(), false);
        return;
    }
    SaveCurrentPageImage(false);
    m_board.setCurrentIndex(m_board.state().m_note_idx + 1);
    ShowNotePage();
}

void Note_MainDialog::OptNoteBtn(bool bFlag_SocketSend)
{
    qDebug() << "call OptNoteBtn() | kind :" << Board().state().m_note_kind << "| bFlag_SocketSend :" << bFlag_SocketSend;
    View().setScale(1.0);
    if (ui) {
        ui->horizontalScrollBar->setValue(0);
        ui->verticalScrollBar->setValue(0);
    }
    if (!notepages::isBoardKind(Board().state().m_note_kind))
        return;
    // One counter per board kind; a "JNote" page counts nothing.
    const QStringList counted{"WhiteBoard",  "BlackBoard",  "ChalkBoard", "MusicNote",
                              "EnglishNote", "ManuScriptH", "GraphNote"};
    if (counted.contains(Board().state().m_note_kind))
        CountUse(1045 + counted.indexOf(Board().state().m_note_kind));
    OpenNotePage(ntBoard, Board().state().m_note_kind, QString(), false);
}

void Note_MainDialog::ChangeNote(QString note_name)
{
    qDebug() << "call ChangeNote | note_name :" << note_name;
    View().setScale(1.0);
    SaveCurrentPageImage(true);
    const int found = notepages::indexOfKey(Board().state().m_note_datas, note_name);
    if (found < 0)
        return;
    m_board.setCurrentIndex(found);
    ShowNotePage();
}

void Note_MainDialog::DeleteNote(QString note_name, bool bLast)
{
    qDebug() << "call DeleteNote | " << note_name << bLast;
    m_board.markChanged();
    DrawingEngine& e = Draw();
    const int t = e.hooks.recordingClock ? e.hooks.recordingClock() : -1;
    for (int p = 0; p < DrawingEngine::kPens; ++p) {
        notepages::markNoteObjectsDeleted(e.store.EMList[p], e.store.EDList[p], note_name,
                                          [&](const EventMaster& em, const EventDetail& ed) {
                                              if (!Rec().isRec)
                                                  return;
                                              ErasePoint ep;
                                              ep.EK = 2;
                                              ep.MP = t;
                                              ep.EI = em.EI;
                                              ep.B = ed.B;
                                              ep.AG = -1;
                                              ep.GI = -1;
                                              ep.GT = -1;
                                              e.undo.EPList[p].append(ep);
                                          });
    }
    qDebug() << QStringLiteral(
                    "DeleteNote : note_name = %1, m_curr_note.name = %2, m_curr_note.create_data = %3")
                    .arg(note_name, Board().state().m_curr_note.name, Board().state().m_curr_note.create_data);

    const notepages::AfterDelete next =
        notepages::afterDelete(Board().state().m_note_datas, note_name, Board().state().m_curr_note.create_data, Board().state().m_note_idx, Board().state().m_note_cnt);
    if (next.empty)
        return;
    m_board.setCurrentIndex(next.index);
    if (next.show) {
        ShowNotePage();
    } else {
        SetNextPageBtn();
        DisplayPageNumber(false);
    }
}
