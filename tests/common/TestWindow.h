#pragma once
// The real main window for an in-process test (start the test with
// VISTREL_WINDOW_TEST_MAIN so its world is private).

#include "documents/PdfLibraryBinding.h"
#include "mainwindow/Note_MainDialog.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <memory>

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
    return std::make_unique<Note_MainDialog>(nullptr, false);
}
