// The rules behind the file dialog and the export that need no window: where
// an imported page lies for each layout choice, the preview's size, where a
// dragged dialog comes to rest, which export ranges are taken, and how an
// export puts its file in place.

#include "documents/ExportPlan.h"
#include "documents/ImportPlan.h"
#include "documents/filedlg/FileEnvSetDlg.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks plain functions of filedlg, importplan and exportplan by their results. Most tests are
// tables: a _data slot fills the rows, and the slot of the same name runs once for each, fetching
// its columns by name. The last test works on real files in a temporary folder and follows a
// staged file from its writing to its commit.
class TestFileDialogRules : public QObject
{
    Q_OBJECT

private slots:
    // A portrait page of 600 x 800 in a 300 x 300 preview.
    void placementOfEachLayout_data()
    {
        // 0 fits the whole page into the preview, 1 fits its width only.
        QTest::addColumn<int>("fit");
        QTest::addColumn<int>("layoutIndex");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("pos");
        // The height decides: 300 / 800 = 0.375, and 600 x 0.375 = 225. That leaves 75 pixels of
        // width, which the layouts share out as 0, 37 (half of 75, cut down) or 75 on the left.
        QTest::newRow("page, left") << 0 << 0 << QSize(225, 300) << QPoint(0, 0);
        QTest::newRow("page, centre") << 0 << 1 << QSize(225, 300) << QPoint(37, 0);
        QTest::newRow("page, right") << 0 << 2 << QSize(225, 300) << QPoint(75, 0);
        // The scale is 300 / 600 = 0.5, so the page is 400 high and runs past the preview. No
        // width is left over, and the layout has nothing to move.
        QTest::newRow("width ignores the layout") << 1 << 2 << QSize(300, 400) << QPoint(0, 0);
    }
    void placementOfEachLayout()
    {
        QFETCH(int, fit);
        QFETCH(int, layoutIndex);
        QFETCH(QSize, size);
        QFETCH(QPoint, pos);
        // The dialog's layout index is not what the placement takes; it is translated first, so
        // the rows test both functions together.
        const int batch = filedlg::pageBatchOfLayoutIndex(layoutIndex);
        const importplan::Placement p = importplan::previewPlacement(QSizeF(600, 800), QSize(300, 300), fit, batch);
        QCOMPARE(p.size, size);
        QCOMPARE(p.pos, pos);
    }

    void previewKeepsTheScreensShape()
    {
        // The longer side gets the whole 414 and the other follows the screen: 414 x 1080 / 1920 =
        // 232.9, cut down to 232. A portrait screen swaps the two.
        QCOMPARE(filedlg::maxPreviewSize(414, 1920, 1080), QSize(414, 232));
        QCOMPARE(filedlg::maxPreviewSize(414, 1080, 1920), QSize(232, 414));
        QCOMPARE(filedlg::maxPreviewSize(621, 1920, 1080), QSize(621, 349));
    }

    void draggedDialogComesBackInside_data()
    {
        QTest::addColumn<QPoint>("released");
        QTest::addColumn<QPoint>("rest");
        QTest::newRow("inside") << QPoint(100, 50) << QPoint(100, 50);
        QTest::newRow("past the left") << QPoint(-30, 50) << QPoint(0, 50);
        QTest::newRow("past the top") << QPoint(100, -5) << QPoint(100, 0);
        // The dialog is 500 x 300 in an area of 1000 x 800. The furthest resting place is the area
        // plus one less the dialog, 501 in both directions here.
        QTest::newRow("past the right") << QPoint(900, 50) << QPoint(1001 - 500, 50);
        QTest::newRow("past the bottom") << QPoint(100, 700) << QPoint(100, 801 - 300);
    }
    void draggedDialogComesBackInside()
    {
        QFETCH(QPoint, released);
        QFETCH(QPoint, rest);
        QCOMPARE(filedlg::pullInside(released, QSize(500, 300), QSize(1000, 800)), rest);
    }

    void exportRanges_data()
    {
        // The end is exclusive, so with 12 notes a range may end at 12 but not at 13, and equal
        // ends hold nothing.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("taken");
        QTest::newRow("one") << 0 << 1 << true;
        QTest::newRow("all") << 0 << 12 << true;
        QTest::newRow("empty") << 3 << 3 << false;
        QTest::newRow("reversed") << 5 << 2 << false;
        QTest::newRow("negative") << -1 << 2 << false;
        QTest::newRow("past the end") << 10 << 13 << false;
        // A start of -1 stands for no current note, and is refused as any negative start is.
        QTest::newRow("empty project") << -1 << 0 << false;
    }
    void exportRanges()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, taken);
        QCOMPARE(exportplan::validRange(start, end, 12), taken);
    }

    void stagedFileReplacesOnlyWhenCommitted()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("talk.pdf");
        auto write = [](const QString& path, const QByteArray& text) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        QVERIFY(write(target, "old"));
        const QString staged = exportplan::stagingName(target);
        // The staged file lies in the target's own folder, so taking the final name is a rename
        // within one folder.
        QCOMPARE(QFileInfo(staged).absolutePath(), dir.path());
        QVERIFY(QFileInfo(staged).fileName().startsWith('.'));
        QVERIFY(write(staged, "new"));
        // Read after the staged file is written: the target must still hold the old text at this
        // point.
        QFile before(target);
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), QByteArray("old"));
        QVERIFY(exportplan::commitStaged(staged, target));
        // Opened anew, because `before` was opened on the old file and has been read to its end.
        QFile after(target);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), QByteArray("new"));
        QVERIFY(!QFile::exists(staged));
        // A folder in the way cannot be replaced.
        QVERIFY(exportplan::replaceable(target));
        // A name that does not exist yet counts as replaceable too.
        QVERIFY(exportplan::replaceable(dir.filePath("new.pdf")));
        // Even an empty folder must be refused.
        QVERIFY(QDir().mkpath(dir.filePath("busy.pdf")));
        QVERIFY(!exportplan::replaceable(dir.filePath("busy.pdf")));
    }
};

QTEST_GUILESS_MAIN(TestFileDialogRules)
#include "tst_file_dialog_rules.moc"
