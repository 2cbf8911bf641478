#pragma once
// Multi-writer mode on the window: the page view split into two to four
// strips, each with a writer bar of its own, and the two close buttons. What
// other parts of the window do as the mode starts and ends (the panels close,
// the zoom, the navigator, the cursor) it asks for by its signals.

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

class BoardToolBar;
class DrawingEngine;
class InputController;
class Note_BottomToolbarWidget;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_MultiWriteBtnsWidgetNew;
class QFrame;
class QWidget;
class SettingsController;
class ToolCursors;
class ToolOpeners;
template <class T> class LazyPanel;

class MultiWriteWindow : public QObject
{
    Q_OBJECT

public:
    // What it works on, handed over where the window makes it.
    struct Parts {
        QWidget* window = nullptr; // the page view: its size and cursor
        // The separators of two, three and four strips and the close buttons;
        // null without the window's form.
        QFrame* lines[3] = {};
        QWidget* closeLeft = nullptr;
        QWidget* closeRight = nullptr;
        LazyPanel<Note_MultiWriteBtnsWidgetNew> (*bars)[4] = nullptr;
        InputController* pointer = nullptr;
        const SettingsController* settings = nullptr;
        const ToolCursors* cursors = nullptr;
        LazyPanel<Note_BottomToolbarWidget>* bottomBar = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floating = nullptr;
        Note_HorizontalWidget* const* horizontal = nullptr;
        Note_HorizontalWidget* const* horizontal2 = nullptr;
        const int* viewWidth = nullptr;
        const int* viewHeight = nullptr;
        const double* dpiRatio = nullptr;
    };

    // What it asks of the window, answered where the window makes it.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual DrawingEngine& draw() = 0;
        // The writer bar of a strip (1 to 4).
        virtual Note_MultiWriteBtnsWidgetNew* writerBar(int writer) const = 0;
        virtual QVector<BoardToolBar*> menuBars() const = 0;
        virtual ToolOpeners& openers() = 0;
    };

    MultiWriteWindow(Parts parts, std::unique_ptr<Reads> reads);

    // The view split into `count` strips (2 to 4); other counts do nothing.
    void start(int count);
    // The strips, their bars and buttons go; the writers stop.
    void hide();
    // The mode ends: the board's bars and pen come back.
    void close();

signals:
    void panelsCleared(const QString& keep, int menuLevel, int instance);
    void zoomWanted(const QString& zoom, bool record);
    void naviPlaceWanted();
    void cursorWanted();

private:
    // The bars of the menu location in use; the page bar with locations 3 to 6.
    void showBoardBars(bool show);

    Parts m;
    std::unique_ptr<Reads> m_reads;
};
