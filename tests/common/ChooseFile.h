#pragma once
// Answers Qt's own file chooser with a path, as a user typing it would.

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

// Puts the path into the chooser; true once the chooser holds it. selectFile()
// leaves the name field alone while it has the focus, which a busy machine
// gives it before the answer comes: the field is then set directly.
inline bool putIntoChooser(QFileDialog* chooser, const QString& path)
{
    chooser->selectFile(path);
    if (auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        if (name->hasFocus())
            name->setText(path);
    const QString held = QFileInfo(chooser->selectedFiles().value(0)).absoluteFilePath();
    const QString typed = QFileInfo(path).absoluteFilePath();
    // A save chooser ends a name typed without it with its kind's suffix.
    const QString suffix = chooser->defaultSuffix();
    return held == typed || (!suffix.isEmpty() && held == typed + QLatin1Char('.') + suffix);
}
