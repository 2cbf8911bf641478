/*
 * Keeps the page order of a recording and, in three parallel lists, the name, key and time of each
 * visit, and emits logChanged after a change.
 */
#include "pages/notes/PageLogController.h"

#include "core/state/SetAndTell.h"

void PageLogController::setTimes(const QStringList& v)
{
    if (setAndTell(m_state.m_rec_note_times, v))
        emit logChanged();
}

void PageLogController::start(int index, const QString& name, const QString& key, const QString& time)
{
    m_state.m_rec_page_order = {index};
    m_state.m_rec_note_names = QStringList(name);
    m_state.m_rec_note_keys = QStringList(key);
    m_state.m_rec_note_times = QStringList(time);
    emit logChanged();
}

// Touches the order only; the caller adds the visit with appendVisit.
void PageLogController::appendPage(int index)
{
    m_state.m_rec_page_order.append(index);
    emit logChanged();
}

void PageLogController::appendVisit(const QString& name, const QString& key, const QString& time)
{
    // The three lists grow together, so entry i of each belongs to the same visit.
    m_state.m_rec_note_names.append(name);
    m_state.m_rec_note_keys.append(key);
    m_state.m_rec_note_times.append(time);
    emit logChanged();
}

void PageLogController::setPageOrder(const QVector<int>& order)
{
    if (setAndTell(m_state.m_rec_page_order, order))
        emit logChanged();
}

void PageLogController::clear()
{
    // An already empty log is left alone and sends no signal.
    if (m_state.m_rec_page_order.isEmpty() && m_state.m_rec_note_names.isEmpty() &&
        m_state.m_rec_note_keys.isEmpty() && m_state.m_rec_note_times.isEmpty())
        return;
    m_state = PageLogState();
    emit logChanged();
}
