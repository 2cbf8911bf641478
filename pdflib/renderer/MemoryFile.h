#pragma once
// A document's bytes held in memory, served to the PDF engine block by block.

struct MemoryFileData {
    const unsigned char* data = nullptr;
    unsigned long size = 0;
};

// The engine's block-reading callback; param is a MemoryFileData. Returns 1
// and copies the block when it lies wholly inside the file, else 0 and copies
// nothing.
int ReadMemoryBlock(void* param, unsigned long position, unsigned char* buffer, unsigned long size);
