#pragma once

#include "storage/ProjectTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QIODevice;
class QXmlStreamAttributes;

// "Event_%1.xml": the objects of one note, grouped by pen index.
namespace pageevents
{

// "<folder>/Event_<i>.xml".
QString fileName(const QString& folder, int noteIndex);

// Where each note's records lie in the event lists, found in one walk over
// all of them, so that writing every note's file costs as much as the
// records, not notes times records.
class NoteRecords
{
public:
    explicit NoteRecords(const ProjectEvents& events);

    struct Pen {
        QVector<int> em, ed, fp; // indices into EMList, EDList and FPList_New, in list order
    };
    // Empty when the note has no records in that pen index.
    const Pen& of(const QString& noteKey, int pen) const;

private:
    QHash<QString, QVector<Pen>> m_notes;
    Pen m_none;
};

// Writes the objects of the note with key `noteKey`: every master of the
// note and the details and points that share a master's event id within
// its pen index. False when the file could not be written.
bool write(const QString& path, const QString& noteKey, const PageView& view, const ProjectEvents& events);
// The same with the records already found.
bool write(const QString& path, const QString& noteKey, const PageView& view, const ProjectEvents& events,
           const NoteRecords& records);
// The same made in `scratch`, whose room is kept for the next file: a
// writer thread that makes many files asks for memory once.
bool write(const QString& path, const QString& noteKey, const PageView& view, const ProjectEvents& events,
           const NoteRecords& records, QByteArray& scratch);
// The file's text; empty when the note key holds what XML cannot carry.
QByteArray text(const QString& noteKey, const PageView& view, const ProjectEvents& events,
                const NoteRecords& records);
// The same into an open device (text mode is the caller's choice).
bool write(QIODevice& out, const QString& noteKey, const PageView& view, const ProjectEvents& events,
           const NoteRecords& records);

// Scale and offsets that map a page saved in a view of W x H with content
// RW x RH onto the current view; also updates the content size and offsets
// of `view`. Returns false (and changes nothing) when a size is unusable.
struct Fit {
    double s = 1.0;
    int ox = 0;
    int oy = 0;
};
bool fitToView(int W, int H, int RW, int RH, PageView& view, Fit& fit);

struct ParsedPage;
struct ParsedPageSizes;
struct ParsedPageDetail;

// Parses the page files another process writes into `folder` (the unpack of
// an archive) as each is closed, beside the writing. The reader takes a
// file's parse only when nothing touched the file after its close; anything
// else, or a writer that failed, leaves the file to the reader.
class Prefetch
{
public:
    Prefetch(const QString& folder, const PageView& view);
    ~Prefetch();
    Prefetch(const Prefetch&) = delete;
    Prefetch& operator=(const Prefetch&) = delete;

    // The writer has ended (`trusted`: without a fault). No parse starts
    // after this; the reader may take the parses from now on.
    void finish(bool trusted);
    // The parse of `path`, placed for a view of that size, when the file
    // still holds the text parsed.
    bool take(const QString& path, int viewWidth, int viewHeight, ParsedPage& out);
    // Parses done, and taken by the reader, so far.
    int parsed() const;
    int taken() const;

private:
    void stop(bool joinWorkers);
    struct State;
    std::unique_ptr<State> d;
};

// Reads the page files of a project in order. The pen index, the remembered
// page size and the fit carry over from one file to the next, as the files
// were written in one go.
class Reader
{
public:
    Reader(ProjectEvents& events, PageView& view);

    enum Result { Read, NotOpened, XmlError };
    // The objects of the file belong to the note with key `noteKey`.
    Result readFile(const QString& path, const QString& noteKey);
    // The same for many files, parsed on all cores and taken in order.
    QVector<Result> readFiles(const QStringList& paths, const QStringList& noteKeys,
                              const ProgressFn& progress = {}, Prefetch* prefetch = nullptr);

private:
    void apply(ParsedPage& page);
    void applySizes(const ParsedPageSizes& sizes);
    EventDetail placed(const ParsedPageDetail& raw) const;
    void applyPoints(ParsedPage& page, int from, int count);
    void takeStrokes(ParsedPage& page);

    ProjectEvents& m_events;
    PageView& m_view;
    int m_pen = 0;
    int m_width = 0;
    int m_height = 0;
    Fit m_fit;
    int m_pendingPen = -1; // pen index and event id of the stroke not yet released
    int m_pendingId = -1;
    QVector<FP> m_pending; // its points
};

} // namespace pageevents
