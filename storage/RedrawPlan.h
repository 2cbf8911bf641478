#pragma once

#include "storage/ProjectTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// Which objects a load paints into each note's page picture, and how: the
// first detail of each master, skipping erased objects and the kinds that
// draw nothing. The painting itself is the drawing engine's.
struct RedrawItem {
    enum Kind { FreePen, Brush, Image, Shape };
    Kind kind = Shape;
    int pen = 0;
    EventMaster em;
    EventDetail ed;     // pen colour with the object's transparency
    QVector<FP> points; // FreePen and Brush
    QString imagePath;  // Image
};

class RedrawPlanner
{
public:
    RedrawPlanner(const ProjectEvents& events, const QStringList& strDatas);

    // The objects of the note with key `noteKey`, pen index by pen index, in
    // list order.
    QVector<RedrawItem> plan(const QString& noteKey) const;

private:
    const ProjectEvents& m_events;
    const QStringList& m_strDatas;
    QHash<quint16, int> m_firstED[ProjectEvents::kPens];
    // Master indices of each note, per pen index.
    QHash<QString, QVector<int>> m_notes[ProjectEvents::kPens];
};
