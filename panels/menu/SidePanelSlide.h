#pragma once

// The side menu in the window: its toggle, the slide every side panel opens
// and closes with, and the closing of side panels by nesting level.

#include "mainwindow/startup/LazyPanel.h"

#include <QString>

#include <functional>

class BoardController;
class InputController;
class Note_BgWidget;
class Note_MenuWidget;
class Note_PageExportWidget;
class QWidget;
class SettingsController;

class SidePanelSlide
{
public:
    // All owned by the window.
    struct Parts {
        // The panels' parent; a panel's hide slot after its closing slide is
        // the window's.
        QWidget* window = nullptr;
        const BoardController* board = nullptr;
        const SettingsController* settings = nullptr;
        InputController* pointer = nullptr;
        const double* dpiRatio = nullptr;
        LazyPanel<Note_MenuWidget>* menu = nullptr;
        LazyPanel<Note_BgWidget>* backdrop = nullptr;
        LazyPanel<Note_PageExportWidget>* pageExport = nullptr;
    };
    struct Hooks {
        std::function<void(const QString& open, int level)> clearPopups;
        std::function<void(int function)> countUse;
        std::function<QWidget*(const QString& member)> builtPanel;
        std::function<bool(const QString& name)> panelVisible;
        std::function<void(const QString& name)> hidePanel;
        std::function<void()> storeConfig;
    };

    SidePanelSlide(const Parts& parts, Hooks hooks) : m_parts(parts), m_hooks(std::move(hooks)) {}

    void toggleMenu();
    // The menu opened on its PDF entry.
    void openPdfEntry();
    void hideMenu();
    // Opens a closed panel or closes an open one with its slide; `offset`s
    // are the widths of the panels to its left.
    void slide(QWidget* panel, const QString& name, int width, int level, int offset1, int offset2,
               int offset3);
    // Closes the side panels of `level` and deeper but the one named.
    void closeFrom(const QString& name, int level);

private:
    Parts m_parts;
    Hooks m_hooks;
};
