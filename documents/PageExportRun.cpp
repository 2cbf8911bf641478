/*
 * Runs a page export on the GUI thread in small steps, so the window stays responsive between
 * pages. request asks for a file name and start takes a finished choice; start saves the present
 * view and queues step. Each step asks the ExportController what comes next: a page is made
 * current, redrawn and saved, PDF parts are merged, or the run ends. The ways out of a begun run
 * lead to finished, which reports an error and restores the saved view. Drawing is done by
 * receivers of this object's signals, and their results are read right after the emit, so those
 * receivers must be connected directly.
 */
#include "documents/PageExportRun.h"

#include "core/util/SignalWait.h"
#include "core/widgets/FileChooser.h"
#include "documents/ExportController.h"
#include "documents/ExportPlan.h"
#include "documents/Note_PageExportWidget.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/TaskPdfPages.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "drawing/DrawingEngine.h"
#include "online/input/Note_InputWidget.h"
#include "pages/BoardController.h"
#include "pages/PageComposer.h"
#include "pages/view/PdfBackgroundRender.h"
#include "pages/view/PdfRenderState.h"
#include "pages/view/ViewController.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"
#include "settings/SettingsController.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QtConcurrent>

#include <memory>

// Takes over reads. The objects that parts points to are used without a check throughout, so they
// must outlive this one.
PageExportRun::PageExportRun(const Parts& parts, std::unique_ptr<Reads> reads)
    : m_parts(parts), m_reads(std::move(reads))
{
}

QString PageExportRun::text(int key) const
{
    return m_reads->text(QStringLiteral("Messages"), key);
}

// The receiver has to build the image before the emit returns: preparePage clears layoutOnly
// straight afterwards, and startPdfPage reads the new image.
void PageExportRun::showPage(const NoteInfo& n)
{
    emit pageImageWanted(n.path, n.page, n.type, false, n.page_option, n.page_batch, n.isInvert,
                         n.isGrayScaleInvert, 1.0);
}

bool PageExportRun::fileDialogShown() const
{
    return m_parts.fileDialog->isShown();
}

// Type 0 exports a PDF, any other type PNG files. The range is worked out and tested first, then
// the name is asked for, and start gets the name without its suffix.
void PageExportRun::request(int type, int exportType, int nStart, int nEnd)
{
    qDebug() << "ExportOperation => " << type << exportType << nStart << nEnd;
    const ConfigInfo& config = m_parts.settings->config();
    const BoardState& board = m_parts.board->state();
    QDir().mkpath(config.savenote);
    const QString defName =
        QStringLiteral("%1/%2").arg(config.savenote, exportplan::clockName(QDateTime::currentDateTime()));
    const QString ext = type == 0 ? QStringLiteral(".pdf") : QStringLiteral(".png");
    const QString filter =
        (type == 0 ? QStringLiteral("PDF Files (*%1)") : QStringLiteral("PNG Files (*%1)")).arg(ext);
    QStringList keys;
    // One key per note in list order, so a position in keys is also the note's index.
    for (const NoteInfo& n : board.m_note_datas)
        keys.append(n.create_data);
    const exportplan::Range r =
        exportplan::requestRange(exportType, keys, board.m_curr_note.create_data, nStart, nEnd);
    // A range of no pages is refused before a name is asked for.
    if (!exportplan::validRange(r.start, r.end, board.m_note_datas.size())) {
        qWarning() << "ExportOperation | no such notes:" << r.start << r.end << "of" << board.m_note_datas.size();
        QMessageBox::warning(m_parts.window, m_reads->text(QStringLiteral("Menu"), 828), text(153));
        return;
    }
    const QString chosen = filechooser::saveFileName(
        m_parts.window, m_reads->text(QStringLiteral("Save Note"), 713), defName, filter, ext);
    // The chooser ends the name with the kind's suffix; the export adds it again.
    const QString notype = chosen.left(chosen.size() - ext.size());
    qDebug() << "ExportOperation - notypeFileName:" << notype;
    // "/a/b.pdf" has become "/a/b" here. A cancelled choice is empty, and left() with a negative
    // length returns the whole string, so it stays empty and nothing starts.
    if (!notype.isEmpty())
        start(false, notype, ext, r.start, r.end, false);
}

void PageExportRun::start(bool bOverwrite, const QString& sNotypeFileName, const QString& sType,
                          int nStartNoteIndex, int nEndNoteIndex, bool bSharing)
{
    qDebug() << "call PageExportOperation() | bOverwrite : " << bOverwrite
             << " | sNotypeFileName : " << sNotypeFileName << " | sType : " << sType
             << " | nStartNoteIndex : " << nStartNoteIndex << " | nEndNoteIndex : " << nEndNoteIndex
             << " | bSharing : " << bSharing;
    ExportController& run = *m_parts.run;
    // One export at a time: a request during a running one is dropped without a message.
    if (!run.state().m_bExportIdle)
        return;
    ViewController& view = *m_parts.view;
    const BoardState& board = m_parts.board->state();
    // A cancel left over from an earlier export would end this one at its first step.
    view.setExportCancel(false);
    if (bOverwrite && QMessageBox::question(m_parts.window, QStringLiteral("Confirm"), text(105),
                                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Only a range of notes that exist is exported.
    if (!exportplan::validRange(nStartNoteIndex, nEndNoteIndex, board.m_note_datas.size())) {
        qWarning() << "PageExportOperation | no such notes:" << nStartNoteIndex << nEndNoteIndex << "of"
                   << board.m_note_datas.size();
        QMessageBox::warning(m_parts.window, m_reads->text(QStringLiteral("Menu"), 828), text(153));
        return;
    }
    // Taken before begin() and the zoom signal, because the export changes the scale, the current
    // note and the shown image. finished() puts them back from this copy.
    ExportSavedView saved;
    saved.shown = m_reads->draw().m_curr_image;
    saved.note = board.m_curr_note;
    saved.noteIdx = board.m_note_idx;
    saved.scale = view.state().m_scale;
    const QPoint scroll = m_reads->scroll();
    saved.vScroll = scroll.y();
    saved.hScroll = scroll.x();
    run.begin(sNotypeFileName, sType, nStartNoteIndex, nEndNoteIndex, bSharing, saved);
    emit zoomFitWanted();
    emit preloadStopWanted();

    qDebug() << "NoteSavePrint()";
    // Without a PDF library, for one, the run may not start. It has already begun, though, so it
    // still goes through finished(), which shows the error and restores the view.
    if (!run.checkStart(PdfLibraryBinding::process().exporter() != nullptr)) {
        QTimer::singleShot(0, this, &PageExportRun::finished);
        return;
    }
    const LazyPanel<Note_PageExportWidget>& panel = *m_parts.panel;
    // The progress box is placed by the file dialog if that is showing, else by the export panel
    // if it has been created, else by the main window.
    emit progressWanted(m_reads->text(QStringLiteral("Menu"), 828),
                        fileDialogShown() ? (*m_parts.fileDialog)->geometry()
                        : panel           ? panel->geometry()
                                          : m_parts.window->geometry());
    emit progressValueWanted(0);
    qDebug() << "----------------------";
    // No note has index -1, so each note of this export may have its page extracted afresh.
    m_reads->renderState().exportTried = -1;
    // A zero timer returns to the event loop first, so repaints and a click on cancel get through
    // between steps.
    QTimer::singleShot(0, this, &PageExportRun::step);
}

// One turn of the export. A page queues the next turn itself, so that case returns; merging and
// finishing leave the switch and close the run with commit().
void PageExportRun::step()
{
    ExportController& run = *m_parts.run;
    switch (run.next(m_parts.view->state().m_bExportCancel)) {
    case ExportController::Step::Cancel:
        cancelled();
        return;
    case ExportController::Step::Page:
        exportPage();
        return;
    case ExportController::Step::Merge:
        run.mergeParts([](const QString& into, const QStringList& parts) {
            return PdfLibraryBinding::process().exporter()->TPX_MergePDF(into, parts);
        });
        break;
    case ExportController::Step::Finish:
        break;
    }
    run.commit();
    emit progressCloseWanted();
    finished();
}

// The one-page PDF of note i, made on a worker: taking a page out of a long
// document would hold the window. True while it is made; the export's step
// comes back once it has been (or failed, which the step then tells). A
// cancel meanwhile ends the export at once; the page is still kept for later.
bool PageExportRun::extractPage(int i)
{
    PdfRenderState& st = m_reads->renderState();
    const NoteInfo note = m_parts.board->state().m_note_datas[i];
    // Nothing to extract for other kinds of note, for a page whose file is already there, or for a
    // note tried before in this run. The last case stops a failed extraction from being repeated
    // for ever; startPdfPage reports it instead.
    if (note.type != ntPdf || st.exportTried == i ||
        (!note.page_pdf_path.isEmpty() && QFile::exists(note.page_pdf_path)))
        return false;
    const QString target = PdfBackgroundRender::preloadTarget(note);
    if (target.isEmpty())
        return false;
    if (!PdfLibraryBinding::process().editor())
        PdfLibraryBinding::process().LoadModulePdfEditor(m_parts.window);
    // One at a time: an earlier one, left by a cancel, ends first.
    if (st.exportExtract.isRunning()) {
        // exportTried is still unset for this note, so the step that comes back asks for it again.
        QTimer::singleShot(50, this, &PageExportRun::step);
        return true;
    }
    // Marked before the work starts, so the step after it goes on to make the page, whether the
    // extraction worked or not.
    st.exportTried = i;
    const PdfEditorApi* editor = PdfLibraryBinding::process().editor();
    // Copies, because the note list may change while the worker runs. The result is stored by key
    // and not by index for the same reason.
    const QString key = note.create_data, source = note.path;
    const int page = note.page;
    // Shared by the two callbacks below, which both outlive this call. It makes sure that either
    // the poll ends the export or the finished handler continues it, never both.
    auto abandoned = std::make_shared<bool>(false);
    QTimer* poll = util::pollUntil(this, 50, [this, abandoned] {
        if (*abandoned || !m_parts.view->state().m_bExportCancel)
            return false;
        *abandoned = true;
        cancelled();
        return false;
    });
    util::onceOn(&st.exportExtract, &QFutureWatcher<bool>::finished, this,
                 [this, poll, abandoned, key, source, page, target] {
                     // The poll is removed here and not at the cancel, so it lasts as long as the
                     // extraction; once abandoned is set it does nothing.
                     poll->deleteLater();
                     if (m_reads->renderState().exportExtract.result())
                         m_parts.board->setPagePdf(key, source, page, target);
                     if (!*abandoned)
                         step();
                 });
    // Set last, after the handler is connected, since a short job could otherwise end unnoticed.
    // The worker gets copies and touches no member of this object.
    st.exportExtract.setFuture(QtConcurrent::run(
        [editor, source, page, target] { return extractSinglePage(editor, source, page, target); }));
    return true;
}

// One note of the running export made and written; the next step follows.
void PageExportRun::exportPage()
{
    ExportController& run = *m_parts.run;
    const ExportState& s = run.state();
    const int n = s.pageCount();
    const bool pdf = s.pdf();
    // Read before takePage(). While extractPage holds the export back the page is not yet taken,
    // so the returning step meets the same note.
    const int i = s.m_nExportNext;
    if (pdf && extractPage(i))
        return;
    run.takePage();
    preparePage(i);
    if (!pdf && m_reads->renderState().shows.lastStopped()) {
        // Input stopped the page's render: once it has been taken (it may be
        // the cancel) the page is made again.
        run.retryPage(i);
        m_reads->draw().m_curr_image = s.m_exportSaved.shown;
        QTimer::singleShot(0, this, &PageExportRun::step);
        return;
    }
    // Both ways rely on the redraw being done when the emit returns: a PNG is saved from the zoom
    // image, a PDF from what was painted into the open page.
    if (!pdf)
        emit redrawWanted(true, false);
    else if (startPdfPage(i))
        drawPdfPage();
    // After a failure nothing is saved, but the next step still runs and the controller decides
    // how to end. The second argument counts from the start of the range: with start 3, note 5 has
    // position 2.
    if (s.m_bExportOk)
        savePage(i, i - s.m_nExportStart, n);
    // The window goes on showing the page it showed before the export.
    m_reads->draw().m_curr_image = s.m_exportSaved.shown;
    QTimer::singleShot(0, this, &PageExportRun::step);
}

void PageExportRun::cancelled()
{
    emit exportCancelled();
    qDebug() << "(NoteSavePrint) export canceled~";
    finished();
}

// Makes note i current at scale 1 with its page image built afresh.
void PageExportRun::preparePage(int i)
{
    DrawingEngine& e = m_reads->draw();
    BoardController& board = *m_parts.board;
    // Note i replaces the current note for the whole board, which is why start() keeps a copy of
    // the one before.
    board.setCurrent(i, board.state().m_note_datas[i]);
    const NoteInfo& note = board.state().m_curr_note;
    m_parts.view->setScale(1.0);
    // The scale is held by the view and by the engine; both are set to 1, and the scroll to 0, so
    // the page is drawn unzoomed from its top left corner.
    e.view.scale = 1.0;
    e.view.hScroll = e.view.vScroll = 0;
    PdfRenderState& st = m_reads->renderState();
    // Set only around showPage, for a PDF export, and cleared at once so later page images are
    // built in full.
    st.layoutOnly = m_parts.run->state().pdf();
    showPage(note);
    st.layoutOnly = false;
    e.noteKey = note.create_data;
}

// Opens the PDF page of note i by its kind; false (with the error set) when
// the exporter could not.
bool PageExportRun::startPdfPage(int i)
{
    const PdfExporterApi* tpx = PdfLibraryBinding::process().exporter();
    const BoardState& board = m_parts.board->state();
    const NoteInfo& note = board.m_curr_note;
    const QImage page = m_reads->draw().m_init_image;
    const QRect fitted = m_parts.view->state().m_page_rect;
    // The page alone in a file of its own (extractPage made it).
    const QString single = board.m_note_datas[i].page_pdf_path;
    const exportplan::PdfPage p =
        exportplan::pdfPage(note.type, PageComposer::isBoardName(note.path), note.path, single,
                            !single.isEmpty() && QFile::exists(single), fitted, page.size(), note.page_batch);
    const QRect& at = p.placed;
    // Stays -1 for a kind that neither branch handles, which then counts as a failure below.
    int ret = -1;
    if (p.kind == exportplan::PdfPage::Blank || p.kind == exportplan::PdfPage::Picture) {
        // Only a board page takes its colour and background file from the settings; other new
        // pages are opaque white.
        const QColor colour = p.board ? exportplan::boardColor(note.path, board.m_whiteboard_color)
                                      : QColor(255, 255, 255, 255);
        ret = tpx->TPX_NewPDF(page.width(), page.height(), *m_parts.dpiRatio,
                              p.board ? m_parts.settings->config().bgfile : QString(), colour);
    } else if (p.kind == exportplan::PdfPage::FromPdf) {
        ret = tpx->TPX_NewPDFFrom(p.file, at.width(), at.height(), page.width(), page.height(), at.x(), at.y());
    }
    // The picture goes in before drawPdfPage paints, so the strokes lie on top. It keeps its
    // proportions: 2000 by 1000 in a place of 800 by 800 becomes 800 by 400, starting at the
    // place's top left corner.
    if (ret == 0 && p.kind == exportplan::PdfPage::Picture) {
        const QImage img = QImage(p.file).scaled(at.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        tpx->TPX_PainterSetPage();
        tpx->TPX_DrawImage(at.x(), at.y(), img);
        tpx->TPX_PainterFinishPage();
    }
    qDebug() << "tpxErr =" << ret;
    if (ret == 0)
        return true;
    // A PDF page that cannot be copied out of its file (there, but damaged)
    // says so, by its number.
    if (note.type == 3 && single.isEmpty() && QFile::exists(board.m_note_datas[i].path))
        m_parts.run->fail(text(249).arg(i + 1));
    else
        m_parts.run->fail(QStringLiteral("Fail to new/load pdf for NoteIndex %1").arg(i));
    // savePage closes a page that was opened well, but it is skipped after a failure, so the
    // document is closed here.
    tpx->TPX_Close();
    return false;
}

void PageExportRun::drawPdfPage()
{
    const PdfExporterApi* tpx = PdfLibraryBinding::process().exporter();
    // The painter is open only between these two calls, so the redraw has to happen inside the
    // emit.
    tpx->TPX_PainterSetPage_Pre();
    emit redrawWanted(true, true);
    tpx->TPX_PainterFinishPage_Post();
}

// Writes the k-th of n pages (note i) and moves the progress on.
void PageExportRun::savePage(int i, int k, int n)
{
    const bool pdf = m_parts.run->state().pdf();
    const QImage& zoom = m_reads->draw().m_zoom_image;
    // The controller chooses the file name and passes it as written; the callback only writes and
    // says whether it worked. The library returns 0 for success, and the PDF is closed in either
    // case so the next page can be opened.
    m_parts.run->savePage(i, k, n, QDateTime::currentDateTime(), [pdf, &zoom](const QString& written) {
        if (!pdf)
            return zoom.save(written, "PNG");
        const PdfExporterApi* tpx = PdfLibraryBinding::process().exporter();
        const int saved = tpx->TPX_SavePDF(written);
        tpx->TPX_Close();
        return saved == 0;
    });
    emit progressValueWanted(exportplan::percentAfter(k, n));
}

// Clears the cancel flag as well as the files, so the next export does not begin cancelled.
void PageExportRun::dropCancelled()
{
    qDebug() << "call Slot_CancelExport()";
    m_parts.view->setExportCancel(false);
    m_parts.run->dropFiles();
    emit progressCloseWanted();
}

// Common end of a completed, cancelled or refused run. The order matters: the error is shown while
// the run still counts as busy, then the dialogs are reset, and last the saved note, zoom and
// preloading come back.
void PageExportRun::finished()
{
    qDebug() << "call NoteSaveFinished()";
    ExportController& run = *m_parts.run;
    const ExportState& s = run.state();
    if (!s.m_bExportOk && !s.m_bExportIdle) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("PDF Export Error"), s.m_sExportError,
                        QMessageBox::Ok, m_parts.window);
        // exec() runs an event loop of its own; the run is not idle yet, so start() turns away a
        // new export meanwhile.
        box.exec();
    }
    // s refers to the controller's live state, and the saved view is read from it further down, so
    // finish() must leave m_exportSaved alone.
    run.finish();
    const LazyPanel<Note_PageExportWidget>& panel = *m_parts.panel;
    if (fileDialogShown()) {
        (*m_parts.fileDialog)->InitFileOpen();
        emit fileDialogCloseWanted();
    } else if (panel) {
        if (panel.isShown())
            panel->BtnWidgetClose();
        // Reset even when the panel is hidden, so an old name or sharing flag does not reach the
        // next export.
        panel->ResetWidget();
    }

    BoardController& board = *m_parts.board;
    // Keeps the index inside the list: a saved index of 5 with 3 notes left becomes 2, and an
    // empty list gives 0.
    board.setCurrent(qBound(0, s.m_exportSaved.noteIdx, qMax(0, board.state().m_note_datas.size() - 1)),
                     s.m_exportSaved.note);
    m_parts.view->setScale(1.0);
    if (!board.state().m_note_datas.isEmpty()) {
        showPage(board.state().m_curr_note);
        m_reads->draw().noteKey = board.state().m_curr_note.create_data;
        emit redrawWanted(true, false);
    }
    // The view was just set to 1.0, so a zoom is asked for only when the saved scale differs; the
    // scroll positions go with it.
    if (s.m_exportSaved.scale != 1.0)
        emit zoomWanted(float(s.m_exportSaved.scale), true, s.m_exportSaved.vScroll, s.m_exportSaved.hScroll,
                        true);
    emit naviPlaced();
    emit repaintWanted();
    emit preloadStartWanted();
}

void PageExportRun::slideIn()
{
    // A showing panel slides out and is hidden by OptPageExportWidget_Hide.
    if (Note_PageExportWidget* panel = *m_parts.panel)
        emit menuSlideWanted(panel, QStringLiteral("PageExportWidget"), panel->width(), 2,
                             m_reads->menuWidth() - 1, 0, 0);
}

// Hiding also runs the panel's hideEvent, which scrolls it to the top and asks for its popups to
// close. A panel not yet created is left alone.
void PageExportRun::hidePanel()
{
    if (Note_PageExportWidget* panel = *m_parts.panel)
        panel->hide();
}

// With tablet set, the popup stays open.
void PageExportRun::closeFormatPopup(bool tablet)
{
    if (m_parts.formatPopup->isShown() && !tablet)
        (*m_parts.formatPopup)->hide();
}

// Does nothing if the popup has not been created or is already open, or while the page chooser
// shows, so the two never cover each other.
void PageExportRun::showFormatPopup(const QString& strTemp, const QRect& RectTemp, const QString& sType,
                                    const QString& sPDFFileName)
{
    qDebug() << "call Note_MainDialog::OptFormatSelectWidget()";
    const LazyPanel<Note_InputWidget>& popup = *m_parts.formatPopup;
    if (!popup || popup.isShown() || m_parts.pageChooser->isShown())
        return;
    // Raised before the popup, whose own raise() then puts it above the backdrop.
    if (Note_BgWidget2* backdrop = *m_parts.backdrop) {
        backdrop->show();
        backdrop->raise();
    }
    popup->OptSetTypeData(sType, sPDFFileName);
    popup->OptSetWidget(strTemp, nullptr, RectTemp, 2);
    popup->show();
    popup->raise();
}
