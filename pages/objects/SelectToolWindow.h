#pragma once

// The select tool on the window's page: the tool made with its hooks into
// the guide buttons, the rubber band and the cursor; its place in the
// drawing engine's pointer pipeline (select, move-all, zoom rectangle); and
// the tool and menu entries that choose, select all, reset or delete. What
// belongs to other parts of the window it asks for through its signals.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QVector>

#include <memory>

class BoardController;
class BoardToolBar;
class DrawingEngine;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class QRubberBand;
class QWidget;
class SelectTool;
class SelectionController;
class SettingsController;
class ToolCursors;
class ViewController;

// What the select tool works on, all owned by the window.
struct SelectToolWindowParts {
    QWidget& window;
    SelectionController& selection;
    BoardController& board;
    ViewController& view;
    const SettingsController& settings;
    const ToolCursors& cursors;
    QRubberBand*& rubberBand; // made on the first drag that needs it
    LazyPanel<Note_FloatingWidgetNew>& floating;
    Note_HorizontalWidget* const& docked;
    Note_HorizontalWidget* const& docked2;
};

class SelectToolWindow : public QObject
{
    Q_OBJECT

public:
    // What it asks of the window, answered where the window makes it.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual DrawingEngine& draw() = 0;
        virtual SelectTool& select() = 0;
        // The bars of the menu location in use.
        virtual QVector<BoardToolBar*> menuBars() const = 0;
    };

    SelectToolWindow(SelectToolWindowParts parts, std::unique_ptr<Reads> reads);

    // The selection's tool, made with its hooks on first use.
    SelectTool& tool();
    // The engine's press, move and release of the non-drawing kinds go here.
    void install(DrawingEngine& e);

    // Every pen selects; the arrow cursor shows.
    void chooseObjectTool();
    // The select or move-all button of the bar at px: every bar in use shows it.
    void chooseTool(int px, const QString& button);
    void deleteSelection();
    void selectAll();
    void resetSelection();
    // The select button of the bars of the menu location in use, checked or not.
    void showOnActiveBars(bool checked);

signals:
    void useCounted(int code);
    void drawingSyncWanted();
    void panelsCleared(const QString& notHide, int level, int instance);
    void cursorBack();
    // The move-all drag scrolls the page; its end is dated when recTime.
    void pointerScrolled(int pen, bool recTime);
    void zoomBandShown(QPoint press, QPoint current);
    void zoomAsked(int x1, int y1, int x2, int y2);
    void barToolBack();
    void naviImageWanted();

private:
    std::shared_ptr<SelectTool> makeTool();
    void setEveryKind(int kind);

    SelectToolWindowParts m_;
    std::unique_ptr<Reads> m_reads;
};
