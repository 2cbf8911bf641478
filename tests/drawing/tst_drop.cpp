// What a drag onto the page carries: the clip-art list data and the PDF
// chosen among dropped files; and the page's answer to a drag coming in or
// moving over it.

#include "drawing/DropPayload.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QtTest>

// The events are built by hand and given straight to DropPayload, so the answers are tested
// without a window or a real drag.
class TestDrop : public QObject
{
    Q_OBJECT

private slots:
    // The folder and the file name go in separately and come out as one path, joined by a single
    // slash.
    void listDataRoundTrip()
    {
        QString path;
        QVERIFY(DropPayload::ReadList(
            DropPayload::MakeList(QStringLiteral("/clip/animals"), QStringLiteral("cat.png")), &path));
        QCOMPARE(path, QStringLiteral("/clip/animals/cat.png"));
    }

    // One variable goes through both failed reads, so finding "kept" at the end shows that neither
    // of them wrote to the output.
    void brokenListData()
    {
        QString path = QStringLiteral("kept");
        QVERIFY(!DropPayload::ReadList(QByteArray("not a stream"), &path));
        QVERIFY(!DropPayload::ReadList(QByteArray(), &path));
        QCOMPARE(path, QStringLiteral("kept"));
    }

    // An empty expected path means that no PDF was found. The found path keeps the letter case of
    // the file name, as in notes.PDF.
    void firstPdf_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("pdf");
        QTest::newRow("first of two")
            << QStringList{"file:///d/notes.PDF", "file:///d/slides.pdf"} << "/d/notes.PDF";
        QTest::newRow("any case") << QStringList{"file:///d/b.Pdf"} << "/d/b.Pdf";
        // d.pdf.txt contains ".pdf" but ends in .txt, so it is passed over and the second file is
        // chosen.
        QTest::newRow("suffix after the last dot")
            << QStringList{"file:///d/d.pdf.txt", "file:///d/c.pdf"} << "/d/c.pdf";
        QTest::newRow("picture only") << QStringList{"file:///d/picture.png"} << "";
        QTest::newRow("not a local file") << QStringList{"https://example.org/a.pdf"} << "";
        QTest::newRow("nothing") << QStringList{} << "";
    }
    void firstPdf()
    {
        QFETCH(QStringList, urls);
        QFETCH(QString, pdf);
        QList<QUrl> list;
        for (const QString& u : urls)
            list.append(QUrl(u));
        QCOMPARE(DropPayload::FirstPdf(list), pdf);
    }

    // The -1 of the refused row is a filler: with taken false, the last check compares with
    // CopyAction instead.
    void answerToADrag_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("files");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("action");
        QTest::newRow("clip-art picture: moved") << true << false << true << int(Qt::MoveAction);
        QTest::newRow("files: linked") << false << true << true << int(Qt::LinkAction);
        QTest::newRow("picture before files") << true << true << true << int(Qt::MoveAction);
        QTest::newRow("text only: refused") << false << false << false << -1;
    }
    void answerToADrag()
    {
        QFETCH(bool, picture);
        QFETCH(bool, files);
        QFETCH(bool, taken);
        QFETCH(int, action);
        QMimeData data;
        // Text is present in every row, so a refusal comes from the lack of a known format and not
        // from empty data.
        data.setText(QStringLiteral("words"));
        if (picture)
            data.setData(DropPayload::ListFormat(),
                         DropPayload::MakeList(QStringLiteral("/clip"), QStringLiteral("cat.png")));
        if (files)
            data.setUrls({QUrl(QStringLiteral("file:///d/notes.pdf"))});
        // All three actions are offered, so the offer itself does not narrow the answer to Move or
        // Link.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

        QDragEnterEvent enter(QPoint(5, 5), offered, &data, Qt::LeftButton, Qt::NoModifier);
        // Starting from a refused event, an accepted state afterwards can only come from
        // AnswerEnter.
        enter.ignore();
        DropPayload::AnswerEnter(enter);
        QCOMPARE(enter.isAccepted(), taken);

        QDragMoveEvent move(QPoint(6, 6), offered, &data, Qt::LeftButton, Qt::NoModifier);
        // Copy is the answer to neither kind of data, so a taken drag must visibly change it and a
        // refused one must leave it.
        move.setDropAction(Qt::CopyAction);
        DropPayload::AnswerMove(move);
        QCOMPARE(move.isAccepted(), taken);
        // A refused drag keeps the action it came with.
        QCOMPARE(int(move.dropAction()), taken ? action : int(Qt::CopyAction));
    }
};

QTEST_MAIN(TestDrop)

#include "tst_drop.moc"
