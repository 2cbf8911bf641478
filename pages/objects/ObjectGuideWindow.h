#pragma once
// The four guide buttons at the corners of the selection frame. Presses on
// the resize and rotate buttons start those drags in the pointer pipeline.

#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVector>

#include <memory>

class Note_RightMenuWidgetNew;
class QPushButton;
class QWidget;
class SelectTool;
template <class T> class LazyPanel;

class ObjectGuideWindow : public QObject
{
    Q_OBJECT

public:
    enum Which { Delete, Menu, Rotate, Resize, Count };

    struct Parts {
        QWidget* view = nullptr; // the buttons' parent
        double ratio = 1.0;
        // The context bar of a right click, and the one the menu button opens.
        LazyPanel<Note_RightMenuWidgetNew>* contextBar = nullptr;
        LazyPanel<Note_RightMenuWidgetNew>* menuBar = nullptr;
        const int* viewWidth = nullptr;
    };
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual SelectTool& select() = 0; // made on first use
    };
    ObjectGuideWindow(Parts parts, std::unique_ptr<Reads> reads);

    QPushButton* button(Which k) const { return m_btn[k]; }
    QVector<QWidget*> buttons() const;

    // Places the buttons at the corners of frame, inside it when it is large
    // enough, and turns their places with the frame.
    void place(bool show, const QRect& frame, double angle);
    bool hits(QPoint p) const;
    bool rotateShown() const;
    const QPushButton* menuButton() const { return m_btn[Menu]; }
    bool outside() const { return m_outside; }
    // The menu button: its bar opens beside the selection, or closes.
    void toggleMenuBar();

signals:
    // The pointer left a button: the view's cursor is the tool's again.
    void cursorLeft();
    // A drag of the resize or rotate button, as pointer 0 of the pipeline.
    void pointerPressed(int pen, int x, int y, bool useStoredTime, bool synthetic);
    void pointerMoved(int pen, int x, int y, bool useStoredTime, bool synthetic);
    void pointerReleased(int pen, int x, int y, bool useStoredTime);

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;

private:
    // Moves button k round centre with the frame and turns its icon by angle.
    void turnWithFrame(int k, double angle, QPoint centre);
    // The button's picture, or a plain drawn sign when the resource is missing.
    QPixmap icon(int which, const QString& path, int times = 1) const;

    Parts m;
    std::unique_ptr<Reads> m_reads;
    QWidget* m_view;
    double m_ratio;
    int m_size = 26;
    bool m_outside = false;
    QPushButton* m_btn[Count] = {};
    QRect m_hit[Count];
    QPixmap m_icons[Count];
    QString m_paths[Count];
};
