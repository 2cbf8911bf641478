#pragma once

// One running instance per user and edition key: a 1-byte QSharedMemory
// segment under the key, arbitrated by a QLockFile beside it. The lock dies
// with its process, so a segment left behind by a killed run is recognised
// as stale and does not block the next start.

#include <QObject>
#include <QString>

#include <memory>

class QLockFile;
class QSharedMemory;

namespace instance
{

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Result { First, Running, Unavailable };

    // The key is the edition's single-instance key ("Vistrel").
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Claims the key. First: this process now holds it until it is destroyed.
    // Running: another live process of this user holds it. Unavailable:
    // neither the lock nor the segment could be made (their folders cannot
    // be written), so nothing can be told.
    Result claim();
    bool isFirst() const { return m_first; }

    // Process id of the holder when another instance runs (0 if unknown).
    qint64 holderPid() const;

    QString lockFilePath() const;
    // The folder the lock lives in (the runtime folder, else the temp folder).
    static QString lockFolderPath();
    QString nativeKey() const;

private:
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QSharedMemory> m_segment;
    bool m_first = false;
};

} // namespace instance
