#include "main/DuplicateRunQuestion.h"

#include "core/brand/Brand.h"
#include "core/language/LanguageTexts.h"
#include "main/SecondInstance.h"

#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

bool AskLeaveRunningInstanceAlone()
{
    const QByteArray preset = qgetenv("VISTREL_DUPLICATE_RUN_ANSWER");
    if (preset == "leave")
        return true;
    if (preset == "end")
        return false;

    const DuplicateRunTexts t =
        LoadDuplicateRunTexts(brand::settingsFilePath(), LanguageTexts::languageFolder());
    QMessageBox box;
    box.setWindowTitle(t.title);
    box.setText(t.text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(t.leave);
    box.button(QMessageBox::No)->setText(t.end);
    box.setIconPixmap(QPixmap(QStringLiteral(":/Logo/Logo64")));
    box.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    return box.exec() == QMessageBox::Yes;
}
