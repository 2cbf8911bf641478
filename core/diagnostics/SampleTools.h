#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// Window-free halves of the developer sample dialogs: the path collector's
// record lines and file, and the archive listing read by the library sample.
namespace SampleTools
{

// The labels the path collector's four buttons write, in button order.
extern const char* const kPathLabels[4];

// "label,view_w,view_h,x@y@w@h,pen_thick,x@y#x@y..." with two decimals.
QString pathRecord(const QString& label, int viewW, int viewH, const QRectF& rect, int penThick,
                   const QVector<QPointF>& points);

// How many records begin with each of the four labels.
std::array<int, 4> countLabels(const QStringList& records);

// Replaces the file with one record a line; false (nothing written) when it
// cannot be opened.
bool saveRecords(const QString& filePath, const QStringList& records);

struct ArchiveListing
{
    // "Archive", "Create", "Page" and "Play" lines, "---" where missing.
    QStringList header;
    // The thumbnail entry's name, empty when the listing has none.
    QString thumbnailEntry;
};

// Reads the lines of "unzip -l" output.
ArchiveListing parseListing(const QStringList& lines);

} // namespace SampleTools
