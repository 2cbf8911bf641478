/*
 * Loads one language's texts from an INI resource into a table of fixed size and serves them by
 * index. The constructor fills the table with empty strings, so text() can be called before
 * loadLanguage.
 */
#include "updater/UpdateTexts.h"

#include <QLocale>
#include <QResource>
#include <QSettings>

// Stays outside the namespace because Q_INIT_RESOURCE does not work inside one.
void initUpdaterResources()
{
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(updater);
        done = true;
    }
}

namespace renewel
{

UpdateTexts::UpdateTexts()
{
    for (int i = 0; i < kTextCount; ++i)
        m_table.append(QString());
}

void UpdateTexts::loadLanguage(const QString& code)
{
    initUpdaterResources();
    m_code = code;
    QString path = QStringLiteral(":/Language/l_") + code;
    if (code.isEmpty() || !QResource(path, QLocale()).isValid()) {
        m_code = QStringLiteral("ENU");
        path = QStringLiteral(":/Language/l_ENU");
    }
    isRightToLeft = m_code == QLatin1String("ARA") || m_code == QLatin1String("FAR");

    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("AutoUpdate"));
    for (int i = 0; i < kTextCount; ++i) {
        const QVariant v = ini.value(QString::asprintf("%d", kFirstKey + i));
        // QSettings splits an unquoted value at its commas, so the pieces are joined again. Slot i
        // holds key 2100 + i; text(13) is key 2113.
        m_table[i] =
            v.type() == QVariant::StringList ? v.toStringList().join(QStringLiteral(", ")) : v.toString();
    }
}

QString UpdateTexts::text(unsigned index) const
{
    // A negative index wraps to a large unsigned value and also yields an empty string.
    return index < unsigned(kTextCount) ? m_table.at(int(index)) : QString();
}

} // namespace renewel
