#pragma once

// Drags onto the page: a clip-art picture becomes a picture object at the
// drop point; of files dropped from outside only the first PDF opens, in the
// import panel. Steps that belong to other parts of the window are asked for
// through the signals below.

#include <QObject>
#include <QString>

#include <memory>

class DrawingEngine;
class OldToolButtons;
class PictureController;
class QDropEvent;
class QWidget;

// What a drop works on, all owned by the window.
struct PageDropParts {
    QWidget& window;
    PictureController& pictures;
};

class PageDrop : public QObject
{
    Q_OBJECT

public:
    // What the drops read of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The engine, made on first use.
        virtual DrawingEngine& draw() = 0;
        // The older row of mode buttons, made on first use.
        virtual OldToolButtons& oldButtons() = 0;
    };

    PageDrop(PageDropParts parts, std::unique_ptr<Reads> reads);

    void drop(QDropEvent* ev);

signals:
    void pictureDropped(const QString& path);
    void pageNumberShown(bool redraw);
    void pdfDropped(const QString& path);

private:
    PageDropParts m_;
    std::unique_ptr<Reads> m_reads;
};
