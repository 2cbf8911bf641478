#include "storage/ProjectRoadRules.h"

#include <QtTest>

#include <cerrno>
#include <cstring>

using projectarchive::SaveFailure;
using projectarchive::SaveResult;

Q_DECLARE_METATYPE(SaveFailure)

namespace
{

// Each message names its key and shows where its arguments went.
QString message(int key)
{
    return QStringLiteral("m%1[%2|%3]").arg(key).arg(QStringLiteral("%1"), QStringLiteral("%2"));
}

} // namespace

class TestRoadRules : public QObject
{
    Q_OBJECT

private slots:
    void saveFailureNamesTheFolderThatFailed_data()
    {
        QTest::addColumn<SaveFailure>("failure");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("expected");
        QTest::newRow("disk full") << SaveFailure::DiskFull << "/media/stick/./work" << 0
                                   << "m340[/media/stick/work|%2]";
        QTest::newRow("not writable") << SaveFailure::NotWritable << "/srv/lessons/" << 0
                                      << "m281[/srv/lessons|%2]";
        QTest::newRow("no archiver, no folder named") << SaveFailure::NoArchiver << "/srv/lessons" << 0
                                                      << "m282[%1|%2]";
        QTest::newRow("stalled: seconds, then folder") << SaveFailure::Stalled << "/mnt/net" << 0
                                                       << "m345[45|/mnt/net]";
        QTest::newRow("not written, no reason known") << SaveFailure::NotWritten << "/tmp/w" << 0
                                                      << "m341[/tmp/w|%2]";
        QTest::newRow("not written, its reason")
            << SaveFailure::NotWritten << "/tmp/w" << int(EIO)
            << QStringLiteral("m341[/tmp/w|%2]\n(%1)").arg(QString::fromLocal8Bit(std::strerror(EIO)));
        QTest::newRow("not written, no folder: nothing to say") << SaveFailure::NotWritten << "" << int(EIO) << "";
        QTest::newRow("no failure") << SaveFailure::None << "/tmp/w" << 0 << "";
    }

    void saveFailureNamesTheFolderThatFailed()
    {
        QFETCH(SaveFailure, failure);
        QFETCH(QString, folder);
        QFETCH(int, error);
        QFETCH(QString, expected);
        SaveResult r;
        r.failure = failure;
        r.failedFolder = folder;
        r.error = error;
        QCOMPARE(projectroads::saveFailureText(r, 45, message), expected);
    }

    void openFilterOffersBothKindsFirst_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("projects");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one pattern, title with blanks")
            << "  Board" << "Board project (*.qdk)"
            << "Board (*.qdk *.qdc);;Board project (*.qdk);;Contents (*.qdc)";
        QTest::newRow("two patterns") << "Board" << "Projects (*.qdk *.qds)"
                                      << "Board (*.qdk *.qds *.qdc);;Projects (*.qdk *.qds);;Contents (*.qdc)";
        QTest::newRow("title blank at both ends") << " Board  " << "Projects (*.qdk)"
                                                  << "Board (*.qdk *.qdc);;Projects (*.qdk);;Contents (*.qdc)";
    }

    void openFilterOffersBothKindsFirst()
    {
        QFETCH(QString, title);
        QFETCH(QString, projects);
        QFETCH(QString, expected);
        QCOMPARE(projectroads::openFileFilter(title, projects, ".qdc", "Contents (*.qdc)"), expected);
    }

    void savedViewIsTheOpenProjectsAtTheWindowsSize_data()
    {
        QTest::addColumn<int>("contentWidth");
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<bool>("keptAsOpened");
        QTest::newRow("an opened project") << 3000 << 2000 << true;
        QTest::newRow("a new board") << 0 << 0 << false;
        QTest::newRow("no width") << 0 << 2000 << false;
        QTest::newRow("no height") << 3000 << -1 << false;
    }

    void savedViewIsTheOpenProjectsAtTheWindowsSize()
    {
        QFETCH(int, contentWidth);
        QFETCH(int, contentHeight);
        QFETCH(bool, keptAsOpened);
        PageView opened;
        opened.viewWidth = 800;
        opened.viewHeight = 600;
        opened.RWidth = contentWidth;
        opened.RHeight = contentHeight;
        opened.fitScale = 0.5;
        opened.offsetX = 12;
        opened.offsetY = 34;
        const PageView v = projectroads::savedView(opened, 1920, 1080);
        QCOMPARE(v.viewWidth, 1920);
        QCOMPARE(v.viewHeight, 1080);
        QCOMPARE(v.RWidth, keptAsOpened ? contentWidth : 1920);
        QCOMPARE(v.RHeight, keptAsOpened ? contentHeight : 1080);
        QCOMPARE(v.fitScale, keptAsOpened ? 0.5 : 1.0);
        QCOMPARE(v.offsetX, keptAsOpened ? 12 : 0);
        QCOMPARE(v.offsetY, keptAsOpened ? 34 : 0);
    }

    void autosaveNoticeSaysWhy_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("full");
        QTest::addColumn<int>("key");
        QTest::newRow("kept again") << true << false << 344;
        QTest::newRow("kept again after a full disk") << true << true << 344;
        QTest::newRow("lost, disk full") << false << true << 343;
        QTest::newRow("lost, other reason") << false << false << 347;
    }

    void autosaveNoticeSaysWhy()
    {
        QFETCH(bool, kept);
        QFETCH(bool, full);
        QFETCH(int, key);
        QCOMPARE(projectroads::autosaveNoticeKey(kept, full), key);
    }
};

QTEST_GUILESS_MAIN(TestRoadRules)
#include "tst_road_rules.moc"
