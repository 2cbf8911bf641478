/*
 * Works out the texts, filters, view and notice number that saving and opening need. Each function
 * goes by its arguments alone and keeps no state, so they can be called in any order.
 */
#include "storage/ProjectRoadRules.h"

#include <QDir>
#include <QLatin1Char>
#include <QStringList>

#include <cstring>

namespace projectroads
{

QString saveFailureText(const projectarchive::SaveResult& r, int stallSeconds,
                        const std::function<QString(int)>& message)
{
    using projectarchive::SaveFailure;
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(r.failedFolder));
    switch (r.failure) {
    case SaveFailure::DiskFull:
        return message(340).arg(folder);
    case SaveFailure::NotWritable:
        return message(281).arg(folder);
    case SaveFailure::NoArchiver:
        return message(282);
    case SaveFailure::Stalled:
        // arg() fills the lowest marker first, so message 345 has to number the seconds before the
        // folder.
        return message(345).arg(stallSeconds).arg(folder);
    case SaveFailure::NotWritten:
        // Without a folder there is nothing to tell; a system error text is added only for an
        // error number other than 0.
        if (r.failedFolder.isEmpty())
            return QString();
        return message(341).arg(folder) +
               (r.error != 0 ? QStringLiteral("\n(%1)").arg(QString::fromLocal8Bit(std::strerror(r.error)))
                             : QString());
    case SaveFailure::None:
        break;
    }
    return QString();
}

QString openFileFilter(const QString& windowTitle, const QString& projectFilter, const QString& contentsExt,
                       const QString& contentsFilter)
{
    // Takes what stands between the first "(" and the last ")". "Project (*.qdk)" with the title
    // "Board" and the extension ".abc" gives "Board (*.qdk *.abc)", so the extension must bring
    // its own dot.
    const int open = projectFilter.indexOf(QLatin1Char('('));
    const QString patterns = projectFilter.mid(open + 1, projectFilter.lastIndexOf(QLatin1Char(')')) - open - 1);
    const QString all = QStringLiteral("%1 (%2 *%3)").arg(windowTitle.trimmed(), patterns, contentsExt);
    return QStringList{all, projectFilter, contentsFilter}.join(QStringLiteral(";;"));
}

PageView savedView(const PageView& pageBox, int viewWidth, int viewHeight)
{
    PageView v = pageBox;
    v.viewWidth = viewWidth;
    v.viewHeight = viewHeight;
    // A page box without a size is dropped whole, its other fields too, and the view's size serves
    // as the page.
    if (v.RWidth <= 0 || v.RHeight <= 0) {
        v = PageView();
        v.viewWidth = v.RWidth = viewWidth;
        v.viewHeight = v.RHeight = viewHeight;
    }
    return v;
}

int autosaveNoticeKey(bool kept, bool lastFailureFull)
{
    return kept ? 344 : (lastFailureFull ? 343 : 347);
}

} // namespace projectroads
