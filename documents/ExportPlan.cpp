/*
 * Holds the decisions of an export that need no run state: which pages it covers, what its files
 * are called, how a page goes into a PDF, and how finished files replace old ones. Page ranges are
 * zero-based and exclude their end. New files are first written under a hidden name in the
 * target's own folder, then moved into place as a group, with the old files kept aside until every
 * move has worked.
 */
#include "documents/ExportPlan.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace exportplan
{

// A current key that is not in the list, or an unknown type, gives a default Range. The bounds of
// type 2 pass through unchecked; validRange is the test for them.
Range requestRange(int exportType, const QStringList& noteKeys, const QString& currentKey, int nStart,
                   int nEnd)
{
    switch (exportType) {
    case 0: {
        const int i = noteKeys.indexOf(currentKey);
        return i < 0 ? Range{} : Range{i, i + 1};
    }
    case 1:
        return Range{0, int(noteKeys.size())};
    case 2:
        return Range{nStart, nEnd};
    default:
        return Range{};
    }
}

// k counts from zero but names count from one: page k = 0 of 3 as ".png" under "Doc" is
// "Doc_1.png". The numbering must stay in step with wouldOverwrite, which builds the same image
// names to look for.
QString pageFileName(const QString& name, int k, int n, const QString& type, const QDateTime& now)
{
    if (n == 1)
        return name + type;
    if (type == QLatin1String(".pdf"))
        return QStringLiteral("%1_%2_TORVA_%3%4")
            .arg(name)
            .arg(k + 1)
            .arg(now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss.zzz")), type);
    return QStringLiteral("%1_%2%3").arg(name).arg(k + 1).arg(type);
}

int percentAfter(int k, int n)
{
    if (n <= 0)
        return 100;
    // Rounded down: after k = 1 of n = 3 it gives 66, and the last page gives 100.
    return int(double(k + 1) / double(n) * 100.0);
}

QString clockName(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

bool panelRange(int selectType, int currentIndex, int pageCount, int startPage, int endPage, Range* out)
{
    switch (selectType) {
    case CurrentPage:
        *out = Range{currentIndex, currentIndex + 1};
        return true;
    case AllPages:
        *out = Range{0, pageCount};
        return true;
    // The user's pages count from one and include the last, so 3 to 5 becomes [2, 5).
    case PageRange:
        *out = Range{startPage - 1, endPage};
        return true;
    default:
        return false;
    }
}

bool wouldOverwrite(const QString& folderAndName, const QString& format, int selectType, int pageCount,
                    int startPage, int endPage, const std::function<bool(const QString&)>& exists)
{
    if (format == QLatin1String(".pdf") || selectType == CurrentPage)
        return exists(folderAndName + format);
    // Files are numbered from one within the export, not by page number: pages 3 to 5 are looked
    // for as _1, _2 and _3.
    int n = 0;
    if (selectType == AllPages)
        n = pageCount;
    else if (selectType == PageRange)
        n = endPage - startPage + 1;
    // A single page is written without a number.
    if (n == 1)
        return exists(folderAndName + format);
    for (int k = 1; k <= n; ++k)
        if (exists(QStringLiteral("%1_%2%3").arg(folderAndName).arg(k).arg(format)))
            return true;
    return false;
}

QColor boardColor(const QString& board, const QColor& whiteboard)
{
    if (board == QLatin1String("WhiteBoard"))
        return whiteboard;
    if (board == QLatin1String("BlackBoard"))
        return QColor(0, 0, 0, 255);
    return QColor(25, 74, 57, 255);
}

QString withSeparator(const QString& folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

// For "/d/Doc.pdf" in process 4321 this is "/d/.Doc.pdf.4321.part". Staying in the same folder
// lets a plain rename finish the job, and the process id keeps two running instances apart.
QString stagingName(const QString& target)
{
    const QFileInfo info(target);
    return QStringLiteral("%1/.%2.%3.part")
        .arg(info.absolutePath(), info.fileName())
        .arg(QCoreApplication::applicationPid());
}

bool commitStaged(const QString& staged, const QString& target)
{
    return std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) == 0;
}

int commitAllStaged(const QStringList& staged, const QStringList& targets,
                    const std::function<bool(const QString& from, const QString& to)>& move)
{
    const auto moveFile =
        move ? move : [](const QString& from, const QString& to) { return commitStaged(from, to); };
    QStringList aside; // per placed target: where its old file went, or empty
    int failed = -1;
    for (int k = 0; k < staged.size() && k < targets.size(); ++k) {
        const QString old = stagingName(targets[k]) + QStringLiteral(".old");
        // exists follows links and is false for a dangling one, so the link itself is tested as
        // well.
        const bool had = QFileInfo::exists(targets[k]) || QFileInfo(targets[k]).isSymLink();
        if (had && !moveFile(targets[k], old)) {
            failed = k;
            break;
        }
        if (!moveFile(staged[k], targets[k])) {
            // This target is not in aside yet, so the rollback below would miss its old file; it
            // is put back here.
            if (had)
                moveFile(old, targets[k]);
            failed = k;
            break;
        }
        aside.append(had ? old : QString());
    }
    // aside covers only the targets already placed. If the third of three files fails, the first
    // two are undone: a replaced file returns from its .old name, and a target that was new is
    // deleted.
    for (int k = 0; k < aside.size(); ++k) {
        if (failed < 0) {
            if (!aside[k].isEmpty())
                QFile::remove(aside[k]);
        } else if (aside[k].isEmpty()) {
            QFile::remove(targets[k]);
        } else if (!moveFile(aside[k], targets[k])) {
            qWarning() << "replaced export file not put back:" << targets[k] << "is kept as" << aside[k];
        }
    }
    // After success these names have been moved away and nothing is left to remove; after a
    // failure this clears the unplaced files.
    for (const QString& file : staged)
        QFile::remove(file);
    return failed;
}

bool replaceable(const QString& target)
{
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir())
        return false;
    // ReadWrite opens without truncating, so the user's file keeps its contents while a lock or
    // missing write permission shows up as false.
    QFile f(target);
    return f.open(QIODevice::ReadWrite);
}

// An empty range is refused: with a count of 5, [4, 5) passes and [5, 5) does not.
bool validRange(int start, int end, int count)
{
    return 0 <= start && start < end && end <= count;
}

PdfPage pdfPage(int type, bool board, const QString& path, const QString& singlePdf, bool singleExists,
                const QRect& fitted, const QSize& page, int batch)
{
    PdfPage p;
    if (type == 1 && board) {
        p.kind = PdfPage::Blank;
        p.board = true;
    } else if (type == 1) {
        p.kind = PdfPage::FromPdf;
        p.file = path;
        p.placed = fitted;
    } else if (type == 2) {
        p.kind = PdfPage::Picture;
        p.file = path;
        p.placed = fitted;
    } else if (type == 3 && !singlePdf.isEmpty() && singleExists) {
        // The page alone in a file of its own; placed as the view fitted it
        // unless it fills the page.
        p.kind = PdfPage::FromPdf;
        p.file = singlePdf;
        // A valid fitted rectangle is kept when it starts away from the origin or batch is 1. One
        // at (40, 0) stays, while one at (0, 0) with batch 0 gives way to the whole page.
        const bool fittedIn = (fitted.topLeft() != QPoint(0, 0) || batch == 1) && fitted.isValid();
        p.placed = fittedIn ? fitted : QRect(QPoint(0, 0), page);
    }
    return p;
}

} // namespace exportplan
