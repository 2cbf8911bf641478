/*
 * Small widgets that react to the mouse or draw marks, and two helpers that decorate other
 * widgets. The labels take cursors and corner positions from ControlRules, and PaintScrollBarMarks
 * asks the bar's style where its parts lie before ControlRules turns them into shapes.
 * AddPanelShadow places a separate label behind a panel and leaves the painting of its picture to
 * that label's first show event.
 */
#include "panels/controls/CustomControls.h"

#include "panels/controls/ControlRules.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

CustomLabel::CustomLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
    SetPosType(4);
}

void CustomLabel::SetPosType(int type)
{
    // The cursor is chosen in enterEvent, so a change made while the mouse is inside takes effect
    // at the next entry.
    m_nPosType = type;
}

void CustomLabel::enterEvent(QEvent* event)
{
    Qt::CursorShape shape;
    if (ControlRules::HandleCursor(m_nPosType, &shape))
        setCursor(shape);
    QLabel::enterEvent(event);
}

void CustomLabel::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QLabel::leaveEvent(event);
}

CustomSizeLabel::CustomSizeLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
    // The reference stores each new label in the array. The marks are children of this label, so
    // they are deleted with it, and they stay at zero size until resizeEvent places them.
    for (QLabel*& mark : m_pCorner) {
        mark = new QLabel(this);
        mark->setStyleSheet(
            QStringLiteral("QLabel {background-color: rgba(255, 0, 0, 127);border-radius:%1;}").arg(0));
        mark->setGeometry(0, 0, 0, 0);
    }
}

// Has no effect, not even to hide, while m_bCorner is false.
void CustomSizeLabel::SetCornerVisible(bool visible)
{
    if (!m_bCorner)
        return;
    for (QLabel* mark : m_pCorner) {
        mark->setVisible(visible);
        if (visible)
            mark->raise();
    }
}

void CustomSizeLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // m_bCorner has to be true before the resize that should place the marks; turning it on later
    // leaves them where they are until the next one.
    if (!m_bCorner)
        return;
    const QVector<QRect> marks = ControlRules::CornerMarks(width(), height());
    for (int i = 0; i < 4; ++i)
        m_pCorner[i]->setGeometry(marks[i]);
}

CustomGrpBox::CustomGrpBox(QWidget* parent) : QGroupBox(parent)
{
    setStyleSheet(NormalStyle());
}

QString CustomGrpBox::NormalStyle()
{
    return QStringLiteral("QGroupBox {background-color: #B5BEC8;border: 2px solid gray;border-radius: 5px;}");
}

QString CustomGrpBox::HoverStyle()
{
    return QStringLiteral("QGroupBox {background-color: #748598;border: 2px solid gray;border-radius: 5px;}");
}

void CustomGrpBox::enterEvent(QEvent* event)
{
    setStyleSheet(HoverStyle());
    setCursor(Qt::OpenHandCursor);
    QGroupBox::enterEvent(event);
}

void CustomGrpBox::leaveEvent(QEvent* event)
{
    setStyleSheet(NormalStyle());
    setCursor(Qt::ArrowCursor);
    QGroupBox::leaveEvent(event);
}

void PaintScrollBarMarks(QPainter& painter, const QScrollBar& bar)
{
    // QScrollBar's own initStyleOption is protected, so the option is filled by hand. initFrom
    // sets only the general widget state; without the range, position and page step the style
    // could not place the slider.
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.orientation = bar.orientation();
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    opt.upsideDown = bar.invertedAppearance();
    if (bar.orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    QStyle* style = bar.style();
    const QRect slider = style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, &bar);
    const QRect sub = style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubPage, &bar);
    const QRect add = style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddPage, &bar);
    const ControlRules::ScrollMarks m = ControlRules::ScrollBarMarks(bar.orientation(), slider, sub, add);

    // Spans the corner points themselves: (5, 19) to (7, 39) becomes 2 wide and 20 high, centred
    // on x = 6 under the chevron's tip. A direct QRectF(r) would be 3 wide and off centre by half
    // a pixel.
    auto span = [](const QRect& r) { return QRectF(QPointF(r.topLeft()), QPointF(r.bottomRight())); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 128), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(m.chevronStart.constData(), m.chevronStart.size());
    painter.drawPolyline(m.chevronEnd.constData(), m.chevronEnd.size());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(238, 251, 207, 255));
    painter.drawRoundedRect(span(m.grip), 5, 5);
    painter.setBrush(QColor(238, 251, 207, 76));
    for (const QRect& marker : m.pageMarkers)
        painter.drawRoundedRect(span(marker), 5, 5);
    painter.restore();
}

namespace
{

// The shadow's picture is painted when the label is first shown: the panels
// that cast one are built hidden at start, many never opened.
class PanelShadow : public QLabel
{
public:
    PanelShadow(QWidget* parent, int radius, int blur, const QColor& color)
        : QLabel(parent), m_radius(radius), m_blur(blur), m_color(color)
    {
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        // Before the first show the pixmap is null and its size differs from the label's. Later
        // shows reuse the picture unless the label was resized in between.
        if (pixmap(Qt::ReturnByValue).size() != size())
            setPixmap(paint(size()));
        QLabel::showEvent(e);
    }

private:
    QPixmap paint(QSize size) const
    {
        QPixmap shadow(size);
        shadow.fill(Qt::transparent);
        // Rings stacked inward from the outer edge: the alpha grows towards
        // the inside, as a blur of the panel's outline would.
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // At least one step, so a blur of 0 does not divide by zero below. With a blur of 10 there
        // are 20 filled shapes, each with 1/20 of the colour's alpha: the outermost pixels get one
        // layer, those 20 or more inside get all of them.
        const int steps = qMax(1, 2 * m_blur);
        QColor ring = m_color;
        ring.setAlphaF(m_color.alphaF() / steps);
        p.setBrush(ring);
        for (int i = 0; i < steps; ++i) {
            const QRectF r = QRectF(shadow.rect()).adjusted(i, i, -i, -i);
            // A small label runs out of area before the steps do.
            if (r.width() <= 0 || r.height() <= 0)
                break;
            p.drawRoundedRect(r, m_radius + m_blur - i / 2.0, m_radius + m_blur - i / 2.0);
        }
        return shadow;
    }

    int m_radius;
    int m_blur;
    QColor m_color;
};

} // namespace

// Call it once the panel has its place, as the shadow does not follow later moves. Returns null
// for a panel without a parent; otherwise the parent owns the label. The label is a sibling, so
// hiding the panel alone does not hide it.
QLabel* AddPanelShadow(QWidget* panel, QPoint offset, int radius, int blur, const QColor& color)
{
    QWidget* parent = panel->parentWidget();
    if (!parent)
        return nullptr;
    // A 200 x 100 panel at (100, 50) with offset (0, 4) and blur 10 gets a 220 x 120 label at (90,
    // 44).
    const QRect area = panel->geometry().translated(offset).adjusted(-blur, -blur, blur, blur);
    auto* label = new PanelShadow(parent, radius, blur, color);
    label->setObjectName(panel->objectName() + QStringLiteral("_shadow"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(area);
    label->stackUnder(panel);
    // Under a hidden parent this only marks the label to appear with it, so the painting waits
    // until then.
    label->show();
    return label;
}
