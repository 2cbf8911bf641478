#include "drawing/window/EraserChoice.h"

#include "core/language/LanguageTexts.h"
#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "drawing/EraseAllPlan.h"
#include "drawing/ToolCursors.h"
#include "mainwindow/FormController.h"
#include "pages/BoardController.h"
#include "pages/objects/ObjectSelection.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "settings/SettingsController.h"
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

EraserChoice::EraserChoice(EraserChoiceParts parts, std::unique_ptr<Reads> reads)
    : m_(std::move(parts)), m_reads(std::move(reads))
{
}

bool EraserChoice::confirmEraseAll()
{
    if (!m_.settings.config().erase)
        return true;
    return QMessageBox::question(&m_.window, QStringLiteral("Confirm"),
                                 m_.texts.text(LangGroup::Messages, 121),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void EraserChoice::choose(const QString& erase_name, int InstanceNum)
{
    DrawingEngine& e = m_reads->draw();
    const ToolState& t = e.tools.state();
    qDebug() << "ClickEraseBtn" << t.m_writerCount << InstanceNum << erase_name;
    emit panelsClose(QStringLiteral("EraseWidgetNew"), 0, 0);
    const bool eraseAll = erase_name == QLatin1String("ekEraseAll");

    if (Note_MultiWriteBtnsWidgetNew* bar = m_reads->writerBar(InstanceNum)) {
        if (eraseAll) {
            int x1 = 0;
            int x2 = 0;
            const int W = m_.viewWidth > 0 ? m_.viewWidth : m_.window.width();
            const int H = m_.viewHeight > 0 ? m_.viewHeight : m_.window.height();
            if (MultiWriteLayout::column(t.m_writerCount, InstanceNum, W, x1, x2))
                emit objectsInArea(x1, 0, x2, H, 1);
            emit panelsClose(QString(), 0, 0);
            emit panelsClose(QString(), 0, InstanceNum);
            bar->SetBtnChecked(1);
            bar->SetEvent_Kind(ekFree);
            return;
        }
        bar->SetEvent_Kind(EventKinds::fromName(erase_name));
        bar->SetEraseType(EraseAllPlan::eraseType(erase_name));
    } else if (InstanceNum == 5) {
        if (!eraseAll) {
            if (m_.overlay)
                m_.overlay->SetEvent_Kind(EventKinds::fromName(erase_name));
            if (m_.windowModeBar)
                m_.windowModeBar->SetEraseType(EraseAllPlan::eraseType(erase_name));
            return;
        }
        windowModeEraseAll();
        return;
    } else if (InstanceNum != 0) {
        return;
    }

    e.tools.setEraser(erase_name);
    qDebug() << "ClickEraseBtn | AAA | " << erase_name << t.m_erase_name;
    const Note_EraseWidgetNew* popup = m_.erasers[0];
    Note_HorizontalWidget* docked[] = {m_.docked, m_.docked2};
    auto showEraseType = [&](int type) {
        if (m_.floating)
            m_.floating->SetEraseType(type);
        for (Note_HorizontalWidget* h : docked)
            if (h)
                h->SetEraseType(type);
    };
    if (popup && popup->EraseObjectChecked()) {
        qDebug() << "ClickEraseBtn | BBB | ekFreeEraser";
        if (t.m_erase_name == QLatin1String("ekFreeEraser")) {
            showEraseType(2);
            m_.window.setCursor(m_.cursors.set().m_cursorEraserFree);
        }
    } else if (popup && popup->EraseAreaChecked()) {
        qDebug() << "ClickEraseBtn | CCC | ekAreaEraser";
        if (t.m_erase_name == QLatin1String("ekAreaEraser")) {
            showEraseType(1);
            m_.window.setCursor(m_.cursors.set().m_cursorEraserArea);
        }
    }
    useEraser();
}

void EraserChoice::windowModeEraseAll()
{
    auto eraseDrawing = [this] {
        if (m_.overlay)
            m_.overlay->OptEraserAll(true);
        if (m_.laser)
            m_.laser->DeleteAllItems();
        emit panelsClose(QString(), 0, 0);
    };
    if (!m_.settings.config().erase) {
        eraseDrawing();
        return;
    }
    if (confirmEraseAll())
        eraseDrawing();
    // The question brought the hidden main window up; it goes back down.
    QWidget& w = m_.window;
    if (!w.isVisible()) {
        w.show();
        QTimer::singleShot(200, &w, [&w] { w.showMinimized(); });
    }
}

void EraserChoice::useEraser()
{
    DrawingEngine& e = m_reads->draw();
    const ToolState& t = e.tools.state();
    e.m_draw_boundary = false;
    emit selectionClears();
    int saved[10];
    for (int i = 0; i < 10; ++i) {
        saved[i] = t.event_kind[i];
        e.tools.setKind(i, EventKinds::fromName(t.m_erase_name));
    }
    Note_HorizontalWidget* docked[] = {m_.docked, m_.docked2};
    auto checkBars = [&](int kind) {
        if (m_.floating)
            m_.floating->SetBtnChecked(kind, true);
        for (Note_HorizontalWidget* h : docked)
            if (h)
                h->SetBtnChecked(kind, true);
    };
    if (t.event_kind[0] != ekEraseAll) {
        qDebug() << "OptEraseBtn() | FFF";
        // The start-up restores the stored eraser on its popup; the tool it
        // starts with is the pen.
        if (m_.form.state().m_bInitDone)
            checkBars(2);
        return;
    }
    const bool confirmed = confirmEraseAll();
    // Erase-all is an action, not a tool: the tool stays what it was.
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, saved[i]);
    if (!confirmed)
        return;
    clearNote(true);
    checkBars(1);
    emit shownPenChosen();
    emit panelsClose(QString(), 0, 0);
    emit pageNumberShown(true);
}

void EraserChoice::clearNote(bool is_delete)
{
    DrawingEngine& e = m_reads->draw();
    if (!is_delete) {
        qDebug() << "NoteClear | is_delete : FALSE | not redraw";
        const QPoint s = e.scrollValues();
        const int w = e.view.viewWidth > 0 ? e.view.viewWidth : e.m_init_image.width();
        const int h = e.view.viewHeight > 0 ? e.view.viewHeight : e.m_init_image.height();
        e.m_curr_image = e.m_init_image.copy(s.x(), s.y(), w, h);
        e.m_back_image = e.m_curr_image;
        if (m_.window.isVisible())
            m_.window.update();
        return;
    }
    m_.board.markChanged();
    emit viewSynced();
    const int t = recordingTime(e);
    // Images stay; objects of other notes and objects already erased are left alone.
    QVector<ObjectRef> objects;
    for (const EraseAllPlan::Target& target : EraseAllPlan::targets(e.store, e.noteKey)) {
        ObjectRef o;
        o.pen = target.pen;
        o.em = target.em;
        o.ed = target.ed;
        o.key = EventStore::key(target.pen, e.store.EMList[target.pen][target.em].EI);
        objects.append(o);
    }
    const int n = objects.size();
    for (int k = 0; k < n; ++k)
        eraseObject(e, objects[k], k + 1, n, 2, t);
    emit redrawn(true, false);
    qDebug() << "NoteClear | is_delete : TRUE | redraw------------------";
}
