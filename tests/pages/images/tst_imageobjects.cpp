// Fitting, placing and naming the picture objects.

#include "pages/images/ImageObjects.h"

#include <QSet>
#include <QtTest>

class TestImageObjects : public QObject
{
    Q_OBJECT

private slots:
    void fitToPage_data()
    {
        // The runner uses a page of 1920 x 1080 for each row. An image is only ever made smaller:
        // one that fits, or is exactly as large as the page, keeps its size.
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("fitted");
        const QSize page(1920, 1080);
        Q_UNUSED(page)
        QTest::newRow("too wide") << QSize(4000, 1000) << QSize(1920, 480);
        QTest::newRow("too tall") << QSize(500, 2000) << QSize(270, 1080);
        QTest::newRow("fits") << QSize(300, 200) << QSize(300, 200);
        // The smaller of the two ratios is used. Here they are 1920 / 3840 = 0.5 and 1080 / 4320 =
        // 0.25, so 3840 x 0.25 = 960. In the next row the width gives 0.25 and the height 0.5.
        QTest::newRow("both exceed, height rules") << QSize(3840, 4320) << QSize(960, 1080);
        QTest::newRow("both exceed, width rules") << QSize(7680, 2160) << QSize(1920, 540);
        QTest::newRow("exactly the page") << QSize(1920, 1080) << QSize(1920, 1080);
        // The height would be 2 x 0.192 = 0.384 and vanish, so it is held at 1. An empty size
        // comes back unchanged.
        QTest::newRow("thin strip keeps a pixel") << QSize(10000, 2) << QSize(1920, 1);
        QTest::newRow("empty image") << QSize() << QSize();
    }
    void fitToPage()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, fitted);
        QCOMPARE(imageobj::fitToPage(image, QSize(1920, 1080)), fitted);
    }

    void placement()
    {
        const QSize page(1920, 1080);
        const QPoint drop(100, 100);
        // The drop point becomes the centre of the picture: 100 - 41 / 2 = 80 and 100 - 30 / 2 =
        // 85, with the half cut off.
        QCOMPARE(imageobj::placement(QSize(41, 30), page, &drop), QPoint(80, 85));
        QCOMPARE(imageobj::placement(QSize(300, 200), page, nullptr), QPoint(810, 440));
        // Page and picture are halved separately, 960 - 150 = 810. Halving the difference, (1920 -
        // 301) / 2, would give 809.
        QCOMPARE(imageobj::placement(QSize(301, 201), page, nullptr), QPoint(810, 440));
    }

    void uniqueNameWaitsForANewStamp()
    {
        // The clock stands still for two reads, then moves on; the first name is taken.
        QStringList stamps = {"20260101120000001", "20260101120000001", "20260101120000001",
                              "20260101120000002"};
        int waits = 0;
        QStringList logs;
        imageobj::UniqueName how;
        // The last stamp stays in the list and is returned from then on, so a further read cannot
        // empty it.
        how.stamp = [&stamps] { return stamps.size() > 1 ? stamps.takeFirst() : stamps.first(); };
        how.wait = [&waits] { ++waits; };
        how.exists = [](const QString& p) { return p.endsWith(QLatin1String("001.png")); };
        how.log = [&logs](const QString& l) { logs << l; };
        const QString path = imageobj::uniqueFileName("/w/", "Obj_image", ".png", how);
        QCOMPARE(path, QString("/w/Obj_image20260101120000002.png"));
        // Three waits lie between the four stamps. Only two lines are logged, one for the name
        // found taken and one for the change of stamp, so the log does not grow with each wait.
        QCOMPARE(waits, 3);
        QCOMPARE(logs.size(), 2);
        QVERIFY(logs[0].contains("exists!!!"));
        QCOMPARE(logs[1], QString("20260101120000001 -> 20260101120000002"));
    }

    void uniqueNameOnRealFiles()
    {
        // Two pictures within one millisecond get two files.
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        int tick = 0;
        imageobj::UniqueName how;
        // The stamp moves on after every third wait: 1000 until tick is 3, then 1001, then 1002
        // from 6. exists and log keep their defaults here.
        how.stamp = [&tick] { return QString::number(1000 + tick / 3); };
        how.wait = [&tick] { ++tick; };
        QSet<QString> names;
        for (int i = 0; i < 3; ++i) {
            const QString p = imageobj::uniqueFileName(folder, "Obj_image", ".png", how);
            QVERIFY(!names.contains(p));
            names.insert(p);
            // The file has to exist before the next round asks for a name. Without it the same
            // stamp could give the same name again, and the set would already contain it.
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
};

QTEST_GUILESS_MAIN(TestImageObjects)
#include "tst_imageobjects.moc"
