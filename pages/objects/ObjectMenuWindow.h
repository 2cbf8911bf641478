#pragma once

// Copy, cut and paste of the selection and the page inversions, as the
// selection's context bar runs them on the window's page. What belongs to
// other parts of the window (redraws, the page composed again, the bars'
// select button, usage counts) it asks for through its signals.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class BoardController;
class DrawingEngine;
class Note_RightMenuWidgetNew;
class QWidget;
class RecordingController;
class SelectTool;
class SelectionController;
class ViewController;
namespace Ui
{
class Note_MainDialog;
}

// What the context bar works on, all owned by the window.
struct ObjectMenuWindowParts {
    QWidget& window;
    Ui::Note_MainDialog* const& ui; // its scroll bars
    SelectionController& selection;
    BoardController& board;
    ViewController& view;
    const RecordingController& recording;
    LazyPanel<Note_RightMenuWidgetNew>& contextBar;
    LazyPanel<Note_RightMenuWidgetNew>& menuBar;
};

class ObjectMenuWindow : public QObject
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
    };

    ObjectMenuWindow(ObjectMenuWindowParts parts, std::unique_ptr<Reads> reads);

    // A button of the context bar; the bars close after it.
    void click(const QString& button);
    void copy();
    void cut();
    // The selection into the copy buffer (cut: deleted too); the selection goes.
    void copyObjects(bool cut);
    void paste();
    // The buffer onto the page: at the context bar's point, or centred in the
    // view; a pasted picture is selected.
    void pasteObjects();
    void invert();
    void grayInvert();

signals:
    void useCounted(int code);
    void drawingSyncWanted();
    void redrawWanted(bool all, bool exportFlag);
    void selectToolShown(bool checked);
    // The current note's page composed again, with its inversion.
    void pageImageWanted(const QString& path, int page, int type, bool load, int pageOption, int pageBatch,
                         bool invert, bool grayInvert, double zoom);
    void naviPlaced();
    // The entries the select tool's slots run.
    void deleteWanted();
    void selectAllWanted();
    void resetWanted();

private:
    void applyPageInversion(int markKind, bool on);
    int hScroll() const;
    int vScroll() const;

    ObjectMenuWindowParts m_;
    std::unique_ptr<Reads> m_reads;
};
