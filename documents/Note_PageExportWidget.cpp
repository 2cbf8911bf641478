/*
 * Turns the user's choice of name, format and pages into one export request, sent as a signal.
 * InitWidget lays out and connects the controls, setPageInfo brings the folder and page count, and
 * later choices arrive through SetExportFormat and PageSelectClosed, which store them and refresh
 * the grey value lines. BtnWidgetRendering then reads the stored choice, settles the name, checks
 * for files in the way and emits the request. ResetWidget clears the choice for the next use.
 */
#include "documents/Note_PageExportWidget.h"

#include "core/util/iUtil.h"
#include "documents/DocumentPanelFrame.h"
#include "documents/ExportPlan.h"
#include "documents/ImportPlan.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

Note_PageExportWidget::Note_PageExportWidget(QWidget* parent)
    : QWidget(parent), m_frame(DocumentPanelFrame::create(this))
{
    m_labelFileName = makePanelLabel(m_frame.contents, "label_FileName");
    m_labelFileNameData = makePanelLabel(m_frame.contents, "label_FileNameData");
    m_labelSelectPage = makePanelLabel(m_frame.contents, "label_SelectPage");
    m_labelSelectPageData = makePanelLabel(m_frame.contents, "label_SelectPageData");
    m_btnExport = makePanelButton(m_frame.contents, "Btn_Export");
    m_btnShare = makePanelButton(m_frame.contents, "Btn_Share");
    m_btnFileName = makePanelButton(m_frame.contents, "Btn_FileName");
    m_btnSelectPage = makePanelButton(m_frame.contents, "Btn_SelectPage");
    m_btnExport->setEnabled(true);
    m_btnShare->setEnabled(true);
}

// Text keys start at 700, so text(712) reads element 12 of the list. A key outside the list, or a
// call before InitWidget, gives an empty string.
QString Note_PageExportWidget::text(int key) const
{
    const int i = key - 700;
    return i >= 0 && i < m_listText.size() ? m_listText[i] : QString();
}

// Needs the widget at its final width, because the rows are sized from width() here. Call it once:
// the connections below are not unique, so a second call would make one click run its slot twice.
void Note_PageExportWidget::InitWidget(double d, const QStringList& texts, const QString& family,
                                       int fontSize)
{
    m_dpi = d;
    m_listText = texts;
    m_fontLarge = fontSize + 3;
    m_font = fontSize;
    m_fontSmall = fontSize - 3;
    // Never thinner than 2 pixels: a ratio of 0.5 would give 1.5 and is raised to 2.
    m_scrollBarWidth = qMax(3 * d, 2.0);
    // Scales a design size to pixels and drops the fraction: 54 at a ratio of 1.25 is 67.5 and
    // becomes 67.
    auto k = [d](double v) { return int(v * d); };
    const int w = width();

    m_frame.style(
        this, d, m_fontLarge, family, int(m_scrollBarWidth),
        QStringLiteral("QScrollArea {background: transparent;border-top: 0px solid rgba(130,135,144,255);}"));
    m_frame.place(this, d);
    m_frame.scroll->setMinimumWidth(w);
    m_frame.logo->setGeometry(k(20), k(10), k(165), k(54));
    m_frame.logo->setStyleSheet(QStringLiteral("border-image: url(:/Logo/LogoMenu);"));
    const QString sub = iUtil::GetSubMenuBtnStyle(m_fontSmall, family, 18 * d);
    m_btnFileName->setGeometry(0, 0, w, k(40));
    m_btnFileName->setStyleSheet(sub);
    m_labelFileNameData->setGeometry(k(30), k(40), w - k(60), k(22));
    m_labelFileNameData->setStyleSheet(iUtil::GetGrayLabelStyle(m_fontSmall, family));
    m_btnSelectPage->setGeometry(0, k(92), w, k(40));
    m_btnSelectPage->setStyleSheet(sub);
    m_labelSelectPageData->setGeometry(k(30), k(132), w - k(60), k(22));
    m_labelSelectPageData->setStyleSheet(iUtil::GetGrayLabelStyle(m_fontSmall, family));
    m_btnExport->setGeometry(k(14), k(184), w - k(28), k(46));
    m_btnExport->setStyleSheet(iUtil::GetOutlineBtnStyle(m_fontSmall, family));
    m_btnShare->setStyleSheet(iUtil::GetOutlineBtnStyle(m_fontSmall, family));
    m_btnShare->hide();
    m_labelFileName->hide();
    m_labelSelectPage->hide();

    m_frame.menu->setText(text(712));
    m_btnFileName->setText(text(703));
    m_btnSelectPage->setText(text(707));
    m_btnExport->setText(text(713));
    m_btnShare->setText(text(714));
    m_labelFileName->setTextFormat(Qt::RichText);
    m_labelFileName->setText(text(703));
    m_labelSelectPage->setTextFormat(Qt::RichText);
    m_labelSelectPage->setText(text(707));
    UpdateFormatText();
    UpdatePageText();

    connect(m_btnFileName, &QPushButton::clicked, this, &Note_PageExportWidget::BtnFileName);
    connect(m_btnSelectPage, &QPushButton::clicked, this, &Note_PageExportWidget::BtnSelectPage);
    connect(m_btnExport, &QPushButton::clicked, this, &Note_PageExportWidget::BtnWidgetRendering);
    connect(m_btnShare, &QPushButton::clicked, this, &Note_PageExportWidget::BtnWidgetSharing);
    connect(m_frame.close, &QPushButton::clicked, this, &Note_PageExportWidget::BtnWidgetClose);
    // The widget filters its own events, so eventFilter sees them before the widget's own handlers
    // do.
    installEventFilter(this);
}

QString Note_PageExportWidget::formatText() const
{
    // Only a PDF shows its name, as in "(notes.pdf)" after the text. The three values go into one
    // arg() call, which fills the places in a single pass, so a "%1" inside a file name stays as
    // it is.
    if (m_sFormat == QLatin1String(".pdf"))
        return QStringLiteral("%1 (%2%3)").arg(text(710), m_sFileName, m_sFormat);
    return text(715);
}

QString Note_PageExportWidget::pageText() const
{
    switch (m_nSelectType) {
    case exportplan::CurrentPage:
        return text(708);
    case exportplan::AllPages:
        return text(709);
    // Any other selection type is a range the user entered, shown by its stored page numbers.
    default:
        return importplan::rangeText(m_nStartPage, m_nEndPage);
    }
}

void Note_PageExportWidget::UpdateFormatText()
{
    m_labelFileNameData->setText(formatText());
}

void Note_PageExportWidget::UpdatePageText()
{
    m_labelSelectPageData->setText(pageText());
}

// Starts a new choice for this document: the current page is selected, and the range is preset to
// the whole document, 1 to pageCount. Format and name stay. SetExportFormat also sets the
// selection, so whichever of the two is called later decides it.
void Note_PageExportWidget::setPageInfo(const QString& path, int pageCount, int currentIndex)
{
    m_sPath = path;
    m_nPageCount = pageCount;
    m_nCurPage = currentIndex;
    m_nSelectType = exportplan::CurrentPage;
    m_nStartPage = 1;
    m_nEndPage = pageCount;
    UpdateFormatText();
    UpdatePageText();
}

// Keeps the given name only for a PDF; with another format or an empty name the clock supplies
// one. So ".png" with "notes" loses "notes" and selects the current page, while ".pdf" with
// "notes" keeps it and selects all pages. A page choice made earlier is replaced either way.
void Note_PageExportWidget::SetExportFormat(const QString& type, const QString& fileName)
{
    m_sFormat = type;
    m_sFileName = fileName;
    m_bAutoName = false;
    if (m_sFormat != QLatin1String(".pdf") || m_sFileName.isEmpty()) {
        m_sFileName = exportplan::clockName(QDateTime::currentDateTime());
        m_bAutoName = true;
    }
    UpdateFormatText();
    m_nSelectType = m_sFormat == QLatin1String(".pdf") ? exportplan::AllPages : exportplan::CurrentPage;
    UpdatePageText();
}

void Note_PageExportWidget::PageSelectClosed(int nCurStart, int nCurEnd, int nSelectType)
{
    m_nStartPage = nCurStart;
    m_nEndPage = nCurEnd;
    m_nSelectType = nSelectType;
    UpdatePageText();
}

void Note_PageExportWidget::BtnFileName()
{
    // A clock name is renewed each time the popup is asked for, so it shows the present time. A
    // name the user gave is left alone.
    if (m_sFileName.isEmpty() || m_bAutoName) {
        m_sFileName = exportplan::clockName(QDateTime::currentDateTime());
        m_bAutoName = true;
    }
    qDebug() << "call Note_PageExportWidget::BtnFileName() | Signal_FormatSelectWidget";
    emit Signal_FormatSelectWidget(m_btnFileName->text(), geometry(), m_sFormat, m_sFileName);
}

void Note_PageExportWidget::BtnSelectPage()
{
    emit Signal_PageSelectWidget(geometry(), m_nPageCount, m_nStartPage, m_nEndPage, m_nSelectType, 2);
}

// Settles name and folder first, since the overwrite check and the request both use the finished
// target.
void Note_PageExportWidget::BtnWidgetRendering()
{
    emit Signal_FunctionLog_Count(8);
    // An automatic PDF name is kept here, so the file gets the name the panel shows; the other
    // formats take the time of this click.
    if (m_sFormat != QLatin1String(".pdf") || m_sFileName.isEmpty()) {
        m_sFileName = exportplan::clockName(QDateTime::currentDateTime());
        m_bAutoName = true;
    }
    qDebug() << "FileName:" << m_sFileName << "FilePath:" << m_sPath;
    QDir().mkpath(m_sPath);
    m_sPath = exportplan::withSeparator(m_sPath);
    // The target has no suffix: the format travels beside it, both to the overwrite check and in
    // the signal.
    const QString target = m_sPath + m_sFileName;
    const bool overwrite =
        exportplan::wouldOverwrite(target, m_sFormat, m_nSelectType, m_nPageCount, m_nStartPage, m_nEndPage,
                                   [](const QString& p) { return QFile::exists(p); });
    qDebug() << target << m_sFormat << m_nSelectType << m_nStartPage - 1 << m_nEndPage;
    exportplan::Range r;
    // When the selection gives no range, nothing is emitted and r is not read.
    if (exportplan::panelRange(m_nSelectType, m_nCurPage, m_nPageCount, m_nStartPage, m_nEndPage, &r))
        emit Signal_PageExportOperation(overwrite, target, m_sFormat, r.start, r.end, m_bSharing);
}

void Note_PageExportWidget::BtnWidgetSharing()
{
    // Set before the call, because BtnWidgetRendering puts the flag into its signal. ResetWidget
    // clears it.
    m_bSharing = true;
    BtnWidgetRendering();
}

// Only reports the wish to close; the receiver of the signal has to hide the panel.
void Note_PageExportWidget::BtnWidgetClose()
{
    emit Signal_PageExportWidget();
}

// Page count and current page are left as they were and the folder is emptied, so setPageInfo has
// to come before the next export.
void Note_PageExportWidget::ResetWidget()
{
    m_sPath.clear();
    m_sFileName.clear();
    m_nSelectType = exportplan::CurrentPage;
    m_sFormat = QStringLiteral(".png");
    m_nStartPage = m_nEndPage = 1;
    m_bAutoName = m_bSharing = false;
    m_btnExport->setEnabled(true);
    m_btnShare->setEnabled(true);
    UpdateFormatText();
    UpdatePageText();
}

void Note_PageExportWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The value labels lie inside the scrolled contents, so the click is converted to their
        // coordinates before the comparison. A click on a grey value then does the same as the
        // button above it.
        const QPoint p = m_frame.contentsPoint(event->pos());
        if (m_labelFileNameData->geometry().contains(p)) {
            if (m_sFileName.isEmpty() || m_bAutoName) {
                m_sFileName = exportplan::clockName(QDateTime::currentDateTime());
                m_bAutoName = true;
            }
            qDebug() << "call Note_PageExportWidget::mousePressEvent() | Signal_FormatSelectWidget";
            emit Signal_FormatSelectWidget(m_btnFileName->text(), geometry(), m_sFormat, m_sFileName);
        } else if (m_labelSelectPageData->geometry().contains(p)) {
            BtnSelectPage();
        }
    }
    QWidget::mousePressEvent(event);
}

void Note_PageExportWidget::hideEvent(QHideEvent* event)
{
    // Back to the top, so the panel does not reappear scrolled down.
    m_frame.scroll->verticalScrollBar()->setValue(0);
    emit Signal_PopupWidgetClose();
    QWidget::hideEvent(event);
}

bool Note_PageExportWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The layout step is handed over as a callback, and the event goes on to the base class
    // whatever the helper did with it.
    DocumentPanelFrame::filterEvent(this, watched, event, [this] {
        const int d2 = int(2 * m_dpi);
        // The contents end a little below the export button, so InitWidget must have placed it. At
        // a ratio of 1 the button covers 184 to 229, because QRect's bottom() is top plus height
        // minus 1, and the height becomes 249.
        m_frame.contents->setGeometry(0, 0, width() - int(m_scrollBarWidth) - d2,
                                      m_btnExport->geometry().bottom() + 20);
        m_frame.place(this, m_dpi);
        m_frame.scroll->setMinimumWidth(width());
    });
    return QWidget::eventFilter(watched, event);
}
