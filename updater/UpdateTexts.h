#pragma once

// Renewel's own texts, 38 per language, kept as INI files in the resources
// (":/Language/l_ENU" and so on). A language without a file falls back to
// English; Arabic and Persian lay the dialogs out right to left.

#include <QString>
#include <QStringList>

// Registers the updater's resources; the library is static, so whoever
// uses it calls this once before the first lookup.
void initUpdaterResources();

namespace renewel
{

class UpdateTexts
{
public:
    static constexpr int kTextCount = 39;
    static constexpr int kFirstKey = 2100;

    UpdateTexts();

    void loadLanguage(const QString& code);
    QString text(unsigned index) const;
    QString languageCode() const { return m_code; }

    bool isRightToLeft = false;

private:
    QStringList m_table;
    QString m_code;
};

} // namespace renewel
