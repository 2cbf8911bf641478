#pragma once

// The main window's way into window mode and back: the overlay and the laser
// view (owned here, built again where their drawings must go), the pen
// settings they take, the window-mode bar's state on entry, and the main
// window minimised and shown again. What belongs to other parts of the window
// it asks for through its signals.

#include "mainwindow/startup/LazyPanel.h"
#include "windowmode/overlay/LabelState.h"

#include <QColor>
#include <QObject>
#include <QRect>
#include <QString>

#include <memory>

class CursorHighlight;
class DevicesController;
class FormController;
class HighlightWidget;
class Note_CamPreviewWidget;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class Note_WindowModeDialog;
class Note_WindowModeFloatingWidget;
class Note_WindowModeFloatingWidgetNew;
class QWidget;
class RecordingController;
class SettingsController;
class WindowModeController;
class WindowModeLaserWidget;

// What window mode works on, all owned by the main window but the overlay and
// the laser view. The references follow the window's members, so panels built
// later are seen; the overlay's and the laser view's pointers are written here.
struct WindowModeWindowParts {
    QWidget& window;
    Note_WindowModeDialog*& overlay;
    WindowModeLaserWidget*& laser;
    Note_WindowModeFloatingWidgetNew* const& bar;
    LazyPanel<Note_WindowModeFloatingWidget>& olderBar;
    LazyPanel<Note_CamPreviewWidget>& camPreview;
    HighlightWidget* const& highlight;
    Note_HorizontalWidget* const& docked;
    Note_HorizontalWidget* const& docked2;
    LazyPanel<Note_FloatingWidgetNew>& floating;
    WindowModeController& mode;
    SettingsController& settings;
    const RecordingController& recording;
    const FormController& form;
    const DevicesController& devices;
    const double& dpiRatio;
    const CursorHighlight& cursorHighlight;
};

class WindowModeWindow : public QObject
{
    Q_OBJECT

public:
    explicit WindowModeWindow(WindowModeWindowParts parts);
    ~WindowModeWindow() override;

    // Built hidden at start-up; the window registers and wires them.
    Note_WindowModeDialog* createOverlay();
    WindowModeLaserWidget* createLaserView();

    // The interactive-pen driver hears "Window" (mouse) or "Panser" (pen).
    void sendDriveMode(const QString& mode);
    // The tablet pen enters or leaves proximity.
    void tabletProximity(bool enter);

    // The main window gives way to window mode in mouse mode.
    void enter();
    // Mouse mode (the desktop is used) and pen mode (drawn on).
    void gotoWindowMode();
    void gotoPanserMode();
    // A fresh overlay with the old one's pen; its drawings go with the old one.
    void rebuildOverlay();
    void applyPenData();
    void choosePen(int penType);
    void setLaserMode(bool laser);
    void showLaserView(bool show, bool deleteAll);
    void setLaserColour(const QColor& colour);
    // The bar's two colours and its checked one kept for the next entry.
    void keepColourChoice();
    void countColourUse();
    void labelModeChanged(LabelState state);
    void setBarVisible(bool visible);
    void showBar();

    // The way back: the main window shown again in board mode.
    void showBoardWindow();

signals:
    void useCounted(int type);
    void panelsCleared(const QString& notHide, int level, int instance);
    void shortcutsChanged();
    // The delayed minimise of the main window, once window mode still holds.
    void minimiseWanted();
    // Back in board mode without a screen recording.
    void screenInfoCleared();
    void previewEdgeColour(const QColor& colour);
    void cursorBack();
    // Built again: the window registers them and applies their rows again.
    void overlayRebuilt(QWidget* overlay);
    void laserRebuilt(QWidget* laser);
    // A panel registered by name to hide.
    void panelHideWanted(const QString& name);
    // The window's way back to board mode (what a restore from minimised runs).
    void wayBackWanted();

private:
    Note_WindowModeDialog* makeOverlay(const QRect& geometry);
    void showHighlightInWindowMode();
    bool highlightFollows() const;

    WindowModeWindowParts m_;
    std::unique_ptr<QWidget> m_overlayOwner;
    std::unique_ptr<QWidget> m_laserOwner;
};
