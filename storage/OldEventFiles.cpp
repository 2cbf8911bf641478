/*
 * Reads the three XML files of each pen index in turn and appends their records to the caller's
 * event lists, with positions moved from the saved page size to the current view. The first detail
 * record of a pen's ED file sets the scale and offsets, which stay in one shared State and apply
 * to whatever is read after it, the points included. That is why masters are read first, then
 * details, then points: details look up their masters, and points need the fit. The notes'
 * pictures are rescaled along the way, at the first usable fit.
 */
#include "storage/OldEventFiles.h"
#include "storage/AttributeValues.h"

#include "core/util/iUtil.h"
#include "storage/SafeNames.h"

#include <QDebug>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

namespace oldevents
{

namespace
{

using attr::toInt;
using attr::toReal;
using attr::toRectValue;
using attr::toSingle;
using attr::toWhole;

// Carried through one load. The references make changes reach the caller's notes, events and view
// directly, so a load that stops early has already altered them.
struct State {
    State(QVector<NoteInfo>& n, ProjectEvents& e, PageView& v, const QString& f)
        : notes(n), events(e), view(v), folder(f), s(v.fitScale)
    {
    }
    QVector<NoteInfo>& notes;
    ProjectEvents& events;
    PageView& view;
    QString folder;
    // Starts as the view's present fitScale and holds until an ED record brings a usable size;
    // points and details multiply by it.
    double s;
    // Shift in view units, added after scaling; at most one of the two is nonzero after a fit,
    // because only the looser direction has room left over.
    int ox = 0;
    int oy = 0;
    bool imagesScaled = false;
    // Object whose points are being gathered in `pending`; cleared with it once the release point
    // arrives.
    QString pendingKey;
    QVector<FP> pending;
};

// Needs the scale and the view's RWidth and RHeight to be final, so the fit calls it last. Each
// picture is overwritten at its own path.
void scaleNoteImages(State& st)
{
    for (NoteInfo& n : st.notes) {
        n.width = st.view.RWidth;
        n.height = st.view.RHeight;
        QImage img(n.path);
        // A picture that cannot be read is not rescaled, but its note still gets the new size.
        if (!img.isNull()) {
            const QImage scaled =
                img.scaled(static_cast<int>(img.width() * st.s), static_cast<int>(img.height() * st.s),
                           Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (!scaled.save(n.path))
                qWarning() << "older note picture not rescaled:" << n.path;
        }
        // The name is joined to the folder path, so one that is not a plain file name is skipped.
        // QFile::copy does not replace a file that already exists.
        if (safenames::isPlainFileName(n.name))
            QFile::copy(n.path, st.folder + QLatin1Char('/') + n.name);
    }
}

// The first record of an ED file carries the size the file was saved in.
void fitFirst(State& st, const QXmlStreamAttributes& a, EventDetail& ed)
{
    const int W = toInt(a.value(QLatin1String("NoteWidth")));
    const int H = toInt(a.value(QLatin1String("NoteHeight")));
    st.view.RWidth = W;
    st.view.RHeight = H;
    ed.ViewW = static_cast<quint16>(W);
    ed.ViewH = static_cast<quint16>(H);
    const double VW = st.view.viewWidth;
    const double VH = st.view.viewHeight;
    // Without usable sizes there is nothing to divide by: the scale and shift of an earlier fit
    // stay in force, and the pictures wait for a later ED file.
    if (W <= 0 || H <= 0 || VW <= 0 || VH <= 0)
        return;
    // The smaller ratio wins so that the whole page fits, and the spare room is split evenly. A
    // 500 x 500 page in a 1000 x 750 view gives ratios 2 and 1.5, so s = 1.5, ox = (1000 - 750) /
    // 2 = 125 and oy = 0.
    const double sx = VW / W;
    const double sy = VH / H;
    double s = sx;
    int ox = 0, oy = 0;
    if (sy < sx) {
        s = sy;
        ox = static_cast<int>((VW - W * s) * 0.5);
    } else if (sy > sx) {
        oy = static_cast<int>((VH - H * s) * 0.5);
    }
    st.s = s;
    st.ox = ox;
    st.oy = oy;
    st.view.fitScale = s;
    if (s != 1.0) {
        st.view.RWidth = static_cast<int>(W * s);
        st.view.RHeight = static_cast<int>(H * s);
    }
    // Centres the scaled page along the direction with room to spare. In the example above the
    // page becomes 750 x 750; 1000 / 750 is more than 750 / 750, so offsetX is 125 and offsetY 0.
    if (VW / st.view.RWidth <= VH / st.view.RHeight) {
        st.view.offsetX = 0;
        st.view.offsetY = (st.view.viewHeight - st.view.RHeight) / 2;
    } else {
        st.view.offsetX = (st.view.viewWidth - st.view.RWidth) / 2;
        st.view.offsetY = 0;
    }
    // A second ED file would scale the pictures the first one already wrote.
    if (!st.imagesScaled) {
        scaleNoteImages(st);
        st.imagesScaled = true;
    }
    qDebug() << "older page fit | s :" << s << "RWidth :" << st.view.RWidth << "RHeight :" << st.view.RHeight;
}

void readEM(State& st, int i, const QXmlStreamAttributes& a)
{
    EventMaster em;
    int kind = 0;
    for (const QXmlStreamAttribute& at : a) {
        const QStringRef n = at.name();
        const QStringRef v = at.value();
        if (n == QLatin1String("Kind"))
            kind = toInt(v);
        else if (n == QLatin1String("StrData"))
            em.SD = static_cast<quint16>(toInt(v));
        else if (n == QLatin1String("EventID"))
            em.EI = static_cast<quint16>(toInt(v));
        else if (n == QLatin1String("SCale"))
            em.SC = toReal(v);
        else if (n == QLatin1String("VScroll"))
            em.HS = static_cast<quint16>(toInt(v));
        else if (n == QLatin1String("HScroll"))
            em.VS = static_cast<quint16>(toInt(v));
        else if (n == QLatin1String("NoteName"))
            em.NoteName = v.toString();
    }
    // Converted after the loop, as attributes may come in any order. A master whose kind becomes 0
    // is left out and does not move the id counter either.
    em.KD = convertKind(kind);
    if (em.KD == 0)
        return;
    em.MP = -1;
    em.PenIdx = static_cast<quint16>(i);
    st.events.EMList[i].append(em);
    // Ids are tied within one pen index, so that index's counter moves on.
    st.events.raiseEventId(i, em.EI);
}

// `first` marks the first detail of a file; its fit must run before `s` is taken below, so that
// this record is already placed by it.
void readED(State& st, int i, const QXmlStreamAttributes& a, bool first)
{
    EventDetail ed;
    if (first)
        fitFirst(st, a, ed);
    const double s = st.s;
    // Positions are scaled and shifted, lengths only scaled: with s = 1.5 and ox = 125, an x of
    // 100 becomes 275 while a width of 100 becomes 150.
    auto X = [&](const QStringRef& v) { return s * toReal(v) + st.ox; };
    auto Y = [&](const QStringRef& v) { return s * toReal(v) + st.oy; };
    auto L = [&](const QStringRef& v) { return toRectValue(s * toReal(v)); };
    for (const QXmlStreamAttribute& at : a) {
        const QStringRef n = at.name();
        const QStringRef v = at.value();
        if (n == QLatin1String("EventID")) {
            ed.EI = static_cast<quint16>(toInt(v));
        } else if (n == QLatin1String("osP.X")) {
            ed.SX = X(v);
        } else if (n == QLatin1String("osP.Y")) {
            ed.SY = Y(v);
        } else if (n == QLatin1String("msP.X")) {
            ed.MX = X(v);
        } else if (n == QLatin1String("msP.Y")) {
            ed.MY = Y(v);
        } else if (n == QLatin1String("OriginRF.X")) {
            // Moving an edge keeps the size and setting a size keeps the corner, so the four
            // attributes of a rectangle may come in any order.
            ed.O.moveLeft(toRectValue(X(v)));
        } else if (n == QLatin1String("OriginRF.Y")) {
            ed.O.moveTop(toRectValue(Y(v)));
        } else if (n == QLatin1String("OriginRF.Width")) {
            ed.O.setWidth(L(v));
        } else if (n == QLatin1String("OriginRF.Height")) {
            ed.O.setHeight(L(v));
        } else if (n == QLatin1String("BoundRF.X")) {
            ed.B.moveLeft(toRectValue(X(v)));
        } else if (n == QLatin1String("BoundRF.Y")) {
            ed.B.moveTop(toRectValue(Y(v)));
        } else if (n == QLatin1String("BoundRF.Width")) {
            ed.B.setWidth(L(v));
        } else if (n == QLatin1String("BoundRF.Height")) {
            ed.B.setHeight(L(v));
        } else if (n == QLatin1String("PenColor")) {
            // Red sits in the lowest byte, then green, then blue: 255 is pure red and 16711680
            // (0xff0000) pure blue. Higher bits are ignored and the colour is always opaque.
            const qint64 c = v.toLongLong();
            ed.PC = QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff), 255);
        } else if (n == QLatin1String("PenWidth")) {
            ed.PW = static_cast<quint16>(toInt(v));
        } else if (n == QLatin1String("Angle")) {
            ed.AG = toSingle(toReal(v));
        } else if (n == QLatin1String("Transparent")) {
            ed.TP = static_cast<quint16>(toInt(v));
        } else if (n == QLatin1String("Deleted")) {
            // Any other text leaves the record's default.
            if (v == QLatin1String("true"))
                ed.BD = 1;
            else if (v == QLatin1String("false"))
                ed.BD = 0;
        }
    }
    // Also covers a missing width: details never end up thinner than 2.
    if (ed.PW < 2)
        ed.PW = 2;
    // Derived only after all attributes are in, since the start point and the rectangle's size are
    // both needed.
    ed.EX = ed.SX + ed.O.width();
    ed.EY = ed.SY + ed.O.height();
    // Finds the master with this event id in the same pen index, which is why the EM file is read
    // before. For kinds 2 to 13 the bounding rectangle replaces the msP position: left 10, top 20,
    // width 30, height 40 give M = (10, 20) and C = (40, 60). Without such a master, M stays as
    // read.
    for (const EventMaster& em : st.events.EMList[i]) {
        if (em.EI == ed.EI && em.KD >= 2 && em.KD <= 13) {
            ed.MX = ed.B.left();
            ed.MY = ed.B.top();
            // In doubles: the corner of a rectangle at the end of the int range.
            ed.CX = double(ed.B.left()) + ed.B.width();
            ed.CY = double(ed.B.top()) + ed.B.height();
            break;
        }
    }
    st.events.EDList[i].append(ed);
}

void readFP(State& st, int i, const QXmlStreamAttributes& a)
{
    FP fp;
    const double s = st.s;
    for (const QXmlStreamAttribute& at : a) {
        const QStringRef n = at.name();
        const QStringRef v = at.value();
        if (n == QLatin1String("EventID"))
            fp.EI = static_cast<quint16>(toInt(v));
        else if (n == QLatin1String("MouseAction"))
            fp.MA = iUtil::GetMouseAction(toInt(v));
        else if (n == QLatin1String("Press"))
            fp.PS = toSingle(toReal(v));
        else if (n == QLatin1String("oP.X"))
            fp.SX = s * toReal(v) + st.ox;
        else if (n == QLatin1String("oP.Y"))
            fp.SY = s * toReal(v) + st.oy;
        else if (n == QLatin1String("mP.X"))
            fp.MX = s * toReal(v) + st.ox;
        else if (n == QLatin1String("mP.Y"))
            fp.MY = s * toReal(v) + st.oy;
    }
    fp.MP = -1;
    const QString key = objectKey(i, fp.EI);
    // A new object before the last one's release point discards the gathered points from
    // `pending`; they remain in FPList_New but do not enter fpMap as a stroke.
    if (key != st.pendingKey) {
        st.pending.clear();
        st.pendingKey = key;
    }
    st.pending.append(fp);
    st.events.FPList_New[i].append(fp);
    // Only a release point completes an object, so fpMap receives its points together, in file
    // order.
    if (fp.MA == maRelease) {
        st.events.fpMap.insert(key, st.pending);
        st.pending.clear();
        st.pendingKey.clear();
    }
}

// The values index the name tables in readFile, so the order here and there must match.
enum FileKind { EMFile, EDFile, FPFile };

// False on an XML error.
bool readFile(State& st, int i, FileKind kind)
{
    static const char* const names[] = {"/EM_%1.xml", "/ED_%1.xml", "/FreePts_%1.xml"};
    static const char* const elements[] = {"EMInfo_%1", "EDInfo_%1", "FreePenInfo_%1"};
    QFile file(st.folder + QString::fromLatin1(names[kind]).arg(i));
    // A file that cannot be opened counts as having no records, not as a fault, so pens without
    // files do not stop the load.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;
    const QString element = QString::fromLatin1(elements[kind]).arg(i);
    QXmlStreamReader xml(&file);
    bool first = true;
    while (!xml.atEnd() && !xml.hasError()) {
        // Elements are matched by name at any depth, with the pen index as part of the name: pen 3
        // takes "EMInfo_3" from "EM_3.xml" and passes over the rest.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != element)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (kind == EMFile) {
            readEM(st, i, a);
        } else if (kind == EDFile) {
            readED(st, i, a, first);
            first = false;
        } else {
            readFP(st, i, a);
        }
    }
    // Records are handled as the reader reaches them, so those before the fault have already been
    // added.
    if (xml.hasError()) {
        qWarning() << "older event file broken:" << file.fileName() << xml.errorString();
        return false;
    }
    return true;
}

} // namespace

int convertKind(int oldKind)
{
    // Old kinds 6 to 11 move up by two, so 6 becomes 8 and 11 becomes 13, before the common check;
    // whatever then falls outside 2 to 13 gives 0.
    int k = oldKind;
    if (k >= 6 && k <= 11)
        k += 2;
    k = iUtil::CheckEventKind(k);
    return (k >= 2 && k <= 13) ? k : 0;
}

bool load(const QString& folder, QVector<NoteInfo>& notes, ProjectEvents& events, PageView& view)
{
    State st(notes, events, view, folder);
    // Pens share one State, so a pen without an ED file has its points placed by the last fit of
    // an earlier pen.
    for (int i = 0; i < ProjectEvents::kPens; ++i) {
        for (FileKind kind : {EMFile, EDFile, FPFile}) {
            if (!readFile(st, i, kind))
                return false;
        }
    }
    return true;
}

} // namespace oldevents
