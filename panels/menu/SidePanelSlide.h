#pragma once

// The side menu in the window: its toggle, the slide every side panel opens
// and closes with, and the closing of side panels by nesting level.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class BoardController;
class InputController;
class Note_BgWidget;
class Note_MenuWidget;
class Note_PageExportWidget;
class QWidget;
class SettingsController;

class SidePanelSlide : public QObject
{
    Q_OBJECT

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
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The window's panel of that member name; none when not built yet.
        virtual QWidget* builtPanel(const QString& member) const = 0;
        virtual bool panelVisible(const QString& name) const = 0;
    };

    SidePanelSlide(const Parts& parts, std::unique_ptr<Reads> reads)
        : m_parts(parts), m_reads(std::move(reads))
    {
    }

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

signals:
    // The popups closed but the one opening, at its level.
    void popupsClearWanted(const QString& open, int level, int instance);
    void useCounted(int function);
    void panelHideWanted(const QString& name);
    // The settings written to their file, as the hub closes.
    void settingsStoreWanted();

private:
    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
