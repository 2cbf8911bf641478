#pragma once
// Rules of a page export that need no window: the note range of a request,
// the names of the files written, the progress, and the export panel's
// request and overwrite check.

#include <QColor>
#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace exportplan
{

struct Range {
    int start = 0; // note indexes [start, end)
    int end = 0;
};

// exportType 0 current page (the first note keyed `currentKey`), 1 all pages,
// 2 [nStart, nEnd); other values give an empty range. A current key that
// matches no note gives an empty range too.
Range requestRange(int exportType, const QStringList& noteKeys, const QString& currentKey, int nStart,
                   int nEnd);

// File of the k-th (0-based) of n pages; `type` is ".pdf" or ".png".
QString pageFileName(const QString& name, int k, int n, const QString& type, const QDateTime& now);

// Share done after k + 1 of n pages, in whole percent.
int percentAfter(int k, int n);

// Page colour of a board page in a PDF: the configured white-board colour,
// black for the black board, chalk green for the other boards.
QColor boardColor(const QString& board, const QColor& whiteboard);

// "yyyyMMdd_HHmmss", the name of an export named by the clock.
QString clockName(const QDateTime& now);

// The export panel's page choice.
enum SelectType { CurrentPage = 1, AllPages = 2, PageRange = 3 };

// Note range the panel asks for; false for an unknown choice.
bool panelRange(int selectType, int currentIndex, int pageCount, int startPage, int endPage, Range* out);

// True when the export the panel asks for would replace a file. Multi-page
// image exports are numbered 1..n as they are written.
bool wouldOverwrite(const QString& folderAndName, const QString& format, int selectType, int pageCount,
                    int startPage, int endPage, const std::function<bool(const QString&)>& exists);

// Where a file is written before it takes its name: hidden, beside `target`.
QString stagingName(const QString& target);
// Puts the staged file in place of `target` in one step; false leaves both.
bool commitStaged(const QString& staged, const QString& target);
// Puts every staged file in place of its target, or none: files replaced on
// the way are kept aside until the last one is in place, and put back when
// one fails. Returns the index of the target that failed, -1 when all are in
// place. The staged files are gone either way.
int commitAllStaged(const QStringList& staged, const QStringList& targets,
                    const std::function<bool(const QString& from, const QString& to)>& move = {});
// False when `target` exists and could not be replaced (a folder, or no
// write access).
bool replaceable(const QString& target);
// True when [start, end) is a non-empty range of `count` notes.
bool validRange(int start, int end, int count);

// How a note's page begins in an exported PDF: a blank page (a board's
// background when `board`), a page of a PDF placed at `placed`, or a blank
// page with a picture drawn at `placed`; None when its PDF page is missing.
struct PdfPage {
    enum Kind { None, Blank, FromPdf, Picture };
    Kind kind = None;
    bool board = false;
    QString file;
    QRect placed;
};
// `type` is the note's kind (1 board or page picture, 2 picture, 3 PDF
// page), `singlePdf` the one-page PDF of a PDF page, `fitted` where the view
// fitted the page into a `page` of that size.
PdfPage pdfPage(int type, bool board, const QString& path, const QString& singlePdf, bool singleExists,
                const QRect& fitted, const QSize& page, int batch);

// A folder that ends in neither "/" nor "\" gets "/".
QString withSeparator(const QString& folder);

} // namespace exportplan
