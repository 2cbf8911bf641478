#pragma once
// The window's page view: the base picture of the page shown, composed for the
// view (a board, a picture, a PDF or template page rendered off the GUI
// thread), and the painting of the view. A PDF page whose render input
// stopped is shown again once the input has taken effect.

#include <QObject>
#include <QString>

#include <memory>

class BoardController;
class DrawingEngine;
class ExportController;
class FormController;
class QPaintEvent;
class QScrollBar;
class QWidget;
class SettingsController;
class ViewController;
class ZoomRenderWindow;

class PageViewWindow : public QObject
{
    Q_OBJECT

public:
    // What it works on, handed over where the window makes it.
    struct Parts {
        QWidget* window = nullptr; // the page view
        QScrollBar* hbar = nullptr;
        QScrollBar* vbar = nullptr;
        ViewController* view = nullptr;
        const BoardController* board = nullptr;
        const SettingsController* settings = nullptr;
        const ExportController* exporter = nullptr;
        const FormController* form = nullptr;
        const int* viewWidth = nullptr;
        const int* viewHeight = nullptr;
    };

    // What it asks of the window, answered where the window makes it.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The drawing engine once made, else null; and made on demand.
        virtual DrawingEngine* drawn() const = 0;
        virtual DrawingEngine& draw() = 0;
        virtual ZoomRenderWindow& renderer() = 0;
        // Depth of the docked bars over a page fitted to the view.
        virtual int barDepth() const = 0;
    };

    PageViewWindow(Parts parts, std::unique_ptr<Reads> reads);

    // The page's picture at `zoom`: into the view's load image with `load`,
    // else as the view's base picture.
    void showPage(const QString& path, int page, int type, bool load, int pageOption, int pageBatch,
                  bool invert, bool grayScaleInvert, double zoom);
    void paint(QPaintEvent* ev);

signals:
    void redrawWanted(bool all, bool exportFlag);

private:
    Parts m;
    std::unique_ptr<Reads> m_reads;
};
