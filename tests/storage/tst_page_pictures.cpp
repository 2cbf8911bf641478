// The page pictures an open draws: shared over lanes, every note's picture is
// the same file, byte for byte, as when one thread draws them all, and the
// progress counts finished pictures upwards whatever the lanes' order.

#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/TaskPdfPages.h"
#include "storage/PagePictures.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <mutex>

enum Kind { BoardInk, Picture, PdfPage, Blank };
using Kinds = QVector<Kind>;
// Lets the list travel through a test data column. The macro specialises a Qt template, so it has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Kinds)

namespace
{

// A note's strokes: a free-pen line, a brush line and a rectangle, placed by
// the note's number so no two pictures are alike.
void addInk(ProjectEvents& ev, const QString& key, int n)
{
    // Builds one event in all the lists that must agree: master, detail and, when it has points,
    // the flat point list and the map by object key. EI ties them together, and the counter in ev
    // keeps it unique for a pen across all notes.
    auto add = [&](int pen, int kind, const QRect& box, int points) {
        EventMaster em;
        em.EI = quint16(ev.eventId[pen]++);
        em.KD = kind;
        em.NoteName = key;
        ev.EMList[pen].append(em);
        EventDetail ed;
        ed.EI = em.EI;
        ed.B = box;
        // Pen 0 has one fixed green that the ink check looks for; the other pens keep green at 90,
        // too low to be taken for it.
        ed.PC = pen == 0 ? QColor(0, 200, 60) : QColor(40 * pen, 90, 60 + 10 * (n % 10));
        ed.PW = 3 + pen;
        ed.TP = pen == 1 ? 128 : 255;
        ev.EDList[pen].append(ed);
        if (points == 0)
            return;
        QVector<FP> pts;
        for (int k = 0; k < points; ++k) {
            FP fp;
            fp.EI = em.EI;
            fp.MA = k == 0 ? maPress : (k + 1 == points ? maRelease : maMove);
            // The free pen as a mouse draws it, the brush with pressure.
            fp.PS = kind == ekFree ? 0.f : 0.3f + 0.01f * k;
            // Steps of 7 keep 40 points within the 300 wide box (7 x 39 = 273). The remainder
            // keeps y under 90, so it falls from 81 to 10 between k = 9 and k = 10.
            fp.SX = fp.MX = box.left() + 7 * k;
            fp.SY = fp.MY = box.top() + (k * k) % 90;
            pts.append(fp);
        }
        ev.FPList_New[pen] += pts;
        ev.fpMap.insert(objectKey(pen, em.EI), pts);
    };
    add(0, ekFree, QRect(20 + 9 * n, 30, 300, 100), 40);
    add(1, ekBrush, QRect(40, 200 + 5 * n, 300, 100), 30);
    add(2, ekRect, QRect(300 + 3 * n, 300, 120, 80), 0);
}

// The document and the picture are made once; each data row then draws the same notes twice, into
// folders of its own, and compares the files.
class TestPagePictures : public QObject
{
    Q_OBJECT

    PdfLibraryBinding m_pdf{QStringLiteral(VISTREL_BINARY_DIR "/lib")};
    QTemporaryDir m_dir;
    QString m_document;
    QString m_image;

    // Besides returning the notes it appends their ink to ev, so a second call with the same ev
    // would double the strokes.
    QVector<NoteInfo> notes(const QVector<Kind>& kinds, ProjectEvents& ev, const QString& folder) const
    {
        QVector<NoteInfo> out;
        for (int n = 0; n < kinds.size(); ++n) {
            NoteInfo note;
            note.create_data = QStringLiteral("20261219_%1").arg(n, 9, 10, QLatin1Char('0'));
            note.curr_image_path = folder + "/" + note.create_data + ".jpg";
            note.type = 1;
            note.page = -1;
            note.name = note.path = QStringLiteral("WhiteBoard");
            if (kinds[n] == Picture) {
                note.type = 2;
                note.path = m_image;
            } else if (kinds[n] == PdfPage) {
                note.type = 3;
                note.path = m_document;
                // Even notes show the blue first page, odd ones the green second. Option 1 goes to
                // notes 0, 3 and 6 of the PDF row; the PDF pages of the mixed rows have option 0.
                note.page = n % 2;
                note.page_option = n % 3 == 0 ? 1 : 0;
            }
            if (kinds[n] != Blank)
                addInk(ev, note.create_data, n);
            out.append(note);
        }
        return out;
    }

    PagePictures::Setup setup() const
    {
        PagePictures::Setup s;
        s.view = QSize(960, 540);
        s.barDepth = 20;
        s.whiteBoard = QColor(250, 250, 245);
        s.pdf = m_pdf.renderer();
        return s;
    }

    // Gives an empty array for a file that cannot be opened. The caller therefore checks for empty
    // before comparing, as two missing pictures would otherwise be equal.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The module has to be loaded before its renderer is used, and the library initialised
        // before a page is drawn.
        QVERIFY(m_pdf.LoadModulePdfRenderer(nullptr));
        m_pdf.renderer()->TPR_InitLibrary();
        m_document = m_dir.filePath("document.pdf");
        {
            QPdfWriter w(m_document);
            w.setPageSize(QPageSize(QPageSize::A4));
            w.setResolution(96);
            // Declared after the writer, so the painter ends first and the document is finished
            // when the block closes.
            QPainter p(&w);
            p.fillRect(QRect(100, 100, 400, 300), Qt::blue);
            w.newPage();
            p.fillRect(QRect(50, 500, 300, 200), Qt::darkGreen);
        }
        m_image = m_dir.filePath("picture.png");
        QImage img(640, 480, QImage::Format_RGB32);
        img.fill(QColor(200, 220, 240));
        QPainter(&img).fillRect(QRect(100, 100, 200, 150), Qt::magenta);
        QVERIFY(img.save(m_image));
    }

    void parallelEqualsSerial_data()
    {
        QTest::addColumn<QVector<Kind>>("kinds");
        QTest::addColumn<int>("lanes");
        QTest::addColumn<bool>("stopped"); // a close asked for before the draw
        const QVector<Kind> mixed{BoardInk, Picture, PdfPage, Blank, PdfPage, BoardInk, Picture,
                                  PdfPage, Blank,    BoardInk, PdfPage, Picture, BoardInk, PdfPage};
        QTest::newRow("boards with ink") << QVector<Kind>(9, BoardInk) << 4 << false;
        QTest::newRow("pictures") << QVector<Kind>(7, Picture) << 3 << false;
        QTest::newRow("pdf pages") << QVector<Kind>(8, PdfPage) << 4 << false;
        QTest::newRow("blank boards") << QVector<Kind>(5, Blank) << 5 << false;
        // 14 notes for 32 lanes: the surplus lanes must neither disturb the pictures nor the
        // count, which still ends at 14.
        QTest::newRow("all kinds, more lanes than notes") << mixed << 32 << false;
        QTest::newRow("all kinds, two lanes") << mixed << 2 << false;
        QTest::newRow("all kinds, renders stopped") << mixed << 4 << true;
    }

    void parallelEqualsSerial()
    {
        QFETCH(QVector<Kind>, kinds);
        QFETCH(int, lanes);
        QFETCH(bool, stopped);
        const QString one = m_dir.filePath(QStringLiteral("one_%1").arg(QTest::currentDataTag()));
        const QString many = m_dir.filePath(QStringLiteral("many_%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(one) && QDir().mkpath(many));
        ProjectEvents ev;
        QVector<NoteInfo> serial = notes(kinds, ev, one);
        // Copied rather than built again: both lists share the keys and the one set of strokes,
        // and differ only in the folder.
        QVector<NoteInfo> parallel = serial;
        for (NoteInfo& note : parallel)
            note.curr_image_path.replace(one, many);

        QVector<int> told;
        std::mutex telling;
        int lastCount = -1;
        // May be called from several lanes at once, so the lock guards both the list and the
        // count.
        auto tell = [&](int done, int count) {
            std::lock_guard<std::mutex> lock(telling);
            told.append(done);
            lastCount = count;
        };
        PagePictures::Stops serialStops(m_pdf.renderer(), 1);
        PagePictures::Stops parallelStops(m_pdf.renderer(), lanes);
        // Asked for before the draw, the stop only takes away the PDF page images: the checks
        // below still expect every file saved and the ink drawn.
        if (stopped) {
            serialStops.request();
            parallelStops.request();
        }
        PagePictures::draw(serial, ev, {}, setup(), serialStops, 1);
        PagePictures::draw(parallel, ev, {}, setup(), parallelStops, lanes, tell);

        // For 5 notes the calls must be exactly 1, 2, 3, 4, 5; a repeated, skipped or late number
        // fails.
        QVector<int> rising;
        for (int i = 1; i <= kinds.size(); ++i)
            rising.append(i);
        QCOMPARE(told, rising);
        QCOMPARE(lastCount, kinds.size());
        for (int n = 0; n < kinds.size(); ++n) {
            QCOMPARE(int(serial[n].image_saved), 1);
            QCOMPARE(int(parallel[n].image_saved), 1);
            const QByteArray a = bytes(serial[n].curr_image_path);
            QVERIFY2(!a.isEmpty(), qPrintable(serial[n].curr_image_path));
            QVERIFY2(a == bytes(parallel[n].curr_image_path), qPrintable(QStringLiteral("note %1").arg(n)));
        }
        // The pictures show what they are drawn from: a PDF page its page
        // unless the renders were stopped, ink its strokes.
        for (int n = 0; n < kinds.size(); ++n) {
            const QImage img(parallel[n].curr_image_path);
            // A page fitted to its width is as tall as it comes out.
            QCOMPARE(img.width(), 960);
            if (kinds[n] != PdfPage || parallel[n].page_option == 0)
                QCOMPARE(img.height(), 540);
            // The limits leave room for JPEG loss: the ink's 0, 200, 60 passes, while the second
            // page's dark green 0, 128, 0 stays below 150 and is not taken for ink.
            bool blue = false, ink = false;
            for (int y = 0; y < img.height() && !(blue && ink); y += 2)
                for (int x = 0; x < img.width(); x += 2) {
                    const QColor c = img.pixelColor(x, y);
                    blue = blue || (c.blue() > 180 && c.red() < 60 && c.green() < 60);
                    ink = ink || (c.red() < 30 && c.green() > 150 && c.blue() < 100);
                }
            // Only even notes have the blue page, so odd ones are left out; for the rest the stop
            // alone decides whether it shows.
            if (kinds[n] == PdfPage && n % 2 == 0)
                QCOMPARE(blue, !stopped);
            QCOMPARE(ink, kinds[n] != Blank);
        }
    }

    // A stop asked for while the pages are drawn reaches every lane's render.
    void stopReachesEveryLane()
    {
        PagePictures::Stops stops(m_pdf.renderer(), 6);
        QCOMPARE(stops.lanes(), 6);
        QVERIFY(!stops.requested());
        stops.request();
        QVERIFY(stops.requested());
        // Looks at each lane's own flag, as requested() alone would not show that all six were
        // set.
        for (int i = 0; i < stops.lanes(); ++i)
            QVERIFY(stops.lane(i)->requested);
    }
};

} // namespace

QTEST_MAIN(TestPagePictures)
#include "tst_page_pictures.moc"
