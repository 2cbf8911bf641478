#include "StorageTestUtil.h"

#include "storage/ProjectArchive.h"
#include "storage/ProjectSession.h"
#include "storage/RedrawPlan.h"

#include <QtTest>

class TestStorageSession : public QObject
{
    Q_OBJECT

private slots:
    void firstSaveAsksWithDefaultName_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<bool>("crashed");
        QTest::addColumn<bool>("unattended");
        QTest::addColumn<bool>("ask");
        QTest::newRow("save") << false << false << false << true;
        QTest::newRow("save after crash") << false << true << false << false;
        QTest::newRow("save unattended") << false << false << true << false;
        QTest::newRow("save as") << true << false << false << true;
        QTest::newRow("save as after crash") << true << true << false << true;
        QTest::newRow("save as unattended") << true << false << true << false;
    }

    void firstSaveAsksWithDefaultName()
    {
        QFETCH(bool, saveAs);
        QFETCH(bool, crashed);
        QFETCH(bool, unattended);
        QFETCH(bool, ask);
        ProjectSession s;
        s.projectFolder = "/home/u/prj";
        const auto plan = s.beginSave(saveAs, crashed, unattended, "2026-03-04_050607");
        QCOMPARE(plan.askName, ask);
        QCOMPARE(plan.defaultName, QString("/home/u/prj/2026-03-04_050607.qdk"));
        QVERIFY(s.nameChosen("/data/lesson.qdk"));
        QCOMPARE(s.projName(), QString("/data/lesson.qdk"));
        QCOMPARE(s.lastSaveFolder, QString("/data"));
        // The next first save offers the folder last chosen.
        ProjectSession next = s;
        next.clearProjName();
        QCOMPARE(next.beginSave(false, false, false, "t").defaultName, QString("/data/t.qdk"));
    }

    void savingAgainNeedsNoName()
    {
        ProjectSession s;
        s.setProjName("/data/lesson.qdk");
        const auto plan = s.beginSave(false, false, false, "stamp");
        QVERIFY(!plan.askName);
        QVERIFY(s.hasTarget());
        QCOMPARE(s.saveFileName, QString("stamp"));
        QCOMPARE(s.projName(), QString("/data/lesson.qdk"));
    }

    void olderProjectSavesBeside()
    {
        ProjectSession s;
        s.setProjName("/data/old.qds");
        s.oldFormat = true;
        const auto plan = s.beginSave(false, false, false, "stamp");
        QVERIFY(!plan.askName);
        QCOMPARE(s.projName(), QString("/data/old_new.qdk"));
        QVERIFY(!s.oldFormat);
    }

    void saveAsCancelledKeepsName()
    {
        ProjectSession s;
        s.setProjName("/data/a.qdk");
        s.beginSaveAs();
        QVERIFY(s.beginSave(true, false, false, "t").askName);
        QVERIFY(!s.nameChosen(QString()));
        QCOMPARE(s.finishSave(), ProjectSession::Nothing);
        QCOMPARE(s.projName(), QString("/data/a.qdk"));

        // A save as whose archive failed goes back too; a later failed plain
        // save keeps the name it has.
        s.beginSaveAs();
        s.beginSave(true, false, false, "t2");
        QVERIFY(s.nameChosen("/data/b.qdk"));
        s.saveDone = true;
        s.finishSave();
        QCOMPARE(s.projName(), QString("/data/b.qdk"));
        s.beginSave(false, false, false, "t3");
        s.saveDone = false;
        s.finishSave();
        QCOMPARE(s.projName(), QString("/data/b.qdk"));
    }

    void actionAfterSave()
    {
        ProjectSession s;
        s.setProjName("/data/a.qdk");
        s.afterSave = ProjectSession::NewLecture;
        s.beginSave(false, false, false, "t");
        QCOMPARE(s.finishSave(), ProjectSession::NewLecture);
        QCOMPARE(s.afterSave, int(ProjectSession::Nothing));
        s.openChosen("/media/stick/lesson.qdk");
        QCOMPARE(s.projectFolder, QString("/media/stick"));
    }

    // Projects handed over during a save: one waits, the same again is no
    // second one, a different one is refused and told which one waits.
    void forwardedDuringSave()
    {
        ProjectSession s;
        QString waiting = "x";
        QVERIFY(s.forwardDuringSave("/p/a.qdk", &waiting));
        QCOMPARE(waiting, QString());
        QVERIFY(s.forwardDuringSave("/p/a.qdk", &waiting));
        QVERIFY(!s.forwardDuringSave("/p/b.qdk", &waiting));
        QCOMPARE(waiting, QString("/p/a.qdk"));
        QCOMPARE(s.forwarded(), QString("/p/a.qdk"));
        QCOMPARE(s.takeForwarded(), QString("/p/a.qdk"));
        QCOMPARE(s.forwarded(), QString());
        QVERIFY(s.forwardDuringSave("/p/b.qdk", &waiting));
        QCOMPARE(s.takeForwarded(), QString("/p/b.qdk"));
    }

    void noteAfterLoad_data()
    {
        QTest::addColumn<int>("projectOpen");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("note at saving") << 0 << 3 << 0 << 5 << 3;
        QTest::newRow("first note") << 1 << 3 << 2 << 5 << 0;
        QTest::newRow("keep current") << 2 << 3 << 2 << 5 << 2;
        QTest::newRow("stored index past the end") << 0 << 9 << 0 << 5 << 4;
        QTest::newRow("negative stored index") << 0 << -2 << 0 << 5 << 0;
    }

    void noteAfterLoad()
    {
        QFETCH(int, projectOpen);
        QFETCH(int, last);
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(int, index);
        QCOMPARE(ProjectSession::noteIndexAfterLoad(projectOpen, last, current, count), index);
    }

    void usageCounters()
    {
        ProjectUsage u;
        u.openChosen("/p/a.qdk", 4);
        QCOMPARE(u.total_em_cnt, 4);
        u.projectLoaded(10);
        QCOMPARE(u.total_em_cnt, 14);
        QCOMPARE(u.proj_em_list.size(), 1);
        // A new lecture straight after opening, nothing changed: adds 0.
        u.newLecture(10, "/p/a.qdk");
        QCOMPARE(u.proj_open_em_diff, 0);
        QCOMPARE(u.proj_new_after_open_cnt, 1);
        QCOMPARE(u.proj_open_btn_cnt, 1);
        QCOMPARE(u.lecture_em_sum, 14);
        QCOMPARE(u.lecture_em_cnt, 14);
        QCOMPARE(u.proj_open_cnt, 0);
        // Without an open project the board's objects are added.
        u.newLecture(3, QString());
        QCOMPARE(u.total_em_cnt, 17);
        QCOMPARE(u.proj_open_em_diff, 0);
        // A second open in a row counts the change since the last load.
        u.openChosen("/p/b.qdk", 0);
        u.openChosen("/p/c.qdk", 12);
        QCOMPARE(u.total_em_cnt, 2);
    }

    void progressTexts()
    {
        QCOMPARE(projectarchive::progressText("Saving pages", 2, 7), QString("Saving pages (2/7)"));
        QStringList seen;
        const auto p =
            projectarchive::progressWithTexts("notes", "pages", "files", [&](const QString& t, int v, int n) {
                seen << QString("%1|%2|%3").arg(t).arg(v).arg(n);
            });
        p.pageFiles(0, 2);
        p.strData(1, 2);
        QCOMPARE(seen, (QStringList{"pages (0/2)|1|2", "files (1/2)|2|2"}));
    }

    void redrawPlan()
    {
        ProjectEvents ev;
        ev.EMList[0] = {makeEM(0, ekFree, "N"),  makeEM(1, ekBrush, "N"),    makeEM(2, ekImage, "N"),
                        makeEM(3, ekImage, "N"), makeEM(4, ekZoom, "N"),     makeEM(5, ekRect, "N"),
                        makeEM(6, ekRect, "N"),  makeEM(7, ekRect, "other"), makeEM(8, ekRect, "N")};
        ev.EMList[0][3].SD = 5; // no such string-data entry
        ev.EDList[0] = {makeED(0, 0, 0), makeED(1, 0, 0), makeED(2, 0, 0), makeED(3, 0, 0), makeED(4, 0, 0),
                        makeED(5, 1, 1), makeED(5, 9, 9), makeED(6, 0, 0), makeED(7, 0, 0)};
        ev.EDList[0][7].BD = 1; // erased: stays in the lists, not drawn
        ev.EDList[0][5].TP = 255;
        ev.fpMap.insert("0-0", {makeFP(0, maPress, 0, 0), makeFP(0, maRelease, 1, 1)});
        // Stroke 1 (a brush) has no points stored: nothing to draw.
        const QStringList files{"/w/img.png"};
        RedrawPlanner planner(ev, files);
        const QVector<RedrawItem> items = planner.plan("N");
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].kind, RedrawItem::FreePen);
        QCOMPARE(items[0].points.size(), 2);
        QCOMPARE(items[0].ed.PC.alpha(), 200); // transparency applied
        QCOMPARE(items[1].kind, RedrawItem::Image);
        QCOMPARE(items[1].imagePath, QString("/w/img.png"));
        QCOMPARE(items[2].kind, RedrawItem::Shape);
        QCOMPARE(items[2].em.EI, quint16(5));
        QCOMPARE(items[2].ed.SX, 1.0); // the first detail of the id
        QCOMPARE(items[2].ed.PC.alpha(), 255);
    }
};

QTEST_GUILESS_MAIN(TestStorageSession)
#include "tst_session.moc"
