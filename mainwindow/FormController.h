#pragma once

#include "core/brand/Brand.h"

#include <QObject>
#include <QString>

#include <atomic>

// The main window's own flags as its parts share them.
struct FormState {
    bool m_bUpdate = false;    // the start was asked to offer the update
    bool m_isdualmode = false; // the setting asks for both monitors
    bool m_bFlag_dual = false; // the window spans both monitors
    bool m_bPortrait = false;  // the screen stood upright at the start
    bool m_bInitDone = false;  // the construction has laid out the window it shows
    // A PDF handed over on the command line, opened once the window is up.
    bool m_bDropPdf = false;
    QString m_strDropPdfPath;
    // The pen driver's window, by the class and title it is reached under:
    // the one found at start, or the one that announced itself since. Null
    // while no driver is known.
    brand::WindowName m_hDriverWnd;
    int m_nModeType = -1;
    int m_nClientLevel = 0;
    bool m_bHiddenBtnsOpen = false; // the top bar's hidden buttons are out
    bool m_is_PLW_show = false;     // the animated page list is out
    // closing
    bool m_bCrashed = false;
    bool m_bConfigSaved = false;
    bool m_bCloseFromOutside = false;
    bool m_bUserLogSaveDone = false;
    bool m_bUserLogPosting = false;      // the usage record is on its way
    bool m_bAutoExit = false;            // an automatic stop ends the program
    bool m_bKeepWorkForRecovery = false; // an outside close left unsaved work
    int m_nAfterSaveAction = 0;
    // A close waits for the window's tasks, and whether one of the closes
    // that asked came from outside.
    bool m_bCloseWaitsForTasks = false;
    bool m_bCloseWaitFromOutside = false;
};

// Owns the main window's own flags; they change only through the methods
// below. Whether the program runs is read by the save task off the GUI thread.
class FormController : public QObject
{
    Q_OBJECT

public:
    const FormState& state() const { return m_state; }
    bool appRunning() const { return m_bAppRunning.load(); }

    void setAppRunning(bool running);
    void offerUpdate(bool offer);
    // The setting's wish for both monitors and whether the window spans them.
    void setDual(bool wanted, bool spans);
    void setPortrait(bool portrait);
    void setInitDone(bool done);
    void dropPdf(const QString& path);
    // The dropped PDF is being opened: it is not opened again.
    void takeDroppedPdf();
    void setDriverWindow(const brand::WindowName& name);
    void setHiddenButtonsOpen(bool open);
    void setPageListShown(bool shown);

    void setCrashed(bool crashed);
    void markConfigSaved();
    void setCloseFromOutside(bool outside);
    void setUsageSaved(bool saved);
    void setUsagePosting(bool posting);
    void setAutoExit(bool autoExit);
    void keepWorkForRecovery();
    void setAfterSaveAction(int action);
    // A close asks to wait for the window's tasks; true when it starts the
    // wait, false when one is already under way.
    bool waitCloseForTasks(bool fromOutside);
    // The tasks have ended: the close goes ahead, from outside if any asker was.
    void endCloseWait();

signals:
    void runningChanged(bool running);
    // The update offer, the monitors, the screen's turn or the end of the construction.
    void startChanged();
    void dropChanged();
    void driverWindowChanged();
    // The hidden buttons or the page list slid out or in.
    void slidesChanged();
    // Any flag of the close road.
    void closingChanged();

private:
    FormState m_state;
    std::atomic<bool> m_bAppRunning{false};
};
