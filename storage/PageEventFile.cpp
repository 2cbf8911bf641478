#include "storage/PageEventFile.h"
#include "storage/AttributeValues.h"

#include "core/text/XmlAttribute.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QStringList>
#include <QVarLengthArray>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace pageevents
{

namespace
{

using attr::toWhole;

bool makeText(QByteArray& out, const QString& noteKey, const PageView& view, const ProjectEvents& events,
              const NoteRecords& records);

} // namespace

QString fileName(const QString& folder, int noteIndex)
{
    return folder + QStringLiteral("/Event_%1.xml").arg(noteIndex);
}

NoteRecords::NoteRecords(const ProjectEvents& events)
{
    // Notes whose masters carry each event id, per pen index: a detail or
    // a point goes with every one of them.
    std::vector<QHash<quint16, QStringList>> notesOfId(ProjectEvents::kPens);
    for (int p = 0; p < ProjectEvents::kPens; ++p) {
        const QVector<EventMaster>& ems = events.EMList[p];
        for (int k = 0; k < ems.size(); ++k) {
            QVector<Pen>& pens = m_notes[ems[k].NoteName];
            if (pens.isEmpty())
                pens.resize(ProjectEvents::kPens);
            pens[p].em.append(k);
            QStringList& notes = notesOfId[size_t(p)][ems[k].EI];
            if (!notes.contains(ems[k].NoteName))
                notes.append(ems[k].NoteName);
        }
    }
    // Every note is in m_notes by now, so the lists found stay put; each pen
    // index fills its own lists, so the pens are sorted out at once.
    std::vector<QHash<quint16, QVarLengthArray<Pen*, 2>>> pensOfId(ProjectEvents::kPens);
    for (int p = 0; p < ProjectEvents::kPens; ++p)
        for (auto it = notesOfId[size_t(p)].constBegin(); it != notesOfId[size_t(p)].constEnd(); ++it)
            for (const QString& note : it.value())
                pensOfId[size_t(p)][it.key()].append(m_notes[note].data() + p);

    auto sortPen = [&](int p) {
        const QHash<quint16, QVarLengthArray<Pen*, 2>>& pens = pensOfId[size_t(p)];
        // Records of one object follow each other: the notes they go to are
        // looked up once per run of equal event ids, not once per point.
        auto sortOut = [&](const auto& list, QVector<int> Pen::*member) {
            int lastId = -1;
            const QVarLengthArray<Pen*, 2>* to = nullptr;
            // Walked in order: the points' list finds an index by search.
            int k = 0;
            for (auto record = list.begin(); record != list.end(); ++record, ++k) {
                const int id = record->EI;
                if (id != lastId) {
                    lastId = id;
                    const auto it = pens.constFind(quint16(id));
                    to = it != pens.constEnd() ? &it.value() : nullptr;
                }
                if (to)
                    for (Pen* pen : *to)
                        (pen->*member).append(k);
            }
        };
        sortOut(events.EDList[p], &Pen::ed);
        sortOut(events.FPList_New[p], &Pen::fp);
    };
    std::vector<std::thread> threads;
    for (int p = 0; p < ProjectEvents::kPens; ++p) {
        if (pensOfId[size_t(p)].isEmpty())
            continue;
        // A project of some size only: a thread costs more than a few records.
        if (events.FPList_New[p].size() + events.EDList[p].size() < 20000) {
            sortPen(p);
            continue;
        }
        try {
            threads.emplace_back(sortPen, p);
        } catch (const std::system_error&) {
            sortPen(p);
        }
    }
    for (std::thread& t : threads)
        t.join();
}

const NoteRecords::Pen& NoteRecords::of(const QString& noteKey, int pen) const
{
    const auto it = m_notes.constFind(noteKey);
    if (it == m_notes.constEnd() || pen < 0 || pen >= it->size())
        return m_none;
    return it.value()[pen];
}

bool write(const QString& path, const QString& noteKey, const PageView& view, const ProjectEvents& events)
{
    return write(path, noteKey, view, events, NoteRecords(events));
}

bool write(const QString& path, const QString& noteKey, const PageView& view, const ProjectEvents& events,
           const NoteRecords& records)
{
    QByteArray scratch;
    return write(path, noteKey, view, events, records, scratch);
}

bool write(const QString& path, const QString& noteKey, const PageView& view, const ProjectEvents& events,
           const NoteRecords& records, QByteArray& scratch)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text | QIODevice::Unbuffered)) {
        qWarning() << "page file not written:" << path << file.errorString();
        return false;
    }
    const bool made = makeText(scratch, noteKey, view, events, records);
    const bool written = made && file.write(scratch) == scratch.size();
    file.close();
    return written && file.error() == QFile::NoError;
}

namespace
{

// The page file's text, built in one buffer: a save writes millions of
// points, and one write per file costs far less than a stream writer's many.
// Bytes go through a raw pointer into room made ahead: an append a value
// costs more than making the text.
class XmlText
{
public:
    explicit XmlText(QByteArray& out) : m_out(out) { grab(0); }

    // Ends the text with a line end and cuts the room left.
    void finish()
    {
        room(1);
        *m_p++ = '\n';
        m_out.resize(int(m_p - m_out.constData()));
    }

    // Room for `n` more bytes; every call below but text() stays within
    // what an element's start asked for.
    void room(int n)
    {
        if (m_end - m_p < n)
            grab(n);
    }

    void start(const char* name, int depth)
    {
        closeTag(false);
        room(kElementRoom + depth * 4);
        *m_p++ = '\n';
        std::memset(m_p, ' ', size_t(depth * 4));
        m_p += depth * 4;
        *m_p++ = '<';
        put(name);
        m_tagOpen = true;
    }
    // Ends the element started last when it has no children yet.
    void endEmpty()
    {
        put("/>", 2);
        m_tagOpen = false;
    }
    void end(const char* name, int depth)
    {
        if (m_tagOpen) {
            endEmpty();
            return;
        }
        room(kElementRoom + depth * 4);
        *m_p++ = '\n';
        std::memset(m_p, ' ', size_t(depth * 4));
        m_p += depth * 4;
        put("</", 2);
        put(name);
        *m_p++ = '>';
    }
    void closeTag(bool empty)
    {
        if (!m_tagOpen)
            return;
        if (empty)
            put("/>", 2);
        else
            *m_p++ = '>';
        m_tagOpen = false;
    }

    void attr(const char* name, qint64 v)
    {
        open(name);
        quint64 u = v < 0 ? 0 - quint64(v) : quint64(v);
        if (v < 0)
            *m_p++ = '-';
        // The digits straight into place, last first.
        int n = 1;
        for (quint64 t = u; t >= 10; t /= 10)
            ++n;
        char* d = m_p + n;
        m_p = d;
        // d is a local, so the loop keeps it in a register.
        do {
            *--d = char('0' + u % 10);
            u /= 10;
        } while (u);
        *m_p++ = '"';
    }
    // Whole numbers, cut toward zero as the readers expect.
    void cut(const char* name, double v) { attr(name, attr::toWhole(v)); }
    void real(const char* name, double v)
    {
        // Pressures and scales repeat; their text is made once.
        if (!(v == m_lastReal && std::signbit(v) == std::signbit(m_lastReal)) || m_lastRealText.isEmpty()) {
            m_lastReal = v;
            m_lastRealText = QByteArray::number(v, 'g', 6);
        }
        plain(name, m_lastRealText);
    }
    void plain(const char* name, const QByteArray& v)
    {
        open(name);
        put(v.constData(), v.size());
        *m_p++ = '"';
    }
    void text(const char* name, const QString& v)
    {
        const QByteArray e = escaped(v);
        room(e.size() + 64);
        plain(name, e);
    }

    // A text XML cannot carry was met.
    bool failed() const { return m_failed; }

private:
    // What one element's start, or the end of one, may write at most
    // besides its texts: its name and up to 24 numbers with their names.
    static constexpr int kElementRoom = 1024;

    void grab(int n)
    {
        const int used = m_p ? int(m_p - m_out.constData()) : m_out.size();
        const int want = qMax(qMax(used + n + kElementRoom, m_out.capacity()), used + used / 2);
        m_out.resize(want);
        m_p = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }
    // Names and numbers are a few bytes each, millions of them a save: a
    // loop costs less than a call to copy them.
    void put(const char* s, int n)
    {
        if (n > 16) {
            std::memcpy(m_p, s, size_t(n));
            m_p += n;
            return;
        }
        char* p = m_p; // a local: bytes written through m_p could alias it
        for (int i = 0; i < n; ++i)
            p[i] = s[i];
        m_p = p + n;
    }
    void put(const char* s)
    {
        char* p = m_p;
        while (*s)
            *p++ = *s++;
        m_p = p;
    }
    void open(const char* name)
    {
        *m_p++ = ' ';
        put(name);
        put("=\"", 2);
    }

    // Plain text is escaped here; anything else goes through the stream
    // writer, so that the bytes stay those it writes.
    QByteArray escaped(const QString& v)
    {
        for (const QChar c : v) {
            const ushort u = c.unicode();
            if (u < 0x20 || u > 0x7e)
                return streamEscaped(v);
        }
        return xmlattr::escaped(v);
    }
    QByteArray streamEscaped(const QString& v)
    {
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        QXmlStreamWriter w(&device);
        w.writeEmptyElement(QStringLiteral("a"));
        w.writeAttribute(QStringLiteral("v"), v);
        // A text's fault may only show with what follows it.
        w.writeAttribute(QStringLiteral("w"), QStringLiteral("1"));
        w.writeEndDocument();
        const QByteArray& buf = device.data();
        const int from = buf.indexOf("v=\"") + 3;
        const int to = buf.lastIndexOf("\" w=\"1\"");
        // The writer leaves out what it cannot encode.
        if (w.hasError() || from < 3 || to < from) {
            m_failed = true;
            return {};
        }
        return buf.mid(from, to - from);
    }

    QByteArray& m_out;
    char* m_p = nullptr; // next byte
    char* m_end = nullptr;
    bool m_tagOpen = false;
    bool m_failed = false;
    double m_lastReal = 0;
    QByteArray m_lastRealText;
};

} // namespace

namespace
{

// The file's text into `out`, its room reserved (so that emptying it keeps
// the room); false when the note key holds what XML cannot carry.
bool makeText(QByteArray& out, const QString& noteKey, const PageView& view, const ProjectEvents& events,
              const NoteRecords& records)
{
    qint64 size = 256;
    for (int p = 0; p < ProjectEvents::kPens; ++p) {
        const NoteRecords::Pen& pen = records.of(noteKey, p);
        size += pen.em.size() * 100 + pen.ed.size() * 300 + pen.fp.size() * 100;
    }
    out.resize(0);
    out.reserve(int(qMax<qint64>(out.capacity(), qMin<qint64>(size, 1 << 30))));
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    XmlText w(out);
    w.start("Event", 0);
    w.text("Note", noteKey);
    w.attr("Width", view.viewWidth);
    w.attr("Height", view.viewHeight);
    w.attr("RWidth", view.RWidth);
    w.attr("RHeight", view.RHeight);

    char group[16];
    auto openGroup = [&](const char* prefix, int p, bool& open) {
        if (open)
            return;
        std::snprintf(group, sizeof group, "%s_%d", prefix, p);
        w.start(group, 1);
        w.plain("Type", QByteArray::fromRawData(prefix, 2));
        w.attr("Index", p);
        open = true;
    };

    for (int p = 0; p < ProjectEvents::kPens; ++p) {
        bool open = false;
        for (const int k : records.of(noteKey, p).em) {
            const EventMaster& em = events.EMList[p][k];
            openGroup("EM", p, open);
            w.start("EM", 2);
            w.attr("KD", em.KD);
            w.attr("MP", em.MP);
            w.attr("SD", em.SD);
            w.attr("EI", em.EI);
            w.real("SC", em.SC);
            w.attr("HS", em.HS);
            w.attr("VS", em.VS);
            w.endEmpty();
        }
        if (open)
            w.end(group, 1);
    }

    for (int p = 0; p < ProjectEvents::kPens; ++p) {
        bool open = false;
        for (const int k : records.of(noteKey, p).ed) {
            const EventDetail& ed = events.EDList[p][k];
            openGroup("ED", p, open);
            w.start("ED", 2);
            w.attr("EI", ed.EI);
            w.cut("SX", ed.SX);
            w.cut("SY", ed.SY);
            w.cut("EX", ed.EX);
            w.cut("EY", ed.EY);
            w.cut("MX", ed.MX);
            w.cut("MY", ed.MY);
            w.cut("CX", ed.CX);
            w.cut("CY", ed.CY);
            w.attr("OX", ed.O.left());
            w.attr("OY", ed.O.top());
            w.attr("OW", ed.O.width());
            w.attr("OH", ed.O.height());
            w.attr("BX", ed.B.left());
            w.attr("BY", ed.B.top());
            w.attr("BW", ed.B.width());
            w.attr("BH", ed.B.height());
            w.text("PC", ed.PC.name());
            w.attr("PW", ed.PW);
            w.attr("PT", ed.PT);
            w.real("AG", ed.AG);
            w.attr("BD", ed.BD ? 1 : 0);
            w.attr("TP", ed.TP);
            w.endEmpty();
        }
        if (open)
            w.end(group, 1);
    }

    // All point groups follow all detail groups.
    for (int p = 0; p < ProjectEvents::kPens; ++p) {
        bool open = false;
        // A cursor of this thread's own: page files are written in parallel.
        PointList::Cursor points(events.FPList_New[p]);
        for (const int k : records.of(noteKey, p).fp) {
            const FP& fp = points.at(k);
            openGroup("FP", p, open);
            w.start("FP", 2);
            w.attr("EI", fp.EI);
            w.attr("MP", fp.MP);
            w.attr("MA", fp.MA);
            w.real("PS", fp.PS);
            w.cut("SX", fp.SX);
            w.cut("SY", fp.SY);
            w.cut("MX", fp.MX);
            w.cut("MY", fp.MY);
            w.endEmpty();
        }
        if (open)
            w.end(group, 1);
    }

    w.end("Event", 0);
    w.finish();
    return !w.failed();
}

} // namespace

QByteArray text(const QString& noteKey, const PageView& view, const ProjectEvents& events,
                const NoteRecords& records)
{
    QByteArray out;
    return makeText(out, noteKey, view, events, records) ? out : QByteArray();
}

bool write(QIODevice& out, const QString& noteKey, const PageView& view, const ProjectEvents& events,
           const NoteRecords& records)
{
    const QByteArray data = text(noteKey, view, events, records);
    return !data.isEmpty() && out.write(data) == data.size();
}

bool fitToView(int W, int H, int RW, int RH, PageView& view, Fit& fit)
{
    const double VW = view.viewWidth;
    const double VH = view.viewHeight;
    // A missing size stands in for the other pair, as both describe the page.
    if (RW <= 0 || RH <= 0) {
        RW = W;
        RH = H;
    }
    if (W <= 0 || H <= 0) {
        W = RW;
        H = RH;
    }
    if (W <= 0 || H <= 0 || VW <= 0 || VH <= 0)
        return false;

    double sx = VW / RW;
    double sy = VH / RH;
    if (sx != sy) {
        sx = VW / W;
        sy = VH / H;
    }
    Fit f;
    if (sy < sx) {
        f.s = sy;
        f.ox = toWhole((VW - W * f.s) * 0.5);
    } else if (sy > sx) {
        f.s = sx;
        f.oy = toWhole((VH - H * f.s) * 0.5);
    } else {
        f.s = sx;
        const double rw = double(W) / RW;
        const double rh = double(H) / RH;
        if (rw < rh)
            f.oy = toWhole((VH - H * f.s) * 0.5);
        else if (rw > rh)
            f.ox = toWhole((VW - W * f.s) * 0.5);
    }

    view.fitScale = f.s;
    view.RWidth = RW;
    view.RHeight = RH;
    if (f.s != 1.0) {
        view.RWidth = toWhole(RW * f.s);
        view.RHeight = toWhole(RH * f.s);
    }
    if (view.RWidth > 0 && view.RHeight > 0 && VW / view.RWidth <= VH / view.RHeight) {
        view.offsetX = 0;
        view.offsetY = (view.viewHeight - view.RHeight) / 2;
    } else {
        view.offsetX = (view.viewWidth - view.RWidth) / 2;
        view.offsetY = 0;
    }
    fit = f;
    qDebug() << "page fit | ox :" << f.ox << "oy :" << f.oy << "x :" << view.offsetX << "y :" << view.offsetY
             << "RWidth :" << view.RWidth << "RHeight :" << view.RHeight << "s :" << f.s;
    return true;
}

} // namespace pageevents
