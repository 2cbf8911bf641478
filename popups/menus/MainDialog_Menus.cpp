// Openers of the zoom and page background popups, the page kind they choose,
// and the redo button that follows the undo button of the bars.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/ToolOpeners.h"

#include "drawing/DrawingEngine.h"
#include "pages/PageComposer.h"
#include "popups/menus/MenuPlacement.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"

#include <QDebug>

void Note_MainDialog::OptNewZoom(int px, int py)
{
    qDebug() << "call OptNewZoom | " << px << py;
    Gestures().setPinchZooming(false);
    // The bar that was pressed checks its own button; the others follow.
    if (Config().menu_location == 5)
        CheckDockedBars(4);
    else if (FloatingWidgetNew)
        FloatingWidgetNew->SetBtnChecked(4, true);
    Widget_Clear(QStringLiteral("ZoomSelectWidgetNew"));

    Note_ZoomSelectWidgetNew* popup = ZoomSelectWidgetNew;
    if (!popup)
        return;
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    // The cap of the page on screen: no fixed level beyond eight times the
    // page picture's own pixels.
    popup->setZoomFixEnable(PageComposer::zoomLimitLevel(View().state().m_fit_scale));
    Openers().place(popup, px, py, 0);
    popup->SetButtonDatas(m_lang_hint);
    popup->show();
    popup->raise();
}

void Note_MainDialog::OptNewAddPage(int px, int py)
{
    qDebug() << "call Note_MainDialog::OptNewAddPage";
    Widget_Clear(QStringLiteral("PageWidget"));
    Note_PageWidget* popup = PageWidget;
    if (!popup)
        return;
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    const int B = int(40 * dpiRatio);
    const int G = int(10 * dpiRatio);
    const int W = popup->designWidth();
    // Centred for the floating bar, it keeps clear of that bar's buttons.
    const QRect bar =
        Board().state().m_show_center_pagewidget && FloatingWidgetNew && FloatingWidgetNew->isVisibleTo(this)
            ? FloatingWidgetNew->geometry()
            : QRect();
    const MenuPlacement::PagePopup place =
        MenuPlacement::pagePopup(Config().menu_location, px, py, B, G, popup->size(), W, size(), dpiRatio,
                                 Board().state().m_show_center_pagewidget, bar);
    qDebug() << "OptNewAddPage | PageWidget width :" << W;
    popup->OptScroller(place.mouseScroll);
    qDebug() << (place.mouseScroll ? "OptNewAddPage | AAA" : "OptNewAddPage | BBB");
    if (Board().state().m_show_center_pagewidget)
        qDebug() << "OptNewAddPage | CCC | m_show_center_pagewidget : true";
    popup->setGeometry(place.geometry);
    popup->SetButtonDatas();
    popup->show();
    popup->raise();
}

void Note_MainDialog::OptNewAddPage3()
{
    qDebug() << "call OptNewAddPage3()";
    // The floating bar has no place of its own for the popup: it opens in the
    // middle of the window, through the page bar's add-page button.
    Board().setCenterPageWidget(true);
    if (BottomToolbarWidget)
        BottomToolbarWidget->OptAddPage();
    else
        OptNewAddPage(width() / 2, height());
    Board().setCenterPageWidget(false);
}

void Note_MainDialog::ClickNoteBtn(QString note_name)
{
    qDebug() << "call ClickNoteBtn | note_name :" << note_name;
    Board().setNoteKind(note_name);
    OptNoteBtn(true);
}

void Note_MainDialog::ShowRedoBesideUndo(int px, int py)
{
    if (!RedoWidget)
        return;
    const int B = int(40 * dpiRatio);
    const int G = int(10 * dpiRatio);
    if (!RedoWidget.isShown()) {
        Openers().place(RedoWidget, px, py, 0);
        RedoWidget->show();
        RedoWidget->raise();
    } else if (Config().menu_location == 6) {
        RedoWidget->move(MenuPlacement::redoForDockedPair(RedoWidget->pos(), px, py, width() / 2, B, G,
                                                          RedoWidget->size()));
    }
}

void Note_MainDialog::HideSpentRedo()
{
    if (RedoWidget.isShown() && !Draw().undo.canRedo())
        RedoWidget->hide();
}

void Note_MainDialog::OptRedoWidgetMove(int px, int py)
{
    if (!RedoWidget.isShown() || !FloatingWidgetNew)
        return;
    const int B = int(40 * dpiRatio);
    const int G = int(10 * dpiRatio);
    const bool rightHalf = FloatingWidgetNew->geometry().center().x() > width() / 2;
    RedoWidget->move(MenuPlacement::redoBesideUndo(px, py, rightHalf, B, G, RedoWidget->size()));
}
