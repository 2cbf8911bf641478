/*
 * Works out what an import does with a chosen file and writes the imported copy. A range of pages
 * becomes a list of steps, which PageHandOver announces one at a time from the worker while
 * another thread answers through added(). The placement functions are plain arithmetic on page and
 * box sizes. Page numbers come in 1-based and inclusive and leave 0-based.
 */
#include "documents/ImportPlan.h"

#include "documents/PdfLibraryBinding.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStringList>

namespace importplan
{

QString extensionOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('.')) + 1).toUpper();
}

// Expects the upper-case text that extensionOf returns; the lists are compared with case, so "pdf"
// would give None.
DocKind kindOf(const QString& ext)
{
    static const QStringList images = {"JPG", "BMP", "GIF", "PNG", "WMF", "EMF"};
    static const QStringList office = {"HWP", "DOC", "DOCX", "PPT", "PPTX", "XLS", "XLSX"};
    if (ext.isEmpty())
        return DocKind::None;
    if (images.contains(ext))
        return DocKind::Image;
    if (ext == QLatin1String("PDF"))
        return DocKind::Pdf;
    if (office.contains(ext))
        return DocKind::Office;
    return DocKind::None;
}

QString officeFilterPatterns()
{
    return QStringLiteral("*.hwp *.doc *.docx *.ppt *.pptx *.xls *.xlsx");
}

QString freeImportName(const QString& folder, const QString& fileName,
                       const std::function<bool(const QString&)>& exists)
{
    // Cut at the last dot, whatever the suffix's length.
    const QFileInfo info(fileName);
    // "a.b.pdf" splits into "a.b" and ".pdf", so the first name tried is "a.b_1.pdf".
    const QString stem = info.completeBaseName();
    const QString ext = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    // The number is added even when the plain name is free. The loop has no upper bound and ends
    // only when `exists` returns false.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1/%2_%3%4").arg(folder, stem).arg(n).arg(ext);
        if (!exists(name))
            return name;
    }
}

bool wholeDocument(int first, int last, int pageCount)
{
    return first == 1 && last == pageCount;
}

QVector<int> extractIndexes(int first, int last)
{
    QVector<int> list;
    for (int i = first - 1; i <= last - 1; ++i)
        list.append(i);
    return list;
}

QVector<Step> steps(int first, int last)
{
    QVector<Step> out;
    // For pages 3..5 the total is 3: source indexes 2, 3, 4 become pages 0, 1, 2 at 0, 33 and 66
    // percent. The share counts pages before this one, so no step reports 100.
    const int total = last - first + 1;
    for (int i = first - 1; i <= last - 1; ++i) {
        Step s;
        s.sourceIndex = i;
        s.page = i - first + 1;
        s.fraction = float(i - first + 1) / float(total);
        s.percent = int(s.fraction * 100);
        s.last = total == 1 || i == last - 1;
        out.append(s);
    }
    return out;
}

QSize previewBox(int side, int viewWidth, int viewHeight)
{
    // Keeps the divisions below from dividing by zero; a view without size gives the full square,
    // and a negative side counts as 0.
    if (side <= 0 || viewWidth <= 0 || viewHeight <= 0)
        return QSize(qMax(side, 0), qMax(side, 0));
    // Compared by cross-multiplying: the same test as w/side <= h/side.
    if (viewWidth <= viewHeight)
        return QSize(side * viewWidth / viewHeight, side);
    // Multiplying before dividing keeps the integer result exact: side 280 and a view of 800 x 600
    // give 280 x 210.
    return QSize(side, side * viewHeight / viewWidth);
}

ListRender listRender(const QSizeF& page, const QSize& box, int option)
{
    ListRender r;
    if (page.width() <= 0 || page.height() <= 0)
        return r;
    if (option == 0) {
        // The smaller scale lets both sides fit: a 400 x 800 page in a 200 x 200 box has 0.5 and
        // 0.25, so it becomes 100 x 200.
        r.scale = qMin(box.width() / page.width(), box.height() / page.height());
        r.size = QSize(int(r.scale * page.width()), int(r.scale * page.height()));
    } else {
        r.scale = box.width() / page.width();
        // The scale follows the width alone, while the picture always has the box's size whatever
        // the page's height.
        r.size = box;
    }
    return r;
}

QImage listPicture(const QImage& page, const QSize& box, int option, int batch, bool invert)
{
    if (option != 0) {
        QImage out = page;
        // QImage shares its pixels until one copy is changed, so the caller's page keeps its
        // colours.
        if (invert)
            out.invertPixels();
        return out;
    }
    QImage out(box, QImage::Format_RGB32);
    out.fill(Qt::white);
    QImage placed = page;
    if (invert) {
        // The empty box is inverted as well, so the margins turn black and match the inverted
        // page. A null page leaves just this background.
        out.invertPixels();
        placed.invertPixels();
    }
    if (!placed.isNull()) {
        const int x = batch == 1   ? 0
                      : batch == 2 ? box.width() - placed.width()
                                   : box.width() / 2 - placed.width() / 2;
        const int y = box.height() / 2 - placed.height() / 2;
        QPainter p(&out);
        p.drawImage(x, y, placed);
    }
    return out;
}

Placement previewPlacement(const QSizeF& page, const QSize& box, int option, int batch)
{
    Placement p;
    if (page.width() <= 0 || page.height() <= 0)
        return p;
    const double sW = box.width() / page.width();
    if (option == 0) {
        const double sH = box.height() / page.height();
        // When the width is the tighter side the page fills it, so `batch` has no room to act and
        // the page is centred vertically.
        if (sW <= sH) {
            p.scale = sW;
            p.size = QSize(int(sW * page.width()), int(sW * page.height()));
            p.pos = QPoint(0, (box.height() - p.size.height()) / 2);
        } else {
            p.scale = sH;
            p.size = QSize(int(sH * page.width()), int(sH * page.height()));
            // A 400 x 800 page in a 200 x 200 box is 100 wide, so x is 0 at the left, 100 at the
            // right and 50 in the centre.
            const int x = batch == 1   ? 0
                          : batch == 2 ? box.width() - p.size.width()
                                       : (box.width() - p.size.width()) / 2;
            p.pos = QPoint(x, 0);
        }
        return p;
    }
    p.scale = sW;
    p.size = QSize(int(sW * page.width()), int(sW * page.height()));
    // A page taller than the box starts at its top edge; a negative offset would hide the
    // beginning.
    p.pos = QPoint(0, p.size.height() >= box.height() ? 0 : (box.height() - p.size.height()) / 2);
    return p;
}

QVector<int> pdfRefusalKeys(int loadCode, int pageCount)
{
    switch (loadCode) {
    case 0:
        // A file can open and still have no pages, which is a refusal with its own key.
        return pageCount > 0 ? QVector<int>{} : QVector<int>{240};
    case 2:
        return {116, 241};
    case 3:
        return {116, 242};
    case 4:
        return {171};
    case 5:
        return {116, 243};
    default:
        return {116};
    }
}

QString rangeText(int first, int last)
{
    return QStringLiteral("%1 page ~ %2 page").arg(first).arg(last);
}

QString writeImportFile(const QString& source, int first, int last, int total, const QString& folder,
                        const QString& fileName)
{
    QString base = folder;
    // freeImportName puts its own "/" after the folder, so trailing ones are removed to avoid a
    // double separator.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString target = freeImportName(base, fileName, [](const QString& p) { return QFile::exists(p); });
    if (wholeDocument(first, last, total)) {
        // QFile::copy refuses to overwrite, so a file that took the name since the check makes the
        // copy fail.
        if (QFile::copy(source, target))
            return target;
        qDebug() << "Copy failed:" << source << target;
        return QString();
    }
    const QVector<int> list = extractIndexes(first, last);
    const PdfEditorApi* editor = PdfLibraryBinding::process().editor();
    // Success needs both a loaded editor and a return value of 0; anything else gives the empty
    // text that callers test for.
    if (editor && editor->TPE_ExtractPageMulti(source, list, target) == 0)
        return target;
    qDebug() << "TPE_ExtractPageMulti failed:" << source << list << target;
    return QString();
}

void PageHandOver::added()
{
    {
        // The flag is set under the lock so that run() cannot test it, miss the change and then
        // sleep through the notification.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_added = true;
    }
    m_cv.notify_one();
}

bool PageHandOver::run(const QVector<Step>& steps, const std::atomic<bool>& running,
                       const std::function<void(const Step&)>& announce)
{
    for (const Step& s : steps) {
        if (!running)
            return false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Cleared before the announcement, because the answer may arrive while announce() is
            // still running and must not be wiped. The lock is released first, so added() can be
            // called from inside announce().
            m_added = false;
        }
        announce(s);
        // A cancel clears `running` without a wake-up: the wait looks again
        // now and then.
        std::unique_lock<std::mutex> lock(m_mutex);
        // The loop also covers wake-ups without an answer. If the run is cancelled while waiting
        // for the last page, the steps are used up and the result is still true.
        while (!m_added && running)
            m_cv.wait_for(lock, std::chrono::milliseconds(20));
    }
    return true;
}

NoteInfo documentNote(const QString& path, int page, int pageOption, bool invert, int pageBatch,
                      const QString& key, const QString& tempFolder)
{
    NoteInfo note;
    note.name = QFileInfo(path).fileName();
    note.create_data = key;
    note.type = 3;
    note.path = path;
    note.page = page;
    note.page_option = pageOption;
    note.isInvert = note.isInvertOnImport = invert ? 1 : 0;
    note.page_batch = pageBatch;
    note.curr_image_path = tempFolder + key + QStringLiteral(".jpg");
    // Every page of one written file gets the same list_key, its file name, while `key` differs
    // from note to note.
    note.list_key = note.name;
    return note;
}

} // namespace importplan
