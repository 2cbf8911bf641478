// The window's own older row of mode buttons and the old floating bar that
// drives it go to the old buttons (drawing/window/OldToolButtons.h).

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/OldToolButtons.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QPushButton>

void Note_MainDialog::ClickObjectBtn(QString object_name, bool bChecked)
{
    Widget_Clear(object_name);
    m_strObjectName = object_name;
    OptObjectBtn(bChecked);
}

void Note_MainDialog::OptPen(int nType)
{
    OldButtons().pen(nType);
}

void Note_MainDialog::OptErase(int nType)
{
    OldButtons().eraser(nType);
}

void Note_MainDialog::OptFloatingColor()
{
    OldButtons().colour();
}

void Note_MainDialog::OptObjectClick()
{
    qDebug() << "call OptObjectClick";
    ui->Btn_Object->click();
}

void Note_MainDialog::SetBtnChecked(int kind, bool check)
{
    OldButtons().check(kind, check);
}
