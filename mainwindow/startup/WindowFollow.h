#pragma once

class QWidget;

// Makes the window's panels and covers follow its size: at every resize, each
// child that spanned the window's full height or width spans the new one.
// Panels are sized once when they are made, long before a window manager has
// maximised the window, so without this they keep the size of a window that
// was never shown.
void InstallWindowFollow(QWidget* window);
