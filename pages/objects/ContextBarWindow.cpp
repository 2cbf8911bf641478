/*
 * Opens the context bar for a press on the page. A press inside the current selection changes
 * nothing; otherwise a search is requested by signal, the resulting selection decides the tool and
 * the button states, other panels are closed, and the bar is placed and shown.
 */
#include "pages/objects/ContextBarWindow.h"

#include "mainwindow/startup/LazyPanel.h"
#include "pages/BoardController.h"
#include "pages/objects/ContextBarRules.h"
#include "pages/objects/SelectTool.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "toolbar/BoardToolBar.h"

#include <QDebug>

#include <algorithm>

ContextBarWindow::ContextBarWindow(Parts parts, std::unique_ptr<Reads> reads)
    : m(std::move(parts)), m_reads(std::move(reads))
{
}

bool ContextBarWindow::inSelection(QPoint pt) const
{
    const bool in = m_reads->select().sel.contains(pt);
    if (in)
        qDebug() << "=> IsPointInBoundaryArea | sel obj boundary | IN";
    return in;
}

void ContextBarWindow::open(QPoint pt)
{
    qDebug() << "call OptRightMenu | pt : " << pt;
    if (inSelection(pt)) {
        qDebug() << "sel obj boundary | IN";
        return;
    }
    // The selection is read straight after this signal, so the slot behind it has to run directly;
    // with a queued connection the buttons would reflect the old selection.
    emit objectSearchAt(pt.x(), pt.y(), pt.x(), pt.y(), 0);
    const ObjectSelection& sel = m_reads->select().sel;

    // Something chosen this way is worked on with the select tool.
    // With both docked bars, the first one's button is pressed.
    const QVector<BoardToolBar*> bars = m_reads->toolBars();
    const bool selecting =
        std::any_of(bars.begin(), bars.end(), [](const BoardToolBar* bar) { return bar->isSelectBtnChecked(); });
    // The button is pressed only when the search found something and no bar is in select mode yet.
    if (!sel.isEmpty() && !selecting && !bars.isEmpty())
        bars.first()->KeyBtnClick(1);

    // Without a bar the function ends here, but the search and the tool change have already
    // happened.
    Note_RightMenuWidgetNew* bar = *m.bar;
    if (!bar)
        return;
    const contextbar::Enables on =
        contextbar::enables(sel.size(), m_reads->hasCopied(), m.board->state().m_curr_note.type);
    bar->SetEnableCut(on.cut);
    bar->SetEnableCopy(on.copy);
    bar->SetEnableDelete(on.remove);
    bar->SetEnableAll(on.all);
    bar->SetEnableReset(on.reset);
    bar->SetEnablePaste(on.paste);
    bar->SetEnableInvert(on.invert);

    emit panelsCleared(QStringLiteral("RightMenuWidgetNew"), 0, 0);
    if (m.bar->isShown())
        (*m.bar)->hide();
    if (m.menuBar->isShown())
        (*m.menuBar)->hide();

    // The bar's current size decides how far it is shifted back from the right and bottom edges.
    const QPoint at = contextbar::placeInside(pt, bar->size(), QSize(*m.viewWidth, *m.viewHeight));
    bar->move(at);
    bar->SetButtonDatas();
    bar->show();
    bar->raise();
    qDebug() << "3. RightMenuWidgetNew  | " << bar->isVisible();
    qDebug() << "RightMenuWidgetNew | (input) pt : " << pt << " | move (x,y) : " << at;
}
