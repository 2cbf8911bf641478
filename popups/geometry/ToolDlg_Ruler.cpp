/*
 * Paints a turnable ruler inside a window laid over m_screenRect and keeps its state in m_shape:
 * rectangle, angle and whether it is being rotated. The overrides for resizing and rotating only
 * change that state. paintEvent then draws the bar from it, puts the handles where the shape now
 * is and stores the three lines the menu slots emit. A change therefore reaches handles and menu
 * lines only through a repaint.
 */
#include "popups/geometry/ToolDlg_Ruler.h"
#include "ui_ToolDlg_Ruler.h"

#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QPainter>

ToolDlg_Ruler::ToolDlg_Ruler(QWidget* parent) : GeometryToolWindow(parent), ui(new Ui::ToolDlg_Ruler)
{
    ui->setupUi(this);
    setGeometry(m_screenRect);
    m_shape.rect = RulerShape::startRect(m_screenRect);
    m_angleLabel = ui->label_Angle;
    m_menuLabel = ui->label_Right_menu;
    styleHandle(ui->label_Angle, "green");
    styleHandle(ui->label_Left, "rgba(255, 255, 255, 255)");
    styleHandle(ui->label_Right, "rgba(255, 255, 255, 255)");
    setupMenuHandle(ui->label_Right_menu);
    setAttribute(Qt::WA_TranslucentBackground);
    placeHandle(ui->label_Angle, m_shape.angleHandle());
    ui->label_Angle_Text->hide();
    ui->pos_label->hide();
    ui->pos_label2->hide();
    ui->pos_label3->hide();
    // The menu slots read these lines, so they get values here, before the first paint has stored
    // any.
    m_top = m_shape.topLine();
    m_mid = m_shape.midLine();
    m_bottom = m_shape.bottomLine();
    UpdateMask();
    hide();
}

ToolDlg_Ruler::~ToolDlg_Ruler()
{
    delete ui;
}

QVector<GeometryToolWindow::MenuEntry> ToolDlg_Ruler::menuEntries() const
{
    using Slot = void (GeometryToolWindow::*)();
    // The table holds pointers to base-class members, and converting a derived member pointer to
    // one needs an explicit cast. Such an entry may only be invoked on a ToolDlg_Ruler object.
    return {{819, static_cast<Slot>(&ToolDlg_Ruler::OptMenu_DrawTopLine)},
            {820, static_cast<Slot>(&ToolDlg_Ruler::OptMenu_DrawMidLine)},
            {821, static_cast<Slot>(&ToolDlg_Ruler::OptMenu_DrawBottomLine)}};
}

void ToolDlg_Ruler::afterInit()
{
    ui->label_Angle_Text->setFont(QFont(QStringLiteral("Arial"), m_fonts.second));
    ui->label_Angle_Text->setText(QString());
    ui->label_Angle_Text->hide();
}

void ToolDlg_Ruler::OptMenu_DrawTopLine()
{
    qDebug() << "call ToolDlg_Ruler::OptMenu_DrawTopLine()";
    emit Ruler_DrawLine(m_top.start, m_top.end);
}

void ToolDlg_Ruler::OptMenu_DrawMidLine()
{
    qDebug() << "call ToolDlg_Ruler::OptMenu_DrawMidLine()";
    emit Ruler_DrawLine(m_mid.start, m_mid.end);
}

void ToolDlg_Ruler::OptMenu_DrawBottomLine()
{
    qDebug() << "call ToolDlg_Ruler::OptMenu_DrawBottomLine()";
    emit Ruler_DrawLine(m_bottom.start, m_bottom.end);
}

void ToolDlg_Ruler::resizeStep(const QRect& atPress, int dx, int)
{
    // The ruler resizes along its length only, so the vertical step is ignored. Working from the
    // rectangle at press keeps successive steps from adding up. With m_rightHeld false the left
    // end is taken, so this relies on resizeActive().
    m_shape.resizeEnd(m_rightHeld ? RulerShape::RightEnd : RulerShape::LeftEnd, atPress, dx);
}

void ToolDlg_Ruler::rotateTo(QPoint pointer)
{
    m_shape.angle = ToolGeometry::angleTo(m_shape.centre(), pointer);
    ui->label_Angle_Text->setText(QStringLiteral("%1").arg(m_shape.angle));
}

void ToolDlg_Ruler::setRotating(bool on)
{
    m_shape.rotating = on;
    if (on) {
        // The text is set before the label is shown, so the angle of an earlier rotation never
        // appears.
        ui->label_Angle_Text->setText(QStringLiteral("%1").arg(m_shape.angle));
        ui->label_Angle_Text->show();
    } else {
        ui->label_Angle_Text->hide();
    }
}

bool ToolDlg_Ruler::eventFilter(QObject* watched, QEvent* event)
{
    filterCommonHandles(watched, event);
    const QEvent::Type t = event->type();
    if (watched == ui->label_Left || watched == ui->label_Right) {
        if (t == QEvent::MouseButtonPress) {
            // A press sets one flag and clears the other, so the two ends are never held together;
            // resizeActive() reports either.
            m_leftHeld = watched == ui->label_Left;
            m_rightHeld = watched == ui->label_Right;
        } else if (t == QEvent::MouseButtonRelease) {
            m_leftHeld = m_rightHeld = false;
            setCursor(Qt::ArrowCursor);
        }
    }
    // The event still goes to the base class, whose result decides whether it is consumed.
    return GeometryToolWindow::eventFilter(watched, event);
}

void ToolDlg_Ruler::placeHandles()
{
    placeHandle(ui->label_Left, m_shape.leftHandle());
    placeHandle(ui->label_Right, m_shape.rightHandle());
    placeMenuHandle(ui->label_Right_menu, m_shape.menuHandle(), m_shape.angle);
    placeHandle(ui->label_Angle, m_shape.angleHandle());
    ui->label_Angle_Text->move(m_shape.angleTextTopLeft());
}

void ToolDlg_Ruler::paintEvent(QPaintEvent*)
{
    const QRect& r = m_shape.rect;
    const int w = r.width(), h = r.height();
    const QPoint c = m_shape.centre();
    const QPen red(QColor(255, 0, 0, 200), 2);
    const QPen blue(Qt::blue, 1);
    const QPen black(Qt::black, 2);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_shape.rotating) {
        // Drawn before the painter is turned, so this line stays upright as the reference. The
        // second line, drawn after the turn, shows the ruler's direction, and the gap between them
        // is the angle.
        p.setPen(red);
        p.drawLine(c, c - QPoint(0, 80));
    }
    // From here on the origin is the ruler's centre and the axes turn with it, so the bar, ticks
    // and texts use unrotated coordinates from -w / 2 and -h / 2.
    p.translate(c);
    p.rotate(m_shape.angle);
    if (m_shape.rotating) {
        p.drawLine(QPoint(0, 0), QPoint(0, -80));
    } else {
        p.setPen(QPen());
    }
    p.drawRect(-w / 2, -h / 2, w, h);
    p.fillRect(-w / 2, -h / 2, w, h, QColor(255, 255, 255, 180));

    const double mm = ToolGeometry::pixelsPerMillimetre(m_logicalDpi);
    const int n = m_shape.scaleMillimetres(m_logicalDpi);
    for (const ToolGeometry::ScaleTick& t : ToolGeometry::millimetreTicks(n)) {
        // Tick 0 stands 11 pixels in from the left edge. At 96 dpi a millimetre is about 3.78
        // pixels, so tick 10 lies about 48.8 pixels from that edge.
        const double x = t.index * mm + 1 - w / 2 + 10;
        if (t.centimetre) {
            p.setPen(black);
            p.drawLine(QLineF(x, -h / 2, x, 20 - h / 2));
            p.setFont(QFont(QStringLiteral("Arial"), m_fonts.first));
            p.setPen(Qt::black);
            p.drawText(QRectF(x - 10, 25 - h / 2, 20, 20), Qt::AlignCenter, QString::number(t.index / 10));
        } else {
            p.setPen(blue);
            p.drawLine(QLineF(x, -h / 2, x, -h / 2 + t.length));
        }
    }
    p.setFont(QFont(QStringLiteral("Arial"), m_fonts.third));
    p.drawText(QRect(-40, 0, 80, 30), Qt::AlignCenter, ToolGeometry::lengthText(n));
    p.end();

    // Handles and lines are taken from the same shape that was just drawn, so what the user grabs
    // or draws along matches the picture.
    placeHandles();
    m_top = m_shape.topLine();
    m_mid = m_shape.midLine();
    m_bottom = m_shape.bottomLine();
}
