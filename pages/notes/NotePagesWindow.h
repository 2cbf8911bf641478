#pragma once
// The notes of the project on the window: showing, opening, turning and
// deleting pages, the one-board project a new lecture starts with, and the
// page number and page buttons of the bars. The decisions live in
// pages/notes/NotePages; what only the window can do (the page's base
// image, redraws, the tool and colour, the panels) it asks for by its signals.

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class BoardController;
class DrawingEngine;
class GestureController;
class LanguageTexts;
class Note_BottomToolbarWidget;
class Note_FloatingWidgetNew;
class Note_HorizontalWidget;
class PageLogController;
class ProjectStore;
class QLabel;
class QScrollBar;
class QWidget;
class RecordingController;
class SettingsController;
class ViewController;
class ZoomRenderWindow;
template <class T> class LazyPanel;

class NotePagesWindow : public QObject
{
    Q_OBJECT

public:
    // What it works on, handed over where the window makes it.
    struct Parts {
        QWidget* window = nullptr; // the page view: repaints, message boxes
        QScrollBar* hbar = nullptr;
        QScrollBar* vbar = nullptr;
        QLabel* pageLabel = nullptr;
        Note_HorizontalWidget* const* docked[2] = {nullptr, nullptr};
        LazyPanel<Note_BottomToolbarWidget>* bottomBar = nullptr;
        LazyPanel<Note_FloatingWidgetNew>* floatingBar = nullptr;
        BoardController* board = nullptr;
        ViewController* view = nullptr;
        PageLogController* pageLog = nullptr;
        GestureController* gestures = nullptr;
        const RecordingController* recording = nullptr;
        const SettingsController* settings = nullptr;
        const ProjectStore* store = nullptr;
        const LanguageTexts* texts = nullptr;
        const int* viewWidth = nullptr;
        const int* viewHeight = nullptr;
    };

    // What it asks of the window, answered where the window makes it.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual DrawingEngine& draw() = 0;
        virtual ZoomRenderWindow& zoom() = 0;
    };

    NotePagesWindow(Parts parts, std::unique_ptr<Reads> reads);

    // The current note shown, its base image, drawing and page number.
    void showNotePage();
    // A new note after the current one; a ruled kind needs its template.
    void openNotePage(int type, const QString& name, const QString& path, bool pageOption);
    // The project of one board page; with `clear` everything drawn before goes.
    void initNewBoardNote(int clear);
    void previousNote();
    // The next note, or a new board at the last one.
    void nextNote();
    // A new board of the chosen kind.
    void addBoardNote();
    void changeNote(const QString& key);
    void deleteNote(const QString& key, bool last);

    void setNextPageButtons();
    void displayPageNumber(bool redraw);
    // The base image of a plain board at the view's zoom (none for other kinds).
    QImage backgroundImage(const QString& name) const;
    void resetUndoHistory();

    // The login form over the window: the start's untouched board lets its
    // picture go meanwhile (see notepages::boardMayRest) and has it made
    // again when the form goes. Watches the form's show and hide.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void restBoard();
    void wakeBoard();
    bool boardResting() const { return m_resting; }

signals:
    void backgroundRendersStop();
    void preloadStop();
    void preloadStart();
    void undoButtonsWanted();
    void redrawWanted(bool all, bool exportFlag);
    void initImageWanted(QString path, int page, int type, bool load, int pageOption, int pageBatch,
                         bool invert, bool grayInvert, double zoom);
    void pageImageSaves(bool redraw);
    void modeWanted(QString mode);
    void colourChosen(int index, int flag);
    void useCounted(int code);
    void panelsCleared(const QString& name, int menuLevel, int instance);
    void displayDataWanted(int index);
    void drawingSyncWanted();

private:
    // A drawing tool again after a page change, in a colour that shows.
    void reArmPen();
    void penColourFollowsPage();
    // The view back at zoom 1.0, scrolled to the top left.
    void fitView();
    bool recording() const;

    Parts m;
    std::unique_ptr<Reads> m_reads;
    bool m_resting = false;
};
