#include "recording/control/SavedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace savedfiles
{

QString uniquePath(const QString& folder, const QString& name, const QString& ext)
{
    const QDir dir(folder);
    QString path = dir.filePath(name + ext);
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2%3").arg(name).arg(n).arg(ext));
    return path;
}

bool placeFile(const QString& source, const QString& target, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!QFileInfo(source).isFile())
        return fail(QStringLiteral("the recording %1 is missing").arg(source));
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return true;
    // The old file stays until the new one is complete beside it.
    const QString staged = target + QStringLiteral(".part");
    QFile::remove(staged);
    if (!QFile::copy(source, staged))
        return fail(QStringLiteral("cannot write %1").arg(staged));
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(staged);
        return fail(QStringLiteral("cannot replace %1").arg(target));
    }
    if (!QFile::rename(staged, target)) {
        QFile::remove(staged);
        return fail(QStringLiteral("cannot name %1").arg(target));
    }
    QFile::remove(source);
    return true;
}

QStringList pieceNames(const QString& base, int pauseCount, const QString& ext)
{
    QStringList names{QStringLiteral("%1.%2").arg(base, ext)};
    for (int i = 1; i <= pauseCount; ++i)
        names.append(QStringLiteral("%1_%2.%3").arg(base).arg(i).arg(ext));
    return names;
}

int cueEndLag(bool pcSound, qint64 a)
{
    if (!pcSound)
        return 350;
    // Above 8 294 400 pixels the largest lag holds.
    if (a > 2073600)
        return 1350;
    if (a > 1296000)
        return 1150;
    if (a >= 921600)
        return 950;
    return 850;
}

QString cueText(const QVector<QPair<double, QString>>& marks)
{
    QString out;
    for (const auto& m : marks)
        out += QStringLiteral("%1\t\t%2\n").arg(m.first / 1000.0, 10, 'f', 3).arg(m.second);
    return out;
}

} // namespace savedfiles
