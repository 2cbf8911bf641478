// The panels by member name.

#include "mainwindow/Note_MainDialog.h"

void Note_MainDialog::RegisterPanel(const QString& name, QWidget* panel)
{
    if (panel)
        m_panels.insert(name, panel);
}

QWidget* Note_MainDialog::Panel(const QString& name) const
{
    return m_panels.value(name).data();
}

bool Note_MainDialog::PanelVisible(const QString& name) const
{
    const QWidget* w = Panel(name);
    return w && w->isVisible();
}

void Note_MainDialog::HidePanel(const QString& name)
{
    if (QWidget* w = Panel(name))
        w->hide();
}

void Note_MainDialog::UnregisterPanel(const QString& name)
{
    m_panels.remove(name);
}

QStringList Note_MainDialog::PanelNames() const
{
    return m_panels.keys();
}
