#pragma once

// The mouse wheel, the release of a scroll bar while recording, and the
// window's own moves, resizes and state changes. The docked bars, the page
// bar and the dimmed backgrounds follow a resize through their own watchers
// (PlaceBarsAfterResize, PlaceCoversAfterResize); what is left lives here.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class BoardController;
class DrawingEngine;
class FormController;
class InputController;
class Note_FloatingWidgetNew;
class PageListQmlWidget;
class QEvent;
class QWheelEvent;
class QWidget;
class RecordingController;
class SettingsController;
class ToolDlg_Compass;
class ToolDlg_Protractor;
class ToolDlg_Ruler;
class ViewController;
namespace Ui
{
class Note_MainDialog;
}

// What the window's changes work on, all owned by the window.
struct WindowChangesParts {
    QWidget& window;
    Ui::Note_MainDialog* const& ui;
    InputController& pointer;
    const RecordingController& recording;
    const ViewController& view;
    const BoardController& board;
    const FormController& form;
    const SettingsController& settings;
    LazyPanel<PageListQmlWidget>& pageList;
    LazyPanel<Note_FloatingWidgetNew>& floating;
    LazyPanel<ToolDlg_Ruler>& ruler;
    LazyPanel<ToolDlg_Protractor>& protractor;
    LazyPanel<ToolDlg_Compass>& compass;
};

class WindowChanges : public QObject
{
    Q_OBJECT

public:
    // What the changes read of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The engine, made on first use.
        virtual DrawingEngine& draw() = 0;
        // Panels registered by name: panel builds one not built yet, builtPanel does not.
        virtual QWidget* panel(const QString& name) const = 0;
        virtual QWidget* builtPanel(const QString& name) const = 0;
        virtual bool panelVisible(const QString& name) const = 0;
    };

    WindowChanges(WindowChangesParts parts, std::unique_ptr<Reads> reads);

    void wheel(QWheelEvent* ev);
    // A release of one of the window's scroll bars.
    void scrollBarEvent(QEvent* ev);
    // A move, resize or state change of the window.
    void windowChanged(QEvent* ev);

signals:
    // A zoom step of the page ("ekZoomIn", "ekZoomOut").
    void zoomStep(const QString& zoom, bool setContents);
    // The window's popups and panels close.
    void panelsClose();
    // The navigator follows the window's size.
    void naviPlaced();

private:
    void wheelNotch(bool towardUser);
    void moved();
    void stateChanged();
    void resized();
    void keepOrClearPanelsOnResize();
    void fitPanelsToWindow();
    void restoreKeyboardPanels();

    WindowChangesParts m_;
    std::unique_ptr<Reads> m_reads;
};
