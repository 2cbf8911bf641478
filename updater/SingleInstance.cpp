#include "updater/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace renewel
{

constexpr char SingleInstance::kKey[];

namespace
{

// The user's own runtime folder, so that nobody else's lock can stand in
// the way; the temporary folder only where there is none.
QString lockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

SingleInstance::SingleInstance()
    : m_lock(std::make_unique<QLockFile>(lockFolder() + QLatin1Char('/') + QLatin1String(kKey) +
                                         QStringLiteral(".lock")))
{
    // Only a dead owner makes a lock stale, never its age: an update may run long.
    m_lock->setStaleLockTime(0);
}

bool SingleInstance::lock()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

bool SingleInstance::isLocked() const
{
    return m_lock->isLocked();
}

} // namespace renewel
