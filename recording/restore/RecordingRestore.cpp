/*
 * Turns the media files a work folder still holds into finished files in the recordings folder.
 * run() lists them, groupLeftovers() sorts them by their parsed names into recordings with pieces
 * and unfinished outputs, and a Task takes the recordings one after another. A single file is
 * moved, repaired first if it is cut; several pieces are checked, merged and then moved. Sources
 * and extras are deleted after the result is in place, apart from a cut piece, which its repaired
 * copy replaces earlier. The same name parsing finds outputs of a failed attempt again, so a later
 * run can redo them.
 */
#include "recording/restore/RecordingRestore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <utility>

namespace restore
{

namespace
{

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// At least one character, ASCII digits only. QString::toInt() alone would also take "-1" or "+2",
// which parse() must not read as piece numbers.
bool isDigits(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

struct Parsed {
    QString base;
    QString ext;
    int number = 0;      // piece number; 0 the first piece
    bool output = false; // "<base>_merge" or "<base>_fix"
};

// Splits at the first dot, then reads the stem: "A_2.mp4" is piece 2 of A, while "A_merge.mp4",
// "A_fix.mp4" and "A_2_fix.mp4" are outputs of A. A stem of no known form, such as "a_b", is its
// own base with number 0.
Parsed parse(const QString& name)
{
    Parsed p;
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString stem = name.left(dot);
    p.ext = name.mid(dot + 1);
    p.base = stem;
    static const QString restored = QStringLiteral("Vistrel_Restore_");
    // Tested before the split at "_", because the prefix holds underscores itself:
    // "Vistrel_Restore_A" would otherwise be cut after "Vistrel" and match no form. The bare
    // prefix is no output, as it would leave an empty base.
    if (stem.startsWith(restored) && stem.size() > restored.size()) {
        p.base = stem.mid(restored.size());
        p.output = true;
        return p;
    }
    const int cut = stem.indexOf(QLatin1Char('_'));
    // An underscore in first place would give an empty base, so such a name stays whole.
    if (cut <= 0)
        return p;
    const QString rest = stem.mid(cut + 1);
    bool ok = false;
    const int n = rest.toInt(&ok);
    // ok catches digits too large for an int: "A_99999999999" matches no branch and stays a
    // recording of its own.
    if (isDigits(rest) && ok) {
        p.base = stem.left(cut);
        p.number = n;
    } else if (rest == QLatin1String("merge") || rest == QLatin1String("fix") ||
               (rest.endsWith(QLatin1String("_fix")) && isDigits(rest.chopped(4)))) {
        p.base = stem.left(cut);
        p.output = true;
    }
    return p;
}

} // namespace

QStringList leftoverFiles(const QString& workFolder)
{
    QStringList out;
    const QFileInfoList files =
        QDir(workFolder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QFileInfo& fi : files) {
        // The complete suffix starts at the first dot, so "A.tmp.mp4" is passed over, and the
        // comparison minds case, so "A.MP4" is too.
        const QString suffix = fi.completeSuffix();
        if (suffix == QLatin1String("mp4") || suffix == QLatin1String("flv") ||
            suffix == QLatin1String("mp3"))
            out.append(fi.fileName());
    }
    return out;
}

QVector<Recording> groupLeftovers(const QStringList& names)
{
    struct Entry {
        Recording rec;
        QMap<int, QString> pieces;
        QStringList outputs;
    };
    // Keyed by base and extension, in name order.
    QMap<QPair<QString, QString>, Entry> groups;
    // Outputs wait for a second pass, because whether one is an extra or stands for the recording
    // is known only once the pieces of all names are in their groups.
    QStringList outputs;
    for (const QString& name : names) {
        const Parsed p = parse(name);
        if (p.output) {
            outputs.append(name);
            continue;
        }
        Entry& e = groups[qMakePair(p.base, p.ext)];
        e.rec.base = p.base;
        e.rec.ext = p.ext;
        e.pieces.insert(p.number, name);
    }
    // An unfinished output belongs to the recording it was made from; alone
    // it stands for that recording.
    for (const QString& name : outputs) {
        const Parsed p = parse(name);
        Entry& e = groups[qMakePair(p.base, p.ext)];
        // With "A_fix.mp4" and "A_merge.mp4" but no piece, the first becomes piece 0 and the
        // second, now finding a piece, becomes an extra.
        if (!e.pieces.isEmpty()) {
            e.outputs.append(name);
            continue;
        }
        e.rec.base = p.base;
        e.rec.ext = p.ext;
        e.pieces.insert(0, name);
    }
    QVector<Recording> out;
    for (Entry& e : groups) {
        // QMap hands its values out by ascending key, which puts piece 2 before piece 10 although
        // the names sort the other way. The merge relies on this order.
        e.rec.pieces = e.pieces.values();
        e.rec.extra = e.outputs;
        out.append(e.rec);
    }
    return out;
}

QString restoredPath(const QString& recordingsFolder, const QString& name)
{
    const QString folder = withSlash(recordingsFolder);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = QStringLiteral("Vistrel_Restore_") + (dot > 0 ? name.left(dot) : name);
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    QString path = folder + stem + suffix;
    // exists() follows links and is false for a dangling one, so isSymLink() is asked as well to
    // count that name as taken. With "Vistrel_Restore_A.mp4" there, the next try is
    // "Vistrel_Restore_A_1.mp4".
    for (int n = 1; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = folder + QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix);
    return path;
}

QString promptedPath(const QString& recordingsFolder, const QString& name)
{
    const QString folder = withSlash(recordingsFolder);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    QString path = folder + name;
    for (int n = 1; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = folder + QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix);
    return path;
}

namespace
{
// The suffix is not among those leftoverFiles() takes, so the name file is not mistaken for a
// recording.
QString namePath(const QString& workFolder, const QString& base)
{
    return withSlash(workFolder) + base + QStringLiteral(".name");
}

// A plain file name, or empty: the file is written by us, but lies in a
// folder others may have touched.
QString plainName(const QString& name)
{
    QString n = name.trimmed();
    // A separator or a NUL refuses the whole name instead of being cut out, so no different name
    // comes of it.
    if (n.contains(QLatin1Char('/')) || n.contains(QChar(0)))
        return QString();
    // Stripping the dots turns "." and ".." into an empty name, which callers treat as no name at
    // all.
    while (n.startsWith(QLatin1Char('.')))
        n.remove(0, 1);
    return n.size() > 255 ? QString() : n;
}
} // namespace

bool keepChosenName(const QString& workFolder, const QString& base, const QString& fileName)
{
    const QString name = plainName(fileName);
    // An empty base would make the file just ".name", tied to no recording.
    if (name.isEmpty() || base.isEmpty())
        return false;
    QFile f(namePath(workFolder, base));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(name.toUtf8()) >= 0;
}

QString chosenName(const QString& workFolder, const QString& base)
{
    QFile f(namePath(workFolder, base));
    // A link in place of the name file is not followed, and counts as no chosen name.
    if (QFileInfo(f.fileName()).isSymLink() || !f.open(QIODevice::ReadOnly))
        return QString();
    // 1024 bytes are enough for a kept name: 255 UTF-16 units take at most 765 bytes in UTF-8. The
    // text goes through plainName() again, since the file may have changed after it was written.
    return plainName(QString::fromUtf8(f.read(1024)));
}

void forgetChosenName(const QString& workFolder, const QString& base)
{
    QFile::remove(namePath(workFolder, base));
}

namespace
{

// Restores one recording per call and calls the step function as it goes. A successful restore
// makes exactly steps(rec) calls, on each path: 3 for a single file, 8 for three pieces (6 for the
// pieces, the merge, the move). Whoever adds or drops an m_step() must change steps() too, or the
// percentage drifts.
class Task
{
public:
    Task(const QString& workFolder, const QString& recordingsFolder, const Services& s,
         std::function<void()> step)
        : m_work(withSlash(workFolder)), m_target(recordingsFolder), m_s(s), m_step(std::move(step))
    {
    }

    // The steps restore() reports: two a piece (looked at, repaired or
    // found whole), the merge of a paused one, the move into place.
    static int steps(const Recording& rec) { return 2 * rec.pieces.size() + (rec.paused() ? 1 : 0) + 1; }

    bool restore(const Recording& rec, Restored* out)
    {
        return rec.paused() ? restorePieces(rec, out) : restoreSingle(rec, out);
    }

private:
    // A length of 0 and an unreadable -1 both count as cut. Without a duration service nothing
    // does, and files are moved or merged unrepaired.
    bool cut(const QString& path) const { return m_s.duration && m_s.duration(path) <= 0; }

    // Fills out on success only. The name passed is "<base>.<ext>", so the part before its last
    // dot is the base under which the chosen name was kept.
    bool moveOut(const QString& from, const QString& name, Restored* out) const
    {
        QDir().mkpath(m_target);
        // The prompt's name, with the extension the recording has.
        const QString base = name.left(name.lastIndexOf(QLatin1Char('.')));
        QString chosen = chosenName(m_work, base);
        // The chosen name gives the stem and the recording the extension: "Lesson.flv" chosen for
        // "A.mp4" becomes "Lesson.mp4".
        if (!chosen.isEmpty())
            chosen = QFileInfo(chosen).completeBaseName() + name.mid(name.lastIndexOf(QLatin1Char('.')));
        const QString to = chosen.isEmpty() ? restoredPath(m_target, name) : promptedPath(m_target, chosen);
        // QFile::rename() does not overwrite, and falls back to copy and delete when the folders
        // lie on different file systems.
        if (!QFile::rename(from, to)) {
            qWarning() << "restore | not moved:" << from << "->" << to;
            return false;
        }
        out->fullPath = to;
        out->folder = QFileInfo(to).absolutePath();
        out->fileName = QFileInfo(to).fileName();
        qDebug() << "restore | restored :" << to;
        return true;
    }

    // Clears the output before the repair, so that an old copy is not in the way, and again after
    // a failure, so that no half-written one stays. A missing repair service counts as a failure.
    bool repair(const QString& broken, const QString& output) const
    {
        QFile::remove(output);
        if (m_s.repair && m_s.repair(broken, output))
            return true;
        QFile::remove(output);
        qWarning() << "restore | repair failed:" << broken;
        return false;
    }

    // Belongs after moveOut(), which still reads the chosen name that is forgotten here.
    void removeExtras(const Recording& rec) const
    {
        for (const QString& name : rec.extra)
            QFile::remove(m_work + name);
        forgetChosenName(m_work, rec.base);
    }

    bool restoreSingle(const Recording& rec, Restored* out) const
    {
        // Built from the base, not from the piece: a lone "A_2.mp4" is restored under the name of
        // A.
        const QString name = rec.base + QLatin1Char('.') + rec.ext;
        const QString path = m_work + rec.pieces.first();
        // Only formats that survive a cut are looked at; flv is moved as it is.
        const bool whole = rec.ext == QLatin1String("flv") || !cut(path);
        m_step();
        if (whole) {
            // Stands for the repair a whole file does not need, to keep the count of steps().
            m_step();
            if (!moveOut(path, name, out))
                return false;
            m_step();
            removeExtras(rec);
            return true;
        }
        QString fixed = m_work + QStringLiteral("Vistrel_Restore_") + name;
        // A lone leftover may itself be "Vistrel_Restore_A.mp4". The output would then have the
        // path of the source, and repair() would delete it before reading it.
        if (fixed == path)
            fixed = m_work + rec.base + QStringLiteral("_fix.") + rec.ext;
        if (!repair(path, fixed))
            return false;
        m_step();
        if (!moveOut(fixed, name, out))
            return false;
        m_step();
        // The cut source goes only now. Had the move failed, it and the repaired copy would both
        // still be in the work folder for the next run.
        QFile::remove(path);
        removeExtras(rec);
        return true;
    }

    bool restorePieces(const Recording& rec, Restored* out) const
    {
        QStringList paths;
        for (const QString& piece : rec.pieces) {
            const QString path = m_work + piece;
            const bool broken = rec.ext != QLatin1String("flv") && cut(path);
            m_step();
            // The copy of "A_2.mp4" is called "A_2_fix.mp4", a form parse() knows, so a copy left
            // by an interrupted run is grouped as an extra of A and not as a new recording.
            if (broken) {
                const QString fixed =
                    m_work + piece.left(piece.indexOf(QLatin1Char('.'))) + QStringLiteral("_fix.") + rec.ext;
                if (!repair(path, fixed))
                    return false;
                // The repaired copy stands in for the piece from now on.
                if (!QFile::remove(path) || !QFile::rename(fixed, path)) {
                    qWarning() << "restore | repaired piece not put in place:" << fixed;
                    return false;
                }
            }
            m_step();
            paths.append(path);
        }
        const QString merged = m_work + rec.base + QStringLiteral("_merge.") + rec.ext;
        QFile::remove(merged);
        // The service's word is not enough: the merged file must be there too, because the pieces
        // are deleted further down.
        if (!m_s.merge || !m_s.merge(paths, merged) || !QFileInfo(merged).isFile()) {
            qWarning() << "restore | merge failed:" << rec.base;
            QFile::remove(merged);
            return false;
        }
        m_step();
        if (!moveOut(merged, rec.base + QLatin1Char('.') + rec.ext, out))
            return false;
        m_step();
        // If the move above fails, pieces and merged file both stay. The next run finds the latter
        // as an extra and merges afresh.
        for (const QString& path : paths)
            QFile::remove(path);
        removeExtras(rec);
        return true;
    }

    QString m_work;
    QString m_target;
    // Held by reference, so the services must outlive the task; in run() they do.
    const Services& m_s;
    std::function<void()> m_step;
};

} // namespace

Outcome run(const QString& workFolder, const QString& recordingsFolder, const Services& services)
{
    Outcome outcome;
    const QVector<Recording> recordings = groupLeftovers(leftoverFiles(workFolder));
    qDebug() << "restore | recordings :" << recordings.size();
    // Progress goes by steps, so one long recording rises as it goes.
    int total = 0;
    for (const Recording& rec : recordings)
        total += Task::steps(rec);
    int done = 0;
    // Starts at -1 so that a first report of 0 per cent still goes out; after that an unchanged
    // percentage is not sent again.
    int reported = -1;
    const auto report = [&] {
        const int percent = total > 0 ? done * 100 / total : 100;
        if (services.progress && percent != reported)
            services.progress(percent);
        reported = percent;
    };
    Task task(workFolder, recordingsFolder, services, [&] {
        ++done;
        report();
    });
    int end = 0;
    for (const Recording& rec : recordings) {
        // The step count at which this recording's share ends. With shares of 3 and 8, a first
        // recording that fails after one step moves done from 1 to 3, and the report from 9 to 27
        // per cent.
        end += Task::steps(rec);
        Restored r;
        if (task.restore(rec, &r))
            outcome.restored.append(r);
        else
            outcome.failed.append(rec.base);
        // A failed one skips the steps it did not reach.
        done = end;
        report();
    }
    return outcome;
}

} // namespace restore
