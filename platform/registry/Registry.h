#pragma once

// Registry values as the program reads and writes them, kept in one INI file
// in the settings folder. A key path ("HKEY_CURRENT_USER\Software\x") is an
// INI group; value names stay as they are.

#include <QString>
#include <QVariant>

namespace registry
{

// "<settingsFolder>/registry.ini".
QString filePath(const QString& settingsFolder);

class Key
{
public:
    // `keyPath` with "\" between its parts, as the registry writes it.
    Key(const QString& iniFile, const QString& keyPath);

    // False when the file could not be written.
    bool setInt(const QString& name, int value);
    bool setString(const QString& name, const QString& value);
    // `fallback` when the value is missing or not a number.
    int intValue(const QString& name, int fallback = 0) const;
    QString stringValue(const QString& name, const QString& fallback = QString()) const;
    bool contains(const QString& name) const;
    bool remove(const QString& name);

private:
    bool write(const QString& name, const QVariant& value);
    QString m_file;
    QString m_group;
};

} // namespace registry
