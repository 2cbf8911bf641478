// The developer sample dialogs: the path collector's records and file, the
// thumbnail table, and the archive library listing through real zip/unzip.

#include "core/diagnostics/SampleTools.h"
#include "mainwindow/diagnostics/widgets/Library_MainDialog.h"
#include "mainwindow/diagnostics/widgets/PathCollectWidget.h"
#include "mainwindow/diagnostics/widgets/ProjectThumbnailWidget.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{
// Text mode turns line ends into \n, so the expected strings hold on each platform. A file that
// cannot be opened reads as an empty string.
QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// QVERIFY returns from the function it stands in, so this helper has to be void, and a failure
// here ends the helper but not the calling slot. The file is closed when f goes out of scope, so
// the data can be read by others once the call is over.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

// Slots run in the order of declaration. Those that write files make their own temporary folder,
// so none depends on what another left behind.
class TestSampleWidgets : public QObject
{
    Q_OBJECT

private slots:
    void pathRecordText()
    {
        // A record is label, width, height, rectangle, number and points. Commas part the fields,
        // @ the numbers inside one and # the points. Numbers get two decimals: 30.125 is exact in
        // binary and goes up to 30.13, while 6.333 becomes 6.33.
        const QString r = SampleTools::pathRecord(QStringLiteral("NEXT"), 1920, 1080, QRectF(1, 2.5, 30.125, 4), 3,
                                                  {QPointF(1, 2.5), QPointF(31.125, 6.333)});
        QCOMPARE(r, QStringLiteral("NEXT,1920,1080,1.00@2.50@30.13@4.00,3,1.00@2.50#31.13@6.33"));
        // With no points the last field is empty but its comma stays, so the number of fields does
        // not change.
        QCOMPARE(SampleTools::pathRecord(QStringLiteral("NONE"), 1, 2, QRectF(), 0, {}),
                 QStringLiteral("NONE,1,2,0.00@0.00@0.00@0.00,0,"));
        // Only the label at the start of a record counts. "x,NONE" is therefore not counted, while
        // the two PREV records add up in the first place.
        const auto counts = SampleTools::countLabels(
            {QStringLiteral("PREV,1"), QStringLiteral("DELETE,2"), QStringLiteral("PREV,3"), QStringLiteral("x,NONE")});
        QCOMPARE(counts[0], 2);
        QCOMPARE(counts[1], 0);
        QCOMPARE(counts[2], 1);
        QCOMPARE(counts[3], 0);
    }

    void listingParse_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QString>("entry");
        // The position of a line matters: the archive name and the three information lines come
        // first, then two heading lines, then the entries with the name in the last column. Of the
        // two thumbnails the first must be chosen.
        const QStringList full = {"Archive:  /s/Sample1.qdk", "Create 2026", "Page 3", "Play 40s",
                                  "  Length      Date    Time    Name", "---------  ---------- -----   ----",
                                  "      100  2026-01-01 10:00   page_1.dat",
                                  "     2000  2026-01-01 10:00   thumbnail_1.png",
                                  "     2000  2026-01-01 10:00   thumbnail_2.png"};
        QTest::newRow("full") << full << QStringList{"Archive:  /s/Sample1.qdk", "Create 2026", "Page 3", "Play 40s"}
                              << "thumbnail_1.png";
        // The words are looked for on their own line only; an early thumbnail line does not count.
        QTest::newRow("missing words, no thumbnail")
            << QStringList{"Archive:  a.qdk", "Page 3", "thumbnail_0.png", "Time 4", "  x", "      1  d t   other.dat"}
            << QStringList{"Archive:  a.qdk", "---", "---", "---"} << QString();
        // The header has four places even without input, so callers may index it freely. Absent
        // parts are "---", and an absent thumbnail is an empty string.
        QTest::newRow("empty") << QStringList{} << QStringList{"---", "---", "---", "---"} << QString();
    }

    void listingParse()
    {
        QFETCH(QStringList, lines);
        const SampleTools::ArchiveListing l = SampleTools::parseListing(lines);
        // QTEST fetches the expected value from the named column itself, which is why only the
        // input is fetched above.
        QTEST(l.header, "header");
        QTEST(l.thumbnailEntry, "entry");
    }

    void saveRecords()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        // The old text has 44 bytes and the new one 4, so a save that did not truncate the file
        // would leave the old tail behind and fail the comparison.
        writeFile(path, "old content that is longer than the new one\n");
        QVERIFY(SampleTools::saveRecords(path, {QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(readAll(path), QStringLiteral("A\nB\n"));
        // A folder cannot be opened as a file.
        QVERIFY(!SampleTools::saveRecords(dir.path(), {QStringLiteral("A")}));
    }

    void pathCollectorFilesRecords()
    {
        QTemporaryDir dir;
        PathCollectWidget w;
        const QString out = dir.filePath(QStringLiteral("paths.txt"));
        w.SetOutputFile(out);
        QPainterPath path(QPointF(10, 20));
        path.lineTo(30, 25.5);

        // ShowWithData() returns only after a button has been used, so the click must be queued
        // before the call. The zero timer then fires inside the dialog's own event loop. Name and
        // caption are captured by value because the lambda runs after clickLater() has returned;
        // the string that caption points to must live until then.
        auto clickLater = [&](const char* name, QString* caption) {
            QTimer::singleShot(0, &w, [&w, name, caption] {
                auto* b = w.findChild<QPushButton*>(QLatin1String(name));
                if (caption)
                    *caption = w.findChild<QPushButton*>(QStringLiteral("btn1"))->text();
                b->click();
            });
        };
        clickLater("btn1", nullptr);
        w.ShowWithData(800, 600, 4, path);
        QVERIFY(!w.isVisible());
        // The rectangle is the path's bounds: from (10, 20) to (30, 25.5) it is 20 wide and 5.5
        // high. The points follow in drawing order.
        QCOMPARE(readAll(out), QStringLiteral("PREV,800,600,10.00@20.00@20.00@5.50,4,10.00@20.00#30.00@25.50\n"));

        // Cancel adds nothing; the captions count what was filed before.
        QString caption;
        // The caption is read just before the click, so it shows the count with which the dialog
        // was opened.
        clickLater("btn_cancel", &caption);
        w.ShowWithData(100, 50, 2, path);
        QCOMPARE(caption, QStringLiteral("PREV [1]"));
        clickLater("btn3", nullptr);
        w.ShowWithData(100, 50, 2, QPainterPath());
        // Two records after three calls: the cancelled one left no trace, and the empty path was
        // filed like any other, with a zero rectangle and no points.
        QCOMPARE(w.Records().size(), 2);
        QCOMPARE(readAll(out).split('\n').value(1), QStringLiteral("DELETE,100,50,0.00@0.00@0.00@0.00,2,"));

        // Without auto-save the record is kept but the file stays as it was.
        w.SetAutoSave(false);
        clickLater("btn4", nullptr);
        w.ShowWithData(1, 1, 1, path);
        QCOMPARE(w.Records().size(), 3);
        // Two line ends mean two saved records, while Records() already holds three.
        QCOMPARE(readAll(out).count('\n'), 2);
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("btn3"))->text(), QStringLiteral("DELETE [1]"));
    }

    void thumbnailTable()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("t.png"));
        // Four times as wide as high, so the width is what limits the thumbnail: 400 x 100 shrinks
        // by 0.4 to 160 x 40 with its proportions kept.
        QImage img(400, 100, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(png));
        const QFileInfo info(png);

        ProjectThumbnailWidget w;
        // A file without any thumbnail image gets no row at all, not a row with an empty picture.
        w.InsertDataToTableWidget(info, {});
        QCOMPARE(w.Table()->rowCount(), 0);
        w.InsertDataToTableWidget(info, {png});
        QCOMPARE(w.Table()->rowCount(), 1);
        const QPixmap pix = w.Table()->item(0, 0)->data(Qt::DecorationRole).value<QPixmap>();
        QCOMPARE(pix.size(), QSize(160, 40));
        QCOMPARE(w.Table()->item(0, 1)->text(), QStringLiteral("t.png"));
        QCOMPARE(w.Table()->item(0, 2)->text(), info.lastModified().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")));
        QCOMPARE(w.Table()->item(0, 3)->text(), info.absoluteFilePath());

        QSignalSpy spy(&w, &ProjectThumbnailWidget::Sig_SelectFile);
        // The two test buttons send fixed texts and not the path of a row. Each is signalled, and
        // SelectedFile() keeps the latest.
        w.Test1BtnClick();
        w.Test2BtnClick();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("AAAAAAAAAAAAAAAAAAA"));
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("BBBBBBBBBBBBBBBBB"));
        QCOMPARE(w.SelectedFile(), QStringLiteral("BBBBBBBBBBBBBBBBB"));
    }

    void libraryPacksAndLists()
    {
        // The slot runs the real command line tools, so it is skipped, not failed, on a machine
        // without them.
        if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("zip and unzip are needed");
        QTemporaryDir dir;
        QDir sample(dir.path());
        QVERIFY(sample.mkpath(QStringLiteral("project")));
        // These three lines must come back as the Create, Page and Play texts when the packed
        // archive is listed below.
        writeFile(sample.filePath(QStringLiteral("file_info.txt")), "Create 2026.12.17\nPage 2\nPlay 00:40\n");
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(sample.filePath(QStringLiteral("project/thumbnail_1.png"))));
        writeFile(sample.filePath(QStringLiteral("project/page_1.dat")), "page");
        // An archive without a thumbnail, a link to it and a non-archive: only the first counts.
        writeFile(sample.filePath(QStringLiteral("plain.txt")), "x");
        // Working inside the sample folder lets zip take bare file names, so the archive stores no
        // folder path. The archive has to be finished before the link to it is made.
        QProcess zip;
        zip.setWorkingDirectory(sample.path());
        zip.start(QStringLiteral("zip"), {QStringLiteral("A_empty.qdk"), QStringLiteral("plain.txt")});
        QVERIFY(zip.waitForFinished(30000));
        QVERIFY(QFile::link(sample.filePath(QStringLiteral("A_empty.qdk")), sample.filePath(QStringLiteral("L.qdk"))));

        Library_MainDialog w;
        w.SetSampleFolder(sample.path());
        w.BtnZip();
        QVERIFY(w.PackProcess());
        // Packing runs in a separate process, so listing must wait for its end. Otherwise
        // Sample1.qdk might be absent or half written.
        QVERIFY(w.PackProcess()->waitForFinished(30000));
        QCOMPARE(w.PackProcess()->exitCode(), 0);
        QVERIFY(QFile::exists(sample.filePath(QStringLiteral("Sample1.qdk"))));

        w.BtnOutput();
        // Two items out of everything in the folder: the link and the text files are left out.
        // "A_empty" sorts before "Sample1", which fixes the places 0 and 1 used below.
        QCOMPARE(w.Items().size(), 2);
        const auto& first = w.Items().at(0);
        QCOMPARE(first.name->text(), QStringLiteral("A_empty.qdk"));
        QCOMPARE(first.image->text(), QStringLiteral("No\r\nImage"));
        QCOMPARE(first.header.value(1), QStringLiteral("---"));
        const auto& second = w.Items().at(1);
        QCOMPARE(second.index, 1);
        QCOMPARE(second.reserved, 0);
        QCOMPARE(second.header.value(1), QStringLiteral("Create 2026.12.17"));
        QCOMPARE(second.page->text(), QStringLiteral("Page 2"));
        QCOMPARE(second.play->text(), QStringLiteral("Play 00:40"));
        // The picture is enlarged as well as reduced: 64 x 48 grows five times to 320 x 240.
        QCOMPARE(second.image->pixmap(Qt::ReturnByValue).size(), QSize(320, 240));
        QCOMPARE(second.image->pos(), QPoint(420, 220));
        // The name shares the picture's left edge and starts 300 px below its top, which is 60 px
        // under the 240 px high picture.
        QCOMPARE(second.name->pos(), QPoint(420, 520));
        QCOMPARE(second.page->size(), QSize(100, 20));

        // Listing again replaces the items instead of adding to them.
        w.BtnOutput();
        QCOMPARE(w.Items().size(), 2);
        // Eight labels are two items with an image, name, page and play label each. Labels of the
        // first listing must be gone already, as no event loop runs here that could carry out a
        // delayed deletion.
        QCOMPARE(w.findChildren<QLabel*>().size(), 8);
    }

    // Both buttons have to cope with a folder that does not exist: they return normally and the
    // list stays empty.
    void libraryLogsMissingFolder()
    {
        Library_MainDialog w;
        w.SetSampleFolder(QStringLiteral("/nonexistent/vistrel-sample"));
        w.BtnSetValue();
        w.BtnOutput();
        QVERIFY(w.Items().isEmpty());
    }
};

QTEST_MAIN(TestSampleWidgets)
#include "tst_sample_widgets.moc"
