#pragma once

// The hand-shake with the pen driver: its window is looked up by the
// edition's names at start-up, or named by a driver's own message 2024, and
// told this window (message 2024 with the window and 1).

#include <QtGlobal>

class FormController;
class QWidget;

class PenDriverLink
{
public:
    PenDriverLink(FormController& form, QWidget& window) : m_form(form), m_window(window) {}

    // At start-up: the first of the edition's driver windows that exists.
    void lookUp();
    // A driver's message 2024 from the process senderPid.
    void announced(qint64 senderPid);

private:
    void announce(int timeoutMs);

    FormController& m_form;
    QWidget& m_window;
};
