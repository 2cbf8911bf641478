#include "storage/WorkAutosave.h"

#include "storage/ProjectArchive.h"

#include "core/log/Log.h"
#include "storage/NoteListFile.h"
#include "storage/PageEventFile.h"
#include "storage/StrDataFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace autosave
{

namespace
{

const char kInfoName[] = "Recovery.json";
const char kStagingSuffix[] = ".new";
const char kOldSuffix[] = ".old";

QString live(const QString& work)
{
    return work + QLatin1Char('/') + QLatin1String(kFolderName);
}

QString staging(const QString& work)
{
    return live(work) + QLatin1String(kStagingSuffix);
}

QString previous(const QString& work)
{
    return live(work) + QLatin1String(kOldSuffix);
}

// The files the writer makes itself; everything else in an autosave is a
// source or picture the note list and string data name.
bool isWriterFile(const QString& name)
{
    return name == QLatin1String("Notes.xml") || name == QLatin1String("StrData.dat") ||
           name == QLatin1String(kInfoName) ||
           (name.startsWith(QLatin1String("Event_")) && name.endsWith(QLatin1String(".xml")));
}

bool linkOrCopy(const QString& from, const QString& to)
{
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return QFile::copy(from, to);
}

bool writeWhole(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "autosave | not written:" << path << f.errorString();
        return false;
    }
    const bool ok = f.write(data) == data.size() && f.flush();
    f.close();
    return ok && f.error() == QFile::NoError;
}

QByteArray infoJson(const Info& info)
{
    QJsonObject o;
    o.insert(QStringLiteral("project"), info.project);
    o.insert(QStringLiteral("changed"), info.changed.toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("notes"), info.notes);
    return QJsonDocument(o).toJson();
}

// The staged folder becomes the autosave in one step: exchanged with the
// old one where the file system can, else through a rename aside that
// folderIn() also understands.
bool swapIn(const QString& work)
{
    const QByteArray from = QFile::encodeName(staging(work));
    const QByteArray to = QFile::encodeName(live(work));
    if (!QFileInfo::exists(live(work)))
        return ::rename(from.constData(), to.constData()) == 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        vlog::removeFolderNoFollow(staging(work)); // now the old one
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    const QByteArray aside = QFile::encodeName(previous(work));
    vlog::removeFolderNoFollow(previous(work));
    if (::rename(to.constData(), aside.constData()) != 0)
        return false;
    if (::rename(from.constData(), to.constData()) != 0) {
        ::rename(aside.constData(), to.constData());
        return false;
    }
    vlog::removeFolderNoFollow(previous(work));
    return true;
}

} // namespace

bool write(const QString& workFolder, const Snapshot& snapshot, WriterState& state, QStringList* written)
{
    const QString work = QDir::cleanPath(workFolder);
    const QString stage = staging(work);
    const QString current = folderIn(work);
    if (QFileInfo::exists(stage) && !vlog::removeFolderNoFollow(stage))
        return false;
    if (!QDir().mkdir(stage)) {
        qWarning() << "autosave | folder not made:" << stage;
        return false;
    }
    // Sources and pictures written before are linked over: the note list and
    // the string data keep an existing copy and copy only the new ones.
    if (!current.isEmpty()) {
        for (const QFileInfo& fi :
             QDir(current).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden)) {
            if (!isWriterFile(fi.fileName()))
                linkOrCopy(fi.absoluteFilePath(), stage + QLatin1Char('/') + fi.fileName());
        }
    }

    const ProjectSnapshot& p = snapshot.project;
    const pageevents::NoteRecords records(p.events);
    WriterState next;
    bool ok = true;
    for (int i = 0; i < p.notes.size() && ok; ++i) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ok = pageevents::write(buffer, p.notes[i].create_data, p.view, p.events, records);
        const QByteArray digest = QCryptographicHash::hash(buffer.data(), QCryptographicHash::Sha1);
        const QString path = pageevents::fileName(stage, i);
        const QString name = QFileInfo(path).fileName();
        next.pageDigests.insert(name, digest);
        const QString before = current + QLatin1Char('/') + name;
        if (!current.isEmpty() && state.pageDigests.value(name) == digest && QFileInfo(before).isFile() &&
            linkOrCopy(before, path))
            continue;
        ok = ok && writeWhole(path, buffer.data());
        if (written)
            written->append(name);
    }
    ok = ok && notelist::save(stage, p.notes, p.noteIndex);
    ok = ok && strdata::save(stage, p.strDatas);
    Info info = snapshot.info;
    info.notes = p.notes.size();
    if (!info.changed.isValid())
        info.changed = QDateTime::currentDateTime();
    ok = ok && writeWhole(stage + QLatin1Char('/') + QLatin1String(kInfoName), infoJson(info));
    if (!ok || !swapIn(work)) {
        qWarning() << "autosave | not written into" << work;
        vlog::removeFolderNoFollow(stage);
        return false;
    }
    state = next;
    return true;
}

QStringList folderNames()
{
    const QString live = QLatin1String(kFolderName);
    return {live, live + QLatin1String(kStagingSuffix), live + QLatin1String(kOldSuffix)};
}

QString folderIn(const QString& workFolder)
{
    const QString work = QDir::cleanPath(workFolder);
    for (const QString& folder : {live(work), previous(work)}) {
        if (QFileInfo(folder + QLatin1Char('/') + QLatin1String(kInfoName)).isFile() &&
            !QFileInfo(folder).isSymLink())
            return folder;
    }
    return QString();
}

bool readInfo(const QString& folder, Info* info)
{
    QFile f(folder + QLatin1Char('/') + QLatin1String(kInfoName));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(f.read(1 << 20));
    if (!doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    info->project = o.value(QStringLiteral("project")).toString();
    info->changed = QDateTime::fromString(o.value(QStringLiteral("changed")).toString(), Qt::ISODateWithMs);
    info->notes = o.value(QStringLiteral("notes")).toInt();
    return true;
}

bool discard(const QString& workFolder)
{
    const QString work = QDir::cleanPath(workFolder);
    bool ok = true;
    for (const QString& folder : {live(work), staging(work), previous(work)}) {
        if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink())
            ok = vlog::removeFolderNoFollow(folder) && ok;
    }
    return ok;
}

} // namespace autosave

AutosaveTiming AutosaveTiming::fromEnvironment()
{
    AutosaveTiming t;
    bool ok = false;
    const int interval = qEnvironmentVariableIntValue("VISTREL_AUTOSAVE_INTERVAL_MS", &ok);
    if (ok && interval > 0)
        t.intervalMs = interval;
    const int pause = qEnvironmentVariableIntValue("VISTREL_AUTOSAVE_PAUSE_MS", &ok);
    if (ok && pause >= 0)
        t.pauseMs = pause;
    t.pauseMs = qMin(t.pauseMs, t.intervalMs);
    return t;
}

qint64 AutosaveTiming::dueAt(qint64 lastChange, qint64 firstPending, qint64 lastWrite) const
{
    const qint64 afterPause = lastChange + pauseMs;
    const qint64 earliest = lastWrite < 0 ? afterPause : qMax(afterPause, lastWrite + intervalMs);
    return qMin(earliest, firstPending + intervalMs);
}

WorkAutosave::WorkAutosave(const QString& workFolder, const AutosaveTiming& timing, Hooks hooks,
                           QObject* parent)
    : QObject(parent), m_workFolder(QDir::cleanPath(workFolder)), m_timing(timing), m_hooks(std::move(hooks)),
      m_state(std::make_shared<autosave::WriterState>())
{
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &WorkAutosave::due);
    connect(&m_task, &QFutureWatcher<bool>::finished, this, &WorkAutosave::taskEnded);
}

WorkAutosave::~WorkAutosave()
{
    m_timer.stop();
    m_task.waitForFinished();
}

void WorkAutosave::changed()
{
    if (m_finished)
        return;
    m_lastChange = m_clock.elapsed();
    m_lastChangeTime = QDateTime::currentDateTime();
    if (m_firstPending < 0)
        m_firstPending = m_lastChange;
    m_cleanCheck = false;
    if (!m_task.isRunning())
        schedule(int(m_timing.dueAt(m_lastChange, m_firstPending, m_lastWrite) - m_lastChange));
}

void WorkAutosave::cleaned()
{
    if (m_finished)
        return;
    m_firstPending = -1;
    m_cleanCheck = true;
    if (!m_task.isRunning())
        schedule(m_timing.pauseMs);
}

void WorkAutosave::schedule(int delayMs)
{
    m_timer.start(qMax(0, delayMs));
}

void WorkAutosave::due()
{
    if (m_finished || m_task.isRunning())
        return; // the task's end looks again
    if (m_hooks.boardBusy()) {
        schedule(m_timing.pauseMs);
        return;
    }
    if (m_hooks.modified()) {
        if (m_firstPending >= 0)
            startTask(false);
        return;
    }
    m_firstPending = -1;
    if (!m_cleanCheck)
        return;
    // A save under way may still fail: its work stays kept until it is in its file.
    if (m_hooks.saveRunning()) {
        schedule(m_timing.pauseMs);
        return;
    }
    startTask(true);
}

void WorkAutosave::startTask(bool discard)
{
    const QString folder = m_workFolder;
    m_taskDiscards = discard;
    if (discard) {
        m_cleanCheck = false;
        m_task.setFuture(QtConcurrent::run([folder] {
            autosave::discard(folder);
            return false;
        }));
        return;
    }
    auto snapshot = std::make_shared<autosave::Snapshot>(m_hooks.take());
    snapshot->info.changed = m_lastChangeTime;
    m_firstPending = -1;
    m_lastWrite = m_clock.elapsed();
    std::shared_ptr<autosave::WriterState> state = m_state;
    m_task.setFuture(
        QtConcurrent::run([folder, snapshot, state] { return autosave::write(folder, *snapshot, *state); }));
}

void WorkAutosave::taskEnded()
{
    if (!m_taskDiscards) {
        const bool wrote = m_task.result();
        if (wrote)
            ++m_writes;
        else if (m_firstPending < 0)
            m_firstPending = m_lastWrite; // not kept: try again after the interval
        written(wrote);
        emit writeFinished(wrote);
    }
    if (m_finished)
        return;
    if (m_firstPending >= 0)
        schedule(int(m_timing.dueAt(m_lastChange, m_firstPending, m_lastWrite) - m_clock.elapsed()));
    else if (m_cleanCheck)
        schedule(m_timing.pauseMs);
}

void WorkAutosave::written(bool ok)
{
    if (ok == m_keeping)
        return;
    m_keeping = ok;
    if (!ok) {
        m_failedFull = projectarchive::failureIn({m_workFolder}) == projectarchive::SaveFailure::DiskFull;
        qWarning() << "autosave | the unsaved work is no longer kept:" << m_workFolder
                   << (m_failedFull ? "(full)" : "(not written)");
    } else {
        qDebug() << "autosave | the unsaved work is kept again:" << m_workFolder;
    }
    if (m_hooks.keepingChanged)
        m_hooks.keepingChanged(ok);
}

bool WorkAutosave::flush()
{
    m_timer.stop();
    m_task.waitForFinished();
    if (!m_hooks.modified())
        return true;
    if (m_firstPending < 0 && !autosave::folderIn(m_workFolder).isEmpty())
        return true;
    autosave::Snapshot snapshot = m_hooks.take();
    if (m_lastChangeTime.isValid())
        snapshot.info.changed = m_lastChangeTime;
    const bool ok = autosave::write(m_workFolder, snapshot, *m_state);
    if (ok) {
        ++m_writes;
        m_firstPending = -1;
    }
    written(ok);
    return ok;
}

void WorkAutosave::finish(bool keep)
{
    m_finished = true;
    m_timer.stop();
    m_task.waitForFinished();
    if (!keep)
        autosave::discard(m_workFolder);
}
