/*
 * Turns presses on the older pen, eraser and colour buttons into a tool choice or a popup. pen()
 * and eraser() emit panelsClose, then read the button's checked state: checked means the tool is
 * newly chosen and goes to the drawing tools, unchecked means it was already in use and its popup
 * toggles. Both end in check(), which clears the row, checks one button and copies the pen, select
 * and eraser state to the floating bar. colour() toggles its popup and leaves the mode alone.
 */
#include "drawing/window/OldToolButtons.h"

#include "drawing/ToolCursors.h"
#include "drawing/window/ToolChoice.h"
#include "mainwindow/startup/ScreenLayout.h"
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
        // The popup's bottom edge meets the bar's top. A bar at x 300, 400 wide, puts a popup 200
        // wide at 300 + 200 - 100 = 400.
        popup->setGeometry(floatingBar->x() + floatingBar->width() / 2 - w / 2, floatingBar->y() - h, w, h);
        return;
    }
    // Centred on the button but never left of 0: a button at x 10 with B 40 and a popup 200 wide
    // gives 10 + 20 - 100 = -70, so 0.
    popup->setGeometry(qMax(formButton->x() + B / 2 - w / 2, 0), formButton->y() + G + B, w, h);
}

} // namespace

OldToolButtons::OldToolButtons(OldToolButtonsParts parts, std::unique_ptr<Reads> reads)
    : m_(std::move(parts)), m_reads(std::move(reads))
{
}

// A shown popup hides; a hidden one comes up beside its button.
void OldToolButtons::toggle(QWidget* popup, const QWidget* button, int nType)
{
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    placeOldPopup(popup, button, m_.floating, nType, m_.metrics.btnWidth, m_.metrics.gapX);
    popup->show();
    popup->raise();
}

void OldToolButtons::pen(int nType)
{
    QPushButton* button = m_.ui->Btn_Pen;
    // A press from the floating bar does not touch the form's button, so its state is flipped here
    // to let the test below read both sources alike.
    if (nType == 1)
        button->setChecked(!button->isChecked());
    emit panelsClose(QStringLiteral("PenWidget"));
    Note_PenWidget* popup = m_.pens[0];
    if (button->isChecked()) {
        // The first kind checked in the popup wins; without a popup or a checked kind the tools
        // are not called.
        for (const char* kind : {"ekFree", "ekBrush", "ekTrans"}) {
            if (popup && popup->isChecked(QLatin1String(kind))) {
                m_reads->tools().clickDraw(QLatin1String(kind), 0);
                break;
            }
        }
    } else if (popup) {
        toggle(popup, button, nType);
    }
    // Checks the button again after a second press has unchecked it to open the popup.
    check(1, true);
}

void OldToolButtons::eraser(int nType)
{
    QPushButton* button = m_.ui->Btn_Eraser;
    if (nType == 1)
        button->setChecked(!button->isChecked());
    emit panelsClose(QStringLiteral("EraseWidget"));
    Note_EraseWidget* popup = m_.erasers[0];
    const bool freeEraser = popup && popup->isChecked(QStringLiteral("ekFreeEraser"));
    if (button->isChecked())
        m_reads->tools().clickDraw(
            freeEraser ? QStringLiteral("ekFreeEraser") : QStringLiteral("ekAreaEraser"), 0);
    else if (popup)
        toggle(popup, button, nType);
    // Set even when the press merely toggled the popup; without a popup the area eraser's cursor
    // is used.
    m_.window.setCursor(freeEraser ? m_.cursors.set().m_cursorEraserFree
                                   : m_.cursors.set().m_cursorEraserArea);
    check(2, true);
}

void OldToolButtons::colour()
{
    emit panelsClose(QStringLiteral("ColorWidget"));
    if (Note_ColorWidget* popup = m_.colours[0])
        toggle(popup, m_.ui->Btn_Color1, 1);
}

void OldToolButtons::check(int kind, bool check)
{
    qDebug() << "SetBtnChecked" << kind << check;
    Ui::Note_MainDialog* ui = m_.ui;
    if (!ui)
        return;
    if (kind == 3)
        m_reads->tools().preCheck(QStringLiteral("Object"));
    else if (kind == 6)
        m_reads->tools().preCheck(QStringLiteral("MoveAll"));
    for (QPushButton* b : {ui->Btn_Pen, ui->Btn_Eraser, ui->Btn_Zoom, ui->Btn_Figure})
        b->setChecked(false);
    // For kinds 3 and 6 the button keeps the state it came with, which case 3 reads below.
    if (kind != 3)
        ui->Btn_Object->setChecked(false);
    if (kind != 6)
        ui->Btn_MoveAll->setChecked(false);
    // The old floating bar mirrors the pen, select and eraser buttons.
    auto oldBar = [this](const char* name, bool checked) {
        if (m_.floating)
            m_.floating->SetBtnState(QLatin1String(name), checked, false);
    };
    for (const char* name : {"Pen", "Select", "Eraser"})
        oldBar(name, false);
    switch (kind) {
    case 1:
        ui->Btn_Pen->setChecked(true);
        oldBar("Pen", true);
        break;
    case 2:
        ui->Btn_Eraser->setChecked(true);
        oldBar("Eraser", true);
        break;
    case 3:
        if (check)
            ui->Btn_Object->setChecked(true);
        // With check false the bar copies whatever state the select button already has.
        oldBar("Select", ui->Btn_Object->isChecked());
        break;
    case 4:
        ui->Btn_Zoom->setChecked(true);
        break;
    case 5:
        ui->Btn_Figure->setChecked(true);
        break;
    default:
        break;
    }
}
