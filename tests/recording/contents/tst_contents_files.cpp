// The files of a contents folder: the event and point files, the note list
// with its note event files and thumbnails, and the attached files. Run also
// in a decimal-comma locale: numbers are always written the C way.

#include "ContentsFixture.h"

#include "recording/contents/ContentsEventFiles.h"
#include "recording/contents/ContentsNoteFiles.h"
#include "tests/common/Files.h"

#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

namespace
{

// The same file through QXmlStreamWriter, the form the files must keep.
QByteArray referenceFile(int NI, int w, int h, const QVector<TO>& records, bool withPT)
{
    // Compared byte for byte with what writeFile leaves on disk, so the order of the attributes
    // below, the indentation and the line ends are part of the expected result.
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("Event"));
    x.writeAttribute(QStringLiteral("NoteIndex"), QString::number(NI));
    x.writeAttribute(QStringLiteral("Width"), QString::number(w));
    x.writeAttribute(QStringLiteral("Height"), QString::number(h));
    // The group opens only when there are records. With an empty list the Event element gets no
    // child and is written as a self-closed root.
    if (!records.isEmpty())
        x.writeStartElement(withPT ? QStringLiteral("TO_GROUP") : QStringLiteral("TOFP_GROUP"));
    // Six significant digits in the C form whatever the locale: 1234567 gives 1.23457e+06 and
    // 0.00001 gives 1e-05.
    auto g = [](float v) { return QString::number(double(v), 'g', 6); };
    for (const TO& t : records) {
        // The attributes written next belong to this empty element until the following one is
        // begun, so no end tag is needed per record.
        x.writeEmptyElement(withPT ? QStringLiteral("TO") : QStringLiteral("TOFP"));
        x.writeAttribute(QStringLiteral("PI"), QString::number(t.PI));
        x.writeAttribute(QStringLiteral("MP"), QString::number(t.MP));
        x.writeAttribute(QStringLiteral("EI"), QString::number(t.EI));
        x.writeAttribute(QStringLiteral("KD"), QString::number(t.KD));
        const float geo[9] = {t.BX, t.BY, t.BW, t.BH, t.NX, t.NY, t.NW, t.NH, t.AG};
        const char* names[9] = {"BX", "BY", "BW", "BH", "NX", "NY", "NW", "NH", "AG"};
        for (int k = 0; k < 9; ++k)
            x.writeAttribute(QLatin1String(names[k]), g(geo[k]));
        // name() gives #rrggbb and drops the alpha: QColor(255, 0, 0, 10) is written as #ff0000.
        x.writeAttribute(QStringLiteral("PC"), t.PC.name());
        x.writeAttribute(QStringLiteral("PW"), g(t.PW));
        x.writeAttribute(QStringLiteral("TP"), QString::number(t.TP));
        x.writeAttribute(QStringLiteral("NI"), QString::number(t.NI));
        if (withPT)
            x.writeAttribute(QStringLiteral("PT"), QString::number(t.PT));
    }
    // Closes the group, if one was opened, and the root, neither of which is closed by hand above.
    x.writeEndDocument();
    return out;
}

// Attribute `name` of every element called `element`, in file order.
QStringList attributes(const QString& path, const QString& element, const QString& name)
{
    // A file that cannot be opened gives an empty list, so a comparison with expected values fails
    // there. An element without the attribute still adds an empty string, which keeps the
    // positions in step with the elements.
    QFile f(path);
    QStringList out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader r(&f);
    // atEnd() also turns true after a parse error, so a malformed file ends the loop with the
    // values found so far.
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == element)
            out.append(r.attributes().value(name).toString());
    }
    return out;
}

// Start tags in document order with the nesting flattened: a group comes directly before its
// records, which is enough to check the grouping.
QStringList elementNames(const QString& path)
{
    QFile f(path);
    QStringList out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader r(&f);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            out.append(r.name().toString());
    return out;
}

// Records the progress calls as text, in the order they arrive. The callbacks hold a pointer to
// this object, so it must stay in place and outlive the ContentsProgress it hands out.
struct Report {
    QStringList lines;
    ContentsProgress progress()
    {
        ContentsProgress p;
        // A status call leaves its counter at the end of the line, as in "Saving (1/3) 1/3"; a
        // text call leaves the bare text. That is how the tests tell the two apart.
        p.status = [this](const QString& t, int v, int n) {
            lines << QStringLiteral("%1 %2/%3").arg(t).arg(v).arg(n);
        };
        p.text = [this](const QString& t) { lines << t; };
        p.value = [this](int v) { lines << QString::number(v); };
        return p;
    }
};

} // namespace

// Tests of the writers behind a contents folder. The slots share no state: those that write files
// do so in a temporary folder of their own, so they can run singly or in any order.
class TestContentsFiles : public QObject
{
    Q_OBJECT

private slots:
    // Writes both record kinds, each with two records and with none, and holds the bytes against
    // referenceFile. A change to the writer's format has to be matched there.
    void eventFileHasTheFormOfTheXmlWriter()
    {
        QTemporaryDir dir;
        // Chosen for the awkward forms: a value too large and one too small for plain digits, a
        // negative, fractions and a colour with alpha. The colour of b has a red part of 0x0a,
        // whose leading zero must stay.
        TO a{1,    1, 7, 14, 100.5f, 1920, 1234567.0f, 0.00001f, -3, 0, 0, 0, 12.5f, QColor(255, 0, 0, 10),
             0.5f, 2, 3, 0};
        TO b{0, 20010, 2, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, QColor(0x0a, 0xbc, 0xde), 5, 0, 0, 0};
        for (bool withPT : {true, false}) {
            for (const QVector<TO>& list : {QVector<TO>{a, b}, QVector<TO>{}}) {
                // The four files share one path, and the empty list follows the full one, so a
                // write that left the old tail in place would fail the comparison.
                const QString path = dir.filePath(QStringLiteral("f.xml"));
                QVERIFY(contentsevents::writeFile(
                    path, withPT ? contentsevents::Records::TO : contentsevents::Records::TOFP, 4, 1920, 1080,
                    list));
                QCOMPARE(readAll(path), referenceFile(4, 1920, 1080, list, withPT));
            }
        }
        // Checks the reference itself against literal text. Otherwise a wrong form shared by the
        // writer and the reference would go unnoticed.
        const QByteArray text = referenceFile(0, 1, 1, {a}, true);
        QVERIFY(text.contains("BW=\"1.23457e+06\" BH=\"1e-05\""));
        QVERIFY(text.contains("PC=\"#ff0000\""));
    }

    // The outer vectors are indexed by note: note 0 has records and points, note 1 records only,
    // note 2 nothing.
    void eventFilesPerNoteWithProgress()
    {
        QTemporaryDir dir;
        QVector<QVector<TO>> to(3), fp(3);
        // Expected back as 3, 7, 2: the records with MP 1 come before the one with MP 500, EI
        // decides between equal MP, and the exact duplicate is written once.
        to[0] = {TO{0, 500, 2, 5}, TO{0, 1, 7, 5}, TO{0, 1, 3, 5}, TO{0, 1, 3, 5}};
        to[1] = {TO{0, 1, 1, 3}};
        fp[0] = {TO{0, 9, 2, 1}, TO{0, 3, 2, 3}}; // points stay in the order made
        Report report;
        const contentsevents::Written w = contentsevents::eventXmlSave(
            dir.path(), to, fp, 800, 600, QStringLiteral("Saving"), report.progress());
        QVERIFY(w.failed.isEmpty());
        QCOMPARE(attributes(contentsevents::eventFileName(dir.path(), 0), "TO", "EI"),
                 (QStringList{"3", "7", "2"}));
        QCOMPARE(attributes(contentsevents::pointFileName(dir.path(), 0), "TOFP", "MP"),
                 (QStringList{"9", "3"}));
        // A note with records but no points gets a point file with the root alone.
        QCOMPARE(elementNames(contentsevents::pointFileName(dir.path(), 1)), QStringList{"Event"});
        // No records: neither file, no step of its own, and still the end.
        QVERIFY(!QFile::exists(contentsevents::eventFileName(dir.path(), 2)));
        QVERIFY(!QFile::exists(contentsevents::pointFileName(dir.path(), 2)));
        // The numbering runs over the three notes, including the one without records. The last
        // note's line carries no counter, so it came through text and not status, and 100 closes
        // the run.
        QCOMPARE(report.lines, (QStringList{"Saving (1/3) 1/3", "Saving (2/3) 2/3", "Saving (3/3)", "100"}));
    }

    // Two notes shown in three visits. The list gets an entry per visit, while event files and
    // thumbnails are made once per note.
    void noteList()
    {
        QTemporaryDir dir;
        ContentsFixture f;
        f.add(0, 1, ekRect, -1, QRect(0, 0, 10, 10), kNoteA);
        f.add(0, 2, ekLine, 900, QRect(5, 5, 10, 10), kNoteB);
        contentsnotes::NoteListInput in;
        for (const char* key : {kNoteA, kNoteB}) {
            NoteInfo n;
            // The key ties the parts together: the visits refer to it, and it names the note's
            // event file and thumbnail.
            n.create_data = QString::fromLatin1(key);
            n.type = ntBoard;
            n.name = n.path = QStringLiteral("WhiteBoard");
            n.width = 1280;
            n.height = 800;
            n.isInvert = 1; // changed since loading; the list keeps the loaded state
            n.isInvertOnImport = 0;
            n.curr_image_path = dir.filePath(n.create_data + QStringLiteral("_page.jpg"));
            // The page picture is 1280x720 like the view, though the note says 1280x800. The
            // thumbnail expected below, 640x360, is half the picture and does not follow the
            // note's height.
            QImage page(1280, 720, QImage::Format_RGB32);
            page.fill(Qt::white);
            QVERIFY(page.save(n.curr_image_path));
            in.notes.append(n);
        }
        // Shown A, B, A.
        in.visits.noteIndex = {0, 1, 0};
        // These lists run parallel to noteIndex: entry i of each describes visit i, so they must
        // have the same length.
        in.visits.times = QStringList{"0", "4000", "9000"};
        in.visits.names = QStringList{"WhiteBoard", "WhiteBoard", "WhiteBoard"};
        in.visits.keys = QStringList{kNoteA, kNoteB, kNoteA};
        in.events = &f.ev;
        in.viewWidth = 1280;
        in.viewHeight = 720;
        // With this board colour the notes named WhiteBoard are listed as ChalkBoard.
        in.boardColor = QStringLiteral("chalkboard color");
        in.baseName = QStringLiteral("1700000000000");
        Report report;
        const QString folder = dir.filePath("c");
        QDir().mkpath(folder);
        QVERIFY(contentsnotes::writeNoteList(folder, in, QStringLiteral("Notes"), report.progress()));

        const QString notes = folder + "/Notes.xml";
        // The list only names the PDF. The folder listing further down shows that writeNoteList
        // does not create it.
        QCOMPARE(attributes(notes, "NoteList", "PDFName"), QStringList{"1700000000000.pdf"});
        QCOMPARE(attributes(notes, "NoteList", "QuendaVersion"), QStringList{"5.5.5.9"});
        QCOMPARE(attributes(notes, "NoteInfo", "Create"), (QStringList{kNoteA, kNoteB, kNoteA}));
        QCOMPARE(attributes(notes, "NoteInfo", "Access"), (QStringList{"0", "4000", "9000"}));
        QCOMPARE(attributes(notes, "NoteInfo", "Name"),
                 (QStringList{"ChalkBoard", "ChalkBoard", "ChalkBoard"}));
        QCOMPARE(attributes(notes, "NoteInfo", "Invert"), (QStringList{"0", "0", "0"}));
        QStringList files = QDir(folder).entryList(QDir::Files);
        // Sorted by character code, so the expected names must stand in that order too:
        // "Notes.xml" before "thumbnail_".
        files.sort();
        QCOMPARE(files, (QStringList{QString(kNoteA) + ".xml", QString(kNoteB) + ".xml", "Notes.xml",
                                     "thumbnail_" + QString(kNoteA) + ".jpg",
                                     "thumbnail_" + QString(kNoteB) + ".jpg"}));
        QCOMPARE(QImage(folder + "/thumbnail_" + QString(kNoteA) + ".jpg").size(), QSize(640, 360));
        // Progress counts the three visits, not the two notes.
        QCOMPARE(report.lines, (QStringList{"Notes (1/3) 1/3", "Notes (2/3) 2/3", "Notes (3/3)", "100"}));
    }

    // Objects of pens 0, 2 and 3 over two notes; the file for note A must hold only its own
    // records, grouped by kind and then by pen.
    void noteEventFile()
    {
        QTemporaryDir dir;
        ContentsFixture f;
        EventDetail& moved = f.add(0, 1, ekRect, -1, QRect(10, 10, 30, 30), kNoteA);
        moved.MX = moved.SX = 200; // moved since the start: the file keeps the snapshot
        // Comes back as OA 0.25 on the first ED element; the other two objects keep 0.
        moved.ContAG = 0.25f;
        f.change(0, 1, ekRect, 3000, QRect(10, 10, 30, 30), QRect(200, 10, 30, 30));
        f.add(2, 5, ekFree, 400, QRect(1, 2, 3, 4), kNoteA);
        f.point(2, 5, 400, maPress, 1.5, 2);
        f.add(2, 6, ekLine, 500, QRect(1, 2, 3, 4), kNoteA).Erased = 1;
        // The erase record takes its rectangle from GroupRect, so BW is expected as 50 and not as
        // the object's own width of 3.
        f.erase(2, 6, 600, QRect(1, 2, 3, 4), 2, 2, 2).GroupRect = QRect(0, 0, 50, 60);
        f.add(3, 8, ekLine, 500, QRect(1, 2, 3, 4), kNoteB); // another note: no pen 3 groups
        f.point(3, 8, 500, maPress, 9, 9);
        const QString path = dir.filePath("note.xml");
        QVERIFY(contentsnotes::writeNoteEventFile(path, kNoteA, 1280, 720, f.ev));
        // A group is written only when it has records: pen 0 gives one EM and pen 2 two, the ED
        // groups mirror them, and EP, ME and FP appear only for the pen that made them.
        QCOMPARE(elementNames(path),
                 (QStringList{"Event", "EM_0", "EM", "EM_2", "EM", "EM", "ED_0", "ED", "ED_2", "ED", "ED",
                              "EP_2", "EP", "ME_0", "ME", "FP_2", "FP"}));
        QCOMPARE(attributes(path, "Event", "Note"), QStringList{kNoteA});
        QCOMPARE(attributes(path, "EM_2", "Type"), QStringList{"EM"});
        // The first value is the left edge the object was added with, 10, not the 200 set on it
        // afterwards. The move itself is found in the ME record below.
        QCOMPARE(attributes(path, "ED", "SX"), (QStringList{"10", "1", "1"}));
        QCOMPARE(attributes(path, "ED", "OA"), (QStringList{"0.25", "0", "0"}));
        // BD marks the erased line, the third object, and MD the rectangle that was changed, the
        // first.
        QCOMPARE(attributes(path, "ED", "BD"), (QStringList{"0", "0", "1"}));
        QCOMPARE(attributes(path, "ED", "MD"), (QStringList{"1", "0", "0"}));
        QCOMPARE(attributes(path, "EP", "BW"), QStringList{"50"}); // the group's rectangle
        QCOMPARE(attributes(path, "ME", "MX"), QStringList{"200"});
        QCOMPARE(attributes(path, "FP", "SX"), QStringList{"1.5"});
        QCOMPARE(attributes(path, "EM", "SC"), (QStringList{"1", "1", "1"}));

        // Nothing of the note: the root alone, in the short form.
        QVERIFY(contentsnotes::writeNoteEventFile(path, "none", 10, 20, f.ev));
        QCOMPARE(readAll(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                           "<Event Note=\"none\" Width=\"10\" Height=\"20\"/>\n"));
    }

    // Rows of a stamp and the file name expected for it. An empty name means that the stamp is
    // refused.
    void stampsThatNameNoMember_data()
    {
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "20260101120000123"
                               << "20260101120000123.xml";
        QTest::newRow("folder part") << "../x"
                                     << "";
        QTest::newRow("absolute") << "/tmp/x"
                                  << "";
        // Would otherwise give Notes.xml, the name of the note list in the same folder.
        QTest::newRow("note list") << "Notes"
                                   << "";
        QTest::newRow("event file") << "New_Event_p0"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void stampsThatNameNoMember()
    {
        QFETCH(QString, stamp);
        QFETCH(QString, file);
        QCOMPARE(contentsnotes::noteEventFileName(stamp), file);
    }

    // Covers the ways a name can be taken: by an earlier attachment, by a file already in the
    // folder, or without any such file being there.
    void attachedFilesGetUniqueNames()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("a"));
        QDir().mkpath(dir.filePath("b"));
        QDir().mkpath(dir.filePath("c"));
        QVERIFY(writeText(dir.filePath("a/pic.png"), "first"));
        QVERIFY(writeText(dir.filePath("b/pic.png"), "second"));
        QVERIFY(writeText(dir.filePath("b/video.mp4"), "attached video"));
        QVERIFY(writeText(dir.filePath("b/Notes.xml"), "attached list"));
        const QString folder = dir.filePath("c");
        QVERIFY(writeText(folder + "/Notes.xml", "the note list"));
        // The result keeps the order of the sources, one name for each. The missing source is
        // still listed under its own name, so positions in the list stay valid.
        const QStringList stored = contentsnotes::writeStrData(
            folder,
            {dir.filePath("a/pic.png"), dir.filePath("b/pic.png"), dir.filePath("b/video.mp4"),
             dir.filePath("b/Notes.xml"), dir.filePath("missing.png")},
            {}, QStringLiteral("Files"));
        QCOMPARE(stored, (QStringList{"pic.png", "pic_1.png", "video_1.mp4", "Notes_1.xml", "missing.png"}));
        // One name per line, with a line end after the last one too.
        QCOMPARE(readAll(folder + "/StrData.dat"),
                 QByteArray("pic.png\npic_1.png\nvideo_1.mp4\nNotes_1.xml\nmissing.png\n"));
        QCOMPARE(readAll(folder + "/pic.png"), QByteArray("first"));
        QCOMPARE(readAll(folder + "/pic_1.png"), QByteArray("second"));
        QCOMPARE(readAll(folder + "/video_1.mp4"), QByteArray("attached video"));
        QCOMPARE(readAll(folder + "/Notes.xml"), QByteArray("the note list"));
        // The attached video was renamed although no video.mp4 lay in the folder: that name is
        // kept back from attachments.
        QVERIFY(!QFile::exists(folder + "/video.mp4"));

        // A second call with nothing attached must replace the earlier list, not add to it or
        // leave it.
        QVERIFY(contentsnotes::writeStrData(folder, {}, {}, QStringLiteral("Files")).isEmpty());
        QCOMPARE(readAll(folder + "/StrData.dat"), QByteArray());
    }
};

// Supplies main, which runs the private slots as tests. The class is declared in a .cpp file, so
// its moc output has to be included after it.
QTEST_MAIN(TestContentsFiles)
#include "tst_contents_files.moc"
