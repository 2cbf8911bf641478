/*
 * Draws an on/off switch whose thumb and colours glide between two looks. A change of the checked
 * state, by code or by click, reaches announce, which emits stateChanged and then calls
 * toggleState to restart three animations. Their steps send the switch a StyleAnimationUpdate
 * event, which makes a visible widget repaint, and painting reads the animations' current values.
 * The animations therefore hold the enabled look: initState sets it without moving, while a
 * disabled switch is drawn from the checked state instead. The thumb's shadow is a pixmap rebuilt
 * on resize.
 */
#include "toolbar/controls/Switch.h"

#include "toolbar/controls/SwitchGeometry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QImage>
#include <QPainter>

// Qt's own blur, exported by QtWidgets (the blur effect uses it).
Q_DECL_IMPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                int transposed = 0);

Animator::Animator(QObject* target, QObject* parent) : QVariantAnimation(parent)
{
    if (target)
        setTargetObject(target);
}

Animator::~Animator()
{
    // Stopped here while updateState still resolves to this class; in a base destructor the
    // override is gone.
    stop();
}

QObject* Animator::targetObject() const
{
    return m_target.data();
}

void Animator::setTargetObject(QObject* target)
{
    // A running animation keeps its target; stop it before setting another.
    if (state() == QAbstractAnimation::Running) {
        qWarning("Animation::setTargetObject: you can't change the target of a running animation");
        return;
    }
    m_target = target;
}

void Animator::updateCurrentValue(const QVariant& value)
{
    Q_UNUSED(value)
    if (!m_target)
        return;
    QEvent step(QEvent::StyleAnimationUpdate);
    // Events start out accepted, so the flag is cleared to learn whether the target took the step.
    // QWidget accepts it while it is visible and its window is not minimised.
    step.setAccepted(false);
    QCoreApplication::sendEvent(m_target.data(), &step);
    if (!step.isAccepted())
        stop();
}

void Animator::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    // Without a target the start is reported and the base class is not told of the state change.
    if (!m_target && oldState == QAbstractAnimation::Stopped) {
        qWarning("Animation::updateState: Changing state of an animation without target");
        return;
    }
    QVariantAnimation::updateState(newState, oldState);
    if (!endValue().isValid() && direction() == QAbstractAnimation::Forward)
        qWarning("Animation::updateState (%s): starting an animation without end value",
                 m_target ? m_target->metaObject()->className() : "");
}

SelectionControl::SelectionControl(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("SelectionControl"));
    setCheckable(true);
}

void SelectionControl::enterEvent(QEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    QAbstractButton::enterEvent(event);
}

// Qt calls this from setChecked, with the new state already stored. During a click it is held back
// and nextCheckState announces instead, so a click is announced once.
void SelectionControl::checkStateSet()
{
    announce();
}

void SelectionControl::nextCheckState()
{
    // The base flips the checked state first, so announce reads the new one.
    QAbstractButton::nextCheckState();
    announce();
}

void SelectionControl::announce()
{
    const bool on = isChecked();
    // Directly connected slots run before the animation starts and still find the old look.
    emit stateChanged(on ? 2 : 0);
    toggleState(on ? Qt::Checked : Qt::Unchecked);
}

Switch::Switch(QWidget* parent) : SelectionControl(parent)
{
    m_height = SwitchGeometry::kHeight;
    m_font = QFont(QStringLiteral("Roboto medium"));
    m_font.setPointSize(13);
    m_indicatorMargin = SwitchGeometry::kMargins;
    m_thumbOnColor = Qt::white;
    m_trackOnColor = QColor(QStringLiteral("#219fff"));
    m_thumbOffColor = Qt::white;
    m_trackOffColor = QColor(QStringLiteral("#9a9a9a"));
    m_thumbDisabledColor = QColor(QStringLiteral("#bdbdbd"));
    m_trackDisabledColor = QColor(QStringLiteral("#000000"));
    m_textColor = QColor(QStringLiteral("#000000"));
    init();
}

void Switch::init()
{
    using SwitchGeometry::WithOpacity;
    setFont(m_font);
    setObjectName(QStringLiteral("Switch"));
    // The first argument is the target that gets the steps, the second the parent that deletes the
    // animator.
    m_thumbBrushAnimation = new Animator(this, this);
    m_trackBrushAnimation = new Animator(this, this);
    m_thumbPosAnimation = new Animator(this, this);
    m_thumbBrushAnimation->setDuration(150);
    m_thumbBrushAnimation->setEasingCurve(QEasingCurve::Linear);
    m_trackBrushAnimation->setDuration(150);
    m_trackBrushAnimation->setEasingCurve(QEasingCurve::Linear);
    m_thumbPosAnimation->setDuration(150);
    m_thumbPosAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    const QColor trackOff = WithOpacity(m_trackOffColor, m_trackOffOpacity);
    const QColor thumbOff = WithOpacity(m_thumbOffColor, m_thumbOffOpacity);
    // Equal start and end values give both colour animations a current value at once, so the first
    // paint has the off colours without anything having run.
    m_trackBrushAnimation->setStartValue(trackOff);
    m_trackBrushAnimation->setEndValue(trackOff);
    m_thumbBrushAnimation->setStartValue(thumbOff);
    m_thumbBrushAnimation->setEndValue(thumbOff);
    // Text uses the same colour in both groups; painting dims the disabled text through opacity.
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, m_textColor);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, m_textColor);
    setPalette(p);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_ratio = 1.0;
}

void Switch::setDpiRatio(double ratio)
{
    m_ratio = ratio;
    // The size hint scales with the ratio, so layouts have to ask again.
    updateGeometry();
    update();
}

void Switch::initState(bool checked)
{
    using SwitchGeometry::WithOpacity;
    const QVariant pos = checked ? SwitchGeometry::kTravel : 0;
    const QColor track = checked ? WithOpacity(m_trackOnColor, m_trackOnOpacity)
                                 : WithOpacity(m_trackOffColor, m_trackOffOpacity);
    const QColor thumb = checked ? WithOpacity(m_thumbOnColor, m_thumbOnOpacity)
                                 : WithOpacity(m_thumbOffColor, m_thumbOffOpacity);
    if (m_thumbPosAnimation) {
        // With start and end equal, the current value is pos at whatever time the animation
        // stands, so nothing needs to run.
        m_thumbPosAnimation->setStartValue(pos);
        m_thumbPosAnimation->setEndValue(pos);
    }
    if (m_trackBrushAnimation) {
        m_trackBrushAnimation->setStartValue(track);
        m_trackBrushAnimation->setEndValue(track);
    }
    if (m_thumbBrushAnimation) {
        m_thumbBrushAnimation->setStartValue(thumb);
        m_thumbBrushAnimation->setEndValue(thumb);
    }
    update();
}

void Switch::toggleState(Qt::CheckState state)
{
    using SwitchGeometry::WithOpacity;
    const QColor thumbOn = WithOpacity(m_thumbOnColor, m_thumbOnOpacity);
    const QColor thumbOff = WithOpacity(m_thumbOffColor, m_thumbOffOpacity);
    const QColor trackOn = WithOpacity(m_trackOnColor, m_trackOnOpacity);
    const QColor trackOff = WithOpacity(m_trackOffColor, m_trackOffOpacity);
    const bool on = state == Qt::Checked;
    // Checking always slides from the off end; unchecking from where the thumb is.
    if (m_thumbPosAnimation) {
        // Read before the keys change, because new start and end values replace the current value.
        const int from = on ? 0 : thumbPosition();
        // start does nothing on a running animation, so a second toggle within the 150 ms needs
        // the stop to begin anew.
        m_thumbPosAnimation->stop();
        m_thumbPosAnimation->setStartValue(from);
        m_thumbPosAnimation->setEndValue(on ? SwitchGeometry::kTravel : 0);
    }
    if (m_thumbBrushAnimation) {
        m_thumbBrushAnimation->stop();
        // Colours run over the full range from the opposite look, also when the last change was
        // cut short.
        m_thumbBrushAnimation->setStartValue(on ? thumbOff : thumbOn);
        m_thumbBrushAnimation->setEndValue(on ? thumbOn : thumbOff);
    }
    if (m_trackBrushAnimation) {
        m_trackBrushAnimation->stop();
        m_trackBrushAnimation->setStartValue(on ? trackOff : trackOn);
        m_trackBrushAnimation->setEndValue(on ? trackOn : trackOff);
    }
    for (Animator* a :
         {m_thumbPosAnimation.data(), m_thumbBrushAnimation.data(), m_trackBrushAnimation.data()})
        if (a)
            a->start();
}

QColor Switch::trackColor() const
{
    return m_trackBrushAnimation ? m_trackBrushAnimation->currentValue().value<QColor>() : QColor();
}

QColor Switch::thumbColor() const
{
    return m_thumbBrushAnimation ? m_thumbBrushAnimation->currentValue().value<QColor>() : QColor();
}

int Switch::thumbPosition() const
{
    // An animation that never got a value counts as the off end.
    return m_thumbPosAnimation ? m_thumbPosAnimation->currentValue().toInt() : 0;
}

bool Switch::animating() const
{
    for (const Animator* a :
         {m_thumbPosAnimation.data(), m_thumbBrushAnimation.data(), m_trackBrushAnimation.data()})
        if (a && a->state() == QAbstractAnimation::Running)
            return true;
    return false;
}

QSize Switch::sizeHint() const
{
    return SwitchGeometry::SizeHint(fontMetrics().horizontalAdvance(text()), m_ratio);
}

void Switch::resizeEvent(QResizeEvent* event)
{
    buildShadow();
    SelectionControl::resizeEvent(event);
}

// Draws a translucent black disc, blurs it into a second image and keeps that for painting. At
// ratio 1 the pixmap is 25 by 25, the disc has a radius of 10.5, which leaves a rim of 2, and the
// blur radius is 8.
void Switch::buildShadow()
{
    const double r = 12.5 * m_ratio;
    const double e = 2 * m_ratio;
    const int side = int(2 * r);
    QPixmap px(side, side);
    px.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is read; the two blocks below do the
        // same for their images.
        QPainter p(&px);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(QPointF(side / 2.0, side / 2.0), r - e, r - e);
    }
    // The blur works on premultiplied 32-bit images, so the disc is copied into one.
    QImage source(px.size(), QImage::Format_ARGB32_Premultiplied);
    source.setDevicePixelRatio(px.devicePixelRatioF());
    source.fill(Qt::transparent);
    {
        QPainter p(&source);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawPixmap(0, 0, px);
    }
    QImage blurred(px.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.setDevicePixelRatio(px.devicePixelRatioF());
    blurred.fill(Qt::transparent);
    {
        QPainter p(&blurred);
        qt_blurImage(&p, source, 4 * e, true, false);
    }
    m_shadow = QPixmap::fromImage(blurred);
}

void Switch::paintEvent(QPaintEvent*)
{
    using namespace SwitchGeometry;
    const double s = m_ratio;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF track = TrackRect(width(), s, rtl);
    const QRectF textRect = TextRect(QRectF(rect()), s, rtl);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);

    QRectF thumb;
    if (isEnabled()) {
        p.setOpacity(1.0);
        p.setPen(QPen(QColor(QStringLiteral("#80AFE2")), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.setBrush(trackColor());
        p.drawRoundedRect(track, 10 * s, 10 * s);
        // Just the centre of this rectangle places the shadow and the disc; its size is not drawn.
        thumb = ThumbRect(track, s, thumbPosition());
        p.setPen(Qt::NoPen);
        if (!m_shadow.isNull())
            p.drawPixmap(ShadowOrigin(thumb.center(), s), m_shadow);
        p.setBrush(thumbColor());
        p.drawEllipse(thumb.center(), 9.5 * s, 9.5 * s);
        if (!text().isEmpty()) {
            p.setOpacity(1.0);
            p.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
            p.setFont(font());
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
        }
        // The enabled look is finished; the rest draws the disabled one, which leaves the
        // animations unread.
        return;
    }

    // The opacity of 0.12 covers outline and fill together and is set back to 1 before the thumb.
    p.setOpacity(m_trackDisabledOpacity);
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(m_trackDisabledColor);
    p.drawRoundedRect(track, 10 * s, 10 * s);
    p.setOpacity(1.0);
    thumb = DisabledThumbRect(track, s, isChecked());
    p.setPen(Qt::NoPen);
    if (!m_shadow.isNull())
        p.drawPixmap(ShadowOrigin(thumb.center(), s), m_shadow);
    p.setBrush(WithOpacity(m_thumbDisabledColor, m_thumbDisabledOpacity));
    p.drawEllipse(thumb.center(), 9.5 * s, 9.5 * s);
    if (!text().isEmpty()) {
        p.setOpacity(m_disabledTextOpacity);
        p.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
        p.setFont(font());
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}
