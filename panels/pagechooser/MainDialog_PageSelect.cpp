// The page chooser over the popup backdrop, opened for the PDF import and
// page export panels, which take its answer back.

#include "mainwindow/Note_MainDialog.h"

#include "documents/Note_PDFLoadWidget.h"
#include "documents/Note_PageExportWidget.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"

#include <QDebug>
#include <QLabel>

void Note_MainDialog::OptPageSelectWidget(QRect RectTemp, int nPageCount, int nCurStart, int nCurEnd,
                                          int nSelectType, int nType)
{
    qDebug() << "call OptPageSelectWidget |" << RectTemp << nPageCount << nCurStart << nCurEnd << nSelectType
             << nType;
    if (!PageSelectWidget || PageSelectWidget.isShown())
        return;
    if (BgWidget2) {
        BgWidget2->show();
        BgWidget2->raise();
    }
    PageSelectWidget->PopupShow(RectTemp, nPageCount, nCurStart, nCurEnd, nSelectType, nType);
    PageSelectWidget->show();
    PageSelectWidget->raise();
}

void Note_MainDialog::OptPageSelectWidgetClose(bool bSelect, int nCurStart, int nCurEnd, int nSelectType,
                                               int nType)
{
    qDebug() << "call OptPageSelectWidgetClose |" << bSelect << nCurStart << nCurEnd << nSelectType << nType;
    if (BgWidget2)
        BgWidget2->hide();
    if (!PageSelectWidget)
        return;
    // With the pen near the screen the focus leaves the pickers' editors.
    if (m_pointer.state().m_bTabletEvent)
        PageSelectWidget->GetSelectLabel()->setFocus(Qt::OtherFocusReason);
    PageSelectWidget->hide();
    if (!bSelect)
        return;
    if (nType == 1 && PDFLoadWidget)
        PDFLoadWidget->PageSelectClosed(nCurStart, nCurEnd);
    else if (nType == 2 && PageExportWidget)
        PageExportWidget->PageSelectClosed(nCurStart, nCurEnd, nSelectType);
}
