// The main window in-process on the offscreen platform: strokes drawn through
// the pointer pipeline on several notes, page navigation, saving with the
// real archiver, a new lecture, and opening the project again.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "storage/Archiver.h"
#include "tests/common/PrivateWorld.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{

// Answers every question box with `g_answer` and rejects every other modal
// dialog, so that no test waits on a window nobody answers.
QMessageBox::StandardButton g_answer = QMessageBox::Cancel;
int g_questions = 0;

void answerDialogs()
{
    auto* guard = new QTimer(qApp);
    QObject::connect(guard, &QTimer::timeout, guard, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++g_questions;
            if (QAbstractButton* b = box->button(g_answer))
                b->click();
            else
                box->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    });
    guard->start(20);
}

} // namespace

class TestNotesProject : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    QTemporaryDir m_out;

    // A free-pen stroke of pen 0 from `from`, `steps` moves of (8, 5).
    void stroke(QPoint from, int steps = 6)
    {
        w->MousePressOpt(0, from.x(), from.y());
        QPoint p = from;
        for (int i = 0; i < steps; ++i) {
            QTest::qWait(12);
            p += QPoint(8, 5);
            w->MouseMoveOpt(0, p.x(), p.y());
        }
        w->MouseReleaseOpt(0, p.x(), p.y());
    }

    QString label() const { return w->ui->notelistLabel->text(); }

    // Objects of pen 0 per note key.
    QMap<QString, int> objectsPerNote() const
    {
        QMap<QString, int> m;
        for (const EventMaster& em : w->Draw().store.EMList[0])
            ++m[em.NoteName];
        return m;
    }

    bool inked(const QImage& img, QPoint at) const
    {
        // The board is white, the pen red.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (img.valid(at + QPoint(dx, dy)) && QColor(img.pixel(at + QPoint(dx, dy))) != Qt::white)
                    return true;
        return false;
    }

    bool waitForTasks()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!w->Tasks().m_ThreadRecordSave.isRunning() && !w->Tasks().m_ThreadLoad.isRunning() && w->isEnabled() &&
                !w->Store().state().m_saveJob && !w->Store().state().m_loadJob)
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        PdfLibraryBinding::process().setMessageBox([](QWidget*, const QString&) {});
        answerDialogs();
    }
    void init()
    {
        g_answer = QMessageBox::Cancel;
        g_questions = 0;
        w = std::make_unique<Note_MainDialog>(nullptr, false);
        // White boards, so that ink shows as any other colour.
        w->Settings().setBoardOption(&ConfigInfo::BasePage, 0);
        w->InitNewBoardNote(1);
        w->ClickColorBtn(QColor(200, 0, 0), -1);
    }
    void cleanup()
    {
        w->Board().markSaved();
        w.reset();
    }

    void navigationKeepsEachNotesStrokes()
    {
        QCOMPARE(w->Board().state().m_note_datas.size(), 1);
        QCOMPARE(label(), QStringLiteral("1 / 1"));
        QCOMPARE(w->Board().state().m_note_datas[0].create_data.size(), 17);
        stroke(QPoint(100, 100));

        // Next at the last page adds a board of the last board kind.
        w->OptPostNoteBtn();
        QCOMPARE(w->Board().state().m_note_datas.size(), 2);
        QCOMPARE(w->Board().state().m_note_idx, 1);
        QCOMPARE(label(), QStringLiteral("2 / 2"));
        QCOMPARE(w->Board().state().m_note_datas[1].name, QStringLiteral("WhiteBoard"));
        QVERIFY(!inked(w->Draw().m_curr_image, QPoint(120, 112)));
        stroke(QPoint(300, 200));

        const QMap<QString, int> per = objectsPerNote();
        QCOMPARE(per.value(w->Board().state().m_note_datas[0].create_data), 1);
        QCOMPARE(per.value(w->Board().state().m_note_datas[1].create_data), 1);

        // Back to the first page: its stroke is painted from the records, the
        // second one's is not; the undo history belongs to the page shown.
        w->OptPreNoteBtn();
        QCOMPARE(w->Board().state().m_note_idx, 0);
        QCOMPARE(label(), QStringLiteral("1 / 2"));
        QVERIFY(!w->Draw().undo.canUndo());
        QVERIFY(inked(w->Draw().m_curr_image, QPoint(124, 115)));
        QVERIFY(!inked(w->Draw().m_curr_image, QPoint(324, 215)));
        w->OptPreNoteBtn();
        QCOMPARE(w->Board().state().m_note_idx, 0);

        // A chosen board goes directly after the current note.
        w->Board().setNoteKind(QStringLiteral("BlackBoard"));
        w->OptNoteBtn();
        QCOMPARE(w->Board().state().m_note_idx, 1);
        QCOMPARE(label(), QStringLiteral("2 / 3"));
        QCOMPARE(w->Board().state().m_note_datas[1].path, QStringLiteral("BlackBoard"));
        QCOMPARE(w->Board().state().m_note_datas[1].page, -1);
        QVERIFY(QFileInfo::exists(w->Board().state().m_note_datas[1].curr_image_path));
        QCOMPARE(QColor(w->Draw().m_curr_image.pixel(5, 5)), QColor(Qt::black));

        // Switching by key, then deleting the current last note as the page
        // list does: it removes the note first, then reports it.
        const QString last = w->Board().state().m_note_datas[2].create_data;
        w->ChangeNote(last);
        QCOMPARE(w->Board().state().m_note_idx, 2);
        w->ChangeNote(QStringLiteral("no such key"));
        QCOMPARE(w->Board().state().m_note_idx, 2);
        w->Board().removeNote(2);
        w->DeleteNote(last, true);
        QCOMPARE(w->Board().state().m_note_idx, 1);
        QCOMPARE(label(), QStringLiteral("2 / 2"));
        QCOMPARE(w->Board().state().m_curr_note.name, QStringLiteral("BlackBoard"));
        for (const EventDetail& ed : w->Draw().store.EDList[0]) {
            const bool ofLast = w->Draw().store.findEM(0, ed.EI)->NoteName == last;
            QCOMPARE(bool(ed.BD), ofLast);
        }
    }

    // Turning pages of a project leaves it unchanged; a page added at the
    // end changes it.
    void turningPagesChangesNothing()
    {
        w->OptPostNoteBtn();
        QCOMPARE(w->Board().state().m_note_datas.size(), 2);
        w->Board().markSaved();
        w->OptPreNoteBtn();
        QCOMPARE(w->Board().state().m_note_idx, 0);
        w->OptPostNoteBtn();
        QCOMPARE(w->Board().state().m_note_idx, 1);
        w->ChangeNote(w->Board().state().m_note_datas[0].create_data);
        QVERIFY(!w->Board().state().is_save_proj);
        w->OptPostNoteBtn();
        w->OptPostNoteBtn();
        QCOMPARE(w->Board().state().m_note_datas.size(), 3);
        QVERIFY(w->Board().state().is_save_proj);
    }

    // The white pen of a black board turns black on a new white page; a pen
    // that shows keeps its colour.
    void penStaysVisibleOnTheNextBoard()
    {
        w->Board().setNoteKind(QStringLiteral("BlackBoard"));
        w->OptNoteBtn();
        w->ClickColorBtnNew(0, -1);
        QCOMPARE(w->Draw().tools.state().m_pencolor, QColor(Qt::white));
        w->Board().setNoteKind(QStringLiteral("BlackBoard"));
        w->OptNoteBtn();
        QCOMPARE(w->Draw().tools.state().m_pencolor, QColor(Qt::white));
        w->Board().setNoteKind(QStringLiteral("WhiteBoard"));
        w->OptNoteBtn();
        QCOMPARE(w->Draw().tools.state().m_pencolor, QColor(Qt::black));
        stroke(QPoint(300, 200));
        QVERIFY(inked(w->Draw().m_curr_image, QPoint(324, 215)));
        // Back on the black board the black pen turns white.
        w->OptPreNoteBtn();
        QCOMPARE(w->Draw().tools.state().m_pencolor, QColor(Qt::white));
    }

    void saveNewLectureAndOpenAgain()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        stroke(QPoint(100, 100));
        w->OptPostNoteBtn();
        stroke(QPoint(300, 200), 8);
        const QString keys[2] = {w->Board().state().m_note_datas[0].create_data, w->Board().state().m_note_datas[1].create_data};
        const QVector<FP> points = w->Draw().store.m_fpp_map.value(objectKey(0, 1));
        QVERIFY(!points.isEmpty());
        w->OptPreNoteBtn();
        QVERIFY(w->Board().state().is_save_proj);

        const QString archive = m_out.filePath("lesson.qdk");
        w->Project().setProjName(archive);
        w->OptSaveFile(false);
        QVERIFY(!w->isEnabled());
        QVERIFY(waitForTasks());
        QVERIFY(QFileInfo(archive).isFile());
        QVERIFY(w->Board().state().m_bProjectSaved);
        QVERIFY(!w->Board().state().is_save_proj);
        QCOMPARE(w->Project().projName(), archive);
        QStringList entries;
        Archiver archiver;
        QVERIFY(archiver.list(archive, &entries));
        for (const char* e : {"Notes.xml", "Event_0.xml", "Event_1.xml", "StrData.dat"})
            QVERIFY2(entries.contains(QString::fromLatin1(e)), e);
        QVERIFY(entries.contains("thumbnail_" + keys[0] + ".jpg"));

        // Nothing unsaved: no question, one empty board that no file owns.
        w->OptNewLecture();
        QCOMPARE(g_questions, 0);
        QCOMPARE(w->Board().state().m_note_datas.size(), 1);
        QCOMPARE(w->GetTotalObjectCount(), 0);
        QVERIFY(w->Project().projName().isEmpty());
        QCOMPARE(label(), QStringLiteral("1 / 1"));

        w->OpenQDSFile(archive);
        QVERIFY(waitForTasks());
        QCOMPARE(w->Store().state().m_loaded_note_count, 2);
        QCOMPARE(w->Board().state().m_note_datas.size(), 2);
        QCOMPARE(w->Board().state().m_note_datas[0].create_data, keys[0]);
        QCOMPARE(w->Board().state().m_note_datas[1].create_data, keys[1]);
        QCOMPARE(w->Project().projName(), archive);
        QVERIFY(!w->Board().state().is_save_proj);
        // Saved on the first page, opened there.
        QCOMPARE(w->Board().state().m_note_idx, 0);
        QCOMPARE(label(), QStringLiteral("1 / 2"));
        const QMap<QString, int> per = objectsPerNote();
        QCOMPARE(per.value(keys[0]), 1);
        QCOMPARE(per.value(keys[1]), 1);
        QCOMPARE(w->Draw().store.m_fpp_map.value(objectKey(0, 1)).size(), points.size());
        QVERIFY(inked(w->Draw().m_curr_image, QPoint(124, 115)));
        // Every page image was drawn again at the load.
        const QImage second(w->Board().state().m_note_datas[1].curr_image_path);
        QVERIFY(inked(second, QPoint(332, 220)));
        QVERIFY(!inked(second, QPoint(124, 115)));

        w->OptPostNoteBtn();
        QVERIFY(inked(w->Draw().m_curr_image, QPoint(332, 220)));
        // New objects continue the loaded event ids.
        stroke(QPoint(500, 300));
        QCOMPARE(w->Draw().store.EMList[0].last().EI, quint16(2));
    }

    void unsavedChangesAreAskedFor()
    {
        stroke(QPoint(100, 100));
        QVERIFY(w->Board().state().is_save_proj);
        g_answer = QMessageBox::Cancel;
        w->OptNewLecture();
        QCOMPARE(g_questions, 1);
        QCOMPARE(w->GetTotalObjectCount(), 1);

        g_answer = QMessageBox::No;
        w->OptNewLecture();
        QCOMPARE(g_questions, 2);
        QCOMPARE(w->GetTotalObjectCount(), 0);
        QVERIFY(!w->Board().state().is_save_proj);
    }

    void failedSaveStaysUnsaved()
    {
        stroke(QPoint(100, 100));
        const QString blocked = m_out.filePath("file");
        QFile f(blocked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The target folder cannot be made: a file stands where it would go.
        w->Project().setProjName(blocked + "/sub/lesson.qdk");
        w->OptSaveFile(false);
        QVERIFY(waitForTasks());
        QVERIFY(!w->Board().state().m_bProjectSaved);
        QVERIFY(w->Board().state().is_save_proj);
        QVERIFY(!QFileInfo::exists(w->Project().projName()));
    }

    void drawingDuringASaveStaysUnsaved()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        stroke(QPoint(100, 100));
        w->Project().setProjName(m_out.filePath("during.qdk"));
        w->OptSaveFile(false);
        // Drawn before the save's end can be reported: it is not in the copy.
        w->MousePressOpt(0, 300, 200);
        w->MouseMoveOpt(0, 340, 230);
        w->MouseReleaseOpt(0, 380, 260);
        QCOMPARE(w->GetTotalObjectCount(), 2);
        QVERIFY(w->Tasks().m_ThreadRecordSave.isRunning() || w->Store().state().m_saveJob);
        QVERIFY(waitForTasks());
        QVERIFY(w->Board().state().m_bProjectSaved);
        QVERIFY(w->Board().state().is_save_proj);
    }

    void cancelledSaveAsKeepsTheEarlierFile()
    {
        stroke(QPoint(100, 100));
        const QString earlier = m_out.filePath("earlier.qdk");
        w->Project().setProjName(earlier);
        w->OptSaveAsFile(); // its file dialog is refused
        QVERIFY(waitForTasks());
        QCOMPARE(w->Project().projName(), earlier);
        QVERIFY(w->Board().state().is_save_proj);
        QVERIFY(!QFileInfo::exists(earlier));
    }

    void windowMayGoWhileItsSaveRuns()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        stroke(QPoint(100, 100));
        const QString archive = m_out.filePath("leaving.qdk");
        w->Project().setProjName(archive);
        w->OptSaveFile(false);
        QFuture<void> task = w->Tasks().m_ThreadRecordSave.future();
        QVERIFY(task.isRunning());
        w->Board().markSaved();
        w.reset();
        task.waitForFinished();
        QCoreApplication::processEvents();
        QVERIFY(QFileInfo(archive).isFile());
        w = std::make_unique<Note_MainDialog>(nullptr, false);
    }

    void brokenArchiveOpensAnEmptyBoard()
    {
        const QString bad = m_out.filePath("broken.qdk");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not an archive");
        f.close();
        w->OpenQDSFile(bad);
        QVERIFY(waitForTasks());
        QCOMPARE(w->Store().state().m_loaded_note_count, 0);
        QCOMPARE(w->Board().state().m_note_datas.size(), 1);
        QCOMPARE(label(), QStringLiteral("1 / 1"));
    }
};

VISTREL_WINDOW_TEST_MAIN(TestNotesProject)

#include "tst_notes_project.moc"
