#pragma once

// The main window's backdrops and loading animation: the menu and popup
// backdrops, the rotation cover, the pause cover and the spotlight while it
// is shown follow the window's size.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>

class Note_BgWidget;
class Note_BgWidget2;
class Note_BgWidget3;
class Note_BgWidget_Disp_Rotate;
class Note_LoadingWidget;
class Note_PauseWidget;
class Note_SpotWidget;
class QWidget;

class CoverPlacement : public QObject
{
public:
    // The covers, all owned by the window.
    struct Parts {
        QWidget* window = nullptr;
        LazyPanel<Note_BgWidget>* menuBackdrop = nullptr;
        LazyPanel<Note_BgWidget2>* popupBackdrop = nullptr;
        LazyPanel<Note_BgWidget3>* dialogBackdrop = nullptr;
        Note_BgWidget_Disp_Rotate* const* rotation = nullptr;
        LazyPanel<Note_PauseWidget>* pause = nullptr;
        LazyPanel<Note_SpotWidget>* spot = nullptr;
        LazyPanel<Note_LoadingWidget>* loading = nullptr;
    };

    explicit CoverPlacement(const Parts& parts);

    // Follows the window's resizes from now on.
    void follow();

    // Each cover as large as the window.
    void place();
    void showLoading();
    void hideLoading();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Parts m_parts;
};
