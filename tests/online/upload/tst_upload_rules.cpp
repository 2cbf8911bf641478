// The file the upload details offer when they open.

#include "online/upload/UploadFileRules.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using online::upload::fileToOffer;

// Checks which file the upload details offer, given the path shown, the last recording and the
// recording offered last time. The files really exist in a temporary directory, since a path whose
// file is gone must lose its claim. The data function makes them with file(), and each row goes
// through fileToOffer once.
class TestUploadRules : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A file whose modification time lies `age` seconds back.
    QString file(const QString& name, int age)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        // The flush comes before the time is set; bytes written out later, on closing, would move
        // the modification time to the present again.
        if (!f.open(QIODevice::WriteOnly) || f.write("7z") != 2 || !f.flush())
            return QString();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
        return path;
    }

private slots:
    void offeredFile_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("before"); // the recording offered last time
        QTest::addColumn<QString>("offered");
        const QString older = file("older.qdc", 600);
        const QString recorded = file("recorded.qdc", 300);
        const QString later = file("later.qdc", 30);
        // Just a path with no file behind it, used both as a lost recording and as a lost chosen
        // file.
        const QString gone = m_dir.filePath("gone.qdc");
        QTest::newRow("nothing recorded, nothing shown") << QString() << QString() << QString() << QString();
        QTest::newRow("nothing recorded keeps the chosen file") << older << QString() << QString() << older;
        QTest::newRow("a recording that is gone keeps the chosen file") << older << gone << gone << older;
        QTest::newRow("empty details get the recording") << QString() << recorded << QString() << recorded;
        QTest::newRow("a chosen file that is gone gives way") << gone << recorded << recorded << recorded;
        // The recording differs from the empty path offered last time, so it counts as new and
        // wins over the chosen file.
        QTest::newRow("a new recording takes the place of a chosen file") << older << recorded << QString()
                                                                           << recorded;
        // The recording was already offered, so the user's choice stands although it is the older
        // file, 600 seconds back against 300.
        QTest::newRow("an older file chosen after the recording was offered stays")
            << older << recorded << recorded << older;
        QTest::newRow("a later recording takes its place again") << older << later << recorded << later;
        QTest::newRow("the recording itself stays") << recorded << recorded << recorded << recorded;
    }
    void offeredFile()
    {
        QFETCH(QString, shown);
        QFETCH(QString, last);
        QFETCH(QString, before);
        QFETCH(QString, offered);
        QCOMPARE(fileToOffer(shown, last, before), offered);
    }
};

QTEST_MAIN(TestUploadRules)
#include "tst_upload_rules.moc"
