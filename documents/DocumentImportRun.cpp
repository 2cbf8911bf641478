#include "documents/DocumentImportRun.h"

#include "core/util/iUtil.h"
#include "documents/ImportController.h"
#include "documents/ImportPlan.h"
#include "documents/Note_PDFLoadWidget.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/PdfPageTasks.h"
#include "documents/PdfRepair.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "documents/office/ConversionController.h"
#include "documents/office/DocConverter.h"
#include "mainwindow/FormController.h"
#include "pages/BoardController.h"
#include "pages/notes/NotePages.h"
#include "pages/view/ViewController.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"
#include "settings/SettingsController.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QtConcurrent>

DocumentImportRun::DocumentImportRun(const Parts& parts, std::unique_ptr<Reads> reads)
    : m_parts(parts), m_reads(std::move(reads))
{
}

QString DocumentImportRun::text(int key) const
{
    return m_reads->text(QStringLiteral("Messages"), key);
}

void DocumentImportRun::tellPageAdded(bool fileDialog)
{
    if (fileDialog)
        emit fileDialogPageAdded();
    else
        emit panelPageAdded();
}

bool DocumentImportRun::fileDialogShown() const
{
    return m_parts.fileDialog->isShown();
}

PdfPageTasks& DocumentImportRun::tasks()
{
    if (!m_tasks)
        m_tasks = std::make_shared<PdfPageTasks>();
    return *m_tasks;
}

void DocumentImportRun::closeOpenPdf()
{
    ViewController& view = *m_parts.view;
    if (const PdfRendererApi* api = PdfLibraryBinding::process().renderer()) {
        if (view.state().m_nPdfPage > 0)
            api->TPR_ClosePage(view.state().m_nPdfPage);
        if (view.state().m_nPdfDocument > 0)
            api->TPR_CloseDocument(view.state().m_nPdfDocument);
    }
    view.setPdf(0, 0, 0, -1);
    m_parts.import->setOpenPdf(QString());
}

// Makes `path` the open PDF in place of the one before: the renderer's load
// code, 0 when it opened.
int DocumentImportRun::reopenPdf(const PdfRendererApi& api, const QString& path)
{
    closeOpenPdf();
    int doc = 0;
    const int code = api.TPR_LoadDocument(path, QString(), &doc);
    if (code != 0 || doc <= 0)
        return code != 0 ? code : 1;
    m_parts.import->setOpenPdf(path);
    m_parts.view->setPdfDocument(doc, api.TPR_GetPageCount(doc));
    return 0;
}

// An import starts after the notes there are, from the PDF at `path`: the
// load code, 0 when it opened.
int DocumentImportRun::openPdf(const QString& path)
{
    m_parts.import->begin(m_parts.board->state().m_note_datas.size());
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    const int code = api ? reopenPdf(*api, path) : 1;
    qDebug() << "PDF load code" << code << "pages" << m_parts.view->state().m_nPdfPageCount;
    return code;
}

// A PDF that gives no page to import says why (no pages, damaged, not a PDF,
// protected by a password); nothing is added. False when it has pages.
bool DocumentImportRun::tellNotOpened(const QString& path, int code)
{
    const QVector<int> keys =
        importplan::pdfRefusalKeys(code, code == 0 ? m_parts.view->state().m_nPdfPageCount : 0);
    if (keys.isEmpty())
        return false;
    qWarning() << "PDF gives no pages, nothing imported:" << path << "load code" << code;
    QString message = QDir::toNativeSeparators(path);
    for (int key : keys)
        message += QStringLiteral("\n\n") + text(key);
    // A password is no fault of the file; the other refusals say the file is
    // left as it was.
    if (code != 4)
        message += QStringLiteral("\n\n") + text(280);
    QMessageBox::warning(m_parts.window, QStringLiteral("PDF"), message);
    return true;
}

void DocumentImportRun::openChosen()
{
    qDebug() << "call Note_MainDialog::OpenDocuments()";
    emit preloadStopWanted();
    ImportController& import = *m_parts.import;
    const DocConverter* converter = m_parts.conversion->converter();
    const QString filter =
        QStringLiteral("Document file (*.pdf %1)").arg(converter ? converter->m_file_filter : QString());
    import.setLastDocPath(
        QFileDialog::getOpenFileName(m_parts.window, m_reads->text(QStringLiteral("Hint"), 904),
                                     iUtil::FileDialogStart(import.state().m_strLastDocPath), filter));
    const QString path = import.state().m_strLastDocPath;
    const QString ext = path.isEmpty() ? QString() : importplan::extensionOf(path);
    qDebug() << "file ext : " << ext;
    const QString work = m_parts.settings->paths().m_temp_folder;
    switch (importplan::kindOf(ext)) {
    case importplan::DocKind::Image:
        // A picture that does not read would be an empty page.
        if (QImageReader(path).size().isEmpty()) {
            qWarning() << "picture does not read, nothing imported:" << path;
            QMessageBox::warning(m_parts.window, m_reads->text(QStringLiteral("Hint"), 904),
                                 QDir::toNativeSeparators(path) + QStringLiteral("\n\n") + text(102) +
                                     QStringLiteral("\n\n") + text(280));
            return;
        }
        emit pictureOpenWanted(QFileInfo(path).fileName(), path);
        return;
    case importplan::DocKind::Pdf: {
        qDebug() << "call Note_MainDialog::OpenDocuments() | PDF";
        if (tellNotOpened(path, openPdf(path)))
            return;
        const int pages = m_parts.view->state().m_nPdfPageCount;
        if (fileDialogShown())
            (*m_parts.fileDialog)->setFilePath(path, work, pages);
        else if (Note_PDFLoadWidget* panel = *m_parts.panel)
            panel->setFilePath(path, work, pages);
        return;
    }
    case importplan::DocKind::Office:
        startConversion(path, ext);
        return;
    case importplan::DocKind::None:
        return;
    }
}

void DocumentImportRun::startConversion(const QString& path, const QString& ext)
{
    if (m_parts.conversionProgress->isRunning() ||
        !m_parts.conversion->start(path, ext, m_parts.settings->paths().m_temp_folder))
        return;
    const bool dialog = fileDialogShown();
    emit progressWanted(text(114), dialog ? (*m_parts.fileDialog)->geometry() : m_parts.window->geometry(),
                        dialog ? 3 : 2);
    emit progressValueWanted(0);
    m_parts.conversionProgress->setFuture(QtConcurrent::run([this] { followConversion(); }));
}

void DocumentImportRun::followConversion()
{
    m_parts.conversion->followProgress([this](const QString& status, int step, int total) {
        if (total == 0)
            emit conversionStatus(status, step);
        else
            emit conversionSteps(status, step, total);
    });
}

void DocumentImportRun::conversionEnded()
{
    qDebug() << "ThreadConvertPDFProgressFinished ~~~";
    ConversionController& conversion = *m_parts.conversion;
    const QString kind = conversion.state().m_sConvertType;
    const QString pdf = conversion.takeResult();
    emit progressCloseWanted();
    // A window that closes once the conversion is done opens nothing more,
    // and has nothing to tell.
    if (m_parts.form->state().m_bCloseWaitsForTasks)
        return;
    // A PDF the renderer cannot read is no better than none.
    if (pdf == QLatin1String("error") || openPdf(pdf) != 0 || m_parts.view->state().m_nPdfPageCount < 1) {
        const ConversionController::Failure f = ConversionController::failure(kind);
        QMessageBox::warning(m_parts.window, f.title, text(f.key), QMessageBox::Yes);
        return;
    }
    const int pages = m_parts.view->state().m_nPdfPageCount;
    const QString work = m_parts.settings->paths().m_temp_folder;
    if (fileDialogShown())
        (*m_parts.fileDialog)->setFilePath(pdf, work, pages);
    else if (Note_PDFLoadWidget* panel = *m_parts.panel)
        panel->setFilePath(pdf, work, pages);
}

void DocumentImportRun::loadExternal(const QString& pdf_file)
{
    qDebug() << "call DirectLoadExternalPDF() | pdf_file : " << pdf_file;
    delete m_parts.directPanel->data();
    Note_PDFLoadWidget* panel = m_reads->makeDirectPanel();
    *m_parts.directPanel = panel;
    panel->SetPageFit(1);
    if (tellNotOpened(pdf_file, openPdf(pdf_file)))
        return;
    panel->setFilePath(pdf_file, m_parts.settings->paths().m_temp_folder, m_parts.view->state().m_nPdfPageCount);
    panel->BtnWidgetRendering();
}

void DocumentImportRun::dropTick()
{
    const FormState& form = m_parts.form->state();
    if (!form.m_bDropPdf || form.m_strDropPdfPath.isEmpty() || !form.m_bInitDone)
        return;
    if (!m_parts.import->dropTick(m_reads->viewSized()))
        return;
    qDebug() << "call DropPdfTimer => DirectLoadExternalPDF()";
    m_parts.form->takeDroppedPdf();
    loadExternal(form.m_strDropPdfPath);
}

void DocumentImportRun::makePreview(int page, QSize box, int page_option, int page_batch)
{
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    const QString open = m_parts.import->state().m_strOpenPdfPath;
    if (!api || m_parts.view->state().m_nPdfDocument == 0 || open.isEmpty())
        return;
    // The page renders off the GUI thread; a newer preview stops this one.
    const auto plan = [box, page_option, page_batch](QSizeF ps) {
        const importplan::Placement pl = importplan::previewPlacement(ps, box, page_option, page_batch);
        return PdfPageTasks::Plan{pl.scale, pl.size};
    };
    QPointer<DocumentImportRun> self(this);
    tasks().renderPreview(api, open, page, plan, [self, box, page_option, page_batch](const PdfTaskPage& r) {
        if (!self || !r.loaded)
            return;
        const importplan::Placement pl = importplan::previewPlacement(r.pageSize, box, page_option, page_batch);
        QImage canvas(box, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        if (!r.image.isNull()) {
            QPainter p(&canvas);
            p.drawImage(pl.pos, r.image);
        }
        if (self->fileDialogShown())
            (*self->m_parts.fileDialog)->setPreviewImage(canvas);
        else if (Note_PDFLoadWidget* panel = *self->m_parts.panel)
            panel->SetPreviewImage(canvas);
    });
}

void DocumentImportRun::addPage(const QString& strFilePath, int page, bool bLast, int bPage, bool bInvert,
                                int page_batch)
{
    if (m_parts.view->state().m_scale != 1.0)
        emit zoomFitWanted();
    NoteInfo note = newNote(strFilePath, page, bPage, bInvert, page_batch);
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    qDebug() << QStringLiteral(
                    "AddDocuments : libR.isLoaded() = %1, temp_note.path.isNull() = %2, m_hDoc = %3")
                    .arg(api != nullptr)
                    .arg(note.path.isNull())
                    .arg(m_parts.view->state().m_nPdfDocument);
    if (!api) {
        // Without a note the worker would wait for ever; it is told to go on.
        tellPageAdded(fileDialogShown());
        return;
    }

    // The page-list picture, at the list's thumbnail size (the view's before
    // the list exists).
    const QSize listThumb = m_reads->listThumbSize();
    const bool thumb = listThumb.width() > 0 && listThumb.height() > 0;
    const QSize box = thumb ? listThumb : m_reads->viewSize();
    const int option = note.page_option;
    // The page renders off the GUI thread, so the window answers and shows
    // the progress meanwhile; the worker waits for the note.
    const auto plan = [box, option](QSizeF ps) {
        const importplan::ListRender r = importplan::listRender(ps, box, option);
        return PdfPageTasks::Plan{r.scale, r.size};
    };
    QPointer<DocumentImportRun> self(this);
    tasks().renderImportPage(api, strFilePath, page, bLast, plan,
                             [self, note, box, bLast, page_batch](const PdfTaskPage& r) {
                                 if (self)
                                     self->addRendered(note, box, bLast, page_batch, r);
                             });
}

void DocumentImportRun::addRendered(NoteInfo note, QSize box, bool last, int pageBatch,
                                    const PdfTaskPage& rendered)
{
    // A page that cannot be shown is not added; the import stops there.
    if (rendered.loadCode != 0 || !rendered.loaded) {
        qWarning() << "AddDocuments | page" << note.page << "of" << note.path << "cannot be opened";
        // A file that does not open is told as such; an open one names the page.
        fail(last, rendered.loadCode == 0 ? note.page : -1);
        return;
    }
    note.width = int(rendered.pageSize.width());
    note.height = int(rendered.pageSize.height());
    const QImage listImage =
        importplan::listPicture(rendered.image, box, note.page_option, pageBatch, note.isInvert != 0);
    // The picture is written while the next page renders; the import's end
    // waits for it and marks the note saved.
    if (!listImage.isNull()) {
        const QString path = note.curr_image_path;
        m_parts.import->addImageWrite(note.create_data,
                                      QtConcurrent::run([listImage, path] { return listImage.save(path); }));
    }

    BoardController& board = *m_parts.board;
    qDebug() << "--------note idx  : " << board.state().m_note_datas.size();
    board.appendNote(note);
    board.countNotes();
    tellPageAdded(fileDialogShown());
    if (last)
        finish();
    board.markChanged();
}

// The note of one imported PDF page, under a key no other note has.
NoteInfo DocumentImportRun::newNote(const QString& path, int page, int pageOption, bool invert, int pageBatch)
{
    // Notes are found by their key: pages come faster than the clock's
    // milliseconds, so a page takes the next free one.
    const NoteInfo note = importplan::documentNote(
        path, page, pageOption, invert, pageBatch,
        notepages::freeKey(m_parts.board->state().m_note_datas, m_reads->clockKey()),
        m_parts.settings->paths().m_temp_folder);
    qDebug() << "AddDocuments :" << note.name << note.create_data << note.type << note.path << note.page
             << note.page_option << note.curr_image_path;
    return note;
}

void DocumentImportRun::finishImageWrites()
{
    for (const QString& key : m_parts.import->finishImageWrites())
        m_parts.board->markImageSaved(key);
}

void DocumentImportRun::finish()
{
    // The import's file is closed; a render still running for it ends.
    tasks().endImport();
    finishImageWrites();
    emit pageSaveWanted(true);
    BoardController& board = *m_parts.board;
    board.setCurrentIndex(m_parts.import->firstNote(board.state().m_note_datas.size()));
    emit pageShowWanted();
    const LazyPanel<Note_PDFLoadWidget>& panel = *m_parts.panel;
    if (fileDialogShown()) {
        (*m_parts.fileDialog)->InitFileOpen();
        emit fileDialogCloseWanted();
    } else if (panel) {
        panel->ResetPanel();
        if (panel.isShown())
            panel->BtnWidgetClose();
    }
    emit panelsCleared(QString(), 0, 0);
    if (!m_reads->recording())
        emit preloadStartWanted();
}

void DocumentImportRun::slideIn()
{
    // A showing panel slides out and is hidden by OptPDFLoadWidget_Hide.
    if (Note_PDFLoadWidget* panel = *m_parts.panel)
        emit menuSlideWanted(panel, QStringLiteral("PDFLoadWidget"), panel->width(), 2,
                             m_reads->menuWidth() - 1, 0, 0);
}

void DocumentImportRun::hidePanel()
{
    if (Note_PDFLoadWidget* panel = *m_parts.panel)
        panel->hide();
}

void DocumentImportRun::closePopups(bool tablet)
{
    if (Note_BgWidget2* backdrop = *m_parts.backdrop)
        backdrop->hide();
    Note_PageSelectWidget* chooser = *m_parts.pageChooser;
    if (!chooser)
        return;
    if (tablet)
        chooser->GetSelectLabel()->setFocus(Qt::OtherFocusReason);
    chooser->hide();
}

void DocumentImportRun::fail(bool lastPage, int page)
{
    tasks().endImport();
    // The worker stops before its next page and ends the import itself; on the
    // last page there is no next one, so the end comes from here.
    const bool dialog = fileDialogShown();
    if (dialog)
        (*m_parts.fileDialog)->CancelLoad();
    if (Note_PDFLoadWidget* panel = *m_parts.panel)
        panel->CancelLoad();
    if (const QPointer<Note_PDFLoadWidget> direct = *m_parts.directPanel)
        direct->CancelLoad();
    tellPageAdded(dialog);
    emit progressCloseWanted();
    // The page is counted from 1 among the chosen pages, as the import shows them.
    const QString message = page >= 0 ? text(244).arg(page + 1) : text(116);
    QMessageBox::warning(m_parts.window, QStringLiteral("PDF"), message, QMessageBox::Ok);
    if (lastPage)
        finish();
}

// PDF pages the renderer shows but the editor cannot copy out of their damaged
// file, so they cannot be exported or recorded: the user is told which, once
// per file, and offered the renderer's repaired copy in the file's place.
void DocumentImportRun::tellUnprepared(const QVector<QPair<QString, int>>& failed)
{
    if (!m_repair)
        m_repair = std::make_shared<PdfRepair>();
    PdfRepair& repair = *m_repair;
    for (const auto& f : failed)
        repair.addFailure(f.first, f.second);
    const PdfRendererApi* renderer = PdfLibraryBinding::process().renderer();
    const PdfEditorApi* editor = PdfLibraryBinding::process().editor();
    for (const PdfRepair::Pages& p : repair.takeUntold()) {
        qWarning() << "PDF pages cannot be copied out:" << p.file << p.pages;
        const QString message = text(245).arg(QFileInfo(p.file).fileName(), PdfRepair::pageList(p.pages));
        // Only the program's own copy in the work folder is ever replaced.
        if (!repair.canOffer(renderer, editor, p.file, m_parts.settings->paths().m_temp_folder)) {
            QMessageBox::warning(m_parts.window, QStringLiteral("PDF"), message);
            continue;
        }
        if (QMessageBox::question(m_parts.window, QStringLiteral("PDF"),
                                  message + QStringLiteral("\n\n") + text(246)) != QMessageBox::Yes)
            continue;
        QPointer<DocumentImportRun> self(this);
        repair.startRepair(renderer, editor, p, [self](const QString&, bool repaired) {
            if (!self)
                return;
            if (!repaired) {
                QMessageBox::warning(self->m_parts.window, QStringLiteral("PDF"), self->text(247));
                return;
            }
            // The pages get their one-page PDFs from the repaired file.
            emit self->preloadStartWanted();
            QMessageBox::information(self->m_parts.window, QStringLiteral("PDF"), self->text(248));
        });
    }
}
