// The select button of the window's own older row of mode buttons.

#include "mainwindow/Note_MainDialog.h"

void Note_MainDialog::ClickObjectBtn(QString object_name, bool bChecked)
{
    Widget_Clear(object_name);
    m_strObjectName = object_name;
    OptObjectBtn(bChecked);
}
