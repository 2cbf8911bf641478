// The panels by member name.

#include "mainwindow/Note_MainDialog.h"

void Note_MainDialog::RegisterPanel(const QString& name, QWidget* panel)
{
    if (panel) {
        m_panels.insert(name, panel);
        m_unmadePanels.remove(name);
    }
}

void Note_MainDialog::KeepPanelMaker(const char* name, std::unique_ptr<PanelMaker> maker)
{
    if (name)
        m_unmadePanels.insert(QLatin1String(name), maker.get());
    m_panelMakers.push_back(std::move(maker));
}

// A panel looked up by name is a use: one not built yet is built.
QWidget* Note_MainDialog::Panel(const QString& name) const
{
    if (PanelMaker* maker = m_unmadePanels.value(name))
        maker->make();
    return m_panels.value(name).data();
}

QWidget* Note_MainDialog::BuiltPanel(const QString& name) const
{
    return m_panels.value(name).data();
}

// A panel not built yet is hidden: these leave it unbuilt.
bool Note_MainDialog::PanelVisible(const QString& name) const
{
    const QWidget* w = m_panels.value(name).data();
    return w && w->isVisible();
}

void Note_MainDialog::HidePanel(const QString& name)
{
    if (QWidget* w = m_panels.value(name).data())
        w->hide();
}

void Note_MainDialog::UnregisterPanel(const QString& name)
{
    m_panels.remove(name);
    m_unmadePanels.remove(name);
}

QStringList Note_MainDialog::PanelNames() const
{
    return m_panels.keys() + m_unmadePanels.keys();
}
