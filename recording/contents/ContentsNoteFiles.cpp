#include "recording/contents/ContentsNoteFiles.h"

#include "core/settings/ConfigDefaults.h"
#include "core/util/iUtil.h"
#include "eventconv/XmlText.h"
#include "storage/ProjectArchive.h"
#include "storage/ProjectFolder.h"
#include "storage/SafeNames.h"
#include "storage/StrDataFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace contentsnotes
{

using xmltext::putHexColour;
using xmltext::putInteger;
using xmltext::putNumber;
using xmltext::putText;

namespace
{

constexpr int kPens = ContentsEvents::kPens;

// A double cut toward zero.
char* putCut(char* at, double v)
{
    return putInteger(at, static_cast<long long>(std::trunc(v)));
}

char* putRect(char* at, const char* x, const char* y, const char* w, const char* h, const QRect& r)
{
    const char* names[4] = {x, y, w, h};
    const long long values[4] = {r.left(), r.top(), r.width(), r.height()};
    for (int k = 0; k < 4; ++k) {
        const std::size_t n = std::strlen(names[k]);
        std::memcpy(at, names[k], n);
        at = putInteger(at + n, values[k]);
    }
    return at;
}

// Writes one group of a pen: opened before its first element, closed after
// its last, absent when it has none.
class GroupWriter
{
public:
    GroupWriter(xmltext::TextBuffer& text, const char* name, int pen, bool typed)
        : m_text(text), m_name(name), m_pen(pen), m_typed(typed)
    {
    }
    ~GroupWriter()
    {
        if (!m_open)
            return;
        char* at = m_text.reserve();
        at = putText(at, "\n    </");
        at = put(at, m_name);
        *at++ = '_';
        at = putInteger(at, m_pen);
        m_text.commit(putText(at, ">"));
    }
    // Room for one element line.
    char* line()
    {
        char* at = m_text.reserve();
        if (!m_open) {
            m_open = true;
            at = putText(at, "\n    <");
            at = put(at, m_name);
            *at++ = '_';
            at = putInteger(at, m_pen);
            if (m_typed) {
                at = putText(at, " Type=\"");
                at = put(at, m_name);
                at = putText(at, "\" Index=\"");
                at = putInteger(at, m_pen);
                *at++ = '"';
            }
            *at++ = '>';
        }
        return at;
    }
    void commit(char* end) { m_text.commit(end); }

private:
    static char* put(char* at, const char* s)
    {
        const std::size_t n = std::strlen(s);
        std::memcpy(at, s, n);
        return at + n;
    }

    xmltext::TextBuffer& m_text;
    const char* m_name;
    int m_pen;
    bool m_typed;
    bool m_open = false;
};

} // namespace

QString noteEventFileName(const QString& stamp)
{
    const QString name = stamp + QStringLiteral(".xml");
    if (!safenames::isPlainFileName(name) || stamp.isEmpty() || isLaterMember(name) ||
        name.compare(QLatin1String("Notes.xml"), Qt::CaseInsensitive) == 0)
        return QString();
    return name;
}

namespace
{

template <typename List> void indexById(const List& list, QHash<quint16, QVector<int>>& byId)
{
    int i = 0;
    for (const auto& entry : list)
        byId[entry.EI].append(i++);
}

// The positions, in list order, of the entries whose id counts in `ids`.
QVector<int> entriesOf(const QHash<quint16, QVector<int>>& byId, const QHash<quint16, int>& ids)
{
    QVector<int> at;
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        if (it.value() > 0)
            at += byId.value(it.key());
    std::sort(at.begin(), at.end());
    return at;
}

} // namespace

EventListIndex::EventListIndex(const ContentsEvents& ev)
{
    for (int p = 0; p < kPens; ++p) {
        for (int i = 0; i < ev.EMList[p].size(); ++i)
            marksOfNote[p][ev.EMList[p][i].NoteName].append(i);
        indexById(ev.EDList[p], details[p]);
        indexById(ev.EPList[p], erasePoints[p]);
        indexById(ev.MEList[p], edits[p]);
        indexById(ev.FPList_New[p], points[p]);
    }
}

bool writeNoteEventFile(const QString& path, const QString& noteKey, int viewWidth, int viewHeight,
                        const ContentsEvents& ev)
{
    return writeNoteEventFile(path, noteKey, viewWidth, viewHeight, ev, EventListIndex(ev));
}

bool writeNoteEventFile(const QString& path, const QString& noteKey, int viewWidth, int viewHeight,
                        const ContentsEvents& ev, const EventListIndex& index)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "note event file not written:" << path << file.errorString();
        return false;
    }
    xmltext::TextBuffer text;
    text.append(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Event Note=\"") +
                xmltext::escaped(noteKey));
    char* at = text.reserve();
    at = putText(at, "\" Width=\"");
    at = putInteger(at, viewWidth);
    at = putText(at, "\" Height=\"");
    at = putInteger(at, viewHeight);
    text.commit(putText(at, "\">"));
    const qint64 headSize = text.size();

    // Per pen: how often each id was written as a mark, as an object, and as
    // an object with eraser records. A record is written once per entry.
    QHash<quint16, int> markIds[kPens], objectIds[kPens], erasedIds[kPens];

    for (int p = 0; p < kPens; ++p) {
        GroupWriter g(text, "EM", p, true);
        for (int i : index.marksOfNote[p].value(noteKey)) {
            const EventMaster& em = ev.EMList[p][i];
            at = g.line();
            at = putText(at, "\n        <EM KD=\"");
            at = putInteger(at, em.KD);
            at = putText(at, "\" MP=\"");
            at = putInteger(at, em.MP);
            at = putText(at, "\" SD=\"");
            at = putInteger(at, em.SD);
            at = putText(at, "\" EI=\"");
            at = putInteger(at, em.EI);
            at = putText(at, "\" SC=\"");
            at = putNumber(at, em.SC);
            at = putText(at, "\" HS=\"");
            at = putInteger(at, em.HS);
            at = putText(at, "\" VS=\"");
            at = putInteger(at, em.VS);
            g.commit(putText(at, "\"/>"));
            ++markIds[p][em.EI];
        }
    }
    for (int p = 0; p < kPens; ++p) {
        GroupWriter g(text, "ED", p, true);
        for (int i : entriesOf(index.details[p], markIds[p])) {
            const EventDetail& ed = ev.EDList[p][i];
            const int times = markIds[p].value(ed.EI);
            const bool start = ed.ContSX != -1.0 && ed.ContSY != -1.0;
            const bool end = ed.ContEX != -1.0 && ed.ContEY != -1.0;
            const QRect& rect = ed.hasContOrigin() ? ed.ContO : ed.O;
            for (int n = 0; n < times; ++n) {
                at = g.line();
                at = putText(at, "\n        <ED EI=\"");
                at = putInteger(at, ed.EI);
                at = putText(at, "\" SX=\"");
                at = putNumber(at, start ? ed.ContSX : ed.SX);
                at = putText(at, "\" SY=\"");
                at = putNumber(at, start ? ed.ContSY : ed.SY);
                at = putText(at, "\" EX=\"");
                at = putNumber(at, end ? ed.ContEX : ed.EX);
                at = putText(at, "\" EY=\"");
                at = putNumber(at, end ? ed.ContEY : ed.EY);
                at = putRect(at, "\" OX=\"", "\" OY=\"", "\" OW=\"", "\" OH=\"", rect);
                at = putText(at, "\" PC=\"");
                at = putHexColour(at, quint8(ed.PC.red()), quint8(ed.PC.green()), quint8(ed.PC.blue()));
                at = putText(at, "\" PW=\"");
                at = putInteger(at, ed.PW);
                at = putText(at, "\" PT=\"");
                at = putInteger(at, ed.PT);
                at = putText(at, "\" OA=\"");
                at = putNumber(at, ed.ContAG);
                at = putText(at, ed.Erased ? "\" BD=\"1" : "\" BD=\"0");
                at = putText(at, ed.Modified ? "\" MD=\"1" : "\" MD=\"0");
                at = putText(at, "\" TP=\"");
                at = putInteger(at, ed.TP);
                g.commit(putText(at, "\"/>"));
            }
            objectIds[p][ed.EI] += times;
            if (ed.Erased)
                erasedIds[p][ed.EI] += times;
        }
    }
    for (int p = 0; p < kPens; ++p) {
        GroupWriter g(text, "EP", p, false);
        for (int i : entriesOf(index.erasePoints[p], erasedIds[p])) {
            const ErasePoint& ep = ev.EPList[p][i];
            const int times = erasedIds[p].value(ep.EI);
            const bool group = ep.GT != 1 && ep.GI == ep.GT;
            for (int n = 0; n < times; ++n) {
                at = g.line();
                at = putText(at, "\n        <EP EI=\"");
                at = putInteger(at, ep.EI);
                at = putText(at, "\" MP=\"");
                at = putInteger(at, ep.MP);
                at = putText(at, "\" EK=\"");
                at = putInteger(at, ep.EK);
                at = putRect(at, "\" BX=\"", "\" BY=\"", "\" BW=\"", "\" BH=\"", group ? ep.GroupRect : ep.B);
                at = putText(at, "\" AG=\"");
                at = putNumber(at, ep.AG);
                at = putText(at, "\" GI=\"");
                at = putInteger(at, ep.GI);
                at = putText(at, "\" GT=\"");
                at = putInteger(at, ep.GT);
                g.commit(putText(at, "\"/>"));
            }
        }
    }
    for (int p = 0; p < kPens; ++p) {
        GroupWriter g(text, "ME", p, false);
        for (int i : entriesOf(index.edits[p], objectIds[p])) {
            const RecEditEvent& me = ev.MEList[p][i];
            const int times = objectIds[p].value(me.EI);
            for (int n = 0; n < times; ++n) {
                at = g.line();
                at = putText(at, "\n        <ME EI=\"");
                at = putInteger(at, me.EI);
                at = putText(at, "\" MP=\"");
                at = putInteger(at, me.MP);
                at = putText(at, "\" KD=\"");
                at = putInteger(at, me.KD);
                at = putText(at, "\" MK=\"");
                at = putInteger(at, me.MK);
                at = putText(at, "\" MX=\"");
                at = putCut(at, me.MX);
                at = putText(at, "\" MY=\"");
                at = putCut(at, me.MY);
                at = putText(at, "\" CX=\"");
                at = putCut(at, me.CX);
                at = putText(at, "\" CY=\"");
                at = putCut(at, me.CY);
                at = putRect(at, "\" BX=\"", "\" BY=\"", "\" BW=\"", "\" BH=\"", me.B);
                at = putText(at, "\" SD=\"");
                at = putInteger(at, me.SD);
                at = putText(at, "\" AG=\"");
                at = putNumber(at, me.AG);
                at = putRect(at, "\" PX=\"", "\" PY=\"", "\" PW=\"", "\" PH=\"",
                             me.carriesGroupRect() ? me.GroupRect : me.P);
                at = putText(at, "\" PG=\"");
                at = putNumber(at, me.PG);
                at = putText(at, "\" GI=\"");
                at = putInteger(at, me.GI);
                at = putText(at, "\" GT=\"");
                at = putInteger(at, me.GT);
                g.commit(putText(at, "\"/>"));
            }
        }
    }
    for (int p = 0; p < kPens; ++p) {
        GroupWriter g(text, "FP", p, false);
        PointList::Cursor pointAt(ev.FPList_New[p]);
        for (int i : entriesOf(index.points[p], markIds[p])) {
            const FP& fp = pointAt.at(i);
            const int times = markIds[p].value(fp.EI);
            for (int n = 0; n < times; ++n) {
                at = g.line();
                at = putText(at, "\n        <FP EI=\"");
                at = putInteger(at, fp.EI);
                at = putText(at, "\" MP=\"");
                at = putInteger(at, fp.MP);
                at = putText(at, "\" MA=\"");
                at = putInteger(at, fp.MA);
                at = putText(at, "\" PS=\"");
                at = putNumber(at, fp.PS);
                at = putText(at, "\" SX=\"");
                at = putNumber(at, fp.SX);
                at = putText(at, "\" SY=\"");
                at = putNumber(at, fp.SY);
                g.commit(putText(at, "\"/>"));
            }
        }
    }
    if (text.size() == headSize) {
        // No group: the root is an empty element.
        QByteArray head(text.data(), int(headSize) - 1);
        text.clear();
        text.append(head + QByteArrayLiteral("/>\n"));
    } else {
        text.commit(putText(text.reserve(), "\n</Event>\n"));
    }
    const bool ok = file.write(text.data(), text.size()) == text.size();
    file.close();
    return ok && file.error() == QFile::NoError;
}

bool writeNoteList(const QString& folder, const NoteListInput& in, const QString& stepText,
                   const ContentsProgress& progress)
{
    QFile file(folder + QStringLiteral("/Notes.xml"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "contents note list not written:" << file.fileName() << file.errorString();
        return false;
    }
    QXmlStreamWriter w(&file);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("NoteList"));
    w.writeAttribute(QStringLiteral("PDFName"), QStringLiteral("%1.pdf").arg(in.baseName));
    w.writeAttribute(QStringLiteral("QuendaVersion"), QString::fromLatin1(kConfigProgramVersion));

    PageView view;
    view.viewWidth = in.viewWidth;
    view.viewHeight = in.viewHeight;
    QSet<QString> written; // a note shown twice has the same files
    std::unique_ptr<EventListIndex> index;
    if (in.events)
        index = std::make_unique<EventListIndex>(*in.events);
    const int visits = in.visits.size();
    for (int i = 0; i < visits; ++i) {
        const int idx = in.visits.noteIndex[i];
        if (idx < 0 || idx >= in.notes.size()) {
            qWarning() << "contents note list: visit names no note:" << idx;
            continue;
        }
        const NoteInfo& note = in.notes[idx];
        const QString stamp = in.visits.keys.value(i, note.create_data);
        QString name = in.visits.names.value(i, note.name);
        if (name == QLatin1String("WhiteBoard"))
            name = iUtil::GetBoardNameFromColor(in.boardColor);

        if (!written.contains(stamp)) {
            written.insert(stamp);
            projectfolder::writeThumbnail(folder, note, view);
            const QString eventFile = noteEventFileName(stamp);
            if (eventFile.isEmpty())
                qWarning() << "note stamp names no file, no event file for it:" << stamp;
            else if (in.events)
                writeNoteEventFile(folder + QLatin1Char('/') + eventFile, note.create_data, in.viewWidth,
                                   in.viewHeight, *in.events, *index);
        }

        w.writeStartElement(QStringLiteral("NoteInfo"));
        w.writeAttribute(QStringLiteral("Type"), QString::number(note.type));
        w.writeAttribute(QStringLiteral("Name"), name);
        w.writeAttribute(QStringLiteral("Create"), stamp);
        w.writeAttribute(QStringLiteral("Access"), in.visits.times.value(i));
        w.writeAttribute(QStringLiteral("NoteWidth"), QString::number(note.width));
        w.writeAttribute(QStringLiteral("NoteHeight"), QString::number(note.height));
        w.writeAttribute(QStringLiteral("PageOption"), QString::number(note.page_option));
        w.writeAttribute(QStringLiteral("Invert"),
                         note.isInvertOnImport ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("PageBatch"), QString::number(note.page_batch));
        w.writeEndElement();

        const QString text = projectarchive::progressText(stepText, i + 1, visits);
        if (i + 1 == visits) {
            progress.reportText(text);
            progress.reportValue(100);
        } else {
            progress.report(text, i + 1, visits);
        }
    }
    w.writeEndElement();
    w.writeEndDocument();
    file.close();
    return !w.hasError() && file.error() == QFile::NoError;
}

bool isLaterMember(const QString& name)
{
    static const QRegularExpression events(QStringLiteral("^New_Event(FP)?_p[0-9]+\\.xml$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return name.compare(QLatin1String("video.mp4"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("audio.mp3"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("StrData.dat"), Qt::CaseInsensitive) == 0 ||
           events.match(name).hasMatch();
}

namespace
{

// `name`, or "<stem>_<n>.<suffix>" with the smallest n that is free.
QString uniqueName(const QString& name, const QSet<QString>& taken)
{
    if (!taken.contains(name.toLower()))
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix);
        if (!taken.contains(candidate.toLower()))
            return candidate;
    }
}

} // namespace

QStringList writeStrData(const QString& folder, const QStringList& entries, const QSet<QString>& reserved,
                         const QString& stepText, const ContentsProgress& progress)
{
    QStringList stored;
    QFile file(folder + QStringLiteral("/StrData.dat"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "contents string data not written:" << file.fileName() << file.errorString();
        return stored;
    }
    // Names compare without case: the archive may be unpacked where case
    // does not tell files apart.
    QSet<QString> taken;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        taken.insert(name.toLower());
    for (const QString& name : reserved)
        taken.insert(name.toLower());
    taken.insert(QStringLiteral("strdata.dat"));

    QTextStream out(&file);
    const int count = entries.size();
    for (int k = 0; k < count; ++k) {
        QString name =
            safenames::toPlainFileName(strdata::entryFileName(entries[k]), QStringLiteral("file%1").arg(k));
        if (isLaterMember(name))
            taken.insert(name.toLower());
        name = uniqueName(name, taken);
        taken.insert(name.toLower());
        stored.append(name);
        out << name << "\n";
        if (!QFile::copy(entries[k], folder + QLatin1Char('/') + name))
            qWarning() << "attached file not copied:" << entries[k];

        const QString text = projectarchive::progressText(stepText, k + 1, count);
        if (k + 1 == count) {
            progress.reportText(text);
            progress.reportValue(100);
        } else {
            progress.report(text, k + 1, count);
        }
    }
    out.flush();
    file.close();
    return stored;
}

} // namespace contentsnotes
