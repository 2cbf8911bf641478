#pragma once
// Rules of a document import that need no window: which kind a chosen file
// is, where the extracted copy goes, which pages are announced in which order,
// and where a rendered page lies in a preview box.

#include "core/records/NoteInfo.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace importplan
{

enum class DocKind { None, Image, Pdf, Office };

// Upper-case text after the last "."; a name without a dot is taken whole.
QString extensionOf(const QString& path);
DocKind kindOf(const QString& extension);
// The office extensions offered in the open filter, as "*.hwp *.doc ...".
QString officeFilterPatterns();

// First free "<folder>/<stem>_<n><ext>", n from 1; stem and extension are
// split at the last dot.
QString freeImportName(const QString& folder, const QString& fileName,
                       const std::function<bool(const QString&)>& exists);

// Writes the imported pages first..last of `source` to the first free name
// in `folder`: a copy when they are the whole document,
// else an extraction. Returns the file written, or an empty text on failure.
QString writeImportFile(const QString& source, int first, int last, int total, const QString& folder,
                        const QString& fileName);

// One page handed to the main window.
struct Step {
    int sourceIndex = 0; // 0-based page of the source
    int page = 0;        // 0-based page of the written file
    bool last = false;
    double fraction = 0; // share of the pages already done
    int percent = 0;
};

bool wholeDocument(int first, int last, int pageCount);
// 0-based source indexes of the range first..last (1-based, inclusive).
QVector<int> extractIndexes(int first, int last);
QVector<Step> steps(int first, int last);

// The import worker hands the window one page at a time and waits until the
// window has added it, so pages arrive in order and the window is never
// flooded. `added` may be called from any thread.
class PageHandOver
{
public:
    void added();
    // Announces each step in turn. False when `running` turned false before
    // a step was announced; the page already announced is still waited for
    // only while `running` holds.
    bool run(const QVector<Step>& steps, const std::atomic<bool>& running,
             const std::function<void(const Step&)>& announce);

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_added = false;
};

// Largest box with the view's aspect ratio inside a square of `side`.
QSize previewBox(int side, int viewWidth, int viewHeight);

struct Placement {
    double scale = 0;
    QSize size;
    QPoint pos;
};
// A page of `page` pixels at scale 1 in a box: option 0 fits the whole page
// (aligned by `batch`: 0 centre, 1 left, 2 right), any other fits the width.
Placement previewPlacement(const QSizeF& page, const QSize& box, int option, int batch);

// Scale and picture size of a page rendered for the page list's `box`:
// option 0 fits the whole page, any other fills the box at the box's width.
// Scale 0 for a page without size.
struct ListRender {
    double scale = 0;
    QSize size;
};
ListRender listRender(const QSizeF& page, const QSize& box, int option);

// The page list's picture of a rendered page: option 0 puts the page on a
// white box, centred (batch 0), left (1) or right (2); any other takes the
// page as it is. `invert` inverts both.
QImage listPicture(const QImage& page, const QSize& box, int option, int batch, bool invert);

// The Messages keys that say why a PDF gives nothing to import, from the
// renderer's load code (0 when it opened) and its page count; empty when it
// has pages to import.
QVector<int> pdfRefusalKeys(int loadCode, int pageCount);

// "%1 page ~ %2 page"
QString rangeText(int first, int last);

// The note of one imported PDF page under the free key `key`; its page-list
// picture goes into `tempFolder` (which ends in a separator).
NoteInfo documentNote(const QString& path, int page, int pageOption, bool invert, int pageBatch,
                      const QString& key, const QString& tempFolder);

} // namespace importplan
