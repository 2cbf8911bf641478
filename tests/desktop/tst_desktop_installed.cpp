// The installed program, as a user meets it: started from an install into a
// DESTDIR prefix and, where the Debian package is installed (CI), as
// /usr/bin/Vistrel. Each shows the board, opens the project it is given on
// the command line (as the desktop entry's Exec hands it), and its language
// page offers English: it reads its data from the install layout.

#include "DesktopSession.h"

#include "storage/Archiver.h"
#include "storage/ProjectArchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>

class TestDesktopInstalled : public QObject
{
    Q_OBJECT

    QTemporaryDir m_destdir;
    std::unique_ptr<DesktopSession> m_desk;

    DesktopSession& desk() { return *m_desk; }

    // A project of one white board page: white where a new user's board is chalk green.
    QString writeWhiteProject()
    {
        ProjectSnapshot p;
        NoteInfo note;
        note.type = 1;
        note.name = note.path = QStringLiteral("WhiteBoard");
        note.page = -1;
        note.create_data = QStringLiteral("20260101_000000001");
        p.notes.append(note);
        p.view.viewWidth = p.view.RWidth = 1920;
        p.view.viewHeight = p.view.RHeight = 1080;
        const QString archive = desk().path(QStringLiteral("home/Documents/lesson.qdk"));
        QTemporaryDir work;
        Archiver archiver;
        return projectarchive::save(archiver, archive, work.path(), QStringLiteral("s"), p).packed
                   ? archive
                   : QString();
    }

    // The checked button's blue on the settings pages.
    static bool isChecked(QRgb c)
    {
        return qRed(c) < 40 && qGreen(c) > 60 && qGreen(c) < 110 && qBlue(c) > 180;
    }

private slots:
    void initTestCase()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        QVERIFY(m_destdir.isValid());
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DESTDIR", m_destdir.path());
        install.setProcessEnvironment(env);
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(VISTREL_CMAKE), {"--install", VISTREL_BINARY_DIR, "--prefix", "/usr"});
        QVERIFY(install.waitForFinished(300000));
        VERIFY_KEEPING(install.exitCode() == 0, install.readAll().right(3000).constData());
    }

    void startsWhole_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("DESTDIR prefix") << m_destdir.filePath("usr");
        QTest::newRow("Debian package") << QStringLiteral("/usr");
    }

    void startsWhole()
    {
        QFETCH(QString, prefix);
        const QString program = prefix + QStringLiteral("/bin/Vistrel");
        if (!QFile::exists(program)) {
            // The package check installs it first: its absence is a fault there.
            if (qEnvironmentVariable("VISTREL_INSTALLED_CHECK") == QLatin1String("1"))
                QFAIL(qPrintable(program + " is not installed"));
            QSKIP("the Debian package is not installed here (CI installs it)");
        }
        // The project's own clip art and paper templates come along; the README says so.
        QVERIFY(QFileInfo::exists(prefix + QStringLiteral("/share/vistrel/Clipart/Shapes/Star.svg")));
        QVERIFY(QFileInfo::exists(prefix + QStringLiteral("/share/vistrel/Paper/MusicNote.pdf")));
        QFile readme(prefix + QStringLiteral("/share/doc/vistrel/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        QVERIFY(readme.readAll().contains("Both are the project's own"));

        m_desk = std::make_unique<DesktopSession>();
        VERIFY_KEEPING(desk().start(), qPrintable(desk().error()));
        // A remembered account that does not log in by itself: no login form covers the board.
        QFile config(desk().path(QStringLiteral("home/.config/VISTREL/Vistrel/Config.ini")));
        QVERIFY(QDir().mkpath(QFileInfo(config).absolutePath()));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("[UserInfo]\nUserID=teacher@example.org\nUserSocial=true\n");
        config.close();
        const QString project = writeWhiteProject();
        QVERIFY(!project.isEmpty());

        // As a user starts it: the terminal shows warnings and errors only.
        QProcessEnvironment quiet;
        quiet.insert("VISTREL_VERBOSE", "0");
        VERIFY_KEEPING(desk().launchProgram(program, {project}, quiet), qPrintable(desk().error()));
        VERIFY_KEEPING(desk().waitForMainWindow(),
                       qPrintable(desk().error() + "\n" + desk().programOutput().right(3000)));
        const QRect window = desk().windowGeometry(desk().mainWindow());
        QVERIFY(desk().waitForIdle());
        // The project's white board fills the page, not a new chalk board.
        const QRect page(window.center() - QPoint(300, 200), QSize(600, 400));
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::fraction(desk().grab(), page, DesktopSession::isWhite) > 0.9; },
                60000, 300),
            qPrintable("not opened " + desk().keepGrab("installed-project") + "\n" +
                       desk().programOutput().right(3000)));

        // Settings → Environment → Language: English is there, and checked.
        QVERIFY(desk().click(QPoint(window.center().x() - 471, window.top() + 22)));
        QString dlg;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               dlg = desk().findWindow(
                                   [](const QRect& w) { return w.width() >= 900 && w.width() < 960; });
                               return !dlg.isEmpty();
                           },
                           30000, 200),
                       qPrintable("no settings " + desk().keepGrab("installed-settings")));
        QVERIFY(desk().waitForIdle());
        const QPoint at = desk().windowGeometry(dlg).topLeft();
        QVERIFY(desk().click(at + QPoint(123, 175))); // Environment
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().click(at + QPoint(841, 91))); // its fourth tab, Language
        QVERIFY(desk().waitForIdle());
        const QRect english(at + QPoint(276, 132), QSize(153, 32));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] { return DesktopSession::fraction(desk().grab(), english, isChecked) > 0.5; },
                           20000, 300),
                       qPrintable("no language " + desk().keepGrab("installed-language") + "\n" +
                                  desk().programOutput().right(2000)));

        // Neither the start nor the project's opening said anything that went right.
        const QString said = desk().programOutput();
        for (const char* noise : {"Log File Deleted", "QFSFileEngine::open", "RegisterEndpointNotificationCallback",
                                  "archiver failed", "Everything is Ok"})
            VERIFY_KEEPING(!said.contains(QLatin1String(noise)), qPrintable(said.right(3000)));
    }
};

QTEST_MAIN(TestDesktopInstalled)
#include "tst_desktop_installed.moc"
