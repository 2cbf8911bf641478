/*
 * Runs the packing of a finished recording between the window and contentsarchive::pack(). pack()
 * has fillJob() gather the window's state in one step on the GUI thread, adds the page callbacks
 * with setPageSources(), runs the archive step while passing its progress on as signals, and gives
 * the outcome to takeResult(), which stores it for the save. Later access to live window state
 * goes back through onGuiThread(), so the long work can stay off the GUI thread.
 */
#include "recording/contents/ContentsPackRun.h"

#include "core/language/LanguageTexts.h"
#include "core/util/SignalWait.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/TaskPdfPages.h"
#include "drawing/DrawingEngine.h"
#include "pages/BoardController.h"
#include "pages/PageComposer.h"
#include "pages/notes/PageLogController.h"
#include "pages/view/PdfBackgroundRender.h"
#include "recording/contents/ContentsArchive.h"
#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"
#include "storage/ProjectStore.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QMessageBox>

namespace
{

// Where the page view puts a note's page at zoom 1.0, worked out on the
// calling thread with its own PDF handles.
contentspages::PageFit fitOf(const NoteInfo& note, QSize view, int barDepth, const QColor& whiteBoard,
                             const PdfRendererApi* renderer)
{
    TaskPdf pdf;
    pdf.api = renderer;
    // The place alone: the page is not drawn for it.
    PageComposer::PdfSource placing = pdf.source();
    if (placing.render)
        placing.render = [](double, QImage&) { return true; };
    // The bar's depth counts only for notes with page option 0; others are placed as if there were
    // no bar.
    const PageComposer::Result c = PageComposer::compose(
        PageComposer::noteInput(note, view, whiteBoard, QString(), note.page_option == 0 ? barDepth : 0),
        placing);
    // The order is fixed by PageFit: size of the composed page, then corner and size of the note's
    // place on it.
    return {c.image.size(), c.placement.topLeft(), c.placement.size()};
}

} // namespace

ContentsPackRun::ContentsPackRun(QObject* parent) : QObject(parent) {}

ContentsPackRun::~ContentsPackRun() = default;

// Must be called before pack(), which goes straight through the pointers in `parts`. Ownership of
// `reads` passes to this object.
void ContentsPackRun::setParts(const Parts& parts, std::unique_ptr<Reads> reads)
{
    m_parts = parts;
    m_reads = std::move(reads);
}

void ContentsPackRun::pack(const QString& mediaFile)
{
    qDebug() << "PackRecordedContents |" << mediaFile;
    contentsarchive::Job job;
    // Set as the last act of the GUI step, so it stays false when the step was not run and the job
    // is still empty.
    bool taken = false;
    onGuiThread([this, &job, &taken, &mediaFile] {
        fillJob(job, mediaFile);
        taken = true;
    });
    if (!taken) {
        qWarning() << "PackRecordedContents | the window is closing; kept :" << mediaFile;
        // The save must hear of a failure here too, and the text names the media file, which is
        // left where it is.
        m_parts.recording->setSaveResult(
            false,
            QStringLiteral("the window closed before the contents were packed; kept %1").arg(mediaFile));
        return;
    }

    // Only after fillJob(): the callbacks copy the view size, board colour and library tables out
    // of the job.
    setPageSources(job);

    // A close ends the page pictures' renders.
    job.renderStop = std::make_shared<TaskPdfStop>();
    job.renderStop->api = job.libraries.renderer;
    // Lives to the end of this function, so it spans the whole packing.
    const TaskPdfStop::Listed listed(job.renderStop);
    ContentsProgress progress;
    progress.status = [this](const QString& t, int v, int total) { emit progressStatus(t, v, total); };
    progress.text = [this](const QString& t) { emit progressText(t); };
    progress.value = [this](int v) { emit progressValue(v); };
    const contentsarchive::Result r = contentsarchive::pack(job, progress);
    takeResult(r);
}

// The pack's job from the window's state, on the GUI thread.
void ContentsPackRun::fillJob(contentsarchive::Job& job, const QString& mediaFile)
{
    PdfLibraryBinding& pdf = PdfLibraryBinding::process();
    // The editor is loaded on first need, and before job.libraries is filled below, which would
    // otherwise get none.
    if (!pdf.editor())
        pdf.LoadModulePdfEditor(m_parts.window);
    const DrawingEngine& e = m_reads->draw();
    const RecordingState& rec = m_parts.recording->state();
    const ConfigInfo& config = m_parts.settings->config();
    const PageLogState& visits = m_parts.pageLog->state();
    const BoardState& board = m_parts.board->state();
    const int viewWidth = *m_parts.viewWidth;
    const int viewHeight = *m_parts.viewHeight;
    job.workFolder = m_parts.settings->paths().m_temp_folder;
    job.baseName = rec.m_rec_file;
    job.sound = rec.m_nRecType == 1;
    job.mediaFile = mediaFile;
    job.saveAsPath = rec.m_qdc_SaveAs_PathName;
    job.recordingsFolder = config.Path;
    job.stamp = m_reads->stamp();
    job.notes = board.m_note_datas;
    job.visits.noteIndex = visits.m_rec_page_order;
    job.visits.times = visits.m_rec_note_times;
    job.visits.names = visits.m_rec_note_names;
    job.visits.keys = visits.m_rec_note_keys;
    // Three lists come from the engine's store and two from its undo data. The names differ in one
    // place: the undo's MPList fills the job's MEList.
    for (int p = 0; p < ContentsEvents::kPens; ++p) {
        job.events.EMList[p] = e.store.EMList[p];
        job.events.EDList[p] = e.store.EDList[p];
        job.events.FPList_New[p] = e.store.FPList_New[p];
        job.events.EPList[p] = e.undo.EPList[p];
        job.events.MEList[p] = e.undo.MPList[p];
    }
    job.strDatas = e.stringData;
    job.viewWidth = viewWidth;
    job.viewHeight = viewHeight;
    const auto& box = m_parts.store->state().m_pagebox;
    // The page box counts only when both sides are above 0. With 800 by 0 both sizes come from the
    // view, so no width is paired with a height from elsewhere.
    const bool boxed = box.RWidth > 0 && box.RHeight > 0;
    job.pageWidth = boxed ? box.RWidth : viewWidth;
    job.pageHeight = boxed ? box.RHeight : viewHeight;
    job.dpiRatio = *m_parts.dpiRatio;
    job.bgFile = config.bgfile;
    job.whiteBoard = board.m_whiteboard_color;
    job.boardColor = config.color;
    const LanguageTexts& texts = *m_parts.texts;
    // Filled by position, not by number: message 179 stands before 178.
    job.texts = {texts.text(LangGroup::Messages, 179), texts.text(LangGroup::Messages, 178),
                 texts.text(LangGroup::Messages, 180), texts.text(LangGroup::Messages, 181)};
    // Also by position: exporter, editor, renderer.
    job.libraries = {pdf.exporter(), pdf.editor(), pdf.renderer()};
    // The prompt's name serves one recording.
    m_parts.recording->clearSaveAs();
}

// Where the pack finds each page's fit and single-page PDF, and how the shown
// page's picture is stored first.
void ContentsPackRun::setPageSources(contentsarchive::Job& job)
{
    const QSize view(job.viewWidth, job.viewHeight);
    const QColor whiteBoard = job.whiteBoard;
    const PdfRendererApi* renderer = job.libraries.renderer;
    const int barDepth = m_reads->fittedBarDepth();
    // Captures copies only, so it can run on the pack's thread without touching the window's
    // state.
    job.pageSource.fit = [view, barDepth, whiteBoard, renderer](const NoteInfo& note) {
        return fitOf(note, view, barDepth, whiteBoard, renderer);
    };
    // The note is read on the GUI thread, its page made on the pack's: the
    // window paints and answers while a long document is parsed.
    const PdfEditorApi* editor = job.libraries.editor;
    BoardController* board = m_parts.board;
    const auto onGui = [this](const std::function<void()>& step) { onGuiThread(step); };
    job.pageSource.singlePagePdf = [board, onGui, editor](int noteIndex) {
        NoteInfo note;
        // value() gives a default note for an index outside the list, and the note also stays
        // default when the step is not run.
        onGui([board, noteIndex, &note] { note = board->state().m_note_datas.value(noteIndex); });
        // A page that already has its single-page PDF is not extracted again.
        if (!note.page_pdf_path.isEmpty())
            return note.page_pdf_path;
        const QString target = PdfBackgroundRender::preloadTarget(note);
        // An empty answer means there is no single-page PDF for this note.
        if (target.isEmpty() || !extractSinglePage(editor, note.path, note.page, target))
            return QString();
        // The result is handed over by stamp, path and page rather than by index, since the note
        // list may have changed while the page was being made.
        onGui([board, note, target] { board->setPagePdf(note.create_data, note.path, note.page, target); });
        return target;
    };
    // The picture is stored by whoever is connected to the signal, which is why it is emitted on
    // the GUI thread.
    job.storeCurrentPage = [this] { onGuiThread([this] { emit pageImageSaves(false); }); };
}

// The pack's outcome for the save, with its problems told once the save ends.
void ContentsPackRun::takeResult(const contentsarchive::Result& r)
{
    RecordingController& recording = *m_parts.recording;
    // Stored before the packed test, so the PDF's outcome is known for a failed pack as well.
    recording.setPdfResult(r.pdfOk, r.pdfError);
    if (r.packed) {
        recording.setContentsOutput(r.fullPath, r.folder, r.fileName);
    } else {
        // Nothing to offer in the finished dialog.
        recording.setContentsOutput(QString(), QString(), QString());
    }
    qDebug() << "PackRecordedContents | packed :" << r.packed << r.fullPath << "| pdf :" << r.pdfOk
             << r.pdfError;

    // The save reads the outcome from these; a failed pack is told by it.
    if (!r.packed) {
        // Ends here: the warning box below is only for a pack that succeeded with problems.
        recording.setSaveResult(false, r.error);
        return;
    }
    QStringList problems;
    if (!r.error.isEmpty())
        problems << r.error;
    if (!r.pdfOk)
        problems << QStringLiteral("The pages could not be written as PDF: %1").arg(r.pdfError);
    // Success with a text: the archive exists, and the text holds what went wrong beside it, one
    // problem per line.
    recording.setSaveResult(true, problems.join(QLatin1Char('\n')));
    if (problems.isEmpty())
        return;
    // Read back after setSaveResult(), so the box shows the text the recording state holds.
    const QString message = recording.state().m_strRecSaveError;
    // Told once the save has ended and the window is the user's again.
    QFutureWatcher<void>* saveTask = m_parts.saveTask;
    QWidget* window = m_parts.window;
    // Takes copies of the pointers and the text, so the step doesn't depend on this object when it
    // runs.
    onGuiThread([saveTask, window, message] {
        // The box hangs on the task's finished signal, so it is set up only while the task still
        // runs; otherwise the step leaves without one.
        if (!saveTask->isRunning())
            return;
        util::onceOn(saveTask, &QFutureWatcher<void>::finished, window, [window, message] {
            QMessageBox::warning(window, QStringLiteral("Recording"), message, QMessageBox::Ok);
        });
    });
}
