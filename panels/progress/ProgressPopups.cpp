#include "panels/progress/ProgressPopups.h"

#include "documents/Note_PDFLoadWidget.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "panels/progress/ProgressLayout.h"

#include <QDebug>

void ProgressPopups::show(const QString& text, const QRect& area, int type)
{
    qDebug() << "call OptProgressWidget() | strTemp : " << text << " | RectTemp : " << area
             << " | nType : " << type;
    if (Note_BgWidget2* backdrop = *m_parts.backdrop) {
        backdrop->show();
        backdrop->raise();
        backdrop->setEnabled(false);
    }
    QWidget* window = m_parts.window;
    window->setEnabled(false);
    // A popup with its own window keeps its cancel usable over the disabled
    // window; its rectangle is in screen coordinates.
    const bool ownWindow = type == ProgressLayout::kOwnWindowWithCancel;
    Note_ProgressWidget2* popup = ownWindow ? m_parts.ownWindowPopup->get() : m_parts.popup->get();
    if (!popup)
        return;
    popup->SetInfo(text, ownWindow ? QRect(window->mapToGlobal(area.topLeft()), area.size()) : area, type);
    popup->show();
    popup->raise();
}

void ProgressPopups::setValue(int percent)
{
    if (Note_ProgressWidget2* popup = *m_parts.popup)
        popup->SetValueWithPercent(percent);
}

void ProgressPopups::setValue(int value, int total)
{
    if (Note_ProgressWidget2* popup = *m_parts.popup)
        popup->SetValueWithPercent(ProgressLayout::percent(value, total));
}

void ProgressPopups::setStatus(const QString& text)
{
    if (Note_ProgressWidget2* popup = *m_parts.popup)
        popup->SetStatusText(text);
}

void ProgressPopups::setStatus(const QString& text, int value, int total)
{
    Note_ProgressWidget2* popup = *m_parts.popup;
    if (!popup)
        return;
    popup->SetStatusText(text);
    popup->SetValueWithPercent(ProgressLayout::percent(value, total));
}

void ProgressPopups::setStatusOnly(const QString& text, int value)
{
    Note_ProgressWidget2* popup = *m_parts.popup;
    if (!popup)
        return;
    popup->SetStatusText(text);
    popup->SetProgressValue(value);
}

void ProgressPopups::setOwnWindowStatus(const QString& text, int value, int total)
{
    Note_ProgressWidget2* popup = *m_parts.ownWindowPopup;
    if (!popup)
        return;
    popup->SetStatusText(text);
    popup->SetValueWithPercent(ProgressLayout::percent(value, total));
}

void ProgressPopups::close()
{
    if (Note_BgWidget2* backdrop = *m_parts.backdrop) {
        backdrop->hide();
        backdrop->setEnabled(true);
    }
    m_parts.window->setEnabled(true);
    if (Note_ProgressWidget2* popup = *m_parts.popup)
        popup->hide();
    if (Note_ProgressWidget2* popup = *m_parts.ownWindowPopup)
        popup->hide();
}

void ProgressPopups::cancel()
{
    qDebug() << "call OptProgressWidgetCancel()";
    // A running PDF import stops before its next page; the window stays
    // disabled until the stopped task sends its close.
    if (Note_PDFLoadWidget* panel = *m_parts.pdfLoad)
        panel->CancelLoad();
    if (*m_parts.directPdfLoad)
        (*m_parts.directPdfLoad)->CancelLoad();
    if (FileEnvSetDlg* dlg = *m_parts.fileDialog)
        dlg->CancelLoad();
    // The page being rendered for the import is not waited for; when it was
    // the last, the stopped worker has no next page to end the import with.
    const bool lastStopped = m_reads->endImport();
    if (Note_BgWidget2* backdrop = *m_parts.backdrop)
        backdrop->hide();
    if (Note_ProgressWidget2* popup = *m_parts.popup)
        popup->hide();
    if (lastStopped)
        emit importFinished();
}
