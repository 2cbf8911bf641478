// Drags onto the page: a clip-art picture becomes a picture object at the drop
// point; of files dropped from outside only the first PDF opens, in the import
// panel. Also the mode buttons of the window's own bar and the debug overlay's
// pointer position.

#include "mainwindow/Note_MainDialog.h"

#include "toolbar/older/Note_FloatingWidget.h"

#include "drawing/DrawingEngine.h"
#include "drawing/DropPayload.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

void Note_MainDialog::dragEnterEvent(QDragEnterEvent* ev)
{
    DropPayload::AnswerEnter(*ev);
}

void Note_MainDialog::dragMoveEvent(QDragMoveEvent* ev)
{
    DropPayload::AnswerMove(*ev);
}

void Note_MainDialog::dropEvent(QDropEvent* ev)
{
    const QMimeData* data = ev->mimeData();
    if (data->hasFormat(DropPayload::ListFormat())) {
        QString path;
        DropPayload::ReadList(data->data(DropPayload::ListFormat()), &path);
        Pictures().setDrop(ev->pos());
        DrawingEngine& e = Draw();
        for (int i = 0; i < 10; ++i)
            e.tools.setKind(i, ekImage);
        if (!path.isEmpty())
            CreateImageFile(path, 1, QString());
        // A picture that did not load must not place the next one.
        Pictures().clearDrop();
        DisplayPageNumber(false);
        setCursor(Qt::ArrowCursor);
        SetBtnChecked(3, true);
        ev->setDropAction(Qt::MoveAction);
        ev->accept();
        return;
    }
    if (data->hasUrls()) {
        qDebug() << "call dropEvent | external pdf";
        const QString pdf = DropPayload::FirstPdf(data->urls());
        if (pdf.isEmpty())
            return;
        qDebug().noquote() << "DROP PDF FILE : " + pdf;
        DirectLoadExternalPDF(pdf);
        return;
    }
    ev->ignore();
}

void Note_MainDialog::SetBtnChecked(int kind, bool check)
{
    qDebug() << "SetBtnChecked" << kind << check;
    if (!ui)
        return;
    if (kind == 3)
        OptPreCheckBtn(QStringLiteral("Object"));
    else if (kind == 6)
        OptPreCheckBtn(QStringLiteral("MoveAll"));
    for (QPushButton* b : {ui->Btn_Pen, ui->Btn_Eraser, ui->Btn_Zoom, ui->Btn_Figure})
        b->setChecked(false);
    if (kind != 3)
        ui->Btn_Object->setChecked(false);
    if (kind != 6)
        ui->Btn_MoveAll->setChecked(false);
    // The old floating bar mirrors the pen, select and eraser buttons.
    auto oldBar = [this](const char* name, bool checked) {
        if (FloatingWidget)
            FloatingWidget->SetBtnState(QLatin1String(name), checked, false);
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

void Note_MainDialog::ShowDebugPosition(QPoint pos)
{
    if (!m_settings.switches().m_bDebugMode)
        return;
    const QPoint at = this->pos();
    const QString format = QStringLiteral("%1 - %2, %3 : %4");
    if (m_debug_pos_label)
        m_debug_pos_label->setText(format.arg(pos.x()).arg(pos.y()).arg(at.x()).arg(at.y()));
    if (m_debug_gpos_label) {
        // The window's position is mapped as a point of the window, so its
        // offset counts twice.
        const QPoint g = mapToGlobal(pos);
        const QPoint w = mapToGlobal(at);
        m_debug_gpos_label->setText(format.arg(g.x()).arg(g.y()).arg(w.x()).arg(w.y()));
    }
}
