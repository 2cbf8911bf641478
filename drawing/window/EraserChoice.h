#pragma once

// Eraser choice from every eraser popup, and erase-all: the page as one
// undoable group, a writer's column of the page, or the window-mode drawing.
// Steps that belong to other parts of the window are asked for through the
// signals below.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class BoardController;
class DrawingEngine;
class FormController;
class LanguageTexts;
class Note_EraseWidgetNew;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_MultiWriteBtnsWidgetNew;
class Note_WindowModeDialog;
class Note_WindowModeFloatingWidgetNew;
class QWidget;
class SettingsController;
class ToolCursors;
class WindowModeLaserWidget;

// What the eraser works on, all owned by the window.
struct EraserChoiceParts {
    QWidget& window;
    BoardController& board;
    const FormController& form;
    const SettingsController& settings;
    const ToolCursors& cursors;
    const LanguageTexts& texts;
    const int& viewWidth; // the page view's size, 0 before it is laid out
    const int& viewHeight;
    LazyPanel<Note_FloatingWidgetNew>& floating;
    Note_HorizontalWidget* const& docked;
    Note_HorizontalWidget* const& docked2;
    LazyPanel<Note_EraseWidgetNew> (&erasers)[7];
    Note_WindowModeDialog* const& overlay;
    Note_WindowModeFloatingWidgetNew* const& windowModeBar;
    WindowModeLaserWidget* const& laser;
};

class EraserChoice : public QObject
{
    Q_OBJECT

public:
    // What the eraser reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The engine, made on first use.
        virtual DrawingEngine& draw() = 0;
        // The writer bar of an instance (1 to 4) while the board is shared.
        virtual Note_MultiWriteBtnsWidgetNew* writerBar(int instance) const = 0;
    };

    EraserChoice(EraserChoiceParts parts, std::unique_ptr<Reads> reads);

    // An eraser popup's choice ("ekFreeEraser", "ekAreaEraser", "ekEraseAll")
    // for the board (0), a writer (1 to 4) or window mode (5).
    void choose(const QString& name, int instance);
    // The board's eraser tool takes the chosen eraser; erase-all asks first.
    void useEraser();
    // Erases the page's objects as one undoable group; without erase, the
    // view shows the page without the drawing of the moment.
    void clearNote(bool erase);

signals:
    // Steps of other parts of the window.
    void panelsClose(const QString& name, int level, int instance);
    void objectsInArea(int x1, int y1, int x2, int y2, int type);
    void selectionClears();
    void shownPenChosen();
    void pageNumberShown(bool redraw);
    void viewSynced();
    void redrawn(bool all, bool forExport);

private:
    bool confirmEraseAll();
    void windowModeEraseAll();

    EraserChoiceParts m_;
    std::unique_ptr<Reads> m_reads;
};
