#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <QObject>

// The page log of a running recording: each shown page in order with its name,
// key and the recording time it was shown at (ms).
struct PageLogState {
    QVector<int> m_rec_page_order;
    QStringList m_rec_note_names;
    QStringList m_rec_note_keys;
    QStringList m_rec_note_times;
};

// Owns the page log; it changes only through the methods below, each telling
// that the log changed.
class PageLogController : public QObject
{
    Q_OBJECT

public:
    const PageLogState& state() const { return m_state; }

    void setTimes(const QStringList& v);
    // A recording starts on page `index`: the log holds it alone.
    void start(int index, const QString& name, const QString& key, const QString& time);
    // A page was shown: its index in the order, and its visit.
    void appendPage(int index);
    void appendVisit(const QString& name, const QString& key, const QString& time);
    void setPageOrder(const QVector<int>& order);
    void clear();

signals:
    void logChanged();

private:
    PageLogState m_state;
};
