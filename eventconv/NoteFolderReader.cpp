#include "eventconv/NoteFolderReader.h"

#include "eventconv/ColourName.h"
#include "core/text/SaxPush.h"

#include <QDebug>
#include <QFile>
#include <QSet>
#include <QThread>
#include <QXmlStreamReader>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace eventconv
{

namespace
{

// Attribute names are two letters; they are dispatched on both at once.
constexpr quint32 key(char a, char b)
{
    return (quint32(quint8(a)) << 8) | quint8(b);
}

quint32 keyOf(QStringView name)
{
    if (name.size() != 2)
        return 0;
    return (quint32(name.at(0).unicode()) << 8) | name.at(1).unicode();
}

// The files hold millions of plain numbers; those are read here directly,
// and every other form goes to Qt's C-locale conversion, so the values are
// the same either way.
bool isDigit(ushort c)
{
    return c >= '0' && c <= '9';
}

int toInt(QStringView value)
{
    const int n = value.size();
    int i = n > 0 && value.at(0) == QLatin1Char('-') ? 1 : 0;
    // Nine digits cannot overflow.
    if (n == i || n - i > 9)
        return value.toInt();
    const bool negative = i == 1;
    int result = 0;
    for (; i < n; ++i) {
        const ushort c = value.at(i).unicode();
        if (!isDigit(c))
            return value.toInt();
        result = result * 10 + (c - '0');
    }
    return negative ? -result : result;
}

// "-?digits(.digits)?", the form the program writes.
bool plainDecimal(QStringView value, char* buffer, int room, int* length)
{
    const int n = value.size();
    if (n == 0 || n >= room)
        return false;
    int i = 0;
    if (value.at(0) == QLatin1Char('-'))
        buffer[i++] = '-';
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const ushort c = value.at(i).unicode();
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.' && !point && digits > 0) {
            point = true;
            digits = 0;
        } else {
            return false;
        }
        buffer[i] = char(c);
    }
    *length = n;
    return digits > 0;
}

double toDouble(QStringView value)
{
    char buffer[48];
    int length = 0;
    double result = 0;
    if (plainDecimal(value, buffer, int(sizeof buffer), &length)) {
        const std::from_chars_result r = std::from_chars(buffer, buffer + length, result);
        if (r.ec == std::errc() && r.ptr == buffer + length)
            return result;
    }
    return value.toDouble();
}

float toFloat(QStringView value)
{
    char buffer[48];
    int length = 0;
    double result = 0;
    if (plainDecimal(value, buffer, int(sizeof buffer), &length)) {
        const std::from_chars_result r = std::from_chars(buffer, buffer + length, result);
        // Out of single range, Qt's own rules apply.
        if (r.ec == std::errc() && r.ptr == buffer + length &&
            std::fabs(result) <= std::numeric_limits<float>::max() && (result == 0 || float(result) != 0))
            return float(result);
    }
    return value.toFloat();
}

quint16 toWord(QStringView value)
{
    return quint16(toInt(value));
}
bool toFlag(QStringView value)
{
    return toInt(value) != 0;
}

bool isName(QStringView name, const char* text)
{
    return name == QLatin1String(text);
}

// A name or value as libxml2 gives it: UTF-8 bytes within its buffer. The
// plain forms the program writes are read from the bytes; any other goes
// through the same text as Qt's reader would give, so both read alike.
struct Bytes {
    const char* p;
    int n;
    int size() const { return n; }
    QString text() const { return QString::fromUtf8(p, n); }
};

quint32 keyOf(Bytes name)
{
    return name.n == 2 ? (quint32(quint8(name.p[0])) << 8) | quint8(name.p[1]) : 0;
}

bool isName(Bytes name, const char* text)
{
    return int(std::strlen(text)) == name.n && std::memcmp(name.p, text, size_t(name.n)) == 0;
}

int toInt(Bytes value)
{
    int i = value.n > 0 && value.p[0] == '-' ? 1 : 0;
    if (value.n == i || value.n - i > 9)
        return toInt(QStringView(value.text()));
    int result = 0;
    for (; i < value.n; ++i) {
        const unsigned c = unsigned(quint8(value.p[i])) - '0';
        if (c > 9)
            return toInt(QStringView(value.text()));
        result = result * 10 + int(c);
    }
    return value.p[0] == '-' ? -result : result;
}

// "-?digits(.digits)?" as plainDecimal() takes it.
bool plainDecimal(Bytes value)
{
    if (value.n == 0 || value.n >= 48)
        return false;
    int i = value.p[0] == '-' ? 1 : 0;
    int digits = 0;
    bool point = false;
    for (; i < value.n; ++i) {
        const char c = value.p[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point && digits > 0) {
            point = true;
            digits = 0;
        } else {
            return false;
        }
    }
    return digits > 0;
}

double toDouble(Bytes value)
{
    double result = 0;
    if (plainDecimal(value)) {
        const std::from_chars_result r = std::from_chars(value.p, value.p + value.n, result);
        if (r.ec == std::errc() && r.ptr == value.p + value.n)
            return result;
    }
    return toDouble(QStringView(value.text()));
}

float toFloat(Bytes value)
{
    double result = 0;
    if (plainDecimal(value)) {
        const std::from_chars_result r = std::from_chars(value.p, value.p + value.n, result);
        if (r.ec == std::errc() && r.ptr == value.p + value.n &&
            std::fabs(result) <= std::numeric_limits<float>::max() && (result == 0 || float(result) != 0))
            return float(result);
    }
    return toFloat(QStringView(value.text()));
}

quint16 toWord(Bytes value)
{
    return quint16(toInt(value));
}
bool toFlag(Bytes value)
{
    return toInt(value) != 0;
}

Colour colourOf(QStringView value)
{
    return parseColourName(value);
}
Colour colourOf(Bytes value)
{
    return parseColourName(QStringView(value.text()));
}

// libxml2's attributes of one element: five pointers each, the local name
// first, the value from the fourth to the fifth.
class SaxAttributes
{
public:
    SaxAttributes(const xmlChar** v, int count) : m_v(v), m_count(count) {}
    class Item
    {
    public:
        explicit Item(const xmlChar** at) : m_at(at) {}
        Bytes name() const
        {
            const char* n = reinterpret_cast<const char*>(m_at[0]);
            return Bytes{n, int(std::strlen(n))};
        }
        Bytes value() const
        {
            const char* from = reinterpret_cast<const char*>(m_at[3]);
            return Bytes{from, int(reinterpret_cast<const char*>(m_at[4]) - from)};
        }

    private:
        const xmlChar** m_at;
    };
    class Iterator
    {
    public:
        explicit Iterator(const xmlChar** at) : m_at(at) {}
        Item operator*() const { return Item(m_at); }
        Iterator& operator++()
        {
            m_at += 5;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return m_at != o.m_at; }

    private:
        const xmlChar** m_at;
    };
    Iterator begin() const { return Iterator(m_v); }
    Iterator end() const { return Iterator(m_v + 5 * m_count); }

private:
    const xmlChar** m_v;
    int m_count;
};

void warn(const QString& text)
{
    qWarning().noquote() << "eventconv:" << text;
}

QString describeError(const QXmlStreamReader& xml, const QString& path)
{
    return QStringLiteral("%1:%2:%3: %4")
        .arg(path)
        .arg(xml.lineNumber())
        .arg(xml.columnNumber())
        .arg(xml.errorString());
}

// The rectangle edges change a QRect one at a time, in document order.
// Edges and sizes stay well inside an int, so that a corner QRect works
// out from them (left + width) never overflows.
constexpr int kRectLimit = 1 << 28;

bool setRectEdge(QRect& rect, char edge, int value)
{
    value = qBound(-kRectLimit, value, kRectLimit);
    switch (edge) {
    case 'X':
        rect.setX(value);
        return true;
    case 'Y':
        rect.setY(value);
        return true;
    case 'W':
        rect.setWidth(value);
        return true;
    case 'H':
        rect.setHeight(value);
        return true;
    default:
        return false;
    }
}

template <class Attributes> EmEntry readEm(const Attributes& attributes, const QString& noteKey)
{
    EmEntry m;
    for (const auto& a : attributes) {
        const auto v = a.value();
        switch (keyOf(a.name())) {
        case key('E', 'I'):
            m.EI = toWord(v);
            break;
        case key('M', 'P'):
            m.MP = toDouble(v);
            break;
        case key('K', 'D'):
            m.KD = toEventKind(toInt(v));
            break;
        case key('S', 'D'):
            m.SD = toWord(v);
            break;
        case key('S', 'C'):
            m.SC = toDouble(v);
            break;
        case key('H', 'S'):
            m.HS = toWord(v);
            break;
        case key('V', 'S'):
            m.VS = toWord(v);
            break;
        default:
            break;
        }
    }
    m.noteKey = noteKey;
    return m;
}

template <class Attributes> EdEntry readEd(const Attributes& attributes)
{
    EdEntry d;
    for (const auto& a : attributes) {
        const auto v = a.value();
        switch (const quint32 k = keyOf(a.name())) {
        case key('E', 'I'):
            d.EI = toWord(v);
            break;
        case key('S', 'X'):
            d.SX = toInt(v);
            break;
        case key('S', 'Y'):
            d.SY = toInt(v);
            break;
        case key('E', 'X'):
            d.EX = toInt(v);
            break;
        case key('E', 'Y'):
            d.EY = toInt(v);
            break;
        case key('O', 'X'):
        case key('O', 'Y'):
        case key('O', 'W'):
        case key('O', 'H'):
            setRectEdge(d.O, char(k & 0xff), toInt(v));
            break;
        case key('P', 'C'):
            d.PC = colourOf(v);
            break;
        case key('P', 'W'):
            d.PW = toWord(v);
            break;
        case key('O', 'A'):
            d.OA = toFloat(v);
            break;
        case key('B', 'D'):
            d.BD = toFlag(v);
            break;
        case key('M', 'D'):
            d.MD = toFlag(v);
            break;
        case key('T', 'P'):
            d.TP = toWord(v);
            break;
        default:
            break;
        }
    }
    return d;
}

template <class Attributes> MeEntry readMe(const Attributes& attributes)
{
    MeEntry t;
    for (const auto& a : attributes) {
        const auto v = a.value();
        switch (const quint32 k = keyOf(a.name())) {
        case key('E', 'I'):
            t.EI = toWord(v);
            break;
        case key('M', 'P'):
            t.MP = toDouble(v);
            break;
        case key('K', 'D'):
            t.KD = toEventKind(toInt(v));
            break;
        case key('M', 'K'):
            t.MK = toInt(v);
            break;
        case key('M', 'X'):
            t.MX = toInt(v);
            break;
        case key('M', 'Y'):
            t.MY = toInt(v);
            break;
        case key('C', 'X'):
            t.CX = toInt(v);
            break;
        case key('C', 'Y'):
            t.CY = toInt(v);
            break;
        case key('B', 'X'):
        case key('B', 'Y'):
        case key('B', 'W'):
        case key('B', 'H'):
            setRectEdge(t.B, char(k & 0xff), toInt(v));
            break;
        case key('S', 'D'):
            t.SD = toWord(v);
            break;
        case key('A', 'G'):
            t.AG = toFloat(v);
            break;
        // "PW" is the width of the area to clear here, not a pen width.
        case key('P', 'X'):
        case key('P', 'Y'):
        case key('P', 'W'):
        case key('P', 'H'):
            setRectEdge(t.P, char(k & 0xff), toInt(v));
            break;
        case key('P', 'G'):
            t.PG = toFloat(v);
            break;
        case key('G', 'I'):
            t.GI = toInt(v);
            break;
        case key('G', 'T'):
            t.GT = toInt(v);
            break;
        default:
            break;
        }
    }
    return t;
}

template <class Attributes> EpEntry readEp(const Attributes& attributes)
{
    EpEntry e;
    for (const auto& a : attributes) {
        const auto v = a.value();
        switch (const quint32 k = keyOf(a.name())) {
        case key('E', 'I'):
            e.EI = toWord(v);
            break;
        case key('M', 'P'):
            e.MP = toDouble(v);
            break;
        case key('E', 'K'):
            e.EK = toInt(v);
            break;
        case key('B', 'X'):
        case key('B', 'Y'):
        case key('B', 'W'):
        case key('B', 'H'):
            setRectEdge(e.B, char(k & 0xff), toInt(v));
            break;
        case key('A', 'G'):
            e.AG = toFloat(v);
            break;
        case key('G', 'I'):
            e.GI = toInt(v);
            break;
        case key('G', 'T'):
            e.GT = toInt(v);
            break;
        default:
            break;
        }
    }
    return e;
}

template <class Attributes> FpEntry readFp(const Attributes& attributes)
{
    FpEntry p;
    for (const auto& a : attributes) {
        const auto v = a.value();
        switch (keyOf(a.name())) {
        case key('E', 'I'):
            p.EI = toWord(v);
            break;
        case key('M', 'P'):
            p.MP = toDouble(v);
            break;
        case key('M', 'A'):
            p.MA = toMouseAction(toInt(v));
            break;
        case key('P', 'S'):
            p.PS = toFloat(v);
            break;
        // Points are stored in single precision.
        case key('S', 'X'):
            p.SX = toFloat(v);
            break;
        case key('S', 'Y'):
            p.SY = toFloat(v);
            break;
        default:
            break;
        }
    }
    return p;
}

} // namespace

int toEventKind(int kind)
{
    return kind >= 0 && kind <= 36 ? kind : 3;
}

int toMouseAction(int action)
{
    return action >= 1 && action <= 3 ? action : 0;
}

bool isSafeNoteKey(const QString& create)
{
    return !create.contains(QLatin1Char('/')) && !create.contains(QLatin1Char('\\')) &&
           !create.contains(QLatin1String(".."));
}

NoteFolderReader::NoteFolderReader(EventTables& tables, Parser parser) : m_tables(tables), m_parser(parser) {}

void NoteFolderReader::readNotes(const QString& folder)
{
    const QString path = folder + QLatin1String("/Notes.xml");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;

    QSet<QString> known;
    for (const NoteEntry& note : qAsConst(m_tables.noteList))
        known.insert(note.create);

    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.hasError())
            break;
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // The root carries at most two attributes; every note element more.
        if (attributes.size() <= 2)
            continue;
        NoteEntry note;
        for (const QXmlStreamAttribute& a : attributes) {
            if (a.name() == QLatin1String("Create"))
                note.create = a.value().toString();
            else if (a.name() == QLatin1String("Name"))
                note.name = a.value().toString();
        }
        if (known.contains(note.create))
            continue;
        known.insert(note.create);
        qDebug() << note.create << note.name;
        m_tables.noteList.append(note);
    }
    if (xml.hasError())
        warn(describeError(xml, path) + QLatin1String(" (the notes after it are not read)"));
}

namespace
{

// The records of one event file from one "Index" to the next. Within a run
// all records go to one list, so each kind keeps its own order.
struct Segment {
    bool setsIndex = false;
    int index = 0;
    QVector<EmEntry> em;
    QVector<EdEntry> ed;
    QVector<EpEntry> ep;
    QVector<MeEntry> me;
    QVector<FpEntry> fp;
};

// What one event file holds, read apart from the others. The list a file's
// first records go to is only known once the files before it are merged.
struct ParsedFile {
    bool opened = false;
    bool malformed = false;
    std::optional<qint32> width;
    std::optional<qint32> height;
    std::vector<Segment> segments;
    QStringList warnings;
    // Point elements the text may hold: the first list of points is made
    // that large at once rather than grown, which copies it over and over.
    int pointRoom = 0;
};

template <class Name, class Attributes>
void handleElement(ParsedFile& file, Name name, const Attributes& attributes, const QString& noteKey,
                   const QString& path)
{
    // An "Index" on any element chooses the list, before the element itself is handled.
    for (const auto& a : attributes) {
        if (isName(a.name(), "Index")) {
            Segment segment;
            segment.setsIndex = true;
            segment.index = toInt(a.value());
            if (!isListIndex(segment.index) && file.warnings.isEmpty()) {
                file.warnings.append(
                    QStringLiteral("%1: list index %2 is outside 0..10; the records in it are skipped")
                        .arg(path)
                        .arg(segment.index));
            }
            file.segments.push_back(std::move(segment));
        }
    }

    if (isName(name, "Event")) {
        for (const auto& a : attributes) {
            if (isName(a.name(), "Width"))
                file.width = toInt(a.value());
            else if (isName(a.name(), "Height"))
                file.height = toInt(a.value());
        }
        return;
    }
    if (name.size() != 2)
        return;
    Segment& segment = file.segments.back();
    // Records after an index outside 0..10 name no list.
    if (segment.setsIndex && !isListIndex(segment.index))
        return;

    switch (keyOf(name)) {
    case key('E', 'M'):
        segment.em.append(readEm(attributes, noteKey));
        break;
    case key('E', 'D'):
        segment.ed.append(readEd(attributes));
        break;
    case key('M', 'E'):
        segment.me.append(readMe(attributes));
        break;
    case key('E', 'P'):
        segment.ep.append(readEp(attributes));
        break;
    case key('F', 'P'):
        if (segment.fp.capacity() == 0 && file.pointRoom > 0) {
            segment.fp.reserve(file.pointRoom);
            file.pointRoom = 0;
        }
        segment.fp.append(readFp(attributes));
        break;
    default:
        break;
    }
}

struct SaxFile : saxpush::Run {
    ParsedFile* file;
    const QString* noteKey;
    const QString* path;
};

void saxStart(void* user, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**,
              int attributeCount, int, const xmlChar** attributes)
{
    auto* s = static_cast<SaxFile*>(static_cast<saxpush::Run*>(user));
    const char* name = reinterpret_cast<const char*>(localName);
    handleElement(*s->file, Bytes{name, int(std::strlen(name))}, SaxAttributes(attributes, attributeCount),
                  *s->noteKey, *s->path);
}


// Files in the form the recorder writes them are read by libxml2's push
// parser, at a fraction of Qt's reader's cost; true when it read the whole
// file without a fault or anything else the two might read apart (a
// document type, another encoding or version). Everything else is read by
// Qt's reader, so that a damaged file keeps the records and warnings it had.
bool parseFast(ParsedFile& parsed, const QByteArray& data, const QString& path, const QString& noteKey)
{
    static const QByteArray ours = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (!data.startsWith(ours))
        return false;
    SaxFile state{{}, &parsed, &noteKey, &path};
    return saxpush::parse(data, &state, saxStart);
}

ParsedFile parseWithQt(const QByteArray& data, const QString& path, const QString& noteKey)
{
    ParsedFile parsed;
    parsed.pointRoom = data.count("<FP ");
    parsed.opened = true;
    parsed.segments.emplace_back();
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.hasError())
            break;
        if (xml.readNext() == QXmlStreamReader::StartElement)
            handleElement(parsed, xml.name(), xml.attributes(), noteKey, path);
    }
    if (xml.hasError()) {
        parsed.malformed = true;
        parsed.warnings.append(describeError(xml, path) +
                               QLatin1String(" (the event files after it are not read)"));
    }
    return parsed;
}

ParsedFile parseEventFile(const QString& path, const QString& noteKey, bool fast)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return ParsedFile();
    // Text mode: line ends read as the reader on the file read them.
    const QByteArray data = file.readAll();
    file.close();
    if (fast) {
        ParsedFile parsed;
        parsed.pointRoom = data.count("<FP ");
        parsed.opened = true;
        parsed.segments.emplace_back();
        if (parseFast(parsed, data, path, noteKey))
            return parsed;
    }
    return parseWithQt(data, path, noteKey);
}

template <typename Entry> void appendTo(QVector<Entry>& list, QVector<Entry>& records)
{
    // A list made ready for its size keeps its room rather than taking the records' own.
    if (list.isEmpty() && list.capacity() < records.size())
        list = std::move(records);
    else
        list += records;
    records = QVector<Entry>();
}

// Reads the event files on several threads, ahead of the merge, which takes
// them strictly in note order.
class ParallelParser
{
public:
    ParallelParser(std::vector<std::pair<QString, QString>> jobs, bool fast)
        : m_jobs(std::move(jobs)), m_fast(fast), m_results(m_jobs.size()), m_ready(m_jobs.size(), false)
    {
        const int threads = qBound(1, QThread::idealThreadCount(), int(m_jobs.size()));
        try {
            for (int i = 0; i < threads && !m_jobs.empty(); ++i)
                m_threads.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Fewer threads, or none: take() then reads on the caller's thread.
        }
    }

    ~ParallelParser()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }

    ParsedFile take(std::size_t job)
    {
        if (m_threads.empty())
            return parseEventFile(m_jobs[job].first, m_jobs[job].second, m_fast);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [&] { return m_ready[job]; });
        return std::move(m_results[job]);
    }

private:
    void work()
    {
        for (;;) {
            const std::size_t job = m_next++;
            if (m_stop || job >= m_jobs.size())
                return;
            ParsedFile parsed = parseEventFile(m_jobs[job].first, m_jobs[job].second, m_fast);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_results[job] = std::move(parsed);
                m_ready[job] = true;
            }
            m_done.notify_all();
        }
    }

    std::vector<std::pair<QString, QString>> m_jobs;
    const bool m_fast;
    std::vector<ParsedFile> m_results;
    std::vector<bool> m_ready;
    std::vector<std::thread> m_threads;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_done;
};

} // namespace

void NoteFolderReader::readNoteEvents(const QString& folder)
{
    std::vector<std::pair<QString, QString>> jobs;
    for (const NoteEntry& note : qAsConst(m_tables.noteList)) {
        if (isSafeNoteKey(note.create))
            jobs.emplace_back(folder + QLatin1Char('/') + note.create + QLatin1String(".xml"), note.create);
    }
    ParallelParser parser(std::move(jobs), m_parser == Parser::Fast);

    // The files in note order, up to a broken one: the records after its
    // break, and the files after it, are not read.
    // A refused note's warning keeps its place among the files' own.
    std::vector<ParsedFile> files;
    std::vector<QStringList> refusedBefore(1);
    std::size_t job = 0;
    for (const NoteEntry& note : qAsConst(m_tables.noteList)) {
        if (!isSafeNoteKey(note.create)) {
            refusedBefore.back().append(
                QStringLiteral("refusing the note key \"%1\": its event file would lie outside "
                               "the note folder; the note is skipped")
                    .arg(note.create));
            continue;
        }
        files.push_back(parser.take(job++));
        refusedBefore.emplace_back();
        if (files.back().malformed)
            break;
    }

    // Each list is made once at its full size: grown file by file, its
    // records were copied over again at every growth.
    std::array<std::array<int, 5>, kListCount> totals{};
    int currentList = 0;
    for (const ParsedFile& parsed : files) {
        for (const Segment& segment : parsed.segments) {
            if (segment.setsIndex)
                currentList = segment.index;
            if (!isListIndex(currentList))
                continue;
            std::array<int, 5>& t = totals[size_t(currentList)];
            t[0] += segment.em.size();
            t[1] += segment.ed.size();
            t[2] += segment.ep.size();
            t[3] += segment.me.size();
            t[4] += segment.fp.size();
        }
    }
    for (int list = 0; list < int(totals.size()); ++list) {
        const std::array<int, 5>& t = totals[size_t(list)];
        m_tables.emLists[list].reserve(m_tables.emLists[list].size() + t[0]);
        m_tables.edLists[list].reserve(m_tables.edLists[list].size() + t[1]);
        m_tables.epLists[list].reserve(m_tables.epLists[list].size() + t[2]);
        m_tables.meLists[list].reserve(m_tables.meLists[list].size() + t[3]);
        m_tables.fpLists[list].reserve(m_tables.fpLists[list].size() + t[4]);
    }

    // Which list each run of records goes to, and the warnings and page
    // size, in file order; then every list takes its runs in that order, the
    // lists side by side, as no list depends on another.
    std::array<std::vector<Segment*>, kListCount> runs;
    currentList = 0;
    for (std::size_t f = 0; f < files.size(); ++f) {
        for (const QString& refused : qAsConst(refusedBefore[f]))
            warn(refused);
        ParsedFile& parsed = files[f];
        if (!parsed.opened)
            continue;
        if (parsed.width)
            m_tables.pageWidth = *parsed.width;
        if (parsed.height)
            m_tables.pageHeight = *parsed.height;
        for (Segment& segment : parsed.segments) {
            if (segment.setsIndex)
                currentList = segment.index;
            if (isListIndex(currentList))
                runs[size_t(currentList)].push_back(&segment);
        }
        for (const QString& warning : qAsConst(parsed.warnings))
            warn(warning);
    }
    forEachListInParallel([&](int list) {
        for (Segment* segment : runs[size_t(list)]) {
            appendTo(m_tables.emLists[list], segment->em);
            appendTo(m_tables.edLists[list], segment->ed);
            appendTo(m_tables.epLists[list], segment->ep);
            appendTo(m_tables.meLists[list], segment->me);
            appendTo(m_tables.fpLists[list], segment->fp);
        }
    });
    for (const QString& refused : qAsConst(refusedBefore.back()))
        warn(refused);
}

} // namespace eventconv
