// The colour slots of the window's own row and of the board bars, and the
// second row of top-bar buttons that do not fit the window's width.

#include "mainwindow/Note_MainDialog.h"

#include "core/brand/Brand.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/buttons/TopBar.h"
#include "toolbar/BarButtonTable.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/older/Note_FloatingWidget.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

void Note_MainDialog::SetColorBtn(QColor color)
{
    const int divisor = brand::is(brand::Code::Fendor) ? 6 : 4;
    const int rx = m_metrics.colorBtnWidth / divisor;
    const int ry = m_metrics.colorBtnHeight / divisor;
    const QString style = iUtil::GetColorBtnStyle(rx, ry, color.red(), color.green(), color.blue());
    QPushButton* const colour[] = {ui->Btn_Color1, ui->Btn_Color2, ui->Btn_Color3};
    for (int k = 0; k < 3; ++k) {
        if (!colour[k]->isChecked())
            continue;
        colour[k]->setStyleSheet(style);
        Draw().tools.setSlotColor(k, color);
        break;
    }
    // The old floating bar shows the colour whichever slot takes it.
    if (FloatingWidget)
        FloatingWidget->SetColorBtnStyle(rx, ry, color.red(), color.green(), color.blue());
}

void Note_MainDialog::SetColorBtnNew(QColor color, int colorIdx)
{
    qDebug() << "call Note_MainDialog::SetColorBtnNew() | " << color << colorIdx;
    const QString key = BarButtons::ColorKey(colorIdx);
    const QVector<BoardToolBar*> all = {HorizontalWidget, HorizontalWidget2, FloatingWidgetNew};
    // The colour goes to the slot the tools have chosen.
    const int slot = Draw().tools.state().m_checkedColorBtn + 1;
    // The floating bar has no third colour button.
    for (BoardToolBar* bar : all)
        if (bar && (slot < 3 || bar != FloatingWidgetNew))
            bar->SetColorIcon(slot, key);
    Draw().tools.setSlotColor(slot - 1, color, colorIdx);
}

void Note_MainDialog::GetTopBtnCount(int& kind, int& count)
{
    const topbar::RecState rec{Rec().isRec, Rec().isRecScreen, Rec().isRecSound, Config().use_preview_recScreen};
    const topbar::SlotCount offered = topbar::slotCount(rec, width(), topbar::sizesOf(m_metrics));
    kind = offered.kind;
    count = offered.count;
}

void Note_MainDialog::OptHiddenBtns()
{
    Widget_Clear(QStringLiteral("HiddenBtns"));
    OptHiddenBtns_Visible(true, false);
}

void Note_MainDialog::OptHiddenBtns_Visible(bool bVisible, bool bVisible_onlytrue)
{
    qDebug() << "OptHiddenBtns_Visible(" << bVisible << bVisible_onlytrue << ")"
             << "m_nModeType = " << Form().state().m_nModeType;
    const topbar::Sizes z = topbar::sizesOf(m_metrics);
    const int bh = m_metrics.btnHeight;
    const int W = width();
    if (bVisible_onlytrue || (bVisible && !Form().state().m_bHiddenBtnsOpen)) {
        m_form.setHiddenButtonsOpen(true);
    } else {
        m_form.setHiddenButtonsOpen(false);
    }
    int kind = 3;
    int count = 23;
    GetTopBtnCount(kind, count);
    qDebug() << "OptHiddenBtns_Visible | nBtnType : " << kind << " | nCtBtnCount : " << count;
    const int y = ui->Btn_TopBtnShow->y() + bh + 2 * z.s;
    const int x0 = ui->Btn_HiddenBtns->x();
    if (!Form().state().m_bHiddenBtnsOpen)
        ui->label_TopBar_3->setGeometry(topbar::secondRowPlate(0, W, y, bh, z));

    QPushButton* const row[] = {ui->Btn_WindowMode, ui->Btn_PTMode,  ui->Btn_Blind,   ui->Btn_Spot,
                                ui->Btn_ClipArt,    ui->Btn_LoadImg, ui->Btn_Capture, ui->Btn_MoveAll,
                                ui->Btn_Zoom,       ui->Btn_Tool,    ui->Btn_Figure};
    const topbar::SlotCount offered{kind, count};
    for (int k = 1; k <= 11; ++k) {
        if (!topbar::inSecondRow(k, offered))
            continue;
        QPushButton* b = row[k - 1];
        b->setGeometry(x0 - k * (z.b + z.s), y, z.b, bh);
        if (Form().state().m_bHiddenBtnsOpen) {
            b->show();
            ui->label_TopBar_3->setGeometry(topbar::secondRowPlate(k, W, y, bh, z));
        } else {
            b->hide();
        }
    }
}
