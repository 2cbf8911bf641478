#pragma once
// A document's file read whole into memory when it is opened and served to the
// PDF engine block by block from there, so that a file changed, cut or removed
// afterwards changes nothing of the open document.

#include <QByteArray>
#include <QString>

class MemoryFile
{
public:
    // False when the file cannot be opened or read to its end.
    bool read(const QString& path);
    unsigned long size() const { return static_cast<unsigned long>(m_bytes.size()); }
    // Copies size bytes at position; false (and the buffer untouched) unless
    // the block lies wholly inside the file.
    bool block(unsigned long position, unsigned char* buffer, unsigned long size) const;

private:
    QByteArray m_bytes;
};

// The engine's block-reading callback; param is a MemoryFile. Returns 1 when
// the block lies wholly inside the file and was copied, else 0.
int ReadMemoryBlock(void* param, unsigned long position, unsigned char* buffer, unsigned long size);
