// "StrData.dat": the file names of image objects, one per line.
#include "fuzz/FuzzInput.h"
#include "storage/StrDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::init();
    const QString dir = fuzzing::freshFolder();
    fuzzing::writeFile(dir + QStringLiteral("/StrData.dat"), fuzzing::bytes(data, size));
    for (const QString& entry : strdata::load(dir))
        strdata::entryFileName(entry);
    return 0;
}
