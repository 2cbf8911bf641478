/*
 * Lays out and takes down the strips in which several writers work side by side. start() prepares
 * the engine's writers, clears any earlier layout with hide(), installs hooks through which the
 * engine asks a strip's bar for its tool and colour, then places separators, bars and close
 * buttons. hide() removes these and sets the writer count to 0; close() does that and also brings
 * back the board's own bars, widths and pen. The parts are borrowed pointers, and several may be
 * null.
 */
#include "pages/multiwrite/MultiWriteWindow.h"

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "drawing/InputController.h"
#include "drawing/ToolCursors.h"
#include "drawing/window/ToolOpeners.h"
#include "mainwindow/startup/LazyPanel.h"
#include "settings/SettingsController.h"
#include "toolbar/BoardToolBar.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/MultiWriteLayout.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"

#include <QDebug>
#include <QFrame>
#include <QWidget>

MultiWriteWindow::MultiWriteWindow(Parts parts, std::unique_ptr<Reads> reads)
    : m(std::move(parts)), m_reads(std::move(reads))
{
}

void MultiWriteWindow::showBoardBars(bool show)
{
    for (BoardToolBar* bar : m_reads->menuBars())
        bar->setVisible(show);
    Note_BottomToolbarWidget* bottom = *m.bottomBar;
    // Only a menu location above 2 uses the bottom bar, so with the others it is left as it is,
    // even on the way back.
    if (bottom && m.settings->config().menu_location > 2)
        bottom->setVisible(show);
}

void MultiWriteWindow::start(int count)
{
    qDebug() << "call Note_MainDialog::OptMultiWrite | " << count;
    if (count < 2 || count > 4)
        return;
    DrawingEngine& e = m_reads->draw();
    e.tools.startWriters();
    // Saves the kind the first slot has after startWriters, so the two lines must keep this order.
    m.pointer->setSavedEventKind(e.tools.state().event_kind[0]);
    emit panelsCleared(QString(), 0, 0);
    // Clears a layout already shown: going from four strips to two would otherwise leave the extra
    // bars and lines standing.
    hide();

    QWidget* window = m.window;
    const ToolCursors* cursors = m.cursors;
    const SettingsController* settings = m.settings;
    // The hooks outlive this call, so they capture plain pointers by value. What these point to,
    // the Reads object included, must live as long as the engine may call them.
    const Reads* reads = m_reads.get();
    // A press in a strip takes its writer's tool and colour.
    e.hooks.writerKind = [window, cursors, settings, reads](int writer) {
        const Note_MultiWriteBtnsWidgetNew* b = reads->writerBar(writer);
        // A strip without a bar writes with the free pen, and with colour index 0 in the hook
        // below.
        const int kind = b ? b->GetEvent_Kind() : int(ekFree);
        if (kind == ekFree || kind == ekBrush)
            window->setCursor(cursors->drawCursor(settings->config().cursor));
        else if (kind == ekFreeEraser)
            window->setCursor(cursors->set().m_cursorEraserFree);
        else if (kind == ekAreaEraser)
            window->setCursor(cursors->set().m_cursorEraserArea);
        else
            window->setCursor(cursors->set().m_cursorCross);
        return kind;
    };
    e.hooks.writerColorIdx = [reads](int writer) {
        const Note_MultiWriteBtnsWidgetNew* b = reads->writerBar(writer);
        return b ? b->GetCurColorIdx() : 0;
    };

    // The window's size stands in while the view has none yet.
    const int W = *m.viewWidth > 0 ? *m.viewWidth : window->width();
    const int H = *m.viewHeight > 0 ? *m.viewHeight : window->height();
    const int B = int(40 * *m.dpiRatio);
    // The form's widgets are there together or not at all, so the first line speaks for all three.
    // separatorLefts must give at most three places, the length of the array.
    if (m.lines[0]) {
        const QVector<int> xs = MultiWriteLayout::separatorLefts(count, W, B);
        for (int k = 0; k < xs.size(); ++k) {
            m.lines[k]->setStyleSheet(
                QStringLiteral("QFrame {color:rgba(130,135,144,255);background-color:rgba(255,255,255,0);}"));
            m.lines[k]->setGeometry(xs[k], 0, B, H);
            m.lines[k]->show();
            m.lines[k]->raise();
        }
    }
    LazyPanel<Note_MultiWriteBtnsWidgetNew>(&bars)[4] = *m.bars;
    if (Note_MultiWriteBtnsWidgetNew* first = bars[0]) {
        // The first bar's size is used for each bar. With a view 1080 high and bars 60 high they
        // stand at y 1010, which leaves 10 pixels below them.
        const int w = first->width();
        const int h = first->height();
        const QVector<int> xs = MultiWriteLayout::barLefts(count, W, w);
        for (int k = 0; k < xs.size(); ++k) {
            if (Note_MultiWriteBtnsWidgetNew* bar = bars[k]) {
                bar->setGeometry(xs[k], H - h - 10, w, h);
                bar->show();
                bar->raise();
            }
        }
    }
    if (m.closeLeft) {
        m.closeLeft->setGeometry(20, 50, B, B);
        // Mirrors the left button's margin of 20: with W 1920 and B 40 the button starts at 1860
        // and ends at 1900.
        m.closeRight->setGeometry(W - B - 20, 50, B, B);
        m.closeLeft->show();
        m.closeRight->show();
        // Raised after the lines and bars, so neither covers a close button.
        m.closeLeft->raise();
        m.closeRight->raise();
    }
    emit naviPlaceWanted();
    showBoardBars(false);
    // Must come after hide(), which sets the count to 0.
    e.tools.setWriterCount(count);
    // The strips split the page as it fits the view.
    emit zoomWanted(QStringLiteral("ekZoomFix1"), true);
    window->setCursor(m.cursors->drawCursor(m.settings->config().cursor));
}

void MultiWriteWindow::hide()
{
    qDebug() << "call Note_MainDialog::OptMultiWriteHide()";
    m_reads->draw().tools.setWriterCount(0);
    if (m.closeLeft) {
        for (QWidget* w : {static_cast<QWidget*>(m.lines[0]), static_cast<QWidget*>(m.lines[1]),
                           static_cast<QWidget*>(m.lines[2]), m.closeLeft, m.closeRight})
            w->hide();
    }
    for (Note_MultiWriteBtnsWidgetNew* bar : *m.bars)
        if (bar)
            bar->hide();
    // Each strip's instance is cleared, whatever the count was; the count is not kept here.
    for (int k = 1; k <= 4; ++k)
        emit panelsCleared(QString(), 0, k);
}

void MultiWriteWindow::close()
{
    qDebug() << "call Note_MainDialog::OptMultiWriteClose()";
    // The writers stop first, so widths and bars are restored with no strip left on the page.
    hide();
    m_reads->draw().tools.restoreBoardWidths();
    showBoardBars(true);
    emit naviPlaceWanted();
    // The floating bar was hidden with the mode too; it shows the pen chosen now.
    for (Note_HorizontalWidget* bar : {*m.horizontal, *m.horizontal2})
        if (bar)
            bar->SetBtnChecked(1, true);
    if (Note_FloatingWidgetNew* floating = *m.floating)
        floating->SetBtnChecked(1, true);
    m_reads->openers().chooseShownPen();
    emit cursorWanted();
}
