// The document classes' parts: the panels and controllers each is given, and
// the window's page view, zoom and progress popup behind their hooks.

#include "mainwindow/Note_MainDialog.h"

#include "documents/DocumentImportRun.h"
#include "documents/DocumentWindowHooks.h"
#include "documents/Note_PDFLoadWidget.h"
#include "documents/PageExportRun.h"
#include "mainwindow/wiring/LateWire.h"
#include "pages/view/PdfRenderState.h"

#include "ui_Note_MainDialog.h"

#include <QScrollBar>

DocumentWindowHooks Note_MainDialog::DocumentHooks()
{
    DocumentWindowHooks h;
    h.text = [this](const QString& group, int key) { return LangText(group, key); };
    h.preloadStop = [this] { PdfPreloadStop(); };
    h.preloadStart = [this] { PdfPreloadStart(); };
    h.zoomFit = [this] { ClickZoomBtn(QStringLiteral("ekZoomFix1"), false); };
    h.slideBesideMenu = [this](QWidget* panel, const QString& name) {
        if (!panel)
            return;
        QWidget* menu = Panel(QStringLiteral("MenuWidget"));
        const int menuWidth = menu ? menu->width() : m_metrics.menuWidth;
        OptMenuAniWidget(panel, name, panel->width(), 2, menuWidth - 1, 0, 0);
    };
    h.progressOpen = [this](const QString& title, const QRect& at) { emit Signal_ProgressWidget(title, at); };
    h.progressValue = [this](int percent) { emit Signal_ProgressWidgetValue(percent); };
    h.progressClose = [this] { emit Signal_ProgressWidgetClose(); };
    h.fileDialogClose = [this] { FileEnvClose(); };
    return h;
}

PageExportRun& Note_MainDialog::PageExports()
{
    if (m_pageExports)
        return *m_pageExports;
    PageExportRun::Parts parts;
    parts.window = this;
    parts.run = &m_export;
    parts.board = &m_board;
    parts.view = &m_view;
    parts.settings = &m_settings;
    parts.fileDialog = &m_FileEnvSetDlg;
    parts.panel = &PageExportWidget;
    parts.formatPopup = &InputWidget;
    parts.pageChooser = &PageSelectWidget;
    parts.backdrop = &BgWidget2;
    parts.dpiRatio = &dpiRatio;
    PageExportRun::ViewHooks view;
    view.draw = [this]() -> DrawingEngine& { return Draw(); };
    view.renderState = [this]() -> PdfRenderState& { return pdfRenderState(this); };
    view.showPage = [this](const NoteInfo& n) {
        SetInitImage(n.path, n.page, n.type, false, n.page_option, n.page_batch, n.isInvert, n.isGrayScaleInvert);
    };
    view.redraw = [this](bool pdf) { RedrawFromEventData(true, pdf); };
    view.scroll = [this] {
        return ui ? QPoint(ui->horizontalScrollBar->value(), ui->verticalScrollBar->value()) : QPoint();
    };
    view.zoomBack = [this](double scale, int v, int h) { ZoomByScale(float(scale), true, v, h, true); };
    view.placeShown = [this] {
        ChangeNaviPosition();
        update();
    };
    view.cancelled = [this] { emit Signal_CancelExport(); };
    m_pageExports = std::make_shared<PageExportRun>(parts, DocumentHooks(), std::move(view));
    return *m_pageExports;
}

DocumentImportRun& Note_MainDialog::Imports()
{
    if (m_imports)
        return *m_imports;
    DocumentImportRun::Parts parts;
    parts.window = this;
    parts.import = &m_import;
    parts.conversion = &m_conversion;
    parts.board = &m_board;
    parts.view = &m_view;
    parts.form = &m_form;
    parts.settings = &m_settings;
    parts.conversionProgress = &m_tasks.m_ThreadConvertPDFProgress;
    parts.fileDialog = &m_FileEnvSetDlg;
    parts.panel = &PDFLoadWidget;
    parts.pageChooser = &PageSelectWidget;
    parts.backdrop = &BgWidget2;
    DocumentImportRun::WindowHooks hooks;
    hooks.progressOpenAs = [this](const QString& title, const QRect& at, int kind) {
        OptProgressWidget(title, at, kind);
    };
    hooks.statusOnly = [this](const QString& status, int step) { emit Signal_ProgressWidgetStatusOnlyP(status, step); };
    hooks.status = [this](const QString& status, int step, int total) {
        emit Signal_ProgressWidgetStatus(status, step, total);
    };
    hooks.openPicture = [this](const QString& name, const QString& path) { OpenNotePage(2, name, path, false); };
    hooks.pageAdded = [this](bool fileDialog) {
        if (fileDialog)
            emit Signal_FileAddDocumentFinished();
        else
            emit Signal_AddDocumentFinished();
    };
    hooks.makeDirectPanel = [this] {
        delete m_directPDFLoadWidget.data();
        auto* panel = new Note_PDFLoadWidget(this);
        m_directPDFLoadWidget = panel;
        const int pw = m_metrics.sidePanelWidth > 0 ? m_metrics.sidePanelWidth : int(240 * dpiRatio);
        panel->setGeometry(width() / 2 - pw / 2, 0, pw, height());
        panel->InitWidget(dpiRatio, *this, m_strFont, m_nFontSize, m_view_width, m_view_height);
        panel->hide();
        wiring::wire(*this, panel, wiring::kDirectPdfRows);
        return panel;
    };
    hooks.directPanel = [this] { return m_directPDFLoadWidget; };
    hooks.viewSized = [this] { return width() == m_view_width && height() == m_view_height; };
    hooks.viewSize = [this] {
        return QSize(m_view_width > 0 ? m_view_width : width(), m_view_height > 0 ? m_view_height : height());
    };
    hooks.listThumbSize = [this] { return PageListThumbSize(); };
    hooks.clockKey = [this] { return GetCurTimeString(); };
    hooks.saveCurrentPage = [this] { SaveCurrentPageImage(true); };
    hooks.showCurrentPage = [this] { ShowNotePage(); };
    hooks.clearPopups = [this] { Widget_Clear(QString()); };
    hooks.recording = [this] { return Rec().isRec || Rec().isRecScreen; };
    m_imports = std::make_shared<DocumentImportRun>(parts, DocumentHooks(), std::move(hooks));
    return *m_imports;
}
