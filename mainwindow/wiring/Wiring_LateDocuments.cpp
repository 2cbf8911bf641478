// The document classes' tables: what the import and the export ask of the
// window, applied where the window makes them.

#include "mainwindow/wiring/LateWire.h"

#include "documents/DocumentImportRun.h"
#include "documents/PageExportRun.h"

namespace
{

using namespace wiring;

// The view's fitted scale, by its zoom button.
template <class T> void zoomFit(M& w, T& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &T::zoomFitWanted, &w, nullptr);
        return;
    }
    QObject::connect(&s, &T::zoomFitWanted, &w,
                     [&w] { w.ClickZoomBtn(QStringLiteral("ekZoomFix1"), false); });
}

// A picture is opened as a page of its own.
void openPicture(M& w, DocumentImportRun& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &DocumentImportRun::pictureOpenWanted, &w, nullptr);
        return;
    }
    QObject::connect(
        &s, &DocumentImportRun::pictureOpenWanted, &w,
        [&w](const QString& name, const QString& path) { w.OpenNotePage(2, name, path, false); });
}

using I = DocumentImportRun;
const LateRow<I> documentImport[] = {
    on<I, &I::preloadStopWanted, &M::PdfPreloadStop>,
    on<I, &I::preloadStartWanted, &M::PdfPreloadStart>,
    zoomFit<I>,
    on<I, &I::menuSlideWanted, &M::OptMenuAniWidget>,
    on<I, &I::progressWanted, &M::OptProgressWidget>,
    on<I, &I::progressValueWanted, qOverload<int>(&M::Signal_ProgressWidgetValue)>,
    on<I, &I::progressCloseWanted, &M::Signal_ProgressWidgetClose>,
    // The conversion's progress comes from its task's thread and goes on
    // from there, as the window's own signals.
    on<I, &I::conversionStatus, &M::Signal_ProgressWidgetStatusOnlyP, Qt::DirectConnection>,
    on<I, &I::conversionSteps, qOverload<QString, int, int>(&M::Signal_ProgressWidgetStatus),
       Qt::DirectConnection>,
    openPicture,
    on<I, &I::fileDialogPageAdded, &M::Signal_FileAddDocumentFinished>,
    on<I, &I::panelPageAdded, &M::Signal_AddDocumentFinished>,
    on<I, &I::pageSaveWanted, &M::SaveCurrentPageImage>,
    on<I, &I::pageShowWanted, &M::ShowNotePage>,
    on<I, &I::fileDialogCloseWanted, &M::FileEnvClose>,
    on<I, &I::panelsCleared, &M::Widget_Clear>,
};

using E = PageExportRun;
const LateRow<E> pageExport[] = {
    on<E, &E::preloadStopWanted, &M::PdfPreloadStop>,
    on<E, &E::preloadStartWanted, &M::PdfPreloadStart>,
    zoomFit<E>,
    on<E, &E::zoomWanted, &M::ZoomByScale>,
    on<E, &E::menuSlideWanted, &M::OptMenuAniWidget>,
    on<E, &E::progressWanted, &M::Signal_ProgressWidget>,
    on<E, &E::progressValueWanted, qOverload<int>(&M::Signal_ProgressWidgetValue)>,
    on<E, &E::progressCloseWanted, &M::Signal_ProgressWidgetClose>,
    on<E, &E::fileDialogCloseWanted, &M::FileEnvClose>,
    on<E, &E::pageImageWanted, &M::SetInitImage>,
    on<E, &E::redrawWanted, &M::RedrawFromEventData>,
    on<E, &E::naviPlaced, &M::ChangeNaviPosition>,
    on<E, &E::repaintWanted, qOverload<>(&M::update)>,
    on<E, &E::exportCancelled, &M::Signal_CancelExport>,
};

} // namespace

namespace wiring
{

const LateTable<DocumentImportRun> kDocumentImportRows = late("document import", documentImport);
const LateTable<PageExportRun> kPageExportRows = late("page export", pageExport);

} // namespace wiring
