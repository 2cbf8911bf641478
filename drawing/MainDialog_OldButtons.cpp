// The window's own older row of mode buttons and the old floating bar that
// drives it: pen, eraser and select, with the older popups of instance 0.

#include "mainwindow/Note_MainDialog.h"

#include "popups/older/Note_ColorWidget.h"
#include "popups/older/Note_EraseWidget.h"
#include "popups/older/Note_PenWidget.h"
#include "toolbar/older/Note_FloatingWidget.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QPushButton>

namespace
{

// Below the form's button, or centred above the old floating bar.
void placeOldPopup(QWidget* popup, const QWidget* formButton, const QWidget* floatingBar, int nType, int B,
                   int G)
{
    const int w = popup->width();
    const int h = popup->height();
    if (nType == 1 && floatingBar) {
        popup->setGeometry(floatingBar->x() + floatingBar->width() / 2 - w / 2, floatingBar->y() - h, w, h);
        return;
    }
    popup->setGeometry(qMax(formButton->x() + B / 2 - w / 2, 0), formButton->y() + G + B, w, h);
}

} // namespace

void Note_MainDialog::ClickObjectBtn(QString object_name, bool bChecked)
{
    Widget_Clear(object_name);
    m_strObjectName = object_name;
    OptObjectBtn(bChecked);
}

void Note_MainDialog::OptPen(int nType)
{
    QPushButton* button = ui->Btn_Pen;
    if (nType == 1)
        button->setChecked(!button->isChecked());
    Widget_Clear(QStringLiteral("PenWidget"));
    Note_PenWidget* popup = PenWidget[0];
    if (button->isChecked()) {
        for (const char* kind : {"ekFree", "ekBrush", "ekTrans"}) {
            if (popup && popup->isChecked(QLatin1String(kind))) {
                ClickDrawBtn(QLatin1String(kind));
                break;
            }
        }
    } else if (popup) {
        if (popup->isVisible()) {
            popup->hide();
        } else {
            placeOldPopup(popup, button, FloatingWidget, nType, m_metrics.btnWidth, m_metrics.gapX);
            popup->show();
            popup->raise();
        }
    }
    SetBtnChecked(1, true);
}

void Note_MainDialog::OptErase(int nType)
{
    QPushButton* button = ui->Btn_Eraser;
    if (nType == 1)
        button->setChecked(!button->isChecked());
    Widget_Clear(QStringLiteral("EraseWidget"));
    Note_EraseWidget* popup = EraseWidget[0];
    const bool freeEraser = popup && popup->isChecked(QStringLiteral("ekFreeEraser"));
    if (button->isChecked()) {
        ClickDrawBtn(freeEraser ? QStringLiteral("ekFreeEraser") : QStringLiteral("ekAreaEraser"));
    } else if (popup) {
        if (popup->isVisible()) {
            popup->hide();
        } else {
            placeOldPopup(popup, button, FloatingWidget, nType, m_metrics.btnWidth, m_metrics.gapX);
            popup->show();
            popup->raise();
        }
    }
    setCursor(freeEraser ? m_cursors.set().m_cursorEraserFree : m_cursors.set().m_cursorEraserArea);
    SetBtnChecked(2, true);
}

void Note_MainDialog::OptFloatingColor()
{
    Widget_Clear(QStringLiteral("ColorWidget"));
    Note_ColorWidget* popup = ColorWidget[0];
    if (!popup)
        return;
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    placeOldPopup(popup, ui->Btn_Color1, FloatingWidget, 1, m_metrics.btnWidth, m_metrics.gapX);
    popup->show();
    popup->raise();
}

void Note_MainDialog::OptObjectClick()
{
    qDebug() << "call OptObjectClick";
    ui->Btn_Object->click();
}
