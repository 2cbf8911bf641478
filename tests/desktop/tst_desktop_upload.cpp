// The contents upload as a teacher walks it on a new user's desktop, at
// 100 % and at 200 %: the side menu from the bar's tool chooser, the upload
// hub, the login on a stand-in content server that speaks TLS trusted
// through Online.ini's authority (the stand-in web service's), the details
// with the archive chosen and a title typed, the progress popup that moves
// as the bytes go, and the box that says where the contents went. The bytes
// the server took are the file's, and the archive on disk is as it was;
// also when the teacher cancels mid-transfer, and when the server stops
// taking the file. A sound recording just made is what the details offer.

#include "DesktopSession.h"
#include "ServiceThread.h"

#include "online/upload/DataPacket.h"
#include "panels/menu/MenuLayout.h"
#include "panels/progress/ProgressLayout.h"
#include "storage/Archiver.h"
#include "tests/camera/PulseServer.h"
#include "tests/online/upload/ContentServerThread.h"
#include "toolbar/docked/DockedLayout.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QSslCertificate>
#include <QSslKey>
#include <QTest>

namespace
{

using namespace online::upload;

QString program()
{
    return qEnvironmentVariable("VISTREL_TEST_PROGRAM", QStringLiteral(VISTREL_PROGRAM));
}

QString configFolder(const DesktopSession& desk)
{
    return desk.path(QStringLiteral("home/.config/VISTREL/Vistrel"));
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray sha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

QPoint centreOf(const QRect& r)
{
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

} // namespace

class TestDesktopUpload : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopSession> m_desk;
    std::unique_ptr<ServiceThread> m_web;
    std::unique_ptr<ContentServerThread> m_server;
    std::unique_ptr<PulseServer> m_pulse;
    QRect m_window;
    double m_r = 1.0;
    QString m_archive;
    QByteArray m_archiveHash;
    QDateTime m_archiveTime;

    DesktopSession& desk() { return *m_desk; }

    QString keep(const QString& name) { return desk().keepTestGrab(name); }
    int px(double v) const { return int(v * m_r); }
    QPoint at(QPoint windowPos) const { return m_window.topLeft() + windowPos; }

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

    // Clicks and waits until the area of the window shows something else.
    bool clickChanges(QPoint windowPos, const QRect& windowArea, const QString& name, int fraction = 8)
    {
        const QRect area(at(windowArea.topLeft()), windowArea.size());
        const QImage before = desk().grab();
        if (!desk().click(at(windowPos)))
            return false;
        const bool changed = DesktopSession::waitUntil(
            [&] {
                return DesktopSession::changedPixels(before, desk().grab(), area) >
                       area.width() * area.height() / fraction;
            },
            30000, 200);
        if (!changed) {
            qWarning("%s: nothing changed, %s", qPrintable(name), qPrintable(keep(name)));
            return false;
        }
        return desk().waitForIdle();
    }

    // The top bar's geometry-tool button, as the docked layout places it.
    QPoint toolButton() const
    {
        const double ratio = DockedLayout::BarRatio(m_r, m_window.size(), 1);
        // The test camera, started with the sound server, has its button on the bar.
        const DockedLayout::Result bar =
            DockedLayout::Row(DockedLayout::Metrics(ratio), false, m_pulse != nullptr);
        const QPoint pos = DockedLayout::Place(
            DockedLayout::Top, QPoint(m_window.width() / 2, m_window.height() / 2), bar.barSize, ratio);
        return centreOf(bar[DockedLayout::Tool].translated(pos));
    }

    // Side-menu panels, left to right: the menu, the upload hub, the hub's panel.
    int menuWidth() const { return px(245); }
    int hubLeft() const { return menuWidth() - 1; }
    int panelLeft() const { return hubLeft() + px(240) - 1; }
    int rowY(int contentsTop, int height) const
    {
        return MenuLayout::scrollTop(m_r) + contentsTop + height / 2;
    }

    void startDesktop(int dpi)
    {
        m_r = dpi / 96.0;
        DesktopSession::Options o;
        o.dpi = dpi;
        o.size = QSize(1920, 1080) * (dpi / 96);
        m_desk = std::make_unique<DesktopSession>(o);
        VERIFY_KEEPING(desk().start(), qPrintable(desk().error()));
    }

    // The web service, and a content server with the service's certificate
    // on a slow line; both trusted through Online.ini. `stallAfter`: the
    // server stops reading once that many bytes of the file came.
    void startServers(qint64 stallAfter, int answerTimeoutMs)
    {
        m_web = std::make_unique<ServiceThread>();
        QVERIFY(m_web->start());
        m_web->answer(QStringLiteral("/"), "service");
        const QString certs = m_web->certificateFolder();
        const QList<QSslCertificate> chain = QSslCertificate::fromPath(certs + "/server.pem", QSsl::Pem);
        QFile keyFile(certs + "/server.key");
        QVERIFY(!chain.isEmpty() && keyFile.open(QIODevice::ReadOnly));
        const QSslKey key(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
        QVERIFY(!key.isNull());
        m_server = std::make_unique<ContentServerThread>();
        QVERIFY(m_server->start([&](FakeContentServer& s) {
            s.certificate = chain.first();
            s.key = key;
            s.bytesPerSecond = 2 * 1024 * 1024;
            s.stallAfterFileBytes = stallAfter;
        }));
        const QString online = configFolder(desk()) + QStringLiteral("/Online.ini");
        m_web->writeOnlineSettings(online);
        QSettings ini(online, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Online"));
        ini.setValue(QStringLiteral("ContentServerTls"), 1);
        ini.setValue(QStringLiteral("ContentServerAnswerTimeoutMs"), answerTimeoutMs);
        ini.setValue(QStringLiteral("ShareHost"), QStringLiteral("share.test"));
        ini.endGroup();
        ini.sync();
        // A remembered account that does not log in by itself, and the
        // content server the teacher set up on an earlier day.
        QVERIFY(writeFile(configFolder(desk()) + QStringLiteral("/Config.ini"),
                          "[UserInfo]\nUserID=teacher@example.org\nUserSocial=true\n[Record]\nName=true\n["
                          "iStream]\nServer=localhost\nPort=" +
                              QByteArray::number(m_server->port()) + "\nSaveID=0\n"));
    }

    // A recorded-contents archive of a few megabytes in the user's documents:
    // a 7z archive of one folder whose media is stored as it is.
    void makeArchive(int megabytes)
    {
        const QString folder = desk().path(QStringLiteral("work/lesson_1"));
        QVERIFY(QDir().mkpath(folder));
        QByteArray media(megabytes * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator gen(45);
        gen.fillRange(reinterpret_cast<quint32*>(media.data()), media.size() / 4);
        QVERIFY(writeFile(folder + QStringLiteral("/audio.mp3"), media));
        QVERIFY(writeFile(folder + QStringLiteral("/Notes.xml"), "<Notes/>\n"));
        m_archive = desk().path(QStringLiteral("home/Documents/lesson_1.qdc"));
        QProcess zip;
        zip.setWorkingDirectory(desk().path(QStringLiteral("work")));
        zip.start(Archiver::defaultProgram(), {"a", "-t7z", "-mx0", m_archive, "lesson_1"});
        QVERIFY(zip.waitForFinished(120000));
        QCOMPARE(zip.exitCode(), 0);
        m_archiveHash = sha256(m_archive);
        m_archiveTime = QFileInfo(m_archive).lastModified();
        QVERIFY(!m_archiveHash.isEmpty());
    }

    void startBoard()
    {
        QProcessEnvironment env;
        if (m_pulse) {
            env.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(m_pulse->address()));
            // The bar as the recorded-contents check has it, with the camera's button.
            env.insert(QStringLiteral("VISTREL_TEST_CAMERA"), QStringLiteral("1"));
        }
        VERIFY_KEEPING(desk().launchProgram(program(), {QStringLiteral("/noAutoUpdate")}, env),
                       qPrintable(desk().error()));
        VERIFY_KEEPING(desk().waitForMaximisedMainWindow(),
                       qPrintable(desk().error() + "\n" + desk().programOutput().right(3000)));
        m_window = desk().windowGeometry(desk().mainWindow());
    }

    // A sound recording of a few seconds from the bar's record button, at
    // 100 %, as the recorded-contents check makes it: its archive is the
    // last recording the upload details offer.
    void recordSound()
    {
        const auto bar = [this](int dx, int dy) { return at({m_window.width() / 2 + dx, dy}); };
        const QImage idle = desk().grab();
        QVERIFY(desk().click(bar(437, 35)));
        const QRect popup(bar(373, 75), QSize(130, 50));
        if (!DesktopSession::waitUntil(
                [&] { return DesktopSession::changedPixels(idle, desk().grab(), popup) > 130 * 50 / 4; },
                20000, 200))
            QFAIL(qPrintable(keep("no-kind-popup")));
        QVERIFY(desk().waitForIdle());
        QStringList before = desk().programWindows();
        QVERIFY(desk().click(bar(437, 89))); // the microphone
        const QString prompt = newWindow(before, 30000);
        if (prompt.isEmpty())
            QFAIL(qPrintable(keep("no-name-prompt")));
        QVERIFY(desk().waitForIdle());
        QVERIFY(m_desk->keyIn(prompt, "ctrl+a"));
        QVERIFY(desk().typeText(QStringLiteral("lesson")));
        QVERIFY(desk().click(desk().windowGeometry(prompt).bottomRight() + QPoint(-50, -19))); // OK
        QVERIFY(gone(prompt));
        // The bar reaches further right while it holds the pause button and the clock.
        const auto recording = [&] {
            const QImage screen = desk().grab();
            const QPoint p = bar(535, 16);
            return screen.valid(p) && qGreen(screen.pixel(p)) < 45;
        };
        if (!DesktopSession::waitUntil(recording, 120000, 200))
            QFAIL(qPrintable(keep("not-recording")));
        QThread::sleep(4);
        before = desk().programWindows();
        QVERIFY(desk().click(bar(436, 34))); // stop
        const QString finished = newWindow(before, 300000);
        if (finished.isEmpty())
            QFAIL(qPrintable(keep("no-finished-box")));
        QVERIFY(desk().waitForIdle());
        QVERIFY(m_desk->keyIn(finished, "Escape"));
        QVERIFY(gone(finished));
        QDirIterator it(desk().home(), {"*.qdc"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(it.hasNext());
        m_archive = it.next();
        QVERIFY(!it.hasNext());
        m_archiveHash = sha256(m_archive);
        m_archiveTime = QFileInfo(m_archive).lastModified();
        QVERIFY(desk().waitForIdle());
    }

    // The bar's tool chooser, its menu button, the menu's upload entry, the
    // hub's login row; the ID and password typed, the login pressed.
    void openUploadAndLogIn()
    {
        const QPoint tool = toolButton();
        const QRect chooser(tool + QPoint(px(20) - px(125), px(25)), QSize(px(250), px(50)));
        QVERIFY(clickChanges(tool, chooser, "no-chooser"));
        keep("chooser");
        // The menu button ends the chooser: its right edge is found on the screen.
        const QImage shown = desk().grab();
        const QPoint row = at({tool.x(), tool.y() + px(68)}); // below its icons
        int right = row.x();
        while (right + 1 < shown.width() && qGray(shown.pixel(right + 1, row.y())) < 35)
            ++right;
        if (right <= row.x() + px(100))
            QFAIL(qPrintable(keep("chooser-edge")));
        const QPoint menuButton(right - m_window.left() - px(26), tool.y() + px(50));
        const QRect menu(0, 0, menuWidth(), m_window.height());
        QVERIFY(clickChanges(menuButton, menu, "no-menu", 2));
        keep("menu");

        int uploadTop = -1;
        for (const MenuLayout::Row& row : MenuLayout::rows(m_r))
            if (row.object == QLatin1String("Btn_Upload"))
                uploadTop = row.top;
        QVERIFY(uploadTop >= 0);
        const QRect hub(hubLeft(), 0, px(240), m_window.height());
        QVERIFY(
            clickChanges({menuWidth() / 2, rowY(uploadTop, MenuLayout::entryHeight(m_r))}, hub, "no-hub", 2));
        keep("hub");
        const QRect panel(panelLeft(), 0, px(335), m_window.height());
        QVERIFY(clickChanges({hubLeft() + px(120), rowY(0, px(40))}, panel, "no-login-panel", 2));
        keep("login-panel");

        // The ID and password fields show their hints until typed into.
        QVERIFY(desk().click(at({panelLeft() + px(160), rowY(0, px(40))})));
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().key("ctrl+a"));
        QVERIFY(desk().typeText(QStringLiteral("teacher")));
        QVERIFY(desk().click(at({panelLeft() + px(160), rowY(int(1.5 * 40 * m_r + 2 * m_r), px(40))})));
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().key("ctrl+a"));
        QVERIFY(desk().typeText(QStringLiteral("chalk42")));
        QVERIFY(desk().waitForIdle());
        keep("login-typed");
        QVERIFY(desk().click(at({panelLeft() + px(160), rowY(int(2.5 * 40 * m_r + 30 + 2 * m_r), px(46))})));
        if (!DesktopSession::waitUntil([&] { return m_server->count(kAfterLogin) == 1; }, 60000, 300))
            QFAIL(qPrintable(keep("no-login") + "\n" + desk().programOutput().right(3000)));
        const QVector<FakeContentServer::Packet> logins = m_server->ofType(kLogin);
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.first().text, QStringLiteral("teacher;chalk42"));
        QVERIFY(desk().waitForIdle());
        keep("logged-in");
    }

    // The hub's details row; the archive chosen in the file chooser, a title
    // typed into the input popup, then submitted. Returns the progress popup.
    QString chooseAndSubmit(bool choose)
    {
        const QRect panel(panelLeft(), 0, px(335), m_window.height());
        const int infoTop = int(40 * m_r + 30 * m_r + 18 * m_r);
        if (!clickChanges({hubLeft() + px(120), rowY(infoTop, px(40))}, panel, "no-details", 200))
            return QString();
        keep("details");
        QStringList before = desk().programWindows();
        if (choose) {
            desk().click(at({panelLeft() + px(160), rowY(0, px(40))}));
            const QString chooser = newWindow(before, 30000);
            if (chooser.isEmpty()) {
                qWarning("no file chooser: %s", qPrintable(keep("no-file-chooser")));
                return QString();
            }
            desk().waitForIdle();
            keep("file-chooser");
            m_desk->keyIn(chooser, "ctrl+a");
            desk().typeText(m_archive);
            desk().key("Return");
            if (!gone(chooser)) {
                qWarning("the chooser stays: %s", qPrintable(keep("chooser-stays")));
                return QString();
            }
            desk().waitForIdle();
        }

        // The title row opens the input popup over the panel.
        const int titleTop = int(60 * m_r + 80 * m_r + 36 * m_r);
        const QRect popup(panelLeft() + px(10), m_window.height() / 3, px(335) - px(20), px(145));
        // It dims what lies around it, and the dim goes with it.
        if (!clickChanges({panelLeft() + px(160), rowY(titleTop, px(40))}, panel, "no-title-popup", 3))
            return QString();
        desk().key("ctrl+a");
        desk().typeText(QStringLiteral("Fractions, week 3"));
        desk().waitForIdle();
        keep("title-typed");
        const QPoint ok(popup.right() - px(15) - px(35), popup.top() + px(113) + px(12));
        if (!clickChanges(ok, panel, "popup-stays", 3))
            return QString();
        keep("details-filled");

        before = desk().programWindows();
        const int submitTop = int(120 * m_r + 160 * m_r + 72 * m_r);
        desk().click(at({panelLeft() + px(160), rowY(submitTop, px(46))}));
        const QString progress = newWindow(before, 30000);
        if (progress.isEmpty())
            qWarning("no progress popup: %s\n%s", qPrintable(keep("no-progress")),
                     qPrintable(desk().programOutput().right(3000)));
        return progress;
    }

    // The progress popup's picture while the bytes go: it changes as they do.
    void progressMoves(const QString& popup)
    {
        const QRect r = desk().windowGeometry(popup);
        if (!DesktopSession::waitUntil([&] { return m_server->fileBytes() > 2 * 1024 * 1024; }, 60000, 200))
            QFAIL(qPrintable(QStringLiteral("%1 bytes after %2 upload records and %3 headers: %4")
                                 .arg(m_server->fileBytes())
                                 .arg(m_server->count(kUploadInfo))
                                 .arg(m_server->count(kFileHeader))
                                 .arg(keep("no-bytes"))));
        const QImage early = desk().grab();
        const qint64 earlyBytes = m_server->fileBytes();
        keep("progress-early");
        if (!DesktopSession::waitUntil(
                [&] {
                    return m_server->fileBytes() > earlyBytes + 6 * 1024 * 1024 &&
                           DesktopSession::changedPixels(early, desk().grab(), r) > 20;
                },
                60000, 300))
            QFAIL(qPrintable(keep("progress-still")));
        keep("progress-later");
    }

    // The message box that ends the upload, its title as wanted.
    void messageSays(const QStringList& before, const QString& title, int timeoutMs, QString* box = nullptr)
    {
        QString found;
        if (!DesktopSession::waitUntil(
                [&] {
                    for (const QString& id : desk().programWindows())
                        if (!before.contains(id) && desk().windowName(id) == title) {
                            found = id;
                            return true;
                        }
                    return false;
                },
                timeoutMs, 300))
            QFAIL(qPrintable(keep("no-" + title.toLower().replace(' ', '-')) +
                             QStringLiteral(", %1 bytes came\n").arg(m_server->fileBytes()) +
                             desk().programOutput().right(3000)));
        QVERIFY(desk().waitForIdle());
        keep(title.toLower().replace(' ', '-'));
        if (box)
            *box = found;
    }

    void archiveUnchanged()
    {
        QCOMPARE(sha256(m_archive), m_archiveHash);
        QCOMPARE(QFileInfo(m_archive).lastModified(), m_archiveTime);
    }

    void closeProgram()
    {
        const bool ended = m_desk->closeDecliningQuestions();
        if (!ended)
            QFAIL(qPrintable(keep("stays-open") + "\n" + desk().programOutput().right(3000)));
        QVERIFY(!desk().crashed());
    }

private slots:
    void initTestCase()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        if (!QFileInfo(QStringLiteral("/usr/bin/openssl")).isExecutable())
            QSKIP("openssl is not installed");
    }

    void cleanup()
    {
        m_desk.reset();
        m_pulse.reset();
        m_server.reset();
        m_web.reset();
    }

    void uploadsTheArchive_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("ending");
        QTest::newRow("100 done") << 96 << "done";
        QTest::newRow("200 done") << 192 << "done";
        QTest::newRow("100 cancel") << 96 << "cancel";
        QTest::newRow("200 stall") << 192 << "stall";
        // The details offer the recording just made; nothing is chosen.
        QTest::newRow("100 last recording") << 96 << "recorded";
    }

    void uploadsTheArchive()
    {
        QFETCH(int, dpi);
        QFETCH(QString, ending);
        startDesktop(dpi);
        if (QTest::currentTestFailed())
            return;
        // The slow line pauses for seconds after a large read: the stalled
        // server is told within 5 s, the others have the usual 30.
        const int answerMs = ending == QLatin1String("stall") ? 5000 : 30000;
        startServers(ending == QLatin1String("stall") ? 4 * 1024 * 1024 : -1, answerMs);
        if (QTest::currentTestFailed())
            return;
        const bool recorded = ending == QLatin1String("recorded");
        if (recorded && !QFileInfo(QStringLiteral("/usr/bin/pulseaudio")).isExecutable())
            QSKIP("pulseaudio is not installed");
        if (recorded) {
            // A microphone that hands on its sound in real time: the null sink's monitor.
            m_pulse = std::make_unique<PulseServer>();
            VERIFY_KEEPING(m_pulse->isRunning(), m_pulse->output().constData());
            QVERIFY(m_pulse->pactl(
                {"load-module", "module-remap-source", "master=vnull.monitor", "source_name=vmic"}));
            QVERIFY(m_pulse->pactl({"set-default-source", "vmic"}));
        } else {
            // The buffers on the way hold megabytes the server has not
            // counted yet: the progress and a cancel are seen while most of
            // the file has still to go.
            makeArchive(ending == QLatin1String("stall") ? 16 : 48);
        }
        if (QTest::currentTestFailed())
            return;
        startBoard();
        if (QTest::currentTestFailed())
            return;
        if (recorded) {
            recordSound();
            if (QTest::currentTestFailed())
                return;
        }
        openUploadAndLogIn();
        if (QTest::currentTestFailed())
            return;
        const QStringList before = desk().programWindows();
        const QString progress = chooseAndSubmit(!recorded);
        QVERIFY(!progress.isEmpty());
        const qint64 size = QFileInfo(m_archive).size();

        if (recorded) {
            QString box;
            messageSays(before, QStringLiteral("Upload Complete"), 120000, &box);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(m_server->fileHash(), m_archiveHash);
            const QVector<FakeContentServer::Packet> info = m_server->ofType(kUploadInfo);
            QCOMPARE(info.size(), 1);
            QCOMPARE(info.first().text,
                     QFileInfo(m_archive).fileName() + QStringLiteral(";;Fractions, week 3;"));
            QVERIFY(m_desk->keyIn(box, "Return"));
            QVERIFY(gone(box));
        } else if (ending == QLatin1String("done")) {
            progressMoves(progress);
            if (QTest::currentTestFailed())
                return;
            QString box;
            messageSays(before, QStringLiteral("Upload Complete"), 120000, &box);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(m_server->fileBytes(), size);
            QCOMPARE(m_server->fileHash(), m_archiveHash);
            const QVector<FakeContentServer::Packet> info = m_server->ofType(kUploadInfo);
            QCOMPARE(info.size(), 1);
            QCOMPARE(info.first().text, QStringLiteral("lesson_1.qdc;;Fractions, week 3;"));
            QVERIFY(m_desk->keyIn(box, "Return"));
            QVERIFY(gone(box));
            QVERIFY(gone(progress));
            QVERIFY(desk().waitForIdle());
            keep("after");
        } else if (ending == QLatin1String("cancel")) {
            if (!DesktopSession::waitUntil([&] { return m_server->fileBytes() > 2 * 1024 * 1024; }, 60000,
                                           200))
                QFAIL(qPrintable(keep("no-bytes")));
            QVERIFY(desk().waitForIdle());
            keep("before-cancel");
            const QRect popup = desk().windowGeometry(progress);
            const ProgressLayout::Parts parts =
                ProgressLayout::parts(popup.width(), ProgressLayout::kOwnWindowWithCancel, m_r);
            QVERIFY(parts.cancelShown);
            QVERIFY(desk().click(popup.topLeft() + centreOf(parts.cancel)));
            const qint64 atCancel = m_server->fileBytes();
            QString box;
            messageSays(before, QStringLiteral("Upload Cancelled"), 10000, &box);
            if (QTest::currentTestFailed())
                return;
            VERIFY_KEEPING(atCancel < size, qPrintable(QString::number(atCancel)));
            QVERIFY(m_desk->keyIn(box, "Return"));
            QVERIFY(gone(box));
            QVERIFY(
                DesktopSession::waitUntil([&] { return m_server->closedConnections() == 1; }, 30000, 300));
            QVERIFY(m_server->fileBytes() < size);
        } else {
            if (!DesktopSession::waitUntil([&] { return m_server->fileBytes() >= 4 * 1024 * 1024; }, 60000,
                                           200))
                QFAIL(qPrintable(keep("no-bytes")));
            QElapsedTimer stalled;
            stalled.start();
            keep("stalled");
            QString box;
            messageSays(before, QStringLiteral("Transfer Error"), 4 * answerMs, &box);
            if (QTest::currentTestFailed())
                return;
            VERIFY_KEEPING(stalled.elapsed() < 3 * answerMs, qPrintable(QString::number(stalled.elapsed())));
            QVERIFY(m_desk->keyIn(box, "Return"));
            QVERIFY(gone(box));
            QVERIFY(m_server->fileBytes() < size);
        }
        // The window answers: the details panel is there to send again.
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().programRunning());
        archiveUnchanged();
        closeProgram();
        archiveUnchanged();
    }
};

QTEST_MAIN(TestDesktopUpload)
#include "tst_desktop_upload.moc"
