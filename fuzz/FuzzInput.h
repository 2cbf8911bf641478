#pragma once
// What every parser target shares: a quiet process, a scratch folder per
// input, and inputs that stand for a whole folder of files.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzzing
{

// Once per process (later calls do nothing): a core application, Qt's
// messages silenced, a private scratch folder.
void init();

// An empty folder for one input; the folder of the previous input is removed.
// Each input gets a new path, so no cache keyed by path sees an older file.
QString freshFolder();

bool writeFile(const QString& path, const QByteArray& bytes);

// An input standing for several files: each one starts with a line
// "==> name <==". Bytes before the first such line, or the whole input when
// there is none, go to `firstName`. Names that are not plain file names are
// skipped together with their bytes.
void unpackFolder(const QByteArray& input, const QString& folder, const QString& firstName);

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

} // namespace fuzzing
