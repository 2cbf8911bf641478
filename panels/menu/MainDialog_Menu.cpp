// The side menu in the main window: its toggle, the slide every side panel
// opens and closes with, and the closing of side panels by nesting level.

#include "mainwindow/Note_MainDialog.h"

#include "documents/Note_PageExportWidget.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/menu/SidePanels.h"

#include <QDebug>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

void Note_MainDialog::OptMenu()
{
    qDebug() << "=== Note_MainDialog::OptMenu() ===";
    Slot_FunctionLog_Count(1000);
    if (!MenuWidget)
        return;
    OptMenuAniWidget(MenuWidget, QStringLiteral("MenuWidget"), int(245 * dpiRatio), 1, 0, 0, 0);
}

void Note_MainDialog::Slot_OpenMenuPDF()
{
    qDebug() << "call Note_MainDialog::Slot_OpenMenuPDF()";
    OptMenu();
    if (MenuWidget && MenuWidget->isVisible() && !PanelVisible(QStringLiteral("PDFLoadWidget")))
        MenuWidget->BtnPDFLoad();
}

void Note_MainDialog::OptMenuWidget_Hide()
{
    if (MenuWidget)
        MenuWidget->hide();
    for (const char* name : {"BgWidget", "InputWidget", "BgWidget2", "PageSelectWidget"})
        HidePanel(QString::fromLatin1(name));
}

void Note_MainDialog::OptMenuAniWidget(QWidget* SetQWidget, QString strWidget, int real_Width, int nLevel,
                                       int nWidth1, int nWidth2, int nWidth3)
{
    if (!SetQWidget)
        return;
    auto* ani = new QPropertyAnimation(SetQWidget, "geometry", this);
    ani->setDuration(SidePanels::kSlideMs);
    Widget_Clear(strWidget, nLevel, 0);
    const int offset = nWidth1 + nWidth2 + nWidth3;
    if (SetQWidget->isVisible()) {
        // A side panel slides back under its parent; the menu stays put and
        // goes once the slide has run.
        ani->setStartValue(SetQWidget->geometry());
        ani->setEndValue(SidePanels::closeTo(SetQWidget->geometry(), offset));
        ani->start(QAbstractAnimation::DeleteWhenStopped);
        const QString slot = SidePanels::hideSlot(strWidget);
        if (slot.isEmpty())
            return;
        QPointer<QWidget> panel(SetQWidget);
        QTimer::singleShot(SidePanels::kSlideMs, this, [this, panel, slot] {
            // A panel whose main-window hide slot is not built hides itself.
            if (!QMetaObject::invokeMethod(this, slot.toLatin1().constData()) && panel)
                panel->hide();
        });
        return;
    }
    const QRect from = SidePanels::openFrom(strWidget, real_Width, height());
    const QRect to = SidePanels::openTo(strWidget, real_Width, height(), offset);
    SetQWidget->setGeometry(SidePanels::isMenu(strWidget) ? from : to);
    if (strWidget == QLatin1String("PageExportWidget") && PageExportWidget) {
        // The export panel opens on the current page: -1 when the list lacks it.
        int current = -1;
        for (int i = 0; i < Board().state().m_note_datas.size() && current < 0; ++i)
            if (Board().state().m_note_datas[i].create_data == Board().state().m_curr_note.create_data)
                current = i;
        PageExportWidget->setPageInfo(Config().savenote, Board().state().m_note_datas.size(),
                                      current);
    }
    SetQWidget->show();
    if (SidePanels::isMenu(strWidget)) {
        if (BgWidget)
            BgWidget->show();
    } else {
        // Above the menu's backdrop whenever it was made, and out from under
        // the menu.
        SetQWidget->raise();
        if (MenuWidget && MenuWidget->isVisible())
            MenuWidget->raise();
    }
    ani->setStartValue(from);
    ani->setEndValue(to);
    ani->start(QAbstractAnimation::DeleteWhenStopped);
}

void Note_MainDialog::CloseMenuPanels(const QString& name, int MenuLevel)
{
    for (const QString& panelName : SidePanels::closedBy(MenuLevel)) {
        if (panelName == name)
            continue;
        QWidget* panel = Panel(SidePanels::memberName(panelName));
        if (!panel || !panel->isVisible())
            continue;
        if (panelName == QLatin1String("ConfigWidget"))
            SaveConfigData();
        panel->hide();
        m_pointer.setClear(true);
        if (SidePanels::isMenu(panelName))
            HidePanel(QStringLiteral("BgWidget"));
    }
}
