/*
 * Paints the compass's scales and turns its menu entries into requests to draw. The menu slots
 * read the shape as it is at that moment and emit its rectangle, with angles for an arc, so the
 * page itself is not touched here. Both painting methods expect the painter's origin at the centre
 * of the disc.
 */
#include "popups/geometry/ToolDlg_Compass.h"
#include "ui_ToolDlg_Compass.h"

#include <QDebug>
#include <QPainter>

ToolDlg_Compass::ToolDlg_Compass(QWidget* parent)
    : CircularToolWindow(parent, kMinWidth), ui(new Ui::ToolDlg_Compass)
{
    ui->setupUi(this);
    setupBody({ui->label_Angle, ui->label_Angle_sub, ui->label_TopLeft, ui->label_TopRight,
               ui->label_BottomRight, ui->label_BottomLeft, ui->label_Right_menu});
    ui->label_debug1->hide();
    ui->label_debug2->hide();
    ui->label_debug3->hide();
    // A child that is not hidden explicitly would appear together with its parent.
    hide();
}

ToolDlg_Compass::~ToolDlg_Compass()
{
    delete ui;
}

QVector<GeometryToolWindow::MenuEntry> ToolDlg_Compass::menuEntries() const
{
    using Slot = void (GeometryToolWindow::*)();
    // The casts give the slots the base-class type that MenuEntry stores; InitWidget connects them
    // to this same object, which keeps them valid.
    return {{823, static_cast<Slot>(&ToolDlg_Compass::OptMenu_DrawEllipse)},
            {824, static_cast<Slot>(&ToolDlg_Compass::OptMenu_DrawArc)},
            {825, static_cast<Slot>(&ToolDlg_Compass::OptMenu_DrawArc_reverse)}};
}

void ToolDlg_Compass::OptMenu_DrawEllipse()
{
    qDebug() << "call ToolDlg_Compass::OptMenu_DrawEllipse()";
    emit Compass_DrawEllipse(m_shape.rect);
}

void ToolDlg_Compass::OptMenu_DrawArc()
{
    qDebug() << "call ToolDlg_Compass::OptMenu_DrawArc()";
    const CompassArc a = compassArc(m_shape);
    emit Compass_DrawArc(m_shape.rect, a.start, a.end);
}

void ToolDlg_Compass::OptMenu_DrawArc_reverse()
{
    qDebug() << "call ToolDlg_Compass::OptMenu_DrawArc_reverse()";
    // Same circle as OptMenu_DrawArc, but with the angles of the part that the span leaves out.
    const CompassArc a = compassRemainingArc(m_shape);
    emit Compass_DrawArc(m_shape.rect, a.start, a.end);
}

void ToolDlg_Compass::drawScale(QPainter& p)
{
    const int w = m_shape.rect.width(), h = m_shape.rect.height();
    p.save();
    // Each tick is drawn at the top of the frame, which then turns by one degree, so the ring runs
    // clockwise from twelve o'clock. With a height of 400, the tick at 30 goes from -200 to -180
    // and the one at 10 to -186.
    for (int i = 0; i < 360; ++i) {
        if (i % 30 == 0) {
            p.setPen(QPen(Qt::blue, 1));
            p.drawLine(0, -h / 2, 0, 20 - h / 2);
        } else if (i % 10 == 0) {
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(0, -h / 2, 0, 14 - h / 2);
        }
        p.rotate(1);
    }
    // Brings back the exact frame, without the rounding of 360 small turns, before the radius
    // scale is drawn in it.
    p.restore();

    // The radius scale runs from the centre to three o'clock of the turned
    // frame; the painter's origin is the centre here.
    const double mm = ToolGeometry::pixelsPerMillimetre(m_logicalDpi);
    const int n = compassRadiusMillimetres(m_shape, m_logicalDpi);
    for (const ToolGeometry::ScaleTick& t : ToolGeometry::millimetreTicks(n)) {
        // Each position comes from the index and not from the previous tick, so the cut-off
        // fractions do not add up along the scale.
        const int x = int(t.index * mm);
        if (t.centimetre) {
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(x, 0, x, 20);
            p.setFont(QFont(QStringLiteral("Arial"), m_fonts.first));
            // The box is 20 wide and starts 10 before the tick, which centres the number under it;
            // index 30 is labelled 3.
            p.drawText(QRect(int(t.index * mm - 10.0), 20, 20, 20), Qt::AlignCenter,
                       QString::number(t.index / 10));
        } else {
            p.setPen(QPen(Qt::blue, 1));
            p.drawLine(x, 0, x, t.length);
        }
    }
    p.setFont(QFont(QStringLiteral("Arial"), m_fonts.third));
    // The box is centred halfway along the radius: a width of 400 puts it from 70 to 130.
    p.drawText(QRect((w / 2) / 2 - 30, 40, 60, 30), Qt::AlignCenter, ToolGeometry::lengthText(n));
}

void ToolDlg_Compass::drawCentreMarks(QPainter& p)
{
    const int w = m_shape.rect.width();
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(0, -20, 0, 0);
    // The long part to the right is the base line of the radius scale.
    p.drawLine(-20, 0, w / 2, 0);
}
