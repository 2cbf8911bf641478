#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

struct NoteInfo;

// Builds the base image of a page: a coloured board, a picture, or a page of a
// PDF file (also the board templates), fitted into the view.
class PageComposer
{
public:
    // What the PDF library offers: open a document, size a page, render it.
    // Each returns false when the library cannot do it.
    struct PdfSource {
        std::function<bool(const QString& path, int page, QSizeF& pageSize)> open;
        std::function<bool(double scale, QImage& target)> render;
    };

    struct Input {
        QString path; // board name, picture path or PDF path
        int type = 1; // 1 board or template, 2 picture, 3 PDF
        int page = 0;
        int pageOption = 0; // 0 fit the page, 1 fit its width
        int pageBatch = 0;  // 0 centre, 1 left, 2 right
        bool invert = false;
        bool grayScale = false;
        QSize view; // view size at zoom 1.0
        QSize box;  // the project's page box
        double boxScale = 1.0;
        QPoint boxOffset;
        // Fitted pages (page option 0) keep this many pixels free along the
        // top and bottom edges of the box, where a docked bar stands.
        int barDepth = 0;
        double zoom = 1.0; // the factor view and box are zoomed by
        QColor whiteBoard = Qt::white;
        QString background; // optional picture for board pages
    };

    struct Result {
        QImage image;
        double fitScale = 1.0;
        QSize pageSize;
        QRect placement;
        bool ok = true; // false: the source could not be loaded
        bool isBoard = false;
        int zoomLimitLevel = 0; // 2, 3, 4 or 0: fixed zooms that stay enabled
        int vScrollMax = 0;     // page option 1: scroll range of a tall page
        int hScrollMax = 0;
    };

    static bool isBoardName(const QString& path);
    static QColor boardColor(const QString& path, const QColor& whiteBoard);
    static int zoomLimitLevel(double fitScale);
    // Size and offset of a picture of `size` fitted into `box`, aspect kept.
    static QRect fitSizeToWidget(QSize size, QSize box);
    // The part of a box of `box` a fitted page is fitted into: all of it but
    // `barDepth` along the top and the bottom edge, the same wherever the
    // tool bar stands, so that a page keeps its place under its ink. A box too
    // low to give up that much keeps its whole height.
    static QRect fittedBox(QSize box, int barDepth);
    // A page of the view's own size (at zoom 1.0, in the renderer's units) is
    // a picture of the whole view, bands included, as the pages of recorded
    // contents are: it fills the view again and keeps nothing free.
    static bool isWholeViewPage(QSizeF page, QSize view);

    static Result compose(const Input& in, const PdfSource& pdf);
    // What a note's page is made of, fitted into `view` at zoom 1.0.
    static Input noteInput(const NoteInfo& note, QSize view, const QColor& whiteBoard,
                           const QString& background, int barDepth = 0);

private:
    static Result composeBoard(const Input& in);
    static Result composePicture(const Input& in);
    static Result composePdf(const Input& in, const PdfSource& pdf);
};
