/*
 * Opens a contents archive again and turns it into project data. open() empties the load folder,
 * unpacks into it, looks for the subfolder with "Notes.xml" and hands that to readFolder(); the
 * snapshot it gets back is written as a project folder and read again through projectfolder.
 * readFolder() settles the page list first, because each page's creation stamp names its event
 * file, then runs readNoteFile() and takeNote() page by page. Faults are gathered as text lines in
 * a problems list, and reading goes on as long as something is left to read.
 */
#include "recording/contents/ContentsOpen.h"

#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "recording/contents/ContentsNoteFiles.h"
#include "storage/SafeNames.h"
#include "storage/StrDataFile.h"

#include <QColor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace contentsopen
{

namespace
{

constexpr int kPens = ProjectEvents::kPens;
const QString kProjectFolder = QStringLiteral("project");

// Goes through double so that a value written with decimals still counts: "12.7" gives 12, where a
// direct integer parse would fail. An absent attribute is an empty view and gives 0.
int toInt(QStringView v)
{
    return int(v.toDouble());
}

double toDouble(QStringView v)
{
    return v.toDouble();
}

// The attribute names come from the caller because the records spell their rectangles differently:
// "OX" to "OH" in an ED element, "BX" to "BH" in an ME element.
QRect rectOf(const QXmlStreamAttributes& a, const char* x, const char* y, const char* w, const char* h)
{
    return QRect(toInt(a.value(QLatin1String(x))), toInt(a.value(QLatin1String(y))),
                 toInt(a.value(QLatin1String(w))), toInt(a.value(QLatin1String(h))));
}

// The change of an object during the recording: where it stood afterwards.
struct Change {
    // Matched with the EI of an EventDetail of the same pen.
    quint16 EI = 0;
    double MX = 0, MY = 0, CX = 0, CY = 0;
    // The box after the change. takeNote() scales a stroke's points from the box before into this
    // one, and skips the change when the width is negative.
    QRect B;
    float AG = 0;
};

// The records of one note event file, pen by pen, in file order.
struct NoteRecords {
    // Both sizes stay 0 when the file has no "Event" element; readFolder() then takes the view
    // size from a later file.
    int width = 0;
    int height = 0;
    QVector<EventMaster> em[kPens];
    QVector<EventDetail> ed[kPens];
    QVector<Change> me[kPens];
    QVector<FP> fp[kPens];
};

// Pen index of a group element "EM_3", or of its "Index"; -1 for none.
int penOfGroup(QStringView name, const QXmlStreamAttributes& a)
{
    // An "Index" attribute wins over the number in the name.
    if (a.hasAttribute(QLatin1String("Index")))
        return toInt(a.value(QLatin1String("Index")));
    // The digits after the last underscore are the pen: in "EM_3" the cut is at 2 and the rest,
    // "3", gives pen 3.
    const int cut = name.lastIndexOf(QLatin1Char('_'));
    if (cut < 0)
        return -1;
    // A suffix that is no number would also parse as 0, so without this flag its records would
    // land in pen 0.
    bool ok = false;
    const int pen = name.mid(cut + 1).toInt(&ok);
    return ok ? pen : -1;
}

// Reads what the file holds up to a fault; false with `error` set when it
// could not be opened or has one.
bool readNoteFile(const QString& path, const QString& noteKey, NoteRecords& out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("missing");
        return false;
    }
    QXmlStreamReader xml(&file);
    // No pen is set until the first group element, so records standing before one are dropped.
    int pen = -1;
    while (!xml.atEnd()) {
        // End elements are not looked at: a pen stays in force until the next group element sets
        // another.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        if (name == QLatin1String("Event")) {
            out.width = toInt(a.value(QLatin1String("Width")));
            out.height = toInt(a.value(QLatin1String("Height")));
            continue;
        }
        // Group elements are told by an underscore as third character. Record names such as "EM"
        // have just two, so the size test must come before at(2). The group's prefix is not kept:
        // the record's own name picks its list.
        if (name.size() > 2 && name.at(2) == QLatin1Char('_')) {
            pen = penOfGroup(name, a);
            continue;
        }
        // The pen indexes the arrays of NoteRecords, so records of a group with no pen (-1) or one
        // from kPens upwards are passed over.
        if (pen < 0 || pen >= kPens)
            continue;
        if (name == QLatin1String("EM")) {
            EventMaster em;
            em.KD = toInt(a.value(QLatin1String("KD")));
            em.MP = toInt(a.value(QLatin1String("MP")));
            em.SD = quint16(toInt(a.value(QLatin1String("SD"))));
            em.EI = quint16(toInt(a.value(QLatin1String("EI"))));
            em.SC = toDouble(a.value(QLatin1String("SC")));
            em.HS = quint16(toInt(a.value(QLatin1String("HS"))));
            em.VS = quint16(toInt(a.value(QLatin1String("VS"))));
            em.PenIdx = quint16(pen);
            // Not read from the file: the caller gives the page's creation stamp, which ties the
            // mark to that page.
            em.NoteName = noteKey;
            out.em[pen].append(em);
        } else if (name == QLatin1String("ED")) {
            EventDetail ed;
            ed.EI = quint16(toInt(a.value(QLatin1String("EI"))));
            // One set of coordinates in the file fills two sets of fields. takeNote() later
            // overwrites MX, MY, CX and CY, while SX, SY, EX and EY keep what was read here.
            ed.SX = ed.MX = toDouble(a.value(QLatin1String("SX")));
            ed.SY = ed.MY = toDouble(a.value(QLatin1String("SY")));
            ed.EX = ed.CX = toDouble(a.value(QLatin1String("EX")));
            ed.EY = ed.CY = toDouble(a.value(QLatin1String("EY")));
            // O keeps the rectangle as read; B follows the changes and is the box the next change
            // is measured from.
            ed.O = ed.B = rectOf(a, "OX", "OY", "OW", "OH");
            ed.PC = QColor(a.value(QLatin1String("PC")).toString());
            ed.PW = quint16(toInt(a.value(QLatin1String("PW"))));
            ed.PT = quint16(toInt(a.value(QLatin1String("PT"))));
            // The angle field AG is filled from "OA" here but from "AG" in an ME element.
            ed.AG = float(toDouble(a.value(QLatin1String("OA"))));
            ed.BD = ed.Erased = a.value(QLatin1String("BD")) == QLatin1String("1") ? 1 : 0;
            ed.Modified = a.value(QLatin1String("MD")) == QLatin1String("1") ? 1 : 0;
            ed.TP = quint16(toInt(a.value(QLatin1String("TP"))));
            out.ed[pen].append(ed);
        } else if (name == QLatin1String("ME")) {
            Change m;
            m.EI = quint16(toInt(a.value(QLatin1String("EI"))));
            m.MX = toDouble(a.value(QLatin1String("MX")));
            m.MY = toDouble(a.value(QLatin1String("MY")));
            m.CX = toDouble(a.value(QLatin1String("CX")));
            m.CY = toDouble(a.value(QLatin1String("CY")));
            m.B = rectOf(a, "BX", "BY", "BW", "BH");
            m.AG = float(toDouble(a.value(QLatin1String("AG"))));
            out.me[pen].append(m);
        } else if (name == QLatin1String("FP")) {
            FP p;
            p.EI = quint16(toInt(a.value(QLatin1String("EI"))));
            p.MP = toInt(a.value(QLatin1String("MP")));
            p.MA = toInt(a.value(QLatin1String("MA")));
            p.PS = float(toDouble(a.value(QLatin1String("PS"))));
            // As with the objects, SX and SY keep the point as read, and MX and MY are moved by
            // the changes.
            p.SX = p.MX = toDouble(a.value(QLatin1String("SX")));
            p.SY = p.MY = toDouble(a.value(QLatin1String("SY")));
            out.fp[pen].append(p);
        }
    }
    // An XML error also makes atEnd() true and so ends the loop. The records read before it stay
    // in `out`, and readFolder() still uses them.
    if (xml.hasError()) {
        *error = QStringLiteral("damaged at line %1").arg(xml.lineNumber());
        return false;
    }
    return true;
}

// Carries a value from one span to another at the same relative place: 150 in a span from 100 with
// length 200 goes, in a span from 50 with length 100, to 50 + 50 * 100 / 200 = 75. A span of
// length 0, as a straight upright or level stroke may have, can't be scaled without dividing by
// zero, so the value is just shifted by the distance between the starts.
double mapAxis(double v, int fromPos, int fromLen, int toPos, int toLen)
{
    return fromLen == 0 ? v + (toPos - fromPos) : toPos + (v - fromPos) * double(toLen) / double(fromLen);
}

bool isStroke(int kind)
{
    return kind == ekFree || kind == ekBrush;
}

// The objects of one note as they stood at the stop: each change moves the
// object to the place it records, a stroke's points with it.
void takeNote(NoteRecords& r, ProjectEvents& events, QSet<quint32>& known)
{
    // Masters are taken before details: the kind of an object stands only in its master, and the
    // details need it to tell strokes from other objects.
    for (int p = 0; p < kPens; ++p) {
        QHash<quint16, int> kindOf;
        for (const EventMaster& em : qAsConst(r.em[p])) {
            events.EMList[p].append(em);
            kindOf.insert(em.EI, em.KD);
            events.raiseEventId(p, em.EI);
        }
        // Groups the points by object once, in file order, so that each object finds its own
        // without a search through the whole list.
        QHash<quint16, QVector<FP>> points;
        for (const FP& f : qAsConst(r.fp[p]))
            points[f.EI].append(f);
        QHash<quint16, const Change*> last;
        for (EventDetail ed : qAsConst(r.ed[p])) {
            // A note shown twice wrote its objects twice.
            const quint32 id = (quint32(p) << 16) | ed.EI;
            // The key holds the pen above the 16-bit id, so pen 2 with id 5 gives 131077 and equal
            // ids of two pens stay apart. The set outlives this call: readFolder() passes the same
            // one for every page, and the first file with an object wins.
            if (known.contains(id))
                continue;
            known.insert(id);
            // Makes an empty entry for an object without points. The reference stays valid because
            // nothing is added to the hash while it is in use.
            QVector<FP>& pts = points[ed.EI];
            const bool stroke = isStroke(kindOf.value(ed.EI));
            // Changes build on each other in file order: each one maps the points from the box the
            // one before it left in ed.B.
            for (const Change& m : qAsConst(r.me[p])) {
                // A change with a negative box width is passed over whole, so the object keeps its
                // earlier state.
                if (m.EI != ed.EI || m.B.width() < 0)
                    continue;
                if (stroke && m.B != ed.B) {
                    for (FP& f : pts) {
                        f.MX = mapAxis(f.MX, ed.B.x(), ed.B.width(), m.B.x(), m.B.width());
                        f.MY = mapAxis(f.MY, ed.B.y(), ed.B.height(), m.B.y(), m.B.height());
                    }
                }
                ed.MX = m.MX;
                ed.MY = m.MY;
                ed.CX = m.CX;
                ed.CY = m.CY;
                // Must come after the points are mapped, which needs the old box.
                ed.B = m.B;
                ed.AG = m.AG;
            }
            events.EDList[p].append(ed);
            // Only objects with points get a map entry. Points whose id has no object in the file
            // are never reached here and fall away.
            if (!pts.isEmpty())
                events.fpMap.insert(objectKey(p, ed.EI), pts);
            events.FPList_New[p].append(pts);
            // QVector shares its data until one side changes, so emptying this one leaves the copy
            // in fpMap as it is.
            pts.clear();
        }
    }
}

// An exact, case-sensitive match. A name from the colour setting must be turned into "WhiteBoard"
// before it is asked for here.
bool isBoardName(const QString& name)
{
    return name == QLatin1String("WhiteBoard") || name == QLatin1String("BlackBoard") ||
           name == QLatin1String("ChalkBoard");
}

// Page indexes count from 0 and users count from 1: {0, 2} gives "1, 3".
QString pageList(const QVector<int>& pages)
{
    QStringList s;
    for (int p : pages)
        s << QString::number(p + 1);
    return s.join(QStringLiteral(", "));
}

} // namespace

ProjectSnapshot readFolder(const QString& folder, const Options& options, QStringList* problems,
                           QString* mediaFile)
{
    ProjectSnapshot out;
    const QDir dir(folder);
    // The video wins when both files are there.
    const QString media = dir.exists(QStringLiteral("video.mp4")) ? dir.filePath(QStringLiteral("video.mp4"))
                          : dir.exists(QStringLiteral("audio.mp3"))
                              ? dir.filePath(QStringLiteral("audio.mp3"))
                              : QString();
    // `mediaFile` may be null; `problems` is used without a test and must point to a list.
    if (mediaFile)
        *mediaFile = media;
    if (media.isEmpty())
        problems->append(QStringLiteral("The recording (video.mp4 or audio.mp3) is missing."));

    // Without the list no stamps are known, so no event file can be found either, and the snapshot
    // goes back without pages.
    QFile list(dir.filePath(QStringLiteral("Notes.xml")));
    if (!list.open(QIODevice::ReadOnly)) {
        problems->append(QStringLiteral("Notes.xml is missing: the file names no pages."));
        return out;
    }
    QXmlStreamReader xml(&list);
    QString pdfName;
    QVector<NoteInfo> notes;
    QSet<QString> keys;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("NoteList")) {
            pdfName = a.value(QLatin1String("PDFName")).toString();
            continue;
        }
        if (xml.name() != QLatin1String("NoteInfo"))
            continue;
        NoteInfo n;
        n.create_data = a.value(QLatin1String("Create")).toString();
        // A note shown again adds a visit, not a page.
        if (n.create_data.isEmpty() || keys.contains(n.create_data))
            continue;
        // The first entry with a stamp sets the page's data and its place in the order; later ones
        // are skipped whole.
        keys.insert(n.create_data);
        n.type = toInt(a.value(QLatin1String("Type")));
        n.name = a.value(QLatin1String("Name")).toString();
        n.width = toInt(a.value(QLatin1String("NoteWidth")));
        n.height = toInt(a.value(QLatin1String("NoteHeight")));
        n.page_option = toInt(a.value(QLatin1String("PageOption")));
        n.isInvert = n.isInvertOnImport = a.value(QLatin1String("Invert")) == QLatin1String("1") ? 1 : 0;
        n.page_batch = toInt(a.value(QLatin1String("PageBatch")));
        notes.append(n);
    }
    if (xml.hasError())
        problems->append(QStringLiteral("Notes.xml is damaged at line %1: the pages after it are missing.")
                             .arg(xml.lineNumber()));

    // Every page but a plain board is its page of the contents PDF.
    if (!safenames::isPlainFileName(pdfName))
        pdfName.clear();
    // filePath() with an empty name would give the folder's own path, so an absent or refused name
    // is kept apart.
    const QString pdf = pdfName.isEmpty() ? QString() : dir.filePath(pdfName);
    const bool pdfThere = !pdf.isEmpty() && QFileInfo(pdf).isFile();
    QVector<int> withoutPdf;
    for (int i = 0; i < notes.size(); ++i) {
        NoteInfo& n = notes[i];
        // The note list may carry the colour setting's name for a white board; it is turned back
        // into the fixed name, which isBoardName() knows.
        const QString board = n.name == options.whiteBoardName ? QStringLiteral("WhiteBoard") : n.name;
        // Both tests must hold: a board-type note with another name takes the PDF branch below.
        if (n.type == ntBoard && isBoardName(board)) {
            n.name = n.path = board;
            n.page = -1;
        } else if (pdfThere) {
            n.type = ntPdf;
            n.name = pdfName;
            n.path = pdf;
            // The page number is the note's place in the list, boards counted too: a third entry
            // gets page 2 even when the first is a board. This is why repeated visits must be
            // dropped before and the order kept.
            n.page = i;
        } else {
            // The page is kept as an empty board rather than left out, so the pages after it keep
            // their numbers and its ink has a place to go.
            withoutPdf << i;
            n.type = ntBoard;
            n.name = n.path = QStringLiteral("WhiteBoard");
            n.page = -1;
        }
    }
    if (!withoutPdf.isEmpty())
        problems->append(
            QStringLiteral("The page PDF %1 is missing: pages %2 show an empty board.")
                .arg(pdfName.isEmpty() ? QStringLiteral("(none named)") : pdfName, pageList(withoutPdf)));

    // Shared by all pages, so an object found in two event files is taken once.
    QSet<quint32> known;
    for (int i = 0; i < notes.size(); ++i) {
        const QString name = contentsnotes::noteEventFileName(notes[i].create_data);
        NoteRecords r;
        QString error;
        const bool whole =
            !name.isEmpty() && readNoteFile(dir.filePath(name), notes[i].create_data, r, &error);
        // Told but not fatal: what was read before the fault still goes to takeNote(). The two
        // texts go into one arg() call, so a "%3" inside a file name is not taken for a place to
        // fill.
        if (!whole)
            problems->append(QStringLiteral("The ink of page %1 (%2) is %3.")
                                 .arg(i + 1)
                                 .arg(name.isEmpty() ? notes[i].create_data : name,
                                      name.isEmpty() ? QStringLiteral("unnamed") : error));
        // The first file with a usable size sets the view; later files don't change it.
        if (r.width > 0 && r.height > 0 && out.view.viewWidth == 0) {
            out.view.viewWidth = out.view.RWidth = r.width;
            out.view.viewHeight = out.view.RHeight = r.height;
        }
        takeNote(r, out.events, known);
    }
    out.notes = notes;
    out.strDatas = strdata::load(folder);
    return out;
}

QStringList archiveProblems(const Archiver::Result& result)
{
    QStringList out;
    // With no run there is no output to search, so this is the only line.
    if (!result.started) {
        out << QStringLiteral("The archive program (7za) could not be started.");
        return out;
    }
    // Takes what follows the first colon after the error words: "ERROR: Data Error :
    // rec/Notes.xml" captures "rec/Notes.xml" and is told as "Notes.xml is damaged."
    static const QRegularExpression damaged(QStringLiteral("(?:CRC Failed|Data Error)[^:]*:\\s*(.+)$"));
    for (const QString& line : result.output.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = damaged.match(line.trimmed());
        if (m.hasMatch())
            out << QStringLiteral("%1 is damaged.").arg(QFileInfo(m.captured(1).trimmed()).fileName());
    }
    // A general cause is given only when no damaged member was named. A started run thus yields at
    // least one line, which open() counts on.
    if (out.isEmpty()) {
        if (result.output.contains(QLatin1String("Unexpected end")) ||
            result.output.contains(QLatin1String("Cannot open the file as archive")) ||
            result.output.contains(QLatin1String("Can't open as archive")))
            out << QStringLiteral(
                "The file is cut short or is no contents archive: nothing in it can be read.");
        else
            out << QStringLiteral("The archive could not be unpacked completely.");
    }
    return out;
}

Result open(Archiver& archiver, const QString& archivePath, const QString& workFolder,
            const QString& paperFolder, const PageView& view, const Options& options,
            const ProjectProgress& progress)
{
    Result out;
    projectarchive::OpenResult& o = out.opened;
    o.loadFolder = projectarchive::loadFolderFor(archivePath, workFolder);
    // Set before the first return, so a failed opening still carries the caller's view.
    o.loaded.project.view = view;
    if (o.loadFolder.isEmpty()) {
        out.problems << QStringLiteral("The file name gives no folder to unpack into.");
        return out;
    }
    // Must come before the next test: isDir() follows links, and RemoveDir() would then work on
    // the folder the link points to. QFile::remove() takes away the link itself.
    if (QFileInfo(o.loadFolder).isSymLink())
        QFile::remove(o.loadFolder);
    // Members left by an earlier unpacking, above all an old "Notes.xml", would otherwise be read
    // as this archive's.
    if (QFileInfo(o.loadFolder).isDir())
        iUtil::RemoveDir(o.loadFolder, o.loadFolder);
    QDir().mkpath(o.loadFolder);

    const Archiver::Result r = archiver.unpack(archivePath, o.loadFolder);
    // A failed unpacking doesn't end the opening: members that did come out are read below, with
    // the failure already listed.
    o.unpacked = r.ok();
    if (!o.unpacked)
        out.problems << archiveProblems(r);

    // The contents lie in one folder named by the recording.
    QString contents;
    const QDir load(o.loadFolder);
    for (const QString& sub : load.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // "project" is passed over because it is the name this function writes its own result
        // under. The first other folder with a note list is taken.
        if (sub != kProjectFolder && QFileInfo::exists(load.filePath(sub + QStringLiteral("/Notes.xml")))) {
            contents = load.filePath(sub);
            break;
        }
    }
    // After a failed unpacking archiveProblems() has already given the reason, so no second line
    // is added.
    if (contents.isEmpty()) {
        if (o.unpacked)
            out.problems << QStringLiteral("The file holds no recorded contents (no Notes.xml).");
        return out;
    }
    const ProjectSnapshot snapshot = readFolder(contents, options, &out.problems, &out.mediaFile);
    // Nothing is written for a list without pages; `loaded` keeps just the view, though the media
    // file may be set.
    if (snapshot.notes.isEmpty())
        return out;
    const QString project = load.filePath(kProjectFolder);
    if (!projectfolder::write(project, snapshot)) {
        out.problems
            << QStringLiteral("The pages could not be written into the work folder %1.").arg(project);
        return out;
    }
    // Replaces `loaded` whole, with the view set at the start, so the view is passed in again.
    o.loaded = projectfolder::read(project, workFolder, paperFolder, view, progress);
    return out;
}

} // namespace contentsopen
