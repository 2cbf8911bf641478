#pragma once

// Renewel's message boxes. With RENEWEL_NONINTERACTIVE=1 in the environment
// (used by the tests) no box is shown: the text goes to standard error as
// "Renewel message: <text>" on one line (line breaks as "\\n") and the box answers by itself (No, Cancel,
// OK).

#include <QMessageBox>
#include <QString>

namespace renewel::prompt
{

bool nonInteractive();

QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok);
QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

} // namespace renewel::prompt
