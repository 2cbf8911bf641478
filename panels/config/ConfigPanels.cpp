/*
 * Opens, hides and fills the configuration hub and the folder, use-environment and language
 * panels. The open methods go through slideOut, which turns a panel into slide values and leaves
 * the movement to the receiver of menuSlideWanted. Settings live in the SettingsController:
 * changes are made there first and the panels are then filled from it, while writing them to file
 * is requested by signal. loadLanguage is the step that loads the texts and stores the language
 * number it ends with.
 */
#include "panels/config/ConfigPanels.h"

#include "core/language/LanguageTexts.h"
#include "core/settings/ConfigDefaults.h"
#include "panels/config/ConfigLayout.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/folder/Note_FolderWidget.h"
#include "panels/language/Note_LanguageWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/useenv/Note_UseEnvWidget.h"
#include "settings/SettingsController.h"

#include <QDebug>
#include <QMessageBox>

#include <utility>

ConfigPanels::ConfigPanels(Parts parts, std::unique_ptr<Reads> reads)
    : m_parts(std::move(parts)), m_reads(std::move(reads))
{
}

void ConfigPanels::slideOut(QWidget* panel, ConfigLayout::Panel which, bool besideHub)
{
    LazyPanel<Note_MenuWidget>& menu = *m_parts.menu;
    LazyPanel<Note_ConfigWidget>* hub = besideHub ? m_parts.hub : nullptr;
    // When the menu or the hub is not there to be measured, its width comes from m_reads, so the
    // panel still gets a proper place. For the hub itself the hub width is 0 and ConfigLayout does
    // not use it.
    const int menuWidth = menu ? menu->width() : m_reads->menuWidth();
    const int hubWidth = hub ? (*hub ? (*hub)->width() : m_reads->hubWidth()) : 0;
    const ConfigLayout::Slide s = ConfigLayout::slide(which, *m_parts.dpiRatio, menuWidth, hubWidth);
    emit menuSlideWanted(panel, s.name, s.width, s.level, s.besideMenu, s.besideHub, 0);
}

void ConfigPanels::openHub()
{
    qDebug() << "call Note_MainDialog::OptConfigWidget()";
    if (!*m_parts.hub)
        return;
    slideOut(*m_parts.hub, ConfigLayout::Panel::Hub, false);
}

void ConfigPanels::hideHub()
{
    if (*m_parts.hub)
        (*m_parts.hub)->hide();
    // The store is requested even when there is no hub to hide, so closing the hub is also the
    // moment at which settings are saved.
    emit settingsStoreWanted();
}

void ConfigPanels::closeMenu()
{
    qDebug() << "call OptConfigWidgetMenuWidgetHide()";
    // The empty name keeps no popup by name, unlike a call that passes a panel's own name.
    emit popupsClearWanted(QString(), 0, 0);
}

void ConfigPanels::openFolders()
{
    qDebug() << "call Note_MainDialog::OptFolderWidget()";
    if (!*m_parts.folders)
        return;
    slideOut(*m_parts.folders, ConfigLayout::Panel::Folders, true);
}

void ConfigPanels::hideFolders()
{
    if (*m_parts.folders)
        (*m_parts.folders)->hide();
}

// Uses the panel without testing it, so callers make sure that it exists: resetFolders through
// isShown, showStored through made.
void ConfigPanels::showFolders()
{
    const ConfigInfo& config = m_parts.settings->config();
    Note_FolderWidget* folders = *m_parts.folders;
    folders->SetProjectPath(config.proj);
    folders->SetContentsPath(config.Path);
    folders->SetNotePath(config.savenote);
}

void ConfigPanels::resetFolders()
{
    qDebug() << "call Note_MainDialog::OptFolder_Init()";
    // A reset works only while the folder panel shows; otherwise the settings stay untouched too.
    if (!m_parts.folders->isShown())
        return;
    // The settings change first, because showFolders reads the paths back from them.
    m_parts.settings->resetFolders(ConfigEnvironment::current());
    showFolders();
    qDebug() << "call Note_MainDialog::OptFolder_Init() | Success";
}

void ConfigPanels::openUseEnv()
{
    qDebug() << "call Note_MainDialog::OptConfig_UseEnvWidget()";
    if (!*m_parts.useEnv)
        return;
    slideOut(*m_parts.useEnv, ConfigLayout::Panel::UseEnv, true);
}

void ConfigPanels::hideUseEnv()
{
    if (*m_parts.useEnv)
        (*m_parts.useEnv)->hide();
}

void ConfigPanels::openLanguages()
{
    qDebug() << "==> call Note_MainDialog::OptLanguageWidget()";
    if (!*m_parts.languages) {
        qWarning() << "OptLanguageWidget | language panel not available";
        return;
    }
    slideOut(*m_parts.languages, ConfigLayout::Panel::Languages, true);
}

void ConfigPanels::hideLanguages()
{
    if (*m_parts.languages)
        (*m_parts.languages)->hide();
}

void ConfigPanels::chooseLanguage(const QString& code)
{
    qDebug() << "==> call Note_MainDialog::OptSetLanguage() | code :" << code;
    SettingsController& settings = *m_parts.settings;
    settings.setLanguage(LanguageTexts::languageNumberForPanelCode(code, settings.config().language));
    // The texts loaded at start are still in use, so this message appears in the old language. The
    // box has one button, so its answer is not read, and the store request waits until it is
    // closed.
    QMessageBox::question(m_parts.window, QStringLiteral("Confirm"),
                          m_parts.texts->text(LangGroup::Config, 318), QMessageBox::Ok);
    emit settingsStoreWanted();
}

// A negative language number follows the system locale and is replaced by
// the number found, so the settings written at exit keep that choice.
void ConfigPanels::loadLanguage()
{
    SettingsController& settings = *m_parts.settings;
    // A folder set in the paths goes before the default language folder.
    const QString folder = settings.paths().m_language_folder.isEmpty() ? LanguageTexts::languageFolder()
                                                                        : settings.paths().m_language_folder;
    // A local copy is passed because loadLanguage may change the number; setLanguage then puts the
    // result back into the settings.
    int language = settings.config().language;
    const QString path = m_parts.texts->loadLanguage(language, folder);
    settings.setLanguage(language);
    qDebug() << "LoadLanguageFile | language :" << m_parts.texts->m_strLoadLanguage << "| path :" << path;
}

void ConfigPanels::showStored()
{
    // Panels not built yet show the record when they are built.
    const ConfigInfo& config = m_parts.settings->config();
    // Asks made() and not whether the panel shows, so a hidden panel is brought up to date as
    // well.
    if (m_parts.folders->made())
        showFolders();
    if (m_parts.useEnv->made())
        (*m_parts.useEnv)->SetUseEnv(config.useenv);
    if (m_parts.languages->made())
        (*m_parts.languages)->BtnLangCheck(config.language);
}
