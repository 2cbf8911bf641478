#pragma once
// The context bar of the selection, opened by a right click, the pen's side
// button or a long press on the page view. The object search under the press
// and the closing of other panels it asks of the window by its signals.

#include <QObject>
#include <QPoint>
#include <QVector>

#include <functional>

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
        std::function<SelectTool&()> select;
        std::function<QVector<BoardToolBar*>()> toolBars; // the bars in use
        std::function<bool()> hasCopied;
        const BoardController* board = nullptr;
        const int* viewWidth = nullptr;
        const int* viewHeight = nullptr;
    };

    explicit ContextBarWindow(Parts parts);

    // The press falls inside the frame of the selection.
    bool inSelection(QPoint pt) const;
    // Chooses what lies under `pt` and opens the bar there.
    void open(QPoint pt);

signals:
    void objectSearchAt(int x, int y, int x2, int y2, int type);
    void panelsCleared(const QString& name, int menuLevel, int instance);

private:
    Parts m;
};
