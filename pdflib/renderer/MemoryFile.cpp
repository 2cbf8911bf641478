#include "pdflib/renderer/MemoryFile.h"

#include <QFile>

#include <cstring>

bool MemoryFile::read(const QString& path)
{
    QFile file(path);
    // A file that is not a regular one (a folder, a pipe) has no size to read to.
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size())
        return false;
    m_bytes = std::move(bytes);
    return true;
}

bool MemoryFile::block(unsigned long position, unsigned char* buffer, unsigned long size) const
{
    const unsigned long end = position + size;
    if (!buffer || end < position || end > this->size())
        return false;
    if (size)
        std::memcpy(buffer, m_bytes.constData() + position, size);
    return true;
}

int ReadMemoryBlock(void* param, unsigned long position, unsigned char* buffer, unsigned long size)
{
    const auto* file = static_cast<const MemoryFile*>(param);
    return file && file->block(position, buffer, size) ? 1 : 0;
}
