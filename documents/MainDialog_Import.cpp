// Documents brought into the project as pages: the open command, PDFs handed
// over from outside, the import panel's preview and the notes it adds.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/iUtil.h"
#include "mainwindow/wiring/LateWire.h"

#include "documents/ImportPlan.h"
#include "documents/Note_PDFLoadWidget.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/PdfPageTasks.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "documents/office/DocConverter.h"
#include "drawing/DrawingEngine.h"
#include "panels/backdrops/Backdrops.h"
#include "pages/notes/NotePages.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

void Note_MainDialog::CloseOpenPdf()
{
    if (const PdfRendererApi* api = PdfLibraryBinding::process().renderer()) {
        if (View().state().m_nPdfPage > 0)
            api->TPR_ClosePage(View().state().m_nPdfPage);
        if (View().state().m_nPdfDocument > 0)
            api->TPR_CloseDocument(View().state().m_nPdfDocument);
    }
    View().setPdf(0, 0, 0, -1);
    m_import.setOpenPdf(QString());
}

PdfPageTasks& Note_MainDialog::PdfTasks()
{
    if (!m_pdfTasks)
        m_pdfTasks = std::make_shared<PdfPageTasks>();
    return *m_pdfTasks;
}

// Makes `path` the open PDF in place of the one before: the renderer's load
// code, 0 when it opened.
static int reopenPdf(Note_MainDialog& w, const PdfRendererApi& api, const QString& path)
{
    w.CloseOpenPdf();
    int doc = 0;
    const int code = api.TPR_LoadDocument(path, QString(), &doc);
    if (code != 0 || doc <= 0)
        return code != 0 ? code : 1;
    w.Import().setOpenPdf(path);
    w.View().setPdfDocument(doc, api.TPR_GetPageCount(doc));
    return 0;
}

// An import starts after the notes there are, from the PDF at `path`: the
// load code, 0 when it opened.
int Note_MainDialog::OpenImportPdf(const QString& path)
{
    m_import.begin(Board().state().m_note_datas.size());
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    const int code = api ? reopenPdf(*this, *api, path) : 1;
    qDebug() << "PDF load code" << code << "pages" << View().state().m_nPdfPageCount;
    return code;
}

// A PDF that gives no page to import says why (no pages, damaged, not a PDF,
// protected by a password); nothing is added. False when it has pages.
static bool tellPdfNotOpened(Note_MainDialog& w, const QString& path, int code)
{
    const QVector<int> keys =
        importplan::pdfRefusalKeys(code, code == 0 ? w.View().state().m_nPdfPageCount : 0);
    if (keys.isEmpty())
        return false;
    qWarning() << "PDF gives no pages, nothing imported:" << path << "load code" << code;
    QString text = QDir::toNativeSeparators(path);
    for (int key : keys)
        text += QStringLiteral("\n\n") + w.LangText(QStringLiteral("Messages"), key);
    // A password is no fault of the file; the other refusals say the file is
    // left as it was.
    if (code != 4)
        text += QStringLiteral("\n\n") + w.LangText(QStringLiteral("Messages"), 280);
    QMessageBox::warning(&w, QStringLiteral("PDF"), text);
    return true;
}

void Note_MainDialog::OpenDocuments()
{
    qDebug() << "call Note_MainDialog::OpenDocuments()";
    PdfPreloadStop();
    const DocConverter* converter = Conversion().converter();
    const QString filter =
        QStringLiteral("Document file (*.pdf %1)").arg(converter ? converter->m_file_filter : QString());
    m_import.setLastDocPath(QFileDialog::getOpenFileName(this, LangText(QStringLiteral("Hint"), 904),
                                                         iUtil::FileDialogStart(Import().state().m_strLastDocPath),
                                                         filter));
    const QString path = Import().state().m_strLastDocPath;
    const QString ext = path.isEmpty() ? QString() : importplan::extensionOf(path);
    qDebug() << "file ext : " << ext;
    switch (importplan::kindOf(ext)) {
    case importplan::DocKind::Image:
        // A picture that does not read would be an empty page.
        if (QImageReader(path).size().isEmpty()) {
            qWarning() << "picture does not read, nothing imported:" << path;
            QMessageBox::warning(this, LangText(QStringLiteral("Hint"), 904),
                                 QDir::toNativeSeparators(path) + QStringLiteral("\n\n") +
                                     LangText(QStringLiteral("Messages"), 102) + QStringLiteral("\n\n") +
                                     LangText(QStringLiteral("Messages"), 280));
            return;
        }
        OpenNotePage(2, QFileInfo(path).fileName(), path, false);
        return;
    case importplan::DocKind::Pdf: {
        qDebug() << "call Note_MainDialog::OpenDocuments() | PDF";
        if (tellPdfNotOpened(*this, path, OpenImportPdf(path)))
            return;
        if (FileEnvShown())
            m_FileEnvSetDlg->setFilePath(path, m_settings.paths().m_temp_folder, View().state().m_nPdfPageCount);
        else if (PDFLoadWidget)
            PDFLoadWidget->setFilePath(path, m_settings.paths().m_temp_folder, View().state().m_nPdfPageCount);
        return;
    }
    case importplan::DocKind::Office:
        StartOfficeConversion(path, ext);
        return;
    case importplan::DocKind::None:
        return;
    }
}

void Note_MainDialog::StartOfficeConversion(const QString& path, const QString& ext)
{
    if (m_tasks.m_ThreadConvertPDFProgress.isRunning() ||
        !m_conversion.start(path, ext, m_settings.paths().m_temp_folder))
        return;
    const bool dialog = FileEnvShown();
    OptProgressWidget(LangText(QStringLiteral("Messages"), 114),
                      dialog ? m_FileEnvSetDlg->geometry() : geometry(), dialog ? 3 : 2);
    emit Signal_ProgressWidgetValue(0);
    m_tasks.m_ThreadConvertPDFProgress.setFuture(QtConcurrent::run([this] { ConvertDocumentProgress(); }));
}

void Note_MainDialog::DirectLoadExternalPDF(QString pdf_file)
{
    qDebug() << "call DirectLoadExternalPDF() | pdf_file : " << pdf_file;
    delete m_directPDFLoadWidget.data();
    auto* panel = new Note_PDFLoadWidget(this);
    m_directPDFLoadWidget = panel;
    const int pw = m_metrics.sidePanelWidth > 0 ? m_metrics.sidePanelWidth : int(240 * dpiRatio);
    panel->setGeometry(width() / 2 - pw / 2, 0, pw, height());
    panel->InitWidget(dpiRatio, *this, m_strFont, m_nFontSize, m_view_width, m_view_height);
    panel->hide();

    wiring::wire(*this, panel, wiring::kDirectPdfRows);

    panel->SetPageFit(1);
    if (tellPdfNotOpened(*this, pdf_file, OpenImportPdf(pdf_file)))
        return;
    panel->setFilePath(pdf_file, m_settings.paths().m_temp_folder, View().state().m_nPdfPageCount);
    panel->BtnWidgetRendering();
}

void Note_MainDialog::StartPdfDropTimer()
{
    qDebug() << "call StartPdfDropTimer()";
    // Started again, the wait keeps its one connection.
    wiring::wire(*this, &m_import, wiring::kPdfDropTimerRows);
    m_import.startDropWait();
}

void Note_MainDialog::DropPdfTimer()
{
    if (!Form().state().m_bDropPdf || Form().state().m_strDropPdfPath.isEmpty() || !Form().state().m_bInitDone)
        return;
    if (!m_import.dropTick(width() == m_view_width && height() == m_view_height))
        return;
    qDebug() << "call DropPdfTimer => DirectLoadExternalPDF()";
    m_form.takeDroppedPdf();
    DirectLoadExternalPDF(Form().state().m_strDropPdfPath);
}

void Note_MainDialog::MakePDFPreviewImage(int page, QSize box, int page_option, int page_batch)
{
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    if (!api || View().state().m_nPdfDocument == 0 || Import().state().m_strOpenPdfPath.isEmpty())
        return;
    // The page renders off the GUI thread; a newer preview stops this one.
    const auto plan = [box, page_option, page_batch](QSizeF ps) {
        const importplan::Placement pl = importplan::previewPlacement(ps, box, page_option, page_batch);
        return PdfPageTasks::Plan{pl.scale, pl.size};
    };
    QPointer<Note_MainDialog> self(this);
    PdfTasks().renderPreview(api, Import().state().m_strOpenPdfPath, page, plan,
                             [self, box, page_option, page_batch](const PdfTaskPage& r) {
                                 if (!self || !r.loaded)
                                     return;
                                 const importplan::Placement pl =
                                     importplan::previewPlacement(r.pageSize, box, page_option, page_batch);
                                 QImage canvas(box, QImage::Format_RGB32);
                                 canvas.fill(Qt::white);
                                 if (!r.image.isNull()) {
                                     QPainter p(&canvas);
                                     p.drawImage(pl.pos, r.image);
                                 }
                                 if (self->FileEnvShown())
                                     self->m_FileEnvSetDlg->setPreviewImage(canvas);
                                 else if (self->PDFLoadWidget)
                                     self->PDFLoadWidget->SetPreviewImage(canvas);
                             });
}

void Note_MainDialog::AddDocuments(QString strFilePath, int page, bool bLast, int bPage, bool bInvert,
                                   int page_batch)
{
    if (View().state().m_scale != 1.0)
        ClickZoomBtn(QStringLiteral("ekZoomFix1"), false);
    NoteInfo note = NewDocumentNote(strFilePath, page, bPage, bInvert, page_batch);
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    qDebug() << QStringLiteral(
                    "AddDocuments : libR.isLoaded() = %1, temp_note.path.isNull() = %2, m_hDoc = %3")
                    .arg(api != nullptr)
                    .arg(note.path.isNull())
                    .arg(View().state().m_nPdfDocument);
    if (!api) {
        // Without a note the worker would wait for ever; it is told to go on.
        emit FileEnvShown() ? Signal_FileAddDocumentFinished() : Signal_AddDocumentFinished();
        return;
    }

    // The page-list picture, at the list's thumbnail size (the view's before
    // the list exists).
    const QSize listThumb = PageListThumbSize();
    const bool thumb = listThumb.width() > 0 && listThumb.height() > 0;
    const int W = thumb ? listThumb.width() : m_view_width > 0 ? m_view_width : width();
    const int H = thumb ? listThumb.height() : m_view_height > 0 ? m_view_height : height();
    const QSize box(W, H);
    const int option = note.page_option;
    // The page renders off the GUI thread, so the window answers and shows
    // the progress meanwhile; the worker waits for the note.
    const auto plan = [box, option](QSizeF ps) {
        const importplan::ListRender r = importplan::listRender(ps, box, option);
        return PdfPageTasks::Plan{r.scale, r.size};
    };
    QPointer<Note_MainDialog> self(this);
    PdfTasks().renderImportPage(api, strFilePath, page, bLast, plan,
                                [self, note, box, bLast, page_batch](const PdfTaskPage& r) {
                                    if (self)
                                        self->AddRenderedDocument(note, box, bLast, page_batch, r);
                                });
}

void Note_MainDialog::AddRenderedDocument(NoteInfo note, QSize box, bool last, int pageBatch,
                                          const PdfTaskPage& rendered)
{
    // A page that cannot be shown is not added; the import stops there.
    if (rendered.loadCode != 0 || !rendered.loaded) {
        qWarning() << "AddDocuments | page" << note.page << "of" << note.path << "cannot be opened";
        // A file that does not open is told as such; an open one names the page.
        FailImport(last, rendered.loadCode == 0 ? note.page : -1);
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
        m_import.addImageWrite(note.create_data,
                               QtConcurrent::run([listImage, path] { return listImage.save(path); }));
    }

    qDebug() << "--------note idx  : " << Board().state().m_note_datas.size();
    m_board.appendNote(note);
    m_board.countNotes();
    if (FileEnvShown())
        emit Signal_FileAddDocumentFinished();
    else
        emit Signal_AddDocumentFinished();
    if (last)
        AddFinished();
    m_board.markChanged();
}

// The note of one imported PDF page, under a key no other note has.
NoteInfo Note_MainDialog::NewDocumentNote(const QString& path, int page, int pageOption, bool invert,
                                          int pageBatch)
{
    // Notes are found by their key: pages come faster than the clock's
    // milliseconds, so a page takes the next free one.
    const NoteInfo note = importplan::documentNote(path, page, pageOption, invert, pageBatch,
                                                   notepages::freeKey(Board().state().m_note_datas, GetCurTimeString()),
                                                   m_settings.paths().m_temp_folder);
    qDebug() << "AddDocuments :" << note.name << note.create_data << note.type << note.path << note.page
             << note.page_option << note.curr_image_path;
    return note;
}

void Note_MainDialog::FinishImportImageWrites()
{
    for (const QString& key : m_import.finishImageWrites())
        m_board.markImageSaved(key);
}

void Note_MainDialog::AddFinished()
{
    // The import's file is closed; a render still running for it ends.
    PdfTasks().endImport();
    FinishImportImageWrites();
    SaveCurrentPageImage(true);
    m_board.setCurrentIndex(Import().firstNote(Board().state().m_note_datas.size()));
    ShowNotePage();
    if (FileEnvShown()) {
        m_FileEnvSetDlg->InitFileOpen();
        FileEnvClose();
    } else if (PDFLoadWidget) {
        PDFLoadWidget->ResetPanel();
        if (PDFLoadWidget.isShown())
            PDFLoadWidget->BtnWidgetClose();
    }
    Widget_Clear(QString());
    if (!Rec().isRec && !Rec().isRecScreen)
        PdfPreloadStart();
}

// The import and export panels slide in beside the main menu.
void Note_MainDialog::SlideInBesideMenu(QWidget* panel, const QString& name)
{
    if (!panel)
        return;
    QWidget* menu = Panel(QStringLiteral("MenuWidget"));
    const int menuWidth = menu ? menu->width() : m_metrics.menuWidth;
    OptMenuAniWidget(panel, name, panel->width(), 2, menuWidth - 1, 0, 0);
}

void Note_MainDialog::OptPDFLoadWidget()
{
    // A showing panel slides out and is hidden by OptPDFLoadWidget_Hide.
    SlideInBesideMenu(PDFLoadWidget, QStringLiteral("PDFLoadWidget"));
}

void Note_MainDialog::OptPDFLoadWidget_Hide()
{
    if (PDFLoadWidget)
        PDFLoadWidget->hide();
}

void Note_MainDialog::OptPDFLoadPopupWidgetClose()
{
    if (BgWidget2)
        BgWidget2->hide();
    if (!PageSelectWidget)
        return;
    // With the pen near the screen the focus leaves the pickers' editors.
    if (m_pointer.state().m_bTabletEvent)
        PageSelectWidget->GetSelectLabel()->setFocus(Qt::OtherFocusReason);
    PageSelectWidget->hide();
}

void Note_MainDialog::FailImport(bool lastPage, int page)
{
    PdfTasks().endImport();
    // The worker stops before its next page and ends the import itself; on the
    // last page there is no next one, so the end comes from here.
    const bool dialog = FileEnvShown();
    if (dialog)
        m_FileEnvSetDlg->CancelLoad();
    if (PDFLoadWidget)
        PDFLoadWidget->CancelLoad();
    if (m_directPDFLoadWidget)
        m_directPDFLoadWidget->CancelLoad();
    if (dialog)
        emit Signal_FileAddDocumentFinished();
    else
        emit Signal_AddDocumentFinished();
    OptProgressWidgetClose();
    // The page is counted from 1 among the chosen pages, as the import shows them.
    const QString text = page >= 0 ? LangText(QStringLiteral("Messages"), 244).arg(page + 1)
                                   : LangText(QStringLiteral("Messages"), 116);
    QMessageBox::warning(this, QStringLiteral("PDF"), text, QMessageBox::Ok);
    if (lastPage)
        AddFinished();
}
