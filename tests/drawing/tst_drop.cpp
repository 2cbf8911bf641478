// What a drag onto the page carries: the clip-art list data and the PDF
// chosen among dropped files.

#include "drawing/DropPayload.h"

#include <QtTest>

class TestDrop : public QObject
{
    Q_OBJECT

private slots:
    void listDataRoundTrip()
    {
        QString path;
        QVERIFY(DropPayload::ReadList(
            DropPayload::MakeList(QStringLiteral("/clip/animals"), QStringLiteral("cat.png")), &path));
        QCOMPARE(path, QStringLiteral("/clip/animals/cat.png"));
    }

    void brokenListData()
    {
        QString path = QStringLiteral("kept");
        QVERIFY(!DropPayload::ReadList(QByteArray("not a stream"), &path));
        QVERIFY(!DropPayload::ReadList(QByteArray(), &path));
        QCOMPARE(path, QStringLiteral("kept"));
    }

    void firstPdf_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("pdf");
        QTest::newRow("first of two")
            << QStringList{"file:///d/notes.PDF", "file:///d/slides.pdf"} << "/d/notes.PDF";
        QTest::newRow("any case") << QStringList{"file:///d/b.Pdf"} << "/d/b.Pdf";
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
};

QTEST_MAIN(TestDrop)

#include "tst_drop.moc"
