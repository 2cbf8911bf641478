/*
 * Opens and closes the thumbnail strip and keeps its mark on the current note. Opening has a fixed
 * order: the current page is stored, the window placed, the screen under it captured, and then the
 * list is filled. Both methods leave the strip alone while the panel pointer is null.
 */
#include "panels/pagelist/PageListOpener.h"

#include "pages/BoardController.h"
#include "pages/view/ViewController.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "panels/pagelist/PageListRules.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <utility>

PageListOpener::PageListOpener(Parts parts, std::unique_ptr<Reads> reads)
    : m_parts(std::move(parts)), m_reads(std::move(reads))
{
}

void PageListOpener::toggle()
{
    qDebug() << "call OptPageList";
    emit useCounted(1043);
    if (m_parts.view->state().m_scale > 1.0 || m_reads->zoomedOrScrolled())
        emit zoomWanted(QStringLiteral("ekZoomFix1"), false);
    emit popupsClearWanted(QStringLiteral("PageListWidget"), 0, 0);
    PageListQmlWidget* list = *m_parts.list;
    if (!list)
        return;
    if (list->isVisible()) {
        list->hide();
        return;
    }
    emit currentPageStoreWanted(true);
    emit pageNumberWanted(false);

    const QRect at = pagelist::openedRect(*m_parts.dpiRatio, m_parts.window->geometry(), list->height());
    list->setGeometry(at);
    list->relocateControls(at.width(), at.height());
    list->TakeWhatLiesUnder();

    const bool first = !list->openedBefore();
    if (first)
        list->openFirstTime();
    list->SetNoteList(m_parts.board, m_parts.board->state().m_note_idx);
    int nCnt = 0;
    // Rows reach the model through queued signals, so events must run while the worker fills the
    // list. After 300 sleeps of 10 ms, at least 3 seconds, the strip opens anyway and later rows
    // follow.
    while (list->thumbWatcher().isRunning()) {
        if (++nCnt > 300) {
            qDebug() << "nCnt break";
            break;
        }
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // openFirstTime has already shown the window, before the fill.
    if (!first) {
        list->show();
        list->raise();
    }
}

void PageListOpener::followCurrent()
{
    PageListQmlWidget* list = *m_parts.list;
    if (list && list->isVisible())
        list->SetCurrentNoteIndex(m_parts.board->state().m_note_idx);
}
