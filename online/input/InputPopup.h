#pragma once

// The input popup over the popup backdrop: opened for a panel's field,
// closed with or without the export-format answer, and the popups behind
// that backdrop closed together.

#include "mainwindow/startup/LazyPanel.h"

#include <QRect>
#include <QString>

class InputController;
class Note_BgWidget2;
class Note_InputWidget;
class Note_LoginWidget;
class Note_MailInputWidget;
class Note_NotifyWidget;
class Note_PageExportWidget;
class Note_PageSelectWidget;
class QLabel;

class InputPopup
{
public:
    // All owned by the main window.
    struct Parts {
        const InputController* pointer = nullptr; // whether a pen is near
        LazyPanel<Note_InputWidget>* input = nullptr;
        LazyPanel<Note_BgWidget2>* cover = nullptr;
        LazyPanel<Note_PageExportWidget>* pageExport = nullptr;
        LazyPanel<Note_PageSelectWidget>* pageSelect = nullptr;
        LazyPanel<Note_LoginWidget>* login = nullptr;
        LazyPanel<Note_NotifyWidget>* notify = nullptr;
        LazyPanel<Note_MailInputWidget>* mail = nullptr;
    };

    explicit InputPopup(const Parts& parts) : m_parts(parts) {}

    void open(const QString& text, QLabel* label, const QRect& rect, int type);
    void close();
    // Closed with the export format chosen in it.
    void closeWithFormat(const QString& type, const QString& pdfFileName);
    // The page chooser, the input popup and the account forms close.
    void closePopups();

private:
    void hideInput();
    bool tablet() const;

    Parts m_parts;
};
