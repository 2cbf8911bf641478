#pragma once

// The main window's mouse, touch and tablet events, routed into the pointer
// pipeline, each with its pen index. Touch-made mouse events are dropped, so
// a finger acts once. The window hands over the panels a press may land on
// and the controllers the routing reads; the steps that belong to other
// parts of the window are asked for through the signals below.

#include "mainwindow/startup/LazyPanel.h"

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

class DrawingEngine;
class GestureController;
class InputController;
class OnlineSession;
class Note_AddMenuWidget;
class Note_BgWidget3;
class Note_BgWidget_Disp_Rotate;
class Note_BlindWidget;
class Note_BottomToolbarWidget;
class Note_ColorWidgetNew;
class Note_EraseWidgetNew;
class Note_FigureWidgetNew;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_ImageSelectWidget;
class Note_MultiWriteBtnsWidgetNew;
class Note_PageWidget;
class Note_PenWidgetNew;
class Note_ProgressWidget2;
class Note_RedoWidget;
class Note_RightMenuWidgetNew;
class Note_SpotWidget;
class Note_ToolWidgetNew;
class Note_ZoomSelectWidgetNew;
class QGestureEvent;
class QKeyEvent;
class QMouseEvent;
class QRubberBand;
class QTabletEvent;
class QTapAndHoldGesture;
class QTouchEvent;
class QWidget;
class SettingsController;
class TapRecord;
class ToolCursors;
class ToolDlg_Compass;
class ToolDlg_Protractor;
class ToolDlg_Ruler;
class TouchSlots;
class ViewController;
class WindowChanges;
namespace Ui
{
class Note_MainDialog;
}

// What the routing works on, all owned by the window. The references follow
// the window's members, so panels built later are seen.
struct WindowInputParts {
    QWidget& window;
    Ui::Note_MainDialog* const& ui;
    InputController& pointer;
    GestureController& gestures;
    ViewController& view;
    const SettingsController& settings;
    const ToolCursors& cursors;
    const std::shared_ptr<TouchSlots>& touchSlots; // made with the engine
    const std::shared_ptr<TapRecord>& tapRecord;
    QRubberBand* const& rubberBand;
    WindowChanges& changes; // the wheel's and the window's own changes
    OnlineSession& session; // counts the bar's moves

    LazyPanel<Note_FloatingWidgetNew>& floating;
    Note_HorizontalWidget* const& docked;
    Note_HorizontalWidget* const& docked2;
    LazyPanel<Note_BottomToolbarWidget>& bottomBar;
    LazyPanel<Note_MultiWriteBtnsWidgetNew> (&writerBars)[4];
    LazyPanel<Note_PenWidgetNew> (&pens)[6];
    LazyPanel<Note_FigureWidgetNew> (&figures)[5];
    LazyPanel<Note_EraseWidgetNew> (&erasers)[7];
    LazyPanel<Note_ColorWidgetNew> (&colours)[6];
    LazyPanel<Note_ToolWidgetNew>& toolPopup;
    LazyPanel<Note_ZoomSelectWidgetNew>& zoomPopup;
    LazyPanel<Note_RedoWidget>& redo;
    LazyPanel<Note_AddMenuWidget>& addMenu;
    LazyPanel<Note_RightMenuWidgetNew>& rightMenu;
    LazyPanel<Note_RightMenuWidgetNew>& rightMenu2;
    LazyPanel<Note_ImageSelectWidget>& imageSelect;
    LazyPanel<Note_PageWidget>& pagePopup;
    LazyPanel<Note_BgWidget3>& cover3;
    Note_BgWidget_Disp_Rotate* const& rotateCover;
    LazyPanel<Note_ProgressWidget2>& progress;
    LazyPanel<Note_SpotWidget>& spot;
    LazyPanel<Note_BlindWidget>& blind;
    LazyPanel<ToolDlg_Ruler>& ruler;
    LazyPanel<ToolDlg_Compass>& compass;
    LazyPanel<ToolDlg_Protractor>& protractor;
};

class WindowInput : public QObject
{
    Q_OBJECT

public:
    // What the routing reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The engine, made on first use.
        virtual DrawingEngine& draw() = 0;
        // Panels registered by name: panel builds one not built yet, builtPanel does not.
        virtual QWidget* panel(const QString& name) const = 0;
        virtual QWidget* builtPanel(const QString& name) const = 0;
        // The object guides' buttons shown on the page.
        virtual QVector<QWidget*> objectGuides() const = 0;
        // The floating bar when it is the bar in use at x.
        virtual Note_FloatingWidgetNew* sourceBar(int x) const = 0;
    };

    WindowInput(WindowInputParts parts, std::unique_ptr<Reads> reads);

    // The window's event filter: a result when the routing decided, none
    // when the event goes to the dialog's own filter.
    std::optional<bool> filter(QObject* watched, QEvent* ev);
    // The window's touch and gesture events; false for the dialog's own handling.
    bool event(QEvent* ev);
    void mousePress(QMouseEvent* ev);
    void mouseMove(QMouseEvent* ev);
    void mouseRelease(QMouseEvent* ev);
    void tablet(QTabletEvent* ev);
    // A key let go: the held Ctrl ends with it.
    void keyRelease(const QKeyEvent* ev);
    // The pen comes into range or leaves it.
    void tabletEnter(QTabletEvent* ev);
    void tabletLeave();

    // A touch at (x, y) lands on a bar, a popup or a cover rather than the page.
    bool touchOnPanel(int x, int y) const;
    bool tabletOverPanel(QPoint p) const;

    // A double tap at pos with the pen chosen on the bar in use undoes the
    // dots it drew (runUndo), unless it lands on a panel.
    void doubleTapAt(QPoint pos, bool runUndo);
    // The floating bar comes to (x, y), centred and kept in the window.
    void moveFloatingBar(int x, int y, bool runUndo);
    // An undo that is no usage of the undo button, and leaves no redo to offer.
    void undoUncounted();

signals:
    // The pointer pipeline of the window.
    void pressAt(int pen, int x, int y);
    void moveAt(int pen, int x, int y);
    void releaseAt(int pen, int x, int y);
    // The press closes what it misses (m_isClear then says whether it stops);
    // the context menu opens at a point.
    void pressCheck(QPoint pos);
    void subButtonsClose(QPoint pos);
    void contextMenuAt(QPoint pos);
    // Other parts of the window.
    void undoAsked();
    void gesture(QGestureEvent* ev);
    void touchesEnd(int x, int y);
    void selectionClears();
    void heldPressEnds();
    void toolCursorBack();
    void countDownCursorBack();
    void progressCancel();

private:
    bool progressCancelPressed(QMouseEvent* me);
    void noteTouchStartAndEnd(QEvent::Type t);
    void noteDoubleClick(QEvent* ev);
    bool holdInputDuringGesture(QEvent* ev);
    void tapAndHold(QTapAndHoldGesture* g);
    void trackTaps(QTouchEvent* ev);
    void handleTouchPoints(QTouchEvent* ev);
    void touchPointReleased(int id, int x, int y, int pointCount);
    void moveBarToDoubleClick(QPoint p);
    void closeAndOpenMenu(QPoint p);
    void doubleTapBegin(int x, int y);
    void stopFloatingGlide();
    void tabletPress(QTabletEvent* ev, QPoint p);
    bool tabletPressOffPage(QPoint p) const;
    void tabletMove(QTabletEvent* ev, QPoint p);
    void tabletRelease(QTabletEvent* ev, QPoint p);

    WindowInputParts m_;
    std::unique_ptr<Reads> m_reads;
};
