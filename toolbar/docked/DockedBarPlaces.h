#pragma once

// The main window's side of the docked tool bars and the bottom page bar:
// which bars the menu location shows, where they stand after a resize or a
// zoom, their recording layout, and which bar a board-mode tool click came
// from. The location is the settings' record; the layout rules DockedLayout's.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QVector>

#include <memory>

class BoardToolBar;
class Note_BottomToolbarWidget;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class RecordingController;
class SettingsController;
class ToolsController;
class ViewController;
class QScrollBar;
class QWidget;

class DockedBarPlaces : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr;
        SettingsController* settings = nullptr;
        const ViewController* view = nullptr;
        const RecordingController* recording = nullptr;
        const double* dpiRatio = nullptr; // the window's
        // The window's members, which it sets when it builds the bars.
        Note_HorizontalWidget* const* dockedBar = nullptr;
        Note_HorizontalWidget* const* dockedBar2 = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floatingBar = nullptr;
        LazyPanel<Note_BottomToolbarWidget>* pageBar = nullptr;
    };
    // What the places read of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual QScrollBar* horizontalScrollBar() const = 0;
        virtual const ToolsController& tools() const = 0;
    };

    DockedBarPlaces(const Parts& parts, std::unique_ptr<Reads> reads) : m_parts(parts), m_reads(std::move(reads))
    {
    }

    // The bars are placed again whenever the window changes its size.
    void installPlacement();
    void setMenuLocation(int value, bool log);
    // After a zoom: bars along the scroll bars' edges clear them.
    void moveAdjust();
    // The record buttons follow the recording; side bars end level with the page bar.
    void adjustForRecording();
    void placeAfterResize();
    // The bars of the menu location in use, and the one a press at x came from.
    QVector<BoardToolBar*> menuBars() const;
    BoardToolBar* menuBarAt(int px) const;
    // Both docked bars always show the same tool, whichever is on screen.
    void checkDocked(int kind);
    void showColorSlot();

signals:
    void locationLogWanted(int menuLocation); // the usage log names the bar

private:
    bool barShown(const QWidget* bar) const;
    void placePageBar(double bottomGap);
    void checkDockedColor(int n);

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
