// A PDF handed to the program whose second page takes minutes to draw: the
// import shows its progress, the window goes on answering while the page
// renders, and the user's close ends the program at once instead of after
// the render. A project whose page is such a PDF page: its opening and the
// board's drawing of it leave the window answering, and a close ends the
// program at once. A page that takes seconds to draw, stopped by a key: it
// shows after all.

#include "DesktopSession.h"
#include "storage/Archiver.h"
#include "storage/ProjectArchive.h"
#include "tests/pdflib/PdfFixtures.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace
{

// 2^kSlowDepth triangles: a page that takes some seconds to draw.
constexpr int kSlowDepth = 15;

// The login form's top strip (where the logo goes), as the first-hour test
// finds it: white while the form is up, grey under the dimming of the
// progress popup, the board's dark colour before the form comes.
QRect formTop(const DesktopSession& desk, const QRect& window)
{
    const QPoint centre =
        window.topLeft() + QPoint(desk.screenSize().width() / 2, desk.screenSize().height() / 2);
    return QRect(centre + QPoint(-180, -330), QSize(300, 30));
}

bool dimmedWhite(QRgb c)
{
    const int g = qGray(c);
    return g > 30 && g < 200 && qAbs(qRed(c) - qBlue(c)) < 12 && qAbs(qGreen(c) - qBlue(c)) < 12;
}

} // namespace

class TestDesktopPdfImport : public QObject
{
    Q_OBJECT

private slots:
    void heavyPageLeavesTheWindowAnsweringAndClosable()
    {
        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        const QString pdf = desk.path(QStringLiteral("home/Documents/heavy.pdf"));
        QVERIFY(fixtures::writeFile(pdf, fixtures::lightThenHeavyPdf(26)));
        // A PDF given on the command line is imported once the window is up.
        VERIFY_KEEPING(desk.launch({pdf}), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        const QRect window = desk.windowGeometry(desk.mainWindow());
        const QRect top = formTop(desk, window);
        auto dimmed = [&] { return DesktopSession::fraction(desk.grab(), top, dimmedWhite) > 0.6; };

        // The import's popup comes up over the login form and dims it.
        VERIFY_KEEPING(
            DesktopSession::waitUntil(dimmed, 60000, 300),
            qPrintable(desk.keepGrab("no-import-popup") + "\n" + desk.programOutput().right(3000)));
        // The GUI thread sleeps in its event loop while the second page
        // renders, and the import is still under way after that.
        VERIFY_KEEPING(desk.waitForIdle(), qPrintable(desk.keepGrab("window-busy")));
        VERIFY_KEEPING(dimmed(), qPrintable(desk.keepGrab("import-ended")));
        desk.keepGrab("importing");

        // The user closes the window: the save question for the page already
        // imported comes, and a "No" ends the program.
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));
        QVERIFY(desk.key("alt+F4"));
        VERIFY_KEEPING(
            DesktopSession::waitUntil([&] { return desk.programWindows().size() > 1; }, 60000, 300),
            qPrintable(desk.keepGrab("no-save-question")));
        desk.keepGrab("save-question");
        QVERIFY(desk.key("alt+n"));
        VERIFY_KEEPING(desk.waitForExit(60000),
                       qPrintable(desk.keepGrab("still-running") + "\n" + desk.programOutput().right(3000)));
        QVERIFY(!desk.crashed());
        QCOMPARE(desk.exitCode(), 0);
    }

    void heavyPageOnTheBoardLeavesTheWindowAnsweringAndClosable()
    {
        const QString archiver = Archiver::defaultProgram();
        if (archiver.isEmpty())
            QSKIP("7za is not installed (scripts/packages-run.txt lists p7zip-full)");
        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        // A project of one page: the first page of a PDF whose drawing takes minutes.
        const QString source = desk.path(QStringLiteral("home/Documents/heavy.pdf"));
        QVERIFY(fixtures::writeFile(source, fixtures::nestedFormsPdf(26)));
        ProjectSnapshot p;
        NoteInfo n;
        n.type = ntPdf;
        n.name = QStringLiteral("heavy.pdf");
        n.path = source;
        n.page = 0;
        n.create_data = QStringLiteral("2026-01-01_080000");
        p.notes = {n};
        p.view.viewWidth = p.view.RWidth = 1600;
        p.view.viewHeight = p.view.RHeight = 900;
        const QString project = desk.path(QStringLiteral("home/Documents/heavy.qdk"));
        const QString work = desk.path(QStringLiteral("pack"));
        QDir().mkpath(work);
        Archiver packer;
        QVERIFY(projectarchive::save(packer, project, work, QStringLiteral("heavy"), p).packed);

        VERIFY_KEEPING(desk.launch({project}), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        // The page is being drawn, and the GUI thread sleeps in its event loop meanwhile.
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return desk.programOutput().contains(QStringLiteral("heavy.pdf")); }, 60000, 300),
            qPrintable(desk.programOutput().right(3000)));
        VERIFY_KEEPING(desk.waitForIdle(), qPrintable(desk.keepGrab("board-busy")));
        desk.keepGrab("heavy-page");

        // The user closes the window while the page is drawn: the program
        // ends at once, not after the drawing.
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));
        QVERIFY(desk.key("alt+F4"));
        // The project is as it was opened: no question, the program ends.
        VERIFY_KEEPING(desk.waitForExit(10000),
                       qPrintable(desk.keepGrab("still-running") + "\n" + desk.programOutput().right(3000)));
        QVERIFY(!desk.crashed());
        QCOMPARE(desk.exitCode(), 0);
    }

    // A project whose page takes seconds to draw, and a key pressed while it
    // is drawn: the key stops the drawing and takes effect, and then the page
    // is drawn after all and shows.
    void pageStoppedByAKeyShowsAfterAll()
    {
        const QString archiver = Archiver::defaultProgram();
        if (archiver.isEmpty())
            QSKIP("7za is not installed (scripts/packages-run.txt lists p7zip-full)");
        DesktopSession desk;
        VERIFY_KEEPING(desk.start(), qPrintable(desk.error()));
        // A blue triangle drawn 2^kSlowDepth times: seconds, not minutes.
        const QString source = desk.path(QStringLiteral("home/Documents/slow.pdf"));
        QVERIFY(fixtures::writeFile(source, fixtures::nestedFormsPdf(kSlowDepth)));
        ProjectSnapshot p;
        NoteInfo n;
        n.type = ntPdf;
        n.name = QStringLiteral("slow.pdf");
        n.path = source;
        n.page = 0;
        n.create_data = QStringLiteral("2026-01-01_080000");
        p.notes = {n};
        p.view.viewWidth = p.view.RWidth = 1920;
        p.view.viewHeight = p.view.RHeight = 1080;
        const QString project = desk.path(QStringLiteral("home/Documents/slow.qdk"));
        const QString work = desk.path(QStringLiteral("pack"));
        QDir().mkpath(work);
        Archiver packer;
        QVERIFY(projectarchive::save(packer, project, work, QStringLiteral("slow"), p).packed);

        VERIFY_KEEPING(desk.launch({project}), qPrintable(desk.error()));
        VERIFY_KEEPING(desk.waitForMainWindow(), qPrintable(desk.error() + "\n" + desk.programOutput()));
        // The opening draws the page for its page list first; then the
        // board draws it.
        const QRegularExpression shown(QStringLiteral("SetInitImage \\| type :\\s+3 .*slow\\.pdf"));
        auto boardDraws = [&] {
            const QString out = desk.programOutput();
            const int opened = out.indexOf(QStringLiteral("ThreadLoadFileFinished"));
            return opened >= 0 && out.indexOf(shown, opened) >= 0;
        };
        VERIFY_KEEPING(DesktopSession::waitUntil(boardDraws, 120000, 100),
                       qPrintable(desk.programOutput().right(3000)));
        QVERIFY(desk.xdotool({"windowactivate", "--sync", desk.mainWindow()}));
        QVERIFY(desk.key("shift"));
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return desk.programOutput().contains(QStringLiteral("PDF page render stopped")); },
                20000, 100),
            qPrintable(desk.keepGrab("not-stopped") + "\n" + desk.programOutput().right(3000)));
        VERIFY_KEEPING(DesktopSession::waitUntil(
                           [&] {
                               return desk.programOutput().contains(
                                   QStringLiteral("the stopped page is drawn again"));
                           },
                           20000, 100),
                       qPrintable(desk.programOutput().right(3000)));
        // The triangle's lower left part, beside the login form, turns blue.
        const QSize screen = desk.screenSize();
        const QRect lower(screen.width() * 31 / 100, screen.height() * 857 / 1000, screen.width() * 7 / 100, 8);
        // Blue, also where the login form's shade lies over it.
        auto blue = [](QRgb c) { return qBlue(c) > qRed(c) + 25 && qBlue(c) > qGreen(c) + 15; };
        VERIFY_KEEPING(
            DesktopSession::waitUntil(
                [&] { return DesktopSession::fraction(desk.grab(), lower, blue) > 0.8; }, 180000, 500),
            qPrintable(desk.keepGrab("page-not-drawn") + "\n" + desk.programOutput().right(3000)));
        desk.keepGrab("page-drawn");
        desk.signalProgram(SIGKILL);
        QVERIFY(desk.waitForExit(30000));
    }
};

QTEST_MAIN(TestDesktopPdfImport)
#include "tst_desktop_pdf_import.moc"
