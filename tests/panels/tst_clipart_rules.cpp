/*
 * Checks, without a window, the two rules for turning a clip-art picture into a page background:
 * how the copied file is named, and which fields of the note's record change. Each rule is a pure
 * function fed from a table, whose rows come from the slot ending in _data and are fetched by the
 * slot of the same base name.
 */
#include "panels/clipart/ClipartRules.h"

#include <QtTest>

class TestClipartRules : public QObject
{
    Q_OBJECT

private slots:
    void backgroundCopyKeepsTheSourcesKind_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("copy");
        QTest::newRow("png") << "/usr/share/clipart/animals/cat.png" << "/work/Bg_20260304050607.png";
        QTest::newRow("two dots: the last suffix") << "/c/map.v2.jpg" << "/work/Bg_20260304050607.jpg";
        // The dot before the suffix is written even when there is none to add, so the copy's name
        // ends in a dot.
        QTest::newRow("no suffix") << "/c/README" << "/work/Bg_20260304050607.";
        QTest::newRow("dot in a folder only") << "/c.d/pic" << "/work/Bg_20260304050607.";
    }

    void backgroundCopyKeepsTheSourcesKind()
    {
        QFETCH(QString, source);
        QFETCH(QString, copy);
        QCOMPARE(clipartrules::backgroundCopy("/work/", "20260304050607", source), copy);
    }

    void pictureBehindTheNoteKeepsItsOtherFields_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("page");
        QTest::newRow("board page") << int(ntBoard) << -1;
        QTest::newRow("PDF page") << int(ntPdf) << 7;
        QTest::newRow("picture page") << int(ntPicture) << -1;
    }

    void pictureBehindTheNoteKeepsItsOtherFields()
    {
        QFETCH(int, type);
        QFETCH(int, page);
        NoteInfo n;
        n.create_data = "20260304050000";
        n.path = "/docs/lesson.pdf";
        n.type = type;
        n.page = page;
        n.page_option = 2;
        n.isInvert = 1;
        // The source note is left as it was and a changed copy comes back: a PDF note on page 7
        // becomes a picture with page -1, while create_data still ties it to the same note.
        const NoteInfo p = clipartrules::asPicturePage(n, "/work/Bg_1.png");
        QCOMPARE(p.type, int(ntPicture));
        QCOMPARE(p.path, QString("/work/Bg_1.png"));
        QCOMPARE(p.page, -1);
        QCOMPARE(p.create_data, n.create_data);
        QCOMPARE(p.page_option, n.page_option);
        QCOMPARE(p.isInvert, n.isInvert);
    }
};

QTEST_GUILESS_MAIN(TestClipartRules)
#include "tst_clipart_rules.moc"
