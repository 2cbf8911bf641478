// Multi-writer mode: the page view split into two to four strips, each with a
// writer bar of its own, entered from the writer-count page and left by the
// two close buttons.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/ToolOpeners.h"
#include "ui_Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/MultiWriteLayout.h"
#include "toolbar/multiwrite/Note_MultiWrite.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"

#include <QDebug>

void Note_MainDialog::OptMultiWriteWidget()
{
    qDebug() << "call Note_MainDialog::OptMultiWriteWidget()";
    if (!MultiWrite)
        return;
    OptMenuAniWidget(MultiWrite, QStringLiteral("MultiWriteWidget"), int(240 * dpiRatio), 2,
                     m_metrics.menuWidth - 1, 0, 0);
}

void Note_MainDialog::OptMultiWriteWidget_Hide()
{
    if (MultiWrite)
        MultiWrite->hide();
}

void Note_MainDialog::ShowBoardBars(bool show)
{
    // The bars of the menu location in use; the page bar with locations 3 to 6.
    for (BoardToolBar* bar : MenuBars())
        bar->setVisible(show);
    if (BottomToolbarWidget && Config().menu_location > 2)
        BottomToolbarWidget->setVisible(show);
}

void Note_MainDialog::OptMultiWrite(int count)
{
    qDebug() << "call Note_MainDialog::OptMultiWrite | " << count;
    if (count < 2 || count > 4)
        return;
    DrawingEngine& e = Draw();
    e.tools.startWriters();
    m_pointer.setSavedEventKind(e.tools.state().event_kind[0]);
    Widget_Clear(QString());
    OptMultiWriteHide();

    // A press in a strip takes its writer's tool and colour.
    e.hooks.writerKind = [this](int writer) {
        const Note_MultiWriteBtnsWidgetNew* bar = WriterBar(writer);
        const int kind = bar ? bar->GetEvent_Kind() : int(ekFree);
        if (kind == ekFree || kind == ekBrush)
            setCursor(m_cursors.drawCursor(Config().cursor));
        else if (kind == ekFreeEraser)
            setCursor(m_cursors.set().m_cursorEraserFree);
        else if (kind == ekAreaEraser)
            setCursor(m_cursors.set().m_cursorEraserArea);
        else
            setCursor(m_cursors.set().m_cursorCross);
        return kind;
    };
    e.hooks.writerColorIdx = [this](int writer) {
        const Note_MultiWriteBtnsWidgetNew* bar = WriterBar(writer);
        return bar ? bar->GetCurColorIdx() : 0;
    };

    const int W = m_view_width > 0 ? m_view_width : width();
    const int H = m_view_height > 0 ? m_view_height : height();
    const int B = int(40 * dpiRatio);
    if (ui) {
        QFrame* lines[] = {ui->line_multi_2P, ui->line_multi_3P, ui->line_multi_4P};
        const QVector<int> xs = MultiWriteLayout::separatorLefts(count, W, B);
        for (int k = 0; k < xs.size(); ++k) {
            lines[k]->setStyleSheet(
                QStringLiteral("QFrame {color:rgba(130,135,144,255);background-color:rgba(255,255,255,0);}"));
            lines[k]->setGeometry(xs[k], 0, B, H);
            lines[k]->show();
            lines[k]->raise();
        }
    }
    if (Note_MultiWriteBtnsWidgetNew* first = MultiWriteBtnsWidgetNew[0]) {
        const int w = first->width();
        const int h = first->height();
        const QVector<int> xs = MultiWriteLayout::barLefts(count, W, w);
        for (int k = 0; k < xs.size(); ++k) {
            if (Note_MultiWriteBtnsWidgetNew* bar = MultiWriteBtnsWidgetNew[k]) {
                bar->setGeometry(xs[k], H - h - 10, w, h);
                bar->show();
                bar->raise();
            }
        }
    }
    if (ui) {
        ui->Btn_MultiCloseL->setGeometry(20, 50, B, B);
        ui->Btn_MultiCloseR->setGeometry(W - B - 20, 50, B, B);
        ui->Btn_MultiCloseL->show();
        ui->Btn_MultiCloseR->show();
        ui->Btn_MultiCloseL->raise();
        ui->Btn_MultiCloseR->raise();
    }
    ChangeNaviPosition();
    ShowBoardBars(false);
    e.tools.setWriterCount(count);
    // The strips split the page as it fits the view.
    ClickZoomBtn(QStringLiteral("ekZoomFix1"), true);
    setCursor(m_cursors.drawCursor(Config().cursor));
}

void Note_MainDialog::OptMultiWriteHide()
{
    qDebug() << "call Note_MainDialog::OptMultiWriteHide()";
    Draw().tools.setWriterCount(0);
    if (ui) {
        for (QWidget* w :
             {static_cast<QWidget*>(ui->line_multi_2P), static_cast<QWidget*>(ui->line_multi_3P),
              static_cast<QWidget*>(ui->line_multi_4P), static_cast<QWidget*>(ui->Btn_MultiCloseL),
              static_cast<QWidget*>(ui->Btn_MultiCloseR)})
            w->hide();
    }
    for (Note_MultiWriteBtnsWidgetNew* bar : MultiWriteBtnsWidgetNew)
        if (bar)
            bar->hide();
    for (int k = 1; k <= 4; ++k)
        Widget_Clear(QString(), 0, k);
}

void Note_MainDialog::OptMultiWriteClose()
{
    qDebug() << "call Note_MainDialog::OptMultiWriteClose()";
    OptMultiWriteHide();
    Draw().tools.restoreBoardWidths();
    ShowBoardBars(true);
    ChangeNaviPosition();
    // The floating bar was hidden with the mode too; it shows the pen chosen now.
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetBtnChecked(1, true);
    if (FloatingWidgetNew)
        FloatingWidgetNew->SetBtnChecked(1, true);
    Openers().chooseShownPen();
    OptSetCursor();
}
