#pragma once

// The configuration hub and the panels it opens beside itself (folders, use
// environment, languages) in the main window: each slides out beside the
// menu, hides again, and shows the stored settings.

#include "mainwindow/startup/LazyPanel.h"
#include "panels/config/ConfigLayout.h"

#include <QObject>
#include <QString>

#include <memory>

class LanguageTexts;
class Note_ConfigWidget;
class Note_FolderWidget;
class Note_LanguageWidget;
class Note_MenuWidget;
class Note_UseEnvWidget;
class QWidget;
class SettingsController;

class ConfigPanels : public QObject
{
    Q_OBJECT

public:
    // The panels and the settings they show, all owned by the window.
    struct Parts {
        QWidget* window = nullptr; // the questions' parent
        LanguageTexts* texts = nullptr;
        SettingsController* settings = nullptr;
        LazyPanel<Note_MenuWidget>* menu = nullptr;
        LazyPanel<Note_ConfigWidget>* hub = nullptr;
        LazyPanel<Note_FolderWidget>* folders = nullptr;
        LazyPanel<Note_UseEnvWidget>* useEnv = nullptr;
        LazyPanel<Note_LanguageWidget>* languages = nullptr;
        const double* dpiRatio = nullptr;
    };
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The menu's and the hub's widths before they are built.
        virtual int menuWidth() const = 0;
        virtual int hubWidth() const = 0;
    };

    ConfigPanels(Parts parts, std::unique_ptr<Reads> reads);

    void openHub();
    void hideHub();
    void closeMenu();
    void openFolders();
    void hideFolders();
    // The panel's own folders back at their defaults; every other setting keeps its value.
    void resetFolders();
    void openUseEnv();
    void hideUseEnv();
    void openLanguages();
    void hideLanguages();
    // The running program keeps its texts; the choice applies from the next start.
    void chooseLanguage(const QString& code);
    // The texts read once, right after the settings were read.
    void loadLanguage();
    // The stored settings shown on the panels built so far.
    void showStored();

signals:
    // The menu's slide of a panel (the window's side-menu animation).
    void menuSlideWanted(QWidget* panel, const QString& name, int width, int level, int besideMenu,
                         int besideHub, int besideThird);
    void popupsClearWanted(const QString& keep, int level, int instance);
    // The settings written to their file.
    void settingsStoreWanted();

private:
    void showFolders();
    void slideOut(QWidget* panel, ConfigLayout::Panel which, bool besideHub);

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
