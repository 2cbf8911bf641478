// Tool buttons of the board-mode bars: a click on a tool that is not selected
// selects it with the kind its popup shows; a click on the selected tool opens
// or closes its popup beside the button.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/multiwrite/Note_MultiWrite.h"
#include "toolbar/docked/BoardBarButton.h"

#include <QDebug>

void Note_MainDialog::Widget_Clear(const QString& name, int MenuLevel, int MultiWrite_InstanceNum)
{
    // Only the tool popups are known here; the panels of the other subsystems
    // close themselves.
    const int i = MultiWrite_InstanceNum >= 1 && MultiWrite_InstanceNum <= 5 ? MultiWrite_InstanceNum : 0;
    // The side panels of the level and deeper (panels/menu).
    if (i == 0)
        CloseMenuPanels(name, MenuLevel);
    const struct {
        QWidget* popup;
        const char* name;
    } popups[] = {{PenWidgetNew[i], "PenWidgetNew"},
                  {ColorWidgetNew[i], "ColorWidgetNew"},
                  {EraseWidgetNew[i], "EraseWidgetNew"},
                  {i < 5 ? FigureWidgetNew[i] : nullptr, "FigureWidgetNew"},
                  {i == 0 ? ToolWidgetNew : nullptr, "ToolWidgetNew"},
                  {i == 0 ? AddMenuWidget : nullptr, "AddMenuWidget"},
                  {i == 0 ? ZoomSelectWidgetNew : nullptr, "ZoomSelectWidgetNew"},
                  {i == 0 ? PageWidget : nullptr, "PageWidget"},
                  {i == 0 ? RightMenuWidgetNew : nullptr, "RightMenuWidgetNew"},
                  {i == 0 ? RightMenuWidgetNew2 : nullptr, "RightMenuWidgetNew"},
                  {i == 0 ? MultiWrite : nullptr, "MultiWriteWidget"},
                  {i == 0 ? ImageSelectWidget : nullptr, "ImageSelectWidget"},
                  {i == 0 ? m_PageListQmlWidget : nullptr, "PageListWidget"}};
    for (const auto& p : popups)
        if (p.popup && p.popup->isVisible() && name != QLatin1String(p.name))
            p.popup->hide();
}

Note_FloatingWidgetNew* Note_MainDialog::SourceBar(int px) const
{
    // The floating bar when it is the bar in use.
    return qobject_cast<Note_FloatingWidgetNew*>(MenuBarAt(px));
}

void Note_MainDialog::PlaceToolPopup(QWidget* popup, int px, int py, int minX)
{
    const int B = int(40 * dpiRatio);
    const int G = int(10 * dpiRatio);
    const int w = popup->width();
    const int h = popup->height();
    const int half = width() / 2;
    int x = 0;
    int y = 0;
    auto beside = [&](bool rightOfBar) {
        x = rightOfBar ? px + B + G : px - G - w;
        y = py + B / 2 - h / 2;
    };
    switch (config_info.menu_location) {
    case 1:
        x = px + B / 2 - w / 2;
        y = py + B + G;
        break;
    case 2:
        x = px + B / 2 - w / 2;
        y = py - G - h;
        break;
    case 3:
        beside(true);
        break;
    case 4:
        beside(false);
        break;
    case 5: {
        // Towards the middle of the window from the floating bar.
        const int centre = FloatingWidgetNew ? FloatingWidgetNew->x() + FloatingWidgetNew->width() / 2 : 0;
        qDebug() << "XXX | new popup :" << centre << half << w << h;
        beside(centre <= half);
        break;
    }
    case 6:
        qDebug() << "menu_location == 6 =>" << px << half;
        if (px != half)
            beside(px < half);
        break;
    default:
        break;
    }
    popup->setGeometry(qMax(x, minX), y, w, h);
}

void Note_MainDialog::ChooseShownPen()
{
    const Note_PenWidgetNew* pen = PenWidgetNew[0];
    if (!pen)
        return;
    if (pen->FreePenChecked())
        ClickDrawBtn(QStringLiteral("ekFree"), 0, -1);
    else if (pen->BrushPenChecked())
        ClickDrawBtn(QStringLiteral("ekBrush"), 0, -1);
    else if (pen->TransPenChecked())
        ClickDrawBtn(QStringLiteral("ekTrans"), 0, -1);
}

void Note_MainDialog::ChooseShownFigure()
{
    const Note_FigureWidgetNew* figure = FigureWidgetNew[0];
    if (!figure)
        return;
    using Getter = bool (Note_FigureWidgetNew::*)() const;
    static const struct {
        Getter checked;
        const char* kind;
    } order[] = {{&Note_FigureWidgetNew::LineChecked, "ekLine"},
                 {&Note_FigureWidgetNew::DotLineChecked, "ekDotLine"},
                 {&Note_FigureWidgetNew::RectChecked, "ekRect"},
                 {&Note_FigureWidgetNew::FillRectChecked, "ekFillRect"},
                 {&Note_FigureWidgetNew::EllipseChecked, "ekEllipse"},
                 {&Note_FigureWidgetNew::FillEllipseChecked, "ekFillEllipse"},
                 {&Note_FigureWidgetNew::BArrowChecked, "ekBArrow"},
                 {&Note_FigureWidgetNew::EArrowChecked, "ekEArrow"},
                 {&Note_FigureWidgetNew::SmartChecked, "ekSmartFigure"},
                 {&Note_FigureWidgetNew::TriangleChecked, "ekTriangle"},
                 {&Note_FigureWidgetNew::FillTriangleChecked, "ekFillTriangle"},
                 {&Note_FigureWidgetNew::RightTriangleChecked, "ekRightTriangle"},
                 {&Note_FigureWidgetNew::FillRightTriangleChecked, "ekFillRightTriangle"}};
    for (const auto& f : order) {
        if ((figure->*f.checked)()) {
            ClickDrawBtn(QString::fromLatin1(f.kind), 0, -1);
            return;
        }
    }
}

void Note_MainDialog::OptNewPen(int px, int py)
{
    const int location = config_info.menu_location;
    qDebug() << "call OptNewPen | " << px << py << location;
    Slot_FunctionLog_Count(1002);
    const bool checked = SourceBarChecked(px, BoardBarButton::Pen);
    qDebug() << (location < 5    ? "call OptNewPen | AAA"
                 : location == 5 ? "call OptNewPen | BBB"
                                 : "call OptNewPen | CCC");
    if (location != 5 && FloatingWidgetNew)
        FloatingWidgetNew->SetBtnChecked(1, true);
    CheckDockedBars(1);
    Widget_Clear(QStringLiteral("PenWidgetNew"));

    if (checked) {
        qDebug() << "call OptNewPen | btnCheck : true";
        ChooseShownPen();
        return;
    }
    qDebug() << "call OptNewPen | btnCheck : false";
    // Only a click that chooses the pen counts.
    FunctionLog_TakeBack(1002);
    Note_PenWidgetNew* popup = PenWidgetNew[0];
    if (!popup)
        return;
    if (popup->isVisible()) {
        popup->hide();
        qDebug() << "OptNewPen | m_logFunctionData.main_pen | PenWidgetNew(hide) | REDUCTION";
    } else {
        PlaceToolPopup(popup, px, py, 0);
        popup->show();
        qDebug() << "OptNewPen | m_logFunctionData.main_pen | PenWidgetNew(show) | REDUCTION";
    }
}

void Note_MainDialog::OptNewColor(int n, int px, int py)
{
    // Colour button 1 writes no log lines.
    const bool log = n != 1;
    const QString tag = QStringLiteral("call OptNewColor%1 | ").arg(n);
    if (log)
        qDebug().noquote() << tag + "111";
    const bool checked = SourceBarChecked(px, BoardBarButton::Color, n);
    if (log)
        qDebug().noquote() << tag + "222 | btnCheck : " << checked;
    if (config_info.menu_location != 5 && FloatingWidgetNew)
        FloatingWidgetNew->SetColorBtnChecked(n);
    CheckDockedColor(n);
    // Colours chosen from now on belong to this button.
    ToolState& tools = Draw().tools;
    tools.m_checkedColorBtn = n - 1;
    const int colorIdx = tools.m_colorBtnIndex[n - 1];
    Widget_Clear(QStringLiteral("ColorWidgetNew"));

    Note_ColorWidgetNew* popup = ColorWidgetNew[0];
    if (checked) {
        if (log)
            qDebug().noquote() << tag + "333";
        if (popup && popup->isVisible())
            popup->hide();
        ClickColorBtnNew(colorIdx, -1);
    } else if (popup && popup->isVisible()) {
        if (log)
            qDebug().noquote() << tag + "444";
        popup->hide();
    } else if (popup) {
        if (log)
            qDebug().noquote() << tag + "555";
        PlaceToolPopup(popup, px, py, 0);
        popup->SetBtnChecked(colorIdx);
        popup->show();
    }

    // A colour chosen while an eraser, the select or the zoom tool is on
    // switches to the pen; a figure keeps its tool.
    const bool penOrFigure =
        SourceBarChecked(px, BoardBarButton::Pen) || SourceBarChecked(px, BoardBarButton::Figure);
    if (log)
        qDebug().noquote() << tag + "666 | btnCheck : " << penOrFigure;
    if (!penOrFigure) {
        if (log)
            qDebug().noquote() << tag + "777";
        if (FloatingWidgetNew)
            FloatingWidgetNew->SetBtnChecked(1, true);
        CheckDockedBars(1);
        ChooseShownPen();
    }
}

void Note_MainDialog::OptNewColor1(int px, int py)
{
    OptNewColor(1, px, py);
}

void Note_MainDialog::OptNewColor2(int px, int py)
{
    OptNewColor(2, px, py);
}

void Note_MainDialog::OptNewErase(int px, int py)
{
    qDebug() << "call OptNewErase()";
    Slot_FunctionLog_Count(1008);
    const bool checked = SourceBarChecked(px, BoardBarButton::Erase);
    if (!checked)
        FunctionLog_TakeBack(1008);
    Widget_Clear(QStringLiteral("EraseWidgetNew"));

    Note_EraseWidgetNew* popup = EraseWidgetNew[0];
    if (!popup)
        return;
    const bool freeEraser = popup->EraseObjectChecked();
    if (checked) {
        ClickDrawBtn(freeEraser ? QStringLiteral("ekFreeEraser") : QStringLiteral("ekAreaEraser"), 0, -1);
    } else if (popup->isVisible()) {
        popup->hide();
    } else {
        PlaceToolPopup(popup, px, py, 0);
        popup->show();
    }
    setCursor(freeEraser ? m_cursorEraserFree : m_cursorEraserArea);
    if (FloatingWidgetNew)
        FloatingWidgetNew->SetBtnChecked(2, true);
    CheckDockedBars(2);
}

void Note_MainDialog::OptNewFigure(int px, int py)
{
    qDebug() << "call OptNewFigure | " << px << py;
    Slot_FunctionLog_Count(1013);
    const bool checked = SourceBarChecked(px, BoardBarButton::Figure);
    if (!checked)
        FunctionLog_TakeBack(1013);
    if (config_info.menu_location != 5 && FloatingWidgetNew)
        FloatingWidgetNew->SetBtnChecked(5, true);
    CheckDockedBars(5);
    Widget_Clear(QStringLiteral("FigureWidgetNew"));

    if (checked) {
        ChooseShownFigure();
        return;
    }
    Note_FigureWidgetNew* popup = FigureWidgetNew[0];
    if (!popup)
        return;
    if (popup->isVisible()) {
        popup->hide();
    } else {
        PlaceToolPopup(popup, px, py, int(20 * dpiRatio));
        popup->show();
    }
}

void Note_MainDialog::OptNewUndo(int px, int py)
{
    qDebug() << "OptNewUndo position:" << px << py << (RedoWidget && RedoWidget->isVisible());
    ShowRedoBesideUndo(px, py);
    OptUndo();
    HideSpentRedo();
}

void Note_MainDialog::CloseOpenSubButtons(QPoint pos)
{
    qDebug() << "call CloseOpenSubButtons() | call before Widget_Clear_check()";
    Widget_Clear_check(pos);
    qDebug() << "4. m_isClear" << m_isClear;
}
