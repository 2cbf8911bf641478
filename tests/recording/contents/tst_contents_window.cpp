// A sound recording in the real window on the encoder's test tone, made over
// a board, a PDF page and a picture page with strokes, a move and an erase:
// the save packs one ".qdc" whose listing holds exactly the members of a
// recorded-contents archive.

#include "mainwindow/Note_MainDialog.h"
#include "tests/recording/StartRecording.h"

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "storage/Archiver.h"
#include "storage/ProjectFlow.h"
#include "storage/ProjectSession.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Answers the play question Yes and notes every box's text.
class PlayAnswers : public QObject
{
public:
    // Texts in the order the boxes were shown, so a test can check both how many appeared and
    // which came last.
    QStringList seen;
    // Installed on the application, the filter sees the events of every widget, including boxes
    // the window opens deep inside a call that does not return until they are answered.
    PlayAnswers() { qApp->installEventFilter(this); }
    ~PlayAnswers() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                seen.append(box->text());
                // The answer waits for the next turn of the event loop, since the box is only just
                // being shown here and its own loop may not have started. With the box as context,
                // the timer is dropped if the box goes first.
                QTimer::singleShot(0, box, [box] {
                    if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                        yes->click();
                    else
                        box->done(QMessageBox::Ok);
                });
            }
        // Returning false lets the box handle its event as usual; the filter only watches.
        return false;
    }
};

// Files the program hands to the desktop's player.
class PlayerStandIn : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by its name as text, so it must remain a slot called open that
    // takes a QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

// The tests share one window and run in the order they are declared. The first makes the archive
// and stores its path, keys, page pictures and objects; the second opens that archive and compares
// it with them. The last one changes the record folder and sets it back.
class TestContentsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    QTemporaryDir m_dir;

    QString recordings() const { return m_dir.filePath("recordings"); }

    // Stays empty until the recording test has passed all its archive checks. The reopening test
    // skips itself in that case.
    QString m_archive;
    QStringList m_keys;
    QVector<QImage> m_pages;
    QStringList m_objects;

    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The objects still shown on the notes, as "note kind colour width rect".
    QStringList objectsOf(const QStringList& keys) const
    {
        QStringList out;
        const DrawingEngine& e = w->Draw();
        for (int p = 0; p < EventStore::kPens; ++p) {
            for (const EventMaster& em : e.store.EMList[p]) {
                // Only pen strokes are compared, matched to their details by id within one pen.
                // The note is written as its position in keys, and details with BD set are left
                // out because those objects are erased.
                if (!keys.contains(em.NoteName) || em.KD != ekFree)
                    continue;
                for (const EventDetail& ed : e.store.EDList[p])
                    if (ed.EI == em.EI && !ed.BD)
                        out << QStringLiteral("%1 %2 %3 %4 %5,%6 %7x%8")
                                   .arg(keys.indexOf(em.NoteName))
                                   .arg(em.KD)
                                   .arg(ed.PC.name())
                                   .arg(ed.PW)
                                   .arg(ed.B.x())
                                   .arg(ed.B.y())
                                   .arg(ed.B.width())
                                   .arg(ed.B.height());
            }
        }
        // Sorted, so the comparison does not depend on the order in which a reopened board holds
        // its objects.
        out.sort();
        return out;
    }

    void stroke(QPoint from, QPoint to)
    {
        w->MousePressOpt(0, from.x(), from.y());
        for (int k = 1; k <= 8; ++k) {
            // Multiplying before dividing makes the last step land exactly on the end point. From
            // (200, 200) to (400, 260), step 1 is (225, 208), as 7.5 rounds up, and step 8 is
            // (400, 260). Equal end points make a click.
            const QPoint p = from + (to - from) * k / 8;
            // Lets the event loop run and time pass, so the points of a stroke do not all fall on
            // one moment.
            QTest::qWait(5);
            w->MouseMoveOpt(0, p.x(), p.y(), false, true);
        }
        w->MouseReleaseOpt(0, to.x(), to.y());
    }
    void draw(QPoint from, QPoint to)
    {
        // Chooses the pen for each stroke, because an earlier step may have left the select tool
        // active.
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        stroke(from, to);
        QTest::qWait(50);
    }
    // Sums the moves, or else the erases, over all pens, so the caller need not know which pen's
    // list received the edit.
    int timelineRecords(bool moves) const
    {
        int n = 0;
        for (int p = 0; p < EventStore::kPens; ++p)
            n += moves ? w->Draw().undo.MPList[p].size() : w->Draw().undo.EPList[p].size();
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A skip here skips the whole class. Without the packer there can be no archive, and
        // without an encoder, tested further down, no recording.
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        // Set before the window is built, so that the value is in place for anything that reads it
        // at start.
        qputenv("VISTREL_RECORD_INPUT", "test");
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (!w->RecordingEngine())
            QSKIP("no encoder on this machine");
        w->Settings().setRecordFolder(recordings());
        w->Settings().setRecordOption(&ConfigInfo::Name, false);
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        // The test input plays a tone for any named microphone.
        w->Devices().chooseMicrophone(QStringLiteral("test microphone"));
    }
    void cleanupTestCase()
    {
        // This runs after a skip as well, when the window may not have been made. Resetting it
        // here also closes it before m_dir removes the folder it works with.
        if (w)
            w->Board().markSaved();
        w.reset();
    }

    void soundRecordingBecomesOneArchive()
    {
        // Before the recording: a PDF of three pages and an attached file.
        w->DirectLoadExternalPDF(QStringLiteral(VISTREL_SOURCE_DIR "/tests/pdflib/data/sizes.pdf"));
        // The board itself and the three PDF pages make four notes.
        QTRY_COMPARE_WITH_TIMEOUT(w->Board().state().m_note_datas.size(), 4, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 20000);
        const QString attached = m_dir.filePath("video.mp4");
        QFile f(attached);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The content is plain text; what matters is the .mp4 ending, which the listing below uses
        // to find the attached file.
        f.write("an attached file named like the recording");
        f.close();
        w->Draw().stringData.append(attached);
        QImage red(300, 200, QImage::Format_RGB32);
        red.fill(QColor(220, 0, 0));
        const QString picture = m_dir.filePath("red.png");
        QVERIFY(red.save(picture));
        // Back to the board, so that the recording starts there. The type is 1 here, 3 on a PDF
        // page and 2 on a picture page, as the later checks show.
        w->Board().setCurrentIndex(0);
        w->ShowNotePage();
        QCOMPARE(w->Board().state().m_curr_note.type, 1);

        QVERIFY(startRecording(*w, 1));
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().isRecSound, 20000);
        // Taken while the recording runs. It names the folder inside the archive and begins the
        // names of the PDF and the page pictures.
        const QString base = w->Rec().m_rec_file;
        QTest::qWait(300);

        // The board: two strokes, one moved and one erased.
        draw({200, 200}, {400, 260});
        draw({200, 450}, {400, 500});
        w->ClickDrawBtn(QStringLiteral("ekSelect"));
        // The point (300, 230) is the middle of the first stroke, so the click selects it. The
        // second call then drags it by (200, 100).
        stroke({300, 230}, {300, 230});
        stroke({300, 230}, {500, 330});
        w->SelectListClear();
        QTRY_VERIFY(timelineRecords(true) >= 1);
        // The middle of the second stroke, from (200, 450) to (400, 500), so the erase hits that
        // stroke and not the one just moved.
        w->FindObjectFromPoint(300, 475, 300, 475, 1);
        QTRY_VERIFY(timelineRecords(false) >= 1);

        // The first PDF page, then a new picture page, each with a stroke.
        w->ChangeNote(w->Board().state().m_note_datas[1].create_data);
        QCOMPARE(w->Board().state().m_curr_note.type, 3);
        draw({300, 300}, {500, 350});
        w->OpenNotePage(2, QStringLiteral("red.png"), picture, false);
        QCOMPARE(w->Board().state().m_curr_note.type, 2);
        draw({250, 250}, {450, 300});
        QTest::qWait(500);

        // Reduces the recorded keys to one each, in order of first use. That order gives the
        // numbers in the New_Event file names. Three remain, since two of the PDF pages were not
        // visited.
        QStringList keys;
        for (const QString& k : w->PageLog().state().m_rec_note_keys)
            if (!keys.contains(k))
                keys << k;
        QCOMPARE(keys.size(), 3);

        w->OptRecordStop();
        // The save runs in a thread, and the window is enabled again after it. Both have to be
        // waited for before the results in Rec() can be read.
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadSave.isRunning(), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 20000);
        QVERIFY2(w->Rec().m_bRecSaveOk, qPrintable(w->Rec().m_strRecSaveError));
        QVERIFY2(w->Rec().m_pdfOk, qPrintable(w->Rec().m_pdfError));

        // One archive, named by the time stamp, in the recordings folder.
        const QStringList archives = QDir(recordings()).entryList({"*.qdc"}, QDir::Files);
        QCOMPARE(archives.size(), 1);
        QCOMPARE(w->Rec().m_strQDC_fullpath, QDir(recordings()).filePath(archives.first()));
        // Counts every kind of entry, so a folder or a partly written file left beside the archive
        // fails here although the count of .qdc files is right.
        QVERIFY(QDir(recordings()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() == 1);

        // Seven fixed names and four for each of the three notes make 19 members. The attached
        // file is not among them, because its new name cannot be known beforehand.
        QStringList expected{"Notes.xml", "StrData.dat", "audio.mp3", base + ".pdf",
                             // the plain board's picture, the PDF page's plain and inverted ones
                             base + "_0.jpg", base + "_1.jpg", base + "_1_i.jpg"};
        for (int ni = 0; ni < keys.size(); ++ni) {
            expected << keys[ni] + ".xml"
                     << "thumbnail_" + keys[ni] + ".jpg";
            expected << QStringLiteral("New_Event_p%1.xml").arg(ni)
                     << QStringLiteral("New_EventFP_p%1.xml").arg(ni);
        }
        Archiver archiver;
        QStringList entries;
        QVERIFY(archiver.list(w->Rec().m_strQDC_fullpath, &entries));
        QStringList files;
        QString attachedName;
        for (const QString& e : entries) {
            if (e == base)
                continue; // the folder itself
            // Everything must lie in one folder named after the recording, so that unpacking puts
            // no loose files beside it.
            QVERIFY2(e.startsWith(base + "/"), qPrintable(e));
            const QString name = e.mid(base.size() + 1);
            // The attached file keeps its data under a name of its own.
            if (name != "video.mp4" && name.endsWith(".mp4")) {
                QVERIFY(attachedName.isEmpty());
                attachedName = name;
                continue;
            }
            files << name;
        }
        QVERIFY2(!attachedName.isEmpty(), qPrintable(entries.join(' ')));
        // Both lists are sorted because the order of the archive's listing does not matter, only
        // the exact set of names.
        std::sort(files.begin(), files.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(files, expected);

        // Nothing is left of the recording in the work folder.
        const QDir work(w->Settings().paths().m_temp_folder);
        QCOMPARE(work.entryList({base + "*"}, QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

        m_archive = w->Rec().m_strQDC_fullpath;
        m_keys = keys;
        // The pages are pictured only now, after the stop, and each one after the board has really
        // changed to it. They are what the reopened archive is measured against.
        for (const QString& k : keys) {
            w->ChangeNote(k);
            QTRY_VERIFY(w->Board().state().m_curr_note.create_data == k);
            m_pages << w->Draw().m_zoom_image.convertToFormat(QImage::Format_RGB32);
        }
        m_objects = objectsOf(keys);
    }

    // The archive opens again as a board: the pages it was recorded over
    // with their ink as the stop left it, and the recording offered.
    void archiveOpensWithItsPagesAndInk()
    {
        if (m_archive.isEmpty())
            QSKIP("no archive recorded");
        // Read before opening and compared at the end of the test, to show that opening and paging
        // through the archive does not alter the file.
        const QByteArray before = fileBytes(m_archive);
        w->Board().markSaved();
        // Connected after the window's own slot: it counts once that slot has run.
        QSignalSpy loaded(&w->Tasks().m_ThreadLoad, &QFutureWatcher<void>::finished);
        w->OpenQDSFile(m_archive);
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadLoad.isRunning() && loaded.count() == 1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 20000);
        // Three notes, not the five that were on the board: the two PDF pages that were not
        // visited are not part of the archive.
        QCOMPARE(w->Board().state().m_note_datas.size(), m_keys.size());
        for (int i = 0; i < m_keys.size(); ++i)
            QCOMPARE(w->Board().state().m_note_datas[i].create_data, m_keys[i]);
        // Nothing of it can be saved over the contents file.
        QVERIFY(w->Project().projName().isEmpty());
        QVERIFY(!w->Board().state().is_save_proj);

        QCOMPARE(objectsOf(m_keys), m_objects);
        for (int i = 0; i < m_keys.size(); ++i) {
            w->ChangeNote(m_keys[i]);
            QTRY_VERIFY(w->Board().state().m_curr_note.create_data == m_keys[i]);
            const QImage page = w->Draw().m_zoom_image.convertToFormat(QImage::Format_RGB32);
            // The sizes must match first, because the loop reads both pictures at the same
            // coordinates.
            QCOMPARE(page.size(), m_pages[i].size());
            int differing = 0;
            for (int y = 0; y < page.height(); y += 2)
                for (int x = 0; x < page.width(); x += 2) {
                    const QRgb p = page.pixel(x, y), q = m_pages[i].pixel(x, y);
                    differing += qAbs(qRed(p) - qRed(q)) > 64 || qAbs(qGreen(p) - qGreen(q)) > 64 ||
                                 qAbs(qBlue(p) - qBlue(q)) > 64;
                }
            // Every second pixel in both directions is sampled. A page of 1000 by 800 gives 500 *
            // 400 = 200000 samples, of which 2000 may differ by more than 64 in a channel.
            const int samples = (page.width() / 2) * (page.height() / 2);
            if (differing > samples / 100) {
                m_dir.setAutoRemove(false);
                page.save(m_dir.filePath(QStringLiteral("reopened_%1.png").arg(i)));
                m_pages[i].save(m_dir.filePath(QStringLiteral("recorded_%1.png").arg(i)));
            }
            QVERIFY2(differing <= samples / 100,
                     qPrintable(QStringLiteral("page %1: %2 of %3 samples differ (%4)")
                                    .arg(i + 1)
                                    .arg(differing)
                                    .arg(samples)
                                    .arg(m_dir.path())));
        }
        QCOMPARE(fileBytes(m_archive), before);
    }

    // The recording of a reopened archive goes to the desktop's player; with
    // no program to open it the user is told where it lies.
    void recordingGoesToThePlayer()
    {
        const QString media = m_dir.filePath(QStringLiteral("audio.mp3"));
        QFile f(media);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("ID3") == 3);
        f.close();
        {
            PlayerStandIn player;
            QDesktopServices::setUrlHandler(QStringLiteral("file"), &player, "open");
            PlayAnswers answers;
            w->ProjectRoads().offerContentsRecording(media);
            QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
            QCOMPARE(player.opened, QList<QUrl>{QUrl::fromLocalFile(media)});
            QCOMPARE(answers.seen.size(), 1);
            // The question names only the file, whereas the notice at the end of this test gives
            // the full path in the platform's own form.
            QCOMPARE(answers.seen.first(),
                     w->text(LangGroup::Messages, 286).arg(QStringLiteral("audio.mp3")));
        }
        // No opener on the path at all.
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir empty;
        // With PATH set to an empty folder, no opener program can be found there. The old value is
        // put back before the checks, since a failing check leaves the function at once.
        qputenv("PATH", QFile::encodeName(empty.path()));
        PlayAnswers answers;
        w->ProjectRoads().offerContentsRecording(media);
        qputenv("PATH", path);
        // Two boxes: the question, answered Yes, and then the notice that the file could not be
        // opened.
        QCOMPARE(answers.seen.size(), 2);
        QCOMPARE(answers.seen.last(), w->text(LangGroup::Messages, 287).arg(QDir::toNativeSeparators(media)));
    }

    // An archive that cannot be written: the save says so, nothing is
    // offered, and the recording with its pages is kept.
    void failedPackKeepsTheContents()
    {
        const QString blocker = m_dir.filePath("blocker");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The blocker is an ordinary file, so a folder below it cannot be created. This makes the
        // packing fail without touching access rights, which would not stop every user.
        w->Settings().setRecordFolder(blocker + "/recordings");
        QVERIFY(startRecording(*w, 1));
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().isRecSound, 20000);
        const QString base = w->Rec().m_rec_file;
        draw({200, 200}, {400, 260});
        QTest::qWait(500);
        w->OptRecordStop();
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadSave.isRunning(), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 20000);
        // Set back before the first check, because a failing check would return and leave the
        // window with the blocked folder.
        w->Settings().setRecordFolder(recordings());

        QVERIFY(!w->Rec().m_bRecSaveOk);
        QVERIFY(w->Rec().m_strQDC_fullpath.isEmpty());
        // The contents must still lie in the work folder under the recording's name, and the error
        // text must give that path so the user can find them.
        const QString kept = QDir(w->Settings().paths().m_temp_folder).filePath(base);
        QVERIFY2(w->Rec().m_strRecSaveError.contains(kept), qPrintable(w->Rec().m_strRecSaveError));
        // The sound, the notes and the attached data are checked one by one, and the message names
        // the member that is absent.
        for (const char* member : {"audio.mp3", "Notes.xml", "StrData.dat"})
            QVERIFY2(QFile::exists(kept + "/" + member), member);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestContentsWindow)
#include "tst_contents_window.moc"
