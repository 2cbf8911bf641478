#pragma once

#include "drawing/StrokePainter.h"
#include "core/records/NoteInfo.h"
#include "storage/ProjectTypes.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

struct PdfRendererApi;
struct TaskPdfStop;
struct TaskPdf;
class RedrawPlanner;
class PageRedraw;

// The page pictures an open draws from what it read: each note's base page
// (board, picture or PDF page) with its objects painted over, written as the
// note's JPG. The notes are shared out over worker lanes; each lane has PDF
// handles and a render stop of its own, so no lane waits for another's page.
class PagePictures
{
public:
    struct Setup {
        QSize view;       // the view the pages are fitted into, at zoom 1.0
        int barDepth = 0; // kept free above and below a fitted page
        QColor whiteBoard = Qt::white;
        QString background;
        StrokeSettings strokes;
        const PdfRendererApi* pdf = nullptr;
    };

    // Ends the PDF renders of every lane, from any thread: the running ones
    // between two drawing operators, later ones before they begin. Made
    // before the lanes start, with room for the most lanes a draw uses.
    class Stops
    {
    public:
        explicit Stops(const PdfRendererApi* api = nullptr, int lanes = PagePictures::mostLanes());
        void request();
        bool requested() const;
        int lanes() const { return int(m_lanes.size()); }
        const std::shared_ptr<TaskPdfStop>& lane(int i) const { return m_lanes[size_t(i)]; }

    private:
        std::vector<std::shared_ptr<TaskPdfStop>> m_lanes;
    };

    // As many lanes as the read of the page files has threads.
    static int mostLanes();
    static int lanesFor(int notes);

    // Draws every note's picture to its curr_image_path on `lanes` threads
    // (1: on the calling thread) and marks it saved. `finished(n, count)` is
    // told once per picture written or given up, n counting them from 1, in
    // rising order whatever the order the lanes finish in.
    static void draw(QVector<NoteInfo>& notes, const ProjectEvents& events, const QStringList& strDatas,
                     const Setup& setup, Stops& stops, int lanes,
                     const std::function<void(int done, int count)>& finished = {});

    // One note's picture as every lane draws it; null when the note has no
    // base page. `pdf` is the lane's own.
    static QImage picture(const NoteInfo& note, const RedrawPlanner& planner, const PageRedraw& painter,
                          const Setup& setup, TaskPdf& pdf);
};
