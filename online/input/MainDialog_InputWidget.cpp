// The main window's side of the input popup: its slots hand over to the
// input popup (online/input).

#include "mainwindow/Note_MainDialog.h"

#include "online/input/InputPopup.h"

void Note_MainDialog::OptInputWidget(QString strTemp, QLabel* labelTemp, QRect RectTemp, int nType)
{
    m_inputPopup->open(strTemp, labelTemp, RectTemp, nType);
}

void Note_MainDialog::OptInputWidgetClose()
{
    m_inputPopup->close();
}

void Note_MainDialog::OptInputWidgetClose_Type2(QString sType, QString sPDFFileName)
{
    m_inputPopup->closeWithFormat(sType, sPDFFileName);
}

void Note_MainDialog::OptPopupWidgetClose()
{
    m_inputPopup->closePopups();
}
