/*
 * Checks how projects in the older format are turned into today's records. One test runs the
 * conversion of event kinds over a table; another reads a copied fixture project through
 * projectfolder::read and compares notes, pictures, view and events with fixed values; the last
 * gives oldevents::load hand-written XML with a break in it and checks where reading ends. The
 * tests that touch files each use a temporary folder of their own, so none depends on another.
 */
#include "StorageTestUtil.h"

#include "storage/OldEventFiles.h"
#include "storage/ProjectFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestStorageOlder : public QObject
{
    Q_OBJECT

private:
    // The fixture project in a scratch folder (reading it moves files), with
    // its two page pictures of 80 x 60.
    static QString copyOlder(const QTemporaryDir& dir)
    {
        const QString proj = dir.filePath("proj");
        QDir().mkpath(proj);
        const QDir src(fixture("older"));
        for (const QString& f : src.entryList(QDir::Files))
            QFile::copy(src.filePath(f), proj + "/" + f);
        writeImage(proj + "/A.jpg", 80, 60);
        writeImage(proj + "/B.jpg", 80, 60, Qt::green);
        return proj;
    }

private slots:
    void kinds_data()
    {
        QTest::addColumn<int>("oldKind");
        QTest::addColumn<int>("kind");
        QTest::newRow("1 dropped") << 1 << 0;
        QTest::newRow("2 image") << 2 << 2;
        QTest::newRow("6 moves up") << 6 << 8;
        // Kinds do not shift by a fixed step: 11 becomes 13 while 12 keeps its number.
        QTest::newRow("11 moves up") << 11 << 13;
        QTest::newRow("12 stays") << 12 << 12;
        QTest::newRow("14 dropped") << 14 << 0;
        QTest::newRow("unknown is free pen") << 37 << 3;
    }

    void kinds()
    {
        QFETCH(int, oldKind);
        QFETCH(int, kind);
        QCOMPARE(oldevents::convertKind(oldKind), kind);
    }

    void olderProject()
    {
        QTemporaryDir dir;
        const QString proj = copyOlder(dir);
        // The trailing slash matters: the checks below append file names directly.
        const QString work = dir.filePath("work/");
        PageView view;
        view.viewWidth = 1280;
        view.viewHeight = 960;
        const projectfolder::LoadResult r = projectfolder::read(proj, work, dir.filePath("paper"), view);
        QVERIFY(r.oldFormat);

        // Notes from "Notes.inx"; the line leading out of the folder is skipped.
        const QVector<NoteInfo>& notes = r.project.notes;
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes[0].create_data, QString("A"));
        QCOMPARE(notes[0].name, QString("Ori_A.jpg"));
        QCOMPARE(notes[0].type, int(ntPicture));
        QCOMPARE(notes[0].path, work + "Ori_A.jpg");
        QCOMPARE(notes[0].curr_image_path, work + "A.jpg");
        // The read changes the source folder too: A.jpg is gone there and Ori_A.jpg has taken its
        // place.
        QVERIFY(!QFile::exists(proj + "/A.jpg"));
        QVERIFY(QFile::exists(proj + "/Ori_A.jpg"));
        // Both ED files fit, but the pictures grow by 1.25 once.
        QCOMPARE(QImage(notes[0].path).size(), QSize(100, 75));
        // 80 x 60 times 1.25 is 100 x 75; growing once for each ED file would give 125 x 93.75.
        QCOMPARE(QImage(notes[1].path).size(), QSize(100, 75));
        QCOMPARE(notes[0].width, 1280);
        QCOMPARE(notes[0].height, 960);

        const PageView& v = r.project.view;
        // Agrees with the 1024 x 768 view checked in the detail record below: 1280 / 1024 and 960
        // / 768 are both 1.25, and equal ratios leave no offset.
        QCOMPARE(v.fitScale, 1.25);
        QCOMPARE(v.RWidth, 1280);
        QCOMPARE(v.RHeight, 960);
        QCOMPARE(v.offsetX, 0);
        QCOMPARE(v.offsetY, 0);

        const ProjectEvents& ev = r.project.events;
        QCOMPARE(ev.EMList[0].size(), 3);
        const EventMaster& em = ev.EMList[0][0];
        QCOMPARE(em.KD, int(ekRect));
        QCOMPARE(em.MP, -1);
        QCOMPARE(em.SD, quint16(1));
        QCOMPARE(em.SC, 1.5);
        QCOMPARE(em.HS, quint16(11));
        QCOMPARE(em.VS, quint16(22));
        QCOMPARE(em.NoteName, QString("A"));
        QCOMPARE(ev.EMList[0][1].KD, int(ekBArrow));
        QCOMPARE(ev.EMList[0][2].EI, quint16(5));
        // The counter is ahead of the events read: after event 5 comes 6, so a new stroke does not
        // reuse a number.
        QCOMPARE(ev.eventId[0], 6);
        QCOMPARE(ev.eventId[1], 41); // the pen index of the record moves on

        QCOMPARE(ev.EDList[0].size(), 2);
        const EventDetail& ed = ev.EDList[0][0];
        QCOMPARE(ed.SX, 125.0);
        QCOMPARE(ed.SY, 250.0);
        QCOMPARE(ed.O, QRect(125, 250, 50, 25));
        // B is O with 5 added on each side: 125 - 5 = 120, 50 + 10 = 60. MX, MY and CX, CY are its
        // corners, the far one at 120 + 60 = 180, where QRect::right() would give 179.
        QCOMPARE(ed.B, QRect(120, 245, 60, 35));
        QCOMPARE(ed.EX, 175.0);
        QCOMPARE(ed.EY, 275.0);
        QCOMPARE(ed.MX, 120.0);
        QCOMPARE(ed.MY, 245.0);
        QCOMPARE(ed.CX, 180.0);
        QCOMPARE(ed.CY, 280.0);
        QCOMPARE(ed.PC, QColor(255, 0, 0, 255));
        QCOMPARE(ed.PW, quint16(2));
        QCOMPARE(ed.AG, 7.5f);
        QCOMPARE(ed.BD, quint8(0)); // "TRUE" is neither "true" nor "false"
        QCOMPARE(ed.TP, quint16(128));
        QCOMPARE(ed.ViewW, quint16(1024));
        QCOMPARE(ed.ViewH, quint16(768));
        QCOMPARE(ev.EDList[0][1].PC, QColor(0, 0, 255, 255));
        QCOMPARE(ev.EDList[0][1].BD, quint8(1));
        QCOMPARE(ev.EDList[0][1].ViewW, quint16(0));

        QCOMPARE(ev.FPList_New[0].size(), 2);
        QCOMPARE(ev.FPList_New[0][1].SX, 20.0);
        QCOMPARE(ev.FPList_New[0][1].SY, 30.0);
        QCOMPARE(ev.FPList_New[0][0].PS, 3.0f);
        QCOMPARE(ev.FPList_New[0][0].MP, -1);
        // The key joins pen and event number, here pen 0 and event 5.
        QCOMPARE(ev.fpMap.value("0-5").size(), 2);
    }

    void brokenFileStops()
    {
        QTemporaryDir dir;
        const QString proj = dir.path();
        QVERIFY(writeText(proj + "/EM_0.xml", "<L><EMInfo_0 Kind=\"3\" EventID=\"1\" NoteName=\"A\"/></L>"));
        // The closing tag of the list is missing. Its one record comes before the break and is
        // kept, though load reports failure.
        QVERIFY(writeText(proj + "/ED_0.xml", "<L><EDInfo_0 EventID=\"1\"/>"));
        QVERIFY(
            writeText(proj + "/FreePts_0.xml", "<L><FreePenInfo_0 EventID=\"1\" MouseAction=\"3\"/></L>"));
        // Well formed, like the points file before it, so both lists stay empty only because load
        // gives up at the broken file.
        QVERIFY(writeText(proj + "/EM_2.xml", "<L><EMInfo_2 Kind=\"3\" EventID=\"1\" NoteName=\"A\"/></L>"));
        QVector<NoteInfo> notes;
        ProjectEvents ev;
        PageView view;
        QVERIFY(!oldevents::load(proj, notes, ev, view));
        QCOMPARE(ev.EMList[0].size(), 1);
        QCOMPARE(ev.EDList[0].size(), 1);
        QVERIFY(ev.FPList_New[0].isEmpty());
        QVERIFY(ev.EMList[2].isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStorageOlder)
#include "tst_older.moc"
