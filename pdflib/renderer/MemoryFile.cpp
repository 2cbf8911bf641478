#include "pdflib/renderer/MemoryFile.h"

#include <cstring>

int ReadMemoryBlock(void* param, unsigned long position, unsigned char* buffer, unsigned long size)
{
    const auto* file = static_cast<const MemoryFileData*>(param);
    if (!file || !buffer)
        return 0;
    const unsigned long end = position + size;
    if (end < position || end > file->size)
        return 0;
    if (size)
        std::memcpy(buffer, file->data + position, size);
    return 1;
}
