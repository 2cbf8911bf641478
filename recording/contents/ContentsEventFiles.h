#pragma once

#include "recording/contents/ContentsJob.h"

#include <QString>
#include <QVector>

// "New_Event_p<NI>.xml" with a contents note's TO records in time order, and
// "New_EventFP_p<NI>.xml" with its stroke points in the order they were made.
namespace contentsevents
{

// Orders the records by media position, and records of one moment by event
// id; records equal in both keep their order.
void sortTORecord(QVector<TO>& records);

// The sorted records without those that repeat the media position, event id
// and kind of the record before them.
QVector<TO> copyDistinctTO(const QVector<TO>& sorted);

QString eventFileName(const QString& folder, int NI);
QString pointFileName(const QString& folder, int NI);

// One file: the Event root with the note index and page size, and the
// records in a TO_GROUP (with the pen type) or a TOFP_GROUP (without it).
enum class Records { TO, TOFP };
bool writeFile(const QString& path, Records kind, int NI, int width, int height, const QVector<TO>& records);

struct Written {
    QVector<QVector<TO>> writeList; // per note: the records written, sorted and distinct
    QStringList failed;             // files that could not be written
};

// Both files of every note with TO records; notes without any get neither
// file. `toList` is sorted in place. Progress is counted in notes with the
// step text, and always ends with the text alone and 100.
Written eventXmlSave(const QString& folder, QVector<QVector<TO>>& toList, const QVector<QVector<TO>>& fpList,
                     int width, int height, const QString& stepText, const ContentsProgress& progress = {});

} // namespace contentsevents
