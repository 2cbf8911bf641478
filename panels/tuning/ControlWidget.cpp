/*
 * Shows two number fields for a glide's distance and duration and hands both on in one signal when
 * Apply is clicked; edits are not announced before that.
 */
#include "panels/tuning/ControlWidget.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

ControlWidget::ControlWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(tr("Floating menu"));
    m_distance = new QSpinBox(this);
    m_distance->setRange(0, 1000);
    m_duration = new QSpinBox(this);
    m_duration->setRange(0, 10000);
    m_duration->setSuffix(QStringLiteral(" ms"));
    auto* apply = new QPushButton(tr("Apply"), this);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Glide distance"), m_distance);
    form->addRow(tr("Glide duration"), m_duration);
    form->addRow(apply);
    connect(apply, &QPushButton::clicked, this, &ControlWidget::slot_apply);
}

// The ratio is ignored. The spin boxes clamp what they are given, so a duration of 12000 is shown,
// and later reported, as 10000.
void ControlWidget::InitWidget(double, int distance, int duration)
{
    m_distance->setValue(distance);
    m_duration->setValue(duration);
}

int ControlWidget::distance() const
{
    return m_distance->value();
}

int ControlWidget::duration() const
{
    return m_duration->value();
}

void ControlWidget::slot_apply()
{
    emit sig_floatingmenu_apply(distance(), duration());
}
