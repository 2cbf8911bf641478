/*
 * Builds the sliders and buttons of a cover and controls how transparent the cover is through an
 * opacity effect. The caller keeps the effect pointer that ensureFade returns and passes it to the
 * later calls.
 */
#include "panels/spot/CoverControls.h"

#include "panels/spot/SpotGeometry.h"

#include <QGraphicsOpacityEffect>
#include <QPushButton>

namespace CoverControls
{

QSlider* makeSlider(QWidget* parent, const char* name, QRect geometry)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    // Keeps a click or Tab from moving keyboard focus to the control.
    s->setFocusPolicy(Qt::NoFocus);
    s->setGeometry(geometry);
    return s;
}

QPushButton* makeButton(QWidget* parent, const char* name, QRect geometry)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(25, 25));
    b->setGeometry(geometry);
    return b;
}

void setGreyShade(QWidget* cover)
{
    QPalette pal = cover->palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::gray, Qt::SolidPattern));
    cover->setPalette(pal);
}

void setUpTransSlider(QSlider* slider, const QString& style)
{
    slider->setStyleSheet(style);
    // A page step of 5 crosses the range in six steps.
    slider->setRange(0, 30);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setValue(0);
}

QGraphicsOpacityEffect* ensureFade(QWidget* cover, QGraphicsOpacityEffect* effect)
{
    // An existing effect is returned untouched, keeping its opacity. The cover owns the effect,
    // and installing another one deletes it.
    if (effect)
        return effect;
    effect = new QGraphicsOpacityEffect(cover);
    effect->setOpacity(0.999);
    cover->setGraphicsEffect(effect);
    // Makes the cover paint its palette's Window brush, the one setGreyShade sets.
    cover->setAutoFillBackground(true);
    return effect;
}

void applyTrans(QWidget* cover, QGraphicsOpacityEffect* effect, int value)
{
    // Does nothing until ensureFade has made an effect.
    if (!effect)
        return;
    effect->setOpacity(SpotGeometry::opacityForTrans(value));
    cover->setGraphicsEffect(effect);
    cover->setAutoFillBackground(true);
}

double opacity(const QGraphicsOpacityEffect* effect)
{
    // A cover without an effect counts as fully opaque.
    return effect ? effect->opacity() : 1.0;
}

} // namespace CoverControls
