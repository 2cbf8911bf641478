/*
 * Draws the base image of a page and works out the geometry that goes with it: scale, placement
 * and scroll ranges. compose sends the input down one of three paths, a filled board, a loaded
 * picture or a PDF page rendered through the callbacks of PdfSource, and adds the zoom limit to
 * the result. The picture and PDF paths start from a white image of the view's size, so a source
 * that fails to load still gives something to show, with ok false. No state is kept between calls
 * here, but the callbacks may keep some, so open has to run before render.
 */
#include "pages/PageComposer.h"

#include "core/records/NoteInfo.h"

#include <QDebug>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>

bool PageComposer::isBoardName(const QString& path)
{
    return path == QLatin1String("WhiteBoard") || path == QLatin1String("BlackBoard") ||
           path == QLatin1String("ChalkBoard");
}

QColor PageComposer::boardColor(const QString& path, const QColor& whiteBoard)
{
    if (path == QLatin1String("BlackBoard"))
        return QColor(0, 0, 0);
    if (path == QLatin1String("ChalkBoard"))
        return QColor(25, 74, 57);
    // Any other name, "WhiteBoard" included, takes the chosen colour, made opaque.
    QColor c = whiteBoard;
    c.setAlpha(255);
    return c;
}

// Gives the first of the factors 2, 3 and 4 that takes the fit scale above 8.0. A fit of 3.0 gives
// 3, since 6.0 is within the limit and 9.0 is not; a fit of 2.0 gives 0, since 8.0 itself is still
// allowed.
int PageComposer::zoomLimitLevel(double fit)
{
    if (fit * 2 > 8.0)
        return 2;
    if (fit * 3 > 8.0)
        return 3;
    if (fit * 4 > 8.0)
        return 4;
    return 0;
}

// Only shrinks, never enlarges: 200x100 in a box of 100x100 becomes 100x50 at (0, 25), while 50x50
// keeps its size at (25, 25).
QRect PageComposer::fitSizeToWidget(QSize size, QSize box)
{
    if (size.isEmpty() || box.isEmpty())
        return QRect();
    QSize s = size;
    if (s.width() > box.width() || s.height() > box.height())
        s = size.scaled(box, Qt::KeepAspectRatio);
    return QRect(QPoint((box.width() - s.width()) / 2, (box.height() - s.height()) / 2), s);
}

QRect PageComposer::fittedBox(QSize box, int barDepth)
{
    // A box 100 high with a depth of 20 keeps 60 rows from y 20; with a depth of 30 only 40 would
    // be left, less than half, so the whole box is used.
    if (barDepth <= 0 || box.height() - 2 * barDepth < box.height() / 2)
        return QRect(QPoint(0, 0), box);
    return QRect(0, barDepth, box.width(), box.height() - 2 * barDepth);
}

bool PageComposer::isWholeViewPage(QSizeF page, QSize view)
{
    // The program writes a view of pixels as a page at 96 dpi; the renderer
    // measures pages in pixels at the dpi of its images.
    const double units = QImage(1, 1, QImage::Format_ARGB32).logicalDpiX() / 96.0;
    // The tolerance of 1.5 absorbs the rounding between page units and whole pixels.
    return qAbs(page.width() - view.width() * units) <= 1.5 && qAbs(page.height() - view.height() * units) <= 1.5;
}

PageComposer::Input PageComposer::noteInput(const NoteInfo& note, QSize view, const QColor& whiteBoard,
                                            const QString& background, int barDepth)
{
    Input in;
    in.path = note.path;
    in.page = note.page;
    in.type = note.type;
    in.pageOption = note.page_option;
    in.pageBatch = note.page_batch;
    in.invert = note.isInvert;
    in.grayScale = note.isGrayScaleInvert;
    in.view = view;
    in.box = view;
    in.whiteBoard = whiteBoard;
    in.background = background;
    in.barDepth = barDepth;
    return in;
}

PageComposer::Result PageComposer::compose(const Input& in, const PdfSource& pdf)
{
    Result r;
    // Board names are tested first, because type 1 also covers the templates, which are PDF files.
    if (in.type == 1 && isBoardName(in.path))
        r = composeBoard(in);
    else if (in.type == 3 || in.type == 1)
        r = composePdf(in, pdf);
    else
        r = composePicture(in);
    r.zoomLimitLevel = zoomLimitLevel(r.fitScale);
    return r;
}

PageComposer::Result PageComposer::composeBoard(const Input& in)
{
    Result r;
    r.isBoard = true;
    r.image = QImage(in.view, QImage::Format_RGB32);
    r.image.fill(boardColor(in.path, in.whiteBoard));
    if (!in.background.isEmpty()) {
        const QImage bg(in.background);
        // The background is stretched to the view without keeping its aspect; if it cannot be
        // read, the colour filled in above stays.
        if (!bg.isNull())
            r.image = bg.scaled(in.view, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
        else
            qWarning() << "SetInitImage | board background cannot be read :" << in.background;
    }
    r.pageSize = in.view;
    r.fitScale = 1.0;
    r.placement = QRect(QPoint(0, 0), in.view);
    return r;
}

namespace
{

QImage whiteBase(QSize view)
{
    QImage img(view, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

} // namespace

PageComposer::Result PageComposer::composePicture(const Input& in)
{
    Result r;
    QImage pic(in.path);
    if (pic.isNull())
        r.ok = false;
    r.pageSize = pic.size();
    const QRect box = fittedBox(in.box, in.barDepth).translated(in.boxOffset);
    if (!pic.isNull())
        r.fitScale = std::min(double(box.width()) / pic.width(), double(box.height()) / pic.height());
    r.image = whiteBase(in.view);
    if (pic.isNull())
        return r;
    const bool large = pic.width() >= box.width() || pic.height() >= box.height();
    // A picture that reaches the box in either direction is fitted to it; a smaller one is scaled
    // by boxScale instead. In a box of 1000x600, a 2000x600 picture is drawn at 0.5 as 1000x300,
    // and a 400x300 one keeps its size at boxScale 1.0.
    const double s = large ? r.fitScale : in.boxScale;
    const QRect fit = fitSizeToWidget(QSize(int(pic.width() * s), int(pic.height() * s)), box.size())
                          .translated(box.topLeft());
    const QImage shown = pic.scaled(fit.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&r.image);
    p.drawImage(fit.topLeft(), shown);
    r.placement = QRect(fit.topLeft(), shown.size());
    return r;
}

PageComposer::Result PageComposer::composePdf(const Input& in, const PdfSource& pdf)
{
    Result r;
    qDebug() << "SetInitImage | type : " << in.type << " | path : " << in.path;
    r.image = whiteBase(in.view);
    QSizeF page;
    // The order matters: the callbacks are tested before open is called, and open fills in page
    // before its size is read.
    if (in.path.isEmpty() || !QFileInfo::exists(in.path) || !pdf.open || !pdf.render ||
        !pdf.open(in.path, in.page, page) || page.width() <= 0 || page.height() <= 0) {
        r.ok = false;
        return r;
    }
    r.pageSize = QSize(int(page.width()), int(page.height()));
    const double pw = r.pageSize.width(), ph = r.pageSize.height();
    QImage rendered;
    QPoint at;
    if (in.pageOption == 1) {
        r.fitScale = in.view.width() / pw;
        rendered = QImage(int(r.fitScale * pw), int(r.fitScale * ph), QImage::Format_RGB32);
        // A page of 500x700 in a view and box of 1000x600 gets scale 2.0 and a height of 1400, so
        // it scrolls by up to 800.
        r.vScrollMax = std::max(0, int(ph * r.fitScale - in.box.height()));
        r.hScrollMax = std::max(0, int(pw * r.fitScale - in.box.width()));
    } else {
        // Takes the zoom out of the box again, since isWholeViewPage compares at zoom 1.0: 1920 at
        // zoom 1.5 becomes 1280.
        const QSize unzoomed(int(in.box.width() / in.zoom + 0.5), int(in.box.height() / in.zoom + 0.5));
        const QRect box = fittedBox(in.box, isWholeViewPage(page, unzoomed) ? 0 : in.barDepth);
        const double sw = box.width() / pw, sh = box.height() / ph;
        // The smaller scale wins. A 500x400 page in a 1000x600 box has 2.0 by width and 1.5 by
        // height, so it is drawn 750 wide: at x 125 centred, 0 on the left or 250 on the right.
        if (sw <= sh) {
            r.fitScale = sw;
            at = QPoint(0, box.height() / 2 - int(sw * ph) / 2);
        } else {
            r.fitScale = sh;
            const int w = int(sh * pw);
            at = QPoint(
                in.pageBatch == 1 ? 0 : (in.pageBatch == 2 ? box.width() - w : box.width() / 2 - w / 2), 0);
        }
        at += box.topLeft();
        rendered = QImage(int(r.fitScale * pw), int(ph * r.fitScale), QImage::Format_RGB32);
    }
    // A new QImage holds undefined pixels, so it is filled before the renderer draws on it.
    rendered.fill(Qt::white);
    if (!pdf.render(r.fitScale, rendered)) {
        r.ok = false;
        return r;
    }
    QImage base;
    // A page taller than the box gets a base of its own full size, so that the part below the view
    // exists to be scrolled to.
    if (in.pageOption == 1 && int(ph * r.fitScale) > in.box.height()) {
        base = QImage(rendered.size(), QImage::Format_RGB32);
        base.fill(Qt::white);
        at = QPoint(0, 0);
    } else {
        base = whiteBase(in.view);
        if (in.pageOption == 1)
            at = fitSizeToWidget(rendered.size(), in.view).topLeft();
        else
            at += in.boxOffset;
    }
    // Only type 3 is recoloured, so templates keep their colours, and inversion wins when both
    // flags are set. Base and page change together so that the margins match the page.
    if (in.type == 3 && in.invert) {
        base.invertPixels(QImage::InvertRgba);
        rendered.invertPixels(QImage::InvertRgba);
    } else if (in.type == 3 && in.grayScale) {
        base = base.convertToFormat(QImage::Format_Grayscale8);
        rendered = rendered.convertToFormat(QImage::Format_Grayscale8);
    }
    {
        // The block ends the painter before base is assigned to the result.
        QPainter p(&base);
        p.drawImage(at, rendered);
    }
    r.image = base;
    r.placement = QRect(at, rendered.size());
    return r;
}
