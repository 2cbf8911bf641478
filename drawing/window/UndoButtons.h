#pragma once

// Undo and redo of the page on screen, and the undo and redo buttons of the
// bars and the form that follow the undo list.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>

#include <memory>

class BoardController;
class DrawingEngine;
class InputController;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
namespace Ui
{
class Note_MainDialog;
}

// What undo and redo work on, all owned by the window.
struct UndoButtonsParts {
    Ui::Note_MainDialog* const& ui;
    const InputController& pointer;
    BoardController& board;
    LazyPanel<Note_FloatingWidgetNew>& floating;
    Note_HorizontalWidget* const& docked;
    Note_HorizontalWidget* const& docked2;
};

class UndoButtons : public QObject
{
    Q_OBJECT

public:
    // What undo and redo read of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The engine, made on first use.
        virtual DrawingEngine& draw() = 0;
    };

    UndoButtons(UndoButtonsParts parts, std::unique_ptr<Reads> reads);

    void undo();
    void redo();
    // The buttons are enabled as far as there is something to undo or redo.
    void showState();

signals:
    // Steps of other parts of the window.
    void useCounted(int function);
    void panelsClose();
    void viewSynced();
    void spentRedoHides();

private:
    UndoButtonsParts m_;
    std::unique_ptr<Reads> m_reads;
};
