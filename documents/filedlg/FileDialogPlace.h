#pragma once

// The file dialog over its backdrop: opened over the window, and closed with
// the focus given back to the window.

#include "mainwindow/startup/LazyPanel.h"

#include <functional>

class FileEnvSetDlg;
class Note_BgWidget3;
class QWidget;

class FileDialogPlace
{
public:
    struct Parts {
        QWidget* window = nullptr;
        LazyPanel<FileEnvSetDlg>* dialog = nullptr;
        LazyPanel<Note_BgWidget3>* backdrop = nullptr;
    };
    explicit FileDialogPlace(const Parts& parts) : m_parts(parts) {}

    bool shown() const;
    // Over the window, its open tab busy while a recording runs; `opening`
    // runs first when there is a dialog to open.
    void open(bool busy, int noteCount, const std::function<void()>& opening);
    void close();

private:
    Parts m_parts;
};
