#pragma once

// Tool, colour and width choices of the bars and popups, applied to the pen
// indices through the tools controller, and the cursor and bar buttons that
// show them. Steps that belong to other parts of the window are asked for
// through the signals below.

#include "mainwindow/startup/LazyPanel.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <memory>

class DrawingEngine;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_MultiWriteBtnsWidgetNew;
class Note_PenWidgetNew;
class QWidget;
class SettingsController;
class ToolCursors;
class ToolOpeners;
class ViewController;
class WindowModeController;
namespace Ui
{
class Note_MainDialog;
}

// What the tool choices work on, all owned by the window.
struct ToolChoiceParts {
    QWidget& window;
    Ui::Note_MainDialog* const& ui;
    ViewController& view;
    const WindowModeController& windowMode;
    const SettingsController& settings;
    ToolCursors& cursors;
    const double& dpiRatio;
    LazyPanel<Note_FloatingWidgetNew>& floating;
    Note_HorizontalWidget* const& docked;
    Note_HorizontalWidget* const& docked2;
    LazyPanel<Note_PenWidgetNew> (&pens)[6];
};

class ToolChoice : public QObject
{
    Q_OBJECT

public:
    // What the tool choices read of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The engine, made on first use.
        virtual DrawingEngine& draw() = 0;
        // The writer bar of an instance (1 to 4) while the board is shared.
        virtual Note_MultiWriteBtnsWidgetNew* writerBar(int instance) const = 0;
        // The tool buttons' popups, made on first use.
        virtual ToolOpeners& openers() = 0;
    };

    ToolChoice(ToolChoiceParts parts, std::unique_ptr<Reads> reads);

    // A pen or figure kind chosen for instance (0 the board).
    void clickDraw(const QString& name, int instance);
    // The board's drawing tool takes the chosen kinds.
    void applyDraw();
    // "Pen" or "Figure": the bars' button and the kind its popup shows.
    void setMode(const QString& mode);
    // Pen idx takes the kind of its writer bar, and the writer's cursor.
    void writerDraw(int idx, int instance);
    // The board's cursor for the tool of pen 0 (not while the board is shared).
    void setCursor();
    // Colour slot colourIdx chosen for pen penIdx (-1 the board's buttons).
    void clickColour(int colourIdx, int penIdx);
    // A colour of its own for pen penIdx (-1 the board's buttons).
    void clickColourValue(const QColor& colour, int penIdx);
    // A width from the width popup of instance.
    void changePenWidth(int width, int instance);
    // A new board's tools, with colour button 1.
    void setDisplayData(int idx);
    // The select or move-all tool keeps the form's button it came from, and gives back to it.
    void preCheck(const QString& tool);
    void preCheckClick();

signals:
    // Steps of other parts of the window.
    void useCounted(int function);
    void useTakenBack(int function);
    void writerChoiceShown(int instance, const QString& name);
    void selectionClears();
    void lassoOff();
    void redrawn(bool all, bool forExport);
    void colourButtonShown(const QColor& colour, int colourIdx);
    void colourValueShown(const QColor& colour);
    void edgeColour(const QColor& colour);
    void colourSlotShown();

private:
    ToolChoiceParts m_;
    std::unique_ptr<Reads> m_reads;
};
