/*
 * Finds run-time folders by trying candidates relative to the program's folder. An empty
 * programDir means the running program's own folder, which needs an existing QCoreApplication. The
 * returned folder may not exist, since firstFolder falls back to its first candidate.
 */
#include "core/install/InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace installlayout
{

namespace
{

QString programFolder(const QString& programDir)
{
    return programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir;
}

QString firstFolder(const QStringList& candidates)
{
    for (const QString& folder : candidates) {
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder);
    }
    // The list must not be empty. cleanPath also resolves "..", so "/usr/bin/../lib" becomes
    // "/usr/lib", and drops a trailing '/', which is why dataFolder adds its own.
    return QDir::cleanPath(candidates.first());
}

} // namespace

QString dataFolder(const QString& group, const QString& programDir)
{
    const QString bin = programFolder(programDir);
    return firstFolder({bin + QLatin1Char('/') + group, bin + QStringLiteral("/../share/vistrel/") + group}) +
           QLatin1Char('/');
}

QString libraryFolder(const QString& programDir)
{
    const QString bin = programFolder(programDir);
    // The installed folder first: a prefix's lib/ may hold other programs' files.
    return firstFolder({bin + QStringLiteral("/../lib/vistrel"), bin + QStringLiteral("/../lib")});
}

} // namespace installlayout
