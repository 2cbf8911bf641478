// Camera and sound recordings made from the board bar's record button on a
// real desktop, with the test camera and a private sound server: the kind
// popup, the file-name prompt, pause and continue, the stop by the button
// and by the clock, the finished box and the contents file it leaves. Then
// that file opened again as a user reaches it: on the command line, as a
// double-click finds it through the MIME database, in a second start, and
// through the open chooser; and a damaged one.

#include "DesktopSession.h"

#include "storage/Archiver.h"
#include "tests/camera/PulseServer.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace
{

QString program()
{
    return qEnvironmentVariable("VISTREL_TEST_PROGRAM", QStringLiteral(VISTREL_PROGRAM));
}

// A remembered account that does not log in by itself, and the recording
// options under test: the file-name prompt, and for the clock's stop its time.
// The clock leaves room for two strokes, a page turn and a pause on a loaded
// machine: it must not stop the recording before the pause is asked.
constexpr int kClockStopSeconds = 20;

QByteArray config(bool autoStop)
{
    QByteArray c = "[UserInfo]\nUserID=teacher@example.org\nUserSocial=true\n[Record]\nName=true\n";
    if (autoStop)
        c += "AutoStop=2\nASHour=0\nASMinute=0\nASSecond=" + QByteArray::number(kClockStopSeconds) +
             "\nASNextAction=0\n";
    return c;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool runTool(const QString& tool, const QStringList& args, QString* output = nullptr, int* exitCode = nullptr,
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, args);
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    if (exitCode)
        *exitCode = p.exitCode();
    return p.exitStatus() == QProcess::NormalExit;
}

struct Member {
    bool folder = false;
    qint64 size = -1;
    QString method;
};

// The archive's members as the archiver lists them technically.
QMap<QString, Member> members(const QString& archiver, const QString& archive)
{
    QString out;
    int code = -1;
    QMap<QString, Member> found;
    if (!runTool(archiver, {"l", "-slt", archive}, &out, &code) || code != 0)
        return found;
    QString path;
    bool listing = false;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("----------"))) {
            listing = true;
            continue;
        }
        if (!listing)
            continue;
        if (line.startsWith(QLatin1String("Path = "))) {
            path = line.mid(7).trimmed();
            found[path];
        } else if (line.startsWith(QLatin1String("Attributes = ")) && !path.isEmpty()) {
            found[path].folder = line.mid(13).startsWith(QLatin1Char('D'));
        } else if (line.startsWith(QLatin1String("Size = ")) && !path.isEmpty()) {
            found[path].size = line.mid(7).trimmed().toLongLong();
        } else if (line.startsWith(QLatin1String("Method = ")) && !path.isEmpty()) {
            found[path].method = line.mid(9).trimmed();
        }
    }
    return found;
}

struct Visit {
    QString create;
    qint64 access = -1;
};

QVector<Visit> noteVisits(const QString& notesXml)
{
    QVector<Visit> visits;
    QXmlStreamReader xml(readAll(notesXml));
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("NoteInfo")) {
            visits.push_back(
                {xml.attributes().value("Create").toString(), xml.attributes().value("Access").toLongLong()});
        }
        if (xml.hasError())
            break;
        if (!xml.isStartElement())
            xml.readNext();
    }
    return visits;
}

// Media positions of a note event file's event marks of one kind.
QList<qint64> markTimes(const QString& eventFile, int kind)
{
    QList<qint64> times;
    QXmlStreamReader xml(readAll(eventFile));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("EM") &&
            xml.attributes().value("KD").toInt() == kind)
            times << xml.attributes().value("MP").toLongLong();
    }
    return times;
}

// How long the media lasts when ffmpeg decodes all of it, in ms; -1 when it fails.
qint64 decodedLength(const QString& media, QString* errors)
{
    QString out;
    int code = -1;
    if (!runTool(QStringLiteral("/usr/bin/ffmpeg"),
                 {"-hide_banner", "-nostdin", "-i", media, "-f", "null", "-"}, &out, &code) ||
        code != 0) {
        *errors = out.right(2000);
        return -1;
    }
    static const QRegularExpression time(QStringLiteral("time=(\\d+):(\\d+):(\\d+)\\.(\\d+)"));
    qint64 ms = -1;
    for (auto it = time.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        ms = ((m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60 +
              m.captured(3).toLongLong()) *
                 1000 +
             qRound(QStringLiteral("0.%1").arg(m.captured(4)).toDouble() * 1000);
    }
    if (ms < 0)
        *errors = out.right(2000);
    return ms;
}

struct Stroke {
    QPoint from, to;
    QRect area() const { return QRect(from, to).normalized().adjusted(-4, -4, 4, 4); }
};

bool inked(QRgb c)
{
    return qGray(c) > 180;
} // the white pen on the chalk board

} // namespace

class TestDesktopRecordedContents : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopSession> m_desk;
    std::unique_ptr<PulseServer> m_pulse;
    QRect m_window;
    QTemporaryDir m_kept;                     // the recorded files, kept for the open checks
    QMap<QString, QString> m_archives;        // kind → kept contents file
    QMap<QString, QVector<Stroke>> m_strokes; // kind → the stroke of each page, in window terms
    QMap<QString, QString> m_media;           // kind → its recording's member name
    int m_r = 1;                              // the screen's scale; places below are at 100 %

    DesktopSession& desk() { return *m_desk; }

    // A grab kept for a look, named by the check that failed.
    QString keep(const QString& name) { return desk().keepTestGrab(name); }

    // Places on the board bar, which is centred over the window, given at
    // 100 % and scaled with the screen.
    QPoint bar(int dx, int dy = 35) const
    {
        return QPoint(m_window.center().x() + dx * m_r, m_window.top() + dy * m_r);
    }
    QPoint onPage(QPoint p) const { return m_window.topLeft() + p * m_r; }

    // The bar reaches further right while it holds the pause button and the clock.
    bool barShowsRecording() const
    {
        const QImage screen = m_desk->grab();
        const QPoint p = bar(535, 16);
        return screen.valid(p) && qGreen(screen.pixel(p)) < 45;
    }

    double inkIn(const Stroke& s) const
    {
        const QRect r(onPage(s.area().topLeft()), s.area().size() * m_r);
        return DesktopSession::fraction(m_desk->grab(), r, inked);
    }

    QProcessEnvironment programEnvironment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("VISTREL_TEST_CAMERA"), QStringLiteral("1"));
        if (m_pulse)
            env.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(m_pulse->address()));
        return env;
    }

    void startBoard(const QStringList& args)
    {
        VERIFY_KEEPING(desk().launchProgram(program(), args, programEnvironment()),
                       qPrintable(desk().error()));
        VERIFY_KEEPING(desk().waitForMainWindow(),
                       qPrintable(desk().error() + "\n" + desk().programOutput().right(3000)));
        m_window = desk().windowGeometry(desk().mainWindow());
    }

    // A window of the program that was not there before.
    QString newWindow(const QStringList& before, int timeoutMs = 60000)
    {
        QString found;
        DesktopSession::waitUntil(
            [&] {
                for (const QString& id : m_desk->programWindows())
                    if (!before.contains(id) && m_desk->windowGeometry(id).width() > 20) {
                        found = id;
                        return true;
                    }
                return !m_desk->programRunning();
            },
            timeoutMs, 200);
        return found;
    }

    bool gone(const QString& window, int timeoutMs = 30000)
    {
        return DesktopSession::waitUntil([&] { return !m_desk->programWindows().contains(window); },
                                         timeoutMs, 200);
    }

    void dragDrawsInk(const Stroke& s, const QString& name)
    {
        QVERIFY(desk().drag(onPage(s.from), onPage(s.to)));
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return inkIn(s) > 0.01; }, 30000, 300),
                       qPrintable(keep(name)));
    }

    // Answers every question the program asks with `keys` until `done` holds.
    bool answerUntil(const std::function<bool()>& done, const QString& keys, int timeoutMs = 60000)
    {
        const QString main = m_desk->mainWindow();
        return DesktopSession::waitUntil(
            [&] {
                if (done())
                    return true;
                for (const QString& id : m_desk->programWindows()) {
                    const QRect r = m_desk->windowGeometry(id);
                    if (id != main && r.width() > 100 && r.width() < m_window.width())
                        m_desk->keyIn(id, keys);
                }
                return false;
            },
            timeoutMs, 500);
    }

    // Closes the program without saving the board.
    void closeProgram()
    {
        const bool ended = m_desk->closeDecliningQuestions();
        if (!ended)
            writeFile(QDir::current().filePath(QStringLiteral("program-output.txt")),
                      desk().programOutput().toLocal8Bit());
        VERIFY_KEEPING(ended, qPrintable(keep("stays-open") + ", its output in program-output.txt"));
        QVERIFY(!desk().crashed());
    }

    // The MIME type and desktop entry the build writes, installed for the
    // session's user, and a player for the recordings that notes what it was given.
    void installDesktopFiles()
    {
        const QString share = desk().path(QStringLiteral("home/.local/share"));
        QVERIFY(QDir().mkpath(share + "/mime/packages") && QDir().mkpath(share + "/applications"));
        QVERIFY(QFile::copy(QStringLiteral(VISTREL_SHARE_DIR "/mime/packages/vistrel.xml"),
                            share + "/mime/packages/vistrel.xml"));
        QVERIFY(QFile::copy(QStringLiteral(VISTREL_SHARE_DIR "/applications/example.vistrel.Vistrel.desktop"),
                            share + "/applications/example.vistrel.Vistrel.desktop"));
        const QString player = desk().path(QStringLiteral("home/player.sh"));
        QVERIFY(writeFile(player, "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/played.media\"\n"));
        QVERIFY(QFile::setPermissions(player, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(writeFile(share + "/applications/test-player.desktop",
                          "[Desktop Entry]\nType=Application\nName=Player\nExec=" + player.toLocal8Bit() +
                              " %f\nMimeType=video/mp4;audio/mpeg;\n"));
        int code = -1;
        QString out;
        QVERIFY(runTool(QStringLiteral("/usr/bin/update-mime-database"), {share + "/mime"}, &out, &code));
        VERIFY_KEEPING(code == 0, qPrintable(out));
        QVERIFY(runTool(QStringLiteral("/usr/bin/update-desktop-database"), {share + "/applications"}, &out,
                        &code));
        VERIFY_KEEPING(code == 0, qPrintable(out));
    }

    QString xdgMime(const QStringList& args)
    {
        QString out;
        int code = -1;
        runTool(QStringLiteral("/usr/bin/xdg-mime"), args, &out, &code, desk().environment());
        return code == 0 ? out.trimmed() : QStringLiteral("failed: ") + out;
    }

    QString kept(const QString& kind)
    {
        const QString archive = m_archives.value(kind);
        if (archive.isEmpty())
            return QString();
        // Each check gets its own copy inside its session.
        const QString copy = desk().path(QStringLiteral("home/Documents/%1.qdc").arg(kind));
        QDir().mkpath(QFileInfo(copy).absolutePath());
        return QFile::copy(archive, copy) ? copy : QString();
    }

    // Waits for the play question and answers it; the pages under it show after.
    void answerPlayQuestion(const QStringList& before, const QString& keys)
    {
        const QString question = newWindow(before);
        VERIFY_KEEPING(!question.isEmpty(), qPrintable("no play question " + keep("no-play-question") + "\n" +
                                                       desk().programOutput().right(3000)));
        QCOMPARE(desk().windowName(question), QStringLiteral("Open"));
        QVERIFY(m_desk->keyIn(question, keys));
        VERIFY_KEEPING(gone(question), qPrintable(keep("question-stays")));
    }

    // The pages of a reopened recording: the first stroke on the first page,
    // the second on the next one.
    void pagesShowTheirInk(const QString& kind)
    {
        const QVector<Stroke> strokes = m_strokes.value(kind);
        QCOMPARE(strokes.size(), 2);
        // Pages may show on their way in; the first one settles with its stroke alone.
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] { return inkIn(strokes[0]) > 0.01 && inkIn(strokes[1]) < 0.002; }, 30000, 300),
                       qPrintable(keep("first-page")));
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().click(bar(-13, 34))); // the next page
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] { return inkIn(strokes[1]) > 0.01 && inkIn(strokes[0]) < 0.002; }, 30000, 300),
                       qPrintable(keep("second-page")));
    }

private slots:
    void initTestCase()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        for (const char* tool :
             {"/usr/bin/ffmpeg", "/usr/bin/pulseaudio", "/usr/bin/xdg-mime", "/usr/bin/xdg-open"})
            if (!QFileInfo(QString::fromLatin1(tool)).isExecutable())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool))));
        QVERIFY(m_kept.isValid());
    }

    void init()
    {
        m_r = 1;
        m_desk = std::make_unique<DesktopSession>();
        VERIFY_KEEPING(desk().start(), qPrintable(desk().error()));
        QVERIFY(writeFile(desk().path("home/.config/VISTREL/Vistrel/Config.ini"), config(false)));
    }

    void cleanup()
    {
        m_desk.reset();
        m_pulse.reset();
    }

    // Six seconds of each kind, with a page turned and a pause on the way.
    void recordsAndSaves_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("media");
        QTest::addColumn<bool>("autoStop");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("dpi");
        QTest::newRow("camera, stopped by the button") << "camera"
                                                       << "video.mp4" << false << 0 << 96;
        QTest::newRow("sound, stopped by the clock") << "sound"
                                                     << "audio.mp3" << true << -150 << 96;
        QTest::newRow("camera at 200 %, stopped by the button") << "camera"
                                                                << "video.mp4" << false << 0 << 192;
        QTest::newRow("sound at 200 %, stopped by the clock") << "sound"
                                                              << "audio.mp3" << true << -150 << 192;
    }

    void recordsAndSaves()
    {
        QFETCH(QString, kind);
        QFETCH(QString, media);
        QFETCH(bool, autoStop);
        QFETCH(int, dy);
        QFETCH(int, dpi);
        const QString archiver = Archiver::defaultProgram();
        if (dpi != 96) {
            DesktopSession::Options options;
            options.dpi = dpi;
            options.size = QSize(1920, 1080) * (dpi / 96);
            m_desk = std::make_unique<DesktopSession>(options);
            VERIFY_KEEPING(desk().start(), qPrintable(desk().error()));
            m_r = dpi / 96;
        }

        // A microphone that hands on its sound in real time: the null sink's monitor.
        m_pulse = std::make_unique<PulseServer>();
        VERIFY_KEEPING(m_pulse->isRunning(), m_pulse->output().constData());
        QVERIFY(m_pulse->pactl(
            {"load-module", "module-remap-source", "master=vnull.monitor", "source_name=vmic"}));
        QVERIFY(m_pulse->pactl({"set-default-source", "vmic"}));
        QVERIFY(writeFile(desk().path("home/.config/VISTREL/Vistrel/Config.ini"), config(autoStop)));
        startBoard({QStringLiteral("/noAutoUpdate")});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(desk().waitForIdle());

        // The record button opens the kind popup beside itself, below the bar.
        const QImage idle = desk().grab();
        QVERIFY(desk().click(bar(437)));
        const QRect popup(bar(373, 75), QSize(130, 50) * m_r);
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return DesktopSession::changedPixels(idle, desk().grab(), popup) >
                                      popup.width() * popup.height() / 4;
                           },
                           20000, 200),
                       qPrintable(keep("no-kind-popup")));
        QVERIFY(desk().waitForIdle());
        keep("kind-popup");

        // Its camera or microphone button, then the file-name prompt.
        QStringList before = desk().programWindows();
        QVERIFY(desk().click(bar(kind == QLatin1String("camera") ? 397 : 437, 89)));
        const QString prompt = newWindow(before, 30000);
        VERIFY_KEEPING(!prompt.isEmpty(),
                       qPrintable(keep("no-name-prompt") + "\n" + desk().programOutput().right(3000)));
        QVERIFY(desk().waitForIdle());
        QVERIFY(m_desk->keyIn(prompt, "ctrl+a"));
        QVERIFY(desk().typeText(QStringLiteral("lesson")));
        QVERIFY(desk().waitForIdle());
        keep("name-prompt");
        const QRect promptRect = desk().windowGeometry(prompt);
        QVERIFY(desk().click(promptRect.bottomRight() + QPoint(-50, -19) * m_r)); // OK
        VERIFY_KEEPING(gone(prompt), qPrintable(keep("prompt-stays")));

        // No countdown for these kinds: the bar soon shows the pause button and the clock.
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return barShowsRecording(); }, 120000, 200),
                       qPrintable(keep("not-recording") + "\n" + desk().programOutput().right(3000)));
        QElapsedTimer running;
        running.start();

        const QVector<Stroke> strokes = {{QPoint(400, 400 + dy), QPoint(900, 500 + dy)},
                                         {QPoint(500, 700 + dy), QPoint(1000, 600 + dy)}};
        dragDrawsInk(strokes[0], "no-ink");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(desk().click(bar(-55, 34))); // a new page: the page turn of the recording
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return inkIn(strokes[0]) < 0.002; }, 30000, 300),
                       qPrintable(keep("no-new-page")));
        dragDrawsInk(strokes[1], "no-ink-2");
        if (QTest::currentTestFailed())
            return;
        keep("recording");

        // Pause, then continue from the pause box.
        before = desk().programWindows();
        QVERIFY(desk().click(bar(396, 34)));
        QElapsedTimer paused;
        paused.start();
        const QString pauseBox = newWindow(before, 60000);
        VERIFY_KEEPING(!pauseBox.isEmpty(), qPrintable(keep("no-pause-box")));
        keep("pause-box");
        QVERIFY(m_desk->keyIn(pauseBox, "Return"));
        VERIFY_KEEPING(gone(pauseBox), qPrintable(keep("pause-box-stays")));
        const qint64 pauseMs = paused.elapsed();

        before = desk().programWindows();
        if (!autoStop) {
            // The recording's length is what is asked for here, so it is waited out.
            QVERIFY(
                DesktopSession::waitUntil([&] { return running.elapsed() - pauseMs >= 6500; }, 60000, 100));
            QVERIFY(desk().click(bar(436, 34)));
        }
        // The finished box, when the archive is written.
        const QString finished = newWindow(before, 300000);
        VERIFY_KEEPING(!finished.isEmpty(),
                       qPrintable(keep("no-finished-box") + "\n" + desk().programOutput().right(4000)));
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return !barShowsRecording(); }, 30000, 300),
                       qPrintable(keep("bar-still-recording")));
        keep("finished-box");
        QStringList archives;
        QDirIterator it(desk().home(), {"*.qdc"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            archives << it.next();
        QCOMPARE(archives.size(), 1);
        const QString archive = archives.first();
        VERIFY_KEEPING(QFileInfo(archive).fileName().startsWith(QLatin1String("lesson_")),
                       qPrintable(archive));
        VERIFY_KEEPING(desk().programOutput().contains(QFileInfo(archive).fileName()),
                       qPrintable(desk().programOutput().right(3000)));

        // One folder of members, each stored as it is.
        const QMap<QString, Member> listed = members(archiver, archive);
        QStringList folders;
        QSet<QString> files;
        for (auto m = listed.begin(); m != listed.end(); ++m) {
            if (m->folder) {
                folders << m.key();
                continue;
            }
            // An empty file has no stream, so no method.
            VERIFY_KEEPING(m->method == QLatin1String("Copy") || (m->size == 0 && m->method.isEmpty()),
                           qPrintable(m.key() + " " + m->method));
            files << m.key();
        }
        QCOMPARE(folders.size(), 1);
        const QString base = folders.first();
        const QString unpacked = desk().path(QStringLiteral("unpacked"));
        int code = -1;
        QVERIFY(runTool(archiver, {"x", "-y", "-o" + unpacked, archive}, nullptr, &code));
        QCOMPARE(code, 0);
        const QString folder = unpacked + "/" + base;

        // The notes shown: the first page from the start, the new one from the turn.
        const QVector<Visit> visits = noteVisits(folder + "/Notes.xml");
        QCOMPARE(visits.size(), 2);
        QVERIFY(visits[0].create != visits[1].create);
        QSet<QString> expected = {base + "/Notes.xml", base + "/" + base + ".pdf", base + "/StrData.dat",
                                  base + "/" + media};
        for (int i = 0; i < visits.size(); ++i) {
            const QString stamp = visits[i].create;
            expected << base + "/" + stamp + ".xml" << base + "/thumbnail_" + stamp + ".jpg"
                     << QStringLiteral("%1/%1_%2.jpg").arg(base).arg(i)
                     << QStringLiteral("%1/New_Event_p%2.xml").arg(base).arg(i)
                     << QStringLiteral("%1/New_EventFP_p%2.xml").arg(base).arg(i);
        }
        QCOMPARE(files, expected);

        const QList<qint64> turns = markTimes(folder + "/" + visits[0].create + ".xml", 1);
        QCOMPARE(turns.size(), 1);
        QCOMPARE(visits[1].access, turns.first());
        const QList<qint64> stops = markTimes(folder + "/" + visits[1].create + ".xml", 35);
        QCOMPARE(stops.size(), 1);
        const qint64 stop = stops.first();
        VERIFY_KEEPING(
            visits[0].access >= 0 && visits[0].access < visits[1].access && visits[1].access < stop,
            qPrintable(QStringLiteral("%1 %2 %3").arg(visits[0].access).arg(visits[1].access).arg(stop)));
        VERIFY_KEEPING(stop >= (autoStop ? kClockStopSeconds * 1000 : 6000),
                       qPrintable(QString::number(stop)));

        // The media decodes to the clock's length.
        QString errors;
        const qint64 length = decodedLength(folder + "/" + media, &errors);
        VERIFY_KEEPING(length > 0, qPrintable(errors));
        VERIFY_KEEPING(qAbs(length - stop) <= 200,
                       qPrintable(QStringLiteral("media %1 ms, clock %2 ms").arg(length).arg(stop)));

        QVERIFY(m_desk->keyIn(finished, "Escape"));
        VERIFY_KEEPING(gone(finished), qPrintable(keep("finished-box-stays")));
        closeProgram();

        // The open checks below walk at 100 %, with that recording's strokes.
        if (m_r != 1)
            return;
        const QString keep = m_kept.filePath(kind + ".qdc");
        QVERIFY(QFile::copy(archive, keep));
        m_archives[kind] = keep;
        m_strokes[kind] = strokes;
        m_media[kind] = media;
    }

    // On the command line: the pages with their ink, and the recording in the user's player.
    void opensFromTheCommandLine()
    {
        installDesktopFiles();
        const QString archive = kept(QStringLiteral("camera"));
        if (archive.isEmpty())
            QSKIP("no camera recording was made");
        const QByteArray bytes = readAll(archive);
        startBoard({archive});
        if (QTest::currentTestFailed())
            return;
        answerPlayQuestion({desk().mainWindow()}, "alt+y");
        if (QTest::currentTestFailed())
            return;
        const QString played = desk().path(QStringLiteral("home/played.media"));
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return QFileInfo(played).size() > 0; }, 30000, 300),
                       qPrintable(desk().programOutput().right(3000)));
        const QString unpacked = desk().path(QStringLiteral("unpacked"));
        QVERIFY(runTool(Archiver::defaultProgram(), {"x", "-y", "-o" + unpacked, archive}));
        QDirIterator media(unpacked, {m_media.value("camera")}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(media.hasNext());
        QVERIFY(
            DesktopSession::waitUntil([&] { return readAll(played) == readAll(media.next()); }, 30000, 300));
        pagesShowTheirInk(QStringLiteral("camera"));
        if (QTest::currentTestFailed())
            return;
        closeProgram();
        QCOMPARE(readAll(archive), bytes);
    }

    // What a double-click does: the file's MIME type leads to the program's
    // desktop entry, whose command opens it; a second file double-clicked
    // while it runs goes to the running program.
    void opensByDoubleClickAndInTheRunningProgram()
    {
        installDesktopFiles();
        if (QTest::currentTestFailed())
            return;
        const QString sound = kept(QStringLiteral("sound"));
        const QString camera = kept(QStringLiteral("camera"));
        if (sound.isEmpty() || camera.isEmpty())
            QSKIP("no recordings were made");
        QCOMPARE(xdgMime({"query", "filetype", sound}), QStringLiteral("application/x-vistrel-contents"));
        const QString entry = xdgMime({"query", "default", "application/x-vistrel-contents"});
        QCOMPARE(entry, QStringLiteral("example.vistrel.Vistrel.desktop"));
        QString exec;
        for (const QString& line :
             QString::fromUtf8(readAll(desk().path("home/.local/share/applications/" + entry))).split('\n'))
            if (line.startsWith(QLatin1String("Exec=")))
                exec = line.mid(5);
        // The entry's command, with the file for its %f, is what the desktop starts.
        QStringList args = exec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        VERIFY_KEEPING(args.size() == 2 && args[0] == QFileInfo(program()).fileName() &&
                           args[1] == QLatin1String("%f"),
                       qPrintable(exec));
        args[1] = sound;
        startBoard(args.mid(1));
        if (QTest::currentTestFailed())
            return;
        answerPlayQuestion({desk().mainWindow()}, "alt+n");
        if (QTest::currentTestFailed())
            return;
        pagesShowTheirInk(QStringLiteral("sound"));
        if (QTest::currentTestFailed())
            return;

        // The second start hands the file over and ends.
        QProcess second;
        QProcessEnvironment env = desk().environment();
        const QProcessEnvironment extra = programEnvironment();
        for (const QString& name : extra.keys())
            env.insert(name, extra.value(name));
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(program(), {camera});
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        const Stroke first = m_strokes.value("camera").value(0);
        VERIFY_KEEPING(
            answerUntil([&] { return inkIn(first) > 0.01; }, "alt+n"),
            qPrintable("not forwarded " + keep("not-forwarded") + "\n" + desk().programOutput().right(3000)));
        // The page is drawn again after the file's own ink shows: the other
        // file's ink goes with that drawing.
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return inkIn(m_strokes.value("sound").value(0)) < 0.002; },
                                                 30000, 300),
                       qPrintable("ink of the other file stays " + keep("other-ink")));
        closeProgram();
    }

    // File → Project → Open project: the chooser offers the contents files too.
    void opensThroughTheOpenChooser()
    {
        const QString archive = kept(QStringLiteral("sound"));
        if (archive.isEmpty())
            QSKIP("no sound recording was made");
        startBoard({QStringLiteral("/noAutoUpdate")});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(desk().waitForIdle());
        const QPoint centre = m_window.center();
        const QImage board = desk().grab();
        QVERIFY(desk().click(bar(-493, 47))); // the folder beside the bar
        const QRect panel(centre - QPoint(400, 250), QSize(800, 500));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return DesktopSession::changedPixels(board, desk().grab(), panel) >
                                      panel.width() * panel.height() / 2;
                           },
                           20000, 300),
                       qPrintable(keep("no-file-panel")));
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().click(centre + QPoint(-360, -83))); // Project
        QVERIFY(desk().waitForIdle());
        const QStringList before = desk().programWindows();
        QVERIFY(desk().click(centre + QPoint(-128, -171))); // Open project
        const QString chooser = newWindow(before, 30000);
        VERIFY_KEEPING(!chooser.isEmpty(), qPrintable(keep("no-chooser")));
        QVERIFY(desk().waitForIdle());
        QVERIFY(m_desk->keyIn(chooser, "ctrl+a"));
        QVERIFY(desk().typeText(archive));
        QVERIFY(desk().key("Return"));
        VERIFY_KEEPING(gone(chooser), qPrintable(keep("chooser-stays")));
        answerPlayQuestion(before, "alt+n");
        if (QTest::currentTestFailed())
            return;
        pagesShowTheirInk(QStringLiteral("sound"));
        if (QTest::currentTestFailed())
            return;
        closeProgram();
    }

    // A member the archiver finds damaged is named in a message; the rest
    // opens, and the file stays as it was.
    void damagedFileIsToldAndKept()
    {
        const QString archive = kept(QStringLiteral("camera"));
        if (archive.isEmpty())
            QSKIP("no camera recording was made");
        const QString archiver = Archiver::defaultProgram();
        const QString unpacked = desk().path(QStringLiteral("unpacked"));
        QVERIFY(runTool(archiver, {"x", "-y", "-o" + unpacked, archive}));
        QDirIterator found(unpacked, {"New_EventFP_p1.xml"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(found.hasNext());
        const QByteArray member = readAll(found.next());
        QByteArray bytes = readAll(archive);
        const int at = bytes.indexOf(member);
        QVERIFY(member.size() > 100 && at > 0 && bytes.indexOf(member, at + 1) < 0);
        bytes.replace(at + member.size() / 2, 4, "####");
        QVERIFY(writeFile(archive, bytes));
        QString tested;
        int code = 0;
        QVERIFY(runTool(archiver, {"t", archive}, &tested, &code));
        VERIFY_KEEPING(code != 0 && tested.contains("CRC Failed"), qPrintable(tested));

        startBoard({archive});
        if (QTest::currentTestFailed())
            return;
        const QString box = newWindow({desk().mainWindow()});
        VERIFY_KEEPING(!box.isEmpty(), qPrintable("no message " + keep("no-damage-box") + "\n" +
                                                  desk().programOutput().right(3000)));
        VERIFY_KEEPING(desk().programOutput().contains(QLatin1String("New_EventFP_p1.xml is damaged")),
                       qPrintable(desk().programOutput().right(3000)));
        QVERIFY(m_desk->keyIn(box, "Return"));
        QVERIFY(gone(box));
        // The recording itself is whole, and offered.
        answerPlayQuestion({desk().mainWindow()}, "alt+n");
        if (QTest::currentTestFailed())
            return;
        // What could be read: the first page and its ink.
        const Stroke first = m_strokes.value("camera").value(0);
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return inkIn(first) > 0.01; }, 30000, 300),
                       qPrintable(keep("nothing-read")));
        QVERIFY(desk().programRunning());
        closeProgram();
        QCOMPARE(readAll(archive), bytes);
    }
};

QTEST_MAIN(TestDesktopRecordedContents)
#include "tst_desktop_recorded_contents.moc"
