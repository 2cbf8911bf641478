/*
 * Opens, places and closes the popups reached from the bars. Most openers first call opening(),
 * which has the other popups cleared and decides between closing and opening; they then set the
 * place and texts and show the popup. The geometry tools and the redo button skip that step, so
 * they can stay open beside a popup. Panels are read through the pointers in m_parts at each call,
 * so one that does not exist yet is passed over and one created later is found.
 */
#include "popups/PopupOpeners.h"

#include "camera/devices/DevicesController.h"
#include "core/language/LanguageTexts.h"
#include "pages/BoardController.h"
#include "pages/PageComposer.h"
#include "pages/view/ViewController.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/geometry/ToolDlg_Compass.h"
#include "popups/geometry/ToolDlg_Protractor.h"
#include "popups/geometry/ToolDlg_Ruler.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "popups/menus/MenuPlacement.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"

#include <QDebug>

#include <climits>

bool PopupOpeners::opening(QWidget* popup, const QString& name, int level, int instance)
{
    // Sent even when the popup does not exist. The receiver must leave the named popup alone: if
    // it were hidden here, the test below would find it closed and the press would open it again.
    emit panelsCleared(name, level, instance);
    if (!popup)
        return false;
    if (popup->isVisible()) {
        popup->hide();
        return false;
    }
    return true;
}

void PopupOpeners::zoom(int px, int py)
{
    qDebug() << "call OptNewZoom | " << px << py;
    // This and the button check come before opening(), so they also happen when the press closes
    // the popup.
    emit pinchZoomOff();
    // The bar that was pressed checks its own button; the others follow.
    if (m_parts.settings->config().menu_location == 5)
        emit dockedBarsChecked(4);
    else if (Note_FloatingWidgetNew* bar = *m_parts.floatingBar)
        bar->SetBtnChecked(4, true);
    Note_ZoomSelectWidgetNew* popup = *m_parts.zoom;
    if (!opening(popup, QStringLiteral("ZoomSelectWidgetNew")))
        return;
    // The cap of the page on screen: no fixed level beyond eight times the
    // page picture's own pixels.
    popup->setZoomFixEnable(PageComposer::zoomLimitLevel(m_parts.view->state().m_fit_scale));
    emit toolPopupPlaceWanted(popup, px, py, 0);
    popup->SetButtonDatas(m_parts.texts->m_lang_hint);
    popup->show();
    popup->raise();
}

void PopupOpeners::addPage(int px, int py)
{
    qDebug() << "call Note_MainDialog::OptNewAddPage";
    Note_PageWidget* popup = *m_parts.page;
    if (!opening(popup, QStringLiteral("PageWidget")))
        return;
    QWidget* window = m_parts.window;
    const double dpiRatio = *m_parts.dpiRatio;
    const bool centred = m_parts.board->state().m_show_center_pagewidget;
    // Button size and gap in pixels, each truncated on its own: at a ratio of 1.25 they are 50 and
    // 12.
    const int B = int(40 * dpiRatio);
    const int G = int(10 * dpiRatio);
    const int W = popup->designWidth();
    // Centred for the floating bar, it keeps clear of that bar's buttons.
    const LazyPanel<Note_FloatingWidgetNew>& floating = *m_parts.floatingBar;
    // An empty rectangle means there is no bar to avoid. It is filled only for a centred popup
    // whose floating bar exists and is not hidden within the window.
    const QRect bar = centred && floating && floating->isVisibleTo(window) ? floating->geometry() : QRect();
    const MenuPlacement::PagePopup place =
        MenuPlacement::pagePopup(m_parts.settings->config().menu_location, px, py, B, G, popup->size(), W,
                                 window->size(), dpiRatio, centred, bar);
    qDebug() << "OptNewAddPage | PageWidget width :" << W;
    popup->OptScroller(place.mouseScroll);
    qDebug() << (place.mouseScroll ? "OptNewAddPage | AAA" : "OptNewAddPage | BBB");
    if (centred)
        qDebug() << "OptNewAddPage | CCC | m_show_center_pagewidget : true";
    popup->setGeometry(place.geometry);
    popup->SetButtonDatas();
    popup->show();
    popup->raise();
}

void PopupOpeners::addPageCentred()
{
    qDebug() << "call OptNewAddPage3()";
    // The floating bar has no place of its own for the popup: it opens in the
    // middle of the window, through the page bar's add-page button.
    m_parts.board->setCenterPageWidget(true);
    // The flag is up only during this call, and addPage() reads it while placing the popup. An
    // opening put off until later would find it cleared and use the button position instead.
    // Without a page bar the fallback point is the middle of the bottom edge, (960, 1080) in a
    // 1920 x 1080 window.
    if (Note_BottomToolbarWidget* pageBar = *m_parts.pageBar)
        pageBar->OptAddPage();
    else
        addPage(m_parts.window->width() / 2, m_parts.window->height());
    m_parts.board->setCenterPageWidget(false);
}

void PopupOpeners::chooseNoteKind(const QString& note_name)
{
    qDebug() << "call ClickNoteBtn | note_name :" << note_name;
    // Set before the signal, because whoever answers it applies the kind stored on the board.
    m_parts.board->setNoteKind(note_name);
    emit noteButtonWanted();
}

void PopupOpeners::showRedoBesideUndo(int px, int py)
{
    const LazyPanel<Note_RedoWidget>& redo = *m_parts.redo;
    if (!redo)
        return;
    const double dpiRatio = *m_parts.dpiRatio;
    const int B = int(40 * dpiRatio);
    const int G = int(10 * dpiRatio);
    // A hidden button gets a fresh place before it is shown. One already on screen is moved only
    // when menu_location is 6, starting from its current position; in other layouts it stays where
    // it is.
    if (!redo.isShown()) {
        emit toolPopupPlaceWanted(redo, px, py, 0);
        redo->show();
        redo->raise();
    } else if (m_parts.settings->config().menu_location == 6) {
        redo->move(MenuPlacement::redoForDockedPair(redo->pos(), px, py, m_parts.window->width() / 2, B, G,
                                                    redo->size()));
    }
}

void PopupOpeners::hideSpentRedo()
{
    const LazyPanel<Note_RedoWidget>& redo = *m_parts.redo;
    // Redo is not tested for null here, so isShown() has to be false for a panel that does not
    // exist.
    if (redo.isShown() && !m_reads->canRedo())
        redo->hide();
}

void PopupOpeners::moveRedo(int px, int py)
{
    const LazyPanel<Note_RedoWidget>& redo = *m_parts.redo;
    const LazyPanel<Note_FloatingWidgetNew>& floating = *m_parts.floatingBar;
    if (!redo.isShown() || !floating)
        return;
    const double dpiRatio = *m_parts.dpiRatio;
    const int B = int(40 * dpiRatio);
    const int G = int(10 * dpiRatio);
    // The bar's own centre decides the side, not the pressed button. A centre exactly in the
    // middle counts as left: 960 in a window 1920 wide gives false.
    const bool rightHalf = floating->geometry().center().x() > m_parts.window->width() / 2;
    redo->move(MenuPlacement::redoBesideUndo(px, py, rightHalf, B, G, redo->size()));
}

void PopupOpeners::toggleTool(const QString& tool_name)
{
    qDebug() << "call ClickToolBtn | " << tool_name;
    const struct {
        const char* name;
        int usage;
        QWidget* tool;
    } tools[] = {{"Ruler", 1032, *m_parts.ruler},
                 {"Compass", 1033, *m_parts.compass},
                 {"Protractor", 1034, *m_parts.protractor}};
    // An unknown name falls through without any effect. A known one is counted on every press,
    // whether it shows or hides the tool, and even when the tool does not exist yet. The other
    // tools are left as they are, so several can be visible together.
    for (const auto& t : tools) {
        if (tool_name != QLatin1String(t.name))
            continue;
        emit useCounted(t.usage);
        if (!t.tool)
            return;
        t.tool->setVisible(!t.tool->isVisible());
        return;
    }
}

void PopupOpeners::toolChooser(int px, int py)
{
    qDebug() << "call OptNewTool |" << px << py;
    Note_ToolWidgetNew* popup = *m_parts.toolChooser;
    if (!opening(popup, QStringLiteral("ToolWidgetNew")))
        return;
    // The tool chooser may stand out on the left.
    emit toolPopupPlaceWanted(popup, px, py, INT_MIN);
    const LanguageTexts& texts = *m_parts.texts;
    // addMenu() passes the same three text lists in another order, so the two calls must not be
    // copied from one another.
    popup->SetButtonDatas(texts.m_lang_popup, texts.m_lang_hint, texts.m_lang_menu);
    popup->show();
    // Counted only when the chooser opens, since a closing press has already returned above.
    emit useCounted(1031);
}

void PopupOpeners::addMenu(int px, int py)
{
    qDebug() << "call OptAddMenu | " << px << py;
    Note_AddMenuWidget* popup = *m_parts.addMenu;
    if (!opening(popup, QStringLiteral("AddMenuWidget")))
        return;
    const double dpiRatio = *m_parts.dpiRatio;
    const int b = int(40 * dpiRatio);
    const int s = int(10 * dpiRatio);
    const int w = popup->width();
    const int h = popup->height();
    // Beside the button, on the side that faces the middle of the window.
    Note_FloatingWidgetNew* bar = *m_parts.floatingBar;
    const int barCentre = bar ? bar->x() + bar->width() / 2 : 0;
    // At ratio 1 with a popup 200 wide, a bar in the right half and px 1780 give 1780 - 10 - 200 =
    // 1570; a bar in the left half and px 60 give 60 + 40 + 10 = 110. Without a floating bar the
    // centre is 0, so the popup opens to the right.
    int x = barCentre > m_parts.window->width() / 2 ? px - s - w : px + b + s;
    if (x < 0)
        x = 0;
    // Centres the popup on a point 14 design pixels below py: with py 300, ratio 1 and height 200,
    // y is 300 + 14 - 100 = 214.
    const int y = int(py + 28 * dpiRatio * 0.5 - h / 2);
    popup->setGeometry(x, y, w, h);
    const LanguageTexts& texts = *m_parts.texts;
    popup->SetButtonDatas(texts.m_lang_menu, texts.m_lang_popup, texts.m_lang_hint);
    popup->show();
    popup->raise();
}

void PopupOpeners::image()
{
    qDebug() << "call OptImage()";
    Note_ImageSelectWidget* popup = *m_parts.image;
    if (!opening(popup, QStringLiteral("ImageSelectWidget")))
        return;
    QWidget* button = m_reads->imageButton();
    // The button's place is needed in window coordinates because it sits inside a bar; mapTo()
    // requires the window to be one of its ancestors.
    const QRect at(button->mapTo(m_parts.window, QPoint(0, 0)), button->size());
    const double dpiRatio = *m_parts.dpiRatio;
    const int B = int(40 * dpiRatio);
    const int G = int(10 * dpiRatio);
    popup->move(at.x() + at.width() / 2 - popup->width() / 2, at.y() + B + G);
    popup->SetButtonDatas(m_reads->text(QStringLiteral("Hint"), 957), m_reads->text(QStringLiteral("Hint"), 991));
    // Worked out at each opening, so a camera plugged in or a recording ended since the last one
    // is taken into account.
    popup->SetCamCaptureDisabled(m_parts.recording->state().isRec ||
                                 m_parts.devices->state().device_cam.isEmpty());
    popup->show();
    popup->raise();
}
