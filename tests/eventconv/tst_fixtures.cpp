#include "FixtureFolder.h"

#include "eventconv/EventConverter.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace eventconv;

class FixtureTest : public QObject
{
    Q_OBJECT

private slots:
    void convertsFolder_data();
    void convertsFolder();
};

void FixtureTest::convertsFolder_data()
{
    QTest::addColumn<QString>("fixture");
    // empty: no "Notes.xml", so only the root with three zeros.
    // figures: figure, image, note-change, scroll and end kinds, number and
    //   colour forms, 16-bit ids, repeated notes, later page size wins.
    // strokes: timed and untimed strokes, presses, releases, list carried
    //   over by groups without an index.
    // erase: cleared areas, redraws, objects gone or only touching, groups.
    // move: moved, resized and rotated objects and their replay.
    // bad_input: list index out of range, a note key leaving the folder, a
    //   truncated event file that ends the reading.
    for (const char* name : {"empty", "figures", "strokes", "erase", "move", "bad_input"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void FixtureTest::convertsFolder()
{
    QFETCH(QString, fixture);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // The folder keeps the fixture's name: bad_input names itself in a note key.
    const QString folder = scratch.filePath(fixture);
    QVERIFY(copyFixture(fixture, folder));
    // An older output is replaced.
    QVERIFY(writeText(folder + QLatin1String("/New_Event.xml"), "stale"));

    EventConverter converter;
    QCOMPARE(converter.run(folder), 0);
    const QByteArray expected = expectedOutput(fixture);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(readAll(folder + QLatin1String("/New_Event.xml")), expected);

    // A second run over the same folder gives the same file.
    QCOMPARE(converter.run(folder), 0);
    QCOMPARE(readAll(folder + QLatin1String("/New_Event.xml")), expected);
}

QTEST_GUILESS_MAIN(FixtureTest)
#include "tst_fixtures.moc"
