#pragma once

// A module built beside the program hands out a table of its functions from
// one entry point. The first call loads it; later calls, from any thread, get
// the same table, or the same failure (kept in `why`).

#include <QDebug>
#include <QLibrary>
#include <QString>

#include <mutex>

namespace installlayout
{

template <class Api>
const Api* moduleApi(const QString& path, const char* entry, const char* what, QString* why = nullptr)
{
    static std::once_flag once;
    static const Api* table = nullptr;
    static QString failure;
    std::call_once(once, [&] {
        QLibrary library(path);
        using Entry = const Api* (*)();
        if (!library.load())
            failure = library.errorString();
        else if (const auto resolved = reinterpret_cast<Entry>(library.resolve(entry)))
            table = resolved();
        else
            failure = QStringLiteral("no %1 in %2").arg(QLatin1String(entry), library.fileName());
        if (!table)
            qWarning().noquote() << what << "unavailable:" << failure;
    });
    if (!table && why)
        *why = failure;
    return table;
}

} // namespace installlayout
