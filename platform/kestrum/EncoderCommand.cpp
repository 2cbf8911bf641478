#include "platform/kestrum/EncoderCommand.h"

#include <QRegularExpression>

namespace kestrum
{

const char* const kInputProfileEnv = "VISTREL_RECORD_INPUT";

bool testInputProfile()
{
    return qgetenv(kInputProfileEnv) == "test";
}

QRect captureAreaOf(const QRect& r)
{
    const int w = (r.width() + 1) & ~1;
    const int h = (r.height() + 1) & ~1;
    return QRect(r.x() - 1, r.y() - 1, w, h);
}

int framesPerSecond(int frameRateIndex)
{
    static const int rates[] = {5, 10, 15, 20, 25, 30};
    return rates[qBound(0, frameRateIndex, 5)];
}

int audioKbps(int audioBitRateIndex)
{
    static const int rates[] = {96, 128, 192, 256, 320};
    return rates[qBound(0, audioBitRateIndex, 4)];
}

QString encoderPreset(int preset)
{
    // Large pictures get the cheapest preset so the encoder keeps up.
    switch (preset) {
    case 0:
        return QStringLiteral("ultrafast");
    case 1:
    case 2:
        return QStringLiteral("superfast");
    default:
        return QStringLiteral("veryfast");
    }
}

bool isVideoNode(const QString& node)
{
    static const QRegularExpression re(QStringLiteral("^/dev/video[0-9]{1,3}$"));
    return re.match(node).hasMatch();
}

bool isSoundSourceName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.:@+-]{0,200}$"));
    return re.match(name).hasMatch();
}

bool isDisplayName(const QString& display)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._-]*:[0-9]{1,5}(\\.[0-9]{1,3})?$"));
    return re.match(display).hasMatch();
}

bool isSizeText(const QString& size)
{
    static const QRegularExpression re(QStringLiteral("^[1-9][0-9]{1,4}x[1-9][0-9]{1,4}$"));
    return re.match(size).hasMatch();
}

namespace
{

QString num(int v)
{
    return QString::number(v);
}

void addLavfi(QStringList& a, const QString& graph)
{
    // Test sources run as fast as they can unless read at their own rate.
    a << QStringLiteral("-re") << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
      << graph;
}

QString evenSizeText(const QString& size)
{
    const QStringList wh = size.split(QLatin1Char('x'));
    return QStringLiteral("%1x%2").arg(wh[0].toInt() & ~1).arg(wh[1].toInt() & ~1);
}

// A test picture stands in for a capture device: stamped with the time each
// frame is taken and made no faster than real time, so a busy machine makes
// the video repeat frames, as a real grab does, instead of cutting it short.
void addLiveLavfi(QStringList& a, const QString& graph)
{
    a << QStringLiteral("-use_wallclock_as_timestamps") << QStringLiteral("1") << QStringLiteral("-f")
      << QStringLiteral("lavfi") << QStringLiteral("-i") << graph + QStringLiteral(",realtime");
}

} // namespace

Command encoderCommand(int type, const EngineConfig& c, const Inputs& in, const QString& output)
{
    Command cmd;
    const bool screen = type == 2 || type == 3;
    const bool camera = type == 0;
    const bool video = screen || camera;
    if (type < 0 || type > 3) {
        cmd.error = QStringLiteral("Could not record: unknown record type %1").arg(type);
        return cmd;
    }
    const int fps = framesPerSecond(c.frameRateIndex);
    QStringList& a = cmd.arguments;
    a << QStringLiteral("-hide_banner") << QStringLiteral("-loglevel") << QStringLiteral("info")
      << QStringLiteral("-stats_period") << QStringLiteral("0.25") << QStringLiteral("-y");
    // Each source stamps what it takes with the wall clock: the grab with its
    // moment, the camera with its capture, the sound server with the moment
    // the sample was heard (its own latency taken off). They open one after
    // the other, up to a second apart; laid out from one origin, each from
    // its first stamp, voice and picture stay in step.
    const bool sound = !in.microphone.isEmpty() || !in.pcSound.isEmpty();
    cmd.wallClockTimes = sound && !in.test && in.originMs > 0;
    if (cmd.wallClockTimes)
        a << QStringLiteral("-copyts");
    const bool hardware = video && !in.hardware.isEmpty();
    if (hardware)
        a << hardwareDeviceArguments(in.hardware);

    int next = 0; // input index
    int videoIn = -1;
    int markIn = -1;
    QString size;
    if (screen) {
        const QRect area = captureAreaOf(c.captureRect);
        if (area.width() < 2 || area.height() < 2) {
            cmd.error = QStringLiteral("Could not record: empty capture area");
            return cmd;
        }
        size = QStringLiteral("%1x%2").arg(area.width()).arg(area.height());
        if (in.test) {
            addLiveLavfi(a, QStringLiteral("testsrc=size=%1:rate=%2").arg(size).arg(fps));
        } else {
            if (!isDisplayName(in.display)) {
                cmd.error = QStringLiteral("Could not record the screen: no X display");
                return cmd;
            }
            // A raw grab needs no probing: without it the first frame comes at once.
            a << QStringLiteral("-thread_queue_size") << QStringLiteral("512") << QStringLiteral("-probesize")
              << QStringLiteral("32") << QStringLiteral("-analyzeduration") << QStringLiteral("0")
              << QStringLiteral("-f") << QStringLiteral("x11grab") << QStringLiteral("-framerate") << num(fps)
              << QStringLiteral("-video_size") << size << QStringLiteral("-draw_mouse") << QStringLiteral("1")
              << QStringLiteral("-i")
              << QStringLiteral("%1+%2,%3").arg(in.display).arg(area.x()).arg(area.y());
        }
        videoIn = next++;
    } else if (camera) {
        if (!isSizeText(c.resolution)) {
            cmd.error = QStringLiteral("Could not record the camera: no picture size");
            return cmd;
        }
        size = evenSizeText(c.resolution);
        if (in.test || in.cameraNode == QLatin1String("test")) {
            addLiveLavfi(a, QStringLiteral("testsrc=size=%1:rate=%2").arg(size).arg(fps));
        } else {
            if (!isVideoNode(in.cameraNode)) {
                cmd.error = QStringLiteral("Could not record the camera: no device");
                return cmd;
            }
            a << QStringLiteral("-thread_queue_size") << QStringLiteral("512") << QStringLiteral("-f")
              << QStringLiteral("v4l2") << QStringLiteral("-framerate") << num(fps)
              << QStringLiteral("-video_size") << size;
            if (c.mjpegCamera)
                a << QStringLiteral("-input_format") << QStringLiteral("mjpeg");
            a << QStringLiteral("-i") << in.cameraNode;
        }
        videoIn = next++;
    }
    if (screen && !in.watermark.isEmpty()) {
        a << QStringLiteral("-i") << QStringLiteral("file:") + in.watermark;
        markIn = next++;
    }

    // Unaligned (the test sources), a sound recording's clock runs from its
    // last source to open, whose first sample is where the mix begins: the
    // voice opens last, so it is the one in step with the pages.
    QList<int> audioIns;
    const bool voiceLast = type == 1 && !cmd.wallClockTimes;
    for (const QString* source :
         {voiceLast ? &in.pcSound : &in.microphone, voiceLast ? &in.microphone : &in.pcSound}) {
        if (source->isEmpty())
            continue;
        if (in.test) {
            const int freq = source == &in.microphone ? 440 : 660;
            addLavfi(a, QStringLiteral("sine=frequency=%1:sample_rate=48000").arg(freq));
        } else {
            if (!isSoundSourceName(*source)) {
                cmd.error = QStringLiteral("Could not record sound: no source");
                return cmd;
            }
            // Probing a source that is quiet (an idle output's monitor) waits
            // for sound that may not come: its format is the one asked for.
            // Handed on every 20 ms: left to itself the sound server sends
            // (and an output's monitor renders ahead) up to two seconds at once.
            a << QStringLiteral("-thread_queue_size") << QStringLiteral("512") << QStringLiteral("-probesize")
              << QStringLiteral("32") << QStringLiteral("-analyzeduration") << QStringLiteral("0")
              << QStringLiteral("-f") << QStringLiteral("pulse") << QStringLiteral("-sample_rate")
              << num(kSoundRate) << QStringLiteral("-channels") << QStringLiteral("2")
              << QStringLiteral("-fragment_size") << num(kSoundRate / 50 * 2 * 2) << QStringLiteral("-i")
              << *source;
        }
        audioIns << next++;
    }
    if (!video && audioIns.isEmpty()) {
        cmd.error = QStringLiteral("Could not record sound: no microphone");
        return cmd;
    }

    QStringList graph;
    QString videoOut;
    QString audioOut;
    if (video) {
        const QString upload = hardware ? hardwareUploadFilter(in.hardware) : QString();
        if (markIn >= 0) {
            graph << QStringLiteral("[%1:v][%2:v]overlay=W-w-16:H-h-16,format=yuv420p%3[vout]")
                         .arg(videoIn)
                         .arg(markIn)
                         .arg(upload.isEmpty() ? QString() : QLatin1Char(',') + upload);
            videoOut = QStringLiteral("[vout]");
        } else if (camera && in.preview.isValid()) {
            // One camera, two readers: the recording and the preview's frames.
            graph << QStringLiteral(
                         "[%1:v]split=2[vrec][vpre];[vpre]fps=15,scale=%2:%3,format=rgb24[vpreview]")
                         .arg(videoIn)
                         .arg(in.preview.width())
                         .arg(in.preview.height());
            videoOut = QStringLiteral("[vrec]");
            if (!upload.isEmpty()) {
                graph << QStringLiteral("[vrec]%1[vout]").arg(upload);
                videoOut = QStringLiteral("[vout]");
            }
        } else if (!upload.isEmpty()) {
            graph << QStringLiteral("[%1:v]%2[vout]").arg(videoIn).arg(upload);
            videoOut = QStringLiteral("[vout]");
        } else {
            videoOut = QStringLiteral("%1:v").arg(videoIn);
        }
    }
    // Laid out from the origin: silence until a source opened, then its
    // samples one after the other from where the first was stamped. Only
    // the first stamp counts: the sound server's later ones jump by up to
    // half a second while the encoder reads what piled up as it started,
    // and a source following them gains or loses that much sound, which
    // the mix, adding the sources sample by sample, moves away from the
    // picture.
    QStringList sounds;
    for (int i : qAsConst(audioIns)) {
        if (!cmd.wallClockTimes) {
            sounds << QStringLiteral("%1:a").arg(i);
            continue;
        }
        graph << QStringLiteral("[%1:a]asetpts=N/SR/TB+STARTPTS,aresample=async=1:min_hard_comp=0.02:"
                                "first_pts=%2[a%1]")
                     .arg(i)
                     .arg(in.originMs * (kSoundRate / 1000));
        sounds << QStringLiteral("[a%1]").arg(i);
    }
    if (sounds.size() == 2) {
        const auto bracket = [](const QString& s) {
            return s.startsWith(QLatin1Char('[')) ? s : '[' + s + ']';
        };
        graph << QStringLiteral("%1%2amix=inputs=2:duration=longest[aout]")
                     .arg(bracket(sounds[0]), bracket(sounds[1]));
        audioOut = QStringLiteral("[aout]");
    } else if (sounds.size() == 1) {
        audioOut = sounds[0];
    }
    if (!graph.isEmpty())
        a << QStringLiteral("-filter_complex") << graph.join(QLatin1Char(';'));
    if (video)
        a << QStringLiteral("-map") << videoOut;
    if (!audioOut.isEmpty())
        a << QStringLiteral("-map") << audioOut;

    if (video) {
        const int kbps = qMax(100, c.videoBitRate);
        if (hardware)
            a << QStringLiteral("-c:v") << in.hardware.name;
        else
            a << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
              << encoderPreset(c.preset) << QStringLiteral("-tune") << QStringLiteral("zerolatency")
              << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
        a << QStringLiteral("-b:v") << QStringLiteral("%1k").arg(kbps) << QStringLiteral("-maxrate")
          << QStringLiteral("%1k").arg(kbps) << QStringLiteral("-bufsize")
          << QStringLiteral("%1k").arg(2 * kbps);
        // Stamped frames keep their moments: moved onto a grid of whole
        // frames, each could move by up to a frame from its sound.
        if (cmd.wallClockTimes)
            a << QStringLiteral("-fps_mode") << QStringLiteral("passthrough");
        else
            a << QStringLiteral("-r") << num(fps);
        a << QStringLiteral("-g") << num(2 * fps);
    }
    if (!audioOut.isEmpty()) {
        a << QStringLiteral("-c:a") << (type == 1 ? QStringLiteral("libmp3lame") : QStringLiteral("aac"))
          << QStringLiteral("-b:a") << QStringLiteral("%1k").arg(audioKbps(c.audioBitRateIndex))
          << QStringLiteral("-ac") << QStringLiteral("2");
    }
    // Containers that stay readable when the recording is cut, written out
    // packet by packet, so a cut loses at most the last half second.
    a << QStringLiteral("-flush_packets") << QStringLiteral("1");
    if (type == 1) {
        a << QStringLiteral("-f") << QStringLiteral("mp3");
    } else if (output.endsWith(QLatin1String(".flv"))) {
        a << QStringLiteral("-f") << QStringLiteral("flv");
    } else {
        a << QStringLiteral("-f") << QStringLiteral("mp4") << QStringLiteral("-frag_duration")
          << QStringLiteral("500000") << QStringLiteral("-movflags")
          << QStringLiteral("+frag_keyframe+empty_moov+default_base_moof");
    }
    a << QStringLiteral("file:") + output;
    if (camera && in.preview.isValid())
        a << QStringLiteral("-map") << QStringLiteral("[vpreview]") << QStringLiteral("-c:v")
          << QStringLiteral("rawvideo") << QStringLiteral("-f") << QStringLiteral("rawvideo")
          << QStringLiteral("pipe:1");
    cmd.ok = true;
    return cmd;
}

QSize previewFrameSize(const QString& cameraSize)
{
    if (!isSizeText(cameraSize))
        return QSize();
    const QStringList wh = cameraSize.split(QLatin1Char('x'));
    const int w = wh[0].toInt();
    const int h = wh[1].toInt();
    const int pw = qMin(640, w) & ~1;
    return QSize(pw, qMax(2, (pw * h / w) & ~1));
}

QByteArray concatList(const QStringList& pieces, const QList<qint64>& outPointsMs)
{
    QByteArray list;
    for (int i = 0; i < pieces.size(); ++i) {
        QString quoted = pieces[i];
        quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
        list += "file 'file:" + quoted.toUtf8() + "'\n";
        const qint64 out = outPointsMs.value(i);
        if (out > 0)
            list += "outpoint " + QByteArray::number(double(out) / 1000.0, 'f', 3) + "\n";
    }
    return list;
}

QStringList mergeArguments(const QString& listFile, const QString& output, int fps, bool stamped)
{
    QStringList a{QStringLiteral("-hide_banner"),
                  QStringLiteral("-nostdin"),
                  QStringLiteral("-y"),
                  QStringLiteral("-f"),
                  QStringLiteral("concat"),
                  QStringLiteral("-safe"),
                  QStringLiteral("0"),
                  QStringLiteral("-i"),
                  QStringLiteral("file:") + listFile,
                  QStringLiteral("-c"),
                  QStringLiteral("copy")};
    if (fps > 0 && output.endsWith(QLatin1String(".mp4")))
        a << QStringLiteral("-video_track_timescale") << QString::number(stamped ? fps * 1000 : fps);
    a << QStringLiteral("file:") + output;
    return a;
}

QString durationText(qint64 ms)
{
    const qint64 cs = qMax<qint64>(0, ms) / 10;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(cs / 360000, 2, 10, QLatin1Char('0'))
        .arg((cs / 6000) % 60, 2, 10, QLatin1Char('0'))
        .arg((cs / 100) % 60, 2, 10, QLatin1Char('0'))
        .arg(cs % 100, 2, 10, QLatin1Char('0'));
}

QString watermarkFileName(const QString& brandCode)
{
    return brandCode == QLatin1String("TORVA") || brandCode == QLatin1String("PELLIX")
               ? QStringLiteral("watermark.png")
               : QStringLiteral("watermark_vistrel.png");
}

} // namespace kestrum
