// The packing of a camera or sound recording with the pages it was made over
// into the recorded-contents archive. The save task calls it off the GUI
// thread; what it reads of the board is copied on the GUI thread first.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/SignalWait.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/TaskPdfPages.h"
#include "drawing/DrawingEngine.h"
#include "pages/PageComposer.h"
#include "pages/view/PdfBackgroundRender.h"
#include "recording/contents/ContentsArchive.h"

#include <QDebug>
#include <QFileInfo>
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
    const PageComposer::Result c = PageComposer::compose(
        PageComposer::noteInput(note, view, whiteBoard, QString(), note.page_option == 0 ? barDepth : 0),
        placing);
    return {c.image.size(), c.placement.topLeft(), c.placement.size()};
}

} // namespace

void Note_MainDialog::PackRecordedContents(QString mediaFile)
{
    qDebug() << "PackRecordedContents |" << mediaFile;
    contentsarchive::Job job;
    bool taken = false;
    RunOnGuiThread([this, &job, &taken, &mediaFile] {
        FillContentsJob(job, mediaFile);
        taken = true;
    });
    if (!taken) {
        qWarning() << "PackRecordedContents | the window is closing; kept :" << mediaFile;
        Recording().setSaveResult(
            false, QStringLiteral("the window closed before the contents were packed; kept %1").arg(mediaFile));
        return;
    }

    SetContentsPageSources(job);

    ContentsProgress progress;
    progress.status = [this](const QString& t, int v, int total) {
        emit Signal_ProgressWidgetStatus(t, v, total);
    };
    progress.text = [this](const QString& t) { emit Signal_ProgressWidgetStatus(t); };
    progress.value = [this](int v) { emit Signal_ProgressWidgetValue(v); };

    // A close ends the page pictures' renders.
    job.renderStop = std::make_shared<TaskPdfStop>();
    job.renderStop->api = job.libraries.renderer;
    const TaskPdfStop::Listed listed(job.renderStop);
    const contentsarchive::Result r = contentsarchive::pack(job, progress);
    TakeContentsPackResult(r);
}

// The pack's job from the window's state, on the GUI thread.
void Note_MainDialog::FillContentsJob(contentsarchive::Job& job, const QString& mediaFile)
{
    PdfLibraryBinding& pdf = PdfLibraryBinding::process();
    if (!pdf.editor())
        pdf.LoadModulePdfEditor(this);
    const DrawingEngine& e = Draw();
    job.workFolder = m_settings.paths().m_temp_folder;
    job.baseName = Rec().m_rec_file;
    job.sound = Rec().m_nRecType == 1;
    job.mediaFile = mediaFile;
    job.saveAsPath = Rec().m_qdc_SaveAs_PathName;
    job.recordingsFolder = Config().Path;
    job.stamp = GetDateTimeString();
    job.notes = Board().state().m_note_datas;
    job.visits.noteIndex = PageLog().state().m_rec_page_order;
    job.visits.times = PageLog().state().m_rec_note_times;
    job.visits.names = PageLog().state().m_rec_note_names;
    job.visits.keys = PageLog().state().m_rec_note_keys;
    for (int p = 0; p < ContentsEvents::kPens; ++p) {
        job.events.EMList[p] = e.store.EMList[p];
        job.events.EDList[p] = e.store.EDList[p];
        job.events.FPList_New[p] = e.store.FPList_New[p];
        job.events.EPList[p] = e.undo.EPList[p];
        job.events.MEList[p] = e.undo.MPList[p];
    }
    job.strDatas = e.stringData;
    job.viewWidth = m_view_width;
    job.viewHeight = m_view_height;
    const bool box = m_store.state().m_pagebox.RWidth > 0 && m_store.state().m_pagebox.RHeight > 0;
    job.pageWidth = box ? m_store.state().m_pagebox.RWidth : m_view_width;
    job.pageHeight = box ? m_store.state().m_pagebox.RHeight : m_view_height;
    job.dpiRatio = dpiRatio;
    job.bgFile = Config().bgfile;
    job.whiteBoard = Board().state().m_whiteboard_color;
    job.boardColor = Config().color;
    job.texts = {text(LangGroup::Messages, 179), text(LangGroup::Messages, 178),
                 text(LangGroup::Messages, 180), text(LangGroup::Messages, 181)};
    job.libraries = {pdf.exporter(), pdf.editor(), pdf.renderer()};
    // The prompt's name serves one recording.
    Recording().clearSaveAs();
}

// Where the pack finds each page's fit and single-page PDF, and how the shown
// page's picture is stored first.
void Note_MainDialog::SetContentsPageSources(contentsarchive::Job& job)
{
    const QSize view(job.viewWidth, job.viewHeight);
    const QColor whiteBoard = job.whiteBoard;
    const PdfRendererApi* renderer = job.libraries.renderer;
    const int barDepth = FittedPageBarDepth();
    job.pageSource.fit = [view, barDepth, whiteBoard, renderer](const NoteInfo& note) {
        return fitOf(note, view, barDepth, whiteBoard, renderer);
    };
    // The note is read on the GUI thread, its page made on the pack's: the
    // window paints and answers while a long document is parsed.
    const PdfEditorApi* editor = job.libraries.editor;
    job.pageSource.singlePagePdf = [this, editor](int noteIndex) {
        NoteInfo note;
        RunOnGuiThread([this, noteIndex, &note] { note = Board().state().m_note_datas.value(noteIndex); });
        if (!note.page_pdf_path.isEmpty())
            return note.page_pdf_path;
        const QString target = PdfBackgroundRender::preloadTarget(note);
        if (target.isEmpty() || !extractSinglePage(editor, note.path, note.page, target))
            return QString();
        RunOnGuiThread([this, note, target] {
            m_board.setPagePdf(note.create_data, note.path, note.page, target);
        });
        return target;
    };
    job.storeCurrentPage = [this] { RunOnGuiThread([this] { SaveCurrentPageImage(false); }); };
}

// The pack's outcome for the save, with its problems told once the save ends.
void Note_MainDialog::TakeContentsPackResult(const contentsarchive::Result& r)
{
    Recording().setPdfResult(r.pdfOk, r.pdfError);
    if (r.packed) {
        Recording().setContentsOutput(r.fullPath, r.folder, r.fileName);
    } else {
        // Nothing to offer in the finished dialog.
        Recording().setContentsOutput(QString(), QString(), QString());
    }
    qDebug() << "PackRecordedContents | packed :" << r.packed << r.fullPath << "| pdf :" << r.pdfOk
             << r.pdfError;

    // The save reads the outcome from these; a failed pack is told by it.
    if (!r.packed) {
        Recording().setSaveResult(false, r.error);
        return;
    }
    QStringList problems;
    if (!r.error.isEmpty())
        problems << r.error;
    if (!r.pdfOk)
        problems << QStringLiteral("The pages could not be written as PDF: %1").arg(r.pdfError);
    Recording().setSaveResult(true, problems.join(QLatin1Char('\n')));
    if (problems.isEmpty())
        return;
    const QString message = Rec().m_strRecSaveError;
    // Told once the save has ended and the window is the user's again.
    RunOnGuiThread([this, message] {
        if (!m_tasks.m_ThreadSave.isRunning())
            return;
        util::onceOn(&m_tasks.m_ThreadSave, &QFutureWatcher<void>::finished, this, [this, message] {
            QMessageBox::warning(this, QStringLiteral("Recording"), message, QMessageBox::Ok);
        });
    });
}
