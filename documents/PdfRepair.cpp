/*
 * Gathers the pages that failed, per file, and repairs a file by having the renderer write a fresh
 * copy that is checked and then renamed over it. Failures go in through addFailure() and come out
 * once through takeUntold(), which marks the file as told; further failures of it are ignored
 * until a repair succeeds. startRepair() runs repairFile() on a pool thread, and the watcher's
 * handler updates the shared state and calls back on the owner's thread. The original stays
 * untouched up to the rename.
 */
#include "documents/PdfRepair.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>

PdfRepair::PdfRepair(QObject* parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<bool>::finished, this, [this] {
        // File and callback are taken out of the members before the call, so the callback may
        // start another repair.
        const QString file = m_repairingFile;
        const bool repaired = m_watcher.result();
        m_repairingFile.clear();
        if (repaired)
            m_told.remove(file); // a page failing again later is news
        const Done done = std::move(m_done);
        m_done = nullptr;
        if (done)
            done(file, repaired);
    });
}

PdfRepair::~PdfRepair()
{
    waitForRepair();
}

void PdfRepair::addFailure(const QString& file, int page)
{
    if (!m_told.contains(file))
        m_failed[file].insert(page);
}

QVector<PdfRepair::Pages> PdfRepair::takeUntold()
{
    QVector<Pages> out;
    for (auto it = m_failed.cbegin(); it != m_failed.cend(); ++it) {
        Pages p{it.key(), QVector<int>(it.value().cbegin(), it.value().cend())};
        // pageList() recognises runs only in ascending order.
        std::sort(p.pages.begin(), p.pages.end());
        out.append(p);
        m_told.insert(it.key());
    }
    m_failed.clear();
    return out;
}

// Indexes count from 0, the text from 1. Three or more neighbours become a range, two stay apart:
// {0, 1, 2, 4, 5} gives "1–3, 5, 6". An empty list gives an empty string.
QString PdfRepair::pageList(const QVector<int>& pages)
{
    QStringList parts;
    for (int i = 0; i < pages.size();) {
        int j = i;
        while (j + 1 < pages.size() && pages[j + 1] == pages[j] + 1)
            ++j;
        if (j - i >= 2)
            parts << QStringLiteral("%1\u2013%2").arg(pages[i] + 1).arg(pages[j] + 1);
        else
            for (int k = i; k <= j; ++k)
                parts << QString::number(pages[k] + 1);
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

bool PdfRepair::repairable(const QString& file, const QString& folder)
{
    // Canonical paths resolve symbolic links and ".."; for something that does not exist the
    // result is empty, which the test below refuses.
    const QString f = QFileInfo(file).canonicalFilePath();
    const QString d = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps a sibling out: "/notes2/a.pdf" starts with "/notes" but not with
    // "/notes/".
    return !f.isEmpty() && !d.isEmpty() && f.startsWith(d + QLatin1Char('/'));
}

// Works on a pool thread from its arguments alone. On failure it returns false with the reason in
// `why`, which may be null, and removes a copy it has begun.
bool PdfRepair::repairFile(const PdfRendererApi& renderer, const PdfEditorApi& editor, const QString& file,
                           const QVector<int>& pages, QString* why)
{
    auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!renderer.TPR_SaveDocumentCopy || !editor.TPE_ExtractPage)
        return fail(QStringLiteral("the libraries cannot write or check a copy"));
    // The copy is written beside the file, so it replaces it by a rename.
    const QString copy = file + QStringLiteral(".repaired");
    int doc = 0;
    if (renderer.TPR_LoadDocument(file, QString(), &doc) != 0 || doc <= 0)
        return fail(QStringLiteral("the renderer does not open the file"));
    const int count = renderer.TPR_GetPageCount(doc);
    const int written = renderer.TPR_SaveDocumentCopy(doc, copy);
    // Closed before the write code is looked at, so the failing path leaves no document open
    // either.
    renderer.TPR_CloseDocument(doc);
    if (written != 0) {
        QFile::remove(copy);
        return fail(QStringLiteral("the copy was not written (code %1)").arg(written));
    }
    int copyDoc = 0;
    // A copy that does not open keeps -1, which differs from the original's page count, so one
    // comparison covers both cases.
    int copyCount = -1;
    if (renderer.TPR_LoadDocument(copy, QString(), &copyDoc) == 0 && copyDoc > 0) {
        copyCount = renderer.TPR_GetPageCount(copyDoc);
        renderer.TPR_CloseDocument(copyDoc);
    }
    if (copyCount != count) {
        QFile::remove(copy);
        return fail(QStringLiteral("the copy has %1 pages, the file %2").arg(copyCount).arg(count));
    }
    // Removed with its contents when the function returns, on whichever path.
    QTemporaryDir scratch;
    // A matching page count does not show that the bad pages are mended, so each reported page
    // must also come out of the copy. With an empty list only the count is checked.
    for (int page : pages) {
        const QString out = scratch.filePath(QStringLiteral("%1.pdf").arg(page));
        if (!scratch.isValid() || editor.TPE_ExtractPage(copy, page, out) != 0) {
            QFile::remove(copy);
            return fail(QStringLiteral("page %1 cannot be copied out of the copy either").arg(page + 1));
        }
    }
    // A rename replaces the file whole or not at all.
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(copy);
        return fail(QStringLiteral("the copy could not replace the file"));
    }
    return true;
}

bool PdfRepair::startRepair(const PdfRendererApi* renderer, const PdfEditorApi* editor, const Pages& pages,
                            Done done)
{
    // One repair at a time, since file and callback have a single slot. On false, `done` is not
    // kept and will not be called.
    if (!renderer || !editor || m_watcher.isRunning())
        return false;
    m_repairingFile = pages.file;
    m_done = std::move(done);
    // The pages are copied, but the two function tables are held by pointer and must outlive the
    // repair.
    m_watcher.setFuture(QtConcurrent::run([renderer, editor, pages] {
        QString why;
        const bool ok = repairFile(*renderer, *editor, pages.file, pages.pages, &why);
        if (!ok)
            qWarning() << "PDF not repaired:" << pages.file << why;
        return ok;
    }));
    return true;
}

bool PdfRepair::canOffer(const PdfRendererApi* renderer, const PdfEditorApi* editor, const QString& file,
                         const QString& folder) const
{
    return renderer && editor && renderer->TPR_SaveDocumentCopy && !repairing() && repairable(file, folder);
}

bool PdfRepair::repairing() const
{
    return m_watcher.isRunning();
}

void PdfRepair::waitForRepair()
{
    // Drops the callback but not the repair, which runs to its end. If the object lives on, the
    // finished handler still updates the told files.
    m_done = nullptr;
    m_watcher.waitForFinished();
}
