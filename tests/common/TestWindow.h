#pragma once
// The real main window for an in-process test (start the test with
// VISTREL_WINDOW_TEST_MAIN so its world is private).

#include "documents/PdfLibraryBinding.h"
#include "mainwindow/Note_MainDialog.h"
#include "online/account/Note_LoginWidget.h"
#include "panels/backdrops/Backdrops.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <memory>

// Every start runs the account check, and a new user's start shows the login
// form over the board. Window tests work on the board as that user does once
// the form is closed: the start's queued steps run, then the form goes.
inline void dismissStartLogin(Note_MainDialog* w)
{
    QCoreApplication::sendPostedEvents();
    if (w->LoginWidget)
        w->LoginWidget->hide();
    if (w->BgWidget3)
        w->BgWidget3->hide();
}

// The PDF binding's message boxes are silenced, and a modal dialog that no
// test answers is rejected, so no test waits on one.
inline std::unique_ptr<Note_MainDialog> makeTestWindow(QObject* owner)
{
    PdfLibraryBinding::process().setMessageBox([](QWidget*, const QString&) {});
    auto* guard = new QTimer(owner);
    QObject::connect(guard, &QTimer::timeout, guard, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    guard->start(50);
    auto w = std::make_unique<Note_MainDialog>(nullptr, false);
    dismissStartLogin(w.get());
    return w;
}
