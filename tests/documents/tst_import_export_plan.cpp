// Page ranges, file names and placements of import and export.

#include "documents/ExportPlan.h"
#include "documents/ImportPlan.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>
#include <QtTest>

// Checks the arithmetic and naming behind import and export: page steps, preview sizes, export
// ranges, target names, refusal keys and the source of each exported PDF page. Several tests feed
// a table of rows into one function, and name checks ask a lambda over a set of taken paths
// instead of the disk. Two tests go further: the page hand-over runs real threads, and staged
// files are renamed in a temporary directory. The class has no data members, so the tests do not
// depend on each other's order.
class TestImportExportPlan : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data()
    {
        // Qt Test runs the function of the same name once for each row; the column names and types
        // here must match its QFETCH lines.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("kind");
        using K = importplan::DocKind;
        QTest::newRow("mixed-case pdf") << "/a/scan.Pdf"
                                        << "PDF" << int(K::Pdf);
        // The dot in the folder name b.c must not count, since the extension is what follows the
        // last dot.
        QTest::newRow("image") << "/a/b.c/photo.jpg"
                               << "JPG" << int(K::Image);
        QTest::newRow("office") << "/a/talk.pptx"
                                << "PPTX" << int(K::Office);
        // Without a dot the whole name comes back in upper case instead of an empty string; it
        // matches no known kind.
        QTest::newRow("no dot") << "README"
                                << "README" << int(K::None);
        QTest::newRow("cancelled") << ""
                                   << "" << int(K::None);
        QTest::newRow("other") << "x.txt"
                               << "TXT" << int(K::None);
    }
    void kinds()
    {
        QFETCH(QString, path);
        QFETCH(QString, ext);
        QFETCH(int, kind);
        QCOMPARE(importplan::extensionOf(path), ext);
        // kindOf() is given the upper-case form that extensionOf() was just shown to return, so
        // the two are tested as a chain.
        QCOMPARE(int(importplan::kindOf(ext)), kind);
    }

    void freeNames()
    {
        QSet<QString> taken = {"/w/doc_1.pdf"};
        auto exists = [&](const QString& p) { return taken.contains(p); };
        QCOMPARE(importplan::freeImportName("/w", "doc.pdf", exists), QString("/w/doc_2.pdf"));
        // The number is added even though other.pdf itself is free, so an imported copy does not
        // take the plain name.
        QCOMPARE(importplan::freeImportName("/w", "other.pdf", exists), QString("/w/other_1.pdf"));
        // Split at the last dot, whatever the suffix's length.
        QCOMPARE(importplan::freeImportName("/w", "notes.pdfx", exists), QString("/w/notes_1.pdfx"));
        QCOMPARE(importplan::freeImportName("/w", "a.b.pdf", exists), QString("/w/a.b_1.pdf"));
    }

    void steps_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QVector<int>>("pages");
        QTest::addColumn<QVector<int>>("percents");
        QTest::addColumn<QVector<int>>("lastFlags");
        // Percent is the share done before the page, rounded down: page 1 of 3 gives 100 / 3 = 33
        // and page 2 gives 66. No step reports 100, not even the last.
        QTest::newRow("3 to 5") << 3 << 5 << QVector<int>{0, 1, 2} << QVector<int>{0, 33, 66}
                                << QVector<int>{0, 0, 1};
        // A single page is first and last at once, so its flag is set at 0 percent.
        QTest::newRow("one page") << 7 << 7 << QVector<int>{0} << QVector<int>{0} << QVector<int>{1};
        QTest::newRow("whole") << 1 << 4 << QVector<int>{0, 1, 2, 3} << QVector<int>{0, 25, 50, 75}
                               << QVector<int>{0, 0, 0, 1};
    }
    void steps()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QVector<int>, pages);
        QFETCH(QVector<int>, percents);
        QFETCH(QVector<int>, lastFlags);
        const QVector<importplan::Step> s = importplan::steps(first, last);
        QCOMPARE(s.size(), pages.size());
        for (int i = 0; i < s.size(); ++i) {
            // The range is 1-based with both ends included, while sourceIndex counts from 0: pages
            // 3 to 5 become 2, 3, 4. The page field restarts at 0 for each import.
            QCOMPARE(s[i].sourceIndex, first - 1 + i);
            QCOMPARE(s[i].page, pages[i]);
            QCOMPARE(s[i].percent, percents[i]);
            QCOMPARE(int(s[i].last), lastFlags[i]);
        }
        QCOMPARE(importplan::extractIndexes(3, 5), (QVector<int>{2, 3, 4}));
        QVERIFY(importplan::wholeDocument(1, 10, 10));
        // Leaving out either the last page, as here, or the first, as below, makes it a partial
        // import.
        QVERIFY(!importplan::wholeDocument(1, 9, 10));
        QVERIFY(!importplan::wholeDocument(2, 10, 10));
    }

    void handOverWaitsForEachPage()
    {
        // The "window" adds each page on another thread, a little later.
        importplan::PageHandOver handOver;
        // Atomic because the cancel thread further down clears it while run() is reading it.
        std::atomic<bool> running{true};
        QVector<int> announced;
        QVector<int> added;
        std::mutex m;
        std::vector<std::unique_ptr<QThread>> threads;
        const QVector<importplan::Step> steps = importplan::steps(1, 5);
        // run() calls this once for each step and then waits until added() is called before it
        // goes on to the next.
        const bool whole = handOver.run(steps, running, [&](const importplan::Step& s) {
            {
                std::lock_guard<std::mutex> lock(m);
                // The page before is in before the next is announced.
                QCOMPARE(added.size(), announced.size());
                announced.append(s.page);
            }
            // The thread goes on after this callback has returned, so it takes its own copy of the
            // page number instead of using the reference s.
            threads.emplace_back(QThread::create([&, page = s.page] {
                QThread::msleep(5);
                {
                    std::lock_guard<std::mutex> lock(m);
                    added.append(page);
                }
                // Called only after the page is in the list: it lets the next page be announced,
                // and that callback expects both lists to be equally long.
                handOver.added();
            }));
            threads.back()->start();
        });
        // All threads must have ended before added is read without the lock, and before the vector
        // destroys them, since Qt aborts when a running QThread is destroyed.
        for (auto& t : threads)
            t->wait();
        QVERIFY(whole);
        QCOMPARE(added.size(), 5);
        QCOMPARE(added, announced);

        // A cancel while a page is out ends the wait without its answer,
        // and nothing more is announced.
        int calls = 0;
        // Nobody calls added() in this second run, so it can end only by noticing that the flag
        // was cleared.
        QThread* cancel = QThread::create([&] {
            QThread::msleep(50);
            running = false;
        });
        cancel->start();
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!handOver.run(steps, running, [&](const importplan::Step&) { ++calls; }));
        // The same handOver is used again. If an answer from the first run still counted, a second
        // page would be announced and calls would be 2.
        QCOMPARE(calls, 1);
        // The bound lies far above the 50 ms before the cancel, so a slow machine passes but a
        // long sleep between looks at the flag does not.
        QVERIFY(timer.elapsed() < 5000);
        cancel->wait();
        delete cancel;
    }

    void previewPlacement_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("pos");
        // The smaller of 300 / 600 and 300 / 800 is 0.375, which turns 600 x 800 into 225 x 300.
        // That leaves 75 columns: half of them, rounded down to 37, for the centre, and all 75 for
        // the right.
        QTest::newRow("fit page centre") << 0 << 0 << QSize(225, 300) << QPoint(37, 0);
        QTest::newRow("fit page left") << 0 << 1 << QSize(225, 300) << QPoint(0, 0);
        QTest::newRow("fit page right") << 0 << 2 << QSize(225, 300) << QPoint(75, 0);
        // Fitted to the width, the scale is 0.5 and the page 400 high. It may run past the 300
        // high box, and it starts at the top.
        QTest::newRow("fit width") << 1 << 0 << QSize(300, 400) << QPoint(0, 0);
    }
    void previewPlacement()
    {
        QFETCH(int, option);
        QFETCH(int, batch);
        QFETCH(QSize, size);
        QFETCH(QPoint, pos);
        const auto p = importplan::previewPlacement(QSizeF(600, 800), QSize(300, 300), option, batch);
        QCOMPARE(p.size, size);
        QCOMPARE(p.pos, pos);
        // A landscape page fitted whole is centred vertically.
        const auto l = importplan::previewPlacement(QSizeF(800, 600), QSize(300, 300), 0, 0);
        QCOMPARE(l.size, QSize(300, 225));
        QCOMPARE(l.pos, QPoint(0, 37));
        // A page without a size gives an invalid QSize, so a caller has to expect that no
        // placement comes back.
        QCOMPARE(importplan::previewPlacement(QSizeF(0, 0), QSize(300, 300), 0, 0).size, QSize());
    }

    void listPictures()
    {
        // A 600 x 800 page for a 300 x 300 list box: whole page, or the box's width.
        const auto whole = importplan::listRender(QSizeF(600, 800), QSize(300, 300), 0);
        // The smaller ratio decides here too: 300 / 800 = 0.375, so the height fills the box.
        QCOMPARE(whole.scale, 0.375);
        QCOMPARE(whole.size, QSize(225, 300));
        const auto width = importplan::listRender(QSizeF(600, 800), QSize(300, 300), 1);
        QCOMPARE(width.scale, 0.5);
        // At scale 0.5 the page would be 400 high, but the picture is cut to the box, unlike in
        // previewPlacement(), which keeps 400.
        QCOMPARE(width.size, QSize(300, 300));
        // One missing side is enough for scale 0, which tells the caller that there is nothing to
        // render.
        QCOMPARE(importplan::listRender(QSizeF(0, 800), QSize(300, 300), 0).scale, 0.0);

        // The page already has the height of the box, so it keeps its size and shows as a black
        // band 100 columns wide.
        QImage page(100, 300, QImage::Format_RGB32);
        page.fill(Qt::black);
        const struct {
            int batch;
            int blackFrom; // first black column in a 300-wide box
        } rows[] = {{0, 100}, {1, 0}, {2, 200}};
        for (const auto& r : rows) {
            const QImage out = importplan::listPicture(page, QSize(300, 300), 0, r.batch, false);
            QCOMPARE(out.size(), QSize(300, 300));
            QCOMPARE(out.pixelColor(r.blackFrom, 150), QColor(Qt::black));
            // 150 columns on from the start of the band, wrapped at 300, always falls outside its
            // 100 columns: 250 for the centre, 150 for the left, 50 for the right.
            QCOMPARE(out.pixelColor((r.blackFrom + 150) % 300, 150), QColor(Qt::white));
        }
        // Inverted, the box is black and the page white; option 1 keeps the page's size.
        const QImage inv = importplan::listPicture(page, QSize(300, 300), 0, 0, true);
        // The centred page covers columns 100 to 199, so (0, 0) lies in the box beside it and
        // (150, 150) on the page.
        QCOMPARE(inv.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(inv.pixelColor(150, 150), QColor(Qt::white));
        QCOMPARE(importplan::listPicture(page, QSize(300, 300), 1, 0, true).size(), QSize(100, 300));
    }

    void previewBox()
    {
        // The longer side gets the 300 and the other is rounded down: 300 * 1080 / 1920 = 168.75
        // becomes 168.
        QCOMPARE(importplan::previewBox(300, 1920, 1080), QSize(300, 168));
        QCOMPARE(importplan::previewBox(300, 1080, 1920), QSize(168, 300));
        QCOMPARE(importplan::previewBox(300, 500, 500), QSize(300, 300));
    }

    void exportRange()
    {
        const QStringList keys = {"a", "b", "c", "d"};
        // A range includes its start and excludes its end, so note "c" at index 2 is 2 to 3, all
        // four notes are 0 to 4, and equal ends mean nothing to export.
        auto eq = [](exportplan::Range r, int s, int e) { return r.start == s && r.end == e; };
        QVERIFY(eq(exportplan::requestRange(0, keys, "c", 0, 0), 2, 3));
        QVERIFY(eq(exportplan::requestRange(1, keys, "c", 0, 0), 0, 4));
        // For this type the last two arguments are the range itself and pass through unchanged;
        // the two calls above ignore them.
        QVERIFY(eq(exportplan::requestRange(2, keys, "c", 1, 3), 1, 3));
        // An unknown type gives the empty range even though usable bounds were passed.
        QVERIFY(eq(exportplan::requestRange(7, keys, "c", 1, 3), 0, 0));
        // A current note that is not among the notes exports nothing.
        QVERIFY(eq(exportplan::requestRange(0, keys, "zz", 0, 0), 0, 0));
    }

    void fileNames()
    {
        const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        // A lone page keeps the plain name, with neither number nor time.
        QCOMPARE(exportplan::pageFileName("/o/n", 0, 1, ".pdf", t), QString("/o/n.pdf"));
        QCOMPARE(exportplan::pageFileName("/o/n", 0, 1, ".png", t), QString("/o/n.png"));
        // Index 1 is written as number 2. A PDF of several pages also carries the time, with the
        // 89 ms padded to 089, while a PNG gets the number alone.
        QCOMPARE(exportplan::pageFileName("/o/n", 1, 3, ".pdf", t),
                 QString("/o/n_2_TORVA_2026-03-04_05-06-07.089.pdf"));
        QCOMPARE(exportplan::pageFileName("/o/n", 2, 3, ".png", t), QString("/o/n_3.png"));
        // Numbers are not padded to a fixed width, so they simply grow past three digits.
        QCOMPARE(exportplan::pageFileName("/o/n", 999, 1200, ".png", t), QString("/o/n_1000.png"));
        QCOMPARE(exportplan::clockName(t), QString("20260304_050607"));
        // Counts the page just finished: (0 + 1) * 100 / 3 gives 33, and the last page reaches
        // 100. The percent in importplan::steps() is the share before the page.
        QCOMPARE(exportplan::percentAfter(0, 3), 33);
        QCOMPARE(exportplan::percentAfter(2, 3), 100);
        QCOMPARE(exportplan::percentAfter(0, 7), 14);
    }

    void boardColors()
    {
        // An off-white, so that the first check can tell a returned argument from a built-in
        // white. The other two boards ignore it.
        const QColor white(250, 240, 230);
        QCOMPARE(exportplan::boardColor("WhiteBoard", white), white);
        QCOMPARE(exportplan::boardColor("BlackBoard", white), QColor(0, 0, 0));
        QCOMPARE(exportplan::boardColor("ChalkBoard", white), QColor(25, 74, 57));
    }

    // Why a PDF gives nothing to import, from its load code and page count.
    void pdfRefusalKeys_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QVector<int>>("keys");
        // An empty list means the PDF can be imported.
        QTest::newRow("opened with pages") << 0 << 3 << QVector<int>{};
        // Load code 0 alone is not enough; a PDF that opens but has no pages is refused as well.
        QTest::newRow("opened, no pages") << 0 << 0 << QVector<int>{240};
        QTest::newRow("no renderer") << 1 << 0 << QVector<int>{116};
        // Where a reason is known, its key follows the general 116, so the order of the list
        // matters.
        QTest::newRow("cannot be read") << 2 << 0 << QVector<int>{116, 241};
        QTest::newRow("damaged or not a PDF") << 3 << 0 << QVector<int>{116, 242};
        QTest::newRow("password") << 4 << 0 << QVector<int>{171};
        QTest::newRow("protection") << 5 << 0 << QVector<int>{116, 243};
        // A code that is not known falls back to 116 alone, so a new load code still gives a
        // message.
        QTest::newRow("unknown code") << 9 << 0 << QVector<int>{116};
    }
    void pdfRefusalKeys()
    {
        QFETCH(int, code);
        QFETCH(int, pages);
        QFETCH(QVector<int>, keys);
        QCOMPARE(importplan::pdfRefusalKeys(code, pages), keys);
    }

    void panelRequest_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("ok");
        QTest::newRow("current") << 1 << 2 << 3 << true;
        QTest::newRow("all") << 2 << 0 << 12 << true;
        // The panel's pages are 1-based with both ends included, so 3 to 5 becomes start 2 and end
        // 5, which is excluded.
        QTest::newRow("range 3 to 5") << 3 << 2 << 5 << true;
        QTest::newRow("unknown") << 4 << 0 << 0 << false;
    }
    void panelRequest()
    {
        QFETCH(int, type);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, ok);
        exportplan::Range r;
        // The arguments after the type are the current index 2, the note count 12 and the chosen
        // pages 3 to 5. Types start at 1 here, but at 0 in requestRange() above.
        QCOMPARE(exportplan::panelRange(type, 2, 12, 3, 5, &r), ok);
        // On refusal only the return value is checked, so the zeros in the "unknown" row promise
        // nothing about r.
        if (ok) {
            QCOMPARE(r.start, start);
            QCOMPARE(r.end, end);
        }
    }

    void overwrite()
    {
        QSet<QString> taken = {"/o/n_2.png", "/o/single.png", "/o/doc.pdf"};
        auto exists = [&](const QString& p) { return taken.contains(p); };
        using E = exportplan::SelectType;
        // Three pages would write _1 to _3, and one taken name among them, n_2.png, is enough.
        QVERIFY(exportplan::wouldOverwrite("/o/n", ".png", E::AllPages, 3, 1, 3, exists));
        QVERIFY(!exportplan::wouldOverwrite("/o/n", ".png", E::AllPages, 1, 1, 1, exists));
        // A range is numbered 1..n as written: pages 4 to 5 write _1 and _2.
        QVERIFY(exportplan::wouldOverwrite("/o/n", ".png", E::PageRange, 9, 4, 5, exists));
        // One page cannot reach number 2, the only one taken, although it is page 3 of the
        // document.
        QVERIFY(!exportplan::wouldOverwrite("/o/n", ".png", E::PageRange, 9, 3, 3, exists));
        QVERIFY(exportplan::wouldOverwrite("/o/single", ".png", E::CurrentPage, 9, 1, 1, exists));
        // For a PDF the plain name is what counts, even with nine pages.
        QVERIFY(exportplan::wouldOverwrite("/o/doc", ".pdf", E::AllPages, 9, 1, 9, exists));
        // The taken n_2.png has another suffix and does not stand in the way of n.pdf.
        QVERIFY(!exportplan::wouldOverwrite("/o/n", ".pdf", E::AllPages, 9, 1, 9, exists));
        QCOMPARE(exportplan::withSeparator("/o"), QString("/o/"));
        QCOMPARE(exportplan::withSeparator("/o/"), QString("/o/"));
        // A trailing backslash counts as a separator too, so no slash is added after it.
        QCOMPARE(exportplan::withSeparator("C:\\o\\"), QString("C:\\o\\"));
    }

    // Staged pictures take their names all together or not at all: when a
    // later one cannot be placed, the files replaced before it come back.
    void stagedFilesAllOrNone_data()
    {
        QTest::addColumn<int>("failAt"); // rename into this target fails; -1: none does
        QTest::newRow("all placed") << -1;
        // The hardest case to undo: n_1.png has been replaced and n_2.png newly made before the
        // third rename fails.
        QTest::newRow("last fails") << 2;
        QTest::newRow("first fails") << 0;
    }
    void stagedFilesAllOrNone()
    {
        QFETCH(int, failAt);
        QTemporaryDir dir;
        auto write = [](const QString& path, const QByteArray& text) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        auto read = [](const QString& path) {
            QFile f(path);
            // The marker tells a missing file from an empty one.
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
        };
        QStringList staged, targets;
        for (int k = 0; k < 3; ++k) {
            targets << dir.filePath(QString("n_%1.png").arg(k + 1));
            staged << exportplan::stagingName(targets[k]);
            QVERIFY(write(staged[k], "new"));
        }
        // The first and last targets exist and the middle one does not, so one run covers both
        // replacing a file and making a new one.
        QVERIFY(write(targets[0], "old 1"));
        QVERIFY(write(targets[2], "old 3"));
        const int failed =
            exportplan::commitAllStaged(staged, targets, [&](const QString& from, const QString& to) {
                // Only the move of a staged file into the chosen target fails. Moving the old file
                // back to that same target must still work, or the rollback could not be tested.
                return !(failAt >= 0 && to == targets[failAt] && staged.contains(from)) &&
                       exportplan::commitStaged(from, to);
            });
        // The result is the index of the target that failed, or -1 when all were placed.
        QCOMPARE(failed, failAt);
        if (failAt < 0) {
            for (const QString& t : targets)
                QCOMPARE(read(t), QByteArray("new"));
        } else {
            QCOMPARE(read(targets[0]), QByteArray("old 1"));
            // This target did not exist before, so undoing means removing it again, not restoring
            // something.
            QCOMPARE(read(targets[1]), QByteArray("(none)"));
            QCOMPARE(read(targets[2]), QByteArray("old 3"));
        }
        // Nothing staged or set aside is left.
        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Success leaves the three targets, failure the two old files. Hidden files are listed as
        // well, so a leftover whose name starts with a dot is counted.
        QCOMPARE(left.size(), failAt < 0 ? 3 : 2);
    }

    void anImportedPageIsANoteOfItsOwn()
    {
        const NoteInfo n =
            importplan::documentNote("/docs/talk.pdf", 4, 2, true, 1, "20260304050607001", "/tmp/work/");
        QCOMPARE(n.name, QStringLiteral("talk.pdf"));
        QCOMPARE(n.list_key, QStringLiteral("talk.pdf"));
        QCOMPARE(n.create_data, QStringLiteral("20260304050607001"));
        // Type 3 is the one for which pdfPage() below takes its page from a single PDF.
        QCOMPARE(n.type, 3);
        QCOMPARE(n.path, QStringLiteral("/docs/talk.pdf"));
        QCOMPARE(n.page, 4);
        QCOMPARE(n.page_option, 2);
        QCOMPARE(n.page_batch, 1);
        QCOMPARE(n.isInvert, 1);
        // One flag sets both fields, so the note also keeps how it was imported apart from its
        // current state.
        QCOMPARE(n.isInvertOnImport, 1);
        // The picture's name is built from the key, so two pages given the same key would share
        // one picture file.
        QCOMPARE(n.curr_image_path, QStringLiteral("/tmp/work/20260304050607001.jpg"));
        QCOMPARE(importplan::documentNote("/a.pdf", 0, 0, false, 0, "k", "/t/").isInvert, 0);
    }

    void eachNoteKindBeginsItsPdfPage_data()
    {
        using P = exportplan::PdfPage;
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("board");
        QTest::addColumn<QString>("single");
        QTest::addColumn<bool>("singleExists");
        QTest::addColumn<QRect>("fitted");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("placed");
        // The page is 800 x 600. fit lies inside it, corner has the same size but starts at the
        // origin, and whole covers it all.
        const QRect fit(10, 20, 300, 200), corner(0, 0, 300, 200), whole(0, 0, 800, 600);
        QTest::newRow("board") << 1 << true << "" << false << fit << 0 << int(P::Blank) << "" << QRect();
        QTest::newRow("page picture") << 1 << false << "" << false << fit << 0 << int(P::FromPdf) << "/n.png" << fit;
        QTest::newRow("picture") << 2 << false << "" << false << fit << 0 << int(P::Picture) << "/n.png" << fit;
        QTest::newRow("pdf page fitted in") << 3 << false << "/one.pdf" << true << fit << 0 << int(P::FromPdf)
                                            << "/one.pdf" << fit;
        QTest::newRow("pdf page in the corner fills the page")
            << 3 << false << "/one.pdf" << true << corner << 0 << int(P::FromPdf) << "/one.pdf" << whole;
        // The same corner rectangle is kept here, because a left batch really belongs at the left
        // edge. With batch 0 above it is replaced by the whole page.
        QTest::newRow("pdf page of a left batch") << 3 << false << "/one.pdf" << true << corner << 1
                                                  << int(P::FromPdf) << "/one.pdf" << corner;
        // A null rectangle fills the page even for a left batch, so it is not treated as one
        // placed at the corner.
        QTest::newRow("pdf page without a rectangle")
            << 3 << false << "/one.pdf" << true << QRect() << 1 << int(P::FromPdf) << "/one.pdf" << whole;
        QTest::newRow("pdf page not made") << 3 << false << "" << false << fit << 0 << int(P::None) << "" << QRect();
        // A path alone is not enough: when the file no longer exists, the kind is None and both
        // file and rectangle come back empty.
        QTest::newRow("pdf page gone") << 3 << false << "/one.pdf" << false << fit << 0 << int(P::None) << ""
                                       << QRect();
        QTest::newRow("unknown kind") << 9 << false << "" << false << fit << 0 << int(P::None) << "" << QRect();
    }
    void eachNoteKindBeginsItsPdfPage()
    {
        QFETCH(int, type);
        QFETCH(bool, board);
        QFETCH(QString, single);
        QFETCH(bool, singleExists);
        QFETCH(QRect, fitted);
        QFETCH(int, batch);
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(QRect, placed);
        // The picture path "/n.png" is passed for each type, but type 3 does not fall back to it
        // when its single PDF is missing.
        const exportplan::PdfPage p =
            exportplan::pdfPage(type, board, "/n.png", single, singleExists, fitted, QSize(800, 600), batch);
        QCOMPARE(int(p.kind), kind);
        QCOMPARE(p.board, board && type == 1);
        QCOMPARE(p.file, file);
        QCOMPARE(p.placed, placed);
    }
};

// QImage and QColor work without a GUI application, so the picture tests need no display.
QTEST_GUILESS_MAIN(TestImportExportPlan)
#include "tst_import_export_plan.moc"
