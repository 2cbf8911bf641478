#pragma once

// Drags onto the page: a clip-art picture becomes a picture object at the
// drop point; of files dropped from outside only the first PDF opens, in the
// import panel. Steps that belong to other parts of the window are asked for
// through the signals below.

#include <QObject>
#include <QString>

#include <functional>

class DrawingEngine;
class OldToolButtons;
class PictureController;
class QDropEvent;
class QWidget;

// What a drop works on, all owned by the window.
struct PageDropParts {
    QWidget& window;
    std::function<DrawingEngine&()> draw; // made on first use
    PictureController& pictures;
    std::function<OldToolButtons&()> oldButtons; // made on first use
};

class PageDrop : public QObject
{
    Q_OBJECT

public:
    explicit PageDrop(PageDropParts parts);

    void drop(QDropEvent* ev);

signals:
    void pictureDropped(const QString& path);
    void pageNumberShown(bool redraw);
    void pdfDropped(const QString& path);

private:
    PageDropParts m_;
};
