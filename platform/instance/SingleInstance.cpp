#include "platform/instance/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSharedMemory>
#include <QStandardPaths>

#include <unistd.h>

namespace instance
{

namespace
{

// The lock lives in the user's runtime folder; the temp folder serves when
// there is none (the name then carries the user id).
QString lockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString safeName(const QString& key)
{
    QString out;
    for (const QChar c : key)
        out.append(c.isLetterOrNumber() ? c : QChar('_'));
    return out;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), m_key(key) {}

SingleInstance::~SingleInstance()
{
    // Segment first, lock last: the key is free only when both are gone.
    m_segment.reset();
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstance::nativeKey() const
{
    // Shared memory is seen machine-wide; the user id and the runtime folder
    // the lock lives in keep users (and their sessions) apart, as the lock is.
    const QByteArray where =
        QCryptographicHash::hash(QFile::encodeName(lockFolder()), QCryptographicHash::Sha1);
    return m_key + QStringLiteral(".uid") + QString::number(::geteuid()) + QLatin1Char('.') +
           QString::fromLatin1(where.toHex().left(12));
}

QString SingleInstance::lockFolderPath()
{
    return lockFolder();
}

QString SingleInstance::lockFilePath() const
{
    return lockFolder() + QStringLiteral("/vistrel-instance-") + safeName(m_key) + QStringLiteral("-") +
           QString::number(::geteuid()) + QStringLiteral(".lock");
}

SingleInstance::Result SingleInstance::claim()
{
    if (m_first)
        return Result::First;

    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // A live holder is never stale, however long it runs; a dead one is
    // recognised by its process id.
    m_lock->setStaleLockTime(0);
    bool locked = m_lock->tryLock(0);
    if (!locked && m_lock->error() == QLockFile::LockFailedError)
        return Result::Running;
    if (!locked)
        qWarning("instance: lock file %s unusable; shared memory alone decides",
                 qUtf8Printable(lockFilePath()));

    m_segment = std::make_unique<QSharedMemory>();
    m_segment->setKey(nativeKey());
    if (m_segment->attach(QSharedMemory::ReadOnly)) {
        m_segment->detach();
        if (!locked)
            return Result::Running;
        // We hold the lock, so whoever made this segment is gone. The detach
        // above dropped the last attachment and with it the stale segment.
    }
    if (!m_segment->create(1, QSharedMemory::ReadWrite)) {
        // Holding the lock decides: no live instance shares this runtime
        // folder. System V keys are derived from file inodes (ftok) and can
        // collide with an unrelated segment, which must not block the start.
        if (!locked) {
            // Neither could be made: the folders they need cannot be written,
            // which says nothing about another instance.
            return m_segment->error() == QSharedMemory::AlreadyExists ? Result::Running : Result::Unavailable;
        }
        qWarning("instance: segment %s unavailable (%s); the lock alone holds the key",
                 qUtf8Printable(nativeKey()), qUtf8Printable(m_segment->errorString()));
        m_segment.reset();
    }
    m_first = true;
    return Result::First;
}

qint64 SingleInstance::holderPid() const
{
    QLockFile probe(lockFilePath());
    qint64 pid = 0;
    QString host, app;
    if (probe.getLockInfo(&pid, &host, &app) && pid != ::getpid())
        return pid;
    return 0;
}

} // namespace instance
