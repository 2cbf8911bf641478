/*
 * Checks the steps from a note folder to New_Event.xml one at a time. The steps meet in
 * EventTables: NoteFolderReader fills the notes and the record lists, ObjectConverter turns the
 * records into toLists, sortObjectLists orders those and writeNewEvent writes them out. Some tests
 * fill the tables by hand, others write small XML files into a temporary folder and read them with
 * readNotes() followed by readNoteEvents(), since the note keys name the event files. Sorting,
 * writing and fast reading are also compared with a plain reference: neighbour swaps,
 * QXmlStreamWriter and Qt's own XML reader.
 */
#include "FixtureFolder.h"
#include "tests/common/OddEventXml.h"

#include "eventconv/ColourName.h"
#include "eventconv/EventConverter.h"
#include "eventconv/NewEventWriter.h"
#include "eventconv/NoteFolderReader.h"
#include "eventconv/ObjectConverter.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <QtTest>

#include <clocale>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>

using namespace eventconv;

// C's "%g" in the C locale, whatever the test's locale.
static QString cFormat(double value)
{
    // uselocale() switches the locale of the calling thread only, where setlocale() would switch
    // it for the whole process. The previous locale has to be back in place before the new one is
    // freed, as a locale in use must not be freed.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const locale_t previous = uselocale(c);
    // "%g" gives at most six significant digits, so even -1.79769e+308 takes just 13 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    uselocale(previous);
    freelocale(c);
    return QString::fromLatin1(buffer);
}

// The class has no fields: each test builds its own tables and folders, so the tests can run alone
// or in any order.
class UnitTest : public QObject
{
    Q_OBJECT

private slots:
    void kindClamps_data();
    void kindClamps();
    void numberForm_data();
    void numberForm();
    void colourNames_data();
    void colourNames();
    void rotatedBoundsTurnAboutCentre_data();
    void rotatedBoundsTurnAboutCentre();
    void sortKeepsAppendOrder();
    void sortDoesNotMoveEntriesPastNaN();
    void sortMatchesNeighbourSwaps();
    void writerMatchesXmlStreamWriter();
    void fastReaderReadsAsQtReader();
    void numberAttributesReadAsQtReadsThem_data();
    void numberAttributesReadAsQtReadsThem();
    void noteElementsAreCountedByAttributes();
    void rectEdgesStopInsideTheIntRange();
    void noteKeysLeavingTheFolderAreRefused_data();
    void noteKeysLeavingTheFolderAreRefused();
    void marksWithoutObjectRecordGiveNothing();
    void circlesStillStartTheReplay();
    void unwritableOutputIsReported();
    void defaultFolderKeepsDoubledSeparator();
};

// Event kinds from 0 to 36 are kept, and a kind outside that range becomes 3. A mouse action out
// of range becomes 0 instead, as the rows for 5 and -2 show.
void UnitTest::kindClamps_data()
{
    QTest::addColumn<bool>("kind");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    QTest::newRow("kind 0") << true << 0 << 0;
    QTest::newRow("kind 36") << true << 36 << 36;
    QTest::newRow("kind 37") << true << 37 << 3;
    QTest::newRow("kind 40") << true << 40 << 3;
    QTest::newRow("kind -1") << true << -1 << 3;
    QTest::newRow("action 1") << false << 1 << 1;
    QTest::newRow("action 3") << false << 3 << 3;
    QTest::newRow("action 0") << false << 0 << 0;
    QTest::newRow("action 5") << false << 5 << 0;
    QTest::newRow("action -2") << false << -2 << 0;
}

void UnitTest::kindClamps()
{
    QFETCH(bool, kind);
    QFETCH(int, in);
    QFETCH(int, out);
    // One table serves both functions; the first column picks the one to call.
    QCOMPARE(kind ? toEventKind(in) : toMouseAction(in), out);
}

// The form has six significant digits without trailing zeros, so 1234.5678 becomes 1234.57. It
// changes to an exponent of at least two digits from a million upward and below 0.0001.
void UnitTest::numberForm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("six digits") << 1234.5678 << "1234.57";
    QTest::newRow("million") << 1e6 << "1e+06";
    QTest::newRow("1.5 million") << 1.5e6 << "1.5e+06";
    QTest::newRow("small") << 0.00001 << "1e-05";
    QTest::newRow("2500.5") << 2500.5 << "2500.5";
    QTest::newRow("rounded up") << 123456.7 << "123457";
    QTest::newRow("negative") << -3.25 << "-3.25";
    QTest::newRow("zero") << 0.0 << "0";
    // As a double, 0.1f is about 0.10000000149; rounding to six digits hides the difference.
    QTest::newRow("widened float") << double(0.1f) << "0.1";
    QTest::newRow("negative zero") << -0.0 << "-0";
    // 123456.5 is exact in binary and lies halfway between two results, so the even last digit
    // wins.
    QTest::newRow("tie to even") << 123456.5 << "123456";
}

void UnitTest::numberForm()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value), text);
    // The expected text is held against the C library too, so a wrong row in the table cannot pass
    // unnoticed.
    QCOMPARE(cFormat(value), text);
}

// The number of hex digits sets the layout. Three digits are doubled (0f8 gives 00ff88), eight
// start with alpha, and nine or twelve give three or four digits to each channel, of which the
// upper two are kept: fff 800 000 becomes ff8000. Keywords match without regard to case or blanks.
// Alpha is not written, so "transparent" is valid and still comes out as #000000, the same text as
// an invalid name.
void UnitTest::colourNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("written");
    QTest::newRow("upper hex") << "#FF0000" << true << "#ff0000";
    QTest::newRow("short hex") << "#0f8" << true << "#00ff88";
    QTest::newRow("alpha dropped") << "#80123456" << true << "#123456";
    QTest::newRow("nine digits") << "#fff800000" << true << "#ff8000";
    QTest::newRow("twelve digits") << "#ffff80000000" << true << "#ff8000";
    QTest::newRow("keyword") << "red" << true << "#ff0000";
    QTest::newRow("keyword case and blanks") << "Dark Slate Grey" << true << "#2f4f4f";
    QTest::newRow("last keyword") << "yellowgreen" << true << "#9acd32";
    QTest::newRow("transparent") << "transparent" << true << "#000000";
    QTest::newRow("five digits") << "#12345" << false << "#000000";
    QTest::newRow("bad digit") << "#12g456" << false << "#000000";
    QTest::newRow("empty") << "" << false << "#000000";
    QTest::newRow("unknown") << "nosuchcolour" << false << "#000000";
}

void UnitTest::colourNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(QString, written);
    const Colour colour = parseColourName(name);
    QCOMPARE(colour.valid, valid);
    QCOMPARE(colourToName(colour), written);
}

// The result is the upright box around the turned rectangle, with the same centre. For 100 by 50
// at the origin the centre is (50, 25); after 90 degrees the half sizes are 25 and 50, so the box
// starts at (25, -25). A square of side 10 turned by 45 degrees needs its diagonal, about 14.14,
// in both directions, and so starts near -2.07.
void UnitTest::rotatedBoundsTurnAboutCentre_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<QRectF>("input");
    QTest::addColumn<QRectF>("bounds");
    QTest::newRow("90 swaps width and height") << 90.0f << QRectF(0, 0, 100, 50) << QRectF(25, -25, 50, 100);
    QTest::newRow("180 keeps the rectangle") << 180.0f << QRectF(10, 20, 30, 40) << QRectF(10, 20, 30, 40);
    QTest::newRow("45 on a square") << 45.0f << QRectF(0, 0, 10, 10)
                                    << QRectF(5 - 5 * M_SQRT2, 5 - 5 * M_SQRT2, 10 * M_SQRT2, 10 * M_SQRT2);
}

void UnitTest::rotatedBoundsTurnAboutCentre()
{
    QFETCH(float, angle);
    QFETCH(QRectF, input);
    QFETCH(QRectF, bounds);
    const FloatRect r = rotatedBounds(
        FloatRect{float(input.x()), float(input.y()), float(input.width()), float(input.height())}, angle);
    // The angles go through float arithmetic, so the edges are compared with a small tolerance
    // instead of exactly.
    const auto near = [](float a, double b) { return std::fabs(a - b) < 1e-3; };
    QVERIFY2(near(r.x, bounds.x()) && near(r.y, bounds.y()) && near(r.width, bounds.width()) &&
                 near(r.height, bounds.height()),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(r.x).arg(r.y).arg(r.width).arg(r.height)));
}

// Sorting goes by MP alone, which leaves KD free to carry a tag that tells entries with equal
// positions apart afterwards.
static ToEntry entry(double mp, int tag)
{
    ToEntry to;
    to.MP = mp;
    to.KD = tag;
    return to;
}

static QVector<int> tags(const QVector<ToEntry>& list)
{
    QVector<int> out;
    for (const ToEntry& to : list)
        out.append(to.KD);
    return out;
}

// Entries at the same position have to stay in the order they were appended: the three at 3000
// carry the tags 0, 2 and 6 and come out in that order, after 1 and 3 at position 10 and before 5
// at 3010.
void UnitTest::sortKeepsAppendOrder()
{
    EventTables tables;
    tables.toLists[3] = {entry(3000, 0), entry(10, 1),   entry(3000, 2), entry(10, 3),
                         entry(1, 4),    entry(3010, 5), entry(3000, 6)};
    sortObjectLists(tables);
    QCOMPARE(tags(tables.toLists[3]), (QVector<int>{4, 1, 3, 0, 2, 6, 5}));
}

// Nothing compares with a position that is not a number, so an ordering by
// neighbour swaps never moves an entry past it.
void UnitTest::sortDoesNotMoveEntriesPastNaN()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EventTables tables;
    // The NaN stays at index 2 and splits the list: 5, 1 before it becomes 1, 5, and 0, -1 after
    // it becomes -1, 0. Neither -1 nor 0 gets to the front, although both are smaller than 1.
    tables.toLists[0] = {entry(5, 0), entry(1, 1), entry(nan, 2), entry(0, 3), entry(-1, 4)};
    sortObjectLists(tables);
    QCOMPARE(tags(tables.toLists[0]), (QVector<int>{1, 0, 2, 4, 3}));
}

// The order the specified neighbour-swap sort gives, on lists full of ties.
void UnitTest::sortMatchesNeighbourSwaps()
{
    // The fixed seed gives the same lists in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    EventTables tables;
    for (int l = 0; l < kListCount; ++l) {
        // List 0 stays empty and each further list is 60 entries longer. With only twelve possible
        // positions, 0 to 110 in tens, ties are certain; the running number i tells the tied
        // entries apart.
        for (int i = 0; i < 60 * l; ++i)
            tables.toLists[l].append(entry(double(random.bounded(12)) * 10, i));
    }
    EventTables reference = tables;
    for (QVector<ToEntry>& list : reference.toLists) {
        // Each pass carries the largest remaining entry to the end, so the next can stop one place
        // earlier. An empty or single-entry list gets no pass at all.
        for (int pass = 0; pass + 1 < list.size(); ++pass) {
            for (int j = 0; j + 1 < list.size() - pass; ++j) {
                // Strictly greater, so equal positions are never swapped and keep their order; a
                // comparison with NaN is false and swaps nothing either.
                if (list[j].MP > list[j + 1].MP)
                    std::swap(list[j], list[j + 1]);
            }
        }
    }
    sortObjectLists(tables);
    for (int l = 0; l < kListCount; ++l)
        QCOMPARE(tags(tables.toLists[l]), tags(reference.toLists[l]));
}

// The file is written by hand; it must be what QXmlStreamWriter makes of
// the same values in C's "%g" form.
void UnitTest::writerMatchesXmlStreamWriter()
{
    EventTables tables;
    // Only the number of notes reaches the file, so empty entries are enough.
    tables.noteList.resize(3);
    tables.pageWidth = -1920;
    tables.pageHeight = 1080;
    QRandomGenerator random(11);
    // The values sit around the turning points of "%g": 999999 is still written in full, 1e6 takes
    // an exponent, and 9.999995e5, which is 999999.5, rounds up into the exponent form. The
    // largest, 3.0e38, still fits a float, so the conversions below stay finite.
    const double samples[] = {0.0,           -0.0,    1.0,       -1.0,      0.5,       999999.0,
                              1e6,           -1e6,    1234.5678, 1e-5,      123456.7,  3.0e38,
                              -2147483648.0, 65535.0, 0.1,       -123456.5, 9.999995e5};
    // Lists between and after these stay empty, so the test also covers the gaps in the sequence
    // of TO_ elements.
    for (int l : {1, 4, 10}) {
        for (int i = 0; i < 40; ++i) {
            ToEntry to;
            const auto pick = [&] { return samples[random.bounded(int(std::size(samples)))]; };
            to.PI = l;
            to.MP = pick();
            to.EI = random.bounded(65536);
            to.KD = random.bounded(19);
            // The float fields lose digits here and are widened again for writing, so both sides
            // have to format the widened value: 0.1 arrives as about 0.10000000149.
            to.BX = float(pick());
            to.BY = float(pick());
            to.BW = float(pick());
            to.BH = float(pick());
            to.NX = float(pick());
            to.NY = float(pick());
            to.NW = float(pick());
            to.NH = float(pick());
            to.AG = float(pick());
            // About half of the colours are marked invalid while their channels still hold random
            // values.
            to.PC = Colour{random.bounded(2) == 1, quint8(random.bounded(256)), quint8(random.bounded(256)),
                           quint8(random.bounded(256)), 255};
            to.PW = float(pick());
            to.TP = int(random.bounded(200000)) - 100000;
            to.NI = random.bounded(3);
            tables.toLists[l].append(to);
        }
    }

    // One list long enough to be formatted in more than one piece.
    for (int i = 0; i < 65537 + 3; ++i)
        tables.toLists[6].append(entry(i * 0.5, i % 19));

    QByteArray expected;
    {
        QXmlStreamWriter xml(&expected);
        // Automatic formatting sets the line breaks and the indentation, which the writer under
        // test has to reproduce exactly. It also puts each TO element on its own line, which the
        // comparison by lines below relies on.
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement("Event");
        xml.writeAttribute("NoteCount", QString::number(tables.noteList.size()));
        xml.writeAttribute("Width", QString::number(tables.pageWidth));
        xml.writeAttribute("Height", QString::number(tables.pageHeight));
        for (int i = 0; i < kListCount; ++i) {
            // A list without entries gets no element at all, not an empty one.
            if (tables.toLists[i].isEmpty())
                continue;
            xml.writeStartElement(QStringLiteral("TO_%1").arg(i));
            xml.writeAttribute("Index", QString::number(i));
            for (const ToEntry& to : tables.toLists[i]) {
                const auto num = [](double v) { return cFormat(v); };
                xml.writeEmptyElement("TO");
                xml.writeAttribute("PI", QString::number(to.PI));
                xml.writeAttribute("MP", num(to.MP));
                xml.writeAttribute("EI", QString::number(to.EI));
                xml.writeAttribute("KD", QString::number(to.KD));
                xml.writeAttribute("BX", num(to.BX));
                xml.writeAttribute("BY", num(to.BY));
                xml.writeAttribute("BW", num(to.BW));
                xml.writeAttribute("BH", num(to.BH));
                xml.writeAttribute("NX", num(to.NX));
                xml.writeAttribute("NY", num(to.NY));
                xml.writeAttribute("NW", num(to.NW));
                xml.writeAttribute("NH", num(to.NH));
                xml.writeAttribute("AG", num(to.AG));
                xml.writeAttribute("PC", colourToName(to.PC));
                xml.writeAttribute("PW", num(to.PW));
                xml.writeAttribute("TP", QString::number(to.TP));
                xml.writeAttribute("NI", QString::number(to.NI));
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndDocument();
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY2(writeNewEvent(tables, dir.path(), &error), qPrintable(error));
    // Comparing line by line makes a failure show the first differing line instead of two huge
    // files.
    const QList<QByteArray> written = readAll(dir.filePath("New_Event.xml")).split('\n');
    const QList<QByteArray> wanted = expected.split('\n');
    for (int i = 0; i < qMin(written.size(), wanted.size()); ++i)
        QCOMPARE(written[i], wanted[i]);
    // The loop stops at the shorter file, so this catches a missing or extra tail. It comes last
    // because a differing line tells more than a count.
    QCOMPARE(written.size(), wanted.size());
}

namespace
{

// Every field the reader fills, doubles and floats by their bits, and the
// warnings it gave.
QByteArray readTables(const QString& folder, NoteFolderReader::Parser parser)
{
    // A message handler is a plain function pointer, so the lambda cannot capture anything and
    // reaches the local list through this static pointer.
    static QStringList* warnings = nullptr;
    QStringList seen;
    warnings = &seen;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&,
                                                                const QString& text) {
        // Debug output is left out; the other messages become part of the result, in the order
        // they came.
        if (type != QtDebugMsg)
            warnings->append(text);
    });
    EventTables tables;
    NoteFolderReader reader(tables, parser);
    reader.readNotes(folder);
    reader.readNoteEvents(folder);
    // The earlier handler returns before this function ends, because the list the pointer leads to
    // is gone after that.
    qInstallMessageHandler(previous);

    QByteArray out;
    QDataStream d(&out, QIODevice::WriteOnly);
    // The bits tell -0 from 0 and let two equal NaNs match, neither of which a comparison by value
    // would do.
    auto real = [&d](double x) {
        quint64 bits;
        std::memcpy(&bits, &x, sizeof bits);
        d << bits;
    };
    auto single = [&d](float x) {
        quint32 bits;
        std::memcpy(&bits, &x, sizeof bits);
        d << bits;
    };
    d << seen << tables.pageWidth << tables.pageHeight;
    for (const NoteEntry& n : qAsConst(tables.noteList))
        d << n.create << n.name;
    for (int l = 0; l < kListCount; ++l) {
        // The list number goes in front of its records, so a record read into the wrong list
        // changes the bytes even if its fields are right.
        d << l;
        for (const EmEntry& m : qAsConst(tables.emLists[l])) {
            d << m.EI << m.KD << m.SD << m.HS << m.VS << m.noteKey;
            real(m.MP);
            real(m.SC);
        }
        for (const EdEntry& e : qAsConst(tables.edLists[l])) {
            d << e.EI << e.O << e.PC.valid << e.PC.red << e.PC.green << e.PC.blue << e.PC.alpha << e.PW << e.BD
              << e.MD << e.TP;
            for (double x : {e.SX, e.SY, e.EX, e.EY})
                real(x);
            single(e.OA);
        }
        for (const EpEntry& e : qAsConst(tables.epLists[l])) {
            d << e.EI << e.EK << e.B << e.GI << e.GT;
            real(e.MP);
            single(e.AG);
        }
        for (const MeEntry& e : qAsConst(tables.meLists[l])) {
            d << e.EI << e.KD << e.MK << e.B << e.SD << e.P << e.GI << e.GT;
            for (double x : {e.MP, e.MX, e.MY, e.CX, e.CY})
                real(x);
            single(e.AG);
            single(e.PG);
        }
        for (const FpEntry& p : qAsConst(tables.fpLists[l])) {
            d << p.EI << p.MA;
            for (double x : {p.MP, p.SX, p.SY})
                real(x);
            single(p.PS);
        }
    }
    return out;
}

// A fuzz input: "==> name <==" lines start the files of a note folder.
void unpackSections(const QByteArray& input, const QString& folder)
{
    // Text before the first header line belongs to Notes.xml, so an input without headers is a
    // single notes file.
    QByteArray name = "Notes.xml", content;
    auto flush = [&] {
        // An empty name or one with a slash is dropped together with its content, which keeps the
        // written files directly inside the folder.
        if (!name.isEmpty() && !name.contains('/'))
            writeText(folder + QLatin1Char('/') + QString::fromLatin1(name), content);
        content.clear();
    };
    for (const QByteArray& line : input.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith("==> ") && t.endsWith(" <==")) {
            flush();
            // The markers "==> " and " <==" are four characters each: "==> A.xml <==" has 13, so
            // the 5 from position 4 on are the name.
            name = t.mid(4, t.size() - 8).trimmed();
        } else {
            // split() removed the line breaks, so each line gets one back; the last line gains one
            // even where the input had none.
            content += line + '\n';
        }
    }
    // No header follows the last section, so it is written here.
    flush();
}

} // namespace

// The recorder's own files are read by libxml2, all others by Qt's reader:
// every folder, odd or damaged, gives the same records and warnings as Qt's
// reader alone gives.
void UnitTest::fastReaderReadsAsQtReader()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList folders;
    for (const QString& name : QDir(QStringLiteral(VISTREL_TEST_DATA)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << QStringLiteral(VISTREL_TEST_DATA "/") + name;
    const QDir regressions(QStringLiteral(VISTREL_TEST_DATA "/../../../fuzz/regressions/eventconv"));
    // A missing folder would list no files, and the test would pass without having tried any of
    // these inputs.
    QVERIFY(regressions.exists());
    for (const QFileInfo& f : regressions.entryInfoList(QDir::Files)) {
        const QString folder = dir.filePath(QStringLiteral("fuzz-") + f.fileName());
        QVERIFY(QDir().mkpath(folder));
        unpackSections(readAll(f.filePath()), folder);
        folders << folder;
    }
    // Files in the recorder's form that the two parsers could read apart,
    // each followed by a whole one, which is read only after a file that
    // was not broken.
    const QByteArray decl = xmlDeclaration();
    // Leaves the element FP_2 open, so that the records of each case land inside it before the
    // closing part ends it. Index 2 also shows whether a record went to the list it belongs to.
    const QByteArray head = "<Event Note=\"A\" Width=\"1920\" Height=\"1080\"><EM_2 Index=\"2\">"
                            "<EM KD=\"3\" MP=\"5\" EI=\"7\" SC=\"1\"/></EM_2><FP_2 Index=\"2\">";
    const QByteArray point = "<FP EI=\"7\" MP=\"6\" MA=\"1\" PS=\"0.5\" SX=\"1.25\" SY=\"-2\"/>";
    const QByteArray close = "</FP_2></Event>";
    // The first entry is whole and is used again below as the second note's file, so it has to
    // stay at index 0. The others vary the details: a prefixed Index attribute, blanks and tabs
    // around numbers, numbers out of range, a line break inside a value, and character references,
    // where "&#49;0" reads as 10 and "&#x23;" as the # of a colour.
    QVector<QByteArray> odd = {
        decl + head + point + close,
        decl + head + "<FP_1 p:Index=\"4\" xmlns:p=\"u\"><FP EI=\"7\" SX=\"4\"/></FP_1>" + close,
        decl + head + "<FP EI=\" 7\" SX=\"1e2\" SY=\"\t5\" MP=\"&#49;0\" PS=\"-0\" MA=\"x\"/>" + close,
        decl + head + "<FP EI=\"7\" SX=\"&amp;1\" SY=\"1&#10;2\" MP=\"99999999999999999999\"/>" + close,
        decl + head + "<ED EI=\"7\" PC=\"#A0b0C0\" OX=\"3\" OW=\"-4\" OA=\"0.1\"/><ED PC=\"red\" TP=\"70000\"/>" +
            close,
        decl + head + "<ED EI=\"7\" PC=\"&#x23;102030\"/><ME EI=\"7\" BX=\"1.5\" AG=\"3e39\"/><EP EK=\"2\"/>" +
            close,
        decl + head + "<FP Index=\"12\"/>" + point + "<FP Index=\"1\"/>" + point + close,
        decl + "<Event Width=\"1\r\n2\" Height=\"3\">\r\n" + point + "\r\n</Event>\r\n",
        decl.left(decl.size() - 1) + "<Event/>",
    };
    // Further cases are built from the same pieces and appended, so the whole file keeps its place
    // at the front.
    odd += oddEventXml(head, point, close);
    for (int i = 0; i < odd.size(); ++i) {
        const QString folder = dir.filePath(QStringLiteral("odd%1").arg(i));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeText(folder + "/Notes.xml",
                          "<NoteList><NoteInfo Type=\"1\" Name=\"n\" Create=\"A\"/>"
                          "<NoteInfo Type=\"1\" Name=\"n\" Create=\"B\"/></NoteList>"));
        QVERIFY(writeText(folder + "/A.xml", odd[i]));
        QVERIFY(writeText(folder + "/B.xml", odd[0]));
        folders << folder;
    }
    for (const QString& folder : qAsConst(folders)) {
        const QByteArray fast = readTables(folder, NoteFolderReader::Parser::Fast);
        // The two results are long binary strings, so a failure names the folder instead of
        // printing them.
        QVERIFY2(fast == readTables(folder, NoteFolderReader::Parser::QtOnly), qPrintable(folder));
    }
}

// The rows cover whole numbers of nine and ten digits, both sides of the int limits, signs,
// blanks, missing digits around the point, exponents and text that is no number. Each text is also
// the name of its row.
void UnitTest::numberAttributesReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("text");
    for (const char* text : {"12",        "-7",         "0",          "-0",          "007",
                             "123456789", "1234567890", "2147483648", "-2147483648", "65537",
                             "12.5",      "-0.25",      ".5",         "5.",          "1e3",
                             "+4",        " 8 ",        "1,5",        "0x10",        "abc",
                             "",          "-",          "1.2.3",      "3.4e39",      "0.1234567890123456789",
                             "1e-50"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

void UnitTest::numberAttributesReadAsQtReadsThem()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeText(dir.filePath("Notes.xml"),
                      "<NoteList><NoteInfo Type=\"1\" Name=\"n\" Create=\"N\"/></NoteList>"));
    const QByteArray v = text.toLatin1();
    // The same text goes into five attributes that are stored differently: Width as int, MP as
    // double, EI in 16 bits, and SX and PS by way of float.
    QVERIFY(writeText(dir.filePath("N.xml"), "<Event Width=\"" + v + "\"><EM MP=\"" + v + "\" EI=\"" + v +
                                                 "\"/><FP SX=\"" + v + "\" PS=\"" + v + "\"/></Event>"));
    EventTables tables;
    NoteFolderReader reader(tables);
    reader.readNotes(dir.path());
    reader.readNoteEvents(dir.path());
    QCOMPARE(tables.emLists[0].size(), 1);
    QCOMPARE(tables.fpLists[0].size(), 1);
    // QString's own conversions give the expected values, including the 0 for text that does not
    // convert: "12.5" is 0 as a width but 12.5 as MP.
    QCOMPARE(tables.pageWidth, text.toInt());
    // The id keeps the lower 16 bits, so 65537 becomes 1 and -7 becomes 65529.
    QCOMPARE(tables.emLists[0][0].EI, quint16(text.toInt()));
    const double mp = tables.emLists[0][0].MP;
    // Compared exactly, as QCOMPARE allows doubles a small difference. The signs are checked
    // separately because -0 equals 0.
    QVERIFY(mp == text.toDouble() && std::signbit(mp) == std::signbit(text.toDouble()));
    // SX is stored as a double but read with float precision, so the expected value takes the same
    // way round.
    QCOMPARE(tables.fpLists[0][0].SX, double(text.toFloat()));
    QCOMPARE(tables.fpLists[0][0].PS, text.toFloat());
}

// A NoteInfo needs three attributes to count, whichever they are: the first has two and is
// skipped, the second has three without Create and is kept with an empty key. The last repeats the
// key B, so it adds no note and the name "Board" stays.
void UnitTest::noteElementsAreCountedByAttributes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeText(dir.filePath("Notes.xml"), "<NoteList PDFName=\"\" QuendaVersion=\"1\">"
                                                 "<NoteInfo Create=\"A\" Name=\"two attributes\"/>"
                                                 "<NoteInfo Type=\"1\" Name=\"no key\" Access=\"\"/>"
                                                 "<NoteInfo Type=\"1\" Name=\"Board\" Create=\"B\"/>"
                                                 "<NoteInfo Type=\"1\" Name=\"again\" Create=\"B\"/>"
                                                 "</NoteList>"));
    // A note without a key reads the event file with an empty name.
    QVERIFY(writeText(dir.filePath(".xml"), "<Event Width=\"10\" Height=\"20\"><EM_4 Index=\"4\">"
                                            "<EM KD=\"8\" MP=\"5\" EI=\"65537\"/></EM_4></Event>"));
    EventTables tables;
    NoteFolderReader reader(tables);
    reader.readNotes(dir.path());
    reader.readNoteEvents(dir.path());

    QCOMPARE(tables.noteList.size(), 2);
    QCOMPARE(tables.noteList[0].create, QString());
    QCOMPARE(tables.noteList[0].name, QStringLiteral("no key"));
    QCOMPARE(tables.noteList[1].create, QStringLiteral("B"));
    QCOMPARE(tables.noteList[1].name, QStringLiteral("Board"));
    // Note B has no event file here, and the page size read for the first note stays in place.
    QCOMPARE(tables.pageWidth, 10);
    QCOMPARE(tables.pageHeight, 20);
    QCOMPARE(tables.emLists[4].size(), 1);
    // 65537 is one more than 65536, so 1 is left in 16 bits.
    QCOMPARE(tables.emLists[4][0].EI, quint16(1));
    QCOMPARE(tables.emLists[4][0].noteKey, QString());
}

void UnitTest::rectEdgesStopInsideTheIntRange()
{
    // Near the end of the int range a corner (left + width) would overflow.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeText(dir.filePath("Notes.xml"),
                      "<NoteList><NoteInfo Type=\"1\" Name=\"n\" Create=\"N\"/></NoteList>"));
    QVERIFY(writeText(dir.filePath("N.xml"), "<Event><ED EI=\"1\" OX=\"2000000000\" OW=\"2000000000\" "
                                             "OY=\"-2000000000\" OH=\"5\"/></Event>"));
    EventTables tables;
    NoteFolderReader reader(tables);
    reader.readNotes(dir.path());
    reader.readNoteEvents(dir.path());
    QCOMPARE(tables.edLists[0].size(), 1);
    // Each value is limited to plus or minus 2^28, which is 268435456, before the rectangle is
    // made. Left plus width is then at most 2^29, far inside the int range, while the height of 5
    // passes unchanged.
    const int limit = 1 << 28;
    QCOMPARE(tables.edLists[0][0].O, QRect(limit, -limit, limit, 5));
}

// A key becomes part of a file name inside the note folder, so it may hold dots but no separator,
// and it may not be the parent folder itself. The backslash is refused as well, even where the
// system does not treat it as a separator.
void UnitTest::noteKeysLeavingTheFolderAreRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("safe");
    QTest::newRow("stamp") << "20181227_153335" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("dots inside a name") << "a.b" << true;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("parent path") << "../x" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("subfolder") << "sub/x" << false;
    QTest::newRow("backslash") << "..\\x" << false;
}

void UnitTest::noteKeysLeavingTheFolderAreRefused()
{
    QFETCH(QString, key);
    QFETCH(bool, safe);
    QCOMPARE(isSafeNoteKey(key), safe);
}

// A mark finds its object record by the id EI within its own list. Without a match there are no
// bounds or colours to write, so the mark is passed over and the list stays empty.
void UnitTest::marksWithoutObjectRecordGiveNothing()
{
    EventTables tables;
    tables.noteList.append(NoteEntry{QStringLiteral("N"), QStringLiteral("Board")});
    EmEntry rect;
    rect.EI = 4;
    rect.MP = 100;
    rect.KD = 8;
    rect.noteKey = QStringLiteral("N");
    // List 5 has no object records at all; list 6 has one for another id.
    tables.emLists[5].append(rect);
    tables.emLists[6].append(rect);
    EdEntry other;
    other.EI = 5;
    // The id 5 does not match the mark's 4, so list 6 is not empty and yet has nothing for the
    // mark.
    tables.edLists[6].append(other);
    ObjectConverter(tables).convertNotes();
    QVERIFY(tables.toLists[5].isEmpty());
    QVERIFY(tables.toLists[6].isEmpty());
}

// The circle at 100 gives no entry of its own, but the erase at 500 that names its id still gives
// one.
void UnitTest::circlesStillStartTheReplay()
{
    EventTables tables;
    EmEntry circle;
    circle.EI = 2;
    circle.MP = 100;
    circle.KD = 6;
    tables.emLists[0].append(circle);
    EdEntry d;
    d.EI = 2;
    d.O = QRect(10, 10, 20, 20);
    d.PW = 1;
    d.BD = true;
    tables.edLists[0].append(d);
    EpEntry erase;
    erase.EI = 2;
    erase.MP = 500;
    erase.B = QRect(10, 10, 20, 20);
    tables.epLists[0].append(erase);
    ObjectConverter(tables).convertNotes();

    QCOMPARE(tables.toLists[0].size(), 1);
    const ToEntry& clear = tables.toLists[0][0];
    QCOMPARE(clear.KD, 0);
    QCOMPARE(clear.MP, 500.0);
    // The erased rectangle starts at 10 and is 20 wide; it is written 2 larger on each side, so it
    // starts at 8 and is 24 wide, and likewise in height.
    QCOMPARE(QRectF(clear.BX, clear.BY, clear.BW, clear.BH), QRectF(8, 8, 24, 24));
}

void UnitTest::unwritableOutputIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    EventTables tables;
    QString error;
    // The writer does not create a missing folder; it returns false and names the file in the
    // message.
    QVERIFY(!writeNewEvent(tables, dir.filePath("missing"), &error));
    QVERIFY(error.contains(QLatin1String("New_Event.xml")));

    // A folder in the way of the file.
    QVERIFY(QDir(dir.path()).mkdir("New_Event.xml"));
    // Emptied so that the check below cannot pass on the first message.
    error.clear();
    QVERIFY(!writeNewEvent(tables, dir.path(), &error));
    QVERIFY(!error.isEmpty());
    // Missing notes alone do not make a run fail, as the "empty" fixture returns 0, so the 1 here
    // comes from the output that could not be written.
    QCOMPARE(EventConverter().run(dir.path()), 1);
}

void UnitTest::defaultFolderKeepsDoubledSeparator()
{
    // The edition's own name, in the user's cache folder that a reboot keeps.
    QTemporaryDir cache;
    const QByteArray before = qgetenv("XDG_CACHE_HOME");
    // Has to be set before defaultNoteFolder() is called, so that the path starts in the temporary
    // folder and not in the user's own cache.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const QString folder = defaultNoteFolder();
    // Put back before the comparison, because a failing QCOMPARE leaves the function at once.
    qputenv("XDG_CACHE_HOME", before);
    // The path is compared as text, so the doubled slash counts here; the file system treats it as
    // a single one.
    QCOMPARE(folder, cache.path() + QLatin1String("/Vistrel//20181227_153335"));
}

QTEST_GUILESS_MAIN(UnitTest)
#include "tst_units.moc"
