/*
 * Opens and closes the page chooser over its backdrop and returns the chosen pages to the import
 * or export panel. The parts are pointers to the window's own pointers, read at each call, so a
 * panel built later is still found.
 */
#include "panels/pagechooser/PageChooserPopup.h"

#include "documents/Note_PDFLoadWidget.h"
#include "documents/Note_PageExportWidget.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"
#include "panels/pagechooser/PageChooserLayout.h"

#include <QDebug>
#include <QLabel>

#include <utility>

PageChooserPopup::PageChooserPopup(Parts parts, std::unique_ptr<Reads> reads)
    : m_parts(std::move(parts)), m_reads(std::move(reads))
{
}

void PageChooserPopup::open(const QRect& area, int pageCount, int start, int end, int selectType, int nType)
{
    qDebug() << "call OptPageSelectWidget |" << area << pageCount << start << end << selectType << nType;
    LazyPanel<Note_PageSelectWidget>& chooser = *m_parts.chooser;
    // A second open while the chooser is shown would overwrite the choice in progress.
    if (!chooser || chooser.isShown())
        return;
    if (Note_BgWidget2* backdrop = *m_parts.backdrop) {
        backdrop->show();
        // Raised before the chooser, which must end up on top.
        backdrop->raise();
    }
    chooser->PopupShow(area, pageCount, start, end, selectType, nType);
    chooser->show();
    chooser->raise();
}

void PageChooserPopup::close(bool chosen, int start, int end, int selectType, int nType)
{
    qDebug() << "call OptPageSelectWidgetClose |" << chosen << start << end << selectType << nType;
    // Hidden before the chooser is checked, so the backdrop goes away even if there is no chooser.
    if (Note_BgWidget2* backdrop = *m_parts.backdrop)
        backdrop->hide();
    LazyPanel<Note_PageSelectWidget>& chooser = *m_parts.chooser;
    if (!chooser)
        return;
    // With the pen near the screen the focus leaves the pickers' editors.
    if (m_reads->penNear())
        chooser->GetSelectLabel()->setFocus(Qt::OtherFocusReason);
    chooser->hide();
    // A cancelled choice reaches neither panel. Only the export needs the select type.
    switch (pagechooser::answerGoesTo(chosen, nType)) {
    case pagechooser::Asker::Import:
        if (Note_PDFLoadWidget* panel = *m_parts.importPanel)
            panel->PageSelectClosed(start, end);
        break;
    case pagechooser::Asker::Export:
        if (Note_PageExportWidget* panel = *m_parts.exportPanel)
            panel->PageSelectClosed(start, end, selectType);
        break;
    case pagechooser::Asker::None:
        break;
    }
}
