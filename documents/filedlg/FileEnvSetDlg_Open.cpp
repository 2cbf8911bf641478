// The open tab: file, page range, fit, layout, inversion, preview, and the
// worker that hands the chosen pages to the main window one at a time.

#include "documents/filedlg/FileEnvSetDlg.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "documents/ImportPlan.h"
#include "documents/PdfLibraryBinding.h"
#include "settings/SettingsController.h"
#include "toolbar/controls/Switch.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QtConcurrent>

// Lays out the open tab, keeps the chosen file, page range and display options, and runs the
// import. A press on the path button goes out as a signal, and the answer comes back through
// setFilePath, which fills the page boxes and asks for a preview; the image returns through
// setPreviewImage. slot_btn_load copies the choices into a Job and starts LoadPDF on a pool
// thread, which reports progress and pages by signals. AddDocumentFinished tells the shared
// m_handOver that a page has been added, and CancelLoad clears m_bLoadRun to stop the run.
// m_bFileSelected keeps the page slots quiet while the boxes are being filled.
void FileEnvSetDlg::Set_File_Open_ScrollArea(int x, int y, int width, int height, const QVector<QString>& texts)
{
    qDebug() << "call Set_File_Open_ScrollArea | " << x << y << width << height;
    // Key 1412 reads entry 12; an index outside the vector gives an empty string.
    auto text = [&texts](int key) { return texts.value(key - 1400); };
    filedlg::Form& f = *ui;
    f.m_file_open_sa->setGeometry(x, y, width, height);
    f.m_file_open_sa_content->setGeometry(0, 0, width - (d(2) + d(3)), height);
    // slot_btn_load reads this label back as the caption of the progress display.
    f.m_right_title_lbl->setText(text(1412));
    const QString comboStyle = GetStyle_ComboBox(main_fontName, 11, d(17));
    const QString caption =
        QStringLiteral("QLabel {background: transparent; color: rgba(255,255,255,255); font: 13pt \"%1\";}")
            .arg(main_fontName);
    for (QLabel* l : {f.m_file_open_lbl1, f.m_file_open_lbl2, f.m_file_open_lbl3, f.m_file_open_lbl4,
                      f.m_file_open_lbl5, f.m_file_open_lbl6})
        l->setStyleSheet(caption);

    const int W = f.m_file_open_sa_content->width();
    auto below = [](QWidget* w) { return w->geometry().bottom(); };
    auto right = [](QWidget* w) { return w->geometry().right(); };
    f.m_file_open_lbl1->setGeometry(d(15), d(10), d(80), d(24));
    f.m_file_open_path_btn->setGeometry(right(f.m_file_open_lbl1) + d(15), f.m_file_open_lbl1->y() + d(2), d(46),
                                        d(22));
    f.m_file_open_lbl1_sub1->setGeometry(f.m_file_open_lbl1->x(), below(f.m_file_open_lbl1) + d(5), W - d(30),
                                         d(21));
    // Each row hangs on the bottom of the one above, so the order of these calls matters. At ratio
    // 1 this label spans 88 to 111, and the export tab places its pickers from that bottom edge.
    f.m_file_open_lbl2->setGeometry(d(15), below(f.m_file_open_lbl1_sub1) + d(30), d(100), d(24));
    f.m_file_open_page1_cbx->setGeometry(d(15), below(f.m_file_open_lbl2) + d(5), d(56), d(23));
    f.m_file_open_page_lbl->setGeometry(right(f.m_file_open_page1_cbx) + d(5), f.m_file_open_page1_cbx->y(), d(11),
                                        d(21));
    f.m_file_open_page2_cbx->setGeometry(right(f.m_file_open_page_lbl) + d(5), f.m_file_open_page1_cbx->y(), d(56),
                                         d(23));
    f.m_file_open_lbl3->setGeometry(d(15), below(f.m_file_open_page1_cbx) + d(30), d(100), d(24));
    f.m_file_open_pagefit_cbx->setGeometry(d(15), below(f.m_file_open_lbl3) + d(5), d(90), d(23));
    f.m_file_open_lbl4->setGeometry(d(15), below(f.m_file_open_pagefit_cbx) + d(30), d(100), d(24));
    f.m_file_open_pagebatch_cbx->setGeometry(d(15), below(f.m_file_open_lbl4) + d(5), d(110), d(23));
    f.m_file_open_lbl5->setGeometry(d(15), below(f.m_file_open_pagebatch_cbx) + d(30), d(85), d(24));
    f.m_file_open_lbl5_sub1->setGeometry(f.m_file_open_lbl5->x(), below(f.m_file_open_lbl5) + d(5), d(68), d(19));
    // The switch is taller than its label, so it is centred on the label's middle line instead of
    // sharing its top.
    const int centre = f.m_file_open_lbl5->geometry().center().y();
    m_switchInvert->setGeometry(right(f.m_file_open_lbl5) + d(3), centre - d(36) / 2, int(36 * 1.2 * dpiRatio),
                                d(36));
    // The preview column is placed from the right edge, while the controls are placed from the
    // left; extra width goes into the gap between them.
    f.m_file_open_lbl6->setGeometry(W - d(414) - d(20), f.m_file_open_lbl3->y() - d(20), d(414), d(24));
    f.m_file_open_preview_lbl->setGeometry(f.m_file_open_lbl6->x(), below(f.m_file_open_lbl6) + d(5), d(414),
                                           d(262));
    // The width is derived from the preview's right edge so that the button spans both columns. At
    // ratio 1 with W = 700 the preview ends at 679, the width is 666 and the button ends at 680.
    f.m_file_open_load_btn->setGeometry(d(15), below(f.m_file_open_preview_lbl) + d(20),
                                        right(f.m_file_open_preview_lbl) - d(13), d(60));

    f.m_file_open_lbl1->setText(text(1407));
    f.m_file_open_lbl2->setText(text(1408));
    f.m_file_open_lbl3->setText(text(1404));
    f.m_file_open_lbl4->setText(text(1414));
    f.m_file_open_lbl5->setText(text(1413));
    f.m_file_open_lbl6->setText(text(1411));
    f.m_file_open_load_btn->setText(text(1412));

    f.m_file_open_path_btn->setStyleSheet(
        QStringLiteral("QPushButton {background: transparent; color: white; border-radius: %1px;}").arg(d(3)));
    const QPixmap folder =
        iUtil::GetSvgPixmap(QStringLiteral(":/Env/rec_save_path_btn2"), QSize(d(46), d(22)), QPoint(0, 0),
                            QSize(d(46), d(22)));
    f.m_file_open_path_btn->setIcon(folder);
    f.m_file_open_path_btn->setIconSize(folder.size());
    connect(f.m_file_open_path_btn, &QPushButton::clicked, this, &FileEnvSetDlg::slot_btn_path);

    // Kept as members because the label changes with the switch long after texts is gone.
    m_strInvertOn = text(1418);
    m_strInvertOff = text(1419);
    f.m_file_open_lbl1_sub1->setStyleSheet(GetStyle_GrayLabel(main_fontName, 11));
    f.m_file_open_lbl1_sub1->setText(QString());
    f.m_file_open_lbl5_sub1->setStyleSheet(GetStyle_GrayLabel(main_fontName, 11));
    f.m_file_open_lbl5_sub1->setText(m_strInvertOff);
    f.m_file_open_page_lbl->setStyleSheet(
        QStringLiteral("QLabel {background: transparent; color: rgba(58,58,58,255); font: bold 11pt \"%1\";}")
            .arg(main_fontName));
    f.m_file_open_page_lbl->setText(QStringLiteral("~"));

    for (QComboBox* c : {f.m_file_open_page1_cbx, f.m_file_open_page2_cbx, f.m_file_open_pagefit_cbx,
                         f.m_file_open_pagebatch_cbx}) {
        c->setItemDelegate(new QStyledItemDelegate(c));
        c->setStyleSheet(comboStyle);
    }
    connect(f.m_file_open_page1_cbx, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_cbx_page1_IndexChanged);
    connect(f.m_file_open_page2_cbx, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_cbx_page2_IndexChanged);
    // The order of the items is part of the meaning: the index is stored as page_option and sent
    // as the page fit. The boxes are filled before they are connected, so filling them neither
    // writes the setting nor requests a preview.
    f.m_file_open_pagefit_cbx->addItems({text(1406), text(1405)});
    f.m_file_open_pagefit_cbx->setCurrentIndex(0);
    connect(f.m_file_open_pagefit_cbx, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_cbx_pagefit_IndexChanged);
    // The order must match pageBatchOfLayoutIndex, which turns the index into the page_batch
    // value.
    f.m_file_open_pagebatch_cbx->addItems({text(1415), text(1416), text(1417)});
    f.m_file_open_pagebatch_cbx->setCurrentIndex(1);
    connect(f.m_file_open_pagebatch_cbx, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_cbx_pagebatch_IndexChanged);

    m_switchInvert->setDpiRatio(dpiRatio);
    m_switchInvert->show();
    connect(m_switchInvert, &Switch::clicked, this, &FileEnvSetDlg::slot_switch_invert);

    f.m_file_open_preview_lbl->setStyleSheet(
        QStringLiteral("QLabel {background-color: rgba(70,70,70,255); border-style: solid; border-radius: %1px;}")
            .arg(d(20)));
    f.m_file_open_preview_lbl->setText(QString());
    f.m_file_open_load_btn->setStyleSheet(
        QStringLiteral("QPushButton {background-color: rgba(94,94,94,255); color: white; font: 16pt \"%1\"; "
                       "border-radius: %2px; text-align: center;}"
                       "QPushButton:hover {background-color: rgba(102,102,102,255);}")
            .arg(main_fontName)
            .arg(d(10)));
    connect(f.m_file_open_load_btn, &QPushButton::clicked, this, &FileEnvSetDlg::slot_btn_load);

    Set_ScrollArea_Style(f.m_file_open_sa, f.m_file_open_sa_content, false);
    qDebug() << "Set_File_Open_ScrollArea | m_file_open_sa |  geo : " << f.m_file_open_sa->geometry();
    qDebug() << "Set_File_Open_ScrollArea | m_file_open_sa_content geo : " << f.m_file_open_sa_content->geometry();
}

// Switches all that depends on a chosen file. The path button and the file name are left out, so a
// file can be picked while the rest is off.
void FileEnvSetDlg::setOpenControlsEnabled(bool on)
{
    filedlg::Form& f = *ui;
    for (QWidget* w :
         {static_cast<QWidget*>(f.m_file_open_lbl2), static_cast<QWidget*>(f.m_file_open_page1_cbx),
          static_cast<QWidget*>(f.m_file_open_page2_cbx), static_cast<QWidget*>(f.m_file_open_page_lbl),
          static_cast<QWidget*>(f.m_file_open_lbl3), static_cast<QWidget*>(f.m_file_open_pagefit_cbx),
          static_cast<QWidget*>(f.m_file_open_lbl4), static_cast<QWidget*>(f.m_file_open_pagebatch_cbx),
          static_cast<QWidget*>(f.m_file_open_lbl5), static_cast<QWidget*>(f.m_file_open_lbl5_sub1),
          static_cast<QWidget*>(m_switchInvert), static_cast<QWidget*>(f.m_file_open_lbl6),
          static_cast<QWidget*>(f.m_file_open_preview_lbl), static_cast<QWidget*>(f.m_file_open_load_btn)})
        w->setEnabled(on);
}

// Returns the tab to its state without a file. The boxes, the switch and its text are reset only
// if a file had been chosen.
void FileEnvSetDlg::InitFileOpen()
{
    m_strFilePath.clear();
    m_strWorkFolder.clear();
    m_strFileName.clear();
    setOpenControlsEnabled(false);
    ui->m_file_open_preview_lbl->setPixmap(QPixmap());
    if (m_bFileSelected) {
        // Cleared before the boxes are emptied, so that their change slots return at once and do
        // not touch the range.
        m_bFileSelected = false;
        ui->m_file_open_lbl1_sub1->clear();
        ui->m_file_open_page1_cbx->clear();
        ui->m_file_open_page2_cbx->clear();
        m_switchInvert->setChecked(false);
        m_switchInvert->initState(false);
        ui->m_file_open_lbl5_sub1->setText(m_strInvertOff);
    }
    m_nTotalPage = m_nStartPage = m_nEndPage = 1;
    setCursor(Qt::ArrowCursor);
}

// Takes over the chosen file and selects all of its pages: a file of 12 pages gives 1 ~ 12. The
// range members are set directly, because the page slots do nothing until the flag is raised
// again.
void FileEnvSetDlg::setFilePath(QString filePath, QString workFolder, int pageCount)
{
    m_bFileSelected = false;
    setOpenControlsEnabled(true);
    // The call above enabled every control, so the layout box has to be switched off again for
    // page fit 1, which does not allow a choice of layout.
    if (m_config && m_config->page_option == 1)
        ui->m_file_open_pagebatch_cbx->setEnabled(false);
    qDebug() << "filePath :" << filePath;
    m_strFileName = QFileInfo(filePath).fileName();
    ui->m_file_open_lbl1_sub1->setText(m_strFileName);
    qDebug() << "fileName :" << m_strFileName << "pageCount :" << pageCount;
    m_strFilePath = filePath;
    m_strWorkFolder = workFolder;
    m_nTotalPage = pageCount;
    m_nStartPage = 1;
    m_nEndPage = pageCount;
    ui->m_file_open_page1_cbx->clear();
    ui->m_file_open_page2_cbx->clear();
    qDebug() << importplan::rangeText(1, pageCount);
    for (int i = 1; i <= pageCount; ++i) {
        ui->m_file_open_page1_cbx->addItem(QString::number(i));
        ui->m_file_open_page2_cbx->addItem(QString::number(i));
    }
    ui->m_file_open_page1_cbx->setCurrentIndex(0);
    ui->m_file_open_page2_cbx->setCurrentIndex(pageCount - 1);
    // Raised only after both boxes are complete, and before RequestPreview, which does nothing
    // without it. The file therefore causes one preview request and not one for each change of
    // index.
    m_bFileSelected = true;
    RequestPreview();
    emit Signal_ProgressWidgetValue(0);
}

// Asks for the first page of the range with the current fit and layout. Pages are counted from 1
// in the boxes and from 0 in the signal, so page 3 goes out as 2.
void FileEnvSetDlg::RequestPreview()
{
    qDebug() << "m_file_open_pagefit_cbx->currentIndex() :" << ui->m_file_open_pagefit_cbx->currentIndex();
    const int batch = filedlg::pageBatchOfLayoutIndex(ui->m_file_open_pagebatch_cbx->currentIndex());
    if (m_bFileSelected)
        emit Signal_MakePDFPreviewImage(m_nStartPage - 1, maxSizePreview, ui->m_file_open_pagefit_cbx->currentIndex(),
                                        batch);
}

// Refills `target` with from..to, keeping `keep` selected when it is among them.
static void refill(QComboBox* target, int from, int to, int keep)
{
    target->clear();
    for (int i = from; i <= to; ++i) {
        // The first item added becomes the current one by itself, so from is selected when keep is
        // not among the numbers.
        target->addItem(QString::number(i));
        if (i == keep)
            target->setCurrentIndex(target->count() - 1);
    }
}

// The last box is cut to start at the new first page. With ten pages and 1 ~ 6, choosing 4 lists 4
// to 10, keeps 6 and requests the preview of page 4.
void FileEnvSetDlg::slot_cbx_page1_IndexChanged(int idx)
{
    qDebug() << "call slot_cbx_page1_IndexChanged() | idx : " << idx;
    if (!m_bFileSelected)
        return;
    QComboBox* last = ui->m_file_open_page2_cbx;
    // The refill changes the last box's index; its slot would answer by clearing the first box
    // while that box's change is still being handled.
    disconnect(last, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &FileEnvSetDlg::slot_cbx_page2_IndexChanged);
    const int first = ui->m_file_open_page1_cbx->currentText().toInt();
    // The old number is read as an argument, before refill clears the box.
    refill(last, first, m_nTotalPage, last->currentText().toInt());
    if (first != m_nStartPage) {
        m_nStartPage = first;
        RequestPreview();
    }
    // The last page follows what the list now shows.
    m_nEndPage = last->currentText().toInt();
    connect(last, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_cbx_page2_IndexChanged);
}

// The first box is cut to 1 up to the new last page. Its number stays selected, as the last box
// offers no page below it, so the start is unchanged and no new preview is needed.
void FileEnvSetDlg::slot_cbx_page2_IndexChanged(int idx)
{
    qDebug() << "call slot_cbx_page2_IndexChanged() | idx : " << idx;
    if (!m_bFileSelected)
        return;
    QComboBox* first = ui->m_file_open_page1_cbx;
    disconnect(first, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &FileEnvSetDlg::slot_cbx_page1_IndexChanged);
    const int lastPage = ui->m_file_open_page2_cbx->currentText().toInt();
    refill(first, 1, lastPage, first->currentText().toInt());
    m_nEndPage = lastPage;
    connect(first, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_cbx_page1_IndexChanged);
}

void FileEnvSetDlg::slot_cbx_pagefit_IndexChanged(int idx)
{
    qDebug() << "call slot_cbx_pagefit_IndexChanged() | idx : " << idx;
    RequestPreview();
    if (m_settings)
        m_settings->setBoardOption(&ConfigInfo::page_option, idx);
    // Fit 1 goes with layout item 1. The box is disabled before its index is moved, because
    // slot_cbx_pagebatch_IndexChanged skips the preview for a disabled box.
    if (idx == 1) {
        ui->m_file_open_pagebatch_cbx->setEnabled(false);
        ui->m_file_open_pagebatch_cbx->setCurrentIndex(1);
    } else {
        ui->m_file_open_pagebatch_cbx->setEnabled(true);
    }
}

void FileEnvSetDlg::slot_cbx_pagebatch_IndexChanged(int idx)
{
    qDebug() << "call slot_cbx_pagebatch_IndexChanged() | idx : " << idx;
    if (ui->m_file_open_pagebatch_cbx->isEnabled())
        RequestPreview();
}

// Flips the kept image in place, so the page need not be requested again. This relies on
// m_previewImage matching the switch, which setPreviewImage sees to for each new image.
void FileEnvSetDlg::slot_switch_invert(bool flag)
{
    qDebug() << "call slot_switch_invert() | flag : " << flag;
    ui->m_file_open_lbl5_sub1->setText(flag ? m_strInvertOn : m_strInvertOff);
    if (m_previewImage.isNull())
        return;
    m_previewImage.invertPixels(QImage::InvertRgba);
    showPreview();
}

// Receives the answer to RequestPreview. The image is passed by value, so inverting it here leaves
// the sender's copy alone, and the label takes its size so that no background shows around the
// page.
void FileEnvSetDlg::setPreviewImage(QImage image)
{
    QLabel* preview = ui->m_file_open_preview_lbl;
    preview->resize(image.size());
    if (m_switchInvert->isChecked())
        image.invertPixels(QImage::InvertRgba);
    m_previewImage = image;
    showPreview();
}

// Draws the kept image through a rounded clip onto a transparent pixmap, so the corners stay open.
// The radius follows the label's own: 30 pixels for both at ratio 1.5.
void FileEnvSetDlg::showPreview()
{
    QPixmap rounded(m_previewImage.size());
    rounded.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label; a pixmap
        // should not be shared while it is still being painted on.
        QPainter p(&rounded);
        p.setRenderHints(QPainter::Antialiasing |
                         QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, m_previewImage.width(), m_previewImage.height()), 20 * dpiRatio,
                            20 * dpiRatio);
        p.setClipPath(clip);
        p.drawImage(0, 0, m_previewImage);
    }
    ui->m_file_open_preview_lbl->setPixmap(rounded);
}

// Only asks for a file; the tab changes when setFilePath is called with the result.
void FileEnvSetDlg::slot_btn_path()
{
    qDebug() << "call slot_btn_path()";
    emit Signal_OpenDocuments();
}

// Starts one import at a time: without a file, or while the watcher is still running, the press is
// ignored. The progress display and the project save are requested before the worker starts.
void FileEnvSetDlg::slot_btn_load()
{
    if (!m_bFileSelected || m_watcher.isRunning())
        return;
    emit Signal_FunctionLog_Count(5);
    emit Signal_ProgressWidget(ui->m_right_title_lbl->text(), geometry());
    emit Signal_save_proj();
    // An earlier CancelLoad leaves this false, so it must be raised before the worker begins to
    // check it.
    m_bLoadRun = true;
    // The worker gets a copy of all choices, since widgets may be read only on the GUI thread and
    // the user can change them during the run.
    Job job;
    job.source = m_strFilePath;
    job.folder = m_strWorkFolder;
    job.fileName = m_strFileName;
    job.total = m_nTotalPage;
    job.first = m_nStartPage;
    job.last = m_nEndPage;
    job.pageOption = ui->m_file_open_pagefit_cbx->currentIndex();
    job.pageBatch = filedlg::pageBatchOfLayoutIndex(ui->m_file_open_pagebatch_cbx->currentIndex());
    job.invert = m_switchInvert->isChecked();
    // Dropping the old connection first keeps a single one over repeated imports. It is made
    // before setFuture so that even a very short run is noticed.
    disconnect(&m_watcher, &QFutureWatcher<void>::finished, this, &FileEnvSetDlg::thread_finished);
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, &FileEnvSetDlg::thread_finished);
    m_watcher.setFuture(QtConcurrent::run([this, job] { LoadPDF(job); }));
    // thread_finished does not turn the button on again; setFilePath does so when it takes a file.
    ui->m_file_open_load_btn->setEnabled(false);
}

// Runs on a pool thread: it must not touch widgets and reaches the window by signals, which Qt
// queues to receivers on another thread under the default connection type. The chosen pages are
// first written to a file in the work folder, then handed over step by step.
void FileEnvSetDlg::LoadPDF(const Job& job)
{
    // mkpath also creates missing parent folders.
    if (!QDir(job.folder).exists())
        QDir().mkpath(job.folder);
    const QString target =
        importplan::writeImportFile(job.source, job.first, job.last, job.total, job.folder, job.fileName);
    const bool made = !target.isEmpty();
    qDebug() << "debug ---------- LoadPDF ----------" << job.first << job.last;
    // Without the copy there is no page to hand over: the import ends here and
    // the main window says why.
    if (!made) {
        emit Signal_ProgressWidgetClose();
        // The empty path and page -1 mark the failure, and the last flag is set because no page
        // will follow.
        emit Signal_AddDocuments(QString(), -1, true, job.pageOption, job.invert, job.pageBatch);
        return;
    }
    const bool whole =
        m_handOver.run(importplan::steps(job.first, job.last), m_bLoadRun, [&](const importplan::Step& s) {
            qDebug() << "fLoadPercent =" << s.fraction;
            emit Signal_ProgressWidgetValue(s.percent);
            emit Signal_AddDocuments(target, s.page, s.last, job.pageOption, job.invert, job.pageBatch);
        });
    // A run that was cut short may never reach the step marked last, so the end is reported
    // separately.
    if (!whole)
        emit Signal_AddFinished();
    emit Signal_ProgressWidgetClose();
    qDebug() << "Note_PDFLoadWidget | LoadPDF | DONE";
}

void FileEnvSetDlg::thread_finished()
{
    qDebug() << "Note_PDFLoadWidget | thread_finished";
}

// To be called once a page has been added; it passes this on to m_handOver, which the worker is
// using for the run.
void FileEnvSetDlg::AddDocumentFinished()
{
    m_handOver.added();
}
