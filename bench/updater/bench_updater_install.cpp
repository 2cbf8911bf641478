// Times an install of a generated archive: signature check, entry check,
// backup, unpacking and copying into the installation, and prints the peak
// resident memory of the install alone next to the time `unzip -q` needs
// for the same archive.

#include "updater/ArchiveCheck.h"
#include "updater/Installer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <cstdio>

namespace
{

// Reads the VmHWM line, the highest resident size the process has reached, which the kernel gives
// in kB. For "VmHWM:   51234 kB", mid(6) drops the label, trimming drops the padding and the first
// word gives 51234. The result is -1 when the file can't be opened or has no such line.
qint64 peakRssKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Lets the next reading show the peak from here on.
void resetPeakRss()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 sets the high-water mark back to the present resident size, not to zero. If the
    // file can't be opened the mark stays, and the next reading still covers everything since the
    // process started.
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Half noise, half text: compresses about as well as a program folder.
QByteArray content(qint64 size, quint32 seed)
{
    QByteArray data(int(size), Qt::Uninitialized);
    // The 1 keeps seed 0 from starting at 0, a state that xorshift never leaves.
    quint32 x = seed * 2654435761u + 1;
    for (int i = 0; i < data.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Blocks of 4096 bytes alternate, starting with text: bytes 0 to 4095 are text, 4096 to
        // 8191 noise, so a file of up to 4 KiB is text alone. The phrase has exactly 20
        // characters, so i % 20 stays clear of its terminator.
        data[i] = (i / 4096) % 2 ? char(x) : "update archive text "[i % 20];
    }
    return data;
}

bool makeArchive(const QString& path, qint64 totalBytes, int files)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    // Rounded down, so the total may fall a little short: 20 MB over 200 files gives 104857 bytes
    // each and leaves out 120. The minimum of 1 keeps files from being empty when there are more
    // files than bytes.
    const qint64 each = qMax<qint64>(1, totalBytes / files);
    for (int i = 0; i < files; ++i) {
        const QString name = QStringLiteral("dir%1/file%2.bin").arg(i % 20).arg(i);
        QuaZipNewInfo info(name);
        // The upper 16 bits of a zip entry's external attributes hold the Unix mode, here a
        // regular file with rw-r--r--.
        info.externalAttr = 0100644u << 16;
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, info))
            return false;
        const QByteArray data = content(each, quint32(i));
        if (f.write(data) != data.size())
            return false;
        f.close();
    }
    // Closing writes the central directory, so the error is asked only afterwards; asked earlier,
    // it would miss a failure there.
    zip.close();
    return zip.getZipError() == 0;
}

double seconds(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qint64 sizeMb = 20;
    int files = 200;
    const QStringList args = app.arguments();
    // An option in last place has no value and is passed over. Text that is no number converts to
    // 0 and so ends in the usage message below.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--size-mb"))
            sizeMb = args.at(i + 1).toLongLong();
        else if (args.at(i) == QLatin1String("--files"))
            files = args.at(i + 1).toInt();
    }
    if (sizeMb <= 0 || files <= 0) {
        std::fprintf(stderr, "usage: bench_updater_install [--size-mb N] [--files N]\n");
        return 2;
    }

    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("update.zip"));
    const QString install = dir.filePath(QStringLiteral("install"));
    QDir().mkpath(install);
    if (!makeArchive(archive, sizeMb * 1024 * 1024, files)) {
        std::fprintf(stderr, "could not write the archive\n");
        return 1;
    }
    // Half of the files exist already, so the backup has work to do.
    for (int i = 0; i < files; i += 2) {
        // The naming must match makeArchive's, or these files would not be the ones the update
        // replaces.
        const QString p = install + QStringLiteral("/dir%1/file%2.bin").arg(i % 20).arg(i);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        // The same length as the archive's file i, but another seed, so the noise blocks differ.
        if (f.open(QIODevice::WriteOnly))
            f.write(content(qMax<qint64>(1, sizeMb * 1024 * 1024 / files), quint32(i + 7)));
    }
    std::printf("archive: %lld MB of %d files, %.1f MB compressed\n", static_cast<long long>(sizeMb), files,
                QFileInfo(archive).size() / 1048576.0);

    // A new key pair for each run. Making the keys and signing come before the total timer starts,
    // so they don't count as install time.
    const QString sigKey = dir.filePath(QStringLiteral("key.pem"));
    QProcess::execute(QStringLiteral("/usr/bin/openssl"),
                      {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("RSA"),
                       QStringLiteral("-out"), sigKey, QStringLiteral("-quiet")});
    QProcess pub;
    pub.start(QStringLiteral("/usr/bin/openssl"),
              {QStringLiteral("pkey"), QStringLiteral("-in"), sigKey, QStringLiteral("-pubout")});
    // The public key is taken from standard output, which is complete only once the process has
    // ended.
    pub.waitForFinished();
    const QByteArray publicKey = pub.readAllStandardOutput();
    QProcess::execute(QStringLiteral("/usr/bin/openssl"),
                      {QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-sigopt"),
                       QStringLiteral("rsa_padding_mode:pss"), QStringLiteral("-sigopt"),
                       QStringLiteral("rsa_pss_saltlen:digest"), QStringLiteral("-sign"), sigKey,
                       QStringLiteral("-out"), renewel::signaturePathFor(archive), archive});

    // Taken before the reset, this is the peak of the preparation, mainly building the archive in
    // this same process.
    const qint64 rssBefore = peakRssKiB();
    resetPeakRss();
    QElapsedTimer total, step;
    total.start();

    step.start();
    // A failed step doesn't end the run: its result is only printed, the later steps are still
    // timed, and the exit code stays 0.
    const bool signedOk =
        renewel::verifyArchiveSignature(archive, renewel::signaturePathFor(archive), publicKey);
    const double tSig = seconds(step);
    step.start();
    const bool namesOk = renewel::checkArchiveEntries(archive);
    const double tNames = seconds(step);

    renewel::Installer inst(install, archive, dir.filePath(QStringLiteral("install.journal")));
    step.start();
    const bool backupOk = inst.backupFiles(dir.filePath(QStringLiteral("old")));
    const double tBackup = seconds(step);
    step.start();
    const bool unzipOk = inst.unzipUpdate(dir.filePath(QStringLiteral("new")));
    const double tUnzip = seconds(step);
    step.start();
    QString failed;
    // Copying starts only if beginChanges succeeds; the time covers both calls.
    const bool copyOk = inst.beginChanges() && inst.copyNewFiles(dir.filePath(QStringLiteral("new")), failed);
    const double tCopy = seconds(step);
    // finish and the Installer's construction count in the total but in no single step, so the
    // total is more than the sum of the lines.
    inst.finish();
    const double tTotal = seconds(total);
    const qint64 peak = peakRssKiB();

    std::printf("signature check  %7.3f s  %s\n", tSig, signedOk ? "ok" : "FAILED");
    std::printf("entry check      %7.3f s  %s\n", tNames, namesOk ? "ok" : "FAILED");
    std::printf("backup           %7.3f s  %s\n", tBackup, backupOk ? "ok" : "FAILED");
    std::printf("unpack           %7.3f s  %s\n", tUnzip, unzipOk ? "ok" : "FAILED");
    std::printf("copy in          %7.3f s  %s\n", tCopy, copyOk ? "ok" : "FAILED");
    std::printf("install total    %7.3f s\n", tTotal);
    std::printf("peak RSS during install %lld KiB (before: %lld KiB)\n", static_cast<long long>(peak),
                static_cast<long long>(rssBefore));

    if (QFileInfo::exists(QStringLiteral("/usr/bin/unzip"))) {
        step.start();
        // -o overwrites without asking, so unzip can't stop at a prompt. The time includes
        // starting the process, which the installer's own unpacking doesn't have.
        const int rc = QProcess::execute(QStringLiteral("/usr/bin/unzip"),
                                         {QStringLiteral("-q"), QStringLiteral("-o"), archive,
                                          QStringLiteral("-d"), dir.filePath(QStringLiteral("unzip"))});
        const double tRef = seconds(step);
        std::printf("unzip -q         %7.3f s  %s\n", tRef, rc == 0 ? "ok" : "FAILED");
        // Above 1 the installer is slower: 0.6 s against 0.4 s prints 1.50.
        if (tRef > 0)
            std::printf("unpack / unzip -q = %.2f\n", tUnzip / tRef);
    } else {
        std::printf("unzip -q         not installed\n");
    }
    return 0;
}
