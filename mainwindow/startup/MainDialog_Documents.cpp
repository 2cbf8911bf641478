// The document classes' parts: the panels and controllers each is given, and
// what they read of the window's page view, zoom and menu.

#include "mainwindow/Note_MainDialog.h"

#include "documents/DocumentImportRun.h"
#include "documents/Note_PDFLoadWidget.h"
#include "documents/PageExportRun.h"
#include "mainwindow/wiring/LateWire.h"
#include "pages/view/PdfRenderState.h"

#include "ui_Note_MainDialog.h"

#include <QScrollBar>

namespace
{

int menuWidthOf(const Note_MainDialog& w)
{
    QWidget* menu = w.Panel(QStringLiteral("MenuWidget"));
    return menu ? menu->width() : w.Metrics().menuWidth;
}

class ExportReads final : public PageExportRun::Reads
{
public:
    explicit ExportReads(Note_MainDialog& w) : m_w(w) {}
    QString text(const QString& group, int key) const override { return m_w.LangText(group, key); }
    int menuWidth() const override { return menuWidthOf(m_w); }
    DrawingEngine& draw() override { return m_w.Draw(); }
    PdfRenderState& renderState() override { return pdfRenderState(&m_w); }
    QPoint scroll() const override
    {
        return m_w.ui ? QPoint(m_w.ui->horizontalScrollBar->value(), m_w.ui->verticalScrollBar->value())
                      : QPoint();
    }

private:
    Note_MainDialog& m_w;
};

class ImportReads final : public DocumentImportRun::Reads
{
public:
    explicit ImportReads(Note_MainDialog& w) : m_w(w) {}
    QString text(const QString& group, int key) const override { return m_w.LangText(group, key); }
    int menuWidth() const override { return menuWidthOf(m_w); }
    Note_PDFLoadWidget* makeDirectPanel() override
    {
        auto* panel = new Note_PDFLoadWidget(&m_w);
        const int side = m_w.Metrics().sidePanelWidth;
        const int pw = side > 0 ? side : int(240 * m_w.DpiRatio());
        panel->setGeometry(m_w.width() / 2 - pw / 2, 0, pw, m_w.height());
        panel->InitWidget(m_w.DpiRatio(), m_w, m_w.UiFont(), m_w.UiFontSize(), m_w.ViewWidth(),
                          m_w.ViewHeight());
        panel->hide();
        wiring::wire(m_w, panel, wiring::kDirectPdfRows);
        return panel;
    }
    bool viewSized() const override
    {
        return m_w.width() == m_w.ViewWidth() && m_w.height() == m_w.ViewHeight();
    }
    QSize viewSize() const override
    {
        return QSize(m_w.ViewWidth() > 0 ? m_w.ViewWidth() : m_w.width(),
                     m_w.ViewHeight() > 0 ? m_w.ViewHeight() : m_w.height());
    }
    QSize listThumbSize() const override { return m_w.PageListThumbSize(); }
    QString clockKey() const override { return m_w.GetCurTimeString(); }
    bool recording() const override { return m_w.Rec().isRec || m_w.Rec().isRecScreen; }

private:
    Note_MainDialog& m_w;
};

} // namespace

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
    m_pageExports = std::make_shared<PageExportRun>(parts, std::make_unique<ExportReads>(*this));
    wiring::wire(*this, m_pageExports.get(), wiring::kPageExportRows);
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
    parts.directPanel = &m_directPDFLoadWidget;
    m_imports = std::make_shared<DocumentImportRun>(parts, std::make_unique<ImportReads>(*this));
    wiring::wire(*this, m_imports.get(), wiring::kDocumentImportRows);
    return *m_imports;
}
