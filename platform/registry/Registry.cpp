#include "platform/registry/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace registry
{

namespace
{

// A value name may hold characters QSettings treats as separators.
QString valueKey(const QString& group, const QString& name)
{
    QString clean = name;
    clean.replace(QLatin1Char('/'), QLatin1Char('_'));
    clean.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return group + QLatin1Char('/') + clean;
}

} // namespace

QString filePath(const QString& settingsFolder)
{
    return QDir(settingsFolder).filePath(QStringLiteral("registry.ini"));
}

Key::Key(const QString& iniFile, const QString& keyPath) : m_file(iniFile)
{
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (QString& p : parts)
        p.replace(QLatin1Char('/'), QLatin1Char('_'));
    m_group = parts.join(QLatin1Char('/'));
}

bool Key::write(const QString& name, const QVariant& value)
{
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QSettings ini(m_file, QSettings::IniFormat);
    ini.setValue(valueKey(m_group, name), value);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool Key::setInt(const QString& name, int value)
{
    return write(name, value);
}

bool Key::setString(const QString& name, const QString& value)
{
    return write(name, value);
}

int Key::intValue(const QString& name, int fallback) const
{
    const QSettings ini(m_file, QSettings::IniFormat);
    bool ok = false;
    const int v = ini.value(valueKey(m_group, name)).toString().trimmed().toInt(&ok);
    return ok ? v : fallback;
}

QString Key::stringValue(const QString& name, const QString& fallback) const
{
    const QSettings ini(m_file, QSettings::IniFormat);
    return ini.value(valueKey(m_group, name), fallback).toString();
}

bool Key::contains(const QString& name) const
{
    const QSettings ini(m_file, QSettings::IniFormat);
    return ini.contains(valueKey(m_group, name));
}

bool Key::remove(const QString& name)
{
    QSettings ini(m_file, QSettings::IniFormat);
    ini.remove(valueKey(m_group, name));
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace registry
