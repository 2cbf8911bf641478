#include "storage/PagePictures.h"

#include "documents/TaskPdfPages.h"
#include "drawing/PageRedraw.h"
#include "pages/PageComposer.h"
#include "storage/RedrawPlan.h"

#include <QDebug>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <limits>
#if defined(__GLIBC__)
#include <cstdlib>
#include <malloc.h>
#endif
#include <mutex>
#include <system_error>
#include <thread>

namespace
{

// A lane's heap keeps the room of its last picture (8 MB for a full-screen
// page) once it is freed: glibc trims a thread heap's top only above the trim
// threshold, which its own rule has raised past one picture, and
// malloc_trim() leaves thread heaps' tops alone. Left so, an open would hold
// a picture per core for the rest of the session. The lanes, done with their
// pictures and still on their heaps, meet here: the threshold is lowered, each
// lane frees a block so its heap is trimmed, and the threshold is put back to
// what the rule gives for such pictures.
class LaneHeaps
{
public:
    // Each lane calls it once, done with its pictures; the calling thread's
    // lane tells how many lanes there are (0 from the helpers).
    void trimOwn(int lanes = 0)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (lanes > 0)
            m_lanes = lanes;
        arrive(lock, [] { setTrimThreshold(kLow); });
#if defined(__GLIBC__)
        // Large enough to be freed through the heap's trim, small enough to
        // come from the heap itself.
        // (volatile: a pair of malloc and free with nothing between is left
        // out by the compiler).
        void* volatile block = std::malloc(kBlock);
        std::free(block);
#endif
        arrive(lock, [] { setTrimThreshold(kUsual); });
    }

private:
    static constexpr int kLow = 128 * 1024;
    static constexpr int kUsual = 16 * 1024 * 1024;
    static constexpr size_t kBlock = 256 * 1024;

    static void setTrimThreshold(int bytes)
    {
#if defined(__GLIBC__)
        ::mallopt(M_TRIM_THRESHOLD, bytes);
#else
        (void)bytes;
#endif
    }

    // The last lane in runs `step`; the others wait for it.
    template <typename Step>
    void arrive(std::unique_lock<std::mutex>& lock, Step step)
    {
        const int round = m_round;
        ++m_in;
        if (m_in == m_lanes) {
            step();
            m_in = 0;
            ++m_round;
            m_ready.notify_all();
            return;
        }
        m_ready.wait(lock, [&] { return m_round != round || m_in == m_lanes; });
        if (m_round == round) {
            // The count came after this lane arrived: it is the last.
            step();
            m_in = 0;
            ++m_round;
            m_ready.notify_all();
        }
    }

    int m_lanes = std::numeric_limits<int>::max();
    std::mutex m_mutex;
    std::condition_variable m_ready;
    int m_in = 0;
    int m_round = 0;
};

} // namespace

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
    LaneHeaps heaps;
    std::vector<std::thread> helpers;
    try {
        for (int lane = 1; lane < lanes; ++lane)
            helpers.emplace_back([&work, &heaps, lane] {
                work(lane);
                heaps.trimOwn();
            });
    } catch (const std::system_error&) {
        // Fewer helpers: the others share their notes.
    }
    work(0);
    heaps.trimOwn(int(helpers.size()) + 1);
    for (std::thread& t : helpers)
        t.join();
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}
