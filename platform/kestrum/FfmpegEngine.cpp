#include "platform/kestrum/FfmpegEngine.h"

#include "platform/camera/SharedFrames.h"
#include "platform/devices/DeviceList.h"
#include "platform/devices/DeviceLog.h"
#include "platform/kestrum/Kestrum.h"
#include "platform/process/TiedProcess.h"
#include "platform/untrunc/Untrunc.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <csignal>

namespace kestrum
{

std::unique_ptr<KestrumEngine> makeEngine(const QString& ffmpegPath, const QString& probeCacheFile)
{
    return std::make_unique<FfmpegEngine>(ffmpegPath, probeCacheFile);
}

namespace
{

bool playable(const QString& file)
{
    return untrunc::durationMs(file) > 0;
}

} // namespace

FfmpegEngine::FfmpegEngine(const QString& ffmpegPath, const QString& probeCacheFile)
    : m_probeCacheFile(probeCacheFile)
{
    const QFileInfo fi(ffmpegPath);
    if (fi.isAbsolute() && fi.isFile() && fi.isExecutable())
        m_ffmpeg = fi.absoluteFilePath();
    else
        qWarning() << "recording engine: no encoder at" << ffmpegPath;
    // With no answer kept, the trial encodes run once the start-up is over,
    // so that neither the start nor the first recording waits for them.
    if (!m_ffmpeg.isEmpty() && !probeCacheFile.isEmpty())
        QTimer::singleShot(kLateProbeMs, this, [this] {
            if (!m_hardwareChecked && !m_hardwareProbe.valid())
                m_hardwareProbe = std::async(std::launch::async, [ffmpeg = m_ffmpeg, cache = m_probeCacheFile] {
                    return cachedHardwareEncoder(ffmpeg, cache);
                });
        });
}

FfmpegEngine::~FfmpegEngine()
{
    m_endDone = nullptr; // nobody is left to tell
    if (m_proc)
        endPiece();
    releaseCamera();
    if (m_hardwareProbe.valid())
        m_hardwareProbe.wait();
}

void FfmpegEngine::ConfigSetting(const EngineConfig& config)
{
    m_config = config;
    const int dot = config.fileName.lastIndexOf(QLatin1Char('.'));
    m_base = dot > 0 ? config.fileName.left(dot) : config.fileName;
    m_ext = dot > 0 ? config.fileName.mid(dot + 1) : QString();
}

QString FfmpegEngine::piecePath(int n) const
{
    const QString name = n <= 0 ? QStringLiteral("%1.%2").arg(m_base, m_ext)
                                : QStringLiteral("%1_%2.%3").arg(m_base).arg(n).arg(m_ext);
    return QDir(m_config.folder).filePath(name);
}

bool FfmpegEngine::resolveInputs(Inputs* in, QString* error) const
{
    const EngineConfig& c = m_config;
    const bool screen = m_type == 2 || m_type == 3;
    const bool wantsMic = !c.microphone.isEmpty() && c.microphone != QLatin1String("none");
    in->test = testInputProfile();
    if (c.hardwareEncoding != 0 && (screen || m_type == 0))
        in->hardware = m_hardware;
    if (screen && c.watermark) {
        const QString mark = QDir(c.folder).filePath(watermarkFileName(c.brandCode));
        if (QFileInfo(mark).isFile())
            in->watermark = mark;
    }
    if (m_type == 0)
        in->preview = previewFrameSize(c.resolution);
    if (in->test) {
        in->cameraNode = QStringLiteral("test");
        in->microphone = wantsMic ? QStringLiteral("test") : QString();
        in->pcSound = c.pcSound ? QStringLiteral("test") : QString();
        return true;
    }
    if (screen)
        in->display = qEnvironmentVariable("DISPLAY");

    if (m_type == 0) {
        // The camera's name from the device log stands for its node here.
        const QVector<devices::VideoDevice> nodes = devices::videoCaptureNodes();
        QStringList names;
        for (const devices::VideoDevice& d : nodes)
            names << d.name;
        const bool testCamera = !qEnvironmentVariableIsEmpty(devices::kTestCameraEnv);
        if (testCamera)
            names << QStringLiteral("Vistrel Test Camera");
        names = devices::uniqueNames(names);
        const int at = names.indexOf(c.camera);
        if (at < 0) {
            *error = QStringLiteral("Could not find the camera \"%1\"").arg(c.camera);
            return false;
        }
        if (at >= nodes.size()) {
            in->cameraNode = QString::fromLatin1(devices::kTestCameraNode);
        } else {
            in->cameraNode = nodes[at].node;
            if (!isVideoNode(in->cameraNode) || !QFileInfo::exists(in->cameraNode)) {
                *error = QStringLiteral("Could not open the camera \"%1\"").arg(c.camera);
                return false;
            }
        }
    }

    QStringList missing;
    if (wantsMic || c.pcSound) {
        const devices::AudioSources audio = devices::audioSources();
        const SoundSourceNames names = soundSourceNames(audio, c.microphone, c.pcSound, c.pcSoundDevice);
        if (wantsMic) {
            in->microphone = names.microphone;
            if (!isSoundSourceName(in->microphone)) {
                in->microphone.clear();
                missing << QStringLiteral("Could not find the microphone \"%1\"").arg(c.microphone);
            }
        }
        if (c.pcSound) {
            in->pcSound = names.pcSound;
            if (!isSoundSourceName(in->pcSound)) {
                in->pcSound.clear();
                missing << QStringLiteral("Could not find the PC sound source \"%1\"").arg(c.pcSoundDevice);
            }
        }
    }
    // The PC sound asked for without a source found goes unrecorded too; a
    // sound recording still records its microphone then.
    QStringList unrecorded = missing;
    if (c.pcSoundWanted && !c.pcSound)
        unrecorded << QStringLiteral("No PC sound source was found");
    for (const QString& m : unrecorded)
        if (!m_soundMissing.contains(m))
            m_soundMissing << m;
    if (missing.isEmpty())
        return true;
    // A sound recording needs its source; a video is recorded without the
    // sound that cannot be opened (no sound server), said once per engine.
    if (m_type == 1) {
        *error = missing.join(QLatin1String("; "));
        return false;
    }
    if (!m_soundMissingSaid) {
        m_soundMissingSaid = true;
        qWarning().noquote() << "recording without sound:" << missing.join(QLatin1String("; "));
    }
    return true;
}

bool FfmpegEngine::startPiece(int n)
{
    m_startError.clear();
    m_partial.clear();
    m_lastLine.clear();
    m_summaryLine.clear();
    m_steady = false;
    m_samples.clear();
    m_mediaMs = -1;
    m_originMs = 0;
    m_aligned = false;
    m_expectOrigin = false;
    m_wall.start();
    if (m_ffmpeg.isEmpty()) {
        m_startError = QStringLiteral("Could not start the encoder: ffmpeg is not installed");
        return false;
    }
    if (m_ext.isEmpty() || !QFileInfo(m_config.folder).isDir()) {
        m_startError = QStringLiteral("Could not record: no work folder or file name");
        return false;
    }
    Inputs inputs;
    if (!resolveInputs(&inputs, &m_startError))
        return false;
    m_paced = inputs.test;
    m_piece = n;
    const QString output = piecePath(n);
    // The piece's time starts as its encoder is started.
    inputs.originMs = QDateTime::currentMSecsSinceEpoch();
    const Command cmd = encoderCommand(m_type, m_config, inputs, output);
    if (!cmd.ok) {
        m_startError = cmd.error;
        return false;
    }
    m_aligned = cmd.wallClockTimes;
    if (m_aligned)
        m_originMs = double(inputs.originMs);
    const bool video = m_type != 1;
    m_framesPerSecond = m_aligned && video ? framesPerSecond(m_config.frameRateIndex) : 0;
    m_videoLeadMs = 0;
    {
        QMutexLocker lock(&m_mutex);
        m_lastPiece = output;
    }
    qDebug().noquote() << "encoder:" << m_ffmpeg << cmd.arguments.join(QLatin1Char(' '));

    // A recorder outliving a killed program would grab the screen until the
    // next start; told to end, it closes its fragmented file cleanly.
    m_proc = std::make_unique<process::TiedProcess>(SIGTERM);
    m_proc->setProgram(m_ffmpeg);
    m_proc->setArguments(cmd.arguments);
    m_proc->setWorkingDirectory(m_config.folder);
    // Its messages on stderr; stdout carries the camera's frames for the preview.
    m_proc->setProcessChannelMode(QProcess::SeparateChannels);
    m_proc->setReadChannel(QProcess::StandardError);
    m_previewSize = inputs.preview;
    m_frameBytes.clear();
    if (m_type == 0)
        holdCamera(inputs.cameraNode);
    QProcess* proc = m_proc.get();
    connect(proc, &QProcess::readyReadStandardError, this, [this, proc] {
        if (m_proc.get() == proc)
            consume(proc->readAllStandardError());
    });
    connect(proc, &QProcess::readyReadStandardOutput, this, [this, proc] {
        if (m_proc.get() == proc)
            takeFrames(proc->readAllStandardOutput());
    });
    m_proc->start(QIODevice::ReadWrite);
    if (!m_proc->waitForStarted(5000)) {
        m_startError = QStringLiteral("Could not start the encoder: %1").arg(m_proc->errorString());
        m_proc.reset();
        return false;
    }
    return true;
}

void FfmpegEngine::consume(const QByteArray& data) const
{
    m_partial += data;
    int from = 0;
    for (int i = 0; i < m_partial.size(); ++i) {
        const char ch = m_partial.at(i);
        if (ch != '\r' && ch != '\n')
            continue;
        const QString line = QString::fromUtf8(m_partial.constData() + from, i - from).trimmed();
        from = i + 1;
        if (line.isEmpty())
            continue;
        m_lastLine = line;
        // The first input's start is when its first frame was taken, for
        // every source stamped with the wall clock (grab, test picture, sound).
        if (line.startsWith(QLatin1String("Input #0, ")) ||
            (m_type == 1 && line.startsWith(QLatin1String("Input #")))) {
            m_expectOrigin = true;
        } else if (m_paced && m_originMs <= 0 && line.startsWith(QLatin1String("Press [q] to stop"))) {
            // A test source is read at its own rate from here on; what the
            // encoder reports lags behind under load, and all of it is written.
            m_originMs = double(QDateTime::currentMSecsSinceEpoch());
        } else if (m_expectOrigin && line.contains(QLatin1String("start: "))) {
            m_expectOrigin = false;
            const double start =
                line.section(QLatin1String("start: "), 1).section(QLatin1Char(','), 0, 0).toDouble();
            // Sources with their own clock (some cameras) start near zero.
            const double now = double(QDateTime::currentMSecsSinceEpoch());
            const bool wallClock = start > 1e9 && qAbs(now - start * 1000.0) < 600000.0;
            if (m_aligned) {
                // The picture begins where its first frame was taken.
                if (wallClock && m_type != 1)
                    m_videoLeadMs = qMax(0.0, start * 1000.0 - m_originMs);
            } else if (wallClock) {
                // Sounds are mixed sample by sample from each one's first: the
                // mix runs from the last of them to start.
                m_originMs = qMax(m_originMs, start * 1000.0);
            }
        }
        static const QRegularExpression progress(
            QStringLiteral("time=([0-9]+):([0-9]{2}):([0-9]{2}\\.[0-9]+)"));
        const QRegularExpressionMatch m = progress.match(line);
        static const QRegularExpression frames(QStringLiteral("frame=\\s*([0-9]+)"));
        const QRegularExpressionMatch f =
            m_framesPerSecond > 0 ? frames.match(line) : QRegularExpressionMatch();
        if (m.hasMatch()) {
            const double media =
                f.hasMatch() ? m_videoLeadMs + f.captured(1).toDouble() * 1000.0 / m_framesPerSecond
                             : m.captured(1).toDouble() * 3600000.0 + m.captured(2).toDouble() * 60000.0 +
                                   m.captured(3).toDouble() * 1000.0;
            const qint64 wall = m_wall.elapsed();
            // Laid out sound alone, the reported time counts from the first
            // report: no position to catch up with.
            if (!m_aligned || m_framesPerSecond > 0) {
                m_mediaMs = media;
                m_mediaWallMs = wall;
            }
            if (!m_steady) {
                // The first lines come while the encoder still starts up; what
                // it grabbed meanwhile is caught up in a burst. Its time counts
                // once it has run with the wall clock for half a second.
                if (m_originMs > 0 || m_paced)
                    m_steady = true;
                for (const Sample& earlier : qAsConst(m_samples)) {
                    const qint64 dWall = wall - earlier.wallMs;
                    if (dWall >= 450 && qAbs((media - earlier.mediaMs) - double(dWall)) <= 250.0) {
                        m_steady = true;
                        break;
                    }
                }
                // The encoder reads its own sources now.
                if (m_steady)
                    m_warmup.release();
                m_samples.append({wall, media});
                if (m_samples.size() > 64)
                    m_samples.remove(0);
            }
        }
        if (line.contains(QLatin1String("global headers:")))
            m_summaryLine = line;
    }
    m_partial.remove(0, from);
    if (m_partial.size() > 65536) // a line without end is not worth keeping
        m_partial.clear();
}

void FfmpegEngine::takeFrames(const QByteArray& data) const
{
    // Without frames to hand on, stdout is read like stderr.
    if (!m_previewSize.isValid()) {
        consume(data);
        return;
    }
    m_frameBytes += data;
    const int size = m_previewSize.width() * m_previewSize.height() * 3;
    const int whole = m_frameBytes.size() / size;
    if (whole == 0)
        return;
    // Only the newest whole frame is worth showing.
    const uchar* last = reinterpret_cast<const uchar*>(m_frameBytes.constData()) + (whole - 1) * size;
    camera::publishFrame(m_heldNode, QImage(last, m_previewSize.width(), m_previewSize.height(),
                                            m_previewSize.width() * 3, QImage::Format_RGB888)
                                         .copy());
    m_frameBytes.remove(0, whole * size);
}

void FfmpegEngine::holdCamera(const QString& node)
{
    if (node == m_heldNode)
        return;
    releaseCamera();
    m_heldNode = node;
    if (!node.isEmpty())
        camera::setHeld(node, true, m_previewSize);
}

void FfmpegEngine::releaseCamera()
{
    if (!m_heldNode.isEmpty())
        camera::setHeld(m_heldNode, false);
    m_heldNode.clear();
}

void FfmpegEngine::pull(int waitMs) const
{
    if (!m_proc)
        return;
    if (m_proc->state() == QProcess::Running)
        m_proc->waitForReadyRead(waitMs);
    else
        m_proc->waitForFinished(0);
    consume(m_proc->readAllStandardError());
    takeFrames(m_proc->readAllStandardOutput());
}

// Where the piece's clock stands now, in the encoder's time; -1 before it runs.
double FfmpegEngine::clockPositionMs() const
{
    if (m_originMs > 0)
        return double(QDateTime::currentMSecsSinceEpoch()) - m_originMs;
    // No sample is taken once the time counts: the last is where it began.
    if (m_steady && !m_samples.isEmpty())
        return m_samples.constLast().mediaMs + double(m_wall.elapsed() - m_samples.constLast().wallMs);
    return -1;
}

// A busy machine leaves the encoder behind what it has been given, and "q"
// drops what still waits in its queues: the end of what the user saw recorded.
bool FfmpegEngine::behindTarget() const
{
    // Reports come a stats period apart; the encoder has gone on since.
    return m_endTarget > 0 && m_mediaMs >= 0 &&
           m_mediaMs + double(qMin<qint64>(m_wall.elapsed() - m_mediaWallMs, 300)) < m_endTarget;
}

void FfmpegEngine::beginEnd()
{
    pull();
    const bool running = m_proc->state() != QProcess::NotRunning;
    if (running && m_originMs > 0 && (m_type == 2 || m_type == 3)) {
        // The clock stops here; what the encoder grabs until it reads the
        // "q" is cut at the merge.
        const qint64 at = qint64(double(QDateTime::currentMSecsSinceEpoch()) - m_originMs);
        QMutexLocker lock(&m_mutex);
        m_pieceEndMs.insert(m_piece, at);
    }
    m_endTarget = running && m_steady && !m_abnormal ? clockPositionMs() : -1;
    m_endSeen = m_mediaMs;
    m_endWaited.start();
    m_endStill.start();
    m_endPhase.start();
    m_ending = Ending::CatchingUp;
}

bool FfmpegEngine::stepEnd(int waitMs)
{
    const bool running = m_proc->state() == QProcess::Running;
    switch (m_ending) {
    case Ending::None:
    case Ending::CatchingUp:
        if (running && behindTarget() && m_endWaited.elapsed() < kCatchUpWaitMs &&
            m_endStill.elapsed() < kCatchUpStallMs) {
            pull(waitMs);
            if (m_mediaMs > m_endSeen) {
                m_endSeen = m_mediaMs;
                m_endStill.restart();
            }
            return false;
        }
        if (m_endWaited.elapsed() > 200)
            qDebug().noquote() << "encoder caught up from behind in" << m_endWaited.elapsed() << "ms, at"
                               << m_mediaMs << "of" << m_endTarget << "ms";
        if (m_proc->state() != QProcess::NotRunning) {
            m_proc->write("q");
            if (waitMs > 0)
                m_proc->waitForBytesWritten(1000);
        }
        m_ending = Ending::Closing;
        m_endPhase.restart();
        return false;
    case Ending::Closing:
    case Ending::Terminating:
    case Ending::Killing:
        break;
    }
    if (m_proc->state() == QProcess::NotRunning)
        return true;
    if (waitMs > 0)
        m_proc->waitForFinished(waitMs);
    else
        pull();
    if (m_proc->state() == QProcess::NotRunning)
        return true;
    const qint64 limit = m_ending == Ending::Closing ? (m_abnormal ? 3000 : kStopWaitMs) : 3000;
    if (m_endPhase.elapsed() < limit)
        return false;
    if (m_ending == Ending::Closing) {
        qWarning() << "encoder did not close its file in time; ending pid" << m_proc->processId();
        m_proc->terminate();
        m_ending = Ending::Terminating;
    } else if (m_ending == Ending::Terminating) {
        m_proc->kill();
        m_ending = Ending::Killing;
    } else {
        return true;
    }
    m_endPhase.restart();
    return false;
}

bool FfmpegEngine::finishEnd()
{
    m_ending = Ending::None;
    consume(m_proc->readAllStandardError());
    takeFrames(m_proc->readAllStandardOutput());
    consume("\n");
    if (m_proc->exitStatus() != QProcess::NormalExit || m_proc->exitCode() != 0)
        qWarning().noquote() << "encoder ended with" << m_proc->exitCode() << ":" << m_lastLine;
    m_proc.reset();
    QString piece;
    {
        QMutexLocker lock(&m_mutex);
        piece = m_lastPiece;
    }
    return playable(piece);
}

bool FfmpegEngine::endPiece()
{
    if (!m_proc)
        return false;
    // A stop under way without blocking is finished here, and told.
    if (m_ending == Ending::None)
        beginEnd();
    while (!stepEnd(100)) {
    }
    const bool ok = finishEnd();
    if (auto done = std::move(m_endDone)) {
        m_endDone = nullptr;
        if (m_endReleasesCamera)
            releaseCamera();
        done(ok ? 1 : 0);
    }
    return ok;
}

void FfmpegEngine::endStepLater()
{
    // A step every 20 ms from the event loop: the window goes on meanwhile.
    QTimer::singleShot(20, this, [this] {
        if (!m_proc || m_ending == Ending::None || !m_endDone)
            return; // finished by a blocking call meanwhile
        if (!stepEnd(0)) {
            endStepLater();
            return;
        }
        const bool ok = finishEnd();
        if (m_endReleasesCamera)
            releaseCamera();
        auto done = std::move(m_endDone);
        m_endDone = nullptr;
        done(ok ? 1 : 0);
    });
}

void FfmpegEngine::endLater(std::function<void(int)> done, bool releases)
{
    if (m_proc && m_endDone) {
        // A close under way (a pause's, or a first stop): this one ends with it.
        m_endReleasesCamera = m_endReleasesCamera || releases;
        m_endDone = [first = std::move(m_endDone), done = std::move(done)](int ok) {
            first(ok);
            done(ok);
        };
        return;
    }
    m_endDone = std::move(done);
    m_endReleasesCamera = releases;
    beginEnd();
    endStepLater();
}

void FfmpegEngine::StopRecordingLater(std::function<void(int)> done)
{
    if (!m_proc) {
        // Closed at the pause already: answered now.
        done(StopRecording());
        return;
    }
    endLater(std::move(done), true);
}

void FfmpegEngine::SuspendRecordingLater(std::function<void(int)> done)
{
    if (!m_proc) {
        done(0);
        return;
    }
    endLater(std::move(done), false);
}

int FfmpegEngine::StartRecording(int recordType)
{
    if (m_proc)
        endPiece();
    m_type = recordType;
    m_abnormal = false;
    m_soundMissing.clear();
    {
        QMutexLocker lock(&m_mutex);
        m_mergeFolder = m_config.folder;
        m_mergeFirst = m_config.fileName;
        m_lastPiece.clear();
        m_pieceEndMs.clear();
    }
    if (!startPiece(0)) {
        qWarning().noquote() << "recording not started:" << m_startError;
        releaseCamera();
        return 0;
    }
    return 1;
}

int FfmpegEngine::StopRecording()
{
    m_warmup.release();
    // The camera is free again once the recording ends.
    struct Release {
        FfmpegEngine* e;
        ~Release() { e->releaseCamera(); }
    } release{this};
    if (m_proc)
        return endPiece() ? 1 : 0;
    // Stopped while paused: the last piece was closed at the pause.
    QString piece;
    {
        QMutexLocker lock(&m_mutex);
        piece = m_lastPiece;
    }
    return !piece.isEmpty() && playable(piece) ? 1 : 0;
}

QString FfmpegEngine::ReadLineData()
{
    pull();
    if (!m_proc)
        return m_startError.isEmpty() ? m_lastLine : m_startError;
    if (m_proc->state() == QProcess::NotRunning) {
        // An encoder that ended before it recorded anything could not open
        // what it was to record.
        if (!m_steady)
            return QStringLiteral("Could not record: ") + m_lastLine;
        if (!m_summaryLine.isEmpty())
            return m_summaryLine;
    }
    if (!m_steady)
        return QStringLiteral("encoder starting");
    const int at = m_lastLine.lastIndexOf(QLatin1String("time="));
    if (m_originMs > 0 && at >= 0) {
        // What the encoder has written lags behind what it has grabbed, most
        // at the start; the position is how long the grab has run.
        const double position = double(QDateTime::currentMSecsSinceEpoch()) - m_originMs;
        const int end = m_lastLine.indexOf(QLatin1Char(' '), at);
        QString line = m_lastLine;
        line.replace(at + 5, (end < 0 ? line.size() : end) - at - 5,
                     durationText(qint64(qMax(0.0, position))));
        return line;
    }
    return m_lastLine;
}

QString FfmpegEngine::ReadLineMergeData()
{
    return QString();
}

QString FfmpegEngine::ReadLineMergeDataKeyword(QString keyword)
{
    QString folder;
    {
        QMutexLocker lock(&m_mutex);
        folder = m_mergeFolder;
    }
    QFile report(QDir(folder).filePath(QStringLiteral("mergereport.log")));
    if (keyword.isEmpty() || !report.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(report.readAll());
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts))
        if (line.contains(keyword))
            return line;
    return QString();
}

void FfmpegEngine::DeviceSave(QString folder)
{
    if (!devices::DeviceSave(folder))
        qWarning() << "device listing not written to" << folder;
}

QString FfmpegEngine::GetDeviceList()
{
    return QString();
}

QString FfmpegEngine::GetDurationTime(QString folder)
{
    QString piece;
    {
        QMutexLocker lock(&m_mutex);
        piece = m_lastPiece;
    }
    if (piece.isEmpty())
        return QString();
    const qint64 ms = untrunc::durationMs(QDir(folder).filePath(QFileInfo(piece).fileName()));
    return ms > 0 ? durationText(ms) : QString();
}

int FfmpegEngine::SuspendRecording()
{
    return m_proc && endPiece() ? 1 : 0;
}

int FfmpegEngine::ResumeRecording(int recordType, int pauseCount)
{
    if (m_proc)
        endPiece();
    m_type = recordType;
    if (!startPiece(pauseCount)) {
        qWarning().noquote() << "recording not resumed:" << m_startError;
        return 0;
    }
    return 1;
}

void FfmpegEngine::MergeRecording(int pauseCount)
{
    QString folder;
    QString first;
    {
        QMutexLocker lock(&m_mutex);
        folder = m_mergeFolder;
        first = m_mergeFirst;
    }
    const int dot = first.lastIndexOf(QLatin1Char('.'));
    if (m_ffmpeg.isEmpty() || dot <= 0 || !QFileInfo(folder).isDir())
        return;
    const QString base = first.left(dot);
    const QString ext = first.mid(dot + 1);
    const QDir dir(folder);
    // The out points belong to this engine's own recording only.
    QHash<int, qint64> ends;
    {
        QMutexLocker lock(&m_mutex);
        if (first == m_config.fileName)
            ends = m_pieceEndMs;
    }
    QStringList pieces;
    QList<qint64> outPoints;
    for (int i = 0; i <= pauseCount; ++i) {
        const QString p = dir.filePath(i == 0 ? first : QStringLiteral("%1_%2.%3").arg(base).arg(i).arg(ext));
        if (QFileInfo(p).isFile()) {
            pieces << p;
            outPoints << ends.value(i);
        } else {
            qWarning() << "merge: piece missing" << p;
        }
    }
    const QString list = dir.filePath(base + QStringLiteral("_concat.txt"));
    QFile listFile(list);
    if (pieces.isEmpty() || !listFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    listFile.write(concatList(pieces, outPoints));
    listFile.close();

    process::TiedProcess merge(SIGKILL);
    merge.setProcessChannelMode(QProcess::MergedChannels);
    merge.setStandardOutputFile(dir.filePath(QStringLiteral("mergereport.log")));
    merge.setStandardInputFile(QProcess::nullDevice());
    // Pieces of this engine's recording are at its frame rate; others keep theirs.
    const int fps = first == m_config.fileName && m_type != 1 ? framesPerSecond(m_config.frameRateIndex) : 0;
    merge.start(m_ffmpeg, mergeArguments(list, dir.filePath(QStringLiteral("%1_merge.%2").arg(base, ext)),
                                         fps, m_aligned));
    if (!merge.waitForStarted(5000)) {
        qWarning() << "merge did not start:" << merge.errorString();
    } else if (!merge.waitForFinished(kMergeWaitMs)) {
        qWarning() << "merge did not end in time; ending pid" << merge.processId();
        merge.kill();
        merge.waitForFinished(3000);
    }
    QFile::remove(list);
}

void FfmpegEngine::DeviceAvailableSetting(QString folder, QString cameraName, int cameraIndex)
{
    if (!devices::DeviceAvailableSetting(folder, cameraName, cameraIndex))
        qWarning() << "camera capabilities not written for" << cameraName;
}

bool FfmpegEngine::HardwareCheckReady()
{
    if (m_hardwareChecked || m_ffmpeg.isEmpty())
        return true;
    if (m_hardwareProbe.valid())
        return m_hardwareProbe.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (keptHardwareEncoder(m_ffmpeg, m_probeCacheFile, &m_hardware)) {
        m_hardwareChecked = true;
        return true;
    }
    m_hardwareProbe = std::async(std::launch::async, [ffmpeg = m_ffmpeg, cache = m_probeCacheFile] {
        return cachedHardwareEncoder(ffmpeg, cache);
    });
    return false;
}

bool FfmpegEngine::GPUHardwareCheck(QString, int)
{
    // Not asked at start-up: the trial encodes cost it most of its time. The
    // answer is kept per ffmpeg build, and the machine's encoders do not
    // change while the program runs.
    if (m_hardwareProbe.valid())
        m_hardware = m_hardwareProbe.get();
    else if (!m_hardwareChecked && !m_ffmpeg.isEmpty())
        m_hardware = cachedHardwareEncoder(m_ffmpeg, m_probeCacheFile);
    m_hardwareChecked = true;
    return !m_hardware.isEmpty();
}

HardwareEncoder FfmpegEngine::hardwareEncoder() const
{
    return m_hardware;
}

void FfmpegEngine::SetAbnormalRecStop()
{
    m_abnormal = true;
}

void FfmpegEngine::SetMergeParam(QString folder, QString firstPieceName)
{
    QMutexLocker lock(&m_mutex);
    m_mergeFolder = folder;
    m_mergeFirst = firstPieceName;
}

void FfmpegEngine::PrepareSound(const QString& microphone, bool pcSound, const QString& pcSoundDevice)
{
    if (testInputProfile())
        return;
    m_warmup.hold(microphone, pcSound, pcSoundDevice);
}

bool FfmpegEngine::IsEncoderRunning() const
{
    if (!m_proc)
        return false;
    pull();
    return m_proc->state() == QProcess::Running;
}

double FfmpegEngine::firstFrameAtMs() const
{
    return m_aligned && m_videoLeadMs > 0 ? m_originMs + m_videoLeadMs : -1;
}

qint64 FfmpegEngine::encoderPid() const
{
    return m_proc && m_proc->state() != QProcess::NotRunning ? m_proc->processId() : 0;
}

} // namespace kestrum
