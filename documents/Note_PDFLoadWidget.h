/*
 * Keeps the user's choices apart from the running import: the panel's members hold the choices,
 * while LoadPDF is given a Job. Requests for a preview, a page choice, progress or new pages go
 * out as signals, and values come back through slots and setters such as PageSelectClosed and
 * SetPreviewImage. The atomic flag, the hand-over object and the watcher make up the import's run
 * state.
 */
#pragma once
// The PDF import panel: the user picks a PDF, a page range, the fit and the
// inversion; the import copies or extracts the pages into the work folder on
// a pool thread and hands them to the main window one at a time.

#include "documents/DocumentPanelFrame.h"
#include "documents/ImportPlan.h"

#include <QFutureWatcher>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <atomic>

class LanguageTexts;
class QLabel;
class QPushButton;
class QRadioButton;

class Note_PDFLoadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_PDFLoadWidget(QWidget* parent = nullptr);
    ~Note_PDFLoadWidget() override;

    void InitWidget(double r, const LanguageTexts& lang, const QString& fontFamily, int fontSize,
                    int viewWidth, int viewHeight);
    void setFilePath(const QString& path, const QString& outputFolder, int pageCount);
    void ResetPanel();
    void SetPreviewImage(QImage image);
    void SetPageFit(int fit);
    void CancelLoad();

    bool fileSet() const { return m_bFileSet; }
    // Asks the watcher and not m_bRun, so the answer follows the pool thread's work itself.
    bool importing() const { return m_watcher.isRunning(); }
    QSize previewBox() const { return m_previewBox; }
    int firstPage() const { return m_nStart; }
    int lastPage() const { return m_nEnd; }
    QPushButton* renderButton() const { return m_btnRender; }
    QPushButton* invertSwitch() const { return m_switch; }
    QLabel* previewLabel() const { return m_labelPreviewImg; }

signals:
    void Signal_PDFLoadWidget();
    void Signal_OpenDocuments();
    void Signal_AddDocuments(QString strFilePath, int page, bool bLast, int bPage, bool bInvert);
    void Signal_AddFinished();
    void Signal_SetProgress(int percent);
    void Signal_MakePDFPreviewImage(int page, QSize maxSizePreview, int page_option);
    void Signal_PageSelectWidget(QRect RectTemp, int nPageCount, int nCurStart, int nCurEnd, int nSelectType,
                                 int nType);
    void Signal_PopupWidgetClose();
    void Signal_ProgressWidget(QString text, QRect rect);
    void Signal_ProgressWidgetValue(int value);
    void Signal_ProgressWidgetClose();
    void Signal_save_proj();
    void Signal_FunctionLog_Count(int type);

public slots:
    void thread_finished();
    void BtnWidgetClose();
    void BtnWidgetRendering();
    void BtnFileName();
    void BtnSelectPage();
    void RadioFitWidthClicked();
    void RadioFitHeightClicked();
    // Gets no selection type, unlike the export panel's slot of the same name: an import is a
    // plain range from first to last.
    void PageSelectClosed(int nCurStart, int nCurEnd);
    void OptCheckInvert(bool checked);
    void AddDocumentFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // What the worker works on, copied when the import starts.
    struct Job {
        QString source;
        QString folder;
        QString fileName;
        int pageCount = 1;
        int first = 1;
        int last = 1;
        int bPage = 0;
        bool invert = false;
    };
    // Takes its input from job rather than from the panel's members, which can change on the GUI
    // thread during the run. It is a member function, so the widget must outlive the run.
    void LoadPDF(const Job& job);
    void requestPreview();
    void setControlsEnabled(bool on);

    // Atomic, so two threads can read and write it without a lock; the plain strings and numbers
    // further down have no such protection.
    std::atomic<bool> m_bRun{false};
    importplan::PageHandOver m_handOver;
    // Destroying a watcher neither cancels its future nor waits for it, so the work has to be over
    // before this object's members go.
    QFutureWatcher<void> m_watcher;

    QString m_strFilePath;
    QString m_strOutputFolder;
    QString m_strFileName;

    DocumentPanelFrame m_frame;
    QLabel* m_labelFileNameData = nullptr;
    QLabel* m_labelSelectPageData = nullptr;
    QLabel* m_labelSetupPage = nullptr;
    QRadioButton* m_radioFitWidth = nullptr;
    QRadioButton* m_radioFitHeight = nullptr;
    QLabel* m_labelPreview = nullptr;
    QLabel* m_labelPreviewImg = nullptr;
    QPushButton* m_btnRender = nullptr;
    QLabel* m_labelSelectPage = nullptr;
    QPushButton* m_btnFileName = nullptr;
    QPushButton* m_btnSelectPage = nullptr;
    QLabel* m_labelInvert = nullptr;
    QLabel* m_labelInvertData = nullptr;
    QPushButton* m_switch = nullptr;

    QString m_strInvertOn;
    QString m_strInvertOff;
    QString m_strNoFile;
    QString m_strNoPage;
    QString m_strProgressTitle;
    double m_r = 1.0;
    QSize m_previewBox;
    QImage m_preview;
    bool m_bFileSet = false;
    // Count, first and last start at 1, as they do in Job, so an untouched panel stands for the
    // range 1 to 1.
    int m_nPageCount = 1;
    int m_nStart = 1;
    int m_nEnd = 1;
};
