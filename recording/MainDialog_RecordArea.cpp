// Choosing what an area recording captures: the area tool and its monitor
// choosers, and the confirmation of the area before a screen recording from
// window mode.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/ScreenRects.h"
#include "core/util/iUtil.h"
#include "mainwindow/wiring/LateWire.h"
#include "panels/backdrops/Backdrops.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "recording/config/RecordConfig.h"
#include "recording/control/AreaRules.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace
{
void monitorIndexError(QWidget* parent, int index)
{
    QMessageBox::information(parent, QStringLiteral("Information"),
                             QStringLiteral("Error - Monitor Index : %1").arg(index), QMessageBox::Ok);
}

void showFrame(RecordAreaWidget* frame)
{
    frame->ResetDragState();
    frame->show();
    frame->raise();
    frame->activateWindow();
}
} // namespace

void Note_MainDialog::OptSetBtnScreen(QPoint pPos)
{
    Note_ScreenSelectWidgetNew* popup = ScreenSelectWidgetNew;
    if (!popup || !WindowModeFloatingWidgetNew)
        return;
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    Widget_Clear(QStringLiteral("ScreenSelectWidgetNew"), 0, 5);
    const QRect bar = WindowModeFloatingWidgetNew->geometry();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int idx = qMax(0, iUtil::GetScreenIndexAt(bar.center()));
    const QRect screen = idx < screens.size() ? screens[idx]->geometry() : QRect();
    popup->move(arearules::screenPopupPos(bar, screen, popup->size(), pPos.y(), int(10 * dpiRatio),
                                          int(40 * dpiRatio)));
    popup->show();
    popup->raise();
}

void Note_MainDialog::SlotSelectRecordArea()
{
    GetRecordAreaForScreenRecord();
}

void Note_MainDialog::SlotSelectScreen()
{
    SelectMonitorForScreenCapture();
}

void Note_MainDialog::GetRecordAreaForScreenRecord()
{
    qDebug() << "=>call GetRecordAreaForScreenRecord()";
    RecordAreaWidget* frame = m_RecordAreaWidget;
    if (!frame)
        return;
    if (frame->isVisible()) {
        qDebug() << "=> m_RecordAreaWidget | Visible True => False";
        frame->hide();
        return;
    }
    if (Rec().m_bRecordAreaFirstShow) {
        qDebug() << "=> m_RecordAreaWidget | FIRST SHOW ~";
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (Rec().m_RecordMonitorIdx < 0 || Rec().m_RecordMonitorIdx >= screens.size()) {
            monitorIndexError(this, Rec().m_RecordMonitorIdx);
            return;
        }
        frame->setGeometry(arearules::firstAreaRect(screens[Rec().m_RecordMonitorIdx]->geometry()));
    } else {
        qDebug() << "=> m_RecordAreaWidget | SHOW ~";
    }
    showFrame(frame);
    Recording().setAreaShown();
    if (ScreenSelectWidgetNew)
        ScreenSelectWidgetNew->hide();
    Slot_RecordAreaRectChanged(frame->geometry());
}

void Note_MainDialog::SelectMonitorForScreenCapture()
{
    qDebug() << "=>call SelectMonitorForScreenCapture()";
    ClearRecordMonitorSelect();
    const QList<QScreen*> screens = QGuiApplication::screens();
    qDebug() << "screen count : " << screens.size();
    if (screens.size() == 1) {
        Slot_RecordMonitorSelected(0, screens.first()->geometry());
        return;
    }
    for (int i = 0; i < screens.size(); ++i) {
        auto* dlg = new MonitorSelectDlg(nullptr);
        dlg->init(i, screens[i], m_lang_messages);
        dlg->show();
        dlg->raise();
        wiring::wire(*this, dlg, wiring::kRecordMonitorRows);
        m_monitorChoosers.keepAreaChooser(dlg);
    }
}

void Note_MainDialog::Slot_RecordMonitorSelected(int mon_idx, QRect rect)
{
    qDebug() << "=>call Slot_RecordMonitorSelected() | mon_idx : " << mon_idx << " | rect : " << rect;
    ClearRecordMonitorSelect();
    if (m_RecordAreaWidget)
        m_RecordAreaWidget->hide();
    if (ScreenSelectWidgetNew)
        ScreenSelectWidgetNew->hide();
    Recording().setRecordMonitor(mon_idx);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (mon_idx < 0 || mon_idx >= screens.size()) {
        monitorIndexError(this, mon_idx);
        return;
    }
    qDebug() << "=> curScreen geo : " << screens[mon_idx]->geometry();
    if (!m_RecordAreaWidget)
        return;
    m_RecordAreaWidget->setGeometry(screens[mon_idx]->geometry());
    showFrame(m_RecordAreaWidget);
    Slot_RecordAreaRectChanged(m_RecordAreaWidget->geometry());
}

void Note_MainDialog::Slot_RecordMonitorCanceled()
{
    qDebug() << "=>call Slot_RecordMonitorCanceled()";
    ClearRecordMonitorSelect();
}

void Note_MainDialog::Slot_RecordAreaRectChanged(QRect rt)
{
    qDebug() << "=>call Slot_RecordAreaRectChanged() | rt : " << rt;
    const int i = recconfig::screenAt(screenRects(), rt.center());
    if (i < 0)
        return;
    Recording().setScreenArea(rt);
    Slot_Set_ScreenRecordInfo(i, rt);
    qDebug() << "Slot_RecordAreaRectChanged | call Slot_Set_ScreenRecordInfo";
}

void Note_MainDialog::Slot_Set_ScreenRecordInfo(int mon_idx, QRect mon_rt)
{
    if (!Form().state().m_bInitDone)
        return;
    qDebug() << "call Slot_Set_ScreenRecordInfo | " << mon_idx << mon_rt;
    const QVector<QRect> screens = screenRects();
    const int i = recconfig::screenAt(screens, mon_rt.center());
    if (i < 0)
        return;
    const QRect stored = arearules::clampToScreenSize(mon_rt, screens[i]);
    m_settings.setScreenRecordArea(mon_idx, iUtil::RectToString(stored));
    qDebug() << "call Slot_Set_ScreenRecordInfo | APPLY => " << mon_idx << stored;
}

// ---- the record-screen flow of window mode ----------------------------------

static RecordAreaWidget* makeFlowFrame(Note_MainDialog* w, RecordAreaWidget* old, QScreen* screen,
                                       const QRect& area, const QVector<QString>& hint)
{
    delete old;
    auto* member = new RecordAreaWidget(nullptr);
    DeleteWithOwner(w, member);
    member->InitWidget(0, screen->logicalDotsPerInch() / 96.0, hint);
    member->setGeometry(area);
    showFrame(member);
    wiring::wire(*w, member, wiring::kFlowFrameRows);
    return member;
}

void Note_MainDialog::Slot_ResetArea()
{
    if (Rec().m_RecordAreaWidgetRec)
        Rec().m_RecordAreaWidgetRec->hide();
    if (m_RecordAreaWidget2)
        m_RecordAreaWidget2->hide();
    ScreenInfoClear();
    qDebug() << "call Slot_ResetArea()";
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() == 1) {
        QScreen* s = screens.first();
        const int stored = Config().ScreenRecordMonitor;
        const QRect r = iUtil::StringToRect(Config().ScreenRecordMonitorRT);
        qDebug() << "Slot_ResetArea | config info : " << stored << r << r.center();
        const QRect area = stored == 0 && s->geometry().contains(r.center()) ? r : s->geometry();
        Recording().setAreaWidget(makeFlowFrame(this, Rec().m_RecordAreaWidgetRec, s, area, m_lang_hint));
        Slot_Set_ScreenRecordInfo(0, area);
    } else {
        for (int i = 0; i < screens.size(); ++i) {
            auto* dlg = new MonitorSelectDlg(nullptr);
            dlg->init(i, screens[i], m_lang_messages);
            dlg->show();
            dlg->raise();
            wiring::wire(*this, dlg, wiring::kAreaMonitorRows);
            Recording().addScreenInfoDlg(dlg);
        }
    }
    qDebug() << "call Slot_ResetArea() | DONE | screen_cnt : " << screens.size();
}

void Note_MainDialog::Slot_UserMonitorSelected(int mon_idx, QRect mon_rt)
{
    ScreenInfoClear();
    qDebug() << "call Slot_UserMonitorSelected() | " << mon_idx << mon_rt;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (mon_idx < 0 || mon_idx >= screens.size()) {
        qWarning() << "ERROR - Slot_UserMonitorSelected | monitor idx invalid~";
        return;
    }
    const int stored = Config().ScreenRecordMonitor;
    const QRect r = iUtil::StringToRect(Config().ScreenRecordMonitorRT);
    qDebug() << "config info : " << stored << r;
    QRect area;
    if (stored == mon_idx && screens[mon_idx]->geometry().contains(r)) {
        area = r;
        qDebug() << "Slot_UserMonitorSelected | AAA | apply_rt : " << area;
    } else {
        area = screens[mon_idx]->geometry();
        qDebug() << "Slot_UserMonitorSelected | BBB | apply_rt : " << area;
    }
    Recording().setAreaWidget(
        makeFlowFrame(this, Rec().m_RecordAreaWidgetRec, screens[mon_idx], area, m_lang_hint));
    // The frame reports its own monitor at its first release.
    Slot_Set_ScreenRecordInfo(stored, area);
    qDebug() << "call Slot_UserMonitorSelected() | DONE | config_mon_idx : " << stored
             << " | apply_rt : " << area;
}

void Note_MainDialog::Slot_ScreenInfoCancel()
{
    qDebug() << "call Slot_ScreenInfoCancel()";
    if (Rec().m_RecordAreaWidgetRec)
        Rec().m_RecordAreaWidgetRec->hide();
    if (m_RecordAreaWidget2)
        m_RecordAreaWidget2->hide();
    ScreenInfoClear();
    if (WindowModeFloatingWidgetNew) {
        WindowModeFloatingWidgetNew->SetRecBtnEnable(true);
        WindowModeFloatingWidgetNew->SetExitBtnEnable(true);
    }
    qDebug() << "call Slot_ScreenInfoCancel()-DONE";
}

void Note_MainDialog::ScreenInfoClear()
{
    qDebug() << "call ScreenInfoClear()";
    for (MonitorSelectDlg* dlg : Rec().m_ScreenInfoDlgs) {
        wiring::unwireAll(*this, dlg);
        dlg->hide();
        // Deleted later: this may run inside one of these dialogs' signals.
        dlg->deleteLater();
    }
    Recording().clearScreenInfoDlgs();
    QCoreApplication::processEvents();
}

void Note_MainDialog::RecAreaEdgeWidgetRun(QRect recRT)
{
    qDebug() << "=>call Note_MainDialog::RecAreaEdgeWidgetRun()";
    if (m_RecordAreaWidget)
        m_RecordAreaWidget->hide();
    if (Rec().m_RecordAreaWidgetRec)
        Rec().m_RecordAreaWidgetRec->hide();
    delete m_RecordAreaWidget2;
    m_RecordAreaWidget2 = new RecordAreaWidget(nullptr);
    DeleteWithOwner(this, m_RecordAreaWidget2);
    m_RecordAreaWidget2->InitWidget(1, dpiRatio, m_lang_hint);
    m_RecordAreaWidget2->hide();
    m_RecordAreaWidget2->SetEdgeGeometry(recRT);
    m_RecordAreaWidget2->show();
    m_RecordAreaWidget2->raise();
}

void Note_MainDialog::RecAreaWidgetAllHide()
{
    qDebug() << "=>call Note_MainDialog::RecAreaWidgetAllHide()";
    if (m_RecordAreaWidget.isShown())
        m_RecordAreaWidget->hide();
    if (m_RecordAreaWidget2.isShown())
        m_RecordAreaWidget2->hide();
}
