#pragma once

// Notes exported to one PDF file or to PNG images, on the window's side. The
// export goes one note per turn of the event loop on the GUI thread: each
// step builds the note's page with the view's own code, so no widget or page
// image is touched from another thread, and the progress popup's cancel is
// read between notes. A PDF page's own file is made on a worker meanwhile,
// and a PDF export places its pages without rendering them: the page goes
// into the file as it is. The run's files and names are ExportController's.

#include "documents/DocumentWindowHooks.h"
#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QPoint>

#include <functional>

class BoardController;
class DrawingEngine;
class ExportController;
class FileEnvSetDlg;
class Note_BgWidget2;
class Note_InputWidget;
class Note_PageExportWidget;
class Note_PageSelectWidget;
class SettingsController;
class ViewController;
struct NoteInfo;
struct PdfRenderState;

class PageExportRun : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr; // the message boxes' parent, the progress popup's place
        ExportController* run = nullptr;
        BoardController* board = nullptr;
        ViewController* view = nullptr;
        const SettingsController* settings = nullptr;
        LazyPanel<FileEnvSetDlg>* fileDialog = nullptr;
        LazyPanel<Note_PageExportWidget>* panel = nullptr;
        LazyPanel<Note_InputWidget>* formatPopup = nullptr;
        LazyPanel<Note_PageSelectWidget>* pageChooser = nullptr;
        LazyPanel<Note_BgWidget2>* backdrop = nullptr;
        const double* dpiRatio = nullptr; // the window's, which a screen change may change
    };
    // What the export needs of the page view beyond the common hooks.
    struct ViewHooks {
        std::function<DrawingEngine&()> draw;
        std::function<PdfRenderState&()> renderState;
        // The note's page image built afresh, fitted to the view.
        std::function<void(const NoteInfo& note)> showPage;
        // The page's drawing over it; for a PDF into the exporter's page.
        std::function<void(bool pdf)> redraw;
        std::function<QPoint()> scroll; // horizontal, vertical
        std::function<void(double scale, int vScroll, int hScroll)> zoomBack;
        // The navigator and the view follow the page shown.
        std::function<void()> placeShown;
        // The window's cancel, which drops the run's files.
        std::function<void()> cancelled;
    };

    PageExportRun(const Parts& parts, DocumentWindowHooks hooks, ViewHooks view);

    // The menu's export: kind 0 PDF, else PNG; the range by its kind; a name asked for.
    void request(int type, int exportType, int start, int end);
    // Notes [start, end) to `name` + `type`, asking first when it would overwrite.
    void start(bool overwrite, const QString& name, const QString& type, int start, int end, bool sharing);
    // The run is over: its error told, the panels reset, the view as before.
    void finished();
    // A cancelled run keeps none of its files.
    void dropCancelled();

    void slideIn();
    void hidePanel();
    // The format popup closes, unless a pen opened it.
    void closeFormatPopup(bool tablet);
    // The format popup for the export panel's file kind.
    void showFormatPopup(const QString& text, const QRect& at, const QString& type, const QString& pdfName);

private:
    void step();
    bool extractPage(int i);
    void exportPage();
    void cancelled();
    void preparePage(int i);
    bool startPdfPage(int i);
    void drawPdfPage();
    void savePage(int i, int k, int n);
    bool fileDialogShown() const;
    QString text(int key) const;

    Parts m_parts;
    DocumentWindowHooks m_hooks;
    ViewHooks m_view;
};
