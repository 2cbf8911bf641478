#pragma once

#include "core/language/LanguageTexts.h"

// Every group at full length, as the loader gives them, so the panels' lookups
// find their places.
inline LanguageTexts FullLengthTexts()
{
    LanguageTexts texts;
    for (int g = 0; g < kLangGroupCount; ++g)
        texts.list(LangGroup(g)).resize(LanguageTexts::groupKeys(LangGroup(g)).size());
    return texts;
}
