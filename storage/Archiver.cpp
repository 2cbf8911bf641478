#include "storage/Archiver.h"

#include "core/util/FolderSync.h"

#include "storage/SafeNames.h"

#include "platform/process/SpawnedChild.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

Archiver::Archiver(QObject* parent) : QObject(parent), m_program(configuredProgram()) {}

int Archiver::stallTimeoutMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VISTREL_ARCHIVER_STALL_MS", &ok);
    return ok && ms > 0 ? ms : kStallTimeoutMs;
}

QString Archiver::configuredProgram()
{
    const QString chosen = qEnvironmentVariable("VISTREL_ARCHIVER");
    if (!chosen.isEmpty() && QFileInfo(chosen).isAbsolute())
        return chosen;
    return defaultProgram();
}

QString Archiver::defaultProgram()
{
    // Only the system folders: a "7za" earlier in PATH is not ours to run.
    return QStandardPaths::findExecutable(
        QStringLiteral("7za"),
        {QStringLiteral("/usr/bin"), QStringLiteral("/bin"), QStringLiteral("/usr/local/bin")});
}

int Archiver::progressOfLine(const QString& line)
{
    const int pct = line.lastIndexOf(QLatin1Char('%'));
    if (pct < 0)
        return -1;
    const int from = qMax(0, pct - 3);
    const QString text = line.mid(from, pct - from).trimmed();
    if (text.isEmpty())
        return -1;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

bool Archiver::isEverythingOk(const QString& line)
{
    return line.contains(QLatin1String("Everything is Ok"));
}

void Archiver::scanOutput(const QByteArray& chunk, Result& result, bool reportProgress)
{
    const QString text = QString::fromLocal8Bit(chunk);
    result.output += text;
    if (result.everythingOk)
        return;
    m_lineBuffer += text;
    // The progress line is redrawn with backspaces and carriage returns.
    int start = 0;
    for (int k = 0; k < m_lineBuffer.size(); ++k) {
        const QChar c = m_lineBuffer.at(k);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QLatin1Char('\b'))
            continue;
        const QString line = m_lineBuffer.mid(start, k - start);
        start = k + 1;
        if (isEverythingOk(line)) {
            qDebug() << "7z Compress -> Everything is Ok";
            result.everythingOk = true;
            if (reportProgress)
                emit progress(100);
            break;
        }
        const int value = progressOfLine(line);
        if (value >= 0 && reportProgress)
            emit progress(value);
    }
    m_lineBuffer = result.everythingOk ? QString() : m_lineBuffer.mid(start);
}

int Archiver::systemErrorOf(const QString& output)
{
    // "System ERROR:\nerrno=28 : No space left on device"
    static const QRegularExpression re(QStringLiteral("errno=(\\d+)"));
    const QRegularExpressionMatch m = re.match(output);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

Archiver::Result Archiver::run(const QStringList& args, const QString& workDir, bool reportProgress,
                               bool listing, const QString& growing)
{
    Result result;
    result.listing = listing;
    m_lineBuffer.clear();
    if (m_program.isEmpty() || !QFileInfo(m_program).isAbsolute()) {
        qWarning() << "archiver not found";
        return result;
    }
    // The archiver ends with the thread that waits for it: one left running
    // after the program was killed would go on writing a temporary archive that
    // the next save can no longer clear away. It is started without copying
    // this process, which holds the whole project while it saves or opens.
    process::SpawnedChild proc(SIGKILL);
    qDebug() << "archiver |" << m_program << args;
    // Its standard input is empty: a question (a password, say) must not
    // keep it waiting for ever.
    if (!proc.start(m_program, args, workDir)) {
        qWarning() << "archiver did not start:" << proc.errorString();
        return result;
    }
    result.started = true;
    const int stallMs = stallTimeoutMs();
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    qint64 grown = -1;
    while (proc.running()) {
        proc.waitForOutput(200);
        const QByteArray chunk = proc.readAll();
        const qint64 size = growing.isEmpty() ? -1 : QFileInfo(growing).size();
        if (!chunk.isEmpty() || size != grown)
            sinceProgress.restart();
        grown = size;
        scanOutput(chunk, result, reportProgress);
        if (sinceProgress.elapsed() > stallMs && proc.running()) {
            qWarning() << "archiver made no progress for" << stallMs << "ms, stopped";
            result.stalled = true;
            proc.kill();
            proc.waitForFinished(5000);
            break;
        }
    }
    scanOutput(proc.readAll(), result, reportProgress);
    if (!m_lineBuffer.isEmpty())
        scanOutput("\n", result, reportProgress);
    result.exitCode = !result.stalled && proc.exitedNormally() ? proc.exitCode() : -1;
    if (!result.ok()) {
        result.error = systemErrorOf(result.output);
        qWarning() << "archiver failed | exit :" << result.exitCode << "output :" << result.output;
    }
    return result;
}

Archiver::Result Archiver::pack(const QString& archive, const QString& workDir, const QString& folderName,
                                const PackOptions& options)
{
    const Result r = packOnly(archive, workDir, folderName, options);
    if (r.ok() && options.deleteAdded)
        removeAdded(workDir, folderName, options);
    return r;
}

Archiver::Result Archiver::packOnly(const QString& archive, const QString& workDir, const QString& folderName,
                                    const PackOptions& options)
{
    // No "-sdel": the archiver removes the files one by one after writing,
    // which costs nearly as much as the packing; removeAdded() does it on
    // several threads, and a replacing pack while it checks the new file.
    // The folder itself keeps its name in the entries; "*" (rather than
    // "*.*", which skips names without a dot here) leaves it out.
    const QStringList args = {QStringLiteral("a"),
                              QStringLiteral("-t7z"),
                              QStringLiteral("-mx0"),
                              QStringLiteral("-mmt8"),
                              QStringLiteral("-bsp1"),
                              QStringLiteral("-y"),
                              QStringLiteral("--"),
                              archive,
                              options.underFolder ? folderName : QStringLiteral("./%1/*").arg(folderName)};
    return run(args, workDir, true, false, QFileInfo(archive).isAbsolute() ? archive : QString());
}

void Archiver::removeAdded(const QString& workDir, const QString& folderName, const PackOptions& options)
{
    const QString root = QDir(workDir).filePath(folderName);
    QStringList files, folders;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi = it.fileInfo();
        (fi.isDir() && !fi.isSymLink() ? folders : files).append(path);
    }
    removeFiles(files);
    // Deepest first; what the archiver added went with it, so does the
    // folder itself when it was added under its name.
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& folder : qAsConst(folders))
        QDir().rmdir(folder);
    if (options.underFolder)
        QDir().rmdir(root);
}

void Archiver::removeFiles(const QStringList& files)
{
    // Freeing a file's pages is most of an unlink's cost: several at once.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < files.size(); i = next++)
            ::unlink(QFile::encodeName(files[i]).constData());
    };
    std::vector<std::thread> threads;
    try {
        for (int t = qBound(0, QThread::idealThreadCount(), qMin(8, files.size() / 16)); t > 1; --t)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers: this thread does the rest.
    }
    work();
    for (std::thread& t : threads)
        t.join();
}

namespace
{

// A name beside the target that no file has yet.
QString temporaryBeside(const QString& target)
{
    const QFileInfo fi(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            fi.absolutePath() + QStringLiteral("/.") + fi.fileName() +
            QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
    return QString();
}

// Temporary archives of `target` that a save cut short (the program was
// killed while it packed) left beside it.
void removeLeftTemporaries(const QString& target)
{
    const QFileInfo fi(target);
    const QString prefix = QStringLiteral(".") + fi.fileName() + QLatin1Char('.');
    const QDir dir(fi.absolutePath());
    const QStringList names =
        dir.entryList({prefix + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        // Only the names made below: the prefix, 8 hex digits, ".tmp".
        const QString mid = name.mid(prefix.size(), name.size() - prefix.size() - 4);
        bool hex = false;
        mid.toUInt(&hex, 16);
        if (mid.size() == 8 && hex && QFile::remove(dir.filePath(name)))
            qDebug() << "left temporary archive removed:" << dir.filePath(name);
    }
}

// The new archive's bytes reach the disk before it takes the old one's
// place, so a crash of the system cannot leave the name on an empty file.
// 0 when synced, else the errno.
int syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

bool Archiver::packReplacing(const QString& target, const QString& workDir, const QString& folderName,
                             const PackOptions& options, Result* result)
{
    const QString absolute = QFileInfo(target).absoluteFilePath();
    QDir().mkpath(QFileInfo(absolute).absolutePath());
    removeLeftTemporaries(absolute);
    const QString temp = temporaryBeside(absolute);
    if (temp.isEmpty()) {
        qWarning() << "no temporary name beside" << absolute;
        if (result)
            *result = Result();
        return false;
    }
    const QHash<QString, qint64> expected = filesToPack(workDir, folderName, options);
    const Result packed = packOnly(temp, workDir, folderName, options);
    if (result)
        *result = packed;
    // The added files go while the new archive is checked and synced, as
    // once the archiver is done with them they are no longer needed.
    std::thread removing;
    if (packed.ok() && options.deleteAdded) {
        try {
            removing = std::thread([&] { removeAdded(workDir, folderName, options); });
        } catch (const std::system_error&) {
            removeAdded(workDir, folderName, options);
        }
    }
    bool placed = false;
    int error = 0;
    if (packed.ok() && QFileInfo(temp).isFile() && holdsAll(temp, expected)) {
        error = syncFile(temp);
        if (error == 0)
            placed = replaceSynced(temp, absolute, &error);
        if (!placed)
            qWarning() << "archive not put in place:" << absolute << "|" << qt_error_string(error);
    }
    if (removing.joinable())
        removing.join();
    if (!placed)
        QFile::remove(temp);
    if (result && error != 0)
        result->error = error;
    return placed;
}

bool Archiver::replaceSynced(const QString& temp, const QString& target, int* error)
{
    const QByteArray to = QFile::encodeName(target);
    const QString folder = QFileInfo(target).absolutePath();
    // The old file stays reachable under a second name until the folder has
    // the rename on the disk, so a failed folder sync can put it back.
    QString keep;
    if (QFileInfo::exists(target)) {
        keep = temporaryBeside(target);
        if (!keep.isEmpty() && ::link(to.constData(), QFile::encodeName(keep).constData()) != 0)
            keep.clear(); // no hard links here: the rename alone
    }
    if (std::rename(QFile::encodeName(temp).constData(), to.constData()) != 0) {
        *error = errno;
        if (!keep.isEmpty())
            QFile::remove(keep);
        return false;
    }
    *error = SyncFolder(folder);
    if (*error != 0 && !keep.isEmpty()) {
        if (std::rename(QFile::encodeName(keep).constData(), to.constData()) == 0)
            return false;
        qWarning() << "old archive not put back after the folder sync failed:" << target;
    }
    if (!keep.isEmpty())
        QFile::remove(keep);
    return *error == 0;
}

bool Archiver::list(const QString& archive, QStringList* entries, Result* result)
{
    QHash<QString, qint64> sizes;
    return list(archive, entries, &sizes, result);
}

namespace
{

// The kind a mode string gives by its first letter ("-rw-r--r--",
// "lrwxrwxrwx"); File when the text is no mode.
Archiver::Entry::Kind kindOfMode(const QString& mode)
{
    using Kind = Archiver::Entry::Kind;
    if (mode.size() != 10)
        return Kind::File;
    for (int i = 1; i < 10; ++i)
        if (!QStringLiteral("rwxsStTl-").contains(mode.at(i)))
            return Kind::File;
    switch (mode.at(0).toLatin1()) {
    case '-':
        return Kind::File;
    case 'd':
        return Kind::Folder;
    case 'l':
        return Kind::SymbolicLink;
    case 'h':
        return Kind::HardLink;
    default:
        return Kind::Special;
    }
}

// A 7z entry's attributes: the Windows letters ("A", "D", "L" for a reparse
// point, which is how a link is stored there), then the Unix mode if kept.
Archiver::Entry::Kind kindOfAttributes(const QString& attributes)
{
    using Kind = Archiver::Entry::Kind;
    const QStringList parts = attributes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Kind kind = Kind::File;
    for (const QString& part : parts) {
        const Kind k = kindOfMode(part);
        if (k != Kind::File)
            kind = k;
    }
    if (kind == Kind::File && !parts.isEmpty() && kindOfMode(parts.first()) == Kind::File &&
        !parts.first().startsWith(QLatin1Char('-'))) {
        if (parts.first().contains(QLatin1Char('L')))
            return Kind::SymbolicLink;
        if (parts.first().contains(QLatin1Char('D')))
            return Kind::Folder;
    }
    return kind;
}

// The more telling of two kinds: a link or special file wins over a plain one.
Archiver::Entry::Kind stronger(Archiver::Entry::Kind a, Archiver::Entry::Kind b)
{
    using Kind = Archiver::Entry::Kind;
    auto rank = [](Kind k) { return k == Kind::File ? 0 : k == Kind::Folder ? 1 : 2; };
    return rank(b) > rank(a) ? b : a;
}

} // namespace

QVector<Archiver::Entry> Archiver::parseListing(const QString& output)
{
    QVector<Entry> entries;
    auto value = [](const QString& line, int from) { return line.mid(from).trimmed(); };
    for (QString line : output.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1String("Path = "))) {
            entries.append(Entry());
            entries.last().path = value(line, 7);
            continue;
        }
        if (entries.isEmpty())
            continue;
        Entry& e = entries.last();
        if (line.startsWith(QLatin1String("Size = ")))
            e.size = value(line, 7).toLongLong();
        else if (line.startsWith(QLatin1String("Folder = ")) && value(line, 9) == QLatin1String("+"))
            e.kind = stronger(e.kind, Entry::Kind::Folder);
        else if (line.startsWith(QLatin1String("Mode = ")))
            e.kind = stronger(e.kind, kindOfMode(value(line, 7)));
        else if (line.startsWith(QLatin1String("Attributes = ")))
            e.kind = stronger(e.kind, kindOfAttributes(value(line, 13)));
        else if (line.startsWith(QLatin1String("Symbolic Link = ")) && !value(line, 16).isEmpty())
            e.kind = stronger(e.kind, Entry::Kind::SymbolicLink);
        else if (line.startsWith(QLatin1String("Hard Link = ")) && !value(line, 12).isEmpty())
            e.kind = stronger(e.kind, Entry::Kind::HardLink);
    }
    return entries;
}

bool Archiver::listEntries(const QString& archive, QVector<Entry>* entries, Result* result)
{
    const Result r = run(
        {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-ba"), QStringLiteral("--"), archive},
        QString(), false, true);
    if (result)
        *result = r;
    if (!r.ok())
        return false;
    *entries = parseListing(r.output);
    return true;
}

bool Archiver::list(const QString& archive, QStringList* entries, QHash<QString, qint64>* sizes,
                    Result* result)
{
    QVector<Entry> listed;
    if (!listEntries(archive, &listed, result))
        return false;
    entries->clear();
    sizes->clear();
    for (const Entry& e : listed) {
        entries->append(e.path);
        if (e.size >= 0)
            sizes->insert(e.path, e.size);
    }
    return true;
}

QHash<QString, qint64> Archiver::filesToPack(const QString& workDir, const QString& folderName,
                                             const PackOptions& options)
{
    QHash<QString, qint64> files;
    const QString root = QDir(workDir).filePath(folderName);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        files.insert(options.underFolder ? folderName + QLatin1Char('/') + rel : rel, it.fileInfo().size());
    }
    return files;
}

bool Archiver::holdsAll(const QString& archive, const QHash<QString, qint64>& expected)
{
    QStringList entries;
    QHash<QString, qint64> sizes;
    if (!list(archive, &entries, &sizes)) {
        qWarning() << "new archive cannot be listed:" << archive;
        return false;
    }
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        const auto at = sizes.constFind(it.key());
        if (at == sizes.constEnd() || at.value() != it.value()) {
            qWarning() << "new archive lacks" << it.key() << "of" << it.value() << "bytes:" << archive;
            return false;
        }
    }
    return true;
}

static void removeOutside(const QString& folder)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    QStringList bad;
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isSymLink() || !safenames::liesInside(folder, path))
            bad.append(path);
    }
    for (const QString& path : bad) {
        qWarning() << "archive entry removed, it leads out of the folder:" << path;
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

Archiver::Result Archiver::unpack(const QString& archive, const QString& targetFolder)
{
    QVector<Entry> entries;
    Result listed;
    if (!listEntries(archive, &entries, &listed)) {
        qWarning() << "archive cannot be read:" << archive;
        return listed;
    }
    for (const Entry& entry : entries) {
        const char* why = nullptr;
        if (!safenames::isRelativeInside(entry.path))
            why = "entry leads out of the folder";
        else if (entry.kind == Entry::Kind::SymbolicLink || entry.kind == Entry::Kind::HardLink)
            why = "entry is a link";
        else if (entry.kind == Entry::Kind::Special)
            why = "entry is no file or folder";
        if (why) {
            // A link named like a project file would reach whatever it points at.
            qWarning() << "archive refused," << why << ":" << entry.path;
            Result refused;
            refused.started = true;
            return refused;
        }
    }
    QDir().mkpath(targetFolder);
    // No "-spf": entry paths stay relative to the output folder.
    // Its progress lines keep a long unpack from looking stalled.
    const Result r =
        run({QStringLiteral("x"), QStringLiteral("-bsp1"), QStringLiteral("-y"), QStringLiteral("-aoa"),
             QStringLiteral("-o") + targetFolder, QStringLiteral("--"), archive},
            QString(), false);
    removeOutside(targetFolder);
    return r;
}
