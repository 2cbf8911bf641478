// Times saving and opening a project with the real archiver, for a number of
// notes doubled three times, against the same work done by Debian's tools in
// the same run. The open runs from its call until the last page picture is
// written, as the user waits for it before the board shows: the archive
// unpacked, the page files read, and every page picture drawn from its
// objects and written as JPG. Its reference does the same on the same input
// with the same parallelism: 7za unpacks the archive, `xmllint --stream`
// streams the page files split over as many processes as the open has
// threads, and `pdftocairo` (poppler's cairo renderer, Debian's) draws the
// same strokes on white pages of the same size and writes them as JPG of the
// same quality, the pages split over as many processes as the open has
// picture lanes. The strokes are the open's own: each piece between two
// stored points stroked on its own, as the open paints a stroke with
// pressure, at the same width, colour, round caps and joins, antialiased.
// Its reading of the drawing operators is measured in the same run and taken
// out, since the open's reading is already the xmllint part. The save runs
// against 7za packing the saved folder with the save's own arguments, the
// two timed next to each other.
//   bench_project_save [--notes N] [--strokes N] [--points N] [--steps N] [--long-steps N]
//                      [--rounds N] [--dir PATH] [--keep-archive PATH]
// Defaults: 100 notes of 100 strokes of 100 points, then 200, 400 and 800
// notes; then 100 and 200 notes of strokes of 200 points; each figure the
// median of 3 rounds, the save's of 3 saves a round, its ratio the median of
// each save against the pack timed next to it.
// The work folders are made in /dev/shm when it exists, so the figures show
// the program rather than the disk; --dir puts them elsewhere.
// --keep-archive copies the project saved at the largest note count to PATH,
// to open it in the program.
#include "core/records/EventKind.h"
#include "platform/process/SpawnedChild.h"
#include "storage/Archiver.h"
#include "storage/PagePictures.h"
#include "storage/ProjectArchive.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace
{

struct Shape {
    int notes = 100;
    int strokes = 100;
    int points = 100;
};

ProjectSnapshot makeProject(const Shape& shape)
{
    ProjectSnapshot p;
    p.view.viewWidth = p.view.RWidth = 1920;
    p.view.viewHeight = p.view.RHeight = 1080;
    ProjectEvents& ev = p.events;
    int stroke = 0;
    for (int n = 0; n < shape.notes; ++n) {
        NoteInfo note;
        note.type = 1;
        note.name = note.path = QStringLiteral("WhiteBoard");
        note.page = -1;
        note.create_data = QStringLiteral("20261217_%1").arg(n, 9, 10, QLatin1Char('0'));
        p.notes.append(note);
        for (int s = 0; s < shape.strokes; ++s, ++stroke) {
            // The strokes go round the pens, as a lesson drawn with several
            // of them; each pen numbers its own, so no id comes twice.
            const int pen = stroke % ProjectEvents::kPens;
            const int id = ev.eventId[pen]++;
            if (id > 0xffff) {
                std::fprintf(stderr, "too many strokes for the pens' ids\n");
                std::exit(2);
            }
            EventMaster em;
            em.EI = quint16(id);
            em.KD = ekFree;
            em.NoteName = note.create_data;
            ev.EMList[pen].append(em);
            EventDetail ed;
            ed.EI = em.EI;
            ed.B = QRect(10 + s, 10 + s, shape.points, shape.points);
            ed.PC = QColor(200, 0, 0);
            ed.PW = 4;
            ed.TP = 255;
            ev.EDList[pen].append(ed);
            QVector<FP> pts;
            pts.reserve(shape.points);
            for (int k = 0; k < shape.points; ++k) {
                FP fp;
                fp.EI = em.EI;
                fp.MA = k == 0 ? maPress : (k + 1 == shape.points ? maRelease : maMove);
                fp.PS = 0.5f;
                fp.SX = fp.MX = 10 + s + k;
                fp.SY = fp.MY = 10 + s + k / 2;
                pts.append(fp);
            }
            ev.FPList_New[pen] += pts;
            ev.fpMap.insert(objectKey(pen, em.EI), pts);
        }
    }
    return p;
}

// Resident memory of this process in bytes.
qint64 residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    qint64 pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// The strokes of one generated note as PDF drawing operators, as the page
// picture paints them: each piece between two stored points stroked on its
// own, at the width the stored pressure gives it, in the stroke's colour,
// with round caps and joins. PDF counts y upwards from the page's foot.
QByteArray strokeOperators(const Shape& shape, int pageHeight)
{
    QByteArray ops = "0.784314 0 0 RG 0.5 w 1 J 1 j\n";
    for (int s = 0; s < shape.strokes; ++s)
        for (int k = 0; k + 1 < shape.points; ++k)
            ops += QByteArray::number(10 + s + k) + ' ' + QByteArray::number(pageHeight - (10 + s + k / 2)) +
                   " m " + QByteArray::number(10 + s + k + 1) + ' ' +
                   QByteArray::number(pageHeight - (10 + s + (k + 1) / 2)) + " l S\n";
    return ops;
}

// A PDF of `pages` pages of `size` points, each drawn by `ops`.
bool writePdf(const QString& path, int pages, QSize size, const QByteArray& ops)
{
    QByteArray out = "%PDF-1.4\n";
    std::vector<int> offsets;
    auto object = [&](const QByteArray& body) {
        offsets.push_back(out.size());
        out += QByteArray::number(int(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    };
    QByteArray kids;
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(3 + 2 * i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    for (int i = 0; i < pages; ++i) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(size.width()) + ' ' +
               QByteArray::number(size.height()) + "] /Contents " + QByteArray::number(4 + 2 * i) + " 0 R >>");
        object("<< /Length " + QByteArray::number(ops.size()) + " >>\nstream\n" + ops + "\nendstream");
    }
    const int xref = out.size();
    out += "xref\n0 " + QByteArray::number(int(offsets.size()) + 1) + "\n0000000000 65535 f \n";
    for (const int o : offsets)
        out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(int(offsets.size()) + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

// The peers are started as the archiver is, without copying this process:
// a fork of a process that holds the project costs more than the peer's own
// start, and would be timed as its work.
double timedRun(const QString& program, const QStringList& args)
{
    QElapsedTimer t;
    t.start();
    process::SpawnedChild p(SIGKILL);
    if (!p.start(program, args) || !p.waitForFinished(-1) || !p.exitedNormally() || p.exitCode() != 0)
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

// Starts every share at once and waits for the last.
double timedParallel(const QString& program, const std::vector<QStringList>& shares)
{
    QElapsedTimer t;
    t.start();
    std::vector<std::unique_ptr<process::SpawnedChild>> running;
    bool ok = true;
    for (const QStringList& args : shares) {
        running.push_back(std::make_unique<process::SpawnedChild>(SIGKILL));
        ok = running.back()->start(program, args) && ok;
    }
    for (auto& p : running)
        ok = p->waitForFinished(-1) && p->exitedNormally() && p->exitCode() == 0 && ok;
    return ok ? double(t.nsecsElapsed()) / 1e6 : -1;
}

struct Figures {
    double saveMs = -1;
    double pageFilesMs = -1; // part of saveMs: the folder written, before packing
    double openMs = -1;
    double readMs = -1; // part of openMs: the archive unpacked and read
    qint64 bytes = 0;
    int notesRead = 0;
    double bytesPerPoint = -1;
    double peerUnpackMs = -1; // 7za x
    double peerStreamMs = -1; // xmllint --stream over the page files, in parallel
    double peerPicturesMs = -1; // pdftocairo drawing the same pages, in parallel
    double picturesMs = -1;     // part of openMs: the page pictures drawn and written
    int peerLanes = 0;
    int pictureLanes = 0;
    double peerPackMs = -1;   // 7za a of the saved folder
    double savePerPack = -1;  // the median of each save against the pack next to it
    double peerOpenMs = -1;   // unpack, stream and pictures of one round
};

// Saves a round, each next to its reference.
constexpr int kSavePairs = 3;

double median(std::vector<double> v)
{
    if (v.empty() || *std::min_element(v.begin(), v.end()) < 0)
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each figure is the median of `rounds` runs, the program's and the peers'
// taking turns, so that a burst of load on the shared machine moves one run
// and not the ratio.
Figures run(const Shape& shape, const QString& base, int rounds, const QString& keep)
{
    Figures f;
    QTemporaryDir work(base + QStringLiteral("/bench_project_XXXXXX"));
    if (!work.isValid())
        return f;
    const ProjectSnapshot project = makeProject(shape);
    const QString archive = work.filePath(QStringLiteral("lesson.qdk"));
    const QString sevenZip = Archiver::defaultProgram();
    const QString peerFolder = work.filePath(QStringLiteral("peer"));
    const QString peerArchive = work.filePath(QStringLiteral("peer.7z"));
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    const int lanes = qBound(1, QThread::idealThreadCount(), shape.notes);
    f.peerLanes = lanes;
    PageView view;
    view.viewWidth = view.RWidth = 1920;
    view.viewHeight = view.RHeight = 1080;
    // The pictures as a load draws them, on as many lanes as the read uses.
    PagePictures::Setup pictures;
    pictures.view = QSize(view.viewWidth, view.viewHeight);
    const int pictureLanes = PagePictures::lanesFor(shape.notes);
    f.pictureLanes = pictureLanes;
    // The reference's pages, each lane's share in a file of its own, made
    // before the clock runs as the archive it unpacks is.
    const QString pdftocairo = QStandardPaths::findExecutable(QStringLiteral("pdftocairo"));
    const QString peerPictures = work.filePath(QStringLiteral("peer-pictures"));
    // Three sets of the same pages: stroked; the same operators, the paths
    // built and dropped unpainted; and no operators. The reference's own
    // reading of its drawing operators is taken out (stroked - unpainted),
    // as the open's reading is counted in the xmllint part; what remains,
    // with the start, the white page and its JPG (the empty set), is the
    // picture work the open does.
    std::vector<QStringList> drawShares[3];
    if (!pdftocairo.isEmpty()) {
        QDir().mkpath(peerPictures);
        QByteArray ops[3];
        ops[0] = strokeOperators(shape, view.viewHeight);
        ops[1] = QByteArray(ops[0]).replace(" l S\n", " l n\n");
        for (int set = 0; set < 3; ++set)
            for (int lane = 0; lane < pictureLanes; ++lane) {
                const int pages = shape.notes / pictureLanes + (lane < shape.notes % pictureLanes ? 1 : 0);
                const QString name = QStringLiteral("%1/set%2_lane_%3").arg(peerPictures).arg(set).arg(lane);
                if (!writePdf(name + QStringLiteral(".pdf"), pages, pictures.view, ops[set]))
                    return f;
                drawShares[set].push_back({QStringLiteral("-jpeg"), QStringLiteral("-jpegopt"),
                                           QStringLiteral("quality=75"), QStringLiteral("-r"), QStringLiteral("72"),
                                           name + QStringLiteral(".pdf"), name});
            }
    }
    // The pack's reference packs the saved folder as it was: unpacked once
    // from a first, untimed save, before the rounds.
    const QString packFolder = work.filePath(QStringLiteral("pack"));
    {
        Archiver archiver;
        if (!projectarchive::save(archiver, archive, work.path(), QStringLiteral("2026-12-17_050000"), project)
                 .packed ||
            timedRun(sevenZip, {QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-o") + packFolder,
                                QStringLiteral("--"), archive}) < 0)
            return f;
    }
    // The same arguments as a save's pack.
    auto peerPack = [&] {
        QFile::remove(peerArchive);
        return timedRun(sevenZip, {QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mx0"),
                                   QStringLiteral("-mmt8"), QStringLiteral("-bsp1"), QStringLiteral("-y"),
                                   QStringLiteral("--"), peerArchive, packFolder + QStringLiteral("/*")});
    };
    std::vector<double> save, pageFiles, open, read, drawn, unpack, stream, peerDrawn, pack, savePerPack;
    for (int round = 0; round < rounds; ++round) {
        // Every round starts from the same files: no archive to replace,
        // no folder to clear.
        QFile::remove(archive);
        QDir(projectarchive::loadFolderFor(archive, work.path())).removeRecursively();
        QDir(peerFolder).removeRecursively();
        QFile::remove(peerArchive);

        // The save and its reference run next to each other, in turns
        // first, several pairs a round (the save costs little beside the
        // open), so that a burst of load on the shared machine falls on
        // both alike and moves one pair, not the ratio.
        Archiver archiver;
        QElapsedTimer t;
        for (int pair = 0; pair < kSavePairs; ++pair) {
            QFile::remove(archive);
            const bool packFirst = (round * kSavePairs + pair) % 2 == 1;
            if (packFirst)
                pack.push_back(peerPack());
            t.start();
            // The progress of the last page file tells how long the writing
            // took before the packing.
            double pageFilesMs = -1;
            ProjectProgress progress;
            progress.pageFiles = [&](int i, int count) {
                if (i + 1 == count)
                    pageFilesMs = double(t.nsecsElapsed()) / 1e6;
            };
            const projectarchive::SaveResult saved = projectarchive::save(
                archiver, archive, work.path(), QStringLiteral("2026-12-17_050000"), project, progress);
            save.push_back(double(t.nsecsElapsed()) / 1e6);
            pageFiles.push_back(pageFilesMs);
            if (!saved.packed)
                return f;
            if (!packFirst)
                pack.push_back(peerPack());
            savePerPack.push_back(pack.back() > 0 ? save.back() / pack.back() : -1);
        }
        f.bytes = QFileInfo(archive).size();
        if (!keep.isEmpty() && round == 0) {
            QFile::remove(keep);
            QFile::copy(archive, keep);
        }
        {
            const qint64 residentBefore = residentBytes();
            t.restart();
            // The open as a load does it: the unpack, with the page files
            // parsed as they are written, then the read.
            projectarchive::OpenResult opened =
                projectarchive::open(archiver, archive, work.path(), work.path(), view);
            if (!opened.unpacked)
                return f;
            read.push_back(double(t.nsecsElapsed()) / 1e6);
            // What a load does next, before the board shows: every page
            // picture drawn from its objects and written.
            ProjectSnapshot& p = opened.loaded.project;
            PagePictures::Stops stops(nullptr, pictureLanes);
            int written = 0;
            PagePictures::draw(p.notes, p.events, p.strDatas, pictures, stops, pictureLanes,
                               [&written](int done, int) { written = done; });
            open.push_back(double(t.nsecsElapsed()) / 1e6);
            drawn.push_back(open.back() - read.back());
            if (round == 0) {
                const qint64 points = qint64(shape.notes) * shape.strokes * shape.points;
                f.bytesPerPoint = double(residentBytes() - residentBefore) / double(points);
                f.notesRead = written == shape.notes ? p.notes.size() : -1;
            }
        }

        // The peers on the same files.
        unpack.push_back(timedRun(sevenZip, {QStringLiteral("x"), QStringLiteral("-y"),
                                             QStringLiteral("-o") + peerFolder, QStringLiteral("--"), archive}));
        // The open reads its page files on as many threads as it has cores:
        // the peer streams the same files split over as many processes.
        if (!xmllint.isEmpty()) {
            std::vector<QStringList> shares(size_t(lanes),
                                            {QStringLiteral("--stream"), QStringLiteral("--noout")});
            for (int i = 0; i < shape.notes; ++i)
                shares[size_t(i % lanes)] << QStringLiteral("%1/Event_%2.xml").arg(peerFolder).arg(i);
            stream.push_back(timedParallel(xmllint, shares));
        }
        if (!drawShares[0].empty()) {
            double ms[3];
            for (int set = 0; set < 3; ++set)
                ms[set] = timedParallel(pdftocairo, drawShares[set]);
            peerDrawn.push_back(ms[0] < 0 || ms[1] < 0 || ms[2] < 0 ? -1 : qMax(ms[2], ms[0] - ms[1] + ms[2]));
        }
    }
    f.saveMs = median(save);
    f.pageFilesMs = median(pageFiles);
    f.openMs = median(open);
    f.readMs = median(read);
    f.picturesMs = median(drawn);
    f.peerPicturesMs = median(peerDrawn);
    f.peerUnpackMs = median(unpack);
    f.peerStreamMs = median(stream);
    f.peerPackMs = median(pack);
    f.savePerPack = median(savePerPack);
    // The peer's open as one figure: its two steps of the same round.
    std::vector<double> peerOpen;
    for (size_t i = 0; i < unpack.size() && i < stream.size() && i < peerDrawn.size(); ++i)
        peerOpen.push_back(unpack[i] < 0 || stream[i] < 0 || peerDrawn[i] < 0 ? -1
                                                                               : unpack[i] + stream[i] + peerDrawn[i]);
    f.peerOpenMs = median(peerOpen);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    // Page pictures are painted as the program paints them; no window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Shape shape;
    int steps = 4; // the notes asked for, then doubled steps - 1 times
    int longSteps = 2; // the same with strokes of twice the points
    int rounds = 3;    // runs of each, the median counts
    QString keep;
    QString base =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--notes"))
            shape.notes = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--strokes"))
            shape.strokes = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--points"))
            shape.points = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--steps"))
            steps = qBound(1, args[i + 1].toInt(), 6);
        else if (args[i] == QLatin1String("--rounds"))
            rounds = qBound(1, args[i + 1].toInt(), 9);
        else if (args[i] == QLatin1String("--long-steps"))
            longSteps = qBound(0, args[i + 1].toInt(), 6);
        else if (args[i] == QLatin1String("--dir"))
            base = args[i + 1];
        else if (args[i] == QLatin1String("--keep-archive"))
            keep = args[i + 1];
    }
    if (Archiver::defaultProgram().isEmpty()) {
        std::printf("7za is not installed: nothing measured\n");
        return 0;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    // The notes asked for, then doubled: each doubling should cost about
    // twice the time, no more. Then strokes of twice the points, at the
    // first note counts, as a save's goal holds for both.
    auto series = [&](const Shape& first, int count, bool main) {
        std::vector<Figures> figures(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            Shape s = first;
            s.notes = first.notes << k;
            const Figures& f = figures[size_t(k)] = run(s, base, rounds, main ? keep : QString());
            std::printf("%d notes x %d strokes x %d points: save %.0f ms (folder %.0f, pack %.0f), open %.0f ms "
                        "(unpacked and read %.0f, page pictures %.0f on %d lanes), archive %.1f MB, notes read %d\n",
                        s.notes, s.strokes, s.points, f.saveMs, f.pageFilesMs, f.saveMs - f.pageFilesMs,
                        f.openMs, f.readMs, f.picturesMs, f.pictureLanes, double(f.bytes) / (1024.0 * 1024.0),
                        f.notesRead);
            const QByteArray label = QStringLiteral("%1 notes, %2-point strokes:").arg(s.notes).arg(s.points).toUtf8();
            const double peerOpen = f.peerOpenMs;
            if (peerOpen > 0)
                std::printf("  %s open %.0f ms vs 7za unpack %.0f + xmllint --stream in %d processes %.0f + "
                            "pdftocairo pictures in %d processes %.0f: %.0f ms: ratio %.2f (goal <= 1.0)\n",
                            label.constData(), f.openMs, f.peerUnpackMs, f.peerLanes, f.peerStreamMs,
                            f.pictureLanes, f.peerPicturesMs, peerOpen, f.openMs / peerOpen);
            if (f.peerPackMs > 0)
                std::printf("  %s save %.0f ms vs 7za pack %.0f ms: ratio %.2f (goal <= 2.0)\n", label.constData(),
                            f.saveMs, f.peerPackMs, f.savePerPack);
            // What the open holds, measured after the smaller runs' memory went.
            if (main)
                std::printf("  %s resident after open: %.0f bytes a point (goal <= 60)\n", label.constData(),
                            f.bytesPerPoint);
            const Figures& half = figures[size_t(std::max(0, k - 1))];
            if (k > 0 && half.saveMs > 0 && half.openMs > 0)
                // The pack's own doubling shows what the machine's load did
                // between the two.
                std::printf("  %s twice the notes of %d: save ratio %.2f, open ratio %.2f%s; 7za pack ratio %.2f\n",
                            label.constData(), first.notes << (k - 1), f.saveMs / half.saveMs,
                            f.openMs / half.openMs, main ? " (goal <= 2.2)" : "", f.peerPackMs / half.peerPackMs);
            std::fflush(stdout);
        }
    };
    series(shape, steps, true);
    if (longSteps > 0) {
        Shape longer = shape;
        longer.points = 2 * shape.points;
        series(longer, longSteps, false);
    }
    return 0;
}
