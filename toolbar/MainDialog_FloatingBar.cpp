// The floating tool bar's slots: closing popups when the bar is dragged or
// resized, and the glide that carries a flung bar to an edge (FloatingBarGlide).

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "toolbar/FloatingBarGlide.h"
#include "toolbar/Note_FloatingWidgetNew.h"

#include <QDebug>
#include <QPropertyAnimation>

void Note_MainDialog::WidgetHideAll()
{
    Widget_Clear(QString());
}

void Note_MainDialog::Slot_Animation_Move(QPoint sPt, QPoint ePt, qreal distance)
{
    const auto wire = [this](QPropertyAnimation* glide) { wiring::wire(*this, glide, wiring::kGlideRows); };
    FloatingBarGlide({this, &FloatingWidgetNew}, wire).glide(sPt, ePt, distance);
}

void Note_MainDialog::Slot_AnimationValueChanged(const QVariant&)
{
    if (FloatingWidgetNew && FloatingWidgetNew->isVisible())
        FloatingWidgetNew->AdjustPosition();
}

void Note_MainDialog::Slot_FloatingAniFinished()
{
    qDebug() << "call Slot_FloatingAniFinished()";
    Slot_AnimationValueChanged(QVariant());
}
