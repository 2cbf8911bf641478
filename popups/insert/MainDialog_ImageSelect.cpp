// The image insert popup below the top bar's image button.

#include "mainwindow/Note_MainDialog.h"

#include "popups/insert/Note_ImageSelectWidget.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>

void Note_MainDialog::OptImage()
{
    qDebug() << "call OptImage()";
    Widget_Clear(QStringLiteral("ImageSelectWidget"));
    if (!ImageSelectWidget)
        return;
    if (ImageSelectWidget.isShown()) {
        ImageSelectWidget->hide();
        return;
    }
    const QRect button(ui->Btn_LoadImg->mapTo(this, QPoint(0, 0)), ui->Btn_LoadImg->size());
    const int B = int(40 * dpiRatio);
    const int G = int(10 * dpiRatio);
    ImageSelectWidget->move(button.x() + button.width() / 2 - ImageSelectWidget->width() / 2,
                            button.y() + B + G);
    ImageSelectWidget->SetButtonDatas(LangText(QStringLiteral("Hint"), 957),
                                      LangText(QStringLiteral("Hint"), 991));
    ImageSelectWidget->SetCamCaptureDisabled(Rec().isRec || Devices().state().device_cam.isEmpty());
    ImageSelectWidget->show();
    ImageSelectWidget->raise();
}
