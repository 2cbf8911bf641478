/*
 * Brings three shared libraries into the process on demand and turns their exported functions into
 * typed tables. The LoadModule calls go through bind(), which loads the file, fills a table by
 * name and settles the library's state as Bound or Unavailable; the accessors look at that state
 * alone and return null unless it is Bound. A caller therefore binds first and then asks for the
 * table. PreloadInBackground() only warms the loader up and changes no state, and
 * ReleaseRenderer() closes the renderer's handles at the end.
 */
#include "documents/PdfLibraryBinding.h"

#include "core/install/InstallLayout.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMessageBox>

#include <thread>

namespace
{

const char* const kRendererFile = "libtorva_pdf_renderer10.so";
const char* const kExporterFile = "libtorva_pdf_exporter10.so";

// Takes one function by name; a missing one is logged and leaves its slot null.
template <typename F> bool take(QLibrary& lib, const char* name, F& slot)
{
    // The slot's type comes from the declaration in the library's header, and the cast is
    // unchecked: a library whose function has the same name but other parameters would still bind.
    // Keep headers and libraries in step.
    slot = reinterpret_cast<F>(lib.resolve(name));
    if (!slot)
        qDebug() << "PDF library" << lib.fileName() << "has no" << name;
    return slot != nullptr;
}

// Every function is taken, in the listed order, even after one is missing,
// so that the log names all that are missing.
#define TAKE(name) ok = take(lib, #name, api.name) && ok

bool takeRenderer(QLibrary& lib, PdfRendererApi& api)
{
    bool ok = true;
    TAKE(TPR_InitLibrary);
    TAKE(TPR_DestroyLibrary);
    TAKE(TPR_LoadDocument);
    TAKE(TPR_CloseDocument);
    TAKE(TPR_GetPageCount);
    TAKE(TPR_LoadPage);
    TAKE(TPR_ClosePage);
    TAKE(TPR_GetPageWidth);
    TAKE(TPR_GetPageHeight);
    TAKE(TPR_RenderPage);
    TAKE(TPR_RenderPage_SetPause);
    TAKE(TPR_SaveDocumentCopy);
    return ok;
}

bool takeExporter(QLibrary& lib, PdfExporterApi& api)
{
    bool ok = true;
    TAKE(TPX_LoadPDF);
    TAKE(TPX_NewPDF);
    TAKE(TPX_SavePDF);
    TAKE(TPX_Close);
    TAKE(TPX_NewPDFFrom);
    TAKE(TPX_SetImageConvOption);
    TAKE(TPX_MergePDF);
    TAKE(TPX_PainterSetPage);
    TAKE(TPX_PainterFinishPage);
    TAKE(TPX_PainterSetPage_Pre);
    TAKE(TPX_PainterSetPage_Save);
    TAKE(TPX_PainterFinishPage_Restore);
    TAKE(TPX_PainterFinishPage_Post);
    TAKE(TPX_SetPenColor);
    TAKE(TPX_SetPenStyle);
    TAKE(TPX_SetBrushColor);
    TAKE(TPX_Rotate);
    TAKE(TPX_DrawFreePen);
    TAKE(TPX_DrawRect);
    TAKE(TPX_DrawCircle);
    TAKE(TPX_DrawEllipse);
    TAKE(TPX_DrawImage);
    TAKE(TPX_DrawTriangle);
    return ok;
}

bool takeEditor(QLibrary& lib, PdfEditorApi& api)
{
    bool ok = true;
    TAKE(TPE_ExtractPage);
    TAKE(TPE_ExtractPageMulti);
    TAKE(TPE_Linearize);
    return ok;
}

#undef TAKE

void criticalBox(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, QString(), text, QMessageBox::Ok);
}

} // namespace

PdfLibraryBinding::PdfLibraryBinding(const QString& libraryFolder)
    : m_folder(libraryFolder), m_box(criticalBox)
{
}

PdfLibraryBinding& PdfLibraryBinding::process()
{
    // Built on the first call, not at program start, and shared from then on, so a library bound
    // through one caller is bound for the others as well.
    static PdfLibraryBinding binding;
    return binding;
}

QString PdfLibraryBinding::defaultLibraryFolder()
{
    return installlayout::libraryFolder();
}

QString PdfLibraryBinding::libraryFolder() const
{
    // Worked out anew on each call, so an empty m_folder follows the default folder as it is at
    // that moment.
    return m_folder.isEmpty() ? defaultLibraryFolder() : m_folder;
}

void PdfLibraryBinding::setMessageBox(MessageBox box)
{
    // An empty function puts the real box back, so report() can call m_box without testing it.
    m_box = box ? std::move(box) : MessageBox(criticalBox);
}

void PdfLibraryBinding::report(QWidget* parent, const QString& text)
{
    qDebug().noquote() << text;
    m_box(parent, text);
}

// A library leaves Unbound once and does not return to it. The first call does the work; later
// calls are answered from the state, with no new attempt after a failure.
template <typename Api>
bool PdfLibraryBinding::bind(Library& lib, Api& api, Resolver<Api> resolve, const Texts& texts,
                             QWidget* parent)
{
    if (lib.state == State::Bound) {
        lib.library.load(); // already loaded: counted again, as a second panel does
        return true;
    }
    if (lib.state == State::Unavailable) {
        // The user was already told, or the log was, on the first try. Repeated calls only log, so
        // a failure does not bring up a box each time a panel asks.
        qDebug().noquote() << lib.failure << "(unavailable since the first try)";
        return false;
    }

    // An absolute path, so that no search path can put another file in its place.
    lib.library.setFileName(QDir(libraryFolder()).absoluteFilePath(QString::fromLatin1(texts.fileName)));
    if (!lib.library.load()) {
        // The state is settled before anything is reported. The message box runs an event loop of
        // its own, and a call arriving from it must find Unavailable instead of trying the load
        // again.
        lib.state = State::Unavailable;
        lib.failure = QString::fromLatin1(texts.cannotLoad);
        qDebug() << lib.library.fileName() << ":" << lib.library.errorString();
        if (texts.boxOnLoadFailure)
            report(parent, lib.failure);
        else
            qDebug().noquote() << lib.failure;
        return false;
    }

    // Functions are gathered in a local table first. If one is missing, the member table keeps its
    // null pointers and no half-filled table can be read.
    Api taken;
    if (!resolve(lib.library, taken)) {
        // The addresses in `taken` are not to be used after this; the table is dropped with the
        // return.
        lib.library.unload();
        lib.state = State::Unavailable;
        lib.failure = QString::fromLatin1(texts.cannotFind);
        report(parent, lib.failure);
        return false;
    }
    // The table is copied before the state turns to Bound, because the accessors hand it out on
    // the state alone.
    api = taken;
    lib.state = State::Bound;
    qDebug() << "PDF library bound:" << lib.library.fileName();
    return true;
}

void PdfLibraryBinding::PreloadInBackground()
{
    // The paths are made here and copied into the thread, which is detached and so may not touch
    // this object.
    const QDir folder(libraryFolder());
    const QStringList files{folder.absoluteFilePath(QString::fromLatin1(kRendererFile)),
                            folder.absoluteFilePath(QString::fromLatin1(kExporterFile))};
    // The loader's work (mapping, relocating the libraries and all they
    // need) is done beside the window's building; the binding on the GUI
    // thread then finds them loaded. A library that cannot load is left to
    // the binding, which reports it. The loads are never undone: the
    // binding keeps the libraries for the run.
    std::thread([files] {
        for (const QString& file : files) {
            // QLibrary's destructor does not unload, so the local object can go while the library
            // stays mapped.
            QLibrary library(file);
            library.load();
        }
    }).detach();
}

bool PdfLibraryBinding::LoadModulePdfRenderer(QWidget* mainWindow)
{
    static const Texts texts{kRendererFile, "cannot load render module",
                             "cannot find renderer API", true};
    return bind(m_renderer, m_rendererApi, &takeRenderer, texts, mainWindow);
}

bool PdfLibraryBinding::LoadModulePdfExporter(QWidget* mainWindow)
{
    static const Texts texts{kExporterFile, "cannot load exporter module",
                             "cannot find exporter API", true};
    return bind(m_exporter, m_exporterApi, &takeExporter, texts, mainWindow);
}

bool PdfLibraryBinding::LoadModulePdfEditor(QWidget* widget)
{
    static const Texts texts{"libtorva_pdf_editor10.so", "cannot load editor module", "cannot find API",
                             false};
    return bind(m_editor, m_editorApi, &takeEditor, texts, widget);
}

// The pointer leads to a member and Bound is final, so it stays good as long as this binding
// lives. Before LoadModulePdfRenderer() has succeeded it is null.
const PdfRendererApi* PdfLibraryBinding::renderer() const
{
    return m_renderer.state == State::Bound ? &m_rendererApi : nullptr;
}

const PdfExporterApi* PdfLibraryBinding::exporter() const
{
    return m_exporter.state == State::Bound ? &m_exporterApi : nullptr;
}

const PdfEditorApi* PdfLibraryBinding::editor() const
{
    return m_editor.state == State::Bound ? &m_editorApi : nullptr;
}

// The handles belong to the caller and come in by reference, so they can be zeroed here; a second
// call then closes nothing twice. Renders using the same library have to be over before this runs.
void PdfLibraryBinding::ReleaseRenderer(int& pageHandle, int& docHandle, int& pageCount, int& pageIndex)
{
    const PdfRendererApi* api = renderer();
    if (!api || !m_renderer.library.isLoaded())
        return;
    qDebug() << "~Note_MainDialog() | 333";
    // The page goes before the document it was opened from. A handle of 0 means nothing is open,
    // and each handle is tested by itself, so a document without an open page is still closed.
    if (pageHandle != 0) {
        api->TPR_ClosePage(pageHandle);
        pageHandle = 0;
    }
    if (docHandle != 0) {
        api->TPR_CloseDocument(docHandle);
        docHandle = 0;
        // Count and index describe the document, so they are reset only along with it: 0 pages,
        // and -1 because 0 is a real page index.
        pageCount = 0;
        pageIndex = -1;
    }
    // Reached even when both handles were 0. The library stays loaded and its state stays Bound.
    api->TPR_DestroyLibrary();
}

// Opens a document of its own and closes it again, so handles held elsewhere are not involved.
int rendererPageCount(const PdfRendererApi* api, const QString& file)
{
    int doc = 0;
    // The order matters: the null test guards the call, and the call fills `doc` before it is
    // tested. Both a code of 0 and a positive handle are needed to count as opened.
    if (!api || api->TPR_LoadDocument(file, QString(), &doc) != 0 || doc <= 0)
        return -1;
    const int n = api->TPR_GetPageCount(doc);
    api->TPR_CloseDocument(doc);
    return n;
}
