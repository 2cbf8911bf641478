#pragma once
// The context bar of the selection, opened by a right click, the pen's side
// button or a long press on the page view. The object search under the press
// and the closing of other panels it asks of the window by its signals.

#include <QObject>
#include <QPoint>
#include <QVector>

#include <memory>

class BoardController;
class BoardToolBar;
class Note_RightMenuWidgetNew;
class SelectTool;
template <class T> class LazyPanel;

class ContextBarWindow : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        LazyPanel<Note_RightMenuWidgetNew>* bar = nullptr;
        LazyPanel<Note_RightMenuWidgetNew>* menuBar = nullptr; // the second one, of the menu
        const BoardController* board = nullptr;
        const int* viewWidth = nullptr;
        const int* viewHeight = nullptr;
    };

    // What it asks of the window, answered where the window makes it.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual SelectTool& select() = 0;
        // The bars in use.
        virtual QVector<BoardToolBar*> toolBars() const = 0;
        virtual bool hasCopied() const = 0;
    };

    ContextBarWindow(Parts parts, std::unique_ptr<Reads> reads);

    // The press falls inside the frame of the selection.
    bool inSelection(QPoint pt) const;
    // Chooses what lies under `pt` and opens the bar there.
    void open(QPoint pt);

signals:
    void objectSearchAt(int x, int y, int x2, int y2, int type);
    void panelsCleared(const QString& name, int menuLevel, int instance);

private:
    Parts m;
    std::unique_ptr<Reads> m_reads;
};
