#pragma once

#include "tests/common/Files.h"
#include <QDir>
#include <QFile>
#include <QString>

// Copies a fixture note folder, without its expected "New_Event.xml", into
// `target`, so the run writes into a scratch copy.
inline bool copyFixture(const QString& name, const QString& target)
{
    const QDir source(QStringLiteral(VISTREL_TEST_DATA "/") + name);
    if (!source.exists() || !QDir().mkpath(target))
        return false;
    for (const QString& file : source.entryList(QDir::Files | QDir::Hidden)) {
        if (file == QLatin1String("New_Event.xml"))
            continue;
        if (!QFile::copy(source.filePath(file), target + QLatin1Char('/') + file))
            return false;
    }
    return true;
}

inline QByteArray expectedOutput(const QString& fixture)
{
    return readAll(QStringLiteral(VISTREL_TEST_DATA "/") + fixture + QLatin1String("/New_Event.xml"));
}
