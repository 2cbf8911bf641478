#pragma once

// Notes exported to one PDF file or to PNG images, on the window's side. The
// export goes one note per turn of the event loop on the GUI thread: each
// step builds the note's page with the view's own code, so no widget or page
// image is touched from another thread, and the progress popup's cancel is
// read between notes. A PDF page's own file is made on a worker meanwhile,
// and a PDF export places its pages without rendering them: the page goes
// into the file as it is. The run's files and names are ExportController's.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

class BoardController;
class DrawingEngine;
class ExportController;
class FileEnvSetDlg;
class Note_BgWidget2;
class Note_InputWidget;
class Note_PageExportWidget;
class Note_PageSelectWidget;
class QWidget;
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
    // What the export asks of the window that shows the pages.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual QString text(const QString& group, int key) const = 0;
        // The main menu's width, beside which the panel slides in.
        virtual int menuWidth() const = 0;
        virtual DrawingEngine& draw() = 0;
        virtual PdfRenderState& renderState() = 0;
        virtual QPoint scroll() const = 0; // horizontal, vertical
    };

    PageExportRun(const Parts& parts, std::unique_ptr<Reads> reads);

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

signals:
    // The background PDF preload, stopped while the export runs.
    void preloadStopWanted();
    void preloadStartWanted();
    // The view at its fitted scale for the export, and back at the scale
    // (and scroll) it had before.
    void zoomFitWanted();
    void zoomWanted(float scale, bool keepPos, int vScroll, int hScroll, bool flag);
    // The panel slides in beside the main menu (out again when it shows).
    void menuSlideWanted(QWidget* panel, const QString& name, int width, int level, int width1, int width2,
                         int width3);
    // The progress popup: opened over `at`, moved on, closed.
    void progressWanted(const QString& title, const QRect& at);
    void progressValueWanted(int percent);
    void progressCloseWanted();
    // The file dialog closed, as its own close button does.
    void fileDialogCloseWanted();
    // The note's page image built afresh, fitted to the view.
    void pageImageWanted(const QString& path, int page, int type, bool load, int pageOption, int pageBatch,
                         bool invert, bool grayInvert, double zoom);
    // The page's drawing over it; for a PDF into the exporter's page.
    void redrawWanted(bool all, bool exportFlag);
    // The navigator and the view follow the page shown.
    void naviPlaced();
    void repaintWanted();
    // The window's cancel, which drops the run's files.
    void exportCancelled();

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
    void showPage(const NoteInfo& note);

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
