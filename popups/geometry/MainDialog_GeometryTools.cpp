// The geometry tools and their chooser popups in the main window: the bars
// open a chooser, a chooser's button shows or hides its tool.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/ToolOpeners.h"

#include "popups/geometry/GeometryChooser.h"
#include "popups/geometry/ToolDlg_Compass.h"
#include "popups/geometry/ToolDlg_Protractor.h"
#include "popups/geometry/ToolDlg_Ruler.h"
#include "toolbar/Note_FloatingWidgetNew.h"

#include <QDebug>

#include <climits>

void Note_MainDialog::ClickToolBtn(QString tool_name)
{
    qDebug() << "call ClickToolBtn | " << tool_name;
    const struct {
        const char* name;
        int usage;
        QWidget* tool;
    } tools[] = {{"Ruler", 1032, m_ToolDlg_Ruler},
                 {"Compass", 1033, m_ToolDlg_Compass},
                 {"Protractor", 1034, m_ToolDlg_Protractor}};
    for (const auto& t : tools) {
        if (tool_name != QLatin1String(t.name))
            continue;
        Slot_FunctionLog_Count(t.usage);
        if (!t.tool)
            return;
        t.tool->setVisible(!t.tool->isVisible());
        return;
    }
}

void Note_MainDialog::OptNewTool(int px, int py)
{
    qDebug() << "call OptNewTool |" << px << py;
    Widget_Clear(QStringLiteral("ToolWidgetNew"));
    if (!ToolWidgetNew)
        return;
    if (ToolWidgetNew.isShown()) {
        ToolWidgetNew->hide();
        return;
    }
    // The tool chooser may stand out on the left.
    Openers().place(ToolWidgetNew, px, py, INT_MIN);
    ToolWidgetNew->SetButtonDatas(m_lang_popup, m_lang_hint, m_lang_menu);
    ToolWidgetNew->show();
    Slot_FunctionLog_Count(1031);
}

void Note_MainDialog::OptAddMenu(int px, int py)
{
    qDebug() << "call OptAddMenu | " << px << py;
    Widget_Clear(QStringLiteral("AddMenuWidget"), 0, 0);
    if (!AddMenuWidget)
        return;
    if (AddMenuWidget.isShown()) {
        AddMenuWidget->hide();
        return;
    }
    const int b = int(40 * dpiRatio);
    const int s = int(10 * dpiRatio);
    const int w = AddMenuWidget->width();
    const int h = AddMenuWidget->height();
    // Beside the button, on the side that faces the middle of the window.
    const int barCentre = FloatingWidgetNew ? FloatingWidgetNew->x() + FloatingWidgetNew->width() / 2 : 0;
    int x = barCentre > width() / 2 ? px - s - w : px + b + s;
    if (x < 0)
        x = 0;
    const int y = int(py + 28 * dpiRatio * 0.5 - h / 2);
    AddMenuWidget->setGeometry(x, y, w, h);
    AddMenuWidget->SetButtonDatas(m_lang_menu, m_lang_popup, m_lang_hint);
    AddMenuWidget->show();
    AddMenuWidget->raise();
}
