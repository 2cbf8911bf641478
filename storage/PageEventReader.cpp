#include "storage/AttributeValues.h"
#include "storage/PageEventFile.h"

#include "core/text/SaxPush.h"
#include "core/util/iUtil.h"

#include <QDebug>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <QThread>

#include <atomic>
#include <deque>
#include <string>
#include <unordered_map>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pageevents
{

namespace
{

using attr::toInt;
using attr::toPosition;
using attr::toReal;
using attr::toRectValue;
using attr::toSingle;
using attr::toWhole;

} // namespace

// One page file as parsed on its own: the records in file order, their
// positions still as written, since the fit and the pen index that carry over
// from the files before are not known yet.
struct ParsedPageSizes {
    int v[4] = {}; // Width, Height, RWidth, RHeight
    quint8 has = 0;
};

struct ParsedPageDetail {
    EventDetail ed;
    double pos[16]; // SX SY EX EY MX MY CX CY OX OY OW OH BX BY BW BH
    quint32 has = 0;
};

struct ParsedPage {
    enum Kind : quint8 { Pen, Event, Master, Detail, Point };
    struct Run {
        Kind kind;
        int value; // the pen index, or the first record of the run
        int count;
    };
    Reader::Result result = Reader::Read;
    QString noteKey;
    QVector<Run> runs;
    QVector<ParsedPageSizes> sizes;
    QVector<EventMaster> masters;
    QVector<ParsedPageDetail> details;
    QVector<FP> points;
    QVector<quint8> pointHas; // SX SY MX MY

    // Set when the file fixes its own fit and pen indexes: its points are
    // then placed and cut into strokes on the parsing thread.
    struct Stroke {
        QString key;
        QVector<FP> points;
        bool fromFirst; // holds the file's first point: may continue a stroke of the file before
    };
    // The file's points in file order, cut at stroke ends; the reader
    // gives a released stroke's block and its entry in strokes one copy.
    struct Block {
        int pen;
        int from; // its count points start at points[from],
        int count;
        int stroke;         // its entry in strokes, -1 when not released
        QVector<FP> points; // unless they are not one run there: then here
    };
    bool placed = false;
    QVector<Stroke> strokes;
    QVector<Block> blocks;
    QVector<FP> tail; // points of a stroke not released by the file's end
    bool tailFromFirst = false;
    int tailPen = -1;
    int tailId = -1;
    int firstPen = -1; // pen index and event id of the file's first point
    int firstId = -1;

    // Empty again for the next file, keeping the room of its lists.
    void recycle()
    {
        result = Reader::Read;
        noteKey.clear();
        runs.clear();
        sizes.clear();
        masters.clear();
        details.clear();
        points.clear();
        pointHas.clear();
        placed = false;
        strokes.clear();
        blocks.clear();
        tail.clear();
        tailFromFirst = false;
        tailPen = tailId = firstPen = firstId = -1;
    }

    void add(Kind kind, int index)
    {
        if (!runs.isEmpty() && runs.last().kind == kind && kind != Pen && kind != Event)
            ++runs.last().count;
        else
            runs.append({kind, index, 1});
    }
};

namespace
{

// Numbers as the writer puts them, read straight from the parser's text;
// anything else goes the general way.
inline bool plainWhole(const QStringRef& v, qint64& out)
{
    const int n = v.size();
    if (n == 0 || n > 15)
        return false;
    const QChar* c = v.unicode();
    int i = c[0] == QLatin1Char('-') ? 1 : 0;
    if (i == n)
        return false;
    qint64 r = 0;
    for (; i < n; ++i) {
        const ushort d = c[i].unicode() - '0';
        if (d > 9)
            return false;
        r = r * 10 + d;
    }
    out = c[0] == QLatin1Char('-') ? -r : r;
    return true;
}

inline int fastInt(const QStringRef& v)
{
    qint64 r;
    if (plainWhole(v, r) && r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())
        return int(r);
    return toInt(v);
}

inline double fastReal(const QStringRef& v)
{
    qint64 r;
    if (plainWhole(v, r))
        return r == 0 && v.at(0) == QLatin1Char('-') ? -0.0 : double(r);
    return toReal(v);
}

inline int code(const QStringRef& n)
{
    return n.size() == 2 ? (n.at(0).unicode() << 16) | n.at(1).unicode() : 0;
}

// An attribute's name or value as the fast parser gives it: UTF-8 bytes
// within its buffer.
struct Bytes {
    const char* p;
    int n;
};

inline bool plainWhole(Bytes v, qint64& out)
{
    if (v.n == 0 || v.n > 15)
        return false;
    int i = v.p[0] == '-' ? 1 : 0;
    if (i == v.n)
        return false;
    qint64 r = 0;
    for (; i < v.n; ++i) {
        const unsigned d = unsigned(static_cast<unsigned char>(v.p[i])) - '0';
        if (d > 9)
            return false;
        r = r * 10 + d;
    }
    out = v.p[0] == '-' ? -r : r;
    return true;
}

// Anything but a plain number reads as the general way reads its text.
inline int fastInt(Bytes v)
{
    qint64 r;
    if (plainWhole(v, r) && r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())
        return int(r);
    const QString text = QString::fromUtf8(v.p, v.n);
    return toInt(QStringRef(&text));
}

// "-?digits.digits" with at most 15 digits: the digits and the power of ten
// are both exact doubles, so their quotient is the correctly rounded value
// that the general way finds too.
inline bool plainDecimal(Bytes v, double& out)
{
    if (v.n < 3 || v.n > 17)
        return false;
    int i = v.p[0] == '-' ? 1 : 0;
    qint64 digits = 0;
    int count = 0, after = -1;
    for (; i < v.n; ++i) {
        const char c = v.p[i];
        if (c == '.' && after < 0 && count > 0) {
            after = 0;
            continue;
        }
        const unsigned d = unsigned(static_cast<unsigned char>(c)) - '0';
        if (d > 9)
            return false;
        digits = digits * 10 + d;
        ++count;
        if (after >= 0)
            ++after;
    }
    if (after <= 0 || count > 15)
        return false;
    static const double tens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double value = double(digits) / tens[after];
    out = v.p[0] == '-' ? -value : value;
    return true;
}

inline double fastReal(Bytes v)
{
    qint64 r;
    if (plainWhole(v, r))
        return r == 0 && v.p[0] == '-' ? -0.0 : double(r);
    double d;
    if (plainDecimal(v, d))
        return d;
    const QString text = QString::fromUtf8(v.p, v.n);
    return toReal(QStringRef(&text));
}

inline int code(Bytes n)
{
    return n.n == 2 ? (int(static_cast<unsigned char>(n.p[0])) << 16) | static_cast<unsigned char>(n.p[1])
                    : 0;
}

inline QString textOf(const QStringRef& v)
{
    return v.toString();
}

inline QString textOf(Bytes v)
{
    return QString::fromUtf8(v.p, v.n);
}

// Qt's attributes, walked as name and value.
template <class F> void eachAttribute(const QXmlStreamAttributes& attrs, F&& f)
{
    for (const QXmlStreamAttribute& at : attrs)
        f(at.name(), at.value());
}

// libxml2's: five pointers each, the local name first, the value from its
// fourth to its fifth.
struct SaxAttributes {
    const xmlChar** v;
    int count;
};

template <class F> void eachAttribute(const SaxAttributes& attrs, F&& f)
{
    for (int i = 0; i < attrs.count; ++i) {
        const char* name = reinterpret_cast<const char*>(attrs.v[5 * i]);
        const char* from = reinterpret_cast<const char*>(attrs.v[5 * i + 3]);
        const char* to = reinterpret_cast<const char*>(attrs.v[5 * i + 4]);
        f(Bytes{name, int(std::strlen(name))}, Bytes{from, int(to - from)});
    }
}

constexpr int C(char a, char b)
{
    return (a << 16) | b;
}

template <class Attrs> void parseMaster(ParsedPage& page, const Attrs& attrs)
{
    EventMaster em;
    eachAttribute(attrs, [&](const auto& name, const auto& v) {
        switch (code(name)) {
        case C('E', 'I'):
            em.EI = static_cast<quint16>(fastInt(v));
            break;
        case C('M', 'P'):
            em.MP = toWhole(fastReal(v));
            break;
        case C('K', 'D'):
            em.KD = iUtil::CheckEventKind(fastInt(v));
            break;
        case C('S', 'D'):
            em.SD = static_cast<quint16>(fastInt(v));
            break;
        case C('S', 'C'):
            em.SC = fastReal(v);
            break;
        case C('H', 'S'):
            em.HS = static_cast<quint16>(fastInt(v));
            break;
        case C('V', 'S'):
            em.VS = static_cast<quint16>(fastInt(v));
            break;
        default:
            break;
        }
    });
    page.add(ParsedPage::Master, page.masters.size());
    page.masters.append(em);
}

template <class Attrs> void parseDetail(ParsedPage& page, const Attrs& attrs)
{
    ParsedPageDetail raw;
    EventDetail& ed = raw.ed;
    bool hasTP = false;
    auto pos = [&raw](int i, const auto& v) {
        raw.pos[i] = fastReal(v);
        raw.has |= 1u << i;
    };
    eachAttribute(attrs, [&](const auto& name, const auto& v) {
        switch (code(name)) {
        case C('E', 'I'):
            ed.EI = static_cast<quint16>(fastInt(v));
            break;
        case C('S', 'X'):
            pos(0, v);
            break;
        case C('S', 'Y'):
            pos(1, v);
            break;
        case C('E', 'X'):
            pos(2, v);
            break;
        case C('E', 'Y'):
            pos(3, v);
            break;
        case C('M', 'X'):
            pos(4, v);
            break;
        case C('M', 'Y'):
            pos(5, v);
            break;
        case C('C', 'X'):
            pos(6, v);
            break;
        case C('C', 'Y'):
            pos(7, v);
            break;
        case C('O', 'X'):
            pos(8, v);
            break;
        case C('O', 'Y'):
            pos(9, v);
            break;
        case C('O', 'W'):
            pos(10, v);
            break;
        case C('O', 'H'):
            pos(11, v);
            break;
        case C('B', 'X'):
            pos(12, v);
            break;
        case C('B', 'Y'):
            pos(13, v);
            break;
        case C('B', 'W'):
            pos(14, v);
            break;
        case C('B', 'H'):
            pos(15, v);
            break;
        case C('P', 'C'):
            ed.PC = QColor(textOf(v));
            break;
        case C('P', 'W'):
            ed.PW = static_cast<quint16>(fastInt(v));
            break;
        case C('P', 'T'):
            ed.PT = static_cast<quint16>(fastInt(v));
            break;
        case C('A', 'G'):
            ed.AG = toSingle(fastReal(v));
            break;
        case C('B', 'D'):
            ed.BD = fastInt(v) != 0 ? 1 : 0;
            break;
        case C('T', 'P'):
            ed.TP = static_cast<quint16>(fastInt(v));
            hasTP = true;
            break;
        default:
            break;
        }
    });
    // The colour is written without its alpha, which TP carries.
    if (hasTP && ed.TP < 255)
        ed.PC.setAlpha(ed.TP);
    page.add(ParsedPage::Detail, page.details.size());
    page.details.append(raw);
}

template <class Attrs> void parsePoint(ParsedPage& page, const Attrs& attrs)
{
    FP fp;
    quint8 has = 0;
    eachAttribute(attrs, [&](const auto& name, const auto& v) {
        switch (code(name)) {
        case C('E', 'I'):
            fp.EI = static_cast<quint16>(fastInt(v));
            break;
        case C('M', 'P'):
            fp.MP = toWhole(fastReal(v));
            break;
        case C('M', 'A'):
            fp.MA = iUtil::GetMouseAction(fastInt(v));
            break;
        case C('P', 'S'):
            fp.PS = toSingle(fastReal(v));
            break;
        case C('S', 'X'):
            fp.SX = fastReal(v), has |= 1;
            break;
        case C('S', 'Y'):
            fp.SY = fastReal(v), has |= 2;
            break;
        case C('M', 'X'):
            fp.MX = fastReal(v), has |= 4;
            break;
        case C('M', 'Y'):
            fp.MY = fastReal(v), has |= 8;
            break;
        default:
            break;
        }
    });
    page.add(ParsedPage::Point, page.points.size());
    page.points.append(fp);
    page.pointHas.append(has);
}

// The first attribute of that name counts, as Qt's reader finds it by its
// qualified name: one without a prefix.
const char* saxValue(const SaxAttributes& attrs, const char* name, int* size)
{
    for (int i = 0; i < attrs.count; ++i) {
        if (attrs.v[5 * i + 1] || std::strcmp(reinterpret_cast<const char*>(attrs.v[5 * i]), name) != 0)
            continue;
        const char* from = reinterpret_cast<const char*>(attrs.v[5 * i + 3]);
        *size = int(reinterpret_cast<const char*>(attrs.v[5 * i + 4]) - from);
        return from;
    }
    return nullptr;
}

struct SaxPage : saxpush::Run {
    ParsedPage* page;
};

void saxStart(void* user, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**,
              int attributeCount, int, const xmlChar** attributes)
{
    auto* s = static_cast<SaxPage*>(static_cast<saxpush::Run*>(user));
    ParsedPage& page = *s->page;
    const SaxAttributes attrs{attributes, attributeCount};
    int size = 0;
    if (const char* index = saxValue(attrs, "Index", &size))
        page.add(ParsedPage::Pen, fastInt(Bytes{index, size}));
    const char* name = reinterpret_cast<const char*>(localName);
    if (std::strcmp(name, "FP") == 0) {
        parsePoint(page, attrs);
    } else if (std::strcmp(name, "ED") == 0) {
        parseDetail(page, attrs);
    } else if (std::strcmp(name, "EM") == 0) {
        parseMaster(page, attrs);
    } else if (std::strcmp(name, "Event") == 0) {
        ParsedPageSizes sizes;
        const char* names[4] = {"Width", "Height", "RWidth", "RHeight"};
        for (int i = 0; i < 4; ++i)
            if (const char* v = saxValue(attrs, names[i], &size)) {
                const QString text = QString::fromUtf8(v, size);
                sizes.v[i] = attr::toPageSize(toInt(QStringRef(&text)));
                sizes.has |= 1 << i;
            }
        page.add(ParsedPage::Event, page.sizes.size());
        page.sizes.append(sizes);
    }
}


// The writer's own files, in the form it writes them, are read by libxml2's
// push parser, which costs a fraction of Qt's reader; true when it read the
// whole file without a fault or anything else the two might read apart
// (a document type, another encoding or version). Everything else is Qt's
// reader's, so that a damaged file keeps what it kept before.
bool readFast(ParsedPage& page, const QByteArray& data)
{
    static const QByteArray ours = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (!data.startsWith(ours))
        return false;
    SaxPage state{{}, &page};
    return saxpush::parse(data, &state, saxStart);
}

// Qt's reader, for every file the fast one leaves.
void readWithQt(ParsedPage& page, const QByteArray& data, const QString& path)
{
    // Fed in pieces: the reader turns all it is given into text at once,
    // and a whole file's text would stay in the parsing thread's arena.
    constexpr int kPiece = 64 * 1024;
    int fed = 0;
    QXmlStreamReader xml;
    auto feed = [&] {
        const int n = qMin(kPiece, data.size() - fed);
        xml.addData(QByteArray::fromRawData(data.constData() + fed, n));
        fed += n;
    };
    feed();
    for (;;) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && fed < data.size()) {
            feed();
            continue;
        }
        if (xml.atEnd() || xml.hasError())
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        // The first attribute of that name counts; the length rules out
        // the others without comparing them.
        for (const QXmlStreamAttribute& at : attrs) {
            const QStringRef qualified = at.qualifiedName();
            if (qualified.size() == 5 && qualified == QLatin1String("Index")) {
                page.add(ParsedPage::Pen, fastInt(at.value()));
                break;
            }
        }
        const QStringRef name = xml.name();
        if (name == QLatin1String("FP"))
            parsePoint(page, attrs);
        else if (name == QLatin1String("ED"))
            parseDetail(page, attrs);
        else if (name == QLatin1String("EM"))
            parseMaster(page, attrs);
        else if (name == QLatin1String("Event")) {
            ParsedPageSizes sizes;
            const char* names[4] = {"Width", "Height", "RWidth", "RHeight"};
            for (int i = 0; i < 4; ++i)
                if (attrs.hasAttribute(QLatin1String(names[i]))) {
                    sizes.v[i] = attr::toPageSize(toInt(attrs.value(QLatin1String(names[i]))));
                    sizes.has |= 1 << i;
                }
            page.add(ParsedPage::Event, page.sizes.size());
            page.sizes.append(sizes);
        }
    }
    if (xml.hasError()) {
        qWarning() << "page file broken:" << path << xml.errorString() << "line" << xml.lineNumber();
        page.result = Reader::XmlError;
    }
}

// `buffer` holds the file's bytes; a thread that parses many files keeps
// its room from one to the next, rather than asking the system for it
// anew each time, which threads can only do one at a time.
// `page` may be one parsed before, whose lists keep their room.
ParsedPage parsePage(const QString& path, QByteArray& buffer, ParsedPage page = ParsedPage())
{
    page.recycle();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        page.result = Reader::NotOpened;
        return page;
    }
    // Parsed from memory in one piece: a project holds millions of points,
    // and the reader is faster on a buffer than on a device. XML itself
    // turns line ends into one form.
    const qint64 size = file.size();
    if (size > 0 && size < (1 << 30)) {
        buffer.resize(int(size));
        const qint64 got = file.read(buffer.data(), size);
        buffer.resize(int(qMax<qint64>(got, 0)));
        if (got == size)
            buffer += file.readAll(); // grown since
    } else {
        buffer = file.readAll();
    }
    const QByteArray& data = buffer;
    file.close();

    // The points are held as long as the project is open: their lists are
    // made at their size once instead of grown.
    const int pointTags = data.count("<FP ");
    page.points.reserve(pointTags);
    page.pointHas.reserve(pointTags);
    if (readFast(page, data))
        return page;
    ParsedPage again;
    again.points.reserve(pointTags);
    again.pointHas.reserve(pointTags);
    readWithQt(again, data, path);
    return again;
}

// Places the points and cuts the strokes of a file whose fit and pen
// indexes do not depend on the files before it.
void prePlace(ParsedPage& page, int viewWidth, int viewHeight)
{
    if (page.runs.isEmpty() || page.runs[0].kind != ParsedPage::Event || page.sizes.size() != 1 ||
        page.sizes[0].has != 15)
        return;
    bool penKnown = false;
    for (const ParsedPage::Run& run : page.runs) {
        if (run.kind == ParsedPage::Pen)
            penKnown = true;
        else if (run.kind != ParsedPage::Event && !penKnown)
            return;
    }
    PageView view;
    view.viewWidth = viewWidth;
    view.viewHeight = viewHeight;
    const int* v = page.sizes[0].v;
    Fit fit;
    if (!fitToView(v[0], v[1], v[2], v[3], view, fit))
        return;

    int pen = 0;
    int pendingPen = -1, pendingId = -1;
    int start = -1;         // first point of the stroke under way
    int last = -1;          // its last point so far
    bool inOneRun = true;   // its points follow each other in page.points
    bool firstAlive = true; // the stroke under way holds the file's first point
    bool anyPoint = false;
    FP* points = page.points.data();
    // The stroke under way; its points are copied out on the reader's thread.
    auto block = [&](int blockPen, int stroke) {
        ParsedPage::Block b{blockPen, start, page.tail.size(), stroke, {}};
        if (!inOneRun)
            b.points = page.tail;
        return b;
    };
    for (const ParsedPage::Run& run : page.runs) {
        if (run.kind == ParsedPage::Pen)
            pen = run.value;
        if (run.kind != ParsedPage::Point || pen < 0 || pen >= ProjectEvents::kPens)
            continue;
        for (int k = run.value; k < run.value + run.count; ++k) {
            FP& fp = points[k];
            const quint8 has = page.pointHas[k];
            if (has & 1)
                fp.SX = toPosition(fit.s * fp.SX + fit.ox);
            if (has & 2)
                fp.SY = toPosition(fit.s * fp.SY + fit.oy);
            if (has & 4)
                fp.MX = toPosition(fit.s * fp.MX + fit.ox);
            if (has & 8)
                fp.MY = toPosition(fit.s * fp.MY + fit.oy);
            if (!anyPoint) {
                anyPoint = true;
                page.firstPen = pen;
                page.firstId = fp.EI;
            }
            if (pendingPen != pen || pendingId != int(fp.EI)) {
                if (start >= 0)
                    firstAlive = false;
                if (!page.tail.isEmpty())
                    page.blocks.append(block(pendingPen, -1));
                page.tail.clear();
                start = k;
                inOneRun = true;
                pendingPen = pen;
                pendingId = fp.EI;
            }
            if (!page.tail.isEmpty() && k != last + 1)
                inOneRun = false;
            last = k;
            page.tail.append(fp);
            if (fp.MA == maRelease) {
                page.blocks.append(block(pen, page.strokes.size()));
                page.strokes.append({objectKey(pen, fp.EI), {}, firstAlive});
                page.tail.clear();
                firstAlive = false;
                pendingPen = pendingId = -1;
                start = -1;
            }
        }
    }
    if (!page.tail.isEmpty())
        page.blocks.append(block(pendingPen, -1));
    page.tailFromFirst = firstAlive && !page.tail.isEmpty();
    page.tailPen = pendingPen;
    page.tailId = pendingId;
    page.placed = true;
}

// Parses the page files on several threads; the caller takes them strictly
// in order, as the carried-over state needs.
class ParallelPages
{
public:
    ParallelPages(const QStringList& paths, const QStringList& keys, int viewWidth, int viewHeight,
                  Prefetch* prefetch)
        : m_paths(paths), m_keys(keys), m_viewWidth(viewWidth), m_viewHeight(viewHeight),
          m_prefetch(prefetch), m_pages(size_t(paths.size())), m_ready(size_t(paths.size()), false)
    {
        const int threads = qBound(0, QThread::idealThreadCount(), paths.size());
        m_ahead = qMax(1, 4 * threads);
        try {
            for (int i = 0; i < threads; ++i)
                m_threads.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Fewer threads, or none: take() parses on the caller's thread.
        }
    }
    ~ParallelPages()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_room.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }

    ParsedPage take(int i)
    {
        if (m_threads.empty()) {
            ParsedPage page;
            if (!(m_prefetch && m_prefetch->take(m_paths[i], m_viewWidth, m_viewHeight, page)))
                page = parsePage(m_paths[i], m_buffer);
            page.noteKey = m_keys[i];
            return page;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [&] { return bool(m_ready[size_t(i)]); });
        ParsedPage page = std::move(m_pages[size_t(i)]);
        page.noteKey = m_keys[i];
        m_taken = i + 1;
        lock.unlock();
        m_room.notify_all();
        return page;
    }

    // A page taken and used: the next file parsed fills its lists, rather
    // than each thread asking the system for room, one at a time.
    void giveBack(ParsedPage page)
    {
        if (m_threads.empty())
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (int(m_spare.size()) < m_ahead)
            m_spare.push_back(std::move(page));
    }

private:
    void work()
    {
        QByteArray buffer;
        for (;;) {
            const int i = m_next++;
            if (m_stop || i >= m_paths.size())
                return;
            {
                // Not far ahead of the taker: what a parsing thread holds at
                // once stays in its arena after the read.
                std::unique_lock<std::mutex> lock(m_mutex);
                m_room.wait(lock, [&] { return m_stop || i < m_taken + m_ahead; });
                if (m_stop)
                    return;
            }
            ParsedPage page;
            if (!(m_prefetch && m_prefetch->take(m_paths[i], m_viewWidth, m_viewHeight, page))) {
                ParsedPage spare;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    if (!m_spare.empty()) {
                        spare = std::move(m_spare.back());
                        m_spare.pop_back();
                    }
                }
                page = parsePage(m_paths[i], buffer, std::move(spare));
                prePlace(page, m_viewWidth, m_viewHeight);
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_pages[size_t(i)] = std::move(page);
                m_ready[size_t(i)] = true;
            }
            m_done.notify_all();
        }
    }

    const QStringList m_paths;
    const QStringList m_keys;
    const int m_viewWidth;
    const int m_viewHeight;
    Prefetch* const m_prefetch;
    std::vector<ParsedPage> m_pages;
    std::vector<ParsedPage> m_spare; // taken and used, to be filled again
    std::vector<bool> m_ready;
    std::vector<std::thread> m_threads;
    QByteArray m_buffer; // the caller's, when there are no threads
    std::atomic<int> m_next{0};
    std::atomic<bool> m_stop{false};
    int m_taken = 0; // pages taken so far
    int m_ahead = 1; // pages parsed or being parsed past them, at most
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::condition_variable m_room;
};

} // namespace


// What the watcher knows of one name in the folder. The text of a file
// changes only through a write, and a writer's close counts in the
// generation; a truncation by name, which has no close, changes the size.
// Setting the time after the close (as the archiver does) also reports a
// modification, so that is not counted.
struct PrefetchEntry {
    quint64 generation = 0; // counts closes after writing, creations, removals, renames
    quint64 parsedAt = 0;   // the generation the parse was started at
    quint64 inode = 0;      // the file as it was before its parse
    qint64 size = -1;
    qint64 heldBytes = 0; // what its parse counts in the room, while held
    bool parsing = false;
    bool ready = false;
    ParsedPage page;
};

struct Prefetch::State {
    QString folder; // without a slash at the end
    int viewWidth = 0;
    int viewHeight = 0;
    int notify = -1; // the inotify descriptor
    int wake = -1;   // an eventfd that ends the watcher's wait
    std::thread watcher;
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable queued;
    std::unordered_map<std::string, PrefetchEntry> names;
    std::deque<std::pair<std::string, quint64>> queue;
    // The files' bytes of the parses done and not taken, or under way, and
    // what they may come to at once; a parse holds less than its file.
    qint64 held = 0;
    qint64 maxHeld = 0;
    std::condition_variable parsed;
    bool finished = false;
    bool trusted = true;
    int parsedCount = 0;
    int taken = 0;

    static bool isPageName(const char* name)
    {
        if (std::strncmp(name, "Event_", 6) != 0)
            return false;
        const char* c = name + 6;
        if (*c < '0' || *c > '9')
            return false;
        while (*c >= '0' && *c <= '9')
            ++c;
        return std::strcmp(c, ".xml") == 0;
    }

    // Takes what the kernel has queued; false once the watch itself is gone.
    // Called with the mutex held.
    bool readEvents()
    {
        alignas(inotify_event) char buf[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(notify, buf, sizeof buf);
            if (n < 0)
                return errno == EAGAIN || errno == EINTR;
            if (n == 0)
                return true;
            for (ssize_t at = 0; at < n;) {
                const auto* ev = reinterpret_cast<const inotify_event*>(buf + at);
                at += ssize_t(sizeof(inotify_event) + ev->len);
                if (ev->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                    trusted = false; // events were lost: no parse can be vouched for
                    continue;
                }
                if (ev->len == 0)
                    continue;
                PrefetchEntry& e = names[std::string(ev->name)];
                ++e.generation;
                if ((ev->mask & IN_CLOSE_WRITE) && !finished && isPageName(ev->name)) {
                    queue.emplace_back(ev->name, e.generation);
                    queued.notify_one();
                }
            }
        }
    }

    void watch()
    {
        pollfd fds[2] = {{notify, POLLIN, 0}, {wake, POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                break;
            std::lock_guard<std::mutex> lock(mutex);
            if (finished)
                return;
            if (!readEvents())
                trusted = false;
        }
    }

    void work()
    {
        QByteArray buffer;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            queued.wait(lock, [&] { return finished || !queue.empty(); });
            if (finished)
                return;
            const std::pair<std::string, quint64> next = queue.front();
            queue.pop_front();
            if (names[next.first].generation != next.second)
                continue; // changed again since it was closed
            lock.unlock();
            const QString path = folder + QLatin1Char('/') + QString::fromStdString(next.first);
            struct stat before;
            const bool known = ::stat(QFile::encodeName(path).constData(), &before) == 0;
            const qint64 bytes = known ? qMax<qint64>(before.st_size, 1) : 1;
            lock.lock();
            PrefetchEntry& e = names[next.first];
            if (e.ready) { // parsed before it was written again
                held -= e.heldBytes;
                e.ready = false;
                e.page = ParsedPage();
            }
            // Changed again meanwhile, or no room left: the reader parses
            // it itself.
            if (e.generation != next.second || (held > 0 && held + bytes > maxHeld))
                continue;
            e.parsing = true;
            e.parsedAt = next.second;
            e.heldBytes = bytes;
            held += bytes;
            lock.unlock();
            ParsedPage page = parsePage(path, buffer);
            prePlace(page, viewWidth, viewHeight);
            lock.lock();
            PrefetchEntry& done = names[next.first];
            done.parsing = false;
            parsed.notify_all();
            if (!known) {
                held -= done.heldBytes;
                continue;
            }
            done.page = std::move(page);
            done.inode = before.st_ino;
            done.size = before.st_size;
            done.ready = true;
            ++parsedCount;
        }
    }
};

Prefetch::Prefetch(const QString& folder, const PageView& view) : d(new State)
{
    d->folder = folder.endsWith(QLatin1Char('/')) ? folder.left(folder.size() - 1) : folder;
    d->viewWidth = view.viewWidth;
    d->viewHeight = view.viewHeight;
    const int threads = qMax(1, QThread::idealThreadCount());
    // The parses wait for the end of the unpack; a file left out of them is
    // parsed after it, while nothing else happens. An eighth of the memory
    // holds a large project's parses for that moment.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    constexpr qint64 kLeast = qint64(256) << 20;
    d->maxHeld = pages > 0 && pageSize > 0 ? qMax(kLeast, qint64(pages) * pageSize / 8) : kLeast;
    d->notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    d->wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    const uint32_t mask = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                          IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    if (d->notify < 0 || d->wake < 0 ||
        ::inotify_add_watch(d->notify, QFile::encodeName(d->folder).constData(), mask) < 0) {
        d->trusted = false;
        d->finished = true;
        return;
    }
    try {
        d->watcher = std::thread([s = d.get()] { s->watch(); });
        for (int i = 0; i < threads; ++i)
            d->workers.emplace_back([s = d.get()] { s->work(); });
    } catch (const std::system_error&) {
        // Fewer helpers or none: the reader parses what they do not.
        if (!d->watcher.joinable()) {
            d->trusted = false;
            d->finished = true;
        }
    }
}

Prefetch::~Prefetch()
{
    stop(true);
    if (d->notify >= 0)
        ::close(d->notify);
    if (d->wake >= 0)
        ::close(d->wake);
}

void Prefetch::stop(bool joinWorkers)
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->finished = true;
    }
    d->queued.notify_all();
    if (d->wake >= 0) {
        const quint64 one = 1;
        (void)!::write(d->wake, &one, sizeof one);
    }
    if (d->watcher.joinable())
        d->watcher.join();
    if (!joinWorkers)
        return;
    for (std::thread& t : d->workers)
        if (t.joinable())
            t.join();
}

void Prefetch::finish(bool trusted)
{
    const bool watching = d->watcher.joinable();
    // The parses under way go on; the reader waits for those it takes.
    stop(false);
    std::lock_guard<std::mutex> lock(d->mutex);
    // Everything the writer did is queued by now: what changed a file after
    // its parse started shows in its generation.
    if (!watching || !d->readEvents() || !trusted)
        d->trusted = false;
}

int Prefetch::parsed() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->parsedCount;
}

int Prefetch::taken() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->taken;
}

bool Prefetch::take(const QString& path, int viewWidth, int viewHeight, ParsedPage& out)
{
    if (viewWidth != d->viewWidth || viewHeight != d->viewHeight)
        return false; // placed for another view
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || QStringRef(&path, 0, slash) != d->folder)
        return false;
    const std::string name = path.mid(slash + 1).toStdString();
    struct stat now;
    if (::stat(QFile::encodeName(path).constData(), &now) != 0)
        return false;
    std::unique_lock<std::mutex> lock(d->mutex);
    if (!d->finished || !d->trusted)
        return false;
    const auto it = d->names.find(name);
    if (it == d->names.end())
        return false;
    PrefetchEntry& e = it->second; // stays in place while the map grows
    d->parsed.wait(lock, [&] { return !e.parsing; });
    if (!e.ready || e.parsedAt != e.generation ||
        e.inode != quint64(now.st_ino) || e.size != qint64(now.st_size))
        return false;
    out = std::move(e.page);
    e.ready = false;
    d->held -= e.heldBytes;
    ++d->taken;
    return true;
}

Reader::Reader(ProjectEvents& events, PageView& view) : m_events(events), m_view(view)
{
    m_fit.s = view.fitScale;
}

Reader::Result Reader::readFile(const QString& path, const QString& noteKey)
{
    QByteArray buffer;
    ParsedPage page = parsePage(path, buffer);
    page.noteKey = noteKey;
    apply(page);
    return page.result;
}

QVector<Reader::Result> Reader::readFiles(const QStringList& paths, const QStringList& noteKeys,
                                          const ProgressFn& progress, Prefetch* prefetch)
{
    QVector<Result> results;
    {
        ParallelPages pages(paths, noteKeys, m_view.viewWidth, m_view.viewHeight, prefetch);
        for (int i = 0; i < paths.size(); ++i) {
            ParsedPage page = pages.take(i);
            apply(page);
            results.append(page.result);
            pages.giveBack(std::move(page));
            if (progress)
                progress(i, paths.size());
        }
    }
#ifdef __GLIBC__
    // The parsing threads have ended and their buffers are gone; their arenas
    // keep the pages unless told to give them back, which would double the
    // open project's memory.
    ::malloc_trim(0);
#endif
    return results;
}

void Reader::takeStrokes(ParsedPage& page)
{
    // A stroke left open by the file before goes on with this file's first
    // point when that point continues it.
    const bool goesOn = m_pendingPen >= 0 && m_pendingPen == page.firstPen && m_pendingId == page.firstId;
    // What the project keeps is copied on this thread: blocks left in the
    // parsing threads' arenas would hold on to the pages freed around them.
    // The list and the stroke share the copy.
    for (const ParsedPage::Block& block : page.blocks) {
        const FP* from =
            block.points.isEmpty() ? page.points.constData() + block.from : block.points.constData();
        const QVector<FP> points(from, from + block.count);
        m_events.FPList_New[block.pen].append(points);
        if (block.stroke >= 0)
            page.strokes[block.stroke].points = points;
    }
    for (ParsedPage::Stroke& stroke : page.strokes) {
        if (stroke.fromFirst && goesOn)
            stroke.points = m_pending + stroke.points;
        m_events.fpMap.insert(QString(stroke.key.constData(), stroke.key.size()), stroke.points);
    }
    if (page.firstPen < 0)
        return; // no points: what was pending stays
    if (page.tailFromFirst && goesOn) {
        m_pending += page.tail;
    } else {
        m_pending = page.tail;
    }
    m_pendingPen = m_pending.isEmpty() ? -1 : page.tailPen;
    m_pendingId = m_pending.isEmpty() ? -1 : page.tailId;
}

void Reader::apply(ParsedPage& page)
{
    for (const ParsedPage::Run& run : page.runs) {
        switch (run.kind) {
        case ParsedPage::Pen:
            m_pen = run.value;
            break;
        case ParsedPage::Event:
            applySizes(page.sizes[run.value]);
            break;
        case ParsedPage::Master:
            if (m_pen < 0 || m_pen >= ProjectEvents::kPens)
                break;
            for (int k = run.value; k < run.value + run.count; ++k) {
                EventMaster& em = page.masters[k];
                em.NoteName = page.noteKey;
                em.PenIdx = static_cast<quint16>(m_pen);
                m_events.EMList[m_pen].append(em);
                m_events.raiseEventId(m_pen, em.EI);
            }
            break;
        case ParsedPage::Detail:
            if (m_pen < 0 || m_pen >= ProjectEvents::kPens)
                break;
            for (int k = run.value; k < run.value + run.count; ++k)
                m_events.EDList[m_pen].append(placed(page.details[k]));
            break;
        case ParsedPage::Point:
            if (m_pen < 0 || m_pen >= ProjectEvents::kPens)
                break;
            // A placed file's points join the lists with its strokes.
            if (!page.placed)
                applyPoints(page, run.value, run.count);
            break;
        }
    }
    if (page.placed)
        takeStrokes(page);
}

void Reader::applySizes(const ParsedPageSizes& sizes)
{
    // A size no screen has is no size: the page keeps the fit it would have
    // without it, rather than shrinking its objects to a point.
    int* to[4] = {&m_width, &m_height, &m_view.RWidth, &m_view.RHeight};
    for (int i = 0; i < 4; ++i)
        if (sizes.has & (1 << i))
            *to[i] = sizes.v[i];
    Fit f;
    if (fitToView(m_width, m_height, m_view.RWidth, m_view.RHeight, m_view, f))
        m_fit = f;
}

EventDetail Reader::placed(const ParsedPageDetail& raw) const
{
    const double s = m_fit.s;
    auto X = [&](int i) { return toPosition(s * raw.pos[i] + m_fit.ox); };
    auto Y = [&](int i) { return toPosition(s * raw.pos[i] + m_fit.oy); };
    auto L = [&](int i) { return toRectValue(s * raw.pos[i]); };
    auto has = [&](int i) { return (raw.has >> i) & 1u; };
    EventDetail ed = raw.ed;
    double* xy[8] = {&ed.SX, &ed.SY, &ed.EX, &ed.EY, &ed.MX, &ed.MY, &ed.CX, &ed.CY};
    for (int i = 0; i < 8; ++i)
        if (has(i))
            *xy[i] = i % 2 ? Y(i) : X(i);
    QRect* rects[2] = {&ed.O, &ed.B};
    for (int r = 0; r < 2; ++r) {
        const int b = 8 + 4 * r;
        if (has(b))
            rects[r]->moveLeft(toRectValue(X(b)));
        if (has(b + 1))
            rects[r]->moveTop(toRectValue(Y(b + 1)));
        if (has(b + 2))
            rects[r]->setWidth(L(b + 2));
        if (has(b + 3))
            rects[r]->setHeight(L(b + 3));
    }
    ed.ViewW = static_cast<quint16>(m_width);
    ed.ViewH = static_cast<quint16>(m_height);
    return ed;
}

void Reader::applyPoints(ParsedPage& page, int from, int count)
{
    const double s = m_fit.s;
    FP* points = page.points.data();
    const int end = from + count;
    for (int k = from; k < end; ++k) {
        FP& fp = points[k];
        const quint8 has = page.pointHas[k];
        if (has & 1)
            fp.SX = toPosition(s * fp.SX + m_fit.ox);
        if (has & 2)
            fp.SY = toPosition(s * fp.SY + m_fit.oy);
        if (has & 4)
            fp.MX = toPosition(s * fp.MX + m_fit.ox);
        if (has & 8)
            fp.MY = toPosition(s * fp.MY + m_fit.oy);
    }
    // Points of a stroke that never got its release must not end up in front
    // of the next stroke: an entry of the map holds one stroke. Each stroke is
    // copied out in one piece, and the list in file order takes the same
    // pieces, so the two share their points.
    PointList& list = m_events.FPList_New[m_pen];
    int start = from; // first point of the stroke under way within this run
    auto flush = [&](int to) {
        if (to > start)
            list.append(QVector<FP>(points + start, points + to));
    };
    for (int k = from; k < end; ++k) {
        const FP& fp = points[k];
        if (m_pendingPen != m_pen || m_pendingId != int(fp.EI)) {
            flush(k);
            m_pending.clear();
            start = k;
            m_pendingPen = m_pen;
            m_pendingId = fp.EI;
        }
        if (fp.MA == maRelease) {
            const QVector<FP> piece(points + start, points + k + 1);
            list.append(piece);
            if (m_pending.isEmpty()) {
                m_events.fpMap.insert(objectKey(m_pen, fp.EI), piece);
            } else {
                QVector<FP> stroke;
                stroke.reserve(m_pending.size() + piece.size());
                stroke += m_pending;
                stroke += piece;
                m_events.fpMap.insert(objectKey(m_pen, fp.EI), stroke);
            }
            m_pending = QVector<FP>();
            m_pendingPen = m_pendingId = -1;
            start = k + 1;
        }
    }
    flush(end);
    for (int j = start; j < end; ++j)
        m_pending.append(points[j]);
}

} // namespace pageevents
