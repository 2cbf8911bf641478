/*
 * Lets the user choose pages, fit and inversion for a PDF, previews the first chosen page and
 * imports the range. setFilePath fills the panel, and the render button copies the choices into a
 * Job that LoadPDF works through on another thread. LoadPDF writes the file, then announces its
 * pages one by one, and AddDocumentFinished releases it for the next. Clearing m_bRun cancels the
 * run from the panel's side.
 */
#include "documents/Note_PDFLoadWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "documents/DocumentPanelFrame.h"
#include "documents/ImportPlan.h"
#include "documents/PdfLibraryBinding.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtConcurrent>

Note_PDFLoadWidget::Note_PDFLoadWidget(QWidget* parent)
    : QWidget(parent), m_frame(DocumentPanelFrame::create(this))
{
    // The contents keep the size given by resize() here and in the event filter, and scroll when
    // they are taller than the panel.
    m_frame.scroll->setWidgetResizable(false);
    m_labelFileNameData = makePanelLabel(m_frame.contents, "label_FileNameData");
    m_labelSelectPageData = makePanelLabel(m_frame.contents, "label_SelectPageData");
    m_labelSetupPage = makePanelLabel(m_frame.contents, "label_SetupPage");
    m_radioFitWidth = new QRadioButton(m_frame.contents);
    m_radioFitWidth->setObjectName(QStringLiteral("radio_FitWidth"));
    m_radioFitHeight = new QRadioButton(m_frame.contents);
    m_radioFitHeight->setObjectName(QStringLiteral("radio_FitHeight"));
    m_labelPreview = makePanelLabel(m_frame.contents, "label_Preview");
    m_labelPreviewImg = makePanelLabel(m_frame.contents, "label_PreviewImg");
    m_btnRender = makePanelButton(m_frame.contents, "Btn_Render");
    m_labelSelectPage = makePanelLabel(m_frame.contents, "label_SelectPage");
    m_btnFileName = makePanelButton(m_frame.contents, "Btn_FileName");
    m_btnSelectPage = makePanelButton(m_frame.contents, "Btn_SelectPage");
    m_labelInvert = makePanelLabel(m_frame.contents, "label_Invert");
    m_labelInvertData = makePanelLabel(m_frame.contents, "label_InvertData");
    // The inversion switch: a checkable button drawn as an on/off toggle.
    m_switch = makePanelButton(m_frame.contents, "Switch_Invert");
    m_switch->setCheckable(true);
    m_labelSelectPage->hide();

    // writeImportFile takes its editor from this same process-wide binding when only part of a
    // document is imported.
    PdfLibraryBinding::process().LoadModulePdfEditor(this);
    // Comes last because it touches the widgets made above. The "no file" and "no page" texts are
    // filled in later by InitWidget.
    ResetPanel();
}

Note_PDFLoadWidget::~Note_PDFLoadWidget()
{
    // The worker may still announce a page; it stops at the cleared flag.
    m_bRun = false;
    // The worker uses this object's members, so they must outlive it. Its wait for a page ends
    // within about 20 ms of the cleared flag, but a file being written is finished first.
    m_watcher.waitForFinished();
}

// The file name button is left out, so a file can still be chosen while the rest of the panel is
// disabled.
void Note_PDFLoadWidget::setControlsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_btnSelectPage, m_labelSelectPage, m_labelSelectPageData, m_labelSetupPage, m_labelInvert,
             m_switch, m_radioFitWidth, m_radioFitHeight, m_btnRender})
        w->setEnabled(on);
}

void Note_PDFLoadWidget::ResetPanel()
{
    m_strFilePath.clear();
    m_strOutputFolder.clear();
    m_strFileName.clear();
    setControlsEnabled(false);
    m_radioFitHeight->setChecked(true);
    m_bFileSet = false;
    // A count of 1 rather than 0 keeps the bounds in PageSelectClosed valid before a file is set.
    m_nPageCount = m_nStart = m_nEnd = 1;
    m_labelFileNameData->setText(m_strNoFile);
    m_labelSelectPageData->setText(m_strNoPage);
    m_preview = QImage();
    m_labelPreviewImg->clear();
}

void Note_PDFLoadWidget::InitWidget(double r, const LanguageTexts& lang, const QString& fontFamily,
                                    int fontSize, int viewWidth, int viewHeight)
{
    m_r = r;
    // Turns layout units into pixels by scaling with r and cutting the fraction: at r = 1.5, k(22)
    // is 33.
    auto k = [r](double v) { return int(v * r); };
    const int w = width();
    const int small = fontSize - 3;

    m_strNoFile = lang.text(LangGroup::Import, 1401);
    m_strNoPage = lang.text(LangGroup::Import, 1403);
    m_strInvertOn = lang.text(LangGroup::Config, 409);
    m_strInvertOff = lang.text(LangGroup::Config, 410);
    m_frame.menu->setText(lang.text(LangGroup::Menu, 827));
    m_strProgressTitle = m_frame.menu->text();
    m_btnFileName->setText(lang.text(LangGroup::Import, 1407));
    m_btnSelectPage->setText(lang.text(LangGroup::Import, 1408));
    m_labelSelectPage->setText(QStringLiteral("%1 <img src=\":/MainMenu/Input\" width=%2 height=%2>")
                                   .arg(lang.text(LangGroup::Import, 1408))
                                   .arg(k(12)));
    m_labelSetupPage->setText(lang.text(LangGroup::Import, 1404));
    m_radioFitWidth->setText(lang.text(LangGroup::Import, 1405));
    m_radioFitHeight->setText(lang.text(LangGroup::Import, 1406));
    m_labelPreview->setText(lang.text(LangGroup::Import, 1411));
    m_btnRender->setText(lang.text(LangGroup::Import, 1412));
    m_labelInvert->setText(lang.text(LangGroup::Import, 1413));
    m_labelInvertData->setText(m_strInvertOff);
    // The constructor's reset ran without these texts, so they are shown now; the name and range
    // of a file already chosen stay.
    if (!m_bFileSet) {
        m_labelFileNameData->setText(m_strNoFile);
        m_labelSelectPageData->setText(m_strNoPage);
    }

    // The preview has the view's aspect ratio inside a square of the panel's width.
    const int side = w - k(28);
    // At r = 1 a 300 wide panel gives side 272, and a 600 x 800 view then gives a box of 204 x
    // 272.
    m_previewBox = importplan::previewBox(side, viewWidth, viewHeight);

    m_frame.style(this, r, fontSize + 3, fontFamily, k(3),
                  QStringLiteral("QScrollArea {background: transparent; border: 0px;}"));

    const int inner = w - k(60);
    // y runs down the panel, growing by each row's height and gap, so a new row only needs its own
    // step. At r = 1 the preview picture starts at 222.
    int y = 0;
    m_btnFileName->setGeometry(0, y, w, k(40));
    y += k(40);
    m_labelFileNameData->setGeometry(k(30), y, inner, k(22));
    y += k(30);
    m_btnSelectPage->setGeometry(0, y, w, k(40));
    y += k(40);
    m_labelSelectPageData->setGeometry(k(30), y, inner, k(22));
    y += k(30);
    m_labelSetupPage->setGeometry(k(30), y, inner, k(22));
    y += k(26);
    m_radioFitHeight->setGeometry(k(30), y, k(85), k(22));
    m_radioFitWidth->setGeometry(k(30) + k(85), y, k(85), k(22));
    y += k(30);
    m_labelPreview->setGeometry(k(30), y, inner, k(22));
    y += k(26);
    m_labelPreviewImg->setGeometry(k(14), y, m_previewBox.width(), m_previewBox.height());
    // The rows below move with the preview's height, which depends on the view's aspect ratio.
    y += m_previewBox.height() + k(10);
    m_labelInvert->setGeometry(k(30), y, inner / 2, k(22));
    // The 44 units taken off are the switch's 40 and a gap of 4, so the text ends before the
    // switch.
    m_labelInvertData->setGeometry(k(30) + inner / 2, y, inner / 2 - k(44), k(22));
    m_switch->setGeometry(w - k(30) - k(40), y, k(40), k(22));
    y += k(36);
    m_btnRender->setGeometry(k(14), y, w - k(28), k(46));

    const QString sub = iUtil::GetSubMenuBtnStyle(small, fontFamily, 18 * r);
    m_btnFileName->setStyleSheet(sub);
    m_btnSelectPage->setStyleSheet(sub);
    for (QLabel* l : {m_labelSetupPage, m_labelPreview, m_labelInvert})
        l->setStyleSheet(iUtil::GetLabelStyle(small, fontFamily, 0));
    for (QLabel* l : {m_labelFileNameData, m_labelSelectPageData, m_labelInvertData})
        l->setStyleSheet(iUtil::GetGrayLabelStyle(small, fontFamily));
    for (QRadioButton* b : {m_radioFitWidth, m_radioFitHeight})
        b->setStyleSheet(iUtil::GetRadioBtnStyle(small, fontFamily, qMax(1, k(1)), k(7), k(14)));
    m_btnRender->setStyleSheet(iUtil::GetOutlineBtnStyle(small, fontFamily));
    // The radius is half of the switch's height of 22 units, which gives it round ends.
    m_switch->setStyleSheet(QStringLiteral("QPushButton { border-radius: %1px; background: #c8c8c8; }"
                                           "QPushButton:checked { background: #3c8cf0; }")
                                .arg(k(11)));

    connect(m_btnFileName, &QPushButton::clicked, this, &Note_PDFLoadWidget::BtnFileName);
    connect(m_btnSelectPage, &QPushButton::clicked, this, &Note_PDFLoadWidget::BtnSelectPage);
    connect(m_btnRender, &QPushButton::clicked, this, &Note_PDFLoadWidget::BtnWidgetRendering);
    connect(m_frame.close, &QPushButton::clicked, this, &Note_PDFLoadWidget::BtnWidgetClose);
    connect(m_radioFitWidth, &QRadioButton::clicked, this, &Note_PDFLoadWidget::RadioFitWidthClicked);
    connect(m_radioFitHeight, &QRadioButton::clicked, this, &Note_PDFLoadWidget::RadioFitHeightClicked);
    connect(m_switch, &QPushButton::clicked, this, &Note_PDFLoadWidget::OptCheckInvert);
    // The panel filters its own events, so eventFilter can lay the contents out again.
    installEventFilter(this);
    // The height is taken from the render button, here and in eventFilter, so that button must
    // remain the lowest row.
    m_frame.contents->resize(w, m_btnRender->geometry().bottom() + 20);
}

void Note_PDFLoadWidget::setFilePath(const QString& path, const QString& outputFolder, int pageCount)
{
    m_bFileSet = true;
    setControlsEnabled(true);
    m_strFileName = QFileInfo(path).fileName();
    m_labelFileNameData->setText(m_strFileName);
    qDebug() << "Note_PDFLoadWidget::setFilePath | file :" << m_strFileName;
    m_strFilePath = path;
    m_strOutputFolder = outputFolder;
    // At least one page is assumed, so the range 1..count is never empty. It starts as the whole
    // document, which writeImportFile copies instead of extracting.
    m_nPageCount = qMax(1, pageCount);
    m_nStart = 1;
    m_nEnd = m_nPageCount;
    m_labelSelectPageData->setText(importplan::rangeText(m_nStart, m_nEnd));
    // Reads m_nStart and the fit, so the new range has to be set before it.
    requestPreview();
    emit Signal_ProgressWidgetValue(0);
}

void Note_PDFLoadWidget::requestPreview()
{
    // The range is 1-based and the preview's page 0-based. Option 1 fits the width and 0 the whole
    // page, as in importplan::previewPlacement.
    emit Signal_MakePDFPreviewImage(m_nStart - 1, m_previewBox, m_radioFitWidth->isChecked() ? 1 : 0);
}

void Note_PDFLoadWidget::SetPreviewImage(QImage image)
{
    // Kept without inversion, so that OptCheckInvert can switch both ways from the same picture;
    // only the local copy is inverted below.
    m_preview = image;
    m_labelPreviewImg->resize(image.size());
    if (m_switch->isChecked())
        image.invertPixels();
    m_labelPreviewImg->setPixmap(QPixmap::fromImage(image));
}

void Note_PDFLoadWidget::SetPageFit(int fit)
{
    // Here 1 selects fit height, whereas in a Job or a preview request 1 stands for fit width.
    // setChecked does not emit clicked, so no preview is requested.
    if (fit == 1)
        m_radioFitHeight->setChecked(true);
    else
        m_radioFitWidth->setChecked(true);
}

void Note_PDFLoadWidget::CancelLoad()
{
    // Only asks the worker to stop. It sees the flag before the next page or while waiting for the
    // current one, and a file being written is completed.
    m_bRun = false;
}

void Note_PDFLoadWidget::BtnSelectPage()
{
    emit Signal_PageSelectWidget(geometry(), m_nPageCount, m_nStart, m_nEnd, 3, 1);
}

void Note_PDFLoadWidget::PageSelectClosed(int nCurStart, int nCurEnd)
{
    m_nStart = qBound(1, nCurStart, m_nPageCount);
    // Bounded from the new start, so the range can't be reversed: with 10 pages, 8 and 3 become 8
    // and 8.
    m_nEnd = qBound(m_nStart, nCurEnd, m_nPageCount);
    m_labelSelectPageData->setText(importplan::rangeText(m_nStart, m_nEnd));
    requestPreview();
}

void Note_PDFLoadWidget::RadioFitWidthClicked()
{
    requestPreview();
}

void Note_PDFLoadWidget::RadioFitHeightClicked()
{
    requestPreview();
}

void Note_PDFLoadWidget::OptCheckInvert(bool checked)
{
    m_labelInvertData->setText(checked ? m_strInvertOn : m_strInvertOff);
    // Without a picture just the text changes; SetPreviewImage looks at the switch when one
    // arrives.
    if (m_preview.isNull())
        return;
    QImage shown = m_preview;
    if (checked)
        shown.invertPixels();
    m_labelPreviewImg->setPixmap(QPixmap::fromImage(shown));
}

void Note_PDFLoadWidget::BtnFileName()
{
    emit Signal_OpenDocuments();
}

void Note_PDFLoadWidget::BtnWidgetClose()
{
    emit Signal_PDFLoadWidget();
}

void Note_PDFLoadWidget::AddDocumentFinished()
{
    // Must follow each announced page: until then the worker stays in PageHandOver::run, and only
    // a cancel ends that wait otherwise.
    m_handOver.added();
}

void Note_PDFLoadWidget::thread_finished()
{
    qDebug() << "Note_PDFLoadWidget | thread_finished";
}

void Note_PDFLoadWidget::BtnWidgetRendering()
{
    // One import runs at a time, as the hand-over and m_bRun are shared by all runs of this panel.
    if (!m_bFileSet || m_watcher.isRunning())
        return;
    emit Signal_FunctionLog_Count(5);
    emit Signal_ProgressWidget(m_strProgressTitle, geometry());
    emit Signal_save_proj();
    // Set before the worker starts; with the flag still cleared, the hand-over would stop before
    // its first page.
    m_bRun = true;
    // The worker gets its own copy of the choices, so changes made in the panel during the import
    // do not reach it.
    Job job;
    job.source = m_strFilePath;
    job.folder = m_strOutputFolder;
    job.fileName = m_strFileName;
    job.pageCount = m_nPageCount;
    job.first = m_nStart;
    job.last = m_nEnd;
    job.bPage = m_radioFitWidth->isChecked() ? 1 : 0;
    job.invert = m_switch->isChecked();
    // Disconnecting first keeps a single connection over repeated imports. It is made before
    // setFuture, so a quick finish is not missed.
    disconnect(&m_watcher, &QFutureWatcher<void>::finished, this, &Note_PDFLoadWidget::thread_finished);
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, &Note_PDFLoadWidget::thread_finished);
    m_watcher.setFuture(QtConcurrent::run([this, job] { LoadPDF(job); }));
    // Enabled again by closeEvent or by the next setFilePath.
    m_btnRender->setEnabled(false);
}

// Runs on a worker thread, so it talks to the window through signals and does not touch widgets.
void Note_PDFLoadWidget::LoadPDF(const Job& job)
{
    QDir folder(job.folder);
    // mkdir creates just the last folder of the path, so its parent must exist.
    if (!folder.exists())
        QDir().mkdir(job.folder);
    const QString target =
        importplan::writeImportFile(job.source, job.first, job.last, job.pageCount, job.folder, job.fileName);
    const bool made = !target.isEmpty();
    // Without the copy there is no page to hand over: the main window ends
    // the import and says why.
    if (!made) {
        emit Signal_ProgressWidgetClose();
        // The empty path and page -1 mark the failure, and `true` marks this as the last call of
        // the import.
        emit Signal_AddDocuments(QString(), -1, true, job.bPage, job.invert);
        return;
    }

    // A cancel or the panel's end also ends the wait: the page already
    // announced is still added, as its call is queued before the finish.
    const bool whole = m_handOver.run(importplan::steps(job.first, job.last), m_bRun, [&](const importplan::Step& s) {
        qDebug() << "fLoadPercent =" << s.fraction;
        emit Signal_ProgressWidgetValue(s.percent);
        emit Signal_AddDocuments(target, s.page, s.last, job.bPage, job.invert);
    });
    // A run that went through has already sent a step with `last` set. One that was cut short has
    // not, so the end is told separately.
    if (!whole)
        emit Signal_AddFinished();
    emit Signal_ProgressWidgetClose();
    qDebug() << "Note_PDFLoadWidget | LoadPDF | DONE";
}

bool Note_PDFLoadWidget::eventFilter(QObject* watched, QEvent* event)
{
    DocumentPanelFrame::filterEvent(this, watched, event, [this] {
        // Room for a scroll bar of 3 units, at least 2 pixels: at r = 1 a 300 wide panel leaves
        // 295 for the contents.
        const int bar = qMax(int(3 * m_r), 2);
        m_frame.contents->resize(width() - bar - int(2 * m_r), m_btnRender->geometry().bottom() + 20);
        m_frame.place(this, m_r);
        m_frame.scroll->setMinimumWidth(m_frame.contents->width());
    });
    // The event is passed on whatever the layout code did with it.
    return QWidget::eventFilter(watched, event);
}

void Note_PDFLoadWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The labels' geometries are relative to the scrolled contents, so the click is converted
    // before it is compared.
    const QPoint p = m_frame.contentsPoint(event->pos());
    if (m_labelSelectPageData->geometry().contains(p)) {
        if (m_bFileSet)
            BtnSelectPage();
    } else if (m_labelInvert->geometry().contains(p) || m_labelInvertData->geometry().contains(p)) {
        // Labels receive clicks even for a disabled switch, hence the check. click() toggles the
        // button and emits clicked, so OptCheckInvert runs as for a direct press.
        if (m_switch->isEnabled())
            m_switch->click();
    } else if (m_labelFileNameData->geometry().contains(p)) {
        if (m_btnFileName->isEnabled())
            emit Signal_OpenDocuments();
    }
    QWidget::mousePressEvent(event);
}

void Note_PDFLoadWidget::closeEvent(QCloseEvent* event)
{
    // Cancels without waiting for the worker, unlike the destructor, so closing does not block the
    // window.
    m_bRun = false;
    // Without a chosen file the enabled button does nothing, since BtnWidgetRendering tests
    // m_bFileSet.
    m_btnRender->setEnabled(true);
    QWidget::closeEvent(event);
}

void Note_PDFLoadWidget::hideEvent(QHideEvent* event)
{
    // The panel then opens at its top the next time it is shown.
    m_frame.scroll->verticalScrollBar()->setValue(0);
    emit Signal_PopupWidgetClose();
    QWidget::hideEvent(event);
}
