#pragma once
// The exported interface of torva_pdf_exporter10, the page exporter. The
// program loads the library by file name and takes these functions by name.
//
// One document of one page is open at a time. All coordinates, widths and
// sizes are pixels of the note's page image at scale 1; a pixel is 1/96 inch
// (0.75 pt) on the PDF page, so a page exported here renders back at its own
// pixel size. Results: 0 success, otherwise one of the TPX_ERR_ codes below.
//
// Painting goes through QPainter on QPdfWriter, so the calling process must
// have a QGuiApplication (or QApplication). Without one the functions that
// start, load or merge documents return TPX_ERR_NO_GUI.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#define TPX_EXPORT extern "C" __attribute__((visibility("default")))

constexpr int TPX_OK = 0;
constexpr int TPX_ERR_ARGUMENT = 1;    // a size, path or value out of range
constexpr int TPX_ERR_NO_GUI = 2;      // no QGuiApplication in the process
constexpr int TPX_ERR_SOURCE = 3;      // a source file or board kind that cannot be read
constexpr int TPX_ERR_WRITE = 4;       // the target could not be written
constexpr int TPX_ERR_NO_DOCUMENT = 5; // no document is open
constexpr int TPX_ERR_STATE = 6;       // a call out of order (painting not open, page already saved)

// Opens the first page of a PDF file as the current document, at its own size.
TPX_EXPORT int TPX_LoadPDF(QString path);
// Starts a page of width x height pixels filled with `background`, with the
// picture `backgroundImage` (may be empty) stretched over the whole page.
// `dpiRatio` is the screen's ratio the page image was made at; it must be
// positive and does not change the page size.
TPX_EXPORT int TPX_NewPDF(int width, int height, double dpiRatio, QString backgroundImage, QColor background);
// Writes the current document to `path` (through a temporary file, renamed
// over `path` only when complete). The document stays open until TPX_Close.
TPX_EXPORT int TPX_SavePDF(QString path);
// Discards the current document.
TPX_EXPORT void TPX_Close();
// Starts a page of imageWidth x imageHeight pixels and lays `source` out in
// the rectangle (x, y, width, height): the first page of a PDF file, placed as
// vector content, or a board kind ("WhiteBoard", "BlackBoard", "ChalkBoard",
// or a patterned kind found as <paper data folder>/<kind>.pdf).
TPX_EXPORT int TPX_NewPDFFrom(QString source, int width, int height, int imageWidth, int imageHeight, int x,
                              int y);
// Image conversion options of the contents packer. They are only logged:
// pages placed from PDF files stay vector content whatever they say.
TPX_EXPORT void TPX_SetImageConvOption(int option1, int option2, int option3, int option4);
// Joins the pages of `sources`, in list order, into `target`.
TPX_EXPORT int TPX_MergePDF(QString target, QStringList sources);

// Painting brackets: the picture of an image note, the note's drawn objects,
// and one object inside them. Pen, brush and rotation set inside the object
// bracket apply to that object only.
TPX_EXPORT int TPX_PainterSetPage();
TPX_EXPORT int TPX_PainterFinishPage();
TPX_EXPORT int TPX_PainterSetPage_Pre();
TPX_EXPORT int TPX_PainterSetPage_Save();
TPX_EXPORT int TPX_PainterFinishPage_Restore();
TPX_EXPORT int TPX_PainterFinishPage_Post();

// Pen style, cap and join take Qt's Qt::PenStyle, Qt::PenCapStyle and
// Qt::PenJoinStyle values (solid 1, round cap 0x20, round join 0x80).
TPX_EXPORT void TPX_SetPenColor(QColor color);
TPX_EXPORT void TPX_SetPenStyle(double width, int style, int cap, int join);
TPX_EXPORT void TPX_SetBrushColor(QColor color);
// Rotates what follows about (centreX, centreY) by `angle` degrees, clockwise
// on the page as on the screen.
TPX_EXPORT void TPX_Rotate(double centreX, double centreY, double angle);

TPX_EXPORT void TPX_DrawFreePen(QVector<QPointF> points);
TPX_EXPORT void TPX_DrawRect(QPointF corner1, QPointF corner2, bool filled);
TPX_EXPORT void TPX_DrawCircle(QPointF centre, double radius, bool filled);
TPX_EXPORT void TPX_DrawEllipse(QPointF corner1, QPointF corner2, bool filled);
TPX_EXPORT void TPX_DrawImage(double x, double y, QImage image);
// The isosceles triangle with its apex at the first point's height, halfway
// across, and its base at the second point's height; or, right-angled, the
// triangle (first, second, (first.x, second.y)).
TPX_EXPORT void TPX_DrawTriangle(QPointF first, QPointF second, bool filled, bool rightAngled);
