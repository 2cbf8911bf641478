// The floating tool bar's side of the main window: closing popups when the bar
// is dragged or resized, and the glide that carries a flung bar to an edge.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "toolbar/FloatingLayout.h"
#include "toolbar/Note_FloatingWidgetNew.h"

#include <QDebug>
#include <QEasingCurve>
#include <QPropertyAnimation>

namespace
{
const char* const kGlideName = "FloatingGlide";
}

void Note_MainDialog::WidgetHideAll()
{
    Widget_Clear(QString());
}

void Note_MainDialog::Slot_Animation_Move(QPoint sPt, QPoint ePt, qreal distance)
{
    if (!FloatingWidgetNew || !FloatingWidgetNew->isVisible())
        return;
    if (auto* running = findChild<QPropertyAnimation*>(QLatin1String(kGlideName))) {
        running->stop();
        delete running;
    }
    qDebug() << "Slot_Animation_Move |" << sPt << ePt << distance;
    qDebug() << (ePt.x() < sPt.x() ? "=== LEFT ===" : "=== RIGHT ===");
    const QPoint target = FloatingLayout::GlideTarget(sPt, ePt, width(), FloatingWidgetNew->width());

    auto* glide = new QPropertyAnimation(FloatingWidgetNew, "pos", this);
    glide->setObjectName(QLatin1String(kGlideName));
    glide->setDuration(FloatingWidgetNew->GetGlideDuration());
    glide->setStartValue(ePt);
    glide->setEndValue(target);
    glide->setEasingCurve(QEasingCurve::OutQuad);
    wiring::wire(*this, glide, wiring::kGlideRows);
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

void Note_MainDialog::Slot_AnimationValueChanged(const QVariant&)
{
    if (FloatingWidgetNew && FloatingWidgetNew->isVisible())
        FloatingWidgetNew->AdjustPosition();
}

void Note_MainDialog::Slot_FloatingAniFinished()
{
    qDebug() << "call Slot_FloatingAniFinished()";
    if (FloatingWidgetNew && FloatingWidgetNew->isVisible())
        FloatingWidgetNew->AdjustPosition();
}
