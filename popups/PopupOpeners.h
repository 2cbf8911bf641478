#pragma once

// The bars' popups opened and closed: the zoom, page background, geometry
// tool, add menu and image insert popups, the geometry tools themselves, and
// the redo button that follows the bars' undo button. A press on the button
// of an open popup closes it; the window closes the others first.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class BoardController;
class DevicesController;
class LanguageTexts;
class Note_AddMenuWidget;
class Note_BottomToolbarWidget;
class Note_FloatingWidgetNew;
class Note_ImageSelectWidget;
class Note_PageWidget;
class Note_RedoWidget;
class Note_ToolWidgetNew;
class Note_ZoomSelectWidgetNew;
class RecordingController;
class SettingsController;
class ToolDlg_Compass;
class ToolDlg_Protractor;
class ToolDlg_Ruler;
class ViewController;
class QWidget;

class PopupOpeners : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr;
        const double* dpiRatio = nullptr;
        const LanguageTexts* texts = nullptr;
        const SettingsController* settings = nullptr;
        BoardController* board = nullptr;
        const ViewController* view = nullptr;
        const DevicesController* devices = nullptr;
        const RecordingController* recording = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floatingBar = nullptr;
        LazyPanel<Note_BottomToolbarWidget>* pageBar = nullptr;
        LazyPanel<Note_ZoomSelectWidgetNew>* zoom = nullptr;
        LazyPanel<Note_PageWidget>* page = nullptr;
        LazyPanel<Note_RedoWidget>* redo = nullptr;
        LazyPanel<Note_ToolWidgetNew>* toolChooser = nullptr;
        LazyPanel<Note_AddMenuWidget>* addMenu = nullptr;
        LazyPanel<Note_ImageSelectWidget>* image = nullptr;
        LazyPanel<ToolDlg_Ruler>* ruler = nullptr;
        LazyPanel<ToolDlg_Compass>* compass = nullptr;
        LazyPanel<ToolDlg_Protractor>* protractor = nullptr;
    };
    // What the openers read of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual bool canRedo() const = 0;
        virtual QWidget* imageButton() const = 0; // the top bar's image button
        virtual QString text(const QString& group, int key) const = 0;
    };

    PopupOpeners(const Parts& parts, std::unique_ptr<Reads> reads) : m_parts(parts), m_reads(std::move(reads)) {}

    void zoom(int px, int py);
    void addPage(int px, int py);
    // The floating bar's add page: in the middle of the window.
    void addPageCentred();
    void chooseNoteKind(const QString& kind);
    void showRedoBesideUndo(int px, int py);
    void hideSpentRedo();
    void moveRedo(int px, int py);
    void toggleTool(const QString& name);
    void toolChooser(int px, int py);
    void addMenu(int px, int py);
    void image();

signals:
    // The window's other popups close (name, menu level, writer instance).
    void panelsCleared(const QString& popup, int level, int instance);
    // A tool popup placed at the bar's button, kept right of minX.
    void toolPopupPlaceWanted(QWidget* popup, int px, int py, int minX);
    void useCounted(int function);
    void dockedBarsChecked(int kind);
    void pinchZoomOff();
    void noteButtonWanted(); // the page kind chosen is applied

private:
    // Closes the other popups; an open one closes too: false unless it is to be opened.
    bool opening(QWidget* popup, const QString& name, int level = 0, int instance = 0);

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
