#pragma once

#include <QString>

// Names read from a project file or an archive become file names inside a
// folder of ours. Only plain names in that folder are accepted: nothing
// absolute, no folder part, no "." or "..".
namespace safenames
{

// A bare file name that names an entry of the folder itself.
bool isPlainFileName(const QString& name);

// A relative path below a folder: no absolute path, no ".." or "." parts,
// no empty parts. Both separators count.
bool isRelativeInside(const QString& path);

// The name itself when it is plain; otherwise a plain name made of it
// (separators become '_'), or `fallback` when nothing usable is left.
QString toPlainFileName(const QString& name, const QString& fallback);

// True when `path` lies inside `folder` once both are resolved, symbolic
// links included. A path that does not exist is judged by its parent.
bool liesInside(const QString& folder, const QString& path);

} // namespace safenames
