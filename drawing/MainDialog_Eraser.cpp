// Eraser choice from every eraser popup, and erase-all: the page as one
// undoable group, a writer's column of the page, or the window-mode drawing.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/ToolOpeners.h"

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "pages/objects/ObjectSelection.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/MultiWriteLayout.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QDebug>
#include <QMessageBox>
#include <QTimer>

namespace
{

int eraseTypeOf(const QString& name)
{
    return name == QLatin1String("ekFreeEraser") ? 2 : 1;
}

} // namespace

bool Note_MainDialog::ConfirmEraseAll()
{
    if (!Config().erase)
        return true;
    return QMessageBox::question(this, QStringLiteral("Confirm"), text(LangGroup::Messages, 121),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void Note_MainDialog::ClickEraseBtn(QString erase_name, int InstanceNum)
{
    DrawingEngine& e = Draw();
    const ToolState& t = e.tools.state();
    qDebug() << "ClickEraseBtn" << t.m_writerCount << InstanceNum << erase_name;
    Widget_Clear(QStringLiteral("EraseWidgetNew"));
    const bool eraseAll = erase_name == QLatin1String("ekEraseAll");

    if (Note_MultiWriteBtnsWidgetNew* bar = WriterBar(InstanceNum)) {
        if (eraseAll) {
            int x1 = 0;
            int x2 = 0;
            const int W = m_view_width > 0 ? m_view_width : width();
            const int H = m_view_height > 0 ? m_view_height : height();
            if (MultiWriteLayout::column(t.m_writerCount, InstanceNum, W, x1, x2))
                FindObjectFromArea(x1, 0, x2, H, 1);
            Widget_Clear(QString());
            Widget_Clear(QString(), 0, InstanceNum);
            bar->SetBtnChecked(1);
            bar->SetEvent_Kind(ekFree);
            return;
        }
        bar->SetEvent_Kind(EventKinds::fromName(erase_name));
        bar->SetEraseType(eraseTypeOf(erase_name));
    } else if (InstanceNum == 5) {
        if (!eraseAll) {
            if (WindowModeDialog)
                WindowModeDialog->SetEvent_Kind(EventKinds::fromName(erase_name));
            if (WindowModeFloatingWidgetNew)
                WindowModeFloatingWidgetNew->SetEraseType(eraseTypeOf(erase_name));
            return;
        }
        WindowModeEraseAll();
        return;
    } else if (InstanceNum != 0) {
        return;
    }

    e.tools.setEraser(erase_name);
    qDebug() << "ClickEraseBtn | AAA | " << erase_name << t.m_erase_name;
    const Note_EraseWidgetNew* popup = EraseWidgetNew[0];
    Note_HorizontalWidget* docked[] = {HorizontalWidget, HorizontalWidget2};
    auto showEraseType = [&](int type) {
        if (FloatingWidgetNew)
            FloatingWidgetNew->SetEraseType(type);
        for (Note_HorizontalWidget* h : docked)
            if (h)
                h->SetEraseType(type);
    };
    if (popup && popup->EraseObjectChecked()) {
        qDebug() << "ClickEraseBtn | BBB | ekFreeEraser";
        if (t.m_erase_name == QLatin1String("ekFreeEraser")) {
            showEraseType(2);
            setCursor(m_cursors.set().m_cursorEraserFree);
        }
    } else if (popup && popup->EraseAreaChecked()) {
        qDebug() << "ClickEraseBtn | CCC | ekAreaEraser";
        if (t.m_erase_name == QLatin1String("ekAreaEraser")) {
            showEraseType(1);
            setCursor(m_cursors.set().m_cursorEraserArea);
        }
    }
    OptEraseBtn(true);
}

void Note_MainDialog::WindowModeEraseAll()
{
    auto eraseDrawing = [this] {
        if (WindowModeDialog)
            WindowModeDialog->OptEraserAll(true);
        if (m_laser_widget)
            m_laser_widget->DeleteAllItems();
        Widget_Clear(QString());
    };
    if (!Config().erase) {
        eraseDrawing();
        return;
    }
    if (ConfirmEraseAll())
        eraseDrawing();
    // The question brought the hidden main window up; it goes back down.
    if (!isVisible()) {
        show();
        QTimer::singleShot(200, this, [this] { showMinimized(); });
    }
}

void Note_MainDialog::OptEraseBtn(bool bFlag_SocketSend)
{
    qDebug() << "=>Call OptEraseBtn() | bFlag_SocketSend : " << bFlag_SocketSend;
    DrawingEngine& e = Draw();
    const ToolState& t = e.tools.state();
    e.m_draw_boundary = false;
    SelectListClear();
    int saved[10];
    for (int i = 0; i < 10; ++i) {
        saved[i] = t.event_kind[i];
        e.tools.setKind(i, EventKinds::fromName(t.m_erase_name));
    }
    Note_HorizontalWidget* docked[] = {HorizontalWidget, HorizontalWidget2};
    auto checkBars = [&](int kind) {
        if (FloatingWidgetNew)
            FloatingWidgetNew->SetBtnChecked(kind, true);
        for (Note_HorizontalWidget* h : docked)
            if (h)
                h->SetBtnChecked(kind, true);
    };
    if (t.event_kind[0] != ekEraseAll) {
        qDebug() << "OptEraseBtn() | FFF";
        // The start-up restores the stored eraser on its popup; the tool it
        // starts with is the pen.
        if (Form().state().m_bInitDone)
            checkBars(2);
        return;
    }
    const bool confirmed = ConfirmEraseAll();
    // Erase-all is an action, not a tool: the tool stays what it was.
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, saved[i]);
    if (!confirmed)
        return;
    NoteClear(true);
    checkBars(1);
    Openers().chooseShownPen();
    Widget_Clear(QString());
    DisplayPageNumber(true);
}

void Note_MainDialog::NoteClear(bool is_delete)
{
    DrawingEngine& e = Draw();
    if (!is_delete) {
        qDebug() << "NoteClear | is_delete : FALSE | not redraw";
        const QPoint s = e.scrollValues();
        const int w = e.view.viewWidth > 0 ? e.view.viewWidth : e.m_init_image.width();
        const int h = e.view.viewHeight > 0 ? e.view.viewHeight : e.m_init_image.height();
        e.m_curr_image = e.m_init_image.copy(s.x(), s.y(), w, h);
        e.m_back_image = e.m_curr_image;
        if (isVisible())
            update();
        return;
    }
    m_board.markChanged();
    SyncViewToDrawing();
    const int t = recordingTime(e);
    // Images stay; objects of other notes and objects already erased are left alone.
    QVector<ObjectRef> objects;
    for (int pen = 0; pen < EventStore::kPens; ++pen) {
        const QVector<EventMaster>& marks = e.store.EMList[pen];
        const QVector<EventDetail>& datas = e.store.EDList[pen];
        for (int m = 0; m < marks.size(); ++m) {
            const EventMaster& em = marks[m];
            if (em.KD == ekImage || em.NoteName != e.noteKey)
                continue;
            int d = 0;
            while (d < datas.size() && datas[d].EI != em.EI)
                ++d;
            if (d == datas.size() || datas[d].BD)
                continue;
            ObjectRef o;
            o.pen = pen;
            o.em = m;
            o.ed = d;
            o.key = EventStore::key(pen, em.EI);
            objects.append(o);
        }
    }
    const int n = objects.size();
    for (int k = 0; k < n; ++k)
        eraseObject(e, objects[k], k + 1, n, 2, t);
    RedrawFromEventData(true, false);
    qDebug() << "NoteClear | is_delete : TRUE | redraw------------------";
}
