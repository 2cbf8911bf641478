/*
 * Checks the storage code by writing pages, note lists, string data and whole project folders into
 * temporary directories, reading them back and comparing fields, bytes or file names. A second
 * group feeds hand-made XML with odd, huge or broken content and pins what the readers keep of it.
 * The current page reader and writer are also run against an older stream reader and stream
 * writer, which serve as the reference. Test data comes from small builder functions and from
 * fixture files, and tests that need files make their own temporary folder, so no test depends on
 * another having run.
 */
#include "StorageTestUtil.h"
#include "StreamPageReader.h"
#include "StreamPageWriter.h"

#include "storage/AttributeValues.h"
#include "storage/NoteListFile.h"
#include "storage/PageEventFile.h"
#include "storage/ProjectFolder.h"
#include "storage/StrDataFile.h"
#include "tests/common/OddEventXml.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Qt Test runs the private slots as tests and takes a slot named like another plus _data as its
// table of rows. The helpers therefore sit in the plain private section, where they are not run.
class TestStorageFiles : public QObject
{
    Q_OBJECT

private:
    // View and content are both 1920 x 1080, so a page saved and read with this view has fit scale
    // 1 and offsets 0. Positions then come back unchanged and can be compared directly.
    static PageView view1920()
    {
        // Fields not set here keep the defaults of PageView.
        PageView v;
        v.viewWidth = 1920;
        v.viewHeight = 1080;
        v.RWidth = 1920;
        v.RHeight = 1080;
        return v;
    }

    // Two notes; objects on pen indexes 0 and 3, one stroke with points.
    static ProjectEvents sampleEvents()
    {
        // The lists are uneven on purpose. Detail 9 and point 9 have no master, so a page writer
        // must leave them out, and event 1 has a press without a release. Pen 0 mixes both notes,
        // with events 0 and 2 in N1 and event 1 in N2.
        ProjectEvents ev;
        ev.EMList[0] = {makeEM(0, ekFree, "N1"), makeEM(1, ekRect, "N2"), makeEM(2, ekLine, "N1")};
        ev.EDList[0] = {makeED(0, 10, 20), makeED(1, -15, -30), makeED(2, 100, 5), makeED(9, 1, 1)};
        ev.EDList[0][2].BD = 1;
        ev.FPList_New[0] = {makeFP(0, maPress, 10, 20), makeFP(0, maMove, 11, 22),
                            makeFP(0, maRelease, 12, 24), makeFP(9, maPress, 0, 0), makeFP(1, maPress, 5, 5)};
        // Event 4 on pen 3 belongs to N2, so only the second note's file has groups for two pens.
        // Tests that look at group order or at the pen index use that file.
        EventMaster em3 = makeEM(4, ekEllipse, "N2", 3);
        em3.SD = 2;
        ev.EMList[3] = {em3};
        ev.EDList[3] = {makeED(4, 300, 400)};
        return ev;
    }

    // Every page file of the fixtures and the fuzz corpus.
    static QStringList pageFiles()
    {
        // A folder that does not exist adds nothing to the list and raises no error, so tests that
        // rely on these files check separately that they got some.
        QStringList files;
        for (const QString& folder : {fixture("pagefile"), fixture("../../../fuzz/regressions/pageevents")})
            for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
                files << f.filePath();
        return files;
    }

    // Every field of what was read, doubles by their bits.
    static QByteArray dump(const ProjectEvents& ev, const PageView& v)
    {
        // Two reads are compared as one byte string instead of field by field. A field left out
        // here is a field in which the readers may differ unnoticed, so a new member of these
        // records has to be added.
        QByteArray out;
        QDataStream d(&out, QIODevice::WriteOnly);
        // Comparing bits is stricter than comparing values: -0.0 and 0.0 count as different, and a
        // NaN equals a NaN with the same bits, which == would deny.
        auto real = [&d](double x) {
            quint64 bits;
            std::memcpy(&bits, &x, sizeof bits);
            d << bits;
        };
        for (int p = 0; p < ProjectEvents::kPens; ++p) {
            // The next event id is part of the result, since reading a file moves it on.
            d << ev.eventId[p];
            for (const EventMaster& em : ev.EMList[p]) {
                d << em.EI << em.MP << em.KD << em.SD << em.VS << em.HS << em.PenIdx << em.NoteName;
                real(em.SC);
            }
            for (const EventDetail& ed : ev.EDList[p]) {
                d << ed.EI << ed.O << ed.B << ed.PC.rgba() << ed.PW << ed.PT << ed.AG << ed.BD << ed.TP
                  << ed.ViewW << ed.ViewH;
                for (double x : {ed.SX, ed.SY, ed.EX, ed.EY, ed.MX, ed.MY, ed.CX, ed.CY})
                    real(x);
            }
            // The count goes in front of the points, so a point that moved from one list to the
            // next changes the bytes even when the sequence of points is the same. The generic
            // parameter lets one lambda take both the file-order list and the strokes in the map.
            auto points = [&](const auto& fps) {
                d << fps.size();
                for (const FP& fp : fps) {
                    d << fp.EI << fp.MP << fp.PS << fp.MA;
                    for (double x : {fp.SX, fp.SY, fp.MX, fp.MY})
                        real(x);
                }
            };
            points(ev.FPList_New[p]);
            // The map is dumped besides the list because finished strokes are kept in both, and a
            // reader could fill one correctly and the other not.
            for (auto it = ev.fpMap.begin(); it != ev.fpMap.end(); ++it) {
                d << it.key();
                points(it.value());
            }
        }
        // The view belongs to the result as well: reading changes its content size, offsets and
        // fit scale.
        d << v.viewWidth << v.viewHeight << v.RWidth << v.RHeight << v.offsetX << v.offsetY;
        real(v.fitScale);
        return out;
    }

private slots:
    // The parallel reader reads what the one-file-at-a-time reader did, with
    // the fit and the pen index carried from file to file.
    void readerMatchesOldReader()
    {
        // The directory must outlive the loops below, because its destructor removes the files.
        QTemporaryDir dir;
        const ProjectEvents sample = sampleEvents();
        QStringList files = pageFiles();
        QVERIFY(pageevents::write(dir.filePath("n1.xml"), "N1", view1920(), sample));
        QVERIFY(pageevents::write(dir.filePath("n2.xml"), "N2", view1920(), sample));
        // The path missing.xml is never written. It puts a file that cannot be opened before and
        // after the others, to show what state is carried past it.
        files << dir.filePath("n1.xml") << dir.filePath("n2.xml") << dir.filePath("missing.xml");
        // Strokes that go on from one file into the next.
        const QByteArray head =
            "<Event Width=\"1920\" Height=\"1080\" RWidth=\"1920\" RHeight=\"1080\"><FP_0 Index=\"0\">";
        // MA 1 is a press, 2 a move and 3 a release. This part leaves stroke 7 open with two
        // points at the end of its file.
        const QByteArray open7 = "<FP EI=\"7\" MA=\"1\" SX=\"1\"/><FP EI=\"7\" MA=\"2\" SX=\"2\"/>";
        const QByteArray more7 = "<FP EI=\"7\" MA=\"2\" SX=\"3\"/>";
        const QByteArray end7 = "<FP EI=\"7\" MA=\"3\" SX=\"4\"/>";
        const QByteArray open8 = "<FP EI=\"8\" MA=\"1\" SX=\"5\"/>";
        // Read in pairs, these meet in many ways. The first file followed by the third gives
        // stroke 7 a press, two moves and a release across two files, while stroke 8 is left open
        // for whatever comes next. The fourth opens stroke 8 between two points of stroke 7.
        const QVector<QByteArray> goOn = {open7, more7, more7 + end7 + open8, more7 + open8 + end7};
        for (int i = 0; i < goOn.size(); ++i) {
            const QString path = dir.filePath(QStringLiteral("go%1.xml").arg(i));
            QVERIFY(writeText(path, head + goOn[i] + "</FP_0></Event>"));
            files << path;
        }
        // Files in the writer's form that the two parsers could read apart:
        // each must read as Qt's reader reads it, up to where it stops.
        const QByteArray decl = xmlDeclaration();
        // The text ends inside an open FP_0 group, so a case only supplies points and adds the
        // closing tags. The content size differs from the page size, so taking one for the other
        // would show.
        const QByteArray pens = "<Event Width=\"1920\" Height=\"1080\" RWidth=\"1280\" RHeight=\"720\">"
                                "<EM_0 Index=\"0\"><EM KD=\"1\" EI=\"7\"/></EM_0><FP_0 Index=\"0\">";
        const QByteArray point = "<FP EI=\"7\" MA=\"1\" SX=\"1\" SY=\"2\"/>";
        const QByteArray close = "</FP_0></Event>";
        // These values test attribute parsing: a prefixed attribute whose namespace is declared
        // after it, blanks around numbers, exponents, character references, overlong integers and
        // many decimals. For example &#49; is the digit 1, so MX="&#49;0" spells 10.
        QVector<QByteArray> apart = {
            decl + pens + "<FP_1 p:Index=\"2\" xmlns:p=\"u\"><FP EI=\"7\" SX=\"4\"/></FP_1>" + close,
            decl + pens + "<FP EI=\" 7\" SX=\"1e2\" SY=\"\t5\" MX=\"&#49;0\" MY=\"-0\" PS=\"x\"/>" + close,
            decl + pens + "<FP EI=\"7\" SX=\"&amp;1\" SY=\"1&#10;2\" MX=\"99999999999999999999\"/>" + close,
            decl + pens + "<FP EI=\"7\" SX=\"0.1\" SY=\"-0.0\" MX=\"12345678.1234567\" MY=\"1234567.123456789\" "
                          "PS=\"0.30000000000000004\"/><FP EI=\"7\" SX=\"-2.675\" SY=\"00.50\" PS=\"0.5\"/>" + close,
        };
        apart += oddEventXml(pens, point, close);
        for (int i = 0; i < apart.size(); ++i) {
            const QString path = dir.filePath(QStringLiteral("apart%1.xml").arg(i));
            QVERIFY(writeText(path, apart[i]));
            files << path;
        }
        // Each file after each other one, so that every carried state is met.
        PageView small;
        // Against a saved page of 1920 x 1080 this view gives scale 2/3, where view1920 gives 1.
        // Running both starts shows a fit that is carried wrongly, which at scale 1 alone would
        // stay hidden.
        small.viewWidth = 1280;
        small.viewHeight = 720;
        for (const PageView& start : {view1920(), small})
            for (const QString& a : files)
                for (const QString& b : files) {
                    // The pairs include a file followed by itself. Two different keys keep the
                    // objects of the two reads apart even then.
                    const QStringList paths = {a, b}, keys = {"K1", "K2"};
                    // Each reader gets its own events and its own copy of the start view, because
                    // a reader writes to both. Sharing one would let an earlier read alter the
                    // next.
                    ProjectEvents before, after, single;
                    PageView vBefore = start, vAfter = start, vSingle = start;
                    streamreader::OldReader old(before, vBefore);
                    // The old reader runs first and goes file by file, so its carried state
                    // follows the plain order of the paths. Its result codes are cast to the new
                    // reader's type so that the lists can be compared.
                    QVector<pageevents::Reader::Result> expected;
                    for (int i = 0; i < paths.size(); ++i)
                        expected.append(pageevents::Reader::Result(old.readFile(paths[i], keys[i])));
                    pageevents::Reader reader(after, vAfter);
                    // Results are checked before the contents: a file that failed must be reported
                    // at the same position, not just leave the same records behind.
                    QCOMPARE(reader.readFiles(paths, keys), expected);
                    pageevents::Reader one(single, vSingle);
                    for (int i = 0; i < paths.size(); ++i)
                        QCOMPARE(one.readFile(paths[i], keys[i]), expected[i]);
                    // Both ways of reading are held against the old reader, so the parallel and
                    // the single path cannot agree on a shared mistake.
                    QCOMPARE(dump(after, vAfter), dump(before, vBefore));
                    QCOMPARE(dump(single, vSingle), dump(before, vBefore));
                }
    }

    // Page files parsed while they were written are taken only when the
    // file still holds what was parsed; either way the reader reads what the
    // files hold at the end.
    void prefetchReadsTheFilesAsTheyAre_data()
    {
        // The columns are what happens to the first file after its parse, the flag handed to
        // finish, and whether the parse of that first file must still be used.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("takesFirst");
        QTest::newRow("written once") << "" << true << true;
        // A changed time alone does not make the parse stale, because the text is still what was
        // parsed. This row keeps the check from resting on the modification time by itself.
        QTest::newRow("time set after the close") << "time" << true << true;
        QTest::newRow("cut by name after the parse") << "truncate" << true << false;
        // The hard case: same file, same length, other text. Size alone cannot tell it from the
        // file that was parsed.
        QTest::newRow("rewritten in place") << "rewrite" << true << false;
        QTest::newRow("removed and written anew") << "replace" << true << false;
        QTest::newRow("writer failed") << "" << false << false;
    }
    void prefetchReadsTheFilesAsTheyAre()
    {
        QFETCH(QString, change);
        QFETCH(bool, trusted);
        QFETCH(bool, takesFirst);
        QTemporaryDir dir;
        const QString folder = dir.filePath("load");
        QVERIFY(QDir().mkpath(folder));
        // Both texts come from the real writer. They differ only in the SX of one move, which goes
        // from 11 to 77.
        ProjectEvents sample = sampleEvents();
        QByteArray first = pageevents::text("N1", view1920(), sample, pageevents::NoteRecords(sample));
        sample.FPList_New[0][1].SX = 77; // same length, other text
        QByteArray second = pageevents::text("N1", view1920(), sample, pageevents::NoteRecords(sample));
        // The rewrite case depends on equal lengths. If the writer's number format ever changed
        // this, the test would stop here instead of quietly checking an easier case.
        QCOMPARE(second.size(), first.size());
        const QStringList paths = {pageevents::fileName(folder, 0), pageevents::fileName(folder, 1)};
        const QStringList keys = {"N1", "N2"};
        {
            // The prefetch has to exist before the files are written, since it picks them up while
            // they appear in the folder. The order is then write, wait for the parse, change,
            // finish, read.
            pageevents::Prefetch prefetch(folder, view1920());
            QVERIFY(writeText(paths[0], first));
            QVERIFY(writeText(paths[1], second));
            // Parsing goes on beside the test, so this waits for both files. Changing the first
            // file earlier could let the parse see the new text, and the row would test nothing.
            QTRY_COMPARE(prefetch.parsed(), 2);
            const QByteArray name = QFile::encodeName(paths[0]);
            if (change == "time") {
                // The array holds access time, then modification time. UTIME_OMIT leaves the first
                // alone, and the second becomes 12345 seconds after the epoch, far from the time
                // of the write.
                const timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
                QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
            } else if (change == "truncate") {
                // Cutting by name changes the file without going through the handle that wrote it.
                QCOMPARE(::truncate(name.constData(), first.size() / 2), 0);
            } else if (change == "rewrite") {
                // Opened without O_TRUNC, the file is never emptied in between. The write from
                // offset 0 covers its full length, so name, file and size stay and only the text
                // changes.
                const int fd = ::open(name.constData(), O_WRONLY);
                QVERIFY(fd >= 0);
                QCOMPARE(::pwrite(fd, second.constData(), size_t(second.size()), 0), ssize_t(second.size()));
                ::close(fd);
            } else if (change == "replace") {
                // Removing first makes the next write create a new file under the old name instead
                // of overwriting the old one.
                QVERIFY(QFile::remove(paths[0]));
                QVERIFY(writeText(paths[0], second));
            }
            // finish comes after the change and before the read. With false, nothing that was
            // parsed may be used, although the files themselves are whole.
            prefetch.finish(trusted);
            ProjectEvents got, expected;
            PageView vGot = view1920(), vExpected = view1920();
            pageevents::Reader(got, vGot).readFiles(paths, keys, {}, &prefetch);
            // The same files read without a prefetch give the reference, so the comparison holds
            // for whatever the change left on disk, a cut file included.
            pageevents::Reader(expected, vExpected).readFiles(paths, keys);
            QCOMPARE(dump(got, vGot), dump(expected, vExpected));
            // The second file is never changed: it is taken unless the writer failed.
            QVERIFY(prefetch.taken() <= 2);
            // With the flag true at least one parse must be used; with false the count must be 0.
            QCOMPARE(prefetch.taken() >= 1, trusted);
            // Unchanged first file: both parses are used. Cut first file: exactly one. After a
            // rewrite or a replacement either 1 or 2 is accepted, and the comparison of the
            // contents above decides whether the result is right.
            if (takesFirst)
                QCOMPARE(prefetch.taken(), 2);
            else if (trusted && change != "rewrite" && change != "replace")
                QCOMPARE(prefetch.taken(), 1);
        }
        // A view other than the one parsed for places the points anew.
        {
            // A second prefetch for the same folder, again with the 1920 view. The reader below
            // uses 1280 x 720, where an x of 10 belongs at 6.67, so points placed during the parse
            // would be wrong and none may be taken.
            pageevents::Prefetch prefetch(folder, view1920());
            for (const QString& path : paths)
                QVERIFY(writeText(path, first));
            QTRY_COMPARE(prefetch.parsed(), 2);
            prefetch.finish(true);
            PageView small;
            small.viewWidth = 1280;
            small.viewHeight = 720;
            ProjectEvents got;
            PageView vGot = small;
            pageevents::Reader(got, vGot).readFiles(paths, keys, {}, &prefetch);
            QCOMPARE(prefetch.taken(), 0);
        }
    }

    // A stroke read within one file is held once: its entry in the map and
    // the list in file order share the points.
    void readStrokesShareTheirPoints()
    {
        QTemporaryDir dir;
        QStringList files = pageFiles();
        QVERIFY(pageevents::write(dir.filePath("n1.xml"), "N1", view1920(), sampleEvents()));
        files << dir.filePath("n1.xml");
        // Counts the strokes seen, so the test cannot pass by finding no stroke at all.
        int strokes = 0;
        for (const QString& file : files)
            for (const bool parallel : {false, true}) {
                // Fresh events for each file and mode: a stroke continued from an earlier file
                // would have points from two files, and sharing is only promised within one.
                ProjectEvents ev;
                PageView view = view1920();
                pageevents::Reader reader(ev, view);
                if (parallel)
                    reader.readFiles({file}, {"K"});
                else
                    reader.readFile(file, "K");
                // A Qt container is detached when nothing else refers to its data, so not detached
                // means that another holder shares the points. The const iterators matter, because
                // non-const access could detach the map and change what is measured.
                for (auto it = ev.fpMap.constBegin(); it != ev.fpMap.constEnd(); ++it, ++strokes)
                    QVERIFY2(!it.value().isDetached(), qPrintable(file + " " + it.key()));
            }
        // The sample's stroke 0 has a release and therefore reaches the map, so this holds even
        // without the fixture files.
        QVERIFY(strokes > 0);
    }

    // A detail or a point goes to every note with a master of its event id,
    // however the ids of the notes interleave in the lists.
    void noteRecordsFollowEventIds()
    {
        ProjectEvents ev;
        // Event 5 has masters in both A and B, so its records belong to both notes. Event 6
        // belongs to A on pen 0 but to B on pen 2, which shows a lookup that forgets the pen.
        ev.EMList[0] = {makeEM(5, ekFree, "A"), makeEM(6, ekFree, "A"), makeEM(5, ekFree, "B"),
                        makeEM(8, ekRect, "B")};
        ev.EMList[2] = {makeEM(6, ekFree, "B", 2)};
        // Event 7 has no master, so position 4 must turn up in no note. The other ids come in
        // broken runs, because handling only one run per id would miss the later ones.
        const QVector<int> ids = {5, 5, 6, 5, 7, 6, 6, 8, 5};
        for (const int id : ids) {
            // Details go to pen 0 only, so on pen 2 a note can have points and still no details.
            ev.EDList[0].append(makeED(id, 1, 1));
            ev.FPList_New[0].append(makeFP(id, maMove, 1, 1));
            ev.FPList_New[2].append(makeFP(id, maMove, 1, 1));
        }
        const pageevents::NoteRecords records(ev);
        for (const QString note : {"A", "B", "C"})
            for (const int pen : {0, 2}) {
                // The expected lists are built the slow, plain way, with one set of ids per note
                // and pen and a pass over each list. For A on pen 0 the set is 5 and 6, which
                // gives positions 0, 1, 2, 3, 5, 6 and 8.
                QSet<int> mastered;
                for (const EventMaster& em : ev.EMList[pen])
                    if (em.NoteName == note)
                        mastered.insert(em.EI);
                QVector<int> expectED, expectFP;
                for (int k = 0; k < ev.EDList[pen].size(); ++k)
                    if (mastered.contains(ev.EDList[pen][k].EI))
                        expectED.append(k);
                for (int k = 0; k < ev.FPList_New[pen].size(); ++k)
                    if (mastered.contains(ev.FPList_New[pen][k].EI))
                        expectFP.append(k);
                QCOMPARE(records.of(note, pen).ed, expectED);
                QCOMPARE(records.of(note, pen).fp, expectFP);
            }
        // One answer written out by hand, in case the loop above goes wrong the same way: event 6
        // stands at positions 2, 5 and 6. Note C has no master, so its lists stay empty.
        QCOMPARE(records.of("B", 2).fp, QVector<int>({2, 5, 6}));
    }

    // The text builder must give the same bytes as the writer based on Qt's XML stream, and an
    // empty result where that writer reports failure. Files saved either way then stay
    // interchangeable.
    void savedBytesMatchStreamWriter()
    {
        // Keys are a list because one set of events can be written under several note names. A
        // name without records still gives a page, just an empty one.
        struct Case {
            QString what;
            ProjectEvents events;
            PageView view;
            QStringList keys;
        };
        QVector<Case> cases;
        // The keys cover what escaping has to handle: markup characters, letters outside ASCII,
        // tab and line break. The control character 1 and the lone surrogate 0xd800 have no valid
        // place in XML 1.0.
        cases.append({"sample",
                      sampleEvents(),
                      view1920(),
                      {"N1", "N2", "none", "a<b&\"c>'", QString::fromUtf8("Üñï ✓"), "tab\there\nline", "\x01",
                       QString(QChar(0xd800))}});
        ProjectEvents odd = sampleEvents();
        // Numbers at the edges of formatting: not a number, far beyond an int, minus zero, and
        // small enough for exponent form. Whatever the stream writer prints for them is the
        // expected text.
        odd.EMList[0][0].SC = std::nan("");
        odd.EDList[0][0].AG = 1e30f;
        odd.EDList[0][0].SX = 1e300;
        odd.FPList_New[0][0].PS = -0.0f;
        odd.FPList_New[0][1].PS = 1e-7f;
        odd.FPList_New[0][2].MX = -1e300;
        cases.append({"odd numbers", odd, view1920(), {"N1"}});
        for (const QString& file : pageFiles()) {
            Case c{file, {}, view1920(), {"N"}};
            // Read and written under the same key N, because records are found by note name. The
            // reader also adjusts the case's view, so the page head is written with the sizes that
            // came from the file.
            pageevents::Reader(c.events, c.view).readFile(file, "N");
            cases.append(c);
        }
        // Two cases are made by hand, so this demands at least two from the fixture files and
        // fails if their folders are not found.
        QVERIFY(cases.size() > 3);
        for (const Case& c : cases) {
            const pageevents::NoteRecords records(c.events);
            for (const QString& key : c.keys) {
                QBuffer expected;
                expected.open(QIODevice::WriteOnly);
                const bool ok = streamwriter::write(expected, key, c.view, c.events, records);
                QCOMPARE(pageevents::text(key, c.view, c.events, records),
                         ok ? expected.data() : QByteArray());
            }
        }
    }

    // Pins the file format to a stored page, byte for byte. The round trip tests would not notice
    // a change made to writer and reader together, but files already saved would.
    void pageFileExactText()
    {
        QTemporaryDir dir;
        ProjectEvents ev;
        ev.EMList[0] = {makeEM(5, ekFree, "N1")};
        ev.EDList[0] = {makeED(5, -3, 4)};
        ev.EDList[0][0].SX = -3.9; // cut toward zero: -3
        // Values such as 0.1f and 0.333333f have no exact binary form, so they show how many
        // digits the writer prints for a float.
        ev.EDList[0][0].AG = 0.1f;
        ev.FPList_New[0] = {makeFP(5, maPress, 1, 2), makeFP(5, maRelease, 3, 4)};
        ev.FPList_New[0][1].PS = 0.333333f;
        EventDetail stray = makeED(6, 0, 0); // no master in this note: not written
        ev.EDList[0].append(stray);
        // With content of 1600 x 900 in a view of 1920 x 1080, the four sizes in the page head are
        // all different, and a swapped pair would show.
        PageView v = view1920();
        v.RWidth = 1600;
        v.RHeight = 900;
        const QString path = dir.filePath("Event_0.xml");
        // Written under N1, whose only master is event 5. The stray detail 6 is in the same list
        // but must not appear in the file.
        QVERIFY(pageevents::write(path, "N1", v, ev));
        QCOMPARE(QString::fromUtf8(readAll(path)),
                 QString::fromUtf8(readAll(fixture("pagefile/Event_0.xml"))));

        // A note without objects: the declaration and an empty root.
        QVERIFY(pageevents::write(dir.filePath("Event_1.xml"), "N9", v, ev));
        // The empty root is closed in one tag and still carries the four sizes, so a page without
        // objects keeps its place and its fit. The line break at the end is part of the format.
        QCOMPARE(
            readAll(dir.filePath("Event_1.xml")),
            QByteArray(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<Event Note=\"N9\" Width=\"1920\" Height=\"1080\" RWidth=\"1600\" RHeight=\"900\"/>\n"));
    }

    // Two notes go into two files and come back through one reader into one set of lists, as when
    // a project is loaded. The order of the results is the order of the files, not that of the
    // original lists.
    void pageFileRoundTrip()
    {
        QTemporaryDir dir;
        const ProjectEvents ev = sampleEvents();
        const PageView v = view1920();
        QVERIFY(pageevents::write(pageevents::fileName(dir.path(), 0), "N1", v, ev));
        QVERIFY(pageevents::write(pageevents::fileName(dir.path(), 1), "N2", v, ev));
        // Groups by record kind first, then by pen index.
        const QByteArray text = readAll(pageevents::fileName(dir.path(), 1));
        // The second file is used because N2 is the note with objects on both pen 0 and pen 3.
        QVERIFY(text.indexOf("<EM_0") < text.indexOf("<EM_3"));
        QVERIFY(text.indexOf("<EM_3") < text.indexOf("<ED_0"));
        QVERIFY(text.indexOf("<ED_0") < text.indexOf("<ED_3"));
        QVERIFY(text.indexOf("<ED_3") < text.indexOf("<FP_0"));

        ProjectEvents back;
        PageView view = v;
        // One reader for both files: it appends to the lists, so the second file's records follow
        // the first's.
        pageevents::Reader reader(back, view);
        QCOMPARE(reader.readFile(pageevents::fileName(dir.path(), 0), "N1"), pageevents::Reader::Read);
        QCOMPARE(reader.readFile(pageevents::fileName(dir.path(), 1), "N2"), pageevents::Reader::Read);

        QCOMPARE(back.EMList[0].size(), 3);
        // Note 1's objects first, then note 2's.
        QCOMPARE(back.EMList[0][0].EI, quint16(0));
        // Pen 0 was saved as events 0, 1, 2 and comes back as 0, 2, 1, since N1 holds 0 and 2 and
        // N2 holds 1.
        QCOMPARE(back.EMList[0][1].EI, quint16(2));
        QCOMPARE(back.EMList[0][2].EI, quint16(1));
        const EventMaster& em = back.EMList[0][2];
        QCOMPARE(em.KD, int(ekRect));
        QCOMPARE(em.MP, -1);
        QCOMPARE(em.SC, 1.25);
        QCOMPARE(em.HS, quint16(3));
        QCOMPARE(em.VS, quint16(7));
        QCOMPARE(em.NoteName, QString("N2"));
        QCOMPARE(back.EMList[3].size(), 1);
        QCOMPARE(back.EMList[3][0].PenIdx, quint16(3));
        QCOMPARE(back.EMList[3][0].SD, quint16(2));

        // Details: the one with an unknown id (9) is gone.
        QCOMPARE(back.EDList[0].size(), 3);
        // The detail of event 1 was second in the source and is third here, for the same reason.
        // Its position is -15, -30, so signs are checked as well.
        const EventDetail& neg = back.EDList[0][2];
        const EventDetail& org = ev.EDList[0][1];
        QCOMPARE(neg.EI, quint16(1));
        QCOMPARE(neg.SX, org.SX);
        QCOMPARE(neg.SY, org.SY);
        QCOMPARE(neg.CY, org.CY);
        QCOMPARE(neg.O, org.O);
        QCOMPARE(neg.B, org.B);
        QColor seeThrough = org.PC; // the colour as it is drawn: TP is its alpha
        seeThrough.setAlpha(org.TP);
        QCOMPARE(neg.PC, seeThrough);
        QCOMPARE(neg.PW, org.PW);
        QCOMPARE(neg.PT, org.PT);
        QCOMPARE(neg.AG, org.AG);
        QCOMPARE(neg.TP, org.TP);
        QCOMPARE(neg.ViewW, quint16(1920));
        QCOMPARE(neg.ViewH, quint16(1080));
        // The flag was set on the detail of event 2, which now stands at index 1.
        QCOMPARE(back.EDList[0][1].BD, quint8(1));
        QCOMPARE(back.EDList[3][0].O, QRect(300, 400, 40, 30));

        // Three points of stroke 0, then the single press of event 1. The point with id 9 has no
        // master and was not written.
        QCOMPARE(back.FPList_New[0].size(), 4);
        QCOMPARE(back.FPList_New[0][1].SY, 22.0);
        QCOMPARE(back.FPList_New[0][1].MP, 250);
        QCOMPARE(back.FPList_New[0][1].PS, 0.5f);
        // Keys in the map are the pen index, a dash and the event id.
        QCOMPARE(back.fpMap.value("0-0").size(), 3);
        // The counter ends one past the highest id read on that pen: 2 gives 3 on pen 0, and 4
        // gives 5 on pen 3. New objects thus get ids not yet in use.
        QCOMPARE(back.eventId[0], 3);
        QCOMPARE(back.eventId[3], 5);
        QCOMPARE(view.fitScale, 1.0);
        QCOMPARE(view.offsetX, 0);
        QCOMPARE(view.offsetY, 0);
    }

    // The scale is the smaller of the two ratios between view and page, and the rest is split
    // evenly. For the narrower view 1280 / 1920 = 2/3 beats 1080 / 1080 = 1; the page becomes 720
    // high, and (1080 - 720) / 2 = 180 is left above it.
    void fit_data()
    {
        QTest::addColumn<QList<int>>("sizes"); // W H RW RH VW VH
        QTest::addColumn<double>("s");
        QTest::addColumn<QList<int>>("expect"); // ox oy RWidth RHeight x y
        QTest::newRow("narrower view") << QList<int>{1920, 1080, 1920, 1080, 1280, 1080} << 1280.0 / 1920
                                       << QList<int>{0, 180, 1280, 720, 0, 180};
        QTest::newRow("same view") << QList<int>{1920, 1080, 1920, 1080, 1920, 1080} << 1.0
                                   << QList<int>{0, 0, 1920, 1080, 0, 0};
        // Here height limits the scale: 2000 / 1000 = 2 but 1000 / 1000 = 1, so the page stays
        // 1000 wide and (2000 - 1000) / 2 = 500 remains on the left.
        QTest::newRow("lower view") << QList<int>{1000, 1000, 1000, 1000, 2000, 1000} << 1.0
                                    << QList<int>{500, 0, 1000, 1000, 500, 0};
        // Page offset and content offset part here. The page fills the view at scale 2, so ox is
        // 0, while the 800 wide content becomes 1600 and is centred at (3200 - 1600) / 2 = 800.
        QTest::newRow("content in page")
            << QList<int>{1600, 900, 800, 900, 3200, 1800} << 2.0 << QList<int>{0, 0, 1600, 1800, 800, 0};
        // A content size of 0 falls back to the page size, so 800 x 600 at scale 2 gives 1600 x
        // 1200 instead of an empty area.
        QTest::newRow("no content size")
            << QList<int>{800, 600, 0, 0, 1600, 1200} << 2.0 << QList<int>{0, 0, 1600, 1200, 0, 0};
    }

    // The fit is returned in two places: scale and page offset in the Fit, scale, content size and
    // content offset in the view. Both have to agree with the row.
    void fit()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(double, s);
        QFETCH(QList<int>, expect);
        PageView v;
        v.viewWidth = sizes[4];
        v.viewHeight = sizes[5];
        pageevents::Fit f;
        QVERIFY(pageevents::fitToView(sizes[0], sizes[1], sizes[2], sizes[3], v, f));
        QCOMPARE(f.s, s);
        QCOMPARE(v.fitScale, s);
        // The outer parentheses are needed, because the macro would otherwise split the braced
        // list at its commas into separate arguments.
        QCOMPARE((QList<int>{f.ox, f.oy, v.RWidth, v.RHeight, v.offsetX, v.offsetY}), expect);
    }

    // Without a saved page size there is nothing to scale by. The call returns false and leaves
    // the earlier scale of 0.75 in the view instead of dividing by zero or resetting it.
    void fitWithoutSizes()
    {
        PageView v;
        v.viewWidth = 1000;
        v.viewHeight = 500;
        v.fitScale = 0.75;
        pageevents::Fit f;
        QVERIFY(!pageevents::fitToView(0, 0, 0, 0, v, f));
        QCOMPARE(v.fitScale, 0.75);
    }

    void readerMapsToView()
    {
        // Saved at 1920 x 1080, read in 1280 x 1080: s = 2/3, oy = 180.
        QTemporaryDir dir;
        ProjectEvents ev;
        ev.EMList[0] = {makeEM(0, ekFree, "N")};
        ev.EDList[0] = {makeED(0, 300, 300)};
        // The points lie well apart from the detail, so a wrong scale and a wrong offset give
        // different errors.
        ev.FPList_New[0] = {makeFP(0, maPress, 300, 600), makeFP(0, maRelease, 600, 900)};
        QVERIFY(pageevents::write(dir.filePath("Event_0.xml"), "N", view1920(), ev));
        ProjectEvents back;
        PageView view;
        view.viewWidth = 1280;
        view.viewHeight = 1080;
        pageevents::Reader reader(back, view);
        QCOMPARE(reader.readFile(dir.filePath("Event_0.xml"), "N"), pageevents::Reader::Read);
        const EventDetail& ed = back.EDList[0][0];
        // x is only scaled: 300 * 2/3 = 200. y also moves down by the strip above the page: 200 +
        // 180 = 380.
        QCOMPARE(ed.SX, 300 * (1280.0 / 1920));
        QCOMPARE(ed.SY, 300 * (1280.0 / 1920) + 180);
        // The rectangle holds whole numbers. Its 40 x 30 size becomes 26.67 x 20, and the width is
        // cut to 26, not rounded to 27.
        QCOMPARE(ed.O, QRect(200, 380, 26, 20));
        // Points go through the same mapping as details: 900 * 2/3 + 180 = 780. If the two
        // differed, strokes would slide off their boxes.
        QCOMPARE(back.FPList_New[0][1].SY, 900 * (1280.0 / 1920) + 180);
        QCOMPARE(view.RWidth, 1280);
        QCOMPARE(view.RHeight, 720);
        QCOMPARE(view.offsetY, 180);
    }

    void readerOddInput()
    {
        QTemporaryDir dir;
        // Stroke 1 has no release, stroke 2 has; a group outside 0..10 is
        // dropped; a value that is no number reads as 0; kinds are checked.
        QVERIFY(writeText(
            dir.filePath("Event_0.xml"),
            "<?xml version=\"1.0\"?>\n<Event Width=\"100\" Height=\"100\" RWidth=\"100\" RHeight=\"100\">"
            "<EM_0 Type=\"EM\" Index=\"0\"><EM EI=\"1\" KD=\"38\" MP=\"12.9\"/><EM EI=\"x\" KD=\"5\"/></EM_0>"
            "<EM_12 Type=\"EM\" Index=\"12\"><EM EI=\"7\" KD=\"3\"/></EM_12>"
            "<FP_0 Type=\"FP\" Index=\"0\"><FP EI=\"1\" MA=\"1\"/><FP EI=\"1\" MA=\"2\"/>"
            "<FP EI=\"2\" MA=\"1\"/><FP EI=\"2\" MA=\"9\"/><FP EI=\"2\" MA=\"3\"/></FP_0></Event>"));
        ProjectEvents back;
        PageView view;
        // View and page are both 100 x 100, so scaling plays no part in the values checked below.
        view.viewWidth = view.viewHeight = 100;
        pageevents::Reader reader(back, view);
        QCOMPARE(reader.readFile(dir.filePath("Event_0.xml"), "N"), pageevents::Reader::Read);
        QCOMPARE(back.EMList[0].size(), 2);
        // Kind 38 is not a known one, and the object is kept as a free stroke instead of being
        // dropped.
        QCOMPARE(back.EMList[0][0].KD, int(ekFree));
        // A fraction in a whole-number field is cut: 12.9 becomes 12.
        QCOMPARE(back.EMList[0][0].MP, 12);
        QCOMPARE(back.EMList[0][1].EI, quint16(0));
        for (int p = 1; p < ProjectEvents::kPens; ++p)
            QVERIFY(back.EMList[p].isEmpty());
        // The list keeps every point of pen 0, two of stroke 1 and three of stroke 2, whether or
        // not the stroke was finished.
        QCOMPARE(back.FPList_New[0].size(), 5);
        // Index 3 is the second point of stroke 2. Its MA of 9 is no known action and reads as 0,
        // yet the point stays.
        QCOMPARE(back.FPList_New[0][3].MA, 0);
        // Only a release puts a stroke into the map, so stroke 1 exists in the list alone.
        QVERIFY(!back.fpMap.contains("0-1"));
        QCOMPARE(back.fpMap.value("0-2").size(), 3);

        // EM_0 is closed as EM_1, so the parser stops there, after one good record.
        QVERIFY(writeText(dir.filePath("Event_1.xml"), "<Event><EM_0 Index=\"0\"><EM EI=\"3\"/></EM_1>"));
        QCOMPARE(reader.readFile(dir.filePath("Event_1.xml"), "M"), pageevents::Reader::XmlError);
        // Two records from the first file and one from the broken one. Records are appended as
        // they are read and not taken back on an error, so a caller has to look at the result
        // code.
        QCOMPARE(back.EMList[0].size(), 3); // the record before the error stays
        QCOMPARE(reader.readFile(dir.filePath("missing.xml"), "M"), pageevents::Reader::NotOpened);
    }

    void readerOutOfRange()
    {
        // Numbers no field can hold: NaN and infinities read as 0, the rest
        // stop at the ends of the field (rectangles well inside an int).
        QTemporaryDir dir;
        QVERIFY(writeText(dir.filePath("Event_0.xml"),
                          "<Event Width=\"100\" Height=\"100\" RWidth=\"100\" RHeight=\"100\">"
                          "<EM_0 Index=\"0\"><EM EI=\"1\" KD=\"3\" MP=\"1e300\" SC=\"inf\"/></EM_0>"
                          "<ED_0 Index=\"0\"><ED EI=\"1e12\" SX=\"nan\" OX=\"1e300\" OY=\"-1e300\" "
                          "OW=\"1e300\" OH=\"7\" AG=\"1e300\"/></ED_0>"
                          "<FP_0 Index=\"0\"><FP EI=\"1\" MA=\"3\" PS=\"-1e300\" MP=\"-1e300\"/></FP_0></Event>"));
        ProjectEvents back;
        PageView view;
        // A scale of 1 keeps the limits below exact; another fit would scale them.
        view.viewWidth = view.viewHeight = 100;
        pageevents::Reader reader(back, view);
        QCOMPARE(reader.readFile(dir.filePath("Event_0.xml"), "N"), pageevents::Reader::Read);
        const EventMaster& em = back.EMList[0].at(0);
        QCOMPARE(em.MP, std::numeric_limits<qint32>::max());
        QCOMPARE(em.SC, 0.0);
        const EventDetail& ed = back.EDList[0].at(0);
        // Two steps happen here: 1e12 first stops at the largest int, 0x7fffffff, and then only
        // its low 16 bits fit the field, which gives 65535.
        QCOMPARE(ed.EI, quint16(std::numeric_limits<int>::max() & 0xffff));
        QCOMPARE(ed.SX, 0.0);
        // Rectangle values stop at kRectLimit on both sides, while the ordinary height of 7 passes
        // unchanged. Staying well inside an int leaves room for adding left and width without
        // overflow.
        QCOMPARE(ed.O.left(), attr::kRectLimit);
        QCOMPARE(ed.O.top(), -attr::kRectLimit);
        QCOMPARE(ed.O.width(), attr::kRectLimit);
        QCOMPARE(ed.O.height(), 7);
        QCOMPARE(ed.AG, std::numeric_limits<float>::max());
        const FP& fp = back.FPList_New[0].at(0);
        // The limit below zero is minus the largest float. The smallest float value would be a
        // tiny positive number.
        QCOMPARE(fp.PS, -std::numeric_limits<float>::max());
        QCOMPARE(fp.MP, std::numeric_limits<qint32>::min());
    }

    // Page sources travel in two steps: save copies them from where they lie into the project
    // folder, and load copies them on into the work folder. The paths in the loaded notes
    // therefore point to the work folder and not to the originals.
    void noteListRoundTrip()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("src");
        const QString proj = dir.filePath("proj");
        const QString work = dir.filePath("work/");
        QDir().mkpath(src);
        QDir().mkpath(proj);
        QVERIFY(writeImage(src + "/pic.png", 8, 8));
        QVERIFY(writeText(src + "/doc.pdf", "%PDF-1.4 fake"));

        QVector<NoteInfo> notes(4);
        // Two kinds of board: one whose path is just its name, and one drawn on a paper file, with
        // a path on another machine.
        notes[0].type = ntBoard;
        notes[0].name = notes[0].path = "BlackBoard";
        notes[1].type = ntBoard;
        notes[1].name = "MusicNote";
        notes[1].path = "C:/elsewhere/MusicNote.pdf";
        notes[2].type = ntPicture;
        notes[2].name = "pic.png";
        notes[2].path = src + "/pic.png";
        notes[2].isInvert = 1;
        notes[3].type = ntPdf;
        notes[3].name = "doc.pdf";
        notes[3].path = src + "/doc.pdf";
        notes[3].page = 4;
        notes[3].page_option = 1;
        notes[3].page_batch = 2;
        notes[3].width = 1240;
        notes[3].height = 1754;
        for (int i = 0; i < notes.size(); ++i)
            notes[i].create_data = QString("2026-01-0%1_101010").arg(i + 1);

        int calls = 0;
        // The progress callback has to come once per note, in order, with the index counted from
        // 0. Comparing it with calls++ checks the order and the count together.
        QVERIFY(notelist::save(proj, notes, 2, [&](int i, int total) {
            QCOMPARE(i, calls++);
            QCOMPARE(total, 4);
        }));
        QCOMPARE(calls, 4);
        QVERIFY(QFile::exists(proj + "/pic.png"));
        QVERIFY(QFile::exists(proj + "/doc.pdf"));

        // A stale file of the same name in the work folder is replaced.
        QDir().mkpath(work);
        QVERIFY(writeText(work + "doc.pdf", "old project"));

        const notelist::Loaded back = notelist::load(proj, work, "/opt/paper");
        QVERIFY(back.found);
        QVERIFY(!back.oldFormat);
        QCOMPARE(back.lastNoteIndex, 2);
        QCOMPARE(back.notes.size(), 4);
        QCOMPARE(back.notes[0].path, QString("BlackBoard"));
        // The saved path of the paper is not used. It is built anew from the paper folder, the
        // name and .pdf, so a project opens where the papers lie elsewhere.
        QCOMPARE(back.notes[1].path, QString("/opt/paper/MusicNote.pdf"));
        QCOMPARE(back.notes[2].path, work + "pic.png");
        QCOMPARE(back.notes[2].isInvert, quint8(1));
        // The invert mark is also copied to isInvertOnImport, so the loaded note remembers the
        // state it came in with.
        QCOMPARE(back.notes[2].isInvertOnImport, quint8(1));
        QCOMPARE(back.notes[3].path, work + "doc.pdf");
        // Reading the text, not just looking for the file, shows that the copy replaced the older
        // one.
        QCOMPARE(readAll(work + "doc.pdf"), QByteArray("%PDF-1.4 fake"));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(back.notes[i].type, notes[i].type);
            QCOMPARE(back.notes[i].name, notes[i].name);
            QCOMPARE(back.notes[i].create_data, notes[i].create_data);
            QCOMPARE(back.notes[i].page, notes[i].page);
            QCOMPARE(back.notes[i].page_option, notes[i].page_option);
            QCOMPARE(back.notes[i].page_batch, notes[i].page_batch);
            QCOMPARE(back.notes[i].width, notes[i].width);
            QCOMPARE(back.notes[i].height, notes[i].height);
            // The path of the page image is put together from the work folder, the note's creation
            // key and .jpg. The work folder is passed with a slash at its end.
            QCOMPARE(back.notes[i].curr_image_path, work + notes[i].create_data + ".jpg");
        }
    }

    // Four elements, three notes. Names from the list are used to build file paths, so the test
    // looks at what becomes of separators and of steps upward.
    void noteListOddInput()
    {
        QTemporaryDir dir;
        const QString proj = dir.filePath("proj");
        const QString work = dir.filePath("work/");
        QDir().mkpath(proj);
        QVERIFY(
            writeText(proj + "/Notes.xml",
                      "<?xml version=\"1.0\"?>\n<listwidget LastNoteIndex=\"1\">"
                      "<NoteInfo Type=\"1\" Name=\"WhiteBoard\"/>"
                      "<NoteInfo Type=\"1\" Name=\"WhiteBoard\" Create=\"a\" Invert=\"2\"/>"
                      "<NoteInfo Type=\"3\" Name=\"../evil.pdf\" Create=\"../../b\" Path=\"/etc/passwd\"/>"
                      "<NoteInfo Type=\"1\" Name=\"../../../etc/x\" Create=\"c\"/>"
                      "</listwidget>"));
        const notelist::Loaded back = notelist::load(proj, work, dir.filePath("paper"));
        QCOMPARE(back.lastNoteIndex, 1);
        QCOMPARE(back.notes.size(), 3); // two attributes make no note
        // Invert accepts 0 and 1; the 2 in the list reads as 0.
        QCOMPARE(back.notes[0].isInvert, quint8(0));
        QCOMPARE(back.notes[0].path, QString("WhiteBoard"));
        // Names that lead out of the folders are not followed.
        QVERIFY(back.notes[1].path.isEmpty());
        // The key becomes part of a file name, so each slash in it turns into an underscore:
        // ../../b gives .._.._b. The image path below then stays directly in the work folder.
        QCOMPARE(back.notes[1].create_data, QString(".._.._b"));
        QCOMPARE(back.notes[1].curr_image_path, work + ".._.._b.jpg");
        // Taken from the work folder, the name ../evil.pdf would end up in the folder above it.
        QVERIFY(!QFile::exists(dir.filePath("evil.pdf")));
        QVERIFY(back.notes[2].path.isEmpty());
    }

    // No Notes.xml is not the same as an empty list: found stays false, which lets a caller tell a
    // folder without a project from a project without pages.
    void noteListMissing()
    {
        QTemporaryDir dir;
        const notelist::Loaded back = notelist::load(dir.path(), dir.filePath("w"), dir.filePath("p"));
        QVERIFY(!back.found);
        QVERIFY(back.notes.isEmpty());
    }

    // String data are referred to by position, so the file has one line per entry even when two
    // entries share a name. Only the names go in, and the files are copied next to it.
    void strDataRoundTrip()
    {
        QTemporaryDir dir;
        const QString proj = dir.filePath("proj");
        QDir().mkpath(proj);
        QDir().mkpath(dir.filePath("a"));
        QDir().mkpath(dir.filePath("b"));
        QVERIFY(writeText(dir.filePath("a/same.png"), "first"));
        QVERIFY(writeText(dir.filePath("b/same.png"), "second"));
        QVERIFY(writeText(dir.filePath("a/noext"), "plain"));
        // The third entry has no folder and no file behind it. It still gets its line, and the
        // save does not fail over it.
        const QStringList entries = {dir.filePath("a/same.png"), dir.filePath("b/same.png"), "bare.jpg",
                                     dir.filePath("a/noext")};
        QVERIFY(strdata::save(proj, entries));
        // Lines end in carriage return and line feed, the last one included.
        QCOMPARE(readAll(proj + "/StrData.dat"), QByteArray("same.png\r\nsame.png\r\nbare.jpg\r\nnoext\r\n"));
        QCOMPARE(readAll(proj + "/same.png"), QByteArray("first")); // the first copy is kept
        QVERIFY(QFile::exists(proj + "/noext"));

        // Load puts the project folder in front of each name without asking for the file, so
        // bare.jpg comes back too and the positions stay as saved.
        const QStringList back = strdata::load(proj);
        QCOMPARE(back,
                 (QStringList{proj + "/same.png", proj + "/same.png", proj + "/bare.jpg", proj + "/noext"}));
    }

    void strDataLines()
    {
        QTemporaryDir dir;
        // Both line ends, both kinds of slash, a line with only dots, an empty line, and a last
        // line without an end. For the first two only the part after the last slash counts.
        QVERIFY(writeText(dir.filePath("StrData.dat"), "doc/pic.png\r\nC:\\x\\y.jpg\n..\r\n\r\nlast.png"));
        const QStringList back = strdata::load(dir.path());
        // Positions are the string-data indexes, so a bad line keeps its place.
        QCOMPARE(back, (QStringList{dir.filePath("pic.png"), dir.filePath("y.jpg"), QString(), QString(),
                                    dir.filePath("last.png")}));
    }

    void projectFolderRoundTrip()
    {
        QTemporaryDir dir;
        const QString work = dir.filePath("work/");
        QDir().mkpath(work);
        ProjectSnapshot p;
        p.notes.resize(2);
        p.notes[0].type = p.notes[1].type = ntBoard;
        p.notes[0].name = p.notes[0].path = "WhiteBoard";
        p.notes[1].name = p.notes[1].path = "ChalkBoard";
        p.notes[0].create_data = "N1";
        p.notes[1].create_data = "N2";
        p.notes[0].curr_image_path = work + "N1.jpg";
        // The page image must be there before the save, as the thumbnail is made from it.
        QVERIFY(writeImage(work + "N1.jpg", 1920, 1080));
        p.noteIndex = 1;
        p.thumbnailNote = 0;
        p.events = sampleEvents();
        p.view = view1920();
        QVERIFY(writeImage(dir.filePath("img.png"), 4, 4));
        p.strDatas = QStringList{dir.filePath("img.png")};

        // The save folder does not exist yet; writing the project creates it.
        const QString save = work + "2026-01-01_000000";
        QVERIFY(projectfolder::write(save, p));
        // QDir sorts by name without regard to case, which is why img.png stands before Notes.xml.
        // The list is complete, so a stray extra file would fail it as well.
        QCOMPARE(QDir(save).entryList(QDir::Files),
                 (QStringList{"Event_0.xml", "Event_1.xml", "img.png", "Notes.xml", "StrData.dat",
                              "thumbnail_N1.jpg"}));
        // The 1920 x 1080 page image is brought down to a third of its size, keeping its
        // proportions.
        QCOMPARE(QImage(save + "/thumbnail_N1.jpg").size(), QSize(640, 360));

        // A second work folder, so files left from the first cannot stand in for ones the load
        // should have produced.
        const QString work2 = dir.filePath("work2/");
        const projectfolder::LoadResult r = projectfolder::read(save, work2, dir.filePath("paper"), p.view);
        QCOMPARE(r.project.notes.size(), 2);
        QCOMPARE(r.project.noteIndex, 1);
        // String data stay where they are in the save folder, unlike page sources, which move to
        // the work folder.
        QCOMPARE(r.project.strDatas, QStringList{save + "/img.png"});
        for (int k = 0; k < ProjectEvents::kPens; ++k)
            QCOMPARE(r.project.events.EMList[k].size(), p.events.EMList[k].size());
        QCOMPARE(r.project.events.EDList[0].size(), 3);

        QVERIFY(!r.damaged());

        // A broken page file keeps what it held up to the fault, the later
        // pages are read, and the load says which page was broken.
        QVERIFY(writeText(save + "/Event_0.xml", "<Event><EM_0 Index=\"0\"><EM EI=\"0\" KD=\"3\"/>"));
        const projectfolder::LoadResult broken =
            projectfolder::read(save, work2, dir.filePath("paper"), p.view);
        QCOMPARE(broken.project.notes.size(), 2);
        // One object comes from the broken page, read before the text ends, and one from the
        // second note's page.
        QCOMPARE(broken.project.events.EMList[0].size(), 2);
        QCOMPARE(broken.project.events.EMList[3].size(), 1);
        // Pages are named by their index in the list of notes, counted from 0.
        QCOMPARE(broken.unreadNotes, QVector<int>{0});
        QVERIFY(broken.damaged());

        // A cut note list is damage too.
        QFile list(save + "/Notes.xml");
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QByteArray text = list.readAll();
        list.close();
        // The cut falls 20 characters into the last element, so the note before it is still whole.
        QVERIFY(writeText(save + "/Notes.xml", text.left(text.lastIndexOf("<NoteInfo") + 20)));
        const projectfolder::LoadResult cut = projectfolder::read(save, work2, dir.filePath("paper"), p.view);
        QVERIFY(cut.listBroken);
        QVERIFY(cut.damaged());
    }

    // A note list damaged part way: the notes before the fault are read, and
    // the page files beyond it that are whole come back in their order; the
    // list itself stays as it is.
    void damagedNoteListRecovery_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("kinds"); // the notes read: key and type
        // The two lists count differently. Recovered entries are indexes into the notes as read,
        // from 0, while lost entries are page numbers from 1. In the last row the file Event_3.xml
        // is lost as page 4, and p4 moves up to index 3.
        QTest::addColumn<QVector<int>>("recovered");
        QTest::addColumn<QVector<int>>("lost");
        // The list's text is cut in the third note's element.
        QTest::newRow("cut") << "cut" << QStringList{"p0:1", "p1:2", "p2:1", "p3:1", "p4:1"}
                             << QVector<int>{2, 3, 4} << QVector<int>{};
        // The third element is broken in the middle of the text: the fourth
        // and fifth keep their kinds from their own elements.
        QTest::newRow("broken in the middle") << "middle" << QStringList{"p0:1", "p1:2", "p2:1", "p3:2", "p4:1"}
                                              << QVector<int>{2, 3, 4} << QVector<int>{};
        // The list is cut and the fourth page file is cut too.
        QTest::newRow("cut, a page file cut") << "cut page" << QStringList{"p0:1", "p1:2", "p2:1", "p4:1"}
                                              << QVector<int>{2, 3} << QVector<int>{4};
    }

    // Saves a sound project, damages the files as the row says, and loads it. Pages are told apart
    // by their number of objects, so ink that lands on the wrong page shows at once.
    void damagedNoteListRecovery()
    {
        QFETCH(QString, damage);
        QFETCH(QStringList, kinds);
        QFETCH(QVector<int>, recovered);
        QFETCH(QVector<int>, lost);
        QTemporaryDir dir;
        QVERIFY(writeImage(dir.filePath("pic.png"), 4, 4));
        ProjectSnapshot p;
        for (int i = 0; i < 5; ++i) {
            NoteInfo n;
            n.type = i % 2 ? ntPicture : ntBoard;
            n.name = n.type == ntPicture ? QString("pic.png") : QString("ChalkBoard");
            n.path = n.type == ntPicture ? dir.filePath("pic.png") : n.name;
            n.create_data = QString("p%1").arg(i);
            p.notes.append(n);
            // Page i holds i + 1 objects.
            for (int k = 0; k <= i; ++k) {
                // Ids are spaced by ten, so they never meet between pages: page 3 has events 30 to
                // 33.
                p.events.EMList[0].append(makeEM(i * 10 + k, ekRect, n.create_data));
                p.events.EDList[0].append(makeED(i * 10 + k, 10 * k, 20 * i));
            }
        }
        p.view = view1920();
        const QString save = dir.filePath("save");
        QVERIFY(projectfolder::write(save, p));
        const QByteArray list = readAll(save + "/Notes.xml");
        const int third = list.indexOf("<NoteInfo", list.indexOf("Create=\"p2\"") - 200);
        QVERIFY(third > 0);
        QByteArray damaged = list;
        // In the middle case one letter of the attribute name Create becomes an opening bracket,
        // which no XML parser accepts, while the text after it stays. Otherwise the text ends five
        // letters into that name and the later elements are gone.
        if (damage == "middle")
            damaged[list.indexOf("Create=\"p2\"") + 3] = '<';
        else
            damaged = list.left(list.indexOf("Create=\"p2\"") + 5);
        QVERIFY(writeText(save + "/Notes.xml", damaged));
        if (damage == "cut page") {
            // Half a page file is not well-formed, so the page counts as lost instead of being
            // recovered in part.
            const QByteArray page = readAll(save + "/Event_3.xml");
            QVERIFY(writeText(save + "/Event_3.xml", page.left(page.size() / 2)));
        }

        const projectfolder::LoadResult r =
            projectfolder::read(save, dir.filePath("work/"), dir.filePath("paper"), p.view);
        QVERIFY(r.listBroken);
        QVERIFY(r.damaged());
        QStringList read;
        for (const NoteInfo& n : r.project.notes)
            read << QString("%1:%2").arg(n.create_data).arg(n.type);
        QCOMPARE(read, kinds);
        QCOMPARE(r.recoveredNotes, recovered);
        QCOMPARE(r.lostPages, lost);
        // Each recovered page has its own ink, all of it.
        for (int i = 0; i < r.project.notes.size(); ++i) {
            const QString key = r.project.notes[i].create_data;
            int objects = 0;
            for (const EventMaster& em : r.project.events.EMList[0])
                objects += em.NoteName == key;
            // The digit in the key gives the expected count: p3 must have 4 objects, at whatever
            // index it now stands.
            QCOMPARE(objects, key.mid(1).toInt() + 1);
        }
        // A white board stands in for a note whose element was lost.
        QCOMPARE(r.project.notes[2].name, QString("WhiteBoard"));
        // Loading must leave the damaged list byte for byte as it was, so nothing in it is
        // overwritten just by opening the project.
        QCOMPARE(readAll(save + "/Notes.xml"), damaged);
    }

    // Page sources go into the save folder under names of their own: two
    // pictures of one name from different folders stay two, two pages of
    // one PDF share it, and a source that cannot be copied fails the save.
    void noteListSources()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("a"));
        QDir().mkpath(dir.filePath("b"));
        // The pictures differ in size, which is how the check after loading tells which one a note
        // got.
        QVERIFY(writeImage(dir.filePath("a/p.png"), 4, 4, Qt::red));
        QVERIFY(writeImage(dir.filePath("b/p.png"), 6, 6, Qt::blue));
        QVERIFY(writeText(dir.filePath("a/doc.pdf"), "%PDF-1.4 pages"));
        auto note = [](int type, const QString& name, const QString& path, const QString& key) {
            NoteInfo n;
            n.type = type;
            n.name = name;
            n.path = path;
            n.create_data = key;
            return n;
        };
        // Notes 0 and 1 share a name but not a path, notes 2 and 3 share both. Whether a new file
        // name is needed depends on the source path, not on the name.
        QVector<NoteInfo> notes = {note(ntPicture, "p.png", dir.filePath("a/p.png"), "n0"),
                                   note(ntPicture, "p.png", dir.filePath("b/p.png"), "n1"),
                                   note(ntPdf, "doc.pdf", dir.filePath("a/doc.pdf"), "n2"),
                                   note(ntPdf, "doc.pdf", dir.filePath("a/doc.pdf"), "n3")};
        const QString save = dir.filePath("save");
        QDir().mkpath(save);
        QVERIFY(notelist::save(save, notes, 0));
        // The second picture gets _2 before its extension, and the PDF is there once.
        QCOMPARE(QDir(save).entryList(QDir::Files),
                 (QStringList{"doc.pdf", "Notes.xml", "p.png", "p_2.png"}));

        const notelist::Loaded back = notelist::load(save, dir.filePath("work"), dir.filePath("paper"));
        QCOMPARE(back.notes.size(), 4);
        QCOMPARE(QImage(back.notes[0].path).size(), QSize(4, 4));
        QCOMPARE(QImage(back.notes[1].path).size(), QSize(6, 6));
        // Both pages lead to the same copy after loading too, so the PDF is not doubled in the
        // work folder.
        QCOMPARE(back.notes[2].path, back.notes[3].path);

        // Nothing was ever written at this path, and the copies from the first save are still in
        // the folder. The save has to report failure all the same.
        notes[1].path = dir.filePath("b/gone.png");
        QVERIFY(!notelist::save(dir.filePath("save"), notes, 0));
    }

    // A highlighter stroke keeps its see-through colour in the file.
    void pageFileKeepsTransparency()
    {
        QTemporaryDir dir;
        ProjectEvents ev;
        ev.EMList[0] = {makeEM(0, ekFree, "N"), makeEM(1, ekRect, "N")};
        ev.EDList[0] = {makeED(0, 10, 20), makeED(1, 30, 40)};
        // Transparency is held twice, as the alpha of the colour and as TP, and both are set to 96
        // as for a drawn stroke.
        ev.EDList[0][0].PC = QColor(255, 255, 0, 96);
        ev.EDList[0][0].TP = 96;
        ev.EDList[0][1].TP = 255;
        QVERIFY(pageevents::write(dir.filePath("Event_0.xml"), "N", view1920(), ev));
        ProjectEvents back;
        PageView view = view1920();
        pageevents::Reader reader(back, view);
        QCOMPARE(reader.readFile(dir.filePath("Event_0.xml"), "N"), pageevents::Reader::Read);
        QCOMPARE(back.EDList[0][0].PC, QColor(255, 255, 0, 96));
        // The second object shows that full opacity comes back as 255 and is not affected by the
        // first.
        QCOMPARE(back.EDList[0][1].PC.alpha(), 255);
    }

    // Numbers no page has: positions stop where the file can carry them and
    // are written back as read; a page size no screen has leaves the page
    // at the fit it would have without it instead of squeezing it to a point.
    void hugeNumbersSurviveASave()
    {
        QTemporaryDir dir;
        QVERIFY(writeText(dir.filePath("Event_0.xml"),
                          "<Event Width=\"100\" Height=\"100\" RWidth=\"100\" RHeight=\"100\">"
                          "<EM_0 Index=\"0\"><EM EI=\"1\" KD=\"3\"/></EM_0>"
                          "<ED_0 Index=\"0\"><ED EI=\"1\" SX=\"1e308\" SY=\"-1e308\" EX=\"40\"/></ED_0>"
                          "<FP_0 Index=\"0\"><FP EI=\"1\" MA=\"1\" SX=\"1e308\" SY=\"5\"/></FP_0></Event>"));
        QVERIFY(writeText(dir.filePath("Event_1.xml"),
                          "<Event Width=\"1e9\" Height=\"1e9\" RWidth=\"1e9\" RHeight=\"1e9\">"
                          "<EM_0 Index=\"0\"><EM EI=\"2\" KD=\"3\"/></EM_0>"
                          "<FP_0 Index=\"0\"><FP EI=\"2\" MA=\"1\" SX=\"10\" SY=\"20\"/>"
                          "<FP EI=\"2\" MA=\"3\" SX=\"50\" SY=\"60\"/></FP_0></Event>"));
        ProjectEvents back;
        PageView view;
        // With the first page also at 100 x 100 its fit is 1, which is the fit the second page
        // should keep.
        view.viewWidth = view.viewHeight = 100;
        pageevents::Reader reader(back, view);
        QCOMPARE(reader.readFile(dir.filePath("Event_0.xml"), "A"), pageevents::Reader::Read);
        QCOMPARE(reader.readFile(dir.filePath("Event_1.xml"), "B"), pageevents::Reader::Read);
        const EventDetail& ed = back.EDList[0].at(0);
        // 1e308 is a valid double but could not be written as a whole number, so it stops at the
        // same limit as rectangles.
        QCOMPARE(ed.SX, double(attr::kRectLimit));
        QCOMPARE(ed.SY, double(-attr::kRectLimit));
        QCOMPARE(ed.EX, 40.0);
        QCOMPARE(back.FPList_New[0].at(0).SX, double(attr::kRectLimit));
        // A fit to the size of 1e9 would be 100 / 1e9 = 1e-7 and would put this point at 0.000001.
        // Getting 10 back shows that the size was passed over.
        QCOMPARE(back.FPList_New[0].at(1).SX, 10.0);
        QCOMPARE(back.FPList_New[0].at(2).SY, 60.0);

        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Writes what was just read, to show that the limit itself fits the file format and is
        // printed in full, with its sign.
        QVERIFY(pageevents::write(out, "A", view, back, pageevents::NoteRecords(back)));
        QVERIFY(
            out.data().contains(QByteArray("SX=\"%1\"").replace("%1", QByteArray::number(attr::kRectLimit))));
        QVERIFY(out.data().contains(
            QByteArray("SY=\"%1\"").replace("%1", QByteArray::number(-attr::kRectLimit))));
    }

    // The page to store is passed as a copy, so its entry in the list has to be found by content.
    // The image goes to the copy's path, the saved mark goes to the entry in the list, and the
    // return value is that entry's index.
    void pageImage()
    {
        QTemporaryDir dir;
        QVector<NoteInfo> notes(2);
        notes[0].create_data = "A";
        notes[1].create_data = "B";
        NoteInfo cur = notes[1];
        // Only the copy gets a path, so the file can only have been written from there.
        cur.curr_image_path = dir.filePath("B.jpg");
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QCOMPARE(projectfolder::storePageImage(notes, cur, img), 1);
        QCOMPARE(notes[1].image_saved, quint8(1));
        QCOMPARE(QImage(dir.filePath("B.jpg")).size(), QSize(20, 10));
        QVector<NoteInfo> none;
        // With no entry to match, the result is -1, which callers must not use as an index.
        QCOMPARE(projectfolder::storePageImage(none, cur, img), -1);
    }
};

// Runs without a GUI application, so the tests need no display. QImage works without one; QPixmap
// or a widget in these tests would not.
QTEST_GUILESS_MAIN(TestStorageFiles)
#include "tst_files.moc"
