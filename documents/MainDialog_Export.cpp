// Notes exported to one PDF file or to PNG images. The export goes one note
// per turn of the event loop on the GUI thread: each step builds the note's
// page with the view's own code, so no widget or page image is touched from
// another thread, and the progress popup's cancel is read between notes. A
// PDF page's own file is made on a worker meanwhile, and a PDF export places
// its pages without rendering them: the page goes into the file as it is.

#include "mainwindow/Note_MainDialog.h"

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
#include "pages/PageComposer.h"
#include "pages/view/PdfBackgroundRender.h"
#include "pages/view/PdfRenderState.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"

#include "ui_Note_MainDialog.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QtConcurrent>

#include <memory>

// The one-page PDF of note i, made on a worker: taking a page out of a long
// document would hold the window. True while it is made; the export's step
// comes back once it has been (or failed, which the step then tells). A
// cancel meanwhile ends the export at once; the page is still kept for later.
static bool extractExportPage(Note_MainDialog& w, int i)
{
    PdfRenderState& st = pdfRenderState(&w);
    const NoteInfo note = w.Board().state().m_note_datas[i];
    if (note.type != ntPdf || st.exportTried == i ||
        (!note.page_pdf_path.isEmpty() && QFile::exists(note.page_pdf_path)))
        return false;
    const QString target = PdfBackgroundRender::preloadTarget(note);
    if (target.isEmpty())
        return false;
    if (!PdfLibraryBinding::process().editor())
        PdfLibraryBinding::process().LoadModulePdfEditor(&w);
    // One at a time: an earlier one, left by a cancel, ends first.
    if (st.exportExtract.isRunning()) {
        QTimer::singleShot(50, &w, &Note_MainDialog::NoteSavePrintStep);
        return true;
    }
    st.exportTried = i;
    const PdfEditorApi* editor = PdfLibraryBinding::process().editor();
    const QString key = note.create_data, source = note.path;
    const int page = note.page;
    auto abandoned = std::make_shared<bool>(false);
    QTimer* poll = util::pollUntil(&w, 50, [&w, abandoned] {
        if (*abandoned || !w.View().state().m_bExportCancel)
            return false;
        *abandoned = true;
        w.ExportCancelled();
        return false;
    });
    util::onceOn(&st.exportExtract, &QFutureWatcher<bool>::finished, &w,
                 [&w, poll, abandoned, key, source, page, target] {
                     poll->deleteLater();
                     PdfRenderState& st = pdfRenderState(&w);
                     if (st.exportExtract.result())
                         w.Board().setPagePdf(key, source, page, target);
                     if (!*abandoned)
                         w.NoteSavePrintStep();
                 });
    st.exportExtract.setFuture(QtConcurrent::run(
        [editor, source, page, target] { return extractSinglePage(editor, source, page, target); }));
    return true;
}

void Note_MainDialog::ExportOperation(int type, int exportType, int nStart, int nEnd)
{
    qDebug() << "ExportOperation => " << type << exportType << nStart << nEnd;
    QDir().mkpath(Config().savenote);
    const QString defName = QStringLiteral("%1/%2").arg(Config().savenote,
                                                        exportplan::clockName(QDateTime::currentDateTime()));
    const QString ext = type == 0 ? QStringLiteral(".pdf") : QStringLiteral(".png");
    const QString filter =
        (type == 0 ? QStringLiteral("PDF Files (*%1)") : QStringLiteral("PNG Files (*%1)")).arg(ext);
    QStringList keys;
    for (const NoteInfo& n : Board().state().m_note_datas)
        keys.append(n.create_data);
    const exportplan::Range r =
        exportplan::requestRange(exportType, keys, Board().state().m_curr_note.create_data, nStart, nEnd);
    // A range of no pages is refused before a name is asked for.
    if (!exportplan::validRange(r.start, r.end, Board().state().m_note_datas.size())) {
        qWarning() << "ExportOperation | no such notes:" << r.start << r.end << "of" << Board().state().m_note_datas.size();
        QMessageBox::warning(this, LangText(QStringLiteral("Menu"), 828),
                             LangText(QStringLiteral("Messages"), 153));
        return;
    }
    const QString chosen =
        filechooser::saveFileName(this, LangText(QStringLiteral("Save Note"), 713), defName, filter, ext);
    // The chooser ends the name with the kind's suffix; the export adds it again.
    const QString notype = chosen.left(chosen.size() - ext.size());
    qDebug() << "ExportOperation - notypeFileName:" << notype;
    if (!notype.isEmpty())
        PageExportOperation(false, notype, ext, r.start, r.end, false);
}

void Note_MainDialog::PageExportOperation(bool bOverwrite, QString sNotypeFileName, QString sType,
                                          int nStartNoteIndex, int nEndNoteIndex, bool bSharing)
{
    qDebug() << "call PageExportOperation() | bOverwrite : " << bOverwrite
             << " | sNotypeFileName : " << sNotypeFileName << " | sType : " << sType
             << " | nStartNoteIndex : " << nStartNoteIndex << " | nEndNoteIndex : " << nEndNoteIndex
             << " | bSharing : " << bSharing;
    if (!Export().state().m_bExportIdle)
        return;
    View().setExportCancel(false);
    if (bOverwrite &&
        QMessageBox::question(this, QStringLiteral("Confirm"), LangText(QStringLiteral("Messages"), 105),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Only a range of notes that exist is exported.
    if (!exportplan::validRange(nStartNoteIndex, nEndNoteIndex, Board().state().m_note_datas.size())) {
        qWarning() << "PageExportOperation | no such notes:" << nStartNoteIndex << nEndNoteIndex
                   << "of" << Board().state().m_note_datas.size();
        QMessageBox::warning(this, LangText(QStringLiteral("Menu"), 828),
                             LangText(QStringLiteral("Messages"), 153));
        return;
    }
    ExportSavedView saved;
    saved.shown = Draw().m_curr_image;
    saved.note = Board().state().m_curr_note;
    saved.noteIdx = Board().state().m_note_idx;
    saved.scale = View().state().m_scale;
    saved.vScroll = ui ? ui->verticalScrollBar->value() : 0;
    saved.hScroll = ui ? ui->horizontalScrollBar->value() : 0;
    m_export.begin(sNotypeFileName, sType, nStartNoteIndex, nEndNoteIndex, bSharing, saved);
    ClickZoomBtn(QStringLiteral("ekZoomFix1"), false);
    PdfPreloadStop();

    qDebug() << "NoteSavePrint()";
    if (!m_export.checkStart(PdfLibraryBinding::process().exporter() != nullptr)) {
        QTimer::singleShot(0, this, &Note_MainDialog::NoteSaveFinished);
        return;
    }
    emit Signal_ProgressWidget(LangText(QStringLiteral("Menu"), 828),
                               FileEnvShown()     ? m_FileEnvSetDlg->geometry()
                               : PageExportWidget ? PageExportWidget->geometry()
                                                  : geometry());
    emit Signal_ProgressWidgetValue(0);
    qDebug() << "----------------------";
    pdfRenderState(this).exportTried = -1;
    QTimer::singleShot(0, this, &Note_MainDialog::NoteSavePrintStep);
}

void Note_MainDialog::NoteSavePrintStep()
{
    switch (m_export.next(View().state().m_bExportCancel)) {
    case ExportController::Step::Cancel:
        ExportCancelled();
        return;
    case ExportController::Step::Page:
        ExportPage();
        return;
    case ExportController::Step::Merge:
        m_export.mergeParts([](const QString& into, const QStringList& parts) {
            return PdfLibraryBinding::process().exporter()->TPX_MergePDF(into, parts);
        });
        break;
    case ExportController::Step::Finish:
        break;
    }
    m_export.commit();
    emit Signal_ProgressWidgetClose();
    NoteSaveFinished();
}

// One note of the running export made and written; the next step follows.
void Note_MainDialog::ExportPage()
{
    const ExportState& s = Export().state();
    const int n = s.pageCount();
    const bool pdf = s.pdf();
    const int i = s.m_nExportNext;
    if (pdf && extractExportPage(*this, i))
        return;
    m_export.takePage();
    ExportPreparePage(i);
    if (!pdf && pdfRenderState(this).shows.lastStopped()) {
        // Input stopped the page's render: once it has been taken (it may be
        // the cancel) the page is made again.
        m_export.retryPage(i);
        Draw().m_curr_image = s.m_exportSaved.shown;
        QTimer::singleShot(0, this, &Note_MainDialog::NoteSavePrintStep);
        return;
    }
    if (!pdf)
        RedrawFromEventData(true, false);
    else if (ExportStartPdfPage(i))
        ExportDrawPdfPage();
    if (s.m_bExportOk)
        ExportSavePage(i, i - s.m_nExportStart, n);
    // The window goes on showing the page it showed before the export.
    Draw().m_curr_image = s.m_exportSaved.shown;
    QTimer::singleShot(0, this, &Note_MainDialog::NoteSavePrintStep);
}

void Note_MainDialog::ExportCancelled()
{
    emit Signal_CancelExport();
    qDebug() << "(NoteSavePrint) export canceled~";
    NoteSaveFinished();
}

// Makes note i current at scale 1 with its page image built afresh.
void Note_MainDialog::ExportPreparePage(int i)
{
    DrawingEngine& e = Draw();
    m_board.setCurrent(i, Board().state().m_note_datas[i]);
    const NoteInfo& note = Board().state().m_curr_note;
    View().setScale(1.0);
    e.view.scale = 1.0;
    e.view.hScroll = e.view.vScroll = 0;
    PdfRenderState& st = pdfRenderState(this);
    st.layoutOnly = Export().state().pdf();
    SetInitImage(note.path, note.page, note.type, false, note.page_option, note.page_batch, note.isInvert,
                 note.isGrayScaleInvert);
    st.layoutOnly = false;
    e.noteKey = note.create_data;
}

// Opens the PDF page of note i by its kind; false (with the error set) when
// the exporter could not.
bool Note_MainDialog::ExportStartPdfPage(int i)
{
    const PdfExporterApi* tpx = PdfLibraryBinding::process().exporter();
    const NoteInfo& note = Board().state().m_curr_note;
    const QImage page = Draw().m_init_image;
    const QRect fitted = View().state().m_page_rect;
    // The page alone in a file of its own (extractExportPage made it).
    const QString single = Board().state().m_note_datas[i].page_pdf_path;
    const exportplan::PdfPage p =
        exportplan::pdfPage(note.type, PageComposer::isBoardName(note.path), note.path, single,
                            !single.isEmpty() && QFile::exists(single), fitted, page.size(), note.page_batch);
    const QRect& at = p.placed;
    int ret = -1;
    if (p.kind == exportplan::PdfPage::Blank || p.kind == exportplan::PdfPage::Picture) {
        const QColor colour = p.board ? exportplan::boardColor(note.path, Board().state().m_whiteboard_color)
                                      : QColor(255, 255, 255, 255);
        ret = tpx->TPX_NewPDF(page.width(), page.height(), dpiRatio, p.board ? Config().bgfile : QString(),
                              colour);
    } else if (p.kind == exportplan::PdfPage::FromPdf) {
        ret = tpx->TPX_NewPDFFrom(p.file, at.width(), at.height(), page.width(), page.height(), at.x(), at.y());
    }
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
    if (note.type == 3 && single.isEmpty() && QFile::exists(Board().state().m_note_datas[i].path))
        m_export.fail(LangText(QStringLiteral("Messages"), 249).arg(i + 1));
    else
        m_export.fail(QStringLiteral("Fail to new/load pdf for NoteIndex %1").arg(i));
    tpx->TPX_Close();
    return false;
}

void Note_MainDialog::ExportDrawPdfPage()
{
    const PdfExporterApi* tpx = PdfLibraryBinding::process().exporter();
    tpx->TPX_PainterSetPage_Pre();
    RedrawFromEventData(true, true);
    tpx->TPX_PainterFinishPage_Post();
}

// Writes the k-th of n pages (note i) and moves the progress on.
void Note_MainDialog::ExportSavePage(int i, int k, int n)
{
    const bool pdf = Export().state().pdf();
    const QImage& zoom = Draw().m_zoom_image;
    m_export.savePage(i, k, n, QDateTime::currentDateTime(), [pdf, &zoom](const QString& written) {
        if (!pdf)
            return zoom.save(written, "PNG");
        const PdfExporterApi* tpx = PdfLibraryBinding::process().exporter();
        const int saved = tpx->TPX_SavePDF(written);
        tpx->TPX_Close();
        return saved == 0;
    });
    emit Signal_ProgressWidgetValue(exportplan::percentAfter(k, n));
}

void Note_MainDialog::Slot_CancelExport()
{
    qDebug() << "call Slot_CancelExport()";
    View().setExportCancel(false);
    m_export.dropFiles();
    emit Signal_ProgressWidgetClose();
}

void Note_MainDialog::NoteSaveFinished()
{
    qDebug() << "call NoteSaveFinished()";
    const ExportState& s = Export().state();
    if (!s.m_bExportOk && !s.m_bExportIdle) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("PDF Export Error"), s.m_sExportError,
                        QMessageBox::Ok, this);
        box.exec();
    }
    m_export.finish();
    if (FileEnvShown()) {
        m_FileEnvSetDlg->InitFileOpen();
        FileEnvClose();
    } else if (PageExportWidget) {
        if (PageExportWidget.isShown())
            PageExportWidget->BtnWidgetClose();
        PageExportWidget->ResetWidget();
    }

    m_board.setCurrent(qBound(0, s.m_exportSaved.noteIdx, qMax(0, Board().state().m_note_datas.size() - 1)),
                       s.m_exportSaved.note);
    View().setScale(1.0);
    if (!Board().state().m_note_datas.isEmpty()) {
        SetInitImage(Board().state().m_curr_note.path, Board().state().m_curr_note.page, Board().state().m_curr_note.type, false, Board().state().m_curr_note.page_option,
                     Board().state().m_curr_note.page_batch, Board().state().m_curr_note.isInvert, Board().state().m_curr_note.isGrayScaleInvert);
        DrawingEngine& e = Draw();
        e.noteKey = Board().state().m_curr_note.create_data;
        RedrawFromEventData(true, false);
    }
    if (s.m_exportSaved.scale != 1.0)
        ZoomByScale(float(s.m_exportSaved.scale), true, s.m_exportSaved.vScroll, s.m_exportSaved.hScroll, true);
    ChangeNaviPosition();
    update();
    PdfPreloadStart();
}

void Note_MainDialog::OptPageExportWidget()
{
    // A showing panel slides out and is hidden by OptPageExportWidget_Hide.
    SlideInBesideMenu(PageExportWidget, QStringLiteral("PageExportWidget"));
}

void Note_MainDialog::OptPageExportWidget_Hide()
{
    if (PageExportWidget)
        PageExportWidget->hide();
}

void Note_MainDialog::OptPageExportPopupWidgetClose()
{
    // The page chooser over its backdrop, as for the import panel, and the
    // format popup unless a pen opened it.
    OptPDFLoadPopupWidgetClose();
    if (InputWidget.isShown() && !m_pointer.state().m_bTabletEvent)
        InputWidget->hide();
}

void Note_MainDialog::OptFormatSelectWidget(QString strTemp, QRect RectTemp, QString sType, QString sPDFFileName)
{
    qDebug() << "call Note_MainDialog::OptFormatSelectWidget()";
    if (!InputWidget || InputWidget.isShown() || (PageSelectWidget.isShown()))
        return;
    if (BgWidget2) {
        BgWidget2->show();
        BgWidget2->raise();
    }
    InputWidget->OptSetTypeData(sType, sPDFFileName);
    InputWidget->OptSetWidget(strTemp, nullptr, RectTemp, 2);
    InputWidget->show();
    InputWidget->raise();
}
