#pragma once

#include "storage/ProjectTypes.h"

#include <QString>

class QXmlStreamReader;

// "Event_%1.xml": the objects of one note, grouped by pen index.
namespace pageevents
{

// "<folder>/Event_<i>.xml".
QString fileName(const QString& folder, int noteIndex);

// Writes the objects of the note with key `noteKey`: every master of the
// note and the details and points that share a master's event id within
// its pen index. False when the file could not be written.
bool write(const QString& path, const QString& noteKey, const PageView& view, const ProjectEvents& events);

// Scale and offsets that map a page saved in a view of W x H with content
// RW x RH onto the current view; also updates the content size and offsets
// of `view`. Returns false (and changes nothing) when a size is unusable.
struct Fit {
    double s = 1.0;
    int ox = 0;
    int oy = 0;
};
bool fitToView(int W, int H, int RW, int RH, PageView& view, Fit& fit);

// Reads the page files of a project one after the other. The pen index,
// the remembered page size and the fit carry over from one file to the next,
// as the files were written in one go.
class Reader
{
public:
    Reader(ProjectEvents& events, PageView& view);

    enum Result { Read, NotOpened, XmlError };
    // The objects of the file belong to the note with key `noteKey`.
    Result readFile(const QString& path, const QString& noteKey);

private:
    void readEvent(const QXmlStreamReader& xml);
    void readEM(const QXmlStreamReader& xml, const QString& noteKey);
    void readED(const QXmlStreamReader& xml);
    void readFP(const QXmlStreamReader& xml);

    ProjectEvents& m_events;
    PageView& m_view;
    int m_pen = 0;
    int m_width = 0;
    int m_height = 0;
    Fit m_fit;
    QString m_pendingKey;
    QVector<FP> m_pending; // points of the stroke not yet released
};

} // namespace pageevents
