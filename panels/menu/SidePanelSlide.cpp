#include "panels/menu/SidePanelSlide.h"

#include "documents/Note_PageExportWidget.h"
#include "drawing/InputController.h"
#include "pages/BoardController.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/menu/SidePanels.h"
#include "settings/SettingsController.h"

#include <QDebug>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

namespace
{
// The menu's entry in the usage report.
constexpr int kMenuUse = 1000;
} // namespace

void SidePanelSlide::toggleMenu()
{
    qDebug() << "=== Note_MainDialog::OptMenu() ===";
    emit useCounted(kMenuUse);
    if (Note_MenuWidget* menu = *m_parts.menu)
        slide(menu, QStringLiteral("MenuWidget"), int(245 * *m_parts.dpiRatio), 1, 0, 0, 0);
}

void SidePanelSlide::openPdfEntry()
{
    qDebug() << "call Note_MainDialog::Slot_OpenMenuPDF()";
    toggleMenu();
    if (m_parts.menu->isShown() && !m_reads->panelVisible(QStringLiteral("PDFLoadWidget")))
        (*m_parts.menu)->BtnPDFLoad();
}

void SidePanelSlide::hideMenu()
{
    if (Note_MenuWidget* menu = *m_parts.menu)
        menu->hide();
    for (const char* name : {"BgWidget", "InputWidget", "BgWidget2", "PageSelectWidget"})
        emit panelHideWanted(QString::fromLatin1(name));
}

void SidePanelSlide::slide(QWidget* panel, const QString& name, int width, int level, int offset1,
                           int offset2, int offset3)
{
    if (!panel)
        return;
    QWidget* window = m_parts.window;
    auto* ani = new QPropertyAnimation(panel, "geometry", window);
    ani->setDuration(SidePanels::kSlideMs);
    emit popupsClearWanted(name, level, 0);
    const int offset = offset1 + offset2 + offset3;
    if (panel->isVisible()) {
        // A side panel slides back under its parent; the menu stays put and
        // goes once the slide has run.
        ani->setStartValue(panel->geometry());
        ani->setEndValue(SidePanels::closeTo(panel->geometry(), offset));
        ani->start(QAbstractAnimation::DeleteWhenStopped);
        const QString slot = SidePanels::hideSlot(name);
        if (slot.isEmpty())
            return;
        QPointer<QWidget> shown(panel);
        QTimer::singleShot(SidePanels::kSlideMs, window, [window, shown, slot] {
            // A panel whose main-window hide slot is not built hides itself.
            if (!QMetaObject::invokeMethod(window, slot.toLatin1().constData()) && shown)
                shown->hide();
        });
        return;
    }
    const QRect from = SidePanels::openFrom(name, width, window->height());
    const QRect to = SidePanels::openTo(name, width, window->height(), offset);
    panel->setGeometry(SidePanels::isMenu(name) ? from : to);
    if (name == QLatin1String("PageExportWidget")) {
        if (Note_PageExportWidget* exportPanel = *m_parts.pageExport) {
            // The export panel opens on the current page: -1 when the list lacks it.
            const auto& notes = m_parts.board->state().m_note_datas;
            int current = -1;
            for (int i = 0; i < notes.size() && current < 0; ++i)
                if (notes[i].create_data == m_parts.board->state().m_curr_note.create_data)
                    current = i;
            exportPanel->setPageInfo(m_parts.settings->config().savenote, notes.size(), current);
        }
    }
    panel->show();
    if (SidePanels::isMenu(name)) {
        if (Note_BgWidget* backdrop = *m_parts.backdrop)
            backdrop->show();
    } else {
        // Above the menu's backdrop whenever it was made, and out from under
        // the menu.
        panel->raise();
        if (m_parts.menu->isShown())
            m_parts.menu->made()->raise();
    }
    ani->setStartValue(from);
    ani->setEndValue(to);
    ani->start(QAbstractAnimation::DeleteWhenStopped);
}

void SidePanelSlide::closeFrom(const QString& name, int level)
{
    for (const QString& panelName : SidePanels::closedBy(level)) {
        if (panelName == name)
            continue;
        QWidget* panel = m_reads->builtPanel(SidePanels::memberName(panelName));
        if (!panel || !panel->isVisible())
            continue;
        if (panelName == QLatin1String("ConfigWidget"))
            emit settingsStoreWanted();
        panel->hide();
        m_parts.pointer->setClear(true);
        if (SidePanels::isMenu(panelName))
            emit panelHideWanted(QStringLiteral("BgWidget"));
    }
}
