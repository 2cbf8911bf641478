// The page-list command's slots hand over to its opener (PageListOpener).

#include "mainwindow/Note_MainDialog.h"

#include "panels/pagelist/PageListOpener.h"
#include "panels/pagelist/PageListQmlWidget.h"

QSize Note_MainDialog::PageListThumbSize() const
{
    return m_PageListQmlWidget ? m_PageListQmlWidget->thumbSize() : QSize();
}

void Note_MainDialog::OptPageList()
{
    PageListOpening().toggle();
}

void Note_MainDialog::OptPageListSyncCurrent()
{
    PageListOpening().followCurrent();
}
