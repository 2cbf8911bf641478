// The select tool's window part and the context bar's edits, handed the
// parts they work on and wired by their tables.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "pages/objects/ObjectGuideWindow.h"
#include "pages/objects/ObjectMenuWindow.h"
#include "pages/objects/SelectToolWindow.h"

namespace
{

// What the select tool and the context bar's edits ask of the window.
class ObjectMenuReads final : public ObjectMenuWindow::Reads
{
public:
    explicit ObjectMenuReads(Note_MainDialog& w) : w(w) {}
    DrawingEngine& draw() override { return w.Draw(); }
    SelectTool& select() override { return w.Select(); }

private:
    Note_MainDialog& w;
};

class SelectToolReads final : public SelectToolWindow::Reads
{
public:
    explicit SelectToolReads(Note_MainDialog& w) : w(w) {}
    DrawingEngine& draw() override { return w.Draw(); }
    SelectTool& select() override { return w.Select(); }
    QVector<BoardToolBar*> menuBars() const override { return w.MenuBars(); }

private:
    Note_MainDialog& w;
};

} // namespace

ObjectMenuWindow& Note_MainDialog::ObjectMenu()
{
    if (m_objectMenu)
        return *m_objectMenu;
    m_objectMenu = std::make_unique<ObjectMenuWindow>(
        ObjectMenuWindowParts{*this, ui, m_selection, m_board, m_view, m_recording, RightMenuWidgetNew,
                              RightMenuWidgetNew2},
        std::make_unique<ObjectMenuReads>(*this));
    wiring::wire(*this, m_objectMenu.get(), wiring::kObjectMenuRows);
    return *m_objectMenu;
}

SelectToolWindow& Note_MainDialog::SelectWindow()
{
    if (m_selectWindow)
        return *m_selectWindow;
    m_selectWindow = std::make_unique<SelectToolWindow>(
        SelectToolWindowParts{*this, m_selection, m_board, m_view, m_settings, m_cursors, m_rubberBand,
                              FloatingWidgetNew, HorizontalWidget, HorizontalWidget2},
        std::make_unique<SelectToolReads>(*this));
    wiring::wire(*this, m_selectWindow.get(), wiring::kSelectToolRows);
    return *m_selectWindow;
}

// The select tool takes the engine's non-drawing kinds; its guide buttons
// and the window's object button come with it.
void Note_MainDialog::InstallSelectTool()
{
    SelectWindow().install(*m_draw);
    if (!Selection().state().m_objectGuides)
        Init_obj_select_btns(dpiRatio);
    if (ui)
        wiring::wire(*this, this, wiring::kObjectButtonRows);
}

QVector<QWidget*> Note_MainDialog::ObjectGuideWidgets() const
{
    return Selection().state().m_objectGuides ? Selection().state().m_objectGuides->buttons()
                                              : QVector<QWidget*>();
}
