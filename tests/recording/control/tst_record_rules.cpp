// The window-free rules of the recording controls: the area frame's geometry,
// the prompt's names and the work folder's owner check.

#include "recording/control/AreaRules.h"
#include "recording/control/FileNameRules.h"
#include "recording/control/RecordRoad.h"
#include "recording/control/WorkFolder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace arearules;

class TestRecordRules : public QObject
{
    Q_OBJECT

private slots:
    // A record press starts a road only when none is under way, stops the
    // recording that runs, and is no one's while a road's step shows.
    void recordPressActsOnlyAsTheRoadsStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("press");
        const int start = int(RecordRoad::Press::Start), stop = int(RecordRoad::Press::Stop),
                  none = int(RecordRoad::Press::Ignore);
        QTest::newRow("nothing under way") << 0 << start;
        QTest::newRow("a question") << 1 << none;
        QTest::newRow("monitor choice") << 2 << none;
        QTest::newRow("area frame") << 3 << none;
        QTest::newRow("countdown") << 4 << none;
        QTest::newRow("recording") << 5 << stop;
        QTest::newRow("save") << 6 << none;
    }
    void recordPressActsOnlyAsTheRoadsStep()
    {
        QFETCH(int, step);
        QFETCH(int, press);
        RecordRoad road;
        RecordRoad::Facts f;
        std::unique_ptr<RecordRoad::Asking> question;
        switch (step) {
        case 1:
            question = std::make_unique<RecordRoad::Asking>(road);
            break;
        case 2:
            f.choosing = true;
            break;
        case 3:
            f.framed = true;
            break;
        case 4:
            f.counting = true;
            break;
        case 5:
            f.recording = true;
            break;
        case 6:
            f.saving = true;
            break;
        }
        QCOMPARE(int(road.press(f)), press);
        QCOMPARE(road.underWay(f), step != 0);
        question.reset();
        QCOMPARE(road.asking(), false);
    }

    // Questions may nest (the file-name prompt after the microphone one);
    // the road says when the first opens and the last closes.
    void askingNestsAndSaysWhenItChanges()
    {
        RecordRoad road;
        QSignalSpy changed(&road, &RecordRoad::changed);
        {
            RecordRoad::Asking outer(road);
            {
                RecordRoad::Asking inner(road);
                QVERIFY(road.asking());
            }
            QVERIFY(road.asking());
        }
        QVERIFY(!road.asking());
        QCOMPARE(changed.size(), 2);
        road.endAsking(); // one too many does not go below none
        QVERIFY(!road.asking());
        QCOMPARE(changed.size(), 2);
    }

    void frameReleaseKeepsItOnItsMonitor_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("expected");
        const QRect s(0, 0, 1920, 1080);
        QTest::newRow("move half off to the right")
            << true << QRect(1800, 100, 400, 300) << s << QRect(1520, 100, 400, 300);
        QTest::newRow("move wider than the monitor")
            << true << QRect(-50, 0, 2000, 300) << s << QRect(-80, 0, 2000, 300);
        QTest::newRow("corner past left and top")
            << false << QRect(-30, -20, 400, 300) << s << QRect(0, 0, 370, 280);
        // A monitor across negative and positive x: the width reaches its right edge.
        QTest::newRow("corner past the right edge")
            << false << QRect(-200, 0, 500, 300) << QRect(-960, 0, 1200, 800) << QRect(-200, 0, 440, 300);
    }
    void frameReleaseKeepsItOnItsMonitor()
    {
        QFETCH(bool, move);
        QFETCH(QRect, frame);
        QFETCH(QRect, screen);
        QFETCH(QRect, expected);
        QCOMPARE(move ? pushInside(frame, screen) : cutInside(frame, screen), expected);
    }

    void frameDragAndSize()
    {
        const QRect f(100, 100, 300, 200);
        const QSize minimum(150, 100);
        // Exactly the minimum is refused, one more is taken.
        QVERIFY(dragHandle(f, MidRight, QPoint(249, 150), minimum).isNull());
        QCOMPARE(dragHandle(f, MidRight, QPoint(250, 150), minimum), QRect(100, 100, 151, 200));
        QVERIFY(dragHandle(f, TopMid, QPoint(200, 200), minimum).isNull());
        QCOMPARE(dragHandle(f, TopLeft, QPoint(50, 60), minimum), QRect(50, 60, 350, 240));
        QCOMPARE(handleReference(f, TopMid), QPoint(250, 100));  // (100 + 399) / 2 rounds up
        QCOMPARE(handleReference(f, MidLeft), QPoint(100, 200)); // (100 + 299) / 2 rounds up
        QCOMPARE(evenSize(QSize(301, 201)), QSize(300, 200));
        QCOMPARE(evenSize(QSize(300, 200)), QSize(300, 200));
        QCOMPARE(edgeGeometry(QRect(100, 100, 1280, 720)), QRect(96, 96, 1288, 728));
        QCOMPARE(firstAreaRect(QRect(0, 0, 1920, 1080)), QRect(480, 270, 960, 540));
        QCOMPARE(clampToScreenSize(QRect(10, 20, 3000, 900), QRect(0, 0, 1920, 1080)),
                 QRect(10, 20, 1920, 900));
    }

    void screenPopupGoesTowardTheScreenCentre()
    {
        const QRect screen(0, 0, 1920, 1080);
        const QSize popup(90, 50);
        QCOMPARE(screenPopupPos(QRect(1700, 300, 60, 500), screen, popup, 400, 10, 40), QPoint(1600, 395));
        QCOMPARE(screenPopupPos(QRect(100, 300, 60, 500), screen, popup, 400, 10, 40), QPoint(170, 395));
    }

    void promptNames()
    {
        QCOMPARE(filenamerules::stamp(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3))),
                 QStringLiteral("2024-03-07_090503"));
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("a:b?c")), QStringLiteral("abc"));
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("\\/:*?\"<>|")), QString());
        // Leading dots would make a hidden file ("../../Lesson" was "....Lesson").
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("../../Lesson")), QStringLiteral("Lesson"));
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("..Lesson.v2")), QStringLiteral("Lesson.v2"));
        QCOMPARE(filenamerules::stripForbidden(QStringLiteral("...")), QString());
        QCOMPARE(filenamerules::composedName(QStringLiteral("Vistrel"), QStringLiteral("2024-03-07_090503")),
                 QStringLiteral("Vistrel_2024-03-07_090503"));
        QCOMPARE(filenamerules::composedName(QString(), QStringLiteral("S")), QStringLiteral("S"));
        QCOMPARE(filenamerules::previewText(QStringLiteral("File:"), QString(), QStringLiteral("S")),
                 QStringLiteral("File: S.xxx"));
    }

    void workFolderMustBePrivate()
    {
        QTemporaryDir dir;
        const QString path = dir.path();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0700) == 0);
        QString why;
        QVERIFY(workfolder::isPrivate(path, &why));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
        QVERIFY(!workfolder::isPrivate(path, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!workfolder::isPrivate(path + QStringLiteral("/missing"), &why));
    }
};

QTEST_GUILESS_MAIN(TestRecordRules)
#include "tst_record_rules.moc"
