#pragma once

// The clip-art browser in the main window: opened from the form's button, its
// chosen picture goes onto the page as an object or behind it as the page.

#include "mainwindow/startup/LazyPanel.h"

#include <QString>

#include <functional>

class BoardController;
class ViewController;
class clipart;
struct NoteInfo;

class ClipartPlacement
{
public:
    struct Parts {
        LazyPanel<clipart>* browser = nullptr;
        BoardController* board = nullptr;
        const ViewController* view = nullptr;
        std::function<QString()> workFolder;
    };
    // What the placement asks of the window that shows the page.
    struct WindowHooks {
        std::function<void(const QString& keep)> clearPopups;
        std::function<void()> zoomFit;
        std::function<QString()> stamp;
        // The picture as an object of every pen, selected; false when none was added.
        std::function<bool(const QString& path)> addPicture;
        std::function<void()> selectAdded;
        // The current note's page built again and drawn over.
        std::function<void(const NoteInfo& note)> showPage;
    };

    ClipartPlacement(Parts parts, WindowHooks hooks);

    // Opens the browser, or closes it when it shows.
    void toggle();
    void insert(const QString& path);
    void putBehind(const QString& path);

private:
    void hideBrowser();

    Parts m_parts;
    WindowHooks m_hooks;
};
