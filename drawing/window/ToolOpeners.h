#pragma once

// Tool buttons of the board-mode bars: a click on a tool that is not selected
// selects it with the kind its popup shows; a click on the selected tool opens
// or closes its popup beside the button. Also the closing of the popups a
// press or a newly opened popup leaves behind.

#include "drawing/PressGuard.h"
#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>

class DrawingEngine;
class FormController;
class InputController;
class Note_AddMenuWidget;
class Note_CaptureFloatingWidget;
class Note_CaptureFloatingWidgetNew;
class Note_ColorWidget;
class Note_ColorWidgetNew;
class Note_EraseWidget;
class Note_EraseWidgetNew;
class Note_FigureWidget;
class Note_FigureWidgetNew;
class Note_FloatingWidgetNew;
class Note_ImageLoadWidget;
class Note_ImageSelectWidget;
class Note_MultiWrite;
class Note_PageWidget;
class Note_PenWidget;
class Note_PenWidgetNew;
class Note_RecordSelectWidgetNew;
class Note_RedoWidget;
class Note_RightMenuWidget;
class Note_RightMenuWidgetNew;
class Note_ScreenSelectWidgetNew;
class Note_ToolWidget;
class Note_ToolWidgetNew;
class Note_ZoomSelectWidget;
class Note_ZoomSelectWidgetNew;
class PageListQmlWidget;
class QWidget;
class SettingsController;
class ToolCursors;
class clipart;
namespace ScreenLayout
{
struct Metrics;
}
namespace Ui
{
class Note_MainDialog;
}

// What the openers work on, all owned by the window.
struct ToolOpenersParts {
    QWidget& window;
    Ui::Note_MainDialog* const& ui;
    InputController& pointer;
    const FormController& form;
    const SettingsController& settings;
    const ToolCursors& cursors;
    const ScreenLayout::Metrics& metrics;
    const double& dpiRatio;

    LazyPanel<Note_FloatingWidgetNew>& floating;
    LazyPanel<Note_PenWidget> (&oldPens)[6];
    LazyPanel<Note_PenWidgetNew> (&pens)[6];
    LazyPanel<Note_ColorWidget> (&oldColours)[6];
    LazyPanel<Note_ColorWidgetNew> (&colours)[6];
    LazyPanel<Note_EraseWidget> (&oldErasers)[6];
    LazyPanel<Note_EraseWidgetNew> (&erasers)[7];
    LazyPanel<Note_FigureWidget> (&oldFigures)[5];
    LazyPanel<Note_FigureWidgetNew> (&figures)[5];
    LazyPanel<Note_ScreenSelectWidgetNew>& screenSelect;
    LazyPanel<Note_CaptureFloatingWidget>& oldCaptureBar;
    LazyPanel<Note_CaptureFloatingWidgetNew>& captureBar;
    LazyPanel<clipart>& clipArt;
    LazyPanel<PageListQmlWidget>& pageList;
    LazyPanel<Note_ToolWidget>& oldToolPopup;
    LazyPanel<Note_ToolWidgetNew>& toolPopup;
    LazyPanel<Note_RecordSelectWidgetNew>& recordSelect;
    LazyPanel<Note_PageWidget>& pagePopup;
    LazyPanel<Note_ZoomSelectWidget>& oldZoomPopup;
    LazyPanel<Note_ZoomSelectWidgetNew>& zoomPopup;
    LazyPanel<Note_RightMenuWidget>& oldRightMenu;
    LazyPanel<Note_RightMenuWidgetNew>& rightMenu;
    LazyPanel<Note_RightMenuWidgetNew>& rightMenu2;
    LazyPanel<Note_MultiWrite>& multiWrite;
    LazyPanel<Note_ImageSelectWidget>& imageSelect;
    LazyPanel<Note_AddMenuWidget>& addMenu;
    LazyPanel<Note_RedoWidget>& redo;
    LazyPanel<Note_ImageLoadWidget>& imageLoad;
};

class ToolOpeners : public QObject
{
    Q_OBJECT

public:
    // What the openers read of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The engine, made on first use.
        virtual DrawingEngine& draw() = 0;
        // Panels registered by name, not built by the look.
        virtual QWidget* builtPanel(const QString& name) const = 0;
    };

    ToolOpeners(ToolOpenersParts parts, std::unique_ptr<Reads> reads);

    // Hides the popups other than `name`: those of writer bar `instance`
    // (1 to 4), of the window-mode bar (5), or of the board (0) with the
    // side panels of `level` and deeper.
    void clear(const QString& name, int level, int instance);
    // A press at pos closes the popups it misses; m_isClear then says whether it must stop.
    void checkPress(QPoint pos);
    // The panels that keep a press off the page.
    PressGuard& guard() { return m_guard; }
    // Places a tool popup beside the bar button at (px, py), its left edge at minX or right of it.
    void place(QWidget* popup, int px, int py, int minX);
    // Chooses the pen or the figure the board's popup shows.
    void chooseShownPen();
    void chooseShownFigure();

    void openPen(int px, int py);
    void openColour(int n, int px, int py);
    void openEraser(int px, int py);
    void openFigure(int px, int py);
    void openUndo(int px, int py);

signals:
    // Steps of other parts of the window.
    void hiddenRowCloses();
    void menuPanelsClose(const QString& name, int level);
    void useCounted(int function);
    void useTakenBack(int function);
    void dockedBarsChecked(int button);
    void drawChosen(const QString& kind, int instance, int pen);
    void colourChosen(int colourIndex, int pen);
    void colourSlotShown();
    void redoBesideUndo(int px, int py);
    void undoAsked();
    void spentRedoHides();

private:
    bool overflowRowCloses(const QString& name) const;
    void closeMainPopups(const QString& name);

    ToolOpenersParts m_;
    std::unique_ptr<Reads> m_reads;
    PressGuard m_guard;
};
