// A language file ("ENU.lng").
#include "core/language/LanguageTexts.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::init();
    const QString path = fuzzing::freshFolder() + QStringLiteral("/ENU.lng");
    fuzzing::writeFile(path, fuzzing::bytes(data, size));
    LanguageTexts texts;
    texts.readFile(path);
    return 0;
}
