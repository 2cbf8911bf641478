/*
 * Opens and closes the input popup together with the backdrop under it. The panels are reached
 * through holders that the main window owns, and each pointer is tested before use, so a panel
 * that is null is skipped. While the pointer state reports a tablet event, focus goes to a label
 * before the input popup or the page chooser is hidden.
 */
#include "online/input/InputPopup.h"

#include "documents/Note_PageExportWidget.h"
#include "drawing/InputController.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/account/Note_NotifyWidget.h"
#include "online/input/Note_InputWidget.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>

bool InputPopup::tablet() const
{
    return m_parts.pointer->state().m_bTabletEvent;
}

// While a pen is near, the focus leaves the popup's field before it hides.
void InputPopup::hideInput()
{
    Note_InputWidget* input = *m_parts.input;
    if (!input)
        return;
    // GetLineEdit() hands back the OK label despite its name, so this takes the focus off the text
    // field; it has to run before hide().
    if (tablet())
        input->GetLineEdit()->setFocus(Qt::OtherFocusReason);
    input->hide();
}

void InputPopup::open(const QString& text, QLabel* label, const QRect& rect, int type)
{
    qDebug() << "call OptInputWidget() | strTemp : " << text << " | labelTemp : " << label
             << " | RectTemp : " << rect << " | nType : " << type;
    Note_InputWidget* input = *m_parts.input;
    // Tested before the backdrop is touched, or the backdrop would come up with nothing over it to
    // answer.
    if (!input)
        return;
    if (Note_BgWidget2* cover = *m_parts.cover) {
        cover->show();
        cover->raise();
    }
    // The popup is laid out before it is shown, and raised after the backdrop so that it lies on
    // top.
    input->OptSetWidget(text, label, rect, type);
    input->show();
    input->raise();
}

void InputPopup::close()
{
    qDebug() << "call Note_MainDialog::OptInputWidgetClose()";
    if (Note_BgWidget2* cover = *m_parts.cover)
        cover->hide();
    hideInput();
}

void InputPopup::closeWithFormat(const QString& type, const QString& pdfFileName)
{
    qDebug() << "call Note_MainDialog::OptInputWidgetClose_Type2()";
    // The export panel gets the answer first, then the backdrop and the popup go.
    if (Note_PageExportWidget* pageExport = *m_parts.pageExport)
        pageExport->SetExportFormat(type, pdfFileName);
    if (Note_BgWidget2* cover = *m_parts.cover)
        cover->hide();
    hideInput();
}

void InputPopup::closePopups()
{
    qDebug() << "=> call OptPopupWidgetClose()";
    if (Note_PageSelectWidget* pages = *m_parts.pageSelect) {
        if (tablet())
            pages->GetSelectLabel()->setFocus(Qt::OtherFocusReason);
        pages->hide();
    }
    hideInput();
    for (QWidget* w : {static_cast<QWidget*>(m_parts.login->get()), static_cast<QWidget*>(m_parts.notify->get()),
                       static_cast<QWidget*>(m_parts.mail->get())})
        if (w)
            w->hide();
}
