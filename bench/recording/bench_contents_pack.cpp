// Times the packing of a camera recording's contents: notes of strokes drawn
// during the recording, with moves and erases, into a ".qdc" with the real
// PDF libraries and 7za; then twice the notes, to show how it grows, three
// times each, alternated.
//   bench_contents_pack [--notes N] [--strokes N] [--points N] [--edits N]
// Defaults: 50 notes of 200 strokes of 100 points, 10 edits per note. The
// work happens in /dev/shm when it exists, so the figures show the program
// rather than the disk.
#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "recording/contents/ContentsArchive.h"
#include "recording/contents/ContentsEventFiles.h"
#include "recording/contents/ContentsRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

struct Shape {
    int notes = 50;
    int strokes = 200;
    int points = 100;
    int edits = 10;
};

// One clock, t, runs through the whole job: a millisecond per point and a second between notes.
// With the defaults a note takes 200 * 100 + 1000 = 21000 ms, so the first starts at 1000 and the
// second at 22000.
contentsarchive::Job makeJob(const Shape& s, const QString& work, const contentspages::Libraries& libs)
{
    contentsarchive::Job job;
    job.workFolder = work;
    job.baseName = QStringLiteral("1700000000000");
    job.mediaFile = work + "/1700000000000.mp4";
    QFile media(job.mediaFile);
    media.open(QIODevice::WriteOnly);
    media.write(QByteArray(1 << 20, 'v'));
    media.close();
    job.recordingsFolder = work + "/out";
    job.stamp = QStringLiteral("2026-01-01_120000");
    job.viewWidth = job.pageWidth = 1920;
    job.viewHeight = job.pageHeight = 1080;
    job.texts = {"notes", "pages", "files", "packing"};
    job.libraries = libs;
    QImage page(1920, 1080, QImage::Format_RGB32);
    page.fill(Qt::white);
    int t = 1000;
    for (int n = 0; n < s.notes; ++n) {
        NoteInfo note;
        // The index is padded to seven digits, so note 12 becomes 20260101120000012. The value
        // must be unique, as it serves as the note's key, as its image's file name and as the link
        // from a stroke to its note.
        note.create_data = QStringLiteral("2026010112%1").arg(n, 7, 10, QLatin1Char('0'));
        note.type = ntBoard;
        note.name = note.path = QStringLiteral("WhiteBoard");
        note.curr_image_path = work + "/" + note.create_data + ".jpg";
        // Only the first note encodes the picture and the rest copy its file, which keeps the
        // preparation short. This relies on the first note having been appended before the second
        // is built.
        if (n == 0)
            page.save(note.curr_image_path);
        else
            QFile::copy(work + "/" + job.notes[0].create_data + ".jpg", note.curr_image_path);
        job.notes.append(note);
        // The lists of visits run in parallel, one entry per note in each, so they must be
        // appended together.
        job.visits.noteIndex.append(n);
        job.visits.times.append(QString::number(t));
        job.visits.names.append(note.name);
        job.visits.keys.append(note.create_data);
        const int pen = 0;
        for (int k = 0; k < s.strokes; ++k) {
            // The number is the stroke's position in the pen's list and goes on across notes, so
            // the second note starts at 200. It ties the details, points and edits to the stroke.
            // It has 16 bits, enough for 65536 strokes on a pen; the doubled default run uses 100
            // * 200 = 20000.
            const quint16 ei = quint16(job.events.EMList[pen].size());
            // Strokes fill a grid of 20 columns, so stroke 45 is in column 5 of row 2, at x 470
            // and y 220. The last of 200 ends at 1810 by 1000, inside the 1920 by 1080 page.
            const int x = 20 + (k % 20) * 90, y = 20 + (k / 20) * 100;
            EventMaster em;
            em.EI = ei;
            em.KD = ekFree;
            em.MP = t;
            em.NoteName = note.create_data;
            job.events.EMList[pen].append(em);
            EventDetail ed;
            ed.EI = ei;
            ed.O = ed.B = QRect(x, y, 80, 80);
            ed.PC = Qt::blue;
            ed.PW = 4;
            ed.TP = 255;
            job.events.EDList[pen].append(ed);
            for (int p = 0; p < s.points; ++p) {
                FP fp;
                fp.EI = ei;
                fp.MP = t++;
                // A stroke begins with a press and ends with a release, with moves between; a
                // stroke of a single point has the press alone. The points cross 80 pixels in
                // equal steps, 0.8 each for 100 points, in a sawtooth up to 60 high.
                fp.MA = p == 0 ? maPress : (p + 1 == s.points ? maRelease : maMove);
                fp.SX = fp.MX = x + p * 80.0 / s.points;
                fp.SY = fp.MY = y + (p % 7) * 10;
                fp.PS = 0.5f;
                job.events.FPList_New[pen].append(fp);
            }
            if (k < s.edits) {
                // Every tenth stroke moves, the next is erased.
                EventDetail& d = job.events.EDList[pen].last();
                // Edits fall on the first strokes of each note: with 10, strokes 0, 2, 4, 6 and 8
                // move and the odd ones between are erased.
                if (k % 2 == 0) {
                    RecEditEvent me;
                    me.EI = ei;
                    // By now t is past the stroke's last point, so the edit comes after the stroke
                    // is complete, though while later ones are still being drawn.
                    me.MP = t + 500;
                    me.KD = ekFree;
                    me.B = QRect(x + 40, y + 30, 80, 80);
                    me.P = d.B;
                    me.GI = me.GT = 1;
                    job.events.MEList[pen].append(me);
                    d.Modified = 1;
                } else {
                    ErasePoint ep;
                    ep.EI = ei;
                    ep.MP = t + 700;
                    ep.B = d.B;
                    ep.GI = ep.GT = 1;
                    job.events.EPList[pen].append(ep);
                    d.Erased = d.BD = 1;
                }
            }
        }
        t += 1000;
    }
    return job;
}

// Reading also restarts the clock, so calls in a row give the times of consecutive steps, without
// overlap.
double ms(QElapsedTimer& timer)
{
    const double v = timer.nsecsElapsed() / 1e6;
    timer.restart();
    return v;
}

struct Figures {
    double records = 0, eventFiles = 0, total = 0;
    qint64 archiveBytes = 0;
    bool packed = false;
};

Figures run(const Shape& s, const contentspages::Libraries& libs, const QString& root)
{
    Figures f;
    QTemporaryDir dir(root + "/bench_contents_XXXXXX");
    // The job is built before the clock starts, so inventing the strokes is in none of the
    // figures.
    contentsarchive::Job job = makeJob(s, dir.path(), libs);

    // The two record passes on their own, then the whole packing.
    QElapsedTimer timer;
    timer.start();
    QStringList keys = job.visits.keys;
    ContentsRecordBuilder records(job.events, keys);
    records.ObjectRearrange();
    f.records = ms(timer);
    QTemporaryDir files(root + "/bench_files_XXXXXX");
    contentsevents::eventXmlSave(files.path(), records.m_TOList, records.m_TOFPList, 1920, 1080, "");
    f.eventFiles = ms(timer);

    const contentsarchive::Result r = contentsarchive::pack(job);
    f.total = ms(timer);
    f.packed = r.packed;
    // The recordings folder lies inside the temporary one, which is deleted on return, so the size
    // is read here.
    f.archiveBytes = QFileInfo(r.fullPath).size();
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Shape s;
    const QStringList args = app.arguments();
    // Options are read as pairs of name and number; an unknown name is skipped together with its
    // value.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const int v = args[i + 1].toInt();
        if (args[i] == "--notes")
            s.notes = v;
        else if (args[i] == "--strokes")
            s.strokes = v;
        else if (args[i] == "--points")
            s.points = v;
        else if (args[i] == "--edits")
            s.edits = v;
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    PdfLibraryBinding pdf(QCoreApplication::applicationDirPath() + "/../lib");
    pdf.LoadModulePdfRenderer(nullptr);
    pdf.LoadModulePdfExporter(nullptr);
    pdf.LoadModulePdfEditor(nullptr);
    // The renderer is initialised once, before any run uses it, and only if its library could be
    // loaded.
    if (pdf.renderer())
        pdf.renderer()->TPR_InitLibrary();
    const contentspages::Libraries libs{pdf.exporter(), pdf.editor(), pdf.renderer()};
    const QString root = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();

    std::printf("contents packing: %d strokes of %d points per note, %d edits per note\n", s.strokes,
                s.points, s.edits);
    // Alternated runs, the best of each: one run's ratio swung by 0.2 with
    // whatever else the machine did.
    Shape twice = s;
    twice.notes *= 2;
    Figures one, two;
    for (int round = 0; round < 3; ++round) {
        const Figures a = run(s, libs, root);
        const Figures b = run(twice, libs, root);
        // The round with the shortest whole packing is kept entire, so the columns of a printed
        // line come from one run and are not the best of several.
        if (round == 0 || a.total < one.total)
            one = a;
        if (round == 0 || b.total < two.total)
            two = b;
    }
    for (const auto& [n, f] : {std::make_pair(s.notes, one), std::make_pair(twice.notes, two)}) {
        std::printf("  %4d notes: records %7.0f ms, event files %7.0f ms, whole packing %7.0f ms, "
                    "archive %.1f MB%s\n",
                    n, f.records, f.eventFiles, f.total, f.archiveBytes / 1048576.0,
                    f.packed ? "" : " (NOT PACKED)");
    }
    // The ratio compares the two best totals: 4000 ms for the notes and 8600 for twice as many
    // gives 2.15x, just within the goal.
    std::printf("  goal: %d notes under 10000 ms; twice the notes at most 2.2x (best of 3 each): %.2fx\n",
                s.notes, two.total / one.total);
    return 0;
}
