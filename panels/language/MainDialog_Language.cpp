#include "mainwindow/Note_MainDialog.h"

#include <QDebug>
#include <QMessageBox>

namespace
{

// The menu panels join the program one by one; until a panel's class exists
// its member stays null. A built panel is a child of the window, so it is
// reached here as a plain widget by its class name, without its header.
QWidget* menuPanel(const QObject* window, const void* member, const char* className)
{
    if (!member)
        return nullptr;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qstrcmp(w->metaObject()->className(), className) == 0)
            return w;
    }
    return nullptr;
}

} // namespace

// Fills the language lists once, right after the settings were read. A
// negative language number follows the system locale and is replaced by the
// number found, so the settings written at exit keep that choice.
void Note_MainDialog::LoadLanguageFile()
{
    const QString folder = m_settings.paths().m_language_folder.isEmpty()
                               ? languageFolder()
                               : m_settings.paths().m_language_folder;
    int language = Config().language;
    const QString path = loadLanguage(language, folder);
    m_settings.setLanguage(language);
    qDebug() << "LoadLanguageFile | language :" << m_strLoadLanguage << "| path :" << path;
}

// The running program keeps its texts; the choice applies from the next start.
void Note_MainDialog::OptSetLanguage(QString code)
{
    qDebug() << "==> call Note_MainDialog::OptSetLanguage() | code :" << code;
    m_settings.setLanguage(LanguageTexts::languageNumberForPanelCode(code, Config().language));
    QMessageBox::question(this, QStringLiteral("Confirm"), text(LangGroup::Config, 318), QMessageBox::Ok);
    SaveConfigData();
}

void Note_MainDialog::OptLanguageWidget()
{
    qDebug() << "==> call Note_MainDialog::OptLanguageWidget()";
    QWidget* panel = menuPanel(this, LanguageWidget, "Note_LanguageWidget");
    if (!panel) {
        qWarning() << "OptLanguageWidget | language panel not available";
        return;
    }
    const QWidget* menu = menuPanel(this, MenuWidget, "Note_MenuWidget");
    const QWidget* config = menuPanel(this, ConfigWidget, "Note_ConfigWidget");
    const int menuWidth = menu ? menu->width() : m_metrics.menuWidth;
    const int configWidth = config ? config->width() : m_metrics.sidePanelWidth;
    OptMenuAniWidget(panel, QStringLiteral("LanguageWidget"), int(335 * dpiRatio), 3, menuWidth - 1,
                     configWidth - 1, 0);
}

void Note_MainDialog::OptLanguageWidget_Hide()
{
    if (QWidget* panel = menuPanel(this, LanguageWidget, "Note_LanguageWidget"))
        panel->hide();
}
