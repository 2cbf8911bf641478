#pragma once
// The three PDF libraries the program loads at run time: the renderer, the
// page exporter and the page editor. Each is loaded by file name from the
// install's library folder and all its functions are taken by name; a library
// that lacks one is unloaded. A library that failed stays unavailable for the
// rest of the run, and its function table is never handed out.

#include "pdflib/editor/TpeExports.h"
#include "pdflib/renderer/TprExports.h"
#include "platform/tpx/TpxExports.h"

#include <QLibrary>
#include <QString>

#include <functional>

class QWidget;

#define VISTREL_PDF_FN(name) decltype(&::name) name = nullptr

struct PdfRendererApi {
    VISTREL_PDF_FN(TPR_InitLibrary);
    VISTREL_PDF_FN(TPR_DestroyLibrary);
    VISTREL_PDF_FN(TPR_LoadDocument);
    VISTREL_PDF_FN(TPR_CloseDocument);
    VISTREL_PDF_FN(TPR_GetPageCount);
    VISTREL_PDF_FN(TPR_LoadPage);
    VISTREL_PDF_FN(TPR_ClosePage);
    VISTREL_PDF_FN(TPR_GetPageWidth);
    VISTREL_PDF_FN(TPR_GetPageHeight);
    VISTREL_PDF_FN(TPR_RenderPage);
    VISTREL_PDF_FN(TPR_RenderPage_SetPause);
    VISTREL_PDF_FN(TPR_SaveDocumentCopy);
};

// The pages the renderer finds in `file`; -1 when there is no renderer or it
// does not open the file.
int rendererPageCount(const PdfRendererApi* api, const QString& file);

struct PdfExporterApi {
    VISTREL_PDF_FN(TPX_LoadPDF);
    VISTREL_PDF_FN(TPX_NewPDF);
    VISTREL_PDF_FN(TPX_SavePDF);
    VISTREL_PDF_FN(TPX_Close);
    VISTREL_PDF_FN(TPX_NewPDFFrom);
    VISTREL_PDF_FN(TPX_SetImageConvOption);
    VISTREL_PDF_FN(TPX_MergePDF);
    VISTREL_PDF_FN(TPX_PainterSetPage);
    VISTREL_PDF_FN(TPX_PainterFinishPage);
    VISTREL_PDF_FN(TPX_PainterSetPage_Pre);
    VISTREL_PDF_FN(TPX_PainterSetPage_Save);
    VISTREL_PDF_FN(TPX_PainterFinishPage_Restore);
    VISTREL_PDF_FN(TPX_PainterFinishPage_Post);
    VISTREL_PDF_FN(TPX_SetPenColor);
    VISTREL_PDF_FN(TPX_SetPenStyle);
    VISTREL_PDF_FN(TPX_SetBrushColor);
    VISTREL_PDF_FN(TPX_Rotate);
    VISTREL_PDF_FN(TPX_DrawFreePen);
    VISTREL_PDF_FN(TPX_DrawRect);
    VISTREL_PDF_FN(TPX_DrawCircle);
    VISTREL_PDF_FN(TPX_DrawEllipse);
    VISTREL_PDF_FN(TPX_DrawImage);
    VISTREL_PDF_FN(TPX_DrawTriangle);
};

struct PdfEditorApi {
    VISTREL_PDF_FN(TPE_ExtractPage);
    VISTREL_PDF_FN(TPE_ExtractPageMulti);
    VISTREL_PDF_FN(TPE_Linearize);
};

#undef VISTREL_PDF_FN

class PdfLibraryBinding
{
public:
    // Shows a critical box with an empty title, `text` and an OK button.
    using MessageBox = std::function<void(QWidget* parent, const QString& text)>;

    // `libraryFolder` empty: <program dir>/../lib, taken when a library is bound.
    explicit PdfLibraryBinding(const QString& libraryFolder = QString());

    PdfLibraryBinding(const PdfLibraryBinding&) = delete;
    PdfLibraryBinding& operator=(const PdfLibraryBinding&) = delete;

    // The program's one binding, read by every caller of the libraries.
    static PdfLibraryBinding& process();

    static QString defaultLibraryFolder();
    QString libraryFolder() const;

    // Replaces the real message box; the tests watch the texts through it.
    void setMessageBox(MessageBox box);

    // Each returns true when the library is bound. The renderer and exporter
    // report failures over `mainWindow`; the editor logs a missing file and
    // reports a missing function over `widget`, the panel being built.
    // Starts loading the renderer and the exporter on a thread of their own.
    void PreloadInBackground();
    bool LoadModulePdfRenderer(QWidget* mainWindow);
    bool LoadModulePdfExporter(QWidget* mainWindow);
    bool LoadModulePdfEditor(QWidget* widget);

    // The function tables; null while a library is not bound.
    const PdfRendererApi* renderer() const;
    const PdfExporterApi* exporter() const;
    const PdfEditorApi* editor() const;

    // The renderer's library object (the main window's logs call it libR).
    const QLibrary& libR() const { return m_renderer.library; }

    // The main window's teardown: closes the open page, then the document,
    // and shuts the renderer down; nothing when the renderer is not bound.
    void ReleaseRenderer(int& pageHandle, int& docHandle, int& pageCount, int& pageIndex);

private:
    enum class State { Unbound, Bound, Unavailable };

    struct Library {
        QLibrary library;
        State state = State::Unbound;
        QString failure; // what was reported when it failed
    };

    template <typename Api> using Resolver = bool (*)(QLibrary&, Api&);

    struct Texts {
        const char* fileName;
        const char* cannotLoad;
        const char* cannotFind;
        bool boxOnLoadFailure;
    };

    template <typename Api>
    bool bind(Library& lib, Api& api, Resolver<Api> resolve, const Texts& texts, QWidget* parent);
    void report(QWidget* parent, const QString& text);

    QString m_folder;
    MessageBox m_box;
    Library m_renderer;
    Library m_exporter;
    Library m_editor;
    PdfRendererApi m_rendererApi;
    PdfExporterApi m_exporterApi;
    PdfEditorApi m_editorApi;
};
