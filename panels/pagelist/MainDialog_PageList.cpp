// The page-list command: the strip of page thumbnails opens over the middle
// of the window and closes again on the second press. Page changes made in
// the list come back through ChangeNote and DeleteNote (pages/notes).

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "panels/pagelist/PageListQmlWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QScrollBar>
#include <QThread>

QSize Note_MainDialog::PageListThumbSize() const
{
    return m_PageListQmlWidget ? m_PageListQmlWidget->thumbSize() : QSize();
}

void Note_MainDialog::OptPageList()
{
    qDebug() << "call OptPageList";
    CountUse(1043);
    if (View().state().m_scale > 1.0 ||
        (ui && (ui->verticalScrollBar->value() != 0 || ui->horizontalScrollBar->isVisible())))
        ClickZoomBtn(QStringLiteral("ekZoomFix1"), false);
    Widget_Clear(QStringLiteral("PageListWidget"));
    PageListQmlWidget* list = m_PageListQmlWidget;
    if (!list)
        return;
    if (list->isVisible()) {
        list->hide();
        return;
    }
    SaveCurrentPageImage(true);
    DisplayPageNumber(false);

    const QRect window = geometry();
    const int h = list->height();
    const int margin = int(25 * dpiRatio);
    const int w = int(window.width() - 2 * 25 * dpiRatio);
    list->setGeometry(window.x() + margin, window.center().y() - h / 2, w, h);
    list->relocateControls(w, h);
    list->TakeWhatLiesUnder();

    const bool first = !list->openedBefore();
    if (first)
        list->openFirstTime();
    list->SetNoteList(&m_board, Board().state().m_note_idx);
    int nCnt = 0;
    while (list->thumbWatcher().isRunning()) {
        if (++nCnt > 300) {
            qDebug() << "nCnt break";
            break;
        }
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    if (!first) {
        list->show();
        list->raise();
    }
}

void Note_MainDialog::OptPageListSyncCurrent()
{
    if (m_PageListQmlWidget && m_PageListQmlWidget->isVisible())
        m_PageListQmlWidget->SetCurrentNoteIndex(Board().state().m_note_idx);
}
