// The C interface of torva_pdf_exporter10 over one process-wide document.
// Every call is logged through the Qt debug channel, which the program
// writes to its log.

#include "platform/tpx/TpxExports.h"

#include "core/install/InstallLayout.h"
#include "platform/tpx/ExportDocument.h"
#include "platform/tpx/PdfFiles.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cmath>
#include <memory>
#include <mutex>

namespace
{

using tpx::ExportDocument;

// The export task calls from a pool thread; the lock keeps any second caller
// from seeing a half-built page.
std::mutex g_mutex;
// At most one page exists at a time, and it is touched only with g_mutex held. Saving does not
// clear it, so the same page can be saved again under another name until it is closed or replaced.
std::unique_ptr<ExportDocument> g_document;

void dropAtExit()
{
    // Waits for a call still running on another thread, so the page is not destroyed under it.
    std::lock_guard<std::mutex> lock(g_mutex);
    g_document.reset();
}

// Painting objects must go before the application does: a page still open
// when the program quits is dropped as the application object goes away.
struct ExitHook {
    ExitHook() { qAddPostRoutine(dropAtExit); }
    // Keeps the application from calling into this library after its statics are gone.
    ~ExitHook() { qRemovePostRoutine(dropAtExit); }
};

void ensureExitHook()
{
    // A function static registers the routine once, however many pages are started.
    static ExitHook hook;
}

bool haveGui()
{
    // The cast also gives null when there is no application object at all, so both cases end in
    // the warning.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    qWarning() << "TPX: no QGuiApplication in this process; PDF pages cannot be painted";
    return false;
}

bool isNumber(double v)
{
    // Refuses infinities as well as NaN.
    return std::isfinite(v);
}

bool isNumber(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool validSide(int v)
{
    // The limit itself is allowed: 19200 pixels * 0.75 is exactly 14400 pt. Zero and negative
    // sides are refused.
    return v > 0 && v <= ExportDocument::kMaxSide;
}

// The open document that can still be drawn on, or null with a log line.
ExportDocument* drawingTarget(const char* function)
{
    // The caller must hold g_mutex and may use the pointer only while it does. Null stands for two
    // cases, which callers with a return code tell apart by looking at g_document again.
    if (!g_document) {
        qWarning() << function << "- no document is open";
        return nullptr;
    }
    if (!g_document->painting()) {
        qWarning() << function << "- painting is not open";
        return nullptr;
    }
    return g_document.get();
}

// A document left by a page that failed half-way is dropped here.
void dropOpenDocument(const char* function)
{
    // Each function that starts a page reaches this even when it then refuses its arguments, so
    // later drawing calls cannot land on an older page.
    if (g_document) {
        qDebug() << function << "- discarding the document left open";
        g_document.reset();
    }
}

int startDocument(const QSize& pixels, const char* function)
{
    dropOpenDocument(function);
    if (!validSide(pixels.width()) || !validSide(pixels.height())) {
        qWarning() << function << "- page size out of range:" << pixels;
        return TPX_ERR_ARGUMENT;
    }
    if (!haveGui())
        return TPX_ERR_NO_GUI;
    // Comes after haveGui(), so the routine is registered only when there is an application to run
    // it.
    ensureExitHook();
    QString error;
    // create() returns null on failure, so g_document is either a page ready for painting or
    // empty, never half set up.
    g_document = ExportDocument::create(pixels, &error);
    if (!g_document) {
        qWarning() << function << "-" << error;
        return TPX_ERR_WRITE;
    }
    return TPX_OK;
}

QColor boardColor(const QString& kind)
{
    if (kind == QLatin1String("WhiteBoard"))
        return QColor(255, 255, 255, 255);
    if (kind == QLatin1String("BlackBoard"))
        return QColor(0, 0, 0, 255);
    if (kind == QLatin1String("ChalkBoard"))
        return QColor(25, 74, 57, 255);
    // An invalid colour tells the caller that the kind is not one of the plain boards.
    return QColor();
}

// A patterned board kind names its template in the program's paper folder.
// Only a plain name is looked up there, never a path.
QString paperTemplate(const QString& kind)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainName.match(kind).hasMatch())
        return QString();
    // The name is joined straight on, so dataFolder() has to end with a separator. A kind called
    // Grid would be looked up as Grid.pdf, and an empty result means there is no such template.
    const QString path = installlayout::dataFolder(QStringLiteral("Paper")) + kind + QStringLiteral(".pdf");
    return QFileInfo(path).isFile() ? path : QString();
}

Qt::PenStyle penStyle(int v)
{
    // Accepts 0 to 5. Qt's next value, CustomDashLine, needs a dash pattern that this interface
    // does not carry, so 6 becomes a solid line like any other unknown number.
    return v >= Qt::NoPen && v <= Qt::DashDotDotLine ? Qt::PenStyle(v) : Qt::SolidLine;
}

Qt::PenCapStyle capStyle(int v)
{
    // Qt's cap values are flags with gaps (0, 0x10, 0x20), so a range check like the one in
    // penStyle() would let undefined numbers through.
    switch (v) {
    case Qt::FlatCap:
    case Qt::SquareCap:
    case Qt::RoundCap:
        return Qt::PenCapStyle(v);
    default:
        return Qt::RoundCap;
    }
}

Qt::PenJoinStyle joinStyle(int v)
{
    // Listed one by one for the same reason as the caps.
    switch (v) {
    case Qt::MiterJoin:
    case Qt::BevelJoin:
    case Qt::RoundJoin:
    case Qt::SvgMiterJoin:
        return Qt::PenJoinStyle(v);
    default:
        return Qt::RoundJoin;
    }
}

QRectF spanned(const QPointF& a, const QPointF& b)
{
    // The corners may come in any order: (50, 80) and (10, 20) give a rectangle at (10, 20) of 40
    // x 60.
    return QRectF(a, b).normalized();
}

int openBracket(const char* function)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_document) {
        qWarning() << function << "- no document is open";
        return TPX_ERR_NO_DOCUMENT;
    }
    // TPX_PainterSetPage() and TPX_PainterSetPage_Pre() both end here and share one level, so
    // neither can be opened inside the other.
    if (!g_document->openPainting()) {
        qWarning() << function << "- painting is already open or the page was saved";
        return TPX_ERR_STATE;
    }
    return TPX_OK;
}

int closeBracket(const char* function)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_document) {
        qWarning() << function << "- no document is open";
        return TPX_ERR_NO_DOCUMENT;
    }
    // Either finishing call closes the bracket, whichever call opened it. Object brackets still
    // open are closed along with it.
    if (!g_document->closePainting()) {
        qWarning() << function << "- painting is not open";
        return TPX_ERR_STATE;
    }
    return TPX_OK;
}

} // namespace

int TPX_LoadPDF(QString path)
{
    qDebug() << "TPX_LoadPDF():" << path;
    std::lock_guard<std::mutex> lock(g_mutex);
    dropOpenDocument("TPX_LoadPDF()");
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        qWarning() << "TPX_LoadPDF() - no such file:" << path;
        return TPX_ERR_SOURCE;
    }
    QString error;
    const QSizeF points = tpx::firstPageSizePoints(path, &error);
    // Also catches a page with only one side of zero, not just the empty size returned on failure.
    if (points.isEmpty()) {
        qWarning() << "TPX_LoadPDF() -" << error;
        return TPX_ERR_SOURCE;
    }
    // Points become whole pixels: 595 x 842 pt gives 793.33 x 1122.67, rounded to 793 x 1123. The
    // lower bound of 1 keeps a tiny page from rounding to 0, which validSide() refuses.
    const QSize pixels(qMax(1, qRound(points.width() / 0.75)), qMax(1, qRound(points.height() / 0.75)));
    const int rc = startDocument(pixels, "TPX_LoadPDF()");
    // The target is the rounded page and not the exact size, so the source fills the page from
    // edge to edge.
    if (rc == TPX_OK)
        g_document->setSource(path, QRectF(QPointF(0, 0), QSizeF(pixels)));
    qDebug() << "TPX_LoadPDF(): return =" << rc;
    return rc;
}

int TPX_NewPDF(int width, int height, double dpiRatio, QString backgroundImage, QColor background)
{
    qDebug() << "TPX_NewPDF():" << width << height << dpiRatio << backgroundImage << background;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!isNumber(dpiRatio) || dpiRatio <= 0) {
        dropOpenDocument("TPX_NewPDF()");
        qWarning() << "TPX_NewPDF() - DPI ratio out of range:" << dpiRatio;
        return TPX_ERR_ARGUMENT;
    }
    // Loaded before the page is started, so an unreadable picture fails the call without leaving a
    // blank page open.
    QImage picture;
    if (!backgroundImage.isEmpty()) {
        picture.load(backgroundImage);
        if (picture.isNull()) {
            dropOpenDocument("TPX_NewPDF()");
            qWarning() << "TPX_NewPDF() - cannot read the background image" << backgroundImage;
            return TPX_ERR_SOURCE;
        }
    }
    const int rc = startDocument(QSize(width, height), "TPX_NewPDF()");
    if (rc == TPX_OK) {
        const QRectF page(0, 0, width, height);
        // An invalid colour means white. The fill comes before the picture, so it shows through
        // wherever the picture is transparent; the picture is stretched to the page without
        // keeping its proportions.
        g_document->fill(page, background.isValid() ? background : QColor(Qt::white));
        if (!picture.isNull())
            g_document->drawStretched(page, picture);
    }
    qDebug() << "TPX_NewPDF(): return =" << rc;
    return rc;
}

int TPX_SavePDF(QString path)
{
    qDebug() << "TPX_SavePDF():" << path;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_document) {
        qWarning() << "TPX_SavePDF() - no document is open";
        return TPX_ERR_NO_DOCUMENT;
    }
    // Checked before finish(), which ends painting for good. After a missing file name the page
    // can still be drawn on and saved.
    if (path.isEmpty()) {
        qWarning() << "TPX_SavePDF() - no file name";
        return TPX_ERR_ARGUMENT;
    }
    QByteArray bytes;
    QString error;
    // After the first success this returns the kept bytes, so a failed write can be tried again
    // with another path. A failure to build the page is final.
    if (!g_document->finish(&bytes, &error)) {
        qWarning() << "TPX_SavePDF() - the page could not be built:" << error;
        return TPX_ERR_SOURCE;
    }
    if (!tpx::writeFileAtomically(path, bytes, &error)) {
        qWarning() << "TPX_SavePDF() - cannot write" << path << ":" << error;
        return TPX_ERR_WRITE;
    }
    qDebug() << "TPX_SavePDF(): return = 0," << bytes.size() << "bytes";
    return TPX_OK;
}

void TPX_Close()
{
    qDebug() << "TPX_Close()";
    std::lock_guard<std::mutex> lock(g_mutex);
    // A page not yet saved is lost here. With no page open the call does nothing.
    g_document.reset();
}

int TPX_NewPDFFrom(QString source, int width, int height, int imageWidth, int imageHeight, int x, int y)
{
    qDebug() << "TPX_NewPDFFrom():" << source << width << height << imageWidth << imageHeight << x << y;
    std::lock_guard<std::mutex> lock(g_mutex);
    dropOpenDocument("TPX_NewPDFFrom()");
    // width and height size the placed source, while imageWidth and imageHeight size the page and
    // are checked in startDocument(). x and y are not limited, so the source may hang over the
    // page's edge.
    if (!validSide(width) || !validSide(height)) {
        qWarning() << "TPX_NewPDFFrom() - source size out of range:" << width << height;
        return TPX_ERR_ARGUMENT;
    }
    const QColor board = boardColor(source);
    QString pdf;
    if (!board.isValid()) {
        // Plain boards were matched first, then an existing file wins over a template of the same
        // name.
        pdf = QFileInfo(source).isFile() ? source : paperTemplate(source);
        if (pdf.isEmpty()) {
            qWarning() << "TPX_NewPDFFrom() - neither a PDF file nor a board kind:" << source;
            return TPX_ERR_SOURCE;
        }
        // Read it now, so that a broken file fails the page start, not the save.
        QString error;
        if (tpx::firstPageSizePoints(pdf, &error).isEmpty()) {
            qWarning() << "TPX_NewPDFFrom() - cannot read" << pdf << ":" << error;
            return TPX_ERR_SOURCE;
        }
    }
    const int rc = startDocument(QSize(imageWidth, imageHeight), "TPX_NewPDFFrom()");
    if (rc == TPX_OK) {
        const QRectF target(x, y, width, height);
        // A plain board colours only the target rectangle, and the rest of the page stays
        // unpainted. A PDF is only noted here and gets placed when the page is saved.
        if (board.isValid())
            g_document->fill(target, board);
        else
            g_document->setSource(pdf, target);
    }
    qDebug() << "TPX_NewPDFFrom(): return =" << rc;
    return rc;
}

void TPX_SetImageConvOption(int option1, int option2, int option3, int option4)
{
    // They choose how a placed page would be turned into a picture; placed
    // pages stay vector content here, so there is nothing to apply them to.
    qDebug() << "TPX_SetImageConvOption():" << option1 << option2 << option3 << option4;
}

int TPX_MergePDF(QString target, QStringList sources)
{
    qDebug() << "TPX_MergePDF():" << target << sources;
    // Takes no lock, since merging works on files alone and never touches g_document. A page may
    // stay open meanwhile.
    if (target.isEmpty() || sources.isEmpty()) {
        qWarning() << "TPX_MergePDF() - nothing to merge";
        return TPX_ERR_ARGUMENT;
    }
    // All sources are checked before any work starts, so the log names the missing file and the
    // target is left alone.
    for (const QString& s : sources) {
        if (!QFileInfo(s).isFile()) {
            qWarning() << "TPX_MergePDF() - no such file:" << s;
            return TPX_ERR_SOURCE;
        }
    }
    QString error;
    if (!tpx::mergeFiles(target, sources, &error)) {
        qWarning() << "TPX_MergePDF() - failed:" << error;
        return TPX_ERR_WRITE;
    }
    qDebug() << "TPX_MergePDF(): return = 0";
    return TPX_OK;
}

int TPX_PainterSetPage()
{
    return openBracket("TPX_PainterSetPage()");
}

int TPX_PainterFinishPage()
{
    return closeBracket("TPX_PainterFinishPage()");
}

int TPX_PainterSetPage_Pre()
{
    return openBracket("TPX_PainterSetPage_Pre()");
}

int TPX_PainterFinishPage_Post()
{
    return closeBracket("TPX_PainterFinishPage_Post()");
}

int TPX_PainterSetPage_Save()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ExportDocument* doc = drawingTarget("TPX_PainterSetPage_Save()");
    // With a document present the bracket must be the problem; without one there is no page at
    // all.
    if (!doc)
        return g_document ? TPX_ERR_STATE : TPX_ERR_NO_DOCUMENT;
    // The result can be ignored: saveState() fails only outside a painting bracket, which
    // drawingTarget() has just ruled out.
    doc->saveState();
    return TPX_OK;
}

int TPX_PainterFinishPage_Restore()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ExportDocument* doc = drawingTarget("TPX_PainterFinishPage_Restore()");
    if (!doc)
        return g_document ? TPX_ERR_STATE : TPX_ERR_NO_DOCUMENT;
    // Fails when only the painting bracket is left. That one is closed by the finishing calls, not
    // here.
    if (!doc->restoreState()) {
        qWarning() << "TPX_PainterFinishPage_Restore() - no object bracket is open";
        return TPX_ERR_STATE;
    }
    return TPX_OK;
}

void TPX_SetPenColor(QColor color)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Outside a painting bracket the colour is logged as refused and not kept for later;
    // openPainting() starts from a black pen in any case.
    if (ExportDocument* doc = drawingTarget("TPX_SetPenColor()"))
        doc->setPenColor(color);
}

void TPX_SetPenStyle(double width, int style, int cap, int join)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ExportDocument* doc = drawingTarget("TPX_SetPenStyle()");
    if (!doc)
        return;
    // Zero is allowed and gives Qt's thinnest line, whose width ignores the transform. A refused
    // width leaves the style, cap and join unchanged too.
    if (!isNumber(width) || width < 0) {
        qWarning() << "TPX_SetPenStyle() - width out of range:" << width;
        return;
    }
    // Unknown numbers fall back to solid, round cap and round join instead of failing the call.
    doc->setPenStyle(width, penStyle(style), capStyle(cap), joinStyle(join));
}

void TPX_SetBrushColor(QColor color)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (ExportDocument* doc = drawingTarget("TPX_SetBrushColor()"))
        doc->setBrushColor(color);
}

void TPX_Rotate(double centreX, double centreY, double angle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ExportDocument* doc = drawingTarget("TPX_Rotate()");
    if (!doc)
        return;
    // Rotations multiply into the current transform, so one NaN would spoil everything drawn until
    // the state is restored.
    if (!isNumber(centreX) || !isNumber(centreY) || !isNumber(angle)) {
        qWarning() << "TPX_Rotate() - not a number:" << centreX << centreY << angle;
        return;
    }
    doc->rotate(centreX, centreY, angle);
}

void TPX_DrawFreePen(QVector<QPointF> points)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ExportDocument* doc = drawingTarget("TPX_DrawFreePen()");
    if (!doc || points.isEmpty())
        return;
    // A NaN written into the page would make the whole file unreadable.
    for (const QPointF& p : qAsConst(points)) {
        if (!isNumber(p)) {
            qWarning() << "TPX_DrawFreePen() - stroke with a point that is not a number skipped";
            return;
        }
    }
    doc->drawPolyline(points);
}

void TPX_DrawRect(QPointF corner1, QPointF corner2, bool filled)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ExportDocument* doc = drawingTarget("TPX_DrawRect()");
    // A corner that is not finite drops the shape without a log line.
    if (doc && isNumber(corner1) && isNumber(corner2))
        doc->drawRect(spanned(corner1, corner2), filled);
}

void TPX_DrawCircle(QPointF centre, double radius, bool filled)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ExportDocument* doc = drawingTarget("TPX_DrawCircle()");
    // A negative radius draws the same circle: centre 50 and radius -10 give left 60 and width
    // -20, which normalized() turns into 40 to 60.
    if (doc && isNumber(centre) && isNumber(radius))
        doc->drawEllipse(
            QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius).normalized(), filled);
}

void TPX_DrawEllipse(QPointF corner1, QPointF corner2, bool filled)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ExportDocument* doc = drawingTarget("TPX_DrawEllipse()");
    // The corners are those of the box around the ellipse, in any order.
    if (doc && isNumber(corner1) && isNumber(corner2))
        doc->drawEllipse(spanned(corner1, corner2), filled);
}

void TPX_DrawImage(double x, double y, QImage image)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ExportDocument* doc = drawingTarget("TPX_DrawImage()");
    if (!doc)
        return;
    // x and y place the top left corner. No target size is passed, so the image's own size decides
    // how much of the page it covers.
    if (image.isNull() || !isNumber(x) || !isNumber(y)) {
        qWarning() << "TPX_DrawImage() - no image or position:" << x << y << image.size();
        return;
    }
    doc->drawImage(QPointF(x, y), image);
}

void TPX_DrawTriangle(QPointF first, QPointF second, bool filled, bool rightAngled)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ExportDocument* doc = drawingTarget("TPX_DrawTriangle()");
    // The bound keeps the conversions to int below defined, and x2 - x1, at most 2e7 in size,
    // cannot overflow.
    const auto onPage = [](const QPointF& p) {
        return isNumber(p) && qAbs(p.x()) < 1e7 && qAbs(p.y()) < 1e7;
    };
    if (!doc || !onPage(first) || !onPage(second))
        return;
    // The figure's own outline: whole pixels, apex halfway by integer division.
    const int x1 = int(first.x()), y1 = int(first.y());
    const int x2 = int(second.x()), y2 = int(second.y());
    QPolygonF shape;
    // The right angle sits at (x1, y2). Otherwise the apex is on y1 and the base on y2: (10, 20)
    // and (25, 60) put the apex at x = 10 + 15 / 2 = 17. With the x values swapped it is 25 - 7 =
    // 18, since the division cuts towards the first corner.
    if (rightAngled)
        shape << QPointF(x1, y1) << QPointF(x2, y2) << QPointF(x1, y2);
    else
        shape << QPointF(x1 + (x2 - x1) / 2, y1) << QPointF(x2, y2) << QPointF(x1, y2);
    doc->drawPolygon(shape, filled);
}
