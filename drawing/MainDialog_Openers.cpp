// Tool buttons of the board-mode bars: a click on a tool that is not selected
// selects it with the kind its popup shows; a click on the selected tool opens
// or closes its popup beside the button.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "panels/clipart/clipart.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "popups/capture/Note_CaptureFloatingWidgetNew.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "popups/older/Note_CaptureFloatingWidget.h"
#include "popups/older/Note_ColorWidget.h"
#include "popups/older/Note_EraseWidget.h"
#include "popups/older/Note_FigureWidget.h"
#include "popups/older/Note_PenWidget.h"
#include "popups/older/Note_RightMenuWidget.h"
#include "popups/older/Note_ToolWidget.h"
#include "popups/older/Note_ZoomSelectWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/multiwrite/Note_MultiWrite.h"

#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QHash>

void Note_MainDialog::Widget_Clear(const QString& name, int MenuLevel, int MultiWrite_InstanceNum)
{
    const int i = MultiWrite_InstanceNum;
    if (i < 0 || i > 5)
        return;
    struct Popup {
        QWidget* popup;
        const char* name;
    };
    // Hidden whether shown or not; closing these consumes no press.
    auto hideAll = [&name](std::initializer_list<Popup> popups) {
        for (const Popup& p : popups)
            if (p.popup && name != QLatin1String(p.name))
                p.popup->hide();
    };
    const std::initializer_list<Popup> sixth = {{PenWidget[5], "PenWidget"},
                                                {PenWidgetNew[5], "PenWidgetNew"},
                                                {ColorWidget[5], "ColorWidget"},
                                                {ColorWidgetNew[5], "ColorWidgetNew"},
                                                {EraseWidget[5], "EraseWidget"},
                                                {EraseWidgetNew[5], "EraseWidgetNew"},
                                                {Panel(QStringLiteral("ScreenSelectWidget")), "ScreenSelectWidget"},
                                                {ScreenSelectWidgetNew, "ScreenSelectWidgetNew"},
                                                {CaptureFloatingWidget, "CaptureFloatingWidget"},
                                                {CaptureFloatingWidgetNew, "CaptureFloatingWidgetNew"}};
    if (i == 5) {
        hideAll(sixth);
        return;
    }
    if (i >= 1) {
        hideAll({{PenWidget[i], "PenWidget"},
                 {PenWidgetNew[i], "PenWidgetNew"},
                 {ColorWidget[i], "ColorWidget"},
                 {ColorWidgetNew[i], "ColorWidgetNew"},
                 {FigureWidget[i], "FigureWidget"},
                 {FigureWidgetNew[i], "FigureWidgetNew"},
                 {EraseWidget[i], "EraseWidget"},
                 {EraseWidgetNew[i], "EraseWidgetNew"}});
        return;
    }

    if (name != QLatin1String("HiddenBtns") && OverflowRowCloses(name)) {
        if (Form().state().m_bHiddenBtnsOpen) {
            qDebug() << "1. m_isclear";
            m_pointer.setClear(true);
        }
        OptHiddenBtns_Visible(false, false);
    }
    // The pen, colour and eraser popups of the sixth bar, the screen choice
    // and the capture bars.
    hideAll(sixth);
    // The side panels of the level and deeper (panels/menu).
    CloseMenuPanels(name, MenuLevel);
    CloseMainPopups(name);
}

// The second row of top-bar buttons closes, unless the popup being opened
// belongs to a button that sits in that row.
bool Note_MainDialog::OverflowRowCloses(const QString& n) const
{
    if (!ui)
        return false;
    const int s = m_metrics.gapX;
    const QHash<QString, QWidget*> owner = {{QStringLiteral("ClipartWidget"), ui->Btn_ClipArt},
                                            {QStringLiteral("FigureWidget"), ui->Btn_Figure},
                                            {QStringLiteral("ToolWidget"), ui->Btn_Tool},
                                            {QStringLiteral("ZoomSelectWidget"), ui->Btn_Zoom},
                                            {QStringLiteral("ekMoveAll"), ui->Btn_MoveAll},
                                            {QStringLiteral("Blind"), ui->Btn_Blind},
                                            {QStringLiteral("Spot"), ui->Btn_Spot},
                                            {QStringLiteral("LoadImage"), ui->Btn_LoadImg},
                                            {QStringLiteral("Capture"), ui->Btn_Capture},
                                            {QStringLiteral("RecordSelectWidget"), ui->Btn_Rec},
                                            {QStringLiteral("ImageSelectWidget"), ui->Btn_LoadImg},
                                            {QStringLiteral("WindowMode"), ui->Btn_WindowMode}};
    if (QWidget* b = owner.value(n))
        return b->y() <= s;
    if (n == QLatin1String("PTMode"))
        return ui->Btn_PTMode->y() <= s;
    return true;
}

// Closing one of the main popups that was open consumes the press.
void Note_MainDialog::CloseMainPopups(const QString& name)
{
    struct Popup {
        QWidget* popup;
        const char* name;
    };
    const Popup popups[] = {{m_clipart, "ClipartWidget"},
                            {PenWidget[0], "PenWidget"},
                            {PenWidgetNew[0], "PenWidgetNew"},
                            {FigureWidget[0], "FigureWidget"},
                            {FigureWidgetNew[0], "FigureWidgetNew"},
                            {EraseWidget[0], "EraseWidget"},
                            {EraseWidgetNew[0], "EraseWidgetNew"},
                            {ColorWidget[0], "ColorWidget"},
                            {ColorWidgetNew[0], "ColorWidgetNew"},
                            {m_PageListQmlWidget, "PageListWidget"},
                            {ToolWidget, "ToolWidget"},
                            {ToolWidgetNew, "ToolWidgetNew"},
                            {Panel(QStringLiteral("RecordSelectWidget")), "RecordSelectWidget"},
                            {RecordSelectWidgetNew, "RecordSelectWidgetNew"},
                            {PageWidget, "PageWidget"},
                            {ZoomSelectWidget, "ZoomSelectWidget"},
                            {ZoomSelectWidgetNew, "ZoomSelectWidgetNew"},
                            {RightMenuWidget, "RightMenuWidget"},
                            {RightMenuWidgetNew, "RightMenuWidgetNew"},
                            {RightMenuWidgetNew2, "RightMenuWidgetNew"},
                            {MultiWrite, "MultiWriteWidget"},
                            {ImageSelectWidget, "ImageSelectWidget"},
                            {AddMenuWidget, "AddMenuWidget"}};
    for (const Popup& p : popups) {
        if (p.popup && p.popup->isVisible() && name != QLatin1String(p.name)) {
            p.popup->hide();
            m_pointer.setClear(true);
        }
    }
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
    switch (Config().menu_location) {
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
    // Above the bar buttons it covers (the redo button beside undo among
    // them), so that a click on it never reaches a button under it.
    popup->raise();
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
    const int location = Config().menu_location;
    qDebug() << "call OptNewPen | " << px << py << location;
    Slot_FunctionLog_Count(1002);
    // A press while another tool is chosen chooses the pen; the chosen pen
    // pressed again opens its popup.
    const bool checked = Draw().tools.state().barTool() != ToolState::BarTool::Pen;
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
    // The tools know the chosen slot: a press of another slot switches to
    // its colour, the chosen one pressed again opens the colours.
    ToolsController& tools = Draw().tools;
    const bool checked = tools.state().m_checkedColorBtn != n - 1;
    if (log)
        qDebug().noquote() << tag + "222 | btnCheck : " << checked;
    // Colours chosen from now on belong to this button.
    tools.chooseColorSlot(n - 1);
    ShowColorSlot();
    const int colorIdx = tools.state().m_colorBtnIndex[n - 1];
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
    const ToolState::BarTool chosen = tools.state().barTool();
    const bool penOrFigure = chosen == ToolState::BarTool::Pen || chosen == ToolState::BarTool::Figure;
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
    const bool checked = Draw().tools.state().barTool() != ToolState::BarTool::Eraser;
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
    setCursor(freeEraser ? m_cursors.set().m_cursorEraserFree : m_cursors.set().m_cursorEraserArea);
    if (FloatingWidgetNew)
        FloatingWidgetNew->SetBtnChecked(2, true);
    CheckDockedBars(2);
}

void Note_MainDialog::OptNewFigure(int px, int py)
{
    qDebug() << "call OptNewFigure | " << px << py;
    Slot_FunctionLog_Count(1013);
    const bool checked = Draw().tools.state().barTool() != ToolState::BarTool::Figure;
    if (!checked)
        FunctionLog_TakeBack(1013);
    if (Config().menu_location != 5 && FloatingWidgetNew)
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
    qDebug() << "4. m_isClear" << m_pointer.state().m_isClear;
}
