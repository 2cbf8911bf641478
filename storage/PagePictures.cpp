#include "storage/PagePictures.h"

#include "documents/TaskPdfPages.h"
#include "drawing/PageRedraw.h"
#include "pages/PageComposer.h"
#include "storage/RedrawPlan.h"

#include <QDebug>
#include <QThread>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

PagePictures::Stops::Stops(const PdfRendererApi* api, int lanes)
{
    for (int i = 0; i < qMax(1, lanes); ++i) {
        m_lanes.push_back(std::make_shared<TaskPdfStop>());
        m_lanes.back()->api = api;
    }
}

void PagePictures::Stops::request()
{
    for (const auto& stop : m_lanes)
        stop->request();
}

bool PagePictures::Stops::requested() const
{
    return m_lanes.front()->requested;
}

int PagePictures::mostLanes()
{
    return qMax(1, QThread::idealThreadCount());
}

int PagePictures::lanesFor(int notes)
{
    return qBound(1, notes, mostLanes());
}

QImage PagePictures::picture(const NoteInfo& note, const RedrawPlanner& planner, const PageRedraw& painter,
                             const Setup& setup, TaskPdf& pdf)
{
    const PageComposer::Input in = PageComposer::noteInput(note, setup.view, setup.whiteBoard, setup.background,
                                                           note.page_option == 0 ? setup.barDepth : 0);
    QImage image = PageComposer::compose(in, pdf.source()).image;
    // One document open a lane at a time, whatever the project holds.
    pdf.close();
    if (image.isNull())
        return image;
    PageRedraw::Context ctx;
    ctx.target = &image;
    for (const RedrawItem& item : planner.plan(note.create_data)) {
        switch (item.kind) {
        case RedrawItem::FreePen:
            painter.RedrawFreePenObject(item.ed, item.points, ctx);
            break;
        case RedrawItem::Brush:
            painter.RedrawBrushObject(item.ed, item.points, ctx);
            break;
        case RedrawItem::Image:
            painter.RedrawImageObject(item.imagePath, item.ed, ctx);
            break;
        case RedrawItem::Shape:
            painter.RedrawShapeObject(item.em, item.ed, ctx);
            break;
        }
    }
    return image;
}

void PagePictures::draw(QVector<NoteInfo>& notes, const ProjectEvents& events, const QStringList& strDatas,
                        const Setup& setup, Stops& stops, int lanes,
                        const std::function<void(int done, int count)>& finished)
{
    const int count = notes.size();
    if (count == 0)
        return;
    // Detached here, once: the lanes write their own notes of one array.
    NoteInfo* const data = notes.data();
    const RedrawPlanner planner(events, strDatas);
    const PageRedraw painter(setup.strokes);
    lanes = qBound(1, lanes, qMin(count, stops.lanes()));
    std::atomic<int> next{0};
    std::mutex telling;
    int done = 0;
    auto work = [&](int lane) {
        TaskPdf pdf;
        pdf.api = setup.pdf;
        pdf.stop = stops.lane(lane);
        for (int i = next++; i < count; i = next++) {
            NoteInfo& note = data[i];
            const QImage image = picture(note, planner, painter, setup, pdf);
            if (!image.isNull() && !image.save(note.curr_image_path, "JPG"))
                qWarning() << "LoadProject | page image not written:" << note.curr_image_path;
            note.image_saved = 1;
            // Counted and told under one lock, so the count the user sees
            // only rises.
            std::lock_guard<std::mutex> lock(telling);
            ++done;
            if (finished)
                finished(done, count);
        }
    };
    std::vector<std::thread> helpers;
    try {
        for (int lane = 1; lane < lanes; ++lane)
            helpers.emplace_back(work, lane);
    } catch (const std::system_error&) {
        // Fewer helpers: the others share their notes.
    }
    work(0);
    for (std::thread& t : helpers)
        t.join();
}
