/*
 * Shows a message box or, in non-interactive mode, prints the text and picks an answer from the
 * offered buttons. Both box functions check the mode at each call and share autoAnswer, so they
 * answer alike.
 */
#include "updater/Prompt.h"

#include <cstdio>

namespace renewel::prompt
{

namespace
{

QMessageBox::StandardButton autoAnswer(const QString& text, QMessageBox::StandardButtons buttons)
{
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::fprintf(stderr, "Renewel message: %s\n", oneLine.toUtf8().constData());
    std::fflush(stderr);
    // Tests that walk the yes road ask for it.
    if ((buttons & QMessageBox::Yes) && qEnvironmentVariableIntValue("RENEWEL_ANSWER_YES") == 1)
        return QMessageBox::Yes;
    // The order is the preference, with refusal ahead of consent: Yes and No give No, Ok and
    // Cancel give Cancel, Ok alone gives Ok.
    for (QMessageBox::StandardButton b : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok}) {
        if (buttons & b)
            return b;
    }
    // Reached when none of the three is offered, for example with Retry alone.
    return QMessageBox::NoButton;
}

} // namespace

bool nonInteractive()
{
    // An unset or non-numeric variable reads as 0 and leaves the boxes on.
    return qEnvironmentVariableIntValue("RENEWEL_NONINTERACTIVE") == 1;
}

QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons)
{
    if (nonInteractive())
        return autoAnswer(text, buttons);
    return QMessageBox::critical(parent, title, text, buttons);
}

QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons)
{
    if (nonInteractive())
        return autoAnswer(text, buttons);
    return QMessageBox::information(parent, title, text, buttons);
}

} // namespace renewel::prompt
