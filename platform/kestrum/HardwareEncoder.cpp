/*
 * Chooses a hardware H.264 encoder by experiment: ffmpeg's own list supplies the candidates, and a
 * short trial encode decides whether a candidate is used. A candidate is a name plus, for VAAPI, a
 * render node, and the trial's device options and filter are derived from these two. The answer
 * can be kept in an INI file together with a key describing the ffmpeg file and the device folder;
 * a changed key makes the search run again. Searching blocks the caller on child processes, while
 * reading a kept answer starts none.
 */
#include "platform/kestrum/HardwareEncoder.h"

#include <QDebug>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace kestrum
{

namespace
{

// The order is the order of the trials, so an earlier name wins when several work. A kept answer
// is also checked against these names.
const char* const kKnown[] = {"h264_vaapi", "h264_nvenc", "h264_qsv"};
constexpr int kListWaitMs = 10000;
constexpr int kTrialWaitMs = 15000;

// Runs ffmpeg to its end; false when it did not end in time or failed.
bool run(const QString& ffmpeg, const QStringList& args, QByteArray* out)
{
    // Standard error is merged into the output, and standard input is the null device so that
    // ffmpeg cannot wait for keys. The limit follows from the arguments: with "-encoders" 10 s,
    // otherwise 15 s.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(ffmpeg, args);
    const int wait = args.contains(QStringLiteral("-encoders")) ? kListWaitMs : kTrialWaitMs;
    if (!p.waitForStarted(5000))
        return false;
    if (!p.waitForFinished(wait)) {
        // The short wait after the kill lets the child be collected before p is destroyed.
        p.kill();
        p.waitForFinished(3000);
        return false;
    }
    if (out)
        *out = p.readAll();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

QStringList listedHardwareEncoders(const QString& encodersOutput)
{
    // Lines read " V....D h264_nvenc    NVIDIA NVENC H.264 encoder".
    QStringList names;
    // The sample line becomes "V....D", "h264_nvenc" and so on, so f[1] is the name. A legend line
    // such as "V..... = Video" yields "=", which matches no known name.
    for (const QString& line : encodersOutput.split(QLatin1Char('\n'))) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() >= 2 && f[0].startsWith(QLatin1Char('V')))
            names << f[1];
    }
    QStringList listed;
    // Walking kKnown instead of names gives the result the trial order and holds each encoder at
    // most once.
    for (const char* known : kKnown)
        if (names.contains(QLatin1String(known)))
            listed << QLatin1String(known);
    return listed;
}

QString firstRenderNode(const QString& driFolder)
{
    // Device nodes are not regular files; without QDir::System they would be left out.
    QStringList nodes = QDir(driFolder).entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files);
    static const QRegularExpression re(QStringLiteral("^renderD[0-9]{1,4}$"));
    nodes = nodes.filter(re);
    // Sorted by the number after the seven characters of "renderD": 128 comes before 1000, which
    // text order would reverse. At most four digits pass the pattern, so toInt cannot overflow.
    std::sort(nodes.begin(), nodes.end(),
              [](const QString& a, const QString& b) { return a.mid(7).toInt() < b.mid(7).toInt(); });
    return nodes.isEmpty() ? QString() : QDir(driFolder).filePath(nodes.first());
}

QStringList hardwareDeviceArguments(const HardwareEncoder& e)
{
    if (e.name == QLatin1String("h264_vaapi"))
        return {QStringLiteral("-vaapi_device"), e.renderNode};
    if (e.name == QLatin1String("h264_qsv"))
        return {QStringLiteral("-init_hw_device"), QStringLiteral("qsv=hw"),
                QStringLiteral("-filter_hw_device"), QStringLiteral("hw")};
    return {};
}

QString hardwareUploadFilter(const HardwareEncoder& e)
{
    // VAAPI encodes from GPU surfaces, hence hwupload after the conversion to nv12. QSV gets the
    // conversion alone, and other encoders get no filter.
    if (e.name == QLatin1String("h264_vaapi"))
        return QStringLiteral("format=nv12,hwupload");
    if (e.name == QLatin1String("h264_qsv"))
        return QStringLiteral("format=nv12");
    return QString();
}

QStringList trialArguments(const HardwareEncoder& e)
{
    QStringList a{QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-v"),
                  QStringLiteral("error")};
    // The device has to be set up before the filter and encoder that use it. The null output
    // discards the encoded second, so only the exit code counts.
    a << hardwareDeviceArguments(e);
    a << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
      << QStringLiteral("testsrc=size=640x360:rate=15") << QStringLiteral("-t") << QStringLiteral("1");
    const QString upload = hardwareUploadFilter(e);
    if (!upload.isEmpty())
        a << QStringLiteral("-vf") << upload;
    a << QStringLiteral("-c:v") << e.name << QStringLiteral("-f") << QStringLiteral("null")
      << QStringLiteral("-");
    return a;
}

HardwareEncoder findHardwareEncoder(const QString& ffmpeg, const QString& driFolder)
{
    QByteArray listing;
    if (!run(ffmpeg,
             {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-encoders")},
             &listing)) {
        qInfo() << "hardware encoding: ffmpeg did not list its encoders; software encoding";
        return {};
    }
    for (const QString& name : listedHardwareEncoders(QString::fromUtf8(listing))) {
        HardwareEncoder e{name, QString()};
        if (name == QLatin1String("h264_vaapi")) {
            // Without a render node VAAPI has no device to open, so the search goes on with the
            // next name instead of ending.
            e.renderNode = firstRenderNode(driFolder);
            if (e.renderNode.isEmpty()) {
                qInfo() << "hardware encoding: h264_vaapi listed, no render node";
                continue;
            }
        }
        if (run(ffmpeg, trialArguments(e), nullptr)) {
            qInfo().noquote() << "hardware encoding:" << name
                              << (e.renderNode.isEmpty() ? QString() : QStringLiteral("on ") + e.renderNode);
            return e;
        }
        qInfo().noquote() << "hardware encoding:" << name << "listed but its trial encode failed";
    }
    qInfo() << "hardware encoding: none usable; software encoding (libx264)";
    return {};
}

namespace
{

// What the answer depends on: the ffmpeg build and the machine's render nodes.
QString probeKey(const QString& ffmpeg, const QString& driFolder)
{
    const QFileInfo fi(ffmpeg);
    // Every entry counts, not just render nodes: a new "card1" changes the key too. Sorting keeps
    // the key independent of the listing order.
    QStringList nodes = QDir(driFolder).entryList(QDir::System | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    nodes.sort();
    return QStringLiteral("%1|%2|%3|%4")
        .arg(fi.absoluteFilePath())
        .arg(fi.size())
        .arg(fi.lastModified().toMSecsSinceEpoch())
        .arg(nodes.join(QLatin1Char(',')));
}

} // namespace

bool keptHardwareEncoder(const QString& ffmpeg, const QString& cacheFile, HardwareEncoder* out,
                         const QString& driFolder)
{
    if (cacheFile.isEmpty())
        return false;
    QSettings kept(cacheFile, QSettings::IniFormat);
    // A file that does not exist yet reads as an empty key, which never equals a real one because
    // that contains "|" separators.
    if (kept.status() != QSettings::NoError ||
        kept.value(QStringLiteral("probe/build")).toString() != probeKey(ffmpeg, driFolder))
        return false;
    HardwareEncoder e{kept.value(QStringLiteral("probe/encoder")).toString(),
                      kept.value(QStringLiteral("probe/renderNode")).toString()};
    // Only names this build can be asked for again.
    const bool known = std::any_of(std::begin(kKnown), std::end(kKnown),
                                   [&e](const char* k) { return e.name == QLatin1String(k); });
    // An empty name is a valid answer meaning software encoding, so it returns true and spares the
    // trials. On false, out is left untouched.
    if (!e.isEmpty() && !known)
        return false;
    qInfo().noquote() << "hardware encoding (kept answer):"
                      << (e.isEmpty() ? QStringLiteral("none") : e.name);
    *out = e;
    return true;
}

HardwareEncoder cachedHardwareEncoder(const QString& ffmpeg, const QString& cacheFile, const QString& driFolder)
{
    if (cacheFile.isEmpty())
        return findHardwareEncoder(ffmpeg, driFolder);
    HardwareEncoder e;
    if (keptHardwareEncoder(ffmpeg, cacheFile, &e, driFolder))
        return e;
    const HardwareEncoder found = findHardwareEncoder(ffmpeg, driFolder);
    QDir().mkpath(QFileInfo(cacheFile).absolutePath());
    QSettings kept(cacheFile, QSettings::IniFormat);
    // The key is stored beside the answer, also when found is empty, so a machine without a usable
    // encoder is not tried again until the key changes.
    kept.setValue(QStringLiteral("probe/build"), probeKey(ffmpeg, driFolder));
    kept.setValue(QStringLiteral("probe/encoder"), found.name);
    kept.setValue(QStringLiteral("probe/renderNode"), found.renderNode);
    kept.sync();
    return found;
}

} // namespace kestrum
