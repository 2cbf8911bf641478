#pragma once
// The file dialog: one framed panel inside the main window with three tabs,
// open (import pages of a PDF), export (notes to PDF or pictures) and project
// (new, open, save, save as). It only gathers choices and reports them by
// signals; the open tab's worker copies or extracts the chosen pages and hands
// them over one at a time.

#include "documents/ImportPlan.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

#include <atomic>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class Switch;
struct ConfigInfo;
class SettingsController;

namespace filedlg
{
// The widgets of the dialog, named as the form names them.
struct Form {
    QPushButton* m_btn_close = nullptr;
    QLabel* m_back_lbl = nullptr;
    QLabel* m_back_right_lbl = nullptr;
    QLabel* m_left_title_lbl = nullptr;
    QLabel* m_right_title_lbl = nullptr;
    QLabel* m_mid_lbl1 = nullptr;
    QLabel* m_mid_lbl2 = nullptr;
    QPushButton* m_btn_open = nullptr;
    QPushButton* m_btn_export = nullptr;
    QPushButton* m_btn_project = nullptr;
    QScrollArea* m_file_open_sa = nullptr;
    QScrollArea* m_file_export_sa = nullptr;
    QScrollArea* m_file_project_sa = nullptr;
    QWidget* m_file_open_sa_content = nullptr;
    QWidget* m_file_export_sa_content = nullptr;
    QWidget* m_file_project_sa_content = nullptr;
    // open page
    QLabel* m_file_open_lbl1 = nullptr;
    QPushButton* m_file_open_path_btn = nullptr;
    QLabel* m_file_open_lbl1_sub1 = nullptr;
    QLabel* m_file_open_lbl2 = nullptr;
    QComboBox* m_file_open_page1_cbx = nullptr;
    QComboBox* m_file_open_page2_cbx = nullptr;
    QLabel* m_file_open_page_lbl = nullptr;
    QLabel* m_file_open_lbl3 = nullptr;
    QComboBox* m_file_open_pagefit_cbx = nullptr;
    QLabel* m_file_open_lbl4 = nullptr;
    QComboBox* m_file_open_pagebatch_cbx = nullptr;
    QLabel* m_file_open_lbl5 = nullptr;
    QLabel* m_file_open_lbl5_sub1 = nullptr;
    QLabel* m_file_open_preview_lbl = nullptr;
    QPushButton* m_file_open_load_btn = nullptr;
    QLabel* m_file_open_lbl6 = nullptr;
    // export page
    QPushButton* m_file_export_pdf_btn = nullptr;
    QPushButton* m_file_export_image_btn = nullptr;
    QRadioButton* m_file_export_radio_current = nullptr;
    QRadioButton* m_file_export_radio_total = nullptr;
    QRadioButton* m_file_export_radio_range = nullptr;
    QComboBox* m_file_export_page1_cbx = nullptr;
    QComboBox* m_file_export_page2_cbx = nullptr;
    QLabel* m_file_export_page_lbl = nullptr;
    // project page
    QPushButton* m_file_project_new_btn = nullptr;
    QPushButton* m_file_project_open_btn = nullptr;
    QPushButton* m_file_project_save_btn = nullptr;
    QPushButton* m_file_project_save_as_btn = nullptr;

    void setupUi(QWidget* dialog);
};

// page_batch of a page-layout item: left 1, centre 0, right 2.
int pageBatchOfLayoutIndex(int index);
// Largest preview of the screen's proportions inside a square of `side`.
QSize maxPreviewSize(int side, int screenWidth, int screenHeight);
// Where a released drag leaves the dialog: pulled back inside the parent,
// at most one pixel beyond its right and bottom edges.
QPoint pullInside(QPoint pos, QSize size, QSize parent);
} // namespace filedlg

class FileEnvSetDlg : public QWidget
{
    Q_OBJECT

public:
    explicit FileEnvSetDlg(QWidget* parent = nullptr);
    ~FileEnvSetDlg() override;

    // `menuTexts` is the "Menu" group in file order, the others are indexed by
    // key - 1400 and key - 700.
    void InitFileEnvSet(QString main_fontName, SettingsController* settings, double dpiRatio,
                        const QVector<QString>& importTexts, const QVector<QString>& saveNoteTexts,
                        const QVector<QString>& menuTexts, int screenWidth, int screenHeight);
    void ShowDlg(QRect parentRect, bool busy, int noteCount);
    void Show_ScrollArea(int sa_tab);
    void Hide_All_ScrollArea();

    // Open page, called by the main window.
    void setFilePath(QString filePath, QString workFolder, int pageCount);
    void setPreviewImage(QImage image);
    void InitFileOpen();
    void RequestPreview();
    // Stops a running import before its next page.
    void CancelLoad() { m_bLoadRun = false; }
    bool isLoading() const { return m_watcher.isRunning(); }

    void Set_ScrollArea_Style(QScrollArea* area, QWidget* content, bool verticalBar);
    QString GetStyle_ComboBox(QString family, int pointSize, int arrowSize) const;
    QString GetStyle_GrayLabel(QString family, int pointSize) const;

    filedlg::Form* ui = nullptr;
    Switch* m_switchInvert = nullptr;
    int currentTab() const { return m_nCurTab; }
    QString fileName() const { return m_strFileName; }
    int startPage() const { return m_nStartPage; }
    int endPage() const { return m_nEndPage; }
    int totalPage() const { return m_nTotalPage; }
    QSize previewSize() const { return maxSizePreview; }
    const QImage& previewImage() const { return m_previewImage; }
    int exportType() const { return m_nExportType; }

signals:
    void Signal_OpenDocuments();
    void Signal_AddDocuments(QString strFilePath, int page, bool bLast, int bPage, bool bInvert, int page_batch);
    void Signal_AddFinished();
    void Signal_MakePDFPreviewImage(int page, QSize maxSizePreview, int page_option, int page_batch);
    void Signal_ProgressWidgetValue(int value);
    void Signal_ProgressWidget(QString text, QRect rect);
    void Signal_ProgressWidgetClose();
    void Signal_save_proj();
    void Signal_FunctionLog_Count(int type);
    void Signal_ExportOperation(int type, int exportType, int nStart, int nEnd);
    void Signal_NewLecture();
    void Signal_OpenFile();
    void Signal_SaveFile();
    void Signal_SaveAsFile();
    void Signal_Close();

public slots:
    void slot_btn_close();
    void slot_btn_open();
    void slot_btn_export();
    void slot_btn_project();
    void slot_btn_path();
    void slot_cbx_page1_IndexChanged(int idx);
    void slot_cbx_page2_IndexChanged(int idx);
    void slot_cbx_pagefit_IndexChanged(int idx);
    void slot_cbx_pagebatch_IndexChanged(int idx);
    void slot_switch_invert(bool flag);
    void slot_btn_load();
    void slot_btn_pdf_export();
    void slot_btn_image_export();
    void slot_btn_new_project();
    void slot_btn_open_project();
    void slot_btn_save_project();
    void slot_btn_save_as_project();
    void thread_finished();
    void AddDocumentFinished();
    void slot_radio_current();
    void slot_export_cbx_page1_IndexChanged(int idx);
    void slot_export_cbx_page2_IndexChanged(int idx);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Job {
        QString source, folder, fileName;
        int total = 1, first = 1, last = 1;
        int pageOption = 0, pageBatch = 0;
        bool invert = false;
    };
    void Set_File_Open_ScrollArea(int x, int y, int width, int height, const QVector<QString>& texts);
    void Set_File_Export_ScrollArea(int x, int y, int width, int height, const QVector<QString>& texts);
    void Set_File_Project_ScrollArea(int x, int y, int width, int height, const QVector<QString>& texts);
    void LoadPDF(const Job& job);
    void showPreview();
    void refillExportRange();
    int exportTypeFromRadios() const;
    void setOpenControlsEnabled(bool on);
    int d(double v) const { return int(v * dpiRatio); }

    int m_nCurTab = 1;
    bool m_bDrag = false;
    QPoint m_pressPos;
    QPoint m_pressGlobalPos;
    int m_nDragDistance = 0;
    bool m_bPressed = false;
    QString m_strFilePath;
    QString m_strWorkFolder;
    QString m_strFileName;
    std::atomic<bool> m_bLoadRun{false};
    QFutureWatcher<void> m_watcher;
    bool m_bFileSelected = false;
    int m_nTotalPage = 1;
    int m_nStartPage = 1;
    int m_nEndPage = 1;
    QString m_strInvertOn;
    QString m_strInvertOff;
    QSize maxSizePreview;
    QString main_fontName;
    // the settings: read through m_config, the page fit kept through m_settings
    const ConfigInfo* m_config = nullptr;
    SettingsController* m_settings = nullptr;
    double dpiRatio = 1.0;
    QImage m_previewImage;
    QRect m_parentRT;
    importplan::PageHandOver m_handOver;
    int m_nExportType = 0;
    int m_nNoteCount = 0;
};
