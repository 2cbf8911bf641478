#pragma once

// Documents brought into the project as pages, on the window's side: the
// open command, PDFs handed over from outside, office documents converted
// first, the import panel's preview and the notes it adds. The import's
// state is ImportController's; the pages render off the GUI thread
// (PdfPageTasks), and the user is told of damaged PDFs once per file, with
// the repaired copy offered (PdfRepair).

#include "documents/DocumentWindowHooks.h"
#include "mainwindow/startup/LazyPanel.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QVector>

#include <functional>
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
    };
    // What the import needs of the window beyond the common hooks.
    struct WindowHooks {
        // The progress popup of a conversion, of its kind (2 beside the view, 3 over the file dialog).
        std::function<void(const QString& title, const QRect& at, int kind)> progressOpenAs;
        // The conversion's progress, told from its task's thread.
        std::function<void(const QString& status, int step)> statusOnly;
        std::function<void(const QString& status, int step, int total)> status;
        // A picture becomes the current page.
        std::function<void(const QString& name, const QString& path)> openPicture;
        // A note was added; the panel's worker goes on with the next page.
        std::function<void(bool fileDialog)> pageAdded;
        // The panel of a PDF handed over from outside, made and wired afresh.
        std::function<Note_PDFLoadWidget*()> makeDirectPanel;
        std::function<QPointer<Note_PDFLoadWidget>()> directPanel;
        // Whether the window has taken the view's size.
        std::function<bool()> viewSized;
        std::function<QSize()> viewSize;      // the view's, or the window's before it has one
        std::function<QSize()> listThumbSize; // the page list's thumbnail size
        std::function<QString()> clockKey;    // a new note's key by the clock
        // The end of an import: the page saved, the first new one shown, the popups cleared.
        std::function<void()> saveCurrentPage;
        std::function<void()> showCurrentPage;
        std::function<void()> clearPopups;
        std::function<bool()> recording;
    };

    DocumentImportRun(const Parts& parts, DocumentWindowHooks hooks, WindowHooks window);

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

private:
    void closeOpenPdf();
    int reopenPdf(const PdfRendererApi& api, const QString& path);
    int openPdf(const QString& path);
    bool tellNotOpened(const QString& path, int code);
    NoteInfo newNote(const QString& path, int page, int pageOption, bool invert, int pageBatch);
    void addRendered(NoteInfo note, QSize box, bool last, int pageBatch, const PdfTaskPage& rendered);
    bool fileDialogShown() const;
    QString text(int key) const;

    Parts m_parts;
    DocumentWindowHooks m_hooks;
    WindowHooks m_window;
    std::shared_ptr<PdfPageTasks> m_tasks;
    std::shared_ptr<PdfRepair> m_repair;
};
