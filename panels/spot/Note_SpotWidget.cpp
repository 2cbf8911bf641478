/*
 * Covers its area with a grey shade and cuts one hole in it, which the user can drag, resize and
 * reshape. InitWidget has to run first, as it sets the scale, the styles and the signal links;
 * SetSpotArea then gives the area and centres the hole. Size sliders, shape buttons and drags
 * change m_diameter, m_shape or the centre and end in DrawMask, which rebuilds the window mask and
 * moves the close button. SpotGeometry does the arithmetic, CoverControls the fading and the
 * pairing of sliders.
 */
#include "panels/spot/Note_SpotWidget.h"

#include "core/language/LanguageTexts.h"
#include "panels/images/PanelImages.h"
#include "panels/spot/CoverControls.h"
#include "panels/spot/CoverStyle.h"

#include <QBitmap>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace
{

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

// A null table gives an empty caption, and so does an index outside it, since QVector::value falls
// back to an empty QString.
QString spotText(const QVector<QString>* texts, int key)
{
    return texts ? texts->value(LanguageTexts::indexOf(LangGroup::Spot, key)) : QString();
}

} // namespace

using CoverControls::makeButton;
using CoverControls::makeSlider;

// Builds the children at fixed starting positions and without signal links; in mode 4 SetSpotArea
// replaces the positions of the captions, sliders and shape buttons.
Note_SpotWidget::Note_SpotWidget(QWidget* parent) : QWidget(parent)
{
    InitPanelImages();
    setObjectName(QStringLiteral("Note_SpotWidget"));
    resize(535, 300);
    const QString trans = QString::fromUtf8("투명도");
    const QString size = QString::fromUtf8("크기");
    const QString shape = QString::fromUtf8("모양");
    btnClose = makeButton(this, "btnClose", QRect(250, 130, 25, 25));
    label = makeLabel(this, "label", QString(), QRect(200, 200, 0, 0));
    labelTransL = makeLabel(this, "labelTransL", trans, QRect(30, 30, 60, 30));
    labelSizeL = makeLabel(this, "labelSizeL", size, QRect(30, 60, 60, 30));
    labelShapeL = makeLabel(this, "labelShapeL", shape, QRect(30, 90, 60, 30));
    sliderTransL = makeSlider(this, "sliderTransL", QRect(100, 30, 150, 30));
    sliderSizeL = makeSlider(this, "sliderSizeL", QRect(100, 60, 150, 30));
    btnCircleL = makeButton(this, "btnCircleL", QRect(100, 90, 25, 25));
    btnRectL = makeButton(this, "btnRectL", QRect(140, 90, 25, 25));
    labelTransR = makeLabel(this, "labelTransR", trans, QRect(290, 30, 60, 30));
    labelSizeR = makeLabel(this, "labelSizeR", size, QRect(290, 60, 60, 30));
    labelShapeR = makeLabel(this, "labelShapeR", shape, QRect(290, 90, 60, 30));
    sliderTransR = makeSlider(this, "sliderTransR", QRect(360, 30, 150, 30));
    sliderSizeR = makeSlider(this, "sliderSizeR", QRect(360, 60, 150, 30));
    btnCircleR = makeButton(this, "btnCircleR", QRect(360, 90, 25, 25));
    btnRectR = makeButton(this, "btnRectR", QRect(400, 90, 25, 25));
}

// Puts size, shape and transparency back to their starting values. The first mask waits for
// SetSpotArea, because the area is still 0 by 0 until then.
void Note_SpotWidget::InitWidget(double dpiRatio, QVector<QString>* spotTexts, const QString& fontFamily,
                                 int fontSize)
{
    setFixedSize(size());
    m_dpiRatio = dpiRatio;
    m_spotTexts = spotTexts;
    m_e = SpotGeometry::rowSize(dpiRatio);
    // Must match the 340 set on the size sliders below: on a first run they are not linked yet and
    // cannot set the diameter themselves.
    m_diameter = SpotGeometry::holeDiameter(340, dpiRatio);
    m_shape = 0;
    m_captionFontSize = fontSize - 3;

    CoverControls::setGreyShade(this);

    btnClose->setStyleSheet(CoverStyle::closeButtonStyle());
    btnClose->setFixedSize(m_e, m_e);
    const QString circleStyle =
        QStringLiteral("QPushButton {border-image: url(:/Etc/FigureFillEllipse1);}") +
        QStringLiteral("QPushButton:pressed {border-image: url(:/Etc/FigureFillEllipse3);}") +
        QStringLiteral("QPushButton:checked {border-image: url(:/Etc/FigureFillEllipse3);}");
    const QString rectStyle =
        QStringLiteral("QPushButton {border-image: url(:/Etc/FigureFillRect1);}") +
        QStringLiteral("QPushButton:pressed {border-image: url(:/Etc/FigureFillRect3);}") +
        QStringLiteral("QPushButton:checked {border-image: url(:/Etc/FigureFillRect3);}");
    // Both copies of a shape button are checkable so that the checked style marks the shape in
    // use; the circle goes with m_shape 0.
    for (QPushButton* b : {btnCircleL, btnCircleR}) {
        b->setStyleSheet(circleStyle);
        b->setCheckable(true);
        b->setChecked(true);
    }
    for (QPushButton* b : {btnRectL, btnRectR}) {
        b->setStyleSheet(rectStyle);
        b->setCheckable(true);
        b->setChecked(false);
    }

    const QString sliderStyle = CoverStyle::sliderStyle(dpiRatio);
    for (QSlider* s : {sliderTransL, sliderTransR})
        CoverControls::setUpTransSlider(s, sliderStyle);
    for (QSlider* s : {sliderSizeL, sliderSizeR}) {
        s->setStyleSheet(sliderStyle);
        // Both size sliders need the same range, or the twin would clamp a mirrored value and the
        // two would disagree.
        s->setRange(100, 400);
        s->setSingleStep(1);
        s->setPageStep(30);
        s->setValue(340);
    }

    const QString caption = CoverStyle::captionStyle(m_captionFontSize, fontFamily);
    for (QLabel* l : {labelTransL, labelTransR, labelSizeL, labelSizeR, labelShapeL, labelShapeR})
        l->setStyleSheet(caption);
    for (QLabel* l : {labelTransL, labelTransR})
        l->setText(spotText(spotTexts, 1209));
    for (QLabel* l : {labelSizeL, labelSizeR})
        l->setText(spotText(spotTexts, 1210));
    for (QLabel* l : {labelShapeL, labelShapeR})
        l->setText(spotText(spotTexts, 1211));

    // Set-up may run again; every wiring is made once.
    for (QMetaObject::Connection* c : {&m_linkTransL, &m_linkTransR, &m_linkSizeL, &m_linkSizeR})
        disconnect(*c);
    // No connection handles are kept for the buttons, so all their links to this widget are
    // dropped; otherwise a second run would make one click call its slot twice.
    disconnect(btnClose, nullptr, this, nullptr);
    for (QPushButton* b : {btnCircleL, btnCircleR, btnRectL, btnRectR})
        disconnect(b, nullptr, this, nullptr);
    connect(btnClose, &QPushButton::clicked, this, &Note_SpotWidget::spotClose);
    m_linkTransL =
        connect(sliderTransL, &QSlider::valueChanged, this, &Note_SpotWidget::sliderTransL_valueChanged);
    m_linkTransR =
        connect(sliderTransR, &QSlider::valueChanged, this, &Note_SpotWidget::sliderTransR_valueChanged);
    m_linkSizeL =
        connect(sliderSizeL, &QSlider::valueChanged, this, &Note_SpotWidget::sliderSizeL_valueChanged);
    m_linkSizeR =
        connect(sliderSizeR, &QSlider::valueChanged, this, &Note_SpotWidget::sliderSizeR_valueChanged);
    for (QPushButton* b : {btnCircleL, btnCircleR})
        connect(b, &QPushButton::clicked, this, &Note_SpotWidget::btnCircle_clicked);
    for (QPushButton* b : {btnRectL, btnRectR})
        connect(b, &QPushButton::clicked, this, &Note_SpotWidget::btnRect_clicked);

    m_effect = CoverControls::ensureFade(this, m_effect);
    m_bDrag = false;
}

// Each mode stores the area, returns the hole to its centre and redraws the mask, so 1920 by 1080
// puts it at (960, 540). Only mode 4 also resizes the widget and places the controls.
void Note_SpotWidget::SetSpotArea(int mode, int width, int height)
{
    m_mode = mode;
    m_width = width;
    m_height = height;
    m_cx = width / 2;
    m_cy = height / 2;
    DrawMask();
    if (mode != 4)
        return;

    setFixedSize(width, height);
    move(0, 0);
    QLabel* left[3] = {labelTransL, labelSizeL, labelShapeL};
    QSize natural[3];
    for (int row = 0; row < 3; ++row) {
        left[row]->setGeometry(m_e, (row + 1) * m_e, 3 * m_e, m_e);
        // Shrinks the caption to its text in the style InitWidget has set; these natural sizes
        // decide where the sliders start.
        left[row]->adjustSize();
        natural[row] = left[row]->size();
    }
    const SpotGeometry::Layout l = SpotGeometry::layout(m_e, width, natural);
    labelTransL->setGeometry(l.labelTrans[0]);
    labelSizeL->setGeometry(l.labelSize[0]);
    labelShapeL->setGeometry(l.labelShape[0]);
    labelTransR->setGeometry(l.labelTrans[1]);
    labelSizeR->setGeometry(l.labelSize[1]);
    labelShapeR->setGeometry(l.labelShape[1]);
    sliderTransL->setGeometry(l.sliderTrans[0]);
    sliderTransR->setGeometry(l.sliderTrans[1]);
    sliderSizeL->setGeometry(l.sliderSize[0]);
    sliderSizeR->setGeometry(l.sliderSize[1]);
    btnCircleL->setGeometry(l.btnCircle[0]);
    btnCircleR->setGeometry(l.btnCircle[1]);
    btnRectL->setGeometry(l.btnRect[0]);
    btnRectR->setGeometry(l.btnRect[1]);
}

// Takes widget coordinates and tests them against the centre, diameter and shape that DrawMask
// also uses.
bool Note_SpotWidget::IsPointInSpot(QPoint pos) const
{
    return SpotGeometry::pointInHole(pos, QPoint(m_cx, m_cy), m_diameter, m_shape == 0);
}

// The left slider can speak for both, since the slot of each sets the other to its own value.
int Note_SpotWidget::GetSpotTrans() const
{
    return sliderTransL->value();
}

// In slider units, 100 to 400 once InitWidget has run, not in pixels.
int Note_SpotWidget::GetSpotSize() const
{
    return sliderSizeL->value();
}

// Reads the button, not m_shape; InitWidget and SetShape keep the two in step.
bool Note_SpotWidget::isCircleType() const
{
    return btnCircleL->isChecked();
}

double Note_SpotWidget::opacity() const
{
    return CoverControls::opacity(m_effect);
}

// The right slider is set with its link cut, so its slot does not run and apply the same value a
// second time.
void Note_SpotWidget::sliderTransL_valueChanged(int value)
{
    CoverControls::applyTrans(this, m_effect, value);
    CoverControls::setTwin(this, sliderTransR, m_linkTransR, &Note_SpotWidget::sliderTransR_valueChanged,
                           value);
}

void Note_SpotWidget::sliderTransR_valueChanged(int value)
{
    CoverControls::applyTrans(this, m_effect, value);
    CoverControls::setTwin(this, sliderTransL, m_linkTransL, &Note_SpotWidget::sliderTransL_valueChanged,
                           value);
}

// At a ratio of 1.5 a value of 200 gives a hole 300 pixels wide. Because the twin's link is cut
// while it follows, the mask is drawn once per change, not twice.
void Note_SpotWidget::sliderSizeL_valueChanged(int value)
{
    m_diameter = SpotGeometry::holeDiameter(value, m_dpiRatio);
    DrawMask();
    CoverControls::setTwin(this, sliderSizeR, m_linkSizeR, &Note_SpotWidget::sliderSizeR_valueChanged, value);
}

void Note_SpotWidget::sliderSizeR_valueChanged(int value)
{
    m_diameter = SpotGeometry::holeDiameter(value, m_dpiRatio);
    DrawMask();
    CoverControls::setTwin(this, sliderSizeL, m_linkSizeL, &Note_SpotWidget::sliderSizeL_valueChanged, value);
}

// A click toggles a checkable button by itself, so all four are set from the shape: clicking the
// circle while it is active leaves it checked. setChecked emits toggled, not clicked, so the click
// slots are not entered again. Any value other than 0 means the square.
void Note_SpotWidget::SetShape(int shape)
{
    m_shape = shape;
    btnCircleL->setChecked(shape == 0);
    btnCircleR->setChecked(shape == 0);
    btnRectL->setChecked(shape != 0);
    btnRectR->setChecked(shape != 0);
    DrawMask();
}

void Note_SpotWidget::btnCircle_clicked()
{
    SetShape(0);
}

void Note_SpotWidget::btnRect_clicked()
{
    SetShape(1);
}

// Sends 1 for a circle and 0 for a square, the reverse of m_shape. The widget does not hide itself
// here.
void Note_SpotWidget::spotClose()
{
    emit Signal_SpotClose(GetSpotTrans(), GetSpotSize(), isCircleType() ? 1 : 0);
}

// Works from the stored area, centre, diameter and shape, so it must run after a change to any of
// them. An empty area keeps the old mask, yet the close button still moves.
void Note_SpotWidget::DrawMask()
{
    const bool circle = m_shape == 0;
    const QPoint c(m_cx, m_cy);
    if (m_width > 0 && m_height > 0) {
        // The hole is a window mask, so what lies below shows and takes input.
        QBitmap mask(m_width, m_height);
        // Bits of color1 stay part of the window; bits of color0 are cut out.
        mask.fill(Qt::color1);
        QPainter p(&mask);
        p.setBrush(QBrush(Qt::color0, Qt::SolidPattern));
        const QRect square = SpotGeometry::holeSquare(c, m_diameter);
        if (circle) {
            // The default pen leaves a one-pixel ring of shade round the hole.
            p.setPen(QPen(Qt::color1));
            p.drawEllipse(square);
        } else {
            p.fillRect(square, Qt::color0);
        }
        // Painting has to end before the bitmap is handed over as the mask.
        p.end();
        setMask(mask);
    }
    // The mask clips child widgets too, so the button is put beside the hole rather than in it.
    const int a = SpotGeometry::closeOffset(m_diameter, m_dpiRatio, circle);
    btnClose->move(SpotGeometry::closeButtonPos(c, a, m_e, m_width));
}

// Fills just the four rectangles inControlZone reads and leaves the rest empty; if that test
// starts to use another, it must be added here. Reading the live widgets keeps the zones right
// whichever positions are in force.
SpotGeometry::Layout Note_SpotWidget::CurrentLayout() const
{
    SpotGeometry::Layout l;
    l.sliderTrans[0] = sliderTransL->geometry();
    l.btnCircle[0] = btnCircleL->geometry();
    l.labelTrans[1] = labelTransR->geometry();
    l.btnCircle[1] = btnCircleR->geometry();
    return l;
}

// Presses on captions and in the gaps between controls arrive here too, so the zone test keeps a
// near miss on a slider from moving the hole.
void Note_SpotWidget::mousePressEvent(QMouseEvent* event)
{
    if (SpotGeometry::inControlZone(event->pos(), CurrentLayout(), m_e, m_width))
        return;
    m_lastDrag = event->pos();
    m_bDrag = true;
}

void Note_SpotWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDrag)
        return;
    // Not clamped: the hole may leave the widget.
    m_cx += event->pos().x() - m_lastDrag.x();
    m_cy += event->pos().y() - m_lastDrag.y();
    // Each move adds only the step since the last one: going from (600, 300) to (610, 295) shifts
    // the centre by 10 and -5. Without this line earlier steps would be counted again.
    m_lastDrag = event->pos();
    DrawMask();
}

void Note_SpotWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_bDrag = false;
}
