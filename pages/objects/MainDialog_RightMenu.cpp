// The context bar of the selection, opened by a right click, the pen's side
// button or a long press on the page view.

#include "mainwindow/Note_MainDialog.h"

#include "pages/objects/SelectTool.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include <QDebug>

#include <algorithm>

namespace
{
constexpr int kPdfNote = 3;
}

bool Note_MainDialog::IsPointInBoundaryArea(QPoint pt)
{
    const bool in = Select().sel.contains(pt);
    if (in)
        qDebug() << "=> IsPointInBoundaryArea | sel obj boundary | IN";
    return in;
}

void Note_MainDialog::OptRightMenu(QPoint pt)
{
    qDebug() << "call OptRightMenu | pt : " << pt;
    if (IsPointInBoundaryArea(pt)) {
        qDebug() << "sel obj boundary | IN";
        return;
    }
    FindObjectFromPoint(pt.x(), pt.y(), pt.x(), pt.y(), 0);
    const ObjectSelection& sel = Select().sel;

    // Something chosen this way is worked on with the select tool.
    // With both docked bars, the first one's button is pressed.
    const QVector<BoardToolBar*> bars = MenuBars();
    const bool selecting =
        std::any_of(bars.begin(), bars.end(), [](const BoardToolBar* bar) { return bar->isSelectBtnChecked(); });
    if (!sel.isEmpty() && !selecting && !bars.isEmpty())
        bars.first()->KeyBtnClick(1);

    Note_RightMenuWidgetNew* bar = RightMenuWidgetNew;
    if (!bar)
        return;
    bar->SetEnableCut(!sel.isEmpty());
    bar->SetEnableCopy(!sel.isEmpty());
    bar->SetEnableDelete(!sel.isEmpty());
    bar->SetEnableAll(true);
    bar->SetEnableReset(sel.size() == 1);
    bar->SetEnablePaste(HasCopiedObjects());
    bar->SetEnableInvert(Board().state().m_curr_note.type == kPdfNote);

    Widget_Clear(QStringLiteral("RightMenuWidgetNew"));
    if (RightMenuWidgetNew.isShown())
        RightMenuWidgetNew->hide();
    if (RightMenuWidgetNew2.isShown())
        RightMenuWidgetNew2->hide();

    // The bar stays inside the view: it ends at the right and bottom edges at most.
    QPoint at = pt;
    if (pt.x() + bar->width() >= m_view_width)
        at.setX(m_view_width - bar->width());
    if (pt.y() + bar->height() >= m_view_height)
        at.setY(m_view_height - bar->height());
    bar->move(at);
    bar->SetButtonDatas();
    bar->show();
    bar->raise();
    qDebug() << "3. RightMenuWidgetNew  | " << bar->isVisible();
    qDebug() << "RightMenuWidgetNew | (input) pt : " << pt << " | move (x,y) : " << at;
}
