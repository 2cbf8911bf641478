#pragma once

// Documents brought into the project as pages, on the window's side: the
// open command, PDFs handed over from outside, office documents converted
// first, the import panel's preview and the notes it adds. The import's
// state is ImportController's; the pages render off the GUI thread
// (PdfPageTasks), and the user is told of damaged PDFs once per file, with
// the repaired copy offered (PdfRepair).

#include "mainwindow/startup/LazyPanel.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <memory>

class BoardController;
class ConversionController;
class FileEnvSetDlg;
class FormController;
class ImportController;
class Note_BgWidget2;
class Note_PDFLoadWidget;
class Note_PageSelectWidget;
class PdfPageTasks;
class PdfRepair;
class QWidget;
class SettingsController;
class ViewController;
struct NoteInfo;
struct PdfRendererApi;
struct PdfTaskPage;

class DocumentImportRun : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr; // the dialogs' parent, the progress popup's place
        ImportController* import = nullptr;
        ConversionController* conversion = nullptr;
        BoardController* board = nullptr;
        ViewController* view = nullptr;
        FormController* form = nullptr;
        const SettingsController* settings = nullptr;
        QFutureWatcher<void>* conversionProgress = nullptr; // the window's task, which a close waits for
        LazyPanel<FileEnvSetDlg>* fileDialog = nullptr;
        LazyPanel<Note_PDFLoadWidget>* panel = nullptr;
        LazyPanel<Note_PageSelectWidget>* pageChooser = nullptr;
        LazyPanel<Note_BgWidget2>* backdrop = nullptr;
        QPointer<Note_PDFLoadWidget>* directPanel = nullptr; // the window's, of the last external PDF
    };
    // What the import asks of the window that shows the pages.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual QString text(const QString& group, int key) const = 0;
        // The main menu's width, beside which the panel slides in.
        virtual int menuWidth() const = 0;
        // The panel of a PDF handed over from outside, made and wired afresh.
        virtual Note_PDFLoadWidget* makeDirectPanel() = 0;
        // Whether the window has taken the view's size.
        virtual bool viewSized() const = 0;
        virtual QSize viewSize() const = 0;      // the view's, or the window's before it has one
        virtual QSize listThumbSize() const = 0; // the page list's thumbnail size
        virtual QString clockKey() const = 0;    // a new note's key by the clock
        virtual bool recording() const = 0;
    };

    DocumentImportRun(const Parts& parts, std::unique_ptr<Reads> reads);

    // The open command: a picture, a PDF or an office document chosen by the user.
    void openChosen();
    // An office document becomes a PDF beside it, off the GUI thread.
    void startConversion(const QString& path, const QString& ext);
    // The conversion's progress task; runs on its own thread.
    void followConversion();
    // The converted PDF goes to the open panel, or the user is told why not.
    void conversionEnded();
    // A PDF handed over from outside, in a panel of its own.
    void loadExternal(const QString& path);
    // One tick of a handed-over PDF's wait for the window's size.
    void dropTick();
    void makePreview(int page, QSize box, int pageOption, int pageBatch);
    void addPage(const QString& path, int page, bool last, int pageOption, bool invert, int pageBatch);
    void finish();
    // Ends a running import whose page could not be made: nothing more is
    // added, the user is told, and the pages already added stay.
    void fail(bool lastPage, int page = -1);
    // The page-list pictures of the running import are waited for.
    void finishImageWrites();

    void slideIn();
    void hidePanel();
    // The page chooser over its backdrop; with the pen near the screen the
    // focus leaves the pickers' editors first.
    void closePopups(bool tablet);

    // Pages (file, page) the renderer shows but the editor cannot copy out.
    void tellUnprepared(const QVector<QPair<QString, int>>& failed);

    // The PDF renders the window waits for: made on first use.
    PdfPageTasks& tasks();
    PdfPageTasks* tasksMade() const { return m_tasks.get(); }
    PdfRepair* repairMade() const { return m_repair.get(); }

signals:
    // The background PDF preload, stopped while a document is worked on.
    void preloadStopWanted();
    void preloadStartWanted();
    // The view back at its fitted scale.
    void zoomFitWanted();
    // The panel slides in beside the main menu (out again when it shows).
    void menuSlideWanted(QWidget* panel, const QString& name, int width, int level, int width1, int width2,
                         int width3);
    // The progress popup of a conversion, of its kind (2 beside the view, 3
    // over the file dialog); moved on and closed.
    void progressWanted(const QString& title, const QRect& at, int kind);
    void progressValueWanted(int percent);
    void progressCloseWanted();
    // The conversion's progress, told from its task's thread.
    void conversionStatus(const QString& status, int step);
    void conversionSteps(const QString& status, int step, int total);
    // A picture becomes the current page.
    void pictureOpenWanted(const QString& name, const QString& path);
    // A note was added to the file dialog's import or the panel's; its
    // worker goes on with the next page.
    void fileDialogPageAdded();
    void panelPageAdded();
    // The end of an import: the page saved, the first new one shown, the
    // file dialog closed as its own close button does, the popups cleared.
    void pageSaveWanted(bool redraw);
    void pageShowWanted();
    void fileDialogCloseWanted();
    void panelsCleared(const QString& keep, int menuLevel, int instance);

private:
    void closeOpenPdf();
    int reopenPdf(const PdfRendererApi& api, const QString& path);
    int openPdf(const QString& path);
    bool tellNotOpened(const QString& path, int code);
    NoteInfo newNote(const QString& path, int page, int pageOption, bool invert, int pageBatch);
    void addRendered(NoteInfo note, QSize box, bool last, int pageBatch, const PdfTaskPage& rendered);
    bool fileDialogShown() const;
    QString text(int key) const;
    void tellPageAdded(bool fileDialog);

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
    std::shared_ptr<PdfPageTasks> m_tasks;
    std::shared_ptr<PdfRepair> m_repair;
};
