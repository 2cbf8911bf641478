// Project and document files that go wrong, on a real desktop: a project the
// archiver finds damaged opens with what could be read, says so and is not
// replaced by the next save; a save onto a full or failing disk says so and
// leaves the file as it was; an office document in a folder nobody can
// write is converted into the work folder and opens; and the first pen of a
// fresh profile leaves visible ink on that white page.

#include "DesktopSession.h"

#include "storage/Archiver.h"
#include "tests/documents/OfficeFiles.h"

#include <QDirIterator>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The program under test; another build's can be named to see these checks fail there.
QString program()
{
    return qEnvironmentVariable("VISTREL_TEST_PROGRAM", QStringLiteral(VISTREL_PROGRAM));
}

// A remembered account that does not log in by itself: no login form covers the board.
const QByteArray kAccount = "[UserInfo]\nUserID=teacher@example.org\nUserSocial=true\n";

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

bool runTool(const QString& tool, const QStringList& args, QString* output = nullptr, int* exitCode = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, args);
    if (!p.waitForFinished(120000)) {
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

// Pixels inside an area that are light in one grab and dark in the other.
int turnedDark(const QImage& before, const QImage& after, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (before.valid(x, y) && after.valid(x, y) && qGray(before.pixel(x, y)) > 200 &&
                qGray(after.pixel(x, y)) < 100)
                ++n;
    return n;
}

// A text document of large lines, so that the page it becomes holds dark
// pixels well away from the tool bar.
const char kLetter[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles><style:style style:name="P1" style:family="paragraph">
<style:text-properties fo:font-size="40pt" fo:font-weight="bold"/></style:style></office:automatic-styles>
<office:body><office:text>
<text:p text:style-name="P1">Lesson one</text:p><text:p text:style-name="P1">Lesson two</text:p>
<text:p text:style-name="P1">Lesson three</text:p>
</office:text></office:body></office:document>
)";

} // namespace

class TestDesktopProjectFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopSession> m_desk;
    QRect m_window;
    QString m_mounted;  // a read-only bind mount to undo
    QString m_readOnly; // a folder made read-only by its mode

    DesktopSession& desk() { return *m_desk; }

    void startBoard(const QStringList& args, const QProcessEnvironment& extra = {})
    {
        VERIFY_KEEPING(desk().launchProgram(program(), args, extra), qPrintable(desk().error()));
        VERIFY_KEEPING(desk().waitForMainWindow(),
                       qPrintable(desk().error() + "\n" + desk().programOutput().right(3000)));
        m_window = desk().windowGeometry(desk().mainWindow());
    }

    // A visible window of the program other than its main window, smaller than it.
    QString dialog() const
    {
        for (const QString& id : m_desk->programWindows()) {
            if (id == m_desk->mainWindow())
                continue;
            const QRect r = m_desk->windowGeometry(id);
            if (r.width() > 100 && r.width() < m_window.width() && r.height() < m_window.height())
                return id;
        }
        return QString();
    }

    QString waitForDialog(int timeoutMs = 60000)
    {
        QString found;
        DesktopSession::waitUntil(
            [&] {
                found = dialog();
                return !found.isEmpty() || !m_desk->programRunning();
            },
            timeoutMs, 300);
        return found;
    }

    void dragDrawsInk(QPoint from, QPoint to, const QString& name)
    {
        const QImage before = desk().grab();
        QVERIFY(desk().drag(from, to));
        const QRect line = QRect(from, to).normalized().adjusted(-4, -4, 4, 4);
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::changedPixels(before, desk().grab(), line) > 150; }, 20000, 300),
            qPrintable(desk().keepGrab(name)));
        QVERIFY(desk().waitForIdle());
    }

    // The close's save question, answered with `keys`.
    void closeAnswering(const QString& keys, QString* questionName = nullptr)
    {
        QVERIFY(m_desk->keyIn(desk().mainWindow(), "alt+F4"));
        const QString question = waitForDialog();
        VERIFY_KEEPING(!question.isEmpty(), qPrintable(desk().keepGrab("no-save-question") + "\n" +
                                                       desk().programOutput().right(4000)));
        if (questionName)
            *questionName = desk().windowName(question);
        QVERIFY(m_desk->keyIn(question, keys));
    }

    // The file chooser that follows the save question: a window of another name.
    QString chooserAfter(const QString& questionName)
    {
        QString chooser;
        DesktopSession::waitUntil(
            [&] {
                chooser = dialog();
                if (chooser.isEmpty())
                    return false;
                const QString name = desk().windowName(chooser);
                return !name.isEmpty() && name != questionName &&
                       desk().xdotool({"windowactivate", "--sync", chooser});
            },
            30000, 300);
        return chooser;
    }

    // A project of two pages with one stroke each, saved through the
    // program's own close; the second page is the current one.
    void drawnProject(QString* project)
    {
        startBoard({QStringLiteral("/noAutoUpdate")});
        const QRect firstStroke(m_window.topLeft() + QPoint(300, 280), QSize(500, 100));
        dragDrawsInk(firstStroke.topLeft(), firstStroke.bottomRight(), "no-ink");
        if (QTest::currentTestFailed())
            return;
        // "+" on the tool bar, which is centred over the window: a new page.
        const QImage inked = desk().grab();
        QVERIFY(desk().click(QPoint(m_window.center().x() + 7, m_window.top() + 35)));
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::changedPixels(inked, desk().grab(), firstStroke) > 150; }, 30000,
                300),
            qPrintable(desk().keepGrab("no-new-page")));
        QVERIFY(desk().waitForIdle());
        dragDrawsInk(m_window.topLeft() + QPoint(300, 680), m_window.topLeft() + QPoint(800, 780),
                     "no-ink-2");
        if (QTest::currentTestFailed())
            return;

        *project = desk().path(QStringLiteral("home/Documents/lesson.qdk"));
        QString questionName;
        closeAnswering("alt+y", &questionName);
        if (QTest::currentTestFailed())
            return;
        const QString chooser = chooserAfter(questionName);
        VERIFY_KEEPING(!chooser.isEmpty(), qPrintable(desk().keepGrab("no-file-chooser")));
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().key("ctrl+a"));
        QVERIFY(desk().typeText(*project));
        QVERIFY(desk().key("Return"));
        VERIFY_KEEPING(desk().waitForExit(60000) && QFile::exists(*project),
                       qPrintable(desk().keepGrab("not-saved") + "\n" + desk().programOutput().right(2000)));
    }

    // File → Open file → the folder button → the chooser → Open file: the
    // document becomes a page of the board.
    void importThroughTheFilePanel(const QString& document)
    {
        const QPoint centre = m_window.center();
        const QRect panel(centre - QPoint(450, 280), QSize(900, 560));
        const QImage board = desk().grab();
        QVERIFY(desk().click(QPoint(centre.x() - 471, m_window.top() + 48))); // the folder on the tool bar
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return DesktopSession::changedPixels(board, desk().grab(), panel) >
                                      panel.width() * panel.height() / 2;
                           },
                           20000, 300),
                       qPrintable(desk().keepGrab("no-file-panel")));
        QVERIFY(desk().waitForIdle());
        const QRect preview(centre + QPoint(30, -60), QSize(380, 200));
        QVERIFY(desk().click(centre + QPoint(-85, -226))); // the panel's folder button
        const QString chooser = waitForDialog();
        VERIFY_KEEPING(!chooser.isEmpty(), qPrintable(desk().keepGrab("no-chooser")));
        QVERIFY(desk().waitForIdle());
        QVERIFY(m_desk->keyIn(chooser, "ctrl+a"));
        QVERIFY(desk().typeText(document));
        QVERIFY(desk().key("Return"));
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return dialog().isEmpty(); }, 30000, 300),
                       qPrintable(desk().keepGrab("chooser-stays")));
        // Converted, the first page shows in the preview; a box says the conversion failed.
        QString box;
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               box = dialog();
                               return !box.isEmpty() ||
                                      DesktopSession::fraction(desk().grab(), preview,
                                                               DesktopSession::isWhite) > 0.9;
                           },
                           240000, 500),
                       qPrintable(desk().keepGrab("no-preview") + "\n" + desk().programOutput().right(3000)));
        VERIFY_KEEPING(box.isEmpty(), qPrintable("not converted " + desk().keepGrab("not-converted") + "\n" +
                                                 desk().programOutput().right(3000)));
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().click(centre + QPoint(116, 240))); // Open file
        // The page: white, with the document's dark text below the tool bar.
        const QRect page = m_window.adjusted(0, 90, 0, 0);
        const auto dark = [](QRgb c) { return qGray(c) < 100; };
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               const QImage screen = desk().grab();
                               return DesktopSession::fraction(screen, page, DesktopSession::isWhite) > 0.8 &&
                                      DesktopSession::fraction(screen, page, dark) > 0.002;
                           },
                           60000, 500),
                       qPrintable(desk().keepGrab("no-page") + "\n" + desk().programOutput().right(3000)));
        QVERIFY(desk().waitForIdle());
    }

    // A .docx made by the office suite in a folder that cannot be written,
    // read-only even for root through a bind mount where that can be made.
    // `skip` says why the check cannot be made here.
    void readOnlyDocument(QString* document, QString* skip)
    {
        const QString soffice = office::findSoffice();
        if (soffice.isEmpty()) {
            *skip = QStringLiteral("no office suite on this machine");
            return;
        }
        const QString made = desk().path(QStringLiteral("made"));
        const QString folder = desk().path(QStringLiteral("home/Documents/lessons"));
        QVERIFY(QDir().mkpath(made) && QDir().mkpath(folder));
        QVERIFY(officefiles::write(made + "/letter.fodt", kLetter));
        const QString docx = officefiles::saveAs(soffice, made + "/profile", made + "/letter.fodt", "docx");
        QVERIFY(!docx.isEmpty());
        QVERIFY(QFile::copy(docx, folder + "/letter.docx"));
        int code = -1;
        if (::geteuid() == 0 && runTool("/usr/bin/mount", {"--bind", folder, folder}, nullptr, &code) &&
            code == 0) {
            m_mounted = folder;
            QVERIFY(runTool("/usr/bin/mount", {"-o", "remount,bind,ro", folder}, nullptr, &code));
        } else {
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
            m_readOnly = folder;
        }
        QFile probe(folder + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            *skip = QStringLiteral("the document's folder stays writable for this user");
            return;
        }
        *document = folder + "/letter.docx";
    }

private slots:
    void init()
    {
        m_desk = std::make_unique<DesktopSession>();
        VERIFY_KEEPING(desk().start(), qPrintable(desk().error()));
        QVERIFY(writeFile(desk().path("home/.config/VISTREL/Vistrel/Config.ini"), kAccount));
    }

    void cleanup()
    {
        // The folder is writable again before the session's folder is removed.
        if (!m_mounted.isEmpty())
            runTool("/usr/bin/umount", {"--lazy", m_mounted});
        if (!m_readOnly.isEmpty())
            ::chmod(QFile::encodeName(m_readOnly).constData(), 0755);
        m_mounted.clear();
        m_readOnly.clear();
        m_desk.reset();
    }

    // The archiver reports a checksum failure on the first page's member:
    // the program says so, shows the second page it could read, and the
    // next save asks for a name instead of replacing the damaged file.
    void damagedProjectIsToldAndKept()
    {
        const QString archiver = Archiver::defaultProgram();
        if (archiver.isEmpty())
            QSKIP("7za is not installed");
        QString project;
        drawnProject(&project);
        if (QTest::currentTestFailed())
            return;

        // The members are stored as they are: overwrite a few bytes in the middle of one.
        const QString unpacked = desk().path(QStringLiteral("unpacked"));
        QVERIFY(runTool(archiver, {"x", "-y", "-o" + unpacked, project}));
        const QByteArray member = readAll(unpacked + "/Event_0.xml");
        QByteArray bytes = readAll(project);
        const int at = bytes.indexOf(member);
        QVERIFY(!member.isEmpty() && at > 0 && bytes.indexOf(member, at + 1) < 0);
        bytes.replace(at + member.size() / 2, 4, "####");
        QVERIFY(writeFile(project, bytes));
        QString tested;
        int code = 0;
        QVERIFY(runTool(archiver, {"t", project}, &tested, &code));
        VERIFY_KEEPING(code != 0 && tested.contains("CRC Failed"), qPrintable(tested));

        startBoard({project});
        const QString box = waitForDialog();
        VERIFY_KEEPING(!box.isEmpty(), qPrintable("no message " + desk().keepGrab("no-damage-box") + "\n" +
                                                  desk().programOutput().right(3000)));
        QVERIFY(desk().programRunning());
        QVERIFY(m_desk->keyIn(box, "Return"));
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return dialog().isEmpty(); }, 20000, 300),
                       qPrintable(desk().keepGrab("box-stays")));
        QVERIFY(desk().programRunning());

        // The undamaged second page: its stroke where it was drawn.
        const QRect stroke = QRect(m_window.topLeft() + QPoint(300, 680), QSize(500, 100));
        const auto ink = [](QRgb c) { return qGray(c) > 180; }; // the white pen on the chalk board
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::fraction(desk().grab(), stroke, ink) > 0.01; }, 30000, 500),
            qPrintable(desk().keepGrab("no-page-read")));

        dragDrawsInk(m_window.topLeft() + QPoint(900, 300), m_window.topLeft() + QPoint(1400, 350),
                     "no-new-ink");
        QString questionName;
        closeAnswering("alt+y", &questionName);
        const QString chooser = chooserAfter(questionName);
        VERIFY_KEEPING(!chooser.isEmpty(),
                       qPrintable("saved without a name " + desk().keepGrab("no-file-chooser") + "\n" +
                                  desk().programOutput().right(3000)));
        QCOMPARE(readAll(project), bytes);
        QVERIFY(m_desk->keyIn(chooser, "Escape"));
        QVERIFY(DesktopSession::waitUntil([&] { return dialog().isEmpty(); }, 20000, 300));
        QVERIFY(desk().waitForIdle());
        QVERIFY(desk().programRunning());
        QCOMPARE(readAll(project), bytes);

        closeAnswering("alt+n");
        VERIFY_KEEPING(desk().waitForExit(30000), qPrintable(desk().keepGrab("stays")));
        QVERIFY(!desk().crashed());
        QCOMPARE(readAll(project), bytes);
    }

    // The disk fails the save of a project that has its file (the shim
    // fails one call for the temporary archive beside it, in the program and
    // in the archiver it starts): a message comes, the window stays, the
    // file keeps its bytes, and the board is still unsaved (the close asks
    // again).
    void failedSaveKeepsTheFileAndTells_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("disk full while packing") << "write:28";
        QTest::newRow("sync of the new archive fails") << "fsync:5";
        QTest::newRow("rename over the file fails") << "rename:5";
    }
    void failedSaveKeepsTheFileAndTells()
    {
#ifndef VISTREL_FAILING_IO
        QSKIP("the failing-calls shim is not built");
#else
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        QFETCH(QString, fault);
        QString project;
        drawnProject(&project);
        if (QTest::currentTestFailed())
            return;
        const QByteArray saved = readAll(project);
        QVERIFY(!saved.isEmpty());

        QProcessEnvironment extra;
        extra.insert("LD_PRELOAD", VISTREL_FAILING_IO);
        const QString target =
            fault.startsWith("rename") ? project : QFileInfo(project).path() + "/.lesson.qdk.*.tmp";
        extra.insert("VISTREL_FAIL_IO", fault + ":" + target);
        startBoard({project}, extra);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(desk().waitForIdle());
        dragDrawsInk(m_window.topLeft() + QPoint(900, 300), m_window.topLeft() + QPoint(1400, 350),
                     "no-new-ink");
        if (QTest::currentTestFailed())
            return;
        closeAnswering("alt+y");
        if (QTest::currentTestFailed())
            return;
        // Saved under its name, no chooser: once the save has ended and its
        // progress has gone, what is left is the failure's message.
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] { return desk().programOutput().contains("project not saved"); }, 60000, 300),
                       qPrintable(desk().keepGrab("no-failure") + "\n" + desk().programOutput().right(3000)));
        QTest::qWait(1500);
        const QString box = waitForDialog();
        VERIFY_KEEPING(!box.isEmpty(), qPrintable("no message " + desk().keepGrab("no-failure-box") + "\n" +
                                                  desk().programOutput().right(3000)));
        QVERIFY(desk().programRunning());
        QCOMPARE(readAll(project), saved);
        QVERIFY(m_desk->keyIn(box, "Return"));
        VERIFY_KEEPING(DesktopSession::waitUntil([&] { return dialog().isEmpty(); }, 20000, 300),
                       qPrintable(desk().keepGrab("box-stays")));
        QVERIFY(desk().programRunning());
        const QStringList beside = QDir(QFileInfo(project).path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(beside, QStringList{"lesson.qdk"});

        // Still unsaved: the close asks again; answered No it ends, the file as it was.
        closeAnswering("alt+n");
        VERIFY_KEEPING(desk().waitForExit(30000), qPrintable(desk().keepGrab("stays")));
        QVERIFY(!desk().crashed());
        QCOMPARE(readAll(project), saved);
#endif
    }

    // Converted into the program's work folder, the document opens as a page.
    void readOnlyOfficeSourceOpens()
    {
        QString document, skip;
        readOnlyDocument(&document, &skip);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QVERIFY(!document.isEmpty());
        startBoard({QStringLiteral("/noAutoUpdate")});
        importThroughTheFilePanel(document);
        if (QTest::currentTestFailed())
            return;
        QStringList pdfs;
        QDirIterator it(desk().path("home/.cache/Vistrel"), {"*.pdf"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            pdfs << it.next();
        VERIFY_KEEPING(!pdfs.isEmpty(), qPrintable(desk().programOutput().right(3000)));
        QCOMPARE(QDir(QFileInfo(document).absolutePath()).entryList(QDir::Files), QStringList{"letter.docx"});
    }

    // The first colour of a fresh profile is white: on the white page it
    // draws in a colour that shows.
    void firstPenShowsOnTheImportedPage()
    {
        QString document, skip;
        readOnlyDocument(&document, &skip);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QVERIFY(!document.isEmpty());
        startBoard({QStringLiteral("/noAutoUpdate")});
        importThroughTheFilePanel(document);
        if (QTest::currentTestFailed())
            return;
        const QImage before = desk().grab();
        const QPoint from = m_window.center() + QPoint(-300, 250);
        const QPoint to = m_window.center() + QPoint(300, 330);
        QVERIFY(desk().drag(from, to));
        const QRect line = QRect(from, to).normalized().adjusted(-4, -4, 4, 4);
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] { return turnedDark(before, desk().grab(), line) > 150; }, 20000, 300),
                       qPrintable("no visible ink " + desk().keepGrab("white-on-white")));
    }
};

QTEST_MAIN(TestDesktopProjectFiles)
#include "tst_desktop_project_files.moc"
