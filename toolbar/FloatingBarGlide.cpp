/*
 * Slides the visible floating bar from its drop point to a side edge, one glide at a time. The
 * target comes from FloatingLayout::GlideTarget, and m_wire connects the animation before it
 * starts.
 */
#include "toolbar/FloatingBarGlide.h"

#include "toolbar/FloatingLayout.h"
#include "toolbar/Note_FloatingWidgetNew.h"

#include <QDebug>
#include <QEasingCurve>
#include <QPropertyAnimation>

namespace
{
const char* const kGlideName = "FloatingGlide";
}

void FloatingBarGlide::glide(QPoint sPt, QPoint ePt, double distance)
{
    const LazyPanel<Note_FloatingWidgetNew>& bar = *m_parts.bar;
    QWidget* window = m_parts.window;
    if (!bar || !bar->isVisible())
        return;
    // Finding the old glide by object name avoids keeping a pointer that DeleteWhenStopped would
    // leave dangling.
    if (auto* running = window->findChild<QPropertyAnimation*>(QLatin1String(kGlideName))) {
        running->stop();
        delete running;
    }
    qDebug() << "Slot_Animation_Move |" << sPt << ePt << distance;
    // Equal x counts as right, matching GlideTarget.
    qDebug() << (ePt.x() < sPt.x() ? "=== LEFT ===" : "=== RIGHT ===");
    const QPoint target = FloatingLayout::GlideTarget(sPt, ePt, window->width(), bar->width());

    auto* glide = new QPropertyAnimation(bar, "pos", window);
    glide->setObjectName(QLatin1String(kGlideName));
    glide->setDuration(bar->GetGlideDuration());
    glide->setStartValue(ePt);
    glide->setEndValue(target);
    glide->setEasingCurve(QEasingCurve::OutQuad);
    m_wire(glide);
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}
