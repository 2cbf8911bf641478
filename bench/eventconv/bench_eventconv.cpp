// Times the conversion of a generated note folder, and of one with twice
// the strokes, and prints the figures.
//   bench_eventconv [--notes N] [--strokes N] [--points N] [--changes N] [--rounds N] [--dir PATH]
// Defaults: 100 notes of 1,000 strokes of 50 points, with 10 move, 10 resize
// and 10 rotate records per note; each figure the median of 3 rounds. The folders are made in /dev/shm when it
// exists, so the figures show the converter rather than the disk; --dir
// puts them elsewhere.
#include "eventconv/EventTables.h"
#include "eventconv/NewEventWriter.h"
#include "eventconv/NoteFolderReader.h"
#include "eventconv/ObjectConverter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace eventconv;

namespace
{

// Generates two note folders that differ only in strokes per note, converts each several times and
// compares the times. A Shape sets how much generate writes; convert runs read, convert, sort and
// write over one set of tables and fills a Figures with the time of each step. main alternates
// between the folders, medianOf picks one round for each, and the ratio of their totals shows how
// the time grows with the strokes.
struct Shape {
    int notes = 100;
    int strokes = 1000;
    int points = 50;
    int changes = 10; // of each kind: move, resize, rotate
};

// What one conversion of one folder measured. The total is the sum of the four timed steps, so the
// work between them, such as counting bytes and commands, stays out of it.
struct Figures {
    qint64 inputBytes = 0;
    qint64 outputBytes = 0;
    qint64 commands = 0;
    double readMs = 0;
    double convertMs = 0;
    double sortMs = 0;
    double writeMs = 0;
    double totalMs() const { return readMs + convertMs + sortMs + writeMs; }
};

// Writes Notes.xml and one event file per note, using only the shape and the loop counters, so
// equal shapes give equal folders. Returns false as soon as a file can't be opened or an event
// stream reports an error, and leaves what was written so far to the caller's temporary folder.
bool generate(const QString& folder, const Shape& shape)
{
    QFile notes(folder + "/Notes.xml");
    if (!notes.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // The stream buffers its text and flushes it when destroyed, which happens on return and
    // before its file closes. Notes.xml can therefore be relied on only after generate has
    // returned.
    QTextStream list(&notes);
    list << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<NoteList PDFName=\"\" QuendaVersion=\"3.2.1\">\n";
    for (int n = 0; n < shape.notes; ++n) {
        list << "    <NoteInfo Type=\"1\" Name=\"WhiteBoard\" Create=\"note_" << n
             << "\" Access=\"\" NoteWidth=\"1920\" NoteHeight=\"1080\" PageOption=\"0\" "
                "Invert=\"0\" PageBatch=\"0\"/>\n";
    }
    list << "</NoteList>\n";

    const int pointStep = 2;
    // Leaves a gap after each stroke: 50 points take times 0 to 98, and the next stroke starts at
    // 110.
    const int strokeTime = shape.points * pointStep + 10;
    for (int n = 0; n < shape.notes; ++n) {
        QFile file(QStringLiteral("%1/note_%2.xml").arg(folder).arg(n));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        QTextStream out(&file);
        // Notes share the pen instances; ids stay unique within each one.
        const int pen = n % kListCount;
        // Notes kListCount apart use the same pen, so the later one continues the numbering: with
        // 1,000 strokes, note 0 has ids 1 to 1000 and note kListCount has 1001 to 2000.
        const int firstId = (n / kListCount) * shape.strokes + 1;
        // Widened to 64 bits before multiplying, since large --notes and --strokes values could
        // overflow an int. With the defaults note 1 starts at 1 x 1000 x 110 + 1000 = 111000.
        const qint64 noteStart = qint64(n) * shape.strokes * strokeTime + 1000;
        const auto timeOf = [&](int s) { return noteStart + qint64(s) * strokeTime; };
        // Strokes of 60 x 40 on a grid of 80 x 60, each note on its own band:
        // a change touches its neighbours only, so the output grows with the input.
        const auto xOf = [](int s) { return 20 + (s % 100) * 80; };
        const auto yOf = [&](int s) { return 20 + (s / 100) * 60 + n * 100000; };
        const int changed = 3 * shape.changes;
        // The changed strokes are spread over the note.
        const auto isChanged = [&](int s) { return changed > 0 && s % (shape.strokes / changed + 1) == 0; };

        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Event Note=\"note_" << n
            << "\" Width=\"1920\" Height=\"1080\">\n";
        out << "    <EM_" << pen << " Type=\"EM\" Index=\"" << pen << "\">\n";
        for (int s = 0; s < shape.strokes; ++s) {
            out << "        <EM KD=\"3\" MP=\"" << timeOf(s) << "\" SD=\"0\" EI=\"" << firstId + s
                << "\" SC=\"1\" HS=\"0\" VS=\"0\"/>\n";
        }
        out << "    </EM_" << pen << ">\n";
        out << "    <ED_" << pen << " Type=\"ED\" Index=\"" << pen << "\">\n";
        for (int s = 0; s < shape.strokes; ++s) {
            const int x = xOf(s), y = yOf(s);
            // The box is the one before any change; a changed stroke differs here only in MD, and
            // its new box stands in the ME record.
            out << "        <ED EI=\"" << firstId + s << "\" SX=\"" << x << "\" SY=\"" << y << "\" EX=\""
                << x + 60 << "\" EY=\"" << y + 40 << "\" OX=\"" << x << "\" OY=\"" << y
                << "\" OW=\"60\" OH=\"40\" PC=\"#1a2b3c\" PW=\"3\" PT=\"0\" OA=\"0\" BD=\"0\" MD=\""
                << (isChanged(s) ? 1 : 0) << "\" TP=\"255\"/>\n";
        }
        out << "    </ED_" << pen << ">\n";
        out << "    <ME_" << pen << " Type=\"ME\">\n";
        int made = 0;
        for (int s = 0; s < shape.strokes && made < changed; ++s) {
            if (!isChanged(s))
                continue;
            // The three kinds take turns, so 30 changes give 10 of each. A move shifts the box by
            // 30 and 20, a resize doubles it to 120 x 80, and a rotation sets the angle to 30 and
            // keeps the box.
            const int kind = made % 3; // move, resize, rotate
            ++made;
            const int x = xOf(s), y = yOf(s);
            const int nx = kind == 0 ? x + 30 : x;
            const int ny = kind == 0 ? y + 20 : y;
            const int nw = kind == 1 ? 120 : 60;
            const int nh = kind == 1 ? 80 : 40;
            const int angle = kind == 2 ? 30 : 0;
            // The times follow the note's last stroke and are 100 apart, which keeps the changes
            // in order. MX to BH describe the box after the change, PX to PG the one before it.
            out << "        <ME EI=\"" << firstId + s << "\" MP=\""
                << noteStart + qint64(shape.strokes) * strokeTime + made * 100 << "\" KD=\"3\" MK=\"0\" MX=\""
                << nx << "\" MY=\"" << ny << "\" CX=\"" << nx + nw << "\" CY=\"" << ny + nh << "\" BX=\""
                << nx << "\" BY=\"" << ny << "\" BW=\"" << nw << "\" BH=\"" << nh << "\" SD=\"0\" AG=\""
                << angle << "\" PX=\"" << x << "\" PY=\"" << y
                << "\" PW=\"60\" PH=\"40\" PG=\"0\" GI=\"0\" GT=\"0\"/>\n";
        }
        out << "    </ME_" << pen << ">\n";
        out << "    <FP_" << pen << " Type=\"FP\">\n";
        for (int s = 0; s < shape.strokes; ++s) {
            const int x = xOf(s), y = yOf(s);
            for (int p = 0; p < shape.points; ++p) {
                // The first point gets 1, the last 3 and those between 2. A stroke needs at least
                // two points to have both ends, hence the lower limit on --points in main.
                const int action = p == 0 ? 1 : p == shape.points - 1 ? 3 : 2;
                out << "        <FP EI=\"" << firstId + s << "\" MP=\"" << timeOf(s) + p * pointStep
                    << "\" MA=\"" << action << "\" PS=\"0.5\" SX=\"" << x + (p * 60) / shape.points
                    << "\" SY=\"" << y + (p * 40) / shape.points << "\"/>\n";
            }
        }
        out << "    </FP_" << pen << ">\n</Event>\n";
        if (out.status() != QTextStream::Ok)
            return false;
    }
    return true;
}

// Counts the files directly in the folder, without subfolders. convert calls it before writing,
// and main removes New_Event.xml after each round, so the output isn't counted as input.
qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files))
        total += info.size();
    return total;
}

// Runs the whole conversion once and fills `figures`. The steps depend on their order, since each
// one works on what the earlier ones left in `tables`; a failed write prints its error and returns
// false.
bool convert(const QString& folder, Figures& figures)
{
    figures.inputBytes = folderBytes(folder);
    // New tables for each call, so no round starts with the records of the one before.
    EventTables tables;
    QElapsedTimer clock;
    clock.start();
    NoteFolderReader reader(tables);
    reader.readNotes(folder);
    reader.readNoteEvents(folder);
    figures.readMs = clock.nsecsElapsed() / 1e6;

    clock.restart();
    ObjectConverter(tables).convertNotes();
    figures.convertMs = clock.nsecsElapsed() / 1e6;

    clock.restart();
    sortObjectLists(tables);
    figures.sortMs = clock.nsecsElapsed() / 1e6;

    clock.restart();
    QString error;
    const bool written = writeNewEvent(tables, folder, &error);
    figures.writeMs = clock.nsecsElapsed() / 1e6;
    if (!written) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    for (const QVector<ToEntry>& list : tables.toLists)
        figures.commands += list.size();
    figures.outputBytes = QFileInfo(folder + "/New_Event.xml").size();
    return true;
}

// The round of the median total, with its own steps.
Figures medianOf(std::vector<Figures> rounds)
{
    std::sort(rounds.begin(), rounds.end(),
              [](const Figures& a, const Figures& b) { return a.totalMs() < b.totalMs(); });
    // Needs at least one round, which main ensures. With an even number it takes the slower of the
    // middle two: index 1 of 2, or index 2 of 4.
    return rounds[rounds.size() / 2];
}

void print(const char* label, const Shape& shape, const Figures& f)
{
    std::printf("%-8s %d notes x %d strokes x %d points, %d changes per note\n", label, shape.notes,
                shape.strokes, shape.points, 3 * shape.changes);
    std::printf("         input %.1f MB, output %.1f MB, %lld commands\n", f.inputBytes / 1e6,
                f.outputBytes / 1e6, static_cast<long long>(f.commands));
    std::printf("         read %.0f ms, convert %.0f ms, sort %.0f ms, write %.0f ms, total %.0f ms\n",
                f.readMs, f.convertMs, f.sortMs, f.writeMs, f.totalMs());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Shape shape;
    QString base = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    int rounds = 3;
    const QStringList args = app.arguments();
    // Arguments are read in pairs of name and value. A last name without a value is ignored, and
    // so is a pair with an unknown name. Text that isn't a number becomes 0, which the check below
    // refuses for notes, strokes and points, while --rounds is raised to 1.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const int value = args[i + 1].toInt();
        if (args[i] == "--dir")
            base = args[i + 1];
        else if (args[i] == "--notes")
            shape.notes = value;
        else if (args[i] == "--strokes")
            shape.strokes = value;
        else if (args[i] == "--points")
            shape.points = value;
        else if (args[i] == "--changes")
            shape.changes = value;
        else if (args[i] == "--rounds")
            rounds = qBound(1, value, 9);
    }
    if (shape.notes < 1 || shape.strokes < 1 || shape.points < 2 || shape.changes < 0) {
        std::fprintf(stderr,
                     "usage: bench_eventconv [--notes N] [--strokes N] [--points N>=2] [--changes N]\n");
        return 2;
    }

    // Only the strokes double; the number of changes per note stays as asked.
    Shape doubled = shape;
    doubled.strokes *= 2;
    std::printf("folders in %s, %d threads, median of %d rounds\n", qPrintable(base), QThread::idealThreadCount(),
                rounds);
    // Both folders are made first; then the two conversions take turns, so
    // that a burst of load on the shared machine moves one round and not
    // the ratio. Each figure is the median of its rounds.
    QTemporaryDir onceDir(base + QStringLiteral("/eventconv-bench-XXXXXX"));
    QTemporaryDir twiceDir(base + QStringLiteral("/eventconv-bench-XXXXXX"));
    if (!onceDir.isValid() || !twiceDir.isValid() || !generate(onceDir.path(), shape) ||
        !generate(twiceDir.path(), doubled)) {
        std::fprintf(stderr, "cannot generate the note folders\n");
        return 1;
    }
    std::vector<Figures> onceRounds, twiceRounds;
    for (int round = 0; round < rounds; ++round) {
        // The pairs hold pointers because a QTemporaryDir can't be copied and the figures must
        // land in the vectors outside the loop.
        for (const auto& [folder, into] : {std::pair<QTemporaryDir*, std::vector<Figures>*>{&onceDir, &onceRounds},
                                     std::pair<QTemporaryDir*, std::vector<Figures>*>{&twiceDir, &twiceRounds}}) {
            Figures figures;
            if (!convert(folder->path(), figures))
                return 1;
            // Only the input stays between rounds.
            QFile::remove(folder->path() + "/New_Event.xml");
            into->push_back(figures);
        }
    }
    const Figures once = medianOf(onceRounds), twice = medianOf(twiceRounds);
    print("base", shape, once);
    print("doubled", doubled, twice);
    // The goals are only printed: the exit code stays 0 even when a figure misses them.
    std::printf("base total %.0f ms (goal under 5000 ms); doubling the strokes: time x %.2f (goal <= 2.1)\n",
                once.totalMs(), twice.totalMs() / once.totalMs());
    return 0;
}
