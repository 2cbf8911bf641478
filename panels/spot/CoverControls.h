#pragma once

// Widgets and wiring the spotlight and the blind both build: their buttons and
// sliders, the grey shade, its fade, and the mirrored slider pairs.

#include <QMetaObject>
#include <QRect>
#include <QSlider>

class QGraphicsOpacityEffect;
class QPushButton;
class QWidget;

namespace CoverControls
{

QSlider* makeSlider(QWidget* parent, const char* name, QRect geometry);
QPushButton* makeButton(QWidget* parent, const char* name, QRect geometry);
void setGreyShade(QWidget* cover);
// Transparency from 0 (opaque) to 30, starting opaque.
void setUpTransSlider(QSlider* slider, const QString& style);

// One effect fades the shade and every control on it; made once.
QGraphicsOpacityEffect* ensureFade(QWidget* cover, QGraphicsOpacityEffect* effect);
void applyTrans(QWidget* cover, QGraphicsOpacityEffect* effect, int value);
double opacity(const QGraphicsOpacityEffect* effect);

// The twin follows without calling back into this pair.
template <class W>
void setTwin(W* owner, QSlider* twin, QMetaObject::Connection& link, void (W::*slot)(int), int value)
{
    QObject::disconnect(link);
    twin->setValue(value);
    link = QObject::connect(twin, &QSlider::valueChanged, owner, slot);
}

} // namespace CoverControls
