// Key combinations from the keyboard hook go to the shortcut keys
// (drawing/window/ShortcutKeys.h).

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/ShortcutKeys.h"
#include "platform/talvane/Talvane.h"

#include <QDebug>

void Note_MainDialog::ShortCutKey(QString keys)
{
    Keys().keyMessage(keys);
}

void Note_MainDialog::Slot_keyInputStatus(bool inputting)
{
    qDebug() << "line edit click~";
    talvane::SetShortKeyStatus(inputting ? 1 : 0);
}

void Note_MainDialog::UpdateGlobalShortcutKeys()
{
    Keys().updateGlobalKeys();
}

void Note_MainDialog::ShortCutKeyQuenda(bool ctrl, bool shift, bool alt, QString key)
{
    Keys().onBoard(ctrl, shift, alt, key);
}

void Note_MainDialog::ShortCutKeyWindowMode(bool ctrl, bool shift, bool alt, QString key)
{
    Keys().inWindowMode(ctrl, shift, alt, key);
}
