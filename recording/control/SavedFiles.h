#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// Where a finished recording's files go, and the cue file beside a screen
// recording.
namespace savedfiles
{

// "<folder>/<name><ext>", or with "_1", "_2", ... before the extension when a
// file of that name is already there.
QString uniquePath(const QString& folder, const QString& name, const QString& ext);

// Moves `source` to `target`. An existing target is replaced only once the
// source is there to take its place. False, with the reason, when it failed;
// the source then stays where it was.
bool placeFile(const QString& source, const QString& target, QString* why);

// The pieces of a recording: the first is base.ext, the one after pause n is
// base_n.ext.
QStringList pieceNames(const QString& base, int pauseCount, const QString& ext);

// The lag of the closing cue mark of a recording with PC sound, by the
// recorded area in pixels.
int cueEndLag(bool pcSound, qint64 areaPixels);

// One line per mark: seconds with three decimals right-aligned in 10
// characters, two tabs, the mark text.
QString cueText(const QVector<QPair<double, QString>>& marks);

} // namespace savedfiles
