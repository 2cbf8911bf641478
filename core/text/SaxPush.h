#pragma once

// libxml2's push parser over a whole file in memory, for the readers that
// take the program's own files the fast way: the element starts go to the
// caller, and a document type or an error leaves the file to Qt's reader.
// Header-only: the readers that use it link libxml2 themselves.

#include <QByteArray>
#include <QtGlobal>

#include <libxml/parser.h>

#include <cstring>
#include <mutex>

namespace saxpush
{

// What a parse's callbacks share; a reader's own state derives from it.
struct Run {
    xmlParserCtxtPtr context = nullptr;
    bool leftOff = false; // an error, or what only Qt's reader reads alike
};

inline void stop(Run* run)
{
    run->leftOff = true;
    xmlStopParser(run->context);
}

// A document type may declare entities and attribute defaults, which the
// two readers need not read alike.
inline void documentType(void* user, const xmlChar*, const xmlChar*, const xmlChar*)
{
    stop(static_cast<Run*>(user));
}

inline void error(void* user, xmlErrorPtr e)
{
    if (e && e->level >= XML_ERR_ERROR)
        stop(static_cast<Run*>(user));
}

inline void quiet(void*, const char*, ...) {}

// True when the whole text was read, well formed, and nothing left it off.
// The callbacks get `run` as their user data.
inline bool parse(const QByteArray& data, Run* run, startElementNsSAX2Func start)
{
    static std::once_flag initialized;
    std::call_once(initialized, [] { xmlInitParser(); });
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = start;
    sax.internalSubset = documentType;
    sax.serror = error;
    sax.warning = quiet;
    sax.error = quiet;
    sax.fatalError = quiet;
    const xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&sax, run, nullptr, 0, nullptr);
    if (!context)
        return false;
    run->context = context;
    xmlCtxtUseOptions(context, XML_PARSE_NONET);
    // In pieces, so that the parser's copy of the text stays small.
    constexpr int kPiece = 64 * 1024;
    for (int fed = 0; fed < data.size() && !run->leftOff;) {
        const int n = qMin(kPiece, data.size() - fed);
        fed += n;
        if (xmlParseChunk(context, data.constData() + fed - n, n, fed == data.size()) != 0)
            run->leftOff = true;
    }
    const bool whole = !run->leftOff && context->wellFormed && context->nsWellFormed;
    if (context->myDoc)
        xmlFreeDoc(context->myDoc);
    xmlFreeParserCtxt(context);
    run->context = nullptr;
    return whole;
}

} // namespace saxpush
