/*
 * Turns a ProjectSnapshot into the files of a project folder and back again. A save writes the
 * page files before the note list, so that pages which a cut list no longer names can still be
 * found on disk. A load goes the other way: the list comes first, because a note's position gives
 * the name of its page file, and the pages are then read from the paths and keys gathered from it.
 * When the list ends in a fault, page files beyond it add notes, paths and keys before the pages
 * are read.
 */
#include "storage/ProjectFolder.h"

#include "storage/NoteListFile.h"
#include "storage/OldEventFiles.h"
#include "storage/PageEventFile.h"
#include "storage/SafeNames.h"
#include "storage/StrDataFile.h"

#include <QDebug>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QXmlStreamReader>

#include <algorithm>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace projectfolder
{

bool writeThumbnail(const QString& folder, const NoteInfo& note, const PageView& view)
{
    // The key becomes part of a file name below and viewWidth is a divisor, so both are checked
    // before anything is opened.
    if (!safenames::isPlainFileName(note.create_data) || view.viewWidth <= 0)
        return false;
    QImage img(note.curr_image_path);
    if (img.isNull())
        return false;
    // The division is done in double, so the shape is not lost to whole numbers: a 1920 x 1080
    // view gives 360. The picture keeps its own shape inside that box, so a square one comes out
    // 360 x 360, not 640 wide.
    const int height = static_cast<int>(double(view.viewHeight) / view.viewWidth * 640);
    const QImage thumb = img.scaled(640, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QString name = folder + QStringLiteral("/thumbnail_") + note.create_data + QStringLiteral(".jpg");
    qDebug() << "thumnail save name :" << name;
    return thumb.save(name, "JPG");
}

namespace
{

// The page files are made on all cores; progress is told on the calling
// thread, in order.
bool writePageFiles(const QString& folder, const ProjectSnapshot& project, const ProgressFn& progress)
{
    const int count = project.notes.size();
    // Built once here and shared by the workers through the reference capture, so it has to
    // outlive the joins below.
    const pageevents::NoteRecords records(project.events);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::vector<char> done(size_t(count), 0);
    std::mutex mutex;
    std::condition_variable changed;
    auto work = [&] {
        // One text buffer a thread, kept from file to file.
        QByteArray scratch;
        // The atomic counter hands each index to one worker. With 3 notes and 2 workers, 0 to 2
        // are handed out, and the values 3 and 4 end the two loops.
        for (int i = next++; i < count; i = next++) {
            // A page that fails does not stop the others, and it is still marked done; without the
            // mark the waiting loop below would never get past it.
            if (!pageevents::write(pageevents::fileName(folder, i), project.notes[i].create_data,
                                   project.view, project.events, records, scratch))
                failed = true;
            {
                // The flag changes under the mutex the waiter tests it with, so a notify cannot
                // slip in between its test and its sleep.
                std::lock_guard<std::mutex> lock(mutex);
                done[size_t(i)] = 1;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    try {
        // No more threads than notes: 8 cores and 3 notes start 3. If starting one throws, those
        // already running share out the pages among themselves.
        for (int t = qBound(0, QThread::idealThreadCount(), count); t > 0; --t)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers, or none.
    }
    // Without helpers the calling thread makes all pages first, and the loop below then tells the
    // progress in one go.
    if (threads.empty())
        work();
    // Waits by index, not by who finishes first: if page 2 is done early, it is told only after 0
    // and 1.
    for (int i = 0; i < count; ++i) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return done[size_t(i)] != 0; });
        }
        if (progress)
            progress(i, count);
    }
    // The workers hold references to the locals above, and destroying a thread that is still
    // joinable ends the program. The result is read only after the joins.
    for (std::thread& t : threads)
        t.join();
    return !failed;
}

// The note key of a page file that reads to its end; empty when the file is
// not whole or names no usable key.
QString wholePageFileKey(const QString& path, int* width, int* height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader xml(&file);
    QString key;
    bool root = true;
    // Only the root element is used, but reading goes on to the end, since a cut file shows its
    // error only there. Width and height may therefore be set even when the empty key comes back.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || !root)
            continue;
        root = false;
        if (xml.name() != QLatin1String("Event"))
            return QString();
        const QXmlStreamAttributes a = xml.attributes();
        key = a.value(QLatin1String("Note")).toString();
        *width = a.value(QLatin1String("Width")).toInt();
        *height = a.value(QLatin1String("Height")).toInt();
    }
    if (xml.hasError() || !safenames::isPlainFileName(key))
        return QString();
    return key;
}

// A cut note list loses the notes after the cut, but their page files were
// written before the list: each whole one beyond the list becomes a note
// again, in the files' order, as the note salvaged from the list's text
// when its element survived, else as a white board.
void recoverAfterList(const QString& folder, const QString& workFolder, const QVector<NoteInfo>& salvaged,
                      ProjectSnapshot& p, LoadResult& out, QStringList& paths, QStringList& keys)
{
    // Sorted by number, so Event_10.xml follows Event_9.xml, which an order by name would not
    // give.
    QMap<int, QString> beyond; // page file index -> path
    const QRegularExpression name(QStringLiteral("^Event_(\\d+)\\.xml$"));
    const QStringList files = QDir(folder).entryList({QStringLiteral("Event_*.xml")}, QDir::Files);
    for (const QString& f : files) {
        const QRegularExpressionMatch m = name.match(f);
        bool ok = false;
        // A name that does not match, or a number too large for an int, leaves ok false and the
        // file is passed over.
        const int index = m.hasMatch() ? m.captured(1).toInt(&ok) : -1;
        if (ok && index >= p.notes.size())
            beyond.insert(index, folder + QLatin1Char('/') + f);
    }
    // Keys already taken, by listed notes and by those recovered so far; a second file with the
    // same key counts as lost instead of making a duplicate note.
    QSet<QString> used;
    for (const NoteInfo& n : qAsConst(p.notes))
        used.insert(n.create_data);
    const QString work = workFolder.endsWith(QLatin1Char('/')) ? workFolder : workFolder + QLatin1Char('/');
    for (auto it = beyond.constBegin(); it != beyond.constEnd(); ++it) {
        int width = 0, height = 0;
        const QString key = wholePageFileKey(it.value(), &width, &height);
        if (key.isEmpty() || used.contains(key)) {
            qWarning() << "page file beyond the note list not whole, left out:" << it.value();
            // Counted from 1 by the file's own number: Event_4.xml is told as page 5, whatever
            // position the recovered notes get.
            out.lostPages.append(it.key() + 1);
            continue;
        }
        used.insert(key);
        NoteInfo n;
        const auto found = std::find_if(salvaged.begin(), salvaged.end(),
                                        [&](const NoteInfo& s) { return s.create_data == key; });
        if (found != salvaged.end()) {
            n = *found;
        } else {
            n.type = ntBoard;
            n.name = n.path = QStringLiteral("WhiteBoard");
            n.page = -1;
            n.create_data = key;
            n.width = width;
            n.height = height;
            n.curr_image_path = work + key + QStringLiteral(".jpg");
        }
        qWarning() << "note recovered from its page file beyond the note list:" << it.value() << key;
        // Taken before the append, so it is the new note's index. With 3 listed notes, Event_3.xml
        // broken and Event_4.xml whole, the latter becomes note 3 but keeps its path.
        out.recoveredNotes.append(p.notes.size());
        p.notes.append(n);
        // Paths and keys must grow in step with the notes, because read() takes result i as that
        // of note i.
        paths << it.value();
        keys << key;
    }
}

} // namespace

bool write(const QString& folder, const ProjectSnapshot& project, const ProjectProgress& progress)
{
    if (!QDir().mkpath(folder)) {
        qWarning() << "save folder not made:" << folder;
        return false;
    }
    // An index outside the notes, such as the default -1, means no thumbnail, and a thumbnail that
    // fails does not fail the save.
    if (project.thumbnailNote >= 0 && project.thumbnailNote < project.notes.size())
        writeThumbnail(folder, project.notes[project.thumbnailNote], project.view);

    // In the next two steps the call stands before "&& ok", so each list is still written after an
    // earlier failure; the other way round it would be skipped.
    bool ok = writePageFiles(folder, project, progress.pageFiles);
    ok = notelist::save(folder, project.notes, project.noteIndex, progress.noteList) && ok;
    ok = strdata::save(folder, project.strDatas, progress.strData) && ok;
    return ok;
}

LoadResult read(const QString& folder, const QString& workFolder, const QString& paperFolder,
                const PageView& view, const ProjectProgress& progress, pageevents::Prefetch* prefetch)
{
    LoadResult out;
    ProjectSnapshot& p = out.project;
    p.view = view;
    notelist::Loaded notes = notelist::load(folder, workFolder, paperFolder);
    p.notes = notes.notes;
    p.noteIndex = notes.lastNoteIndex;
    out.oldFormat = notes.oldFormat;
    out.listBroken = notes.broken;

    if (out.oldFormat) {
        oldevents::load(folder, p.notes, p.events, p.view);
    } else {
        pageevents::Reader reader(p.events, p.view);
        QStringList paths, keys;
        for (int i = 0; i < p.notes.size(); ++i) {
            paths << pageevents::fileName(folder, i);
            keys << p.notes[i].create_data;
        }
        // Has to come before readFiles, so that the ink of the recovered notes is read with the
        // rest.
        if (out.listBroken)
            recoverAfterList(folder, workFolder, notes.salvaged, p, out, paths, keys);
        const auto results = reader.readFiles(paths, keys, progress.pageFiles, prefetch);
        // One broken page does not take the later ones with it.
        for (int i = 0; i < results.size(); ++i)
            if (results[i] == pageevents::Reader::XmlError)
                out.unreadNotes.append(i);
    }
    qDebug() << "m_event_id[0] :" << p.events.eventId[0];
    p.strDatas = strdata::load(folder);
    return out;
}

int storePageImage(QVector<NoteInfo>& notes, const NoteInfo& current, const QImage& image)
{
    // The note is found by its key, not by an index, so it is still found when its position has
    // changed.
    for (int i = 0; i < notes.size(); ++i) {
        if (notes[i].create_data != current.create_data)
            continue;
        if (!image.save(current.curr_image_path, "JPG"))
            qWarning() << "page image not written:" << current.curr_image_path;
        notes[i].image_saved = 1;
        return i;
    }
    return -1;
}

} // namespace projectfolder
