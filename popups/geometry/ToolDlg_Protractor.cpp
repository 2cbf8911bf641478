/*
 * Paints the protractor's degree ring and centre cross, and turns its one menu entry into requests
 * for two lines and an arc. The angle comes from the shape at the moment of the click. Both
 * painting methods use a painter whose origin is the centre of the disc.
 */
#include "popups/geometry/ToolDlg_Protractor.h"
#include "ui_ToolDlg_Protractor.h"

#include <QDebug>
#include <QPainter>

ToolDlg_Protractor::ToolDlg_Protractor(QWidget* parent)
    : CircularToolWindow(parent, kMinWidth), ui(new Ui::ToolDlg_Protractor)
{
    ui->setupUi(this);
    setupBody({ui->label_Angle, ui->label_Angle_sub, ui->label_TopLeft, ui->label_TopRight,
               ui->label_BottomRight, ui->label_BottomLeft, ui->label_Right_menu});
    setAttribute(Qt::WA_TranslucentBackground);
    ui->label_debug1->hide();
    ui->label_debug2->hide();
    ui->label_debug3->hide();
    hide();
}

ToolDlg_Protractor::~ToolDlg_Protractor()
{
    delete ui;
}

QVector<GeometryToolWindow::MenuEntry> ToolDlg_Protractor::menuEntries() const
{
    using Slot = void (GeometryToolWindow::*)();
    return {{822, static_cast<Slot>(&ToolDlg_Protractor::OptMenu_DrawLine)}};
}

void ToolDlg_Protractor::OptMenu_DrawLine()
{
    qDebug() << "call ToolDlg_Protractor::OptMenu_DrawLine()";
    // The arms and the arc come from one result, so they share the same centre and angle.
    const ProtractorAngle a = protractorAngle(m_shape);
    emit Protractor_DrawLine(a.centre, a.arm1);
    emit Protractor_DrawLine(a.centre, a.arm2);
    emit Protractor_DrawArc(a.arcRect, a.start, a.end);
}

void ToolDlg_Protractor::drawScale(QPainter& p)
{
    const int w = m_shape.rect.width(), h = m_shape.rect.height();
    const QPen blue(Qt::blue, 1);
    const QPen black(Qt::black, 1);
    const int numberSize = protractorNumberSize(w, m_fonts.fifth, m_fonts.fourth);
    for (int i = 0; i < 360; ++i) {
        if (i % 10 == 0) {
            p.setPen(blue);
            p.drawLine(0, -h / 2, 0, 20 - h / 2);
            if (i % 30 == 0) {
                p.setPen(Qt::black);
                p.setFont(QFont(QStringLiteral("Arial"), numberSize));
                // The box reaches 70 to either side of the tick, which centres the number on it;
                // with a height of 360 it starts at -160, below the 20-pixel tick.
                p.drawText(QRect(-70, h / 18 - h / 2, 140, 60), Qt::AlignCenter, QString::number(i));
            }
            // The quarter turns are left out because the cross of drawCentreMarks covers them:
            // with a width of 400 the spokes run from 40 to 100 and the cross reaches 120.
            if (i % 90 != 0) {
                p.setPen(black);
                p.drawLine(0, -w / 10, 0, -w / 4);
            }
        } else {
            p.setPen(black);
            // Every fifth degree gets a longer tick; the tens were handled above.
            p.drawLine(0, -h / 2, 0, -h / 2 + (i % 5 == 0 ? 14 : 8));
        }
        // The 360 turns make a full circle, so the frame ends where it began, apart from rounding.
        p.rotate(1);
    }
}

void ToolDlg_Protractor::drawCentreMarks(QPainter& p)
{
    const int w = m_shape.rect.width(), h = m_shape.rect.height();
    p.setPen(QPen(Qt::blue, 1));
    // Each arm stops a fifth of the width short of the rim, which leaves the ring and its numbers
    // free of the cross.
    p.drawLine(0, w / 5 - h / 2, 0, h / 2 - w / 5);
    p.drawLine(w / 5 - w / 2, 0, w / 2 - w / 5, 0);
}
